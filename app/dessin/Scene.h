#pragma once
// The snapshot a painting of the plane draws: the shown curves with their colours and dash
// patterns, M and its tangent, the study's marks, the intersections, the secant, the look. It is
// built from the model outside any painting (cheaply: shared compiled functions and the values
// the study service keeps), so that a painting only draws.

#include "app/dessin/Apparence.h"
#include "app/dessin/DessinEtude.h"
#include "app/modele/Etudes.h"
#include "etude/Trace.h"

#include <QColor>
#include <QFont>
#include <QRect>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TNaloPlan;

struct TCourbeScene {
    std::shared_ptr<const TFonctionCompilee> Fonction;
    char Nom = 'f';
    QColor Couleur;
    TTirets Tirets;
};

struct TPointMScene {
    double x = 0, y = 0;
    std::optional<double> Pente; // the tangent's slope, when it is drawn
};

// What the paintings draw of the curves of a scene on one frame of one plane: the samples of each
// curve and the places of the names, made once for that frame (outside the paintings) and drawn
// by every painting of it.
struct TCourbesTracees {
    struct TCle {
        std::uint64_t Revision = 0; // of the model: the functions and the parameters' values
        std::vector<std::pair<const TFonctionCompilee*, char>> Courbes;
        double Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;
        int Largeur = 0, Hauteur = 0;
        QFont Police; // the names' size
        bool operator==(const TCle&) const = default;
    };
    std::optional<TCle> Cle;
    std::vector<TTraceCourbe> Traces; // one per curve of the scene, in its order
    std::vector<std::optional<QRect>> Noms;
};

struct TScene {
    TApparence Apparence;
    std::uint64_t Revision = 0;
    std::vector<TCourbeScene> Courbes; // the shown, compiled functions, in the list's order
    std::optional<TPointMScene> M;
    std::vector<TPointPlan> Marques; // the study panel's points, in CouleurMarques
    QColor CouleurMarques;
    std::vector<TPointPlan> Intersections; // of the two compared functions
    QColor CouleurIntersections;
    TSecanteMN Secante;
    TCourbesTracees Tracees;
};

// The look, the curves and M of Modele, with M's values from Service. Marks, intersections and
// the secant are left empty for their owners to fill.
TScene SceneDe(const TModele& Modele, TServiceEtudes& Service);
// The intersections of the two functions Modele compares on its frame, when both are shown,
// with the colour of the second one.
void AjouteIntersections(TScene& Scene, const TModele& Modele, TServiceEtudes& Service);

// Samples the curves of Scene on Plan's frame and places their names (Scene.Tracees), unless
// that is done for this frame and these curves already. Outside any painting.
void TraceCourbes(TScene& Scene, TNaloPlan& Plan);

// Draws Scene into Plan's bitmap (from its OnPaint): the curves, M and its tangent, the marks,
// the intersections and the secant, then, when two or more curves are shown, their names near
// the right edge. The curves drawn are Scene.Tracees when made for Plan's frame, else sampled
// for this painting.
void DessineScene(TNaloPlan& Plan, const TScene& Scene);
