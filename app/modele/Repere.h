#pragma once
// The frame of the plane as the session holds it: the mode, the window, the scale of the
// orthonormal modes, the graduation steps, the grid and the axes. Plain C++; the plane's own
// setters apply it (app/dessin/PlanFenetre.h). The enumerations have the plane's values.

#include <cstdint>
#include <optional>

enum class TModeRepere : std::uint8_t { Quelconque, Ortho, OrthoCentre };
enum class TGrilleRepere : std::uint8_t { Rien, Point, Trame };
enum class TAxesRepere : std::uint8_t { Rien, X, Y, XY };

// In Ortho its lower-left corner and PixelsPourX count; in OrthoCentre only PixelsPourX; the
// bounds are then those the plane computed for its size.
struct TRepere {
    TModeRepere Repere = TModeRepere::OrthoCentre;
    double Xmin = -11.25;
    double Xmax = 11.25;
    double Ymin = -9;
    double Ymax = 9;
    double PixelsPourX = 20;
    double PasGradu = 2;             // 0: automatic
    std::optional<double> PasGraduY; // empty: follows PasGradu; 0: automatic
    TGrilleRepere Grille = TGrilleRepere::Rien;
    TAxesRepere Axes = TAxesRepere::XY;

    bool operator==(const TRepere&) const = default;
};

// The frame of the window's plane at the first start ("Repère de départ"): centred orthonormal at
// 20 pixels per unit on the designed 450 x 360 plane, a step of 2, no grid, both axes.
inline TRepere RepereDeDepart() {
    return {};
}

// Whether the plane accepts the frame: a known mode, grid and axes, finite ordered bounds, a
// positive scale, steps not negative.
bool RepereValide(const TRepere& Repere);
