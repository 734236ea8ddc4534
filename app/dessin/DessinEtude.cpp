#include "app/dessin/DessinEtude.h"

#include "app/dessin/Apparence.h"
#include "plane/NaloSPC.h"

#include <cmath>

namespace {

constexpr int RayonPointN = 3; // pixels

} // namespace

void DessineEtude(TNaloPlan& Plan, const TApparence& Apparence,
                  const std::vector<TPointPlan>& Marques, const QColor& Couleur,
                  const std::vector<TPointPlan>& Intersections, const QColor& CouleurIntersections,
                  const TSecanteMN& Secante) {
    Plan.Crayon().SetColor(Couleur);
    for (const TPointPlan& Point : Marques) {
        if (!std::isfinite(Point.y))
            continue;
        Plan.AnneauEn(Point.x, Point.y, RayonMarqueEtude);
    }
    Plan.Crayon().SetColor(CouleurIntersections);
    for (const TPointPlan& Point : Intersections) {
        Plan.CercleEn(Point.x, Point.y, RayonIntersection);
    }
    if (!Secante.Visible || !std::isfinite(Secante.Pente))
        return;
    Plan.Crayon().SetColor(Apparence.CouleurSecante);
    // (MN): Pente * x - y + (yM - Pente * xM) = 0.
    Plan.TraceDroite(Secante.Pente, -1, Secante.yM - Secante.Pente * Secante.xM);
    Plan.DisqueEn(Secante.xN, Secante.yN, RayonPointN);
}
