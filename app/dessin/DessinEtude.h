#pragma once
// What the study adds over the curves: a ring at each remarkable point the study panel shows and
// at each intersection of the two functions compared, and the secant (MN) with its point N.

#include "app/modele/Etudes.h"

#include <QColor>

#include <vector>

class TNaloPlan;
struct TApparence;

// Radius of the ring at a remarkable point, in pixels: wider than the marks at the ends of a
// jump and not filled, so the curve stays visible through it.
inline constexpr int RayonMarqueEtude = 4;
inline constexpr int RayonIntersection = 4;

// The secant (MN) as the plane draws it; Visible is false when its tab is not shown.
struct TSecanteMN {
    bool Visible = false;
    double xM = 0, yM = 0, xN = 0, yN = 0;
    double Pente = 0;
};

// Draws into Plan's bitmap after the curves (from its OnPaint): a ring in Couleur at each point
// of Marques, then a ring in CouleurIntersections at each intersection, then, when Secante is
// visible, the line (MN) as thick as the look's secant, a dot at N in the secant's colour, and
// the names M and N above the points, each on the side away from the other.
void DessineEtude(TNaloPlan& Plan, const TApparence& Apparence,
                  const std::vector<TPointPlan>& Marques, const QColor& Couleur,
                  const std::vector<TPointPlan>& Intersections, const QColor& CouleurIntersections,
                  const TSecanteMN& Secante);
