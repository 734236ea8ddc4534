#include "app/dessin/DessinEtude.h"

#include "app/modele/Apparence.h"
#include "plane/NaloSPC.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int RayonPointN = 3; // pixels

} // namespace

void DessineEtude(TNaloPlan& Plan, const TApparence& Apparence,
                  const QList<TPointRemarquable>& Marques, const TSecanteMN& Secante) {
    for (const TPointRemarquable& Point : Marques) {
        if (!Point.y || !std::isfinite(*Point.y))
            continue;
        std::int16_t PX = 0;
        std::int16_t PY = 0;
        Plan.PlanVersPixel(Point.x, *Point.y, PX, PY);
        Plan.Canevas().CercleRgb(PX, PY, RayonMarqueEtude, Apparence.CouleurCourbe.rgb());
    }
    if (!Secante.Visible || !std::isfinite(Secante.Pente))
        return;
    Plan.Crayon().SetColor(Apparence.CouleurSecante);
    // (MN): Pente * x - y + (yM - Pente * xM) = 0.
    Plan.TraceDroite(Secante.Pente, -1, Secante.yM - Secante.Pente * Secante.xM);
    Plan.DisqueEn(Secante.xN, Secante.yN, RayonPointN);
}
