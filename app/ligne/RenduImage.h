#pragma once
// Headless rendering of the window's plane: the same session model, the same plane settings and
// the same drawing code as the window, never shown on any screen.

#include "app/dessin/OptionsImage.h"
#include "app/modele/Modele.h"
#include "app/modele/Saisie.h"
#include "app/modele/Seance.h"
#include "platform/DocumentVectoriel.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TDemandeImage {
    QString Fichier;          // the image to write (png, jpg, jpeg, bmp, svg, pdf by extension),
                              // "-" for the standard output
    std::string CheminOctets; // the path's bytes as given, when they may not be UTF-8
    // The session drawn (--ouvre): the first start's when empty. What follows overrides it.
    std::optional<TSeance> Seance;
    std::optional<QString> Formule; // as typed into f's box
    std::optional<QString> TexteXm; // as typed into editXm
    bool Tangente = false;          // cbTgCalculee ticked
    QSize Taille{450, 360};         // the plane's size (for SVG and PDF, in pixels at 96 per inch)
    // The frame's mode; without it, any bound given switches to "fenêtre quelconque".
    std::optional<TModeRepere> Mode;
    // The window's bounds (in "orthonormé", Xmin and Ymin only: its lower-left corner), the
    // others keeping the values of the session's frame on a plane of size Taille.
    std::optional<double> Xmin;
    std::optional<double> Xmax;
    std::optional<double> Ymin;
    std::optional<double> Ymax;
    std::optional<double> Unite;     // pixels per unit of the orthonormal modes
    std::optional<double> PasGradu;  // 0: automatic
    std::optional<double> PasGraduY; // 0: automatic; without it, follows PasGradu
    std::optional<TGrilleRepere> Grille;
    std::optional<TAxesRepere> Axes;
    bool Classe = false; // the classroom look (Options.Style classe)
    // The picture's style, scale, resolution, caption and grid; its Pixels are Taille.
    TOptionsImage Options = {};
    // Further functions (--fonction g=..., --g), drawn beside f in their colours: a name of
    // g h k l m n p and the text as typed; the session's function of that name takes the text.
    std::vector<std::pair<char, QString>> Fonctions = {};
    // --param a=2 ...: the session's parameter of that name takes the value (its range widened to
    // hold it), another one is added.
    TListeParametres Parametres = {};
    std::optional<char> SurM; // the function M is on (--m-sur)
};

struct TRenduRepere {
    QImage Image;           // the plane's bitmap after its painting (for a pixel format)
    QByteArray Document;    // the SVG or PDF file's bytes (for a vector format)
    QString LibelleFxM;     // lblFxM's text after the painting
    QString LibelleDerivee; // lblTgCalculee's text after the painting
    QString Equation;       // lblEquation's text: the tangent's equation, empty when not drawn
    QString MessageFormule; // the first compile error's message (unframed), empty when all
                            // compiled
    QString MessageRepere;  // why the bounds asked for cannot be taken, empty when they were
    QString MessageSeance;  // why the session asked for cannot be taken, empty when it was
    TSeance Seance;         // the session drawn, as the model holds it
};

// Renders the plane as the window's NaloPlan1 shows it in the state of Demande (its Fichier is
// not used), in the style and at the size of its options: into a bitmap (the plane's own, at its
// pixels without a scale or a caption), or with Vectoriel into a document of that format (of the
// plane's pixels at 96 per inch without a scale), drawn with the same code in real lines and text.
// Needs a QApplication; raises no dialog.
TRenduRepere RendRepere(const TDemandeImage& Demande,
                        std::optional<TFormatVectoriel> Vectoriel = std::nullopt);

// The message for a path whose extension names no image format of the program.
inline constexpr char MessageFormatInconnu[] = "format d'image inconnu\xE2\x80\xAF: l'extension "
                                               "doit \xC3\xAAtre png, jpg, jpeg, bmp, svg ou pdf";

// The session of Demande, without painting anything (--enregistre): Rendu's messages say what
// could not be taken, as RendRepere's do.
TRenduRepere SeanceDemandee(const TDemandeImage& Demande);

// Renders, writes the image in the format of the path's extension and prints the two label
// texts, one a line, then "T : " and the tangent's equation when it was drawn, to Sortie (to
// Erreurs when the image goes to the standard output, "-"); returns the exit status: 0, 1 for an
// unknown extension or a file that cannot be written (with the French reason on Erreurs, or bounds
// the plane cannot take), 2 when the formula (f or g) does not compile (its message on Erreurs,
// nothing written: an existing file stays as it was); a session that cannot be taken is 1.
int ExporteImage(const TDemandeImage& Demande, std::ostream& Sortie, std::ostream& Erreurs);
