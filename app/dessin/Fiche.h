#pragma once
// The worksheet: one A4 page, portrait, as a PDF. From the top: a title line (the studied
// function's formula), the plane at a scale in the picture's style (the fiche style by default)
// with its caption, f'(x) written out, then the tableau de signes and the tableau de variations
// as the study panel draws them. Everything stays inside the page's margins: a frame too large
// for the page is drawn at a smaller scale, which the caption states.

#include "app/dessin/DessinTableaux.h"
#include "app/dessin/OptionsImage.h"

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TModele;
class TServiceEtudes;
struct TEtude;

// The page and its margins, in millimetres.
inline constexpr QSizeF TailleFicheMm{210.0, 297.0};
inline constexpr double MargeFicheMm = 15.0;

// The study's tables in the panel's terms, and its remarks ("trop d'oscillations", "non définie
// sur …") written where there are no tables.
struct TTableauxFiche {
    std::vector<TGrilleTableau> Tableaux;
    QStringList Remarques;
};

// Translates a study on [De ; A] of the function named Nom into the panel's tables, with the
// decimal separator Sep: the panel's own translation, handed in by whoever knows the panel.
using TCalculTableauxFiche =
    std::function<TTableauxFiche(const TEtude& Etude, double De, double A, char Sep, char Nom)>;

// The worksheet's default options: the fiche style.
inline TOptionsImage OptionsFiche() {
    TOptionsImage Options;
    Options.Style = TStyleImage::Fiche;
    return Options;
}

struct TDemandeFiche {
    // Style, scale, grid; the caption is always drawn. Without a scale: 1 cm per unit.
    TOptionsImage Options = OptionsFiche();
    // The plane's size in pixels on which the model's frame holds its bounds (the window's).
    QSize TaillePlan{450, 360};
    // The tables' interval; empty: the panel's (the one typed, else the frame's).
    std::optional<double> De;
    std::optional<double> A;
};

// Where each part of the page goes, in units of 1/96 inch from the page's top-left corner.
struct TDispositionFiche {
    QRectF Contenu; // inside the margins
    QRectF Titre;
    QRectF Plan; // the plane's drawing area with its caption
    QRectF Derivee;
    QRectF Tableaux;        // the tables at their scale
    double EchelleTableaux; // 1: the tables at the panel's size
    double Reduction = 1.0; // the factor the plane's drawing area needs to fit (1: none)
};

// The sizes of the parts, in units of 1/96 inch: the plane's drawing area at the asked scale,
// the caption under it (its height; its width is the content's), the title's and f'(x)'s text
// heights, and the tables' natural size. Lays them out from the top, one under the other, and
// gives the factor by which the drawing area must shrink to fit (never grown).
TDispositionFiche DisposeFiche(QSizeF Dessin, double HauteurLegende, double HauteurTitre,
                               double HauteurDerivee, QSizeF TailleTableaux);

// The scale actually drawn when Demande cm per unit must shrink by Reduction: rounded down to
// two significant digits, so that the caption states it exactly.
double EchelleReduite(double Demandee, double Reduction);

// The caption's line of the scale (cm per unit), with the regional separator Sep; Reduite says
// it was reduced from Demandee to fit.
QString LigneEchelle(double EchelleX, double EchelleY, bool Reduite, double DemandeeX,
                     double DemandeeY, char Sep);

struct TFiche {
    QByteArray Document; // the PDF's bytes; empty on failure
    QString Message;     // why it could not be made, in French
    double EchelleX = 1; // the scale drawn, cm per unit
    double EchelleY = 1;
    bool Reduite = false;
};

// The worksheet of the session in Modele (its studied function, its frame on a plane of
// Demande.TaillePlan, its curves and M), the study taken from Service and translated by Tableaux.
TFiche FichePdf(const TModele& Modele, TServiceEtudes& Service, const TDemandeFiche& Demande,
                const TCalculTableauxFiche& Tableaux);
