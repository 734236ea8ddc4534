/*
 * Adds the study's marks on top of curves already drawn: rings at remarkable points and
 * intersections, then the secant with a dot at N and the two names. Everything goes through the
 * plane's shared pen, so the colour is set before each group. The secant comes last and is left
 * out as a whole when it is hidden or has no finite slope.
 */
#include "app/dessin/DessinEtude.h"

#include "app/dessin/Apparence.h"
#include "app/dessin/Dessin.h"
#include "plane/NaloSPC.h"

#include <QPen>

#include <cmath>
#include <cstdint>

namespace {

constexpr int RayonPointN = 3;   // pixels
constexpr int EcartNomPoint = 4; // between a point and its name

// The point's name above it, on the side away from the other point, over a halo.
void NommePoint(TNaloPlan& Plan, double x, double y, const char* Nom, bool AGauche,
                const QColor& Couleur) {
    std::int16_t px = 0;
    std::int16_t py = 0;
    Plan.PlanVersPixel(x, y, px, py);
    const QSize taille = Plan.TailleTexte(Nom);
    // The name keeps 4 pixels from the point: at px = 100, a name 12 wide starts at 84 on the
    // left, or at 104 on the right.
    const int X = AGauche ? px - EcartNomPoint - taille.width() : px + EcartNomPoint;
    Plan.TexteEnPixel(X, py - EcartNomPoint - taille.height() + EcartNomPoint / 2, Nom, Couleur,
                      true);
}

} // namespace

void DessineEtude(TNaloPlan& Plan, const TApparence& Apparence,
                  const std::vector<TPointPlan>& Marques, const QColor& Couleur,
                  const std::vector<TPointPlan>& Intersections, const QColor& CouleurIntersections,
                  const TSecanteMN& Secante) {
    Plan.Crayon().SetColor(Couleur);
    for (const TPointPlan& Point : Marques) {
        // A mark without a finite ordinate has no place on the plane.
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
    // Needed with the thick line too: its QPen carries its own colour, but the dot at N uses this
    // pen.
    Plan.Crayon().SetColor(Apparence.CouleurSecante);
    if (Apparence.LargeurSecante > 1) {
        TraceDroiteLarge(
            Plan, Secante.xM, Secante.yM, Secante.Pente,
            QPen(Apparence.CouleurSecante, Apparence.LargeurSecante, Qt::SolidLine, Qt::FlatCap),
            Apparence.Lisse);
    } else {
        // (MN): Pente * x - y + (yM - Pente * xM) = 0.
        Plan.TraceDroite(Secante.Pente, -1, Secante.yM - Secante.Pente * Secante.xM);
    }
    const int rayon = Apparence.Classe ? RayonPointN + 1 : RayonPointN;
    Plan.DisqueEn(Secante.xN, Secante.yN, rayon);
    // An N straight above or below M counts as being on the right, so the two names still go to
    // opposite sides.
    const bool nADroite = Secante.xN >= Secante.xM;
    NommePoint(Plan, Secante.xM, Secante.yM, "M", nADroite, Apparence.CouleurPoint);
    NommePoint(Plan, Secante.xN, Secante.yN, "N", !nADroite, Apparence.CouleurSecante);
}
