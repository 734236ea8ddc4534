#pragma once
// What a picture of the plane is asked to be, whatever writes it (the export dialog, the
// clipboard, the printer, the command line, the worksheet): its style, its size in pixels at a
// resolution or its scale in centimetres per unit, its caption and its grid; and the drawing that
// honours it on a plane already holding the session's frame.

#include "app/dessin/ImageVectorielle.h"
#include "app/dessin/Scene.h"
#include "app/modele/Repere.h"

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class TModele;
class TNaloPlan;
class TServiceEtudes;

// comme à l'écran (the session's own look), classe (the classroom look), fiche (a page printed in
// black and white).
enum class TStyleImage : std::uint8_t { Ecran, Classe, Fiche };

// Its command-line name ("ecran", "classe", "fiche") and French label ("comme à l'écran",
// "classe", "fiche"); and back from the name, nothing for any other text.
const char* NomStyle(TStyleImage Style);
QString LibelleStyle(TStyleImage Style);
std::optional<TStyleImage> StyleNomme(std::string_view Nom);

// Largest side of an exported image, in pixels.
inline constexpr int TailleImageMax = 8192;

inline constexpr double DpiParDefaut = 96.0;
inline constexpr double DpiMin = 10.0;
inline constexpr double DpiMax = 2400.0;
inline constexpr double CmParPouce = 2.54;

struct TOptionsImage {
    TStyleImage Style = TStyleImage::Ecran;
    // The drawing area's size in pixels (for SVG and PDF, pixels at 96 per inch), unless a scale
    // is given.
    QSize Pixels{450, 360};
    // Pixels per inch of a PNG: converts a scale's centimetres to pixels, and is written in the
    // file (pHYs).
    double Dpi = DpiParDefaut;
    // Centimetres per unit on each axis; with either, the drawing area measures
    // (Xmax - Xmin)·EchelleX × (Ymax - Ymin)·EchelleY cm (a missing one is 1 cm).
    std::optional<double> EchelleX;
    std::optional<double> EchelleY;
    bool Legende = false; // the caption under the plane
    bool Grille = true;   // false: no grid, whatever the session's frame says

    bool AEchelle() const { return EchelleX || EchelleY; }
    bool operator==(const TOptionsImage&) const = default;
};

// The drawing area's physical size at the options' scale for the bounds of Plan, in millimetres;
// nothing without a scale.
std::optional<QSizeF> TailleEchelleMm(const TNaloPlan& Plan, const TOptionsImage& Options);

// Makes Plan, holding the session's frame and its look, into the plane of the picture: at a scale,
// the size in pixels at 96 per inch of that physical size with the same bounds (the frame becomes
// "fenêtre quelconque"); the grid removed when not asked; the fiche style's white background,
// black axes and labels at the plane's own label size. Returns why it cannot be done (a scale
// giving a side over 5 m, or bounds the plane refuses), in French; nothing when done.
std::optional<QString> PreparePlanImage(TNaloPlan& Plan, const TOptionsImage& Options);

// The scene in the style: in fiche, the worksheet look, curves darkened as in the classroom look,
// and any two curves of the same dash pattern given different ones.
void StyleScene(TScene& Scene, TStyleImage Style);

// The caption's lines, in the window's label texts with the regional separator: "f(x) = " and the
// formula as typed for each shown function, "xM = " and xM, f(xM), then f'(xM) when the tangent
// is asked for and "T : " and the tangent's equation when it is drawn.
QStringList LegendeImage(const TModele& Modele, TServiceEtudes& Service);

// The page of Plan (prepared) for the options: the physical size at a scale, the caption.
TMiseEnPage MiseEnPageImage(const TNaloPlan& Plan, const TOptionsImage& Options,
                            const QStringList& Legende, const QString& Titre);

// The page as a bitmap at Dpi: TaillePageMm converted at Dpi (at a scale), or the page's units as
// pixels (without one: the plane's own raster drawing, its bitmap itself without a caption), with
// the resolution recorded in the image (a PNG's pHYs). A null image when a side would pass
// MaxPixels.
QImage ImagePage(TNaloPlan& Plan, const TMiseEnPage& MiseEnPage, const TOptionsImage& Options,
                 int MaxPixels);

// A picture of the window's plane, kept whole while it is written or printed: a plane of the
// window's settings at Taille holding Repere in the look Classe, prepared for Options, with
// Scene (styled) drawn on it at each painting.
class TPlanImage {
public:
    TPlanImage(const TRepere& Repere, bool Classe, QSize Taille, TScene Scene,
               const QStringList& Legende, const QString& Titre, const TOptionsImage& Options);
    ~TPlanImage();
    TPlanImage(const TPlanImage&) = delete;
    TPlanImage& operator=(const TPlanImage&) = delete;

    // Why the plane could not be prepared (nothing is drawn then); empty when it was.
    const QString& Erreur() const { return FErreur; }
    QSizeF TaillePageMm() const;
    QImage Image(int MaxPixels); // see ImagePage
    QByteArray Document(TFormatVectoriel Format);
    // The page onto Page, in the painter's coordinates (a printer's, for instance).
    void Peins(QPainter& Peintre, const QRectF& Page);

private:
    std::unique_ptr<TNaloPlan> FPlan;
    TScene FScene;
    TOptionsImage FOptions;
    TMiseEnPage FMiseEnPage;
    QString FErreur;
};
