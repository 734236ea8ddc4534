#include "app/dessin/DessinEtude.h"

#include "app/modele/Apparence.h"
#include "plane/NaloSPC.h"

#include <cmath>

namespace {

constexpr int RayonPointN = 3; // pixels

} // namespace

void DessineEtude(TNaloPlan& Plan, const TApparence& Apparence,
                  const QList<TPointRemarquable>& Marques, const TSecanteMN& Secante) {
    Plan.Crayon().SetColor(Apparence.CouleurCourbe);
    for (const TPointRemarquable& Point : Marques) {
        if (!Point.y || !std::isfinite(*Point.y))
            continue;
        Plan.AnneauEn(Point.x, *Point.y, RayonMarqueEtude);
    }
    if (!Secante.Visible || !std::isfinite(Secante.Pente))
        return;
    Plan.Crayon().SetColor(Apparence.CouleurSecante);
    // (MN): Pente * x - y + (yM - Pente * xM) = 0.
    Plan.TraceDroite(Secante.Pente, -1, Secante.yM - Secante.Pente * Secante.xM);
    Plan.DisqueEn(Secante.xN, Secante.yN, RayonPointN);
}
