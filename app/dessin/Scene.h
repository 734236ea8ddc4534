#pragma once
// The snapshot a painting of the plane draws: the shown curves with their colours and dash
// patterns, M and its tangent, the study's marks, the intersections, the secant, the look. It is
// built from the model outside any painting (cheaply: shared compiled functions and the values
// the study service keeps), so that a painting only draws.

#include "app/dessin/Apparence.h"
#include "app/dessin/DessinEtude.h"
#include "app/modele/Etudes.h"

#include <QColor>

#include <memory>
#include <optional>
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

struct TScene {
    TApparence Apparence;
    std::vector<TCourbeScene> Courbes; // the shown, compiled functions, in the list's order
    std::optional<TPointMScene> M;
    std::vector<TPointPlan> Marques; // the study panel's points, in CouleurMarques
    QColor CouleurMarques;
    std::vector<TPointPlan> Intersections; // of the two compared functions
    QColor CouleurIntersections;
    TSecanteMN Secante;
};

// The look, the curves and M of Modele, with M's values from Service. Marks, intersections and
// the secant are left empty for their owners to fill.
TScene SceneDe(const TModele& Modele, TServiceEtudes& Service);
// The intersections of the two functions Modele compares on its frame, when both are shown,
// with the colour of the second one.
void AjouteIntersections(TScene& Scene, const TModele& Modele, TServiceEtudes& Service);

// Draws Scene into Plan's bitmap (from its OnPaint): the curves, M and its tangent, the marks,
// the intersections and the secant, then, when two or more curves are shown, their names near
// the right edge.
void DessineScene(TNaloPlan& Plan, const TScene& Scene);
