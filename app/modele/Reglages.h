#pragma once
// Settings kept between runs, in the user's configuration directory (XDG_CONFIG_HOME honoured):
// the window's geometry, the formula, xM, the tangent box, the plane's frame, the classroom look
// and the pointer coordinates. Every field is optional: a value never saved, unreadable or
// outside what the plane accepts stays empty, and the window keeps its start value for it.

#include "app/modele/Saisie.h"
#include "plane/NaloSPC.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The frame as the user sets it: the mode, the window (in RepereOrtho its lower-left corner and
// PixelsPourX count; in RepereOrthoCentre only PixelsPourX), the steps, the grid and the axes.
struct TRepereReglages {
    TNaloPlan::TOptionRepere Repere = TNaloPlan::RepereOrthoCentre;
    double Xmin = 0.0;
    double Xmax = 0.0;
    double Ymin = 0.0;
    double Ymax = 0.0;
    double PixelsPourX = 0.0;
    double PasGradu = 0.0;           // 0: automatic
    std::optional<double> PasGraduY; // empty: follows PasGradu; 0: automatic
    TNaloPlan::TOptionGrille Grille = TNaloPlan::GrilleRien;
    TNaloPlan::TOptionAxes Axes = TNaloPlan::AxeXY;

    bool operator==(const TRepereReglages&) const = default;
};

// The frame of the window's plane at start ("Repère initial"): centred orthonormal at 20 pixels
// per unit, a step of 2, no grid, both axes.
TRepereReglages RepereInitial();
// The plane's frame now.
TRepereReglages RepereDe(const TNaloPlan& Plan);
// Whether the plane accepts the frame: a known mode, grid and axes, finite ordered bounds, a
// positive scale, steps not negative.
bool RepereValide(const TRepereReglages& Repere);
// Applies the frame through the plane's setters: the mode first, then the window or the scale,
// the steps, the grid and the axes. A refused bound shows the plane's message, the plane goes back
// to its previous mode and window, and the result is false.
bool AppliqueRepere(TNaloPlan& Plan, const TRepereReglages& Repere);

struct TReglages {
    std::optional<QByteArray> Geometrie; // QWidget::saveGeometry
    std::optional<QString> Formule;
    std::optional<QString> TexteXm;
    std::optional<bool> Tangente;
    std::optional<TRepereReglages> Repere;
    std::optional<bool> ModeClasse;
    std::optional<bool> Coordonnees;
    // The second function's text and the parameters, in their order; a parameter the list
    // refuses (a wrong name, bounds or step) is dropped on reading.
    std::optional<QString> FormuleG;
    std::optional<std::vector<TParametre>> Parametres;

    bool operator==(const TReglages&) const = default;
};

// The saved settings; a missing or damaged file gives no value at all.
TReglages LitReglages();
// Saves the values that are set (the others are removed from the file).
void EcritReglages(const TReglages& Reglages);
// Forgets every saved value.
void EffaceReglages();
// The settings file.
QString FichierReglages();
