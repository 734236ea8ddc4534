/*
 * Draws a function's curve, the marks at its jumps, the point M and its tangent into a plane's
 * bitmap. The curve is first sampled on the plane's current frame; its pieces then go to the
 * canvas pen when thin and plain, or to a QPen polyline when thick or smoothed. The canvas pen
 * reached through Crayon() is shared state, so DessineTrace and DessinePointM set its colour
 * before drawing with it.
 */
#include "app/dessin/Dessin.h"

#include "app/modele/Evaluation.h"
#include "app/modele/FonctionCompilee.h"
#include "engine/Moteur.h"
#include "plane/NaloSPC.h"

#include <QColor>
#include <QList>
#include <QPen>
#include <QPointF>

#include <algorithm>
#include <cmath>

#include <vector>

namespace {

constexpr double DemiBrasCroix = 3; // in steps

constexpr int RayonMarque = 3;  // pixels
constexpr int RayonDisqueM = 4; // pixels: a dot 9 pixels across

// A 1-pixel dashed piece on the canvas: the polyline cut into the pattern's dashes and gaps,
// measured in the pixel steps of a canvas line (the larger of the two moves); the pattern runs on
// from one piece to the next. A canvas line covers its last pixel: each dash stops a step short.
void TraceTirets(TNaloPlan& plan, const std::vector<TPointCourbe>& morceau, TTirets tirets,
                 std::size_t& rang, double& reste) {
    const auto longueur = [&plan](const TPointCourbe& a, const TPointCourbe& b) {
        return std::max(std::fabs((b.X - a.X) * plan.PixelsPourX()),
                        std::fabs((b.Y - a.Y) * plan.PixelsPourY()));
    };
    for (std::size_t i = 1; i < morceau.size(); ++i) {
        TPointCourbe debut = morceau[i - 1];
        const TPointCourbe fin = morceau[i];
        const double total = longueur(debut, fin);
        double restant = total;
        // Two equal points give restant = 0: the loop is skipped and point never divides by a zero
        // total.
        while (restant > 0) {
            // With tirets {6, 4} and a segment of 8 steps, the first pass takes the dash of 6, the
            // second takes 2 of the gap, and reste = 2 is carried into the next segment.
            const double pas = std::min(reste, restant);
            // Interpolates from the segment's start, so that rounding does not build up from dash
            // to dash. It reads restant by reference, so it must be called before restant is
            // reduced.
            const auto point = [&](double parcouru) {
                const double t = (total - restant + parcouru) / total;
                return TPointCourbe{morceau[i - 1].X + (fin.X - morceau[i - 1].X) * t,
                                    morceau[i - 1].Y + (fin.Y - morceau[i - 1].Y) * t};
            };
            const TPointCourbe suivant = point(pas);
            if (rang % 2 == 0) {
                // The equality is exact because std::min returns one of its two arguments. A dash
                // cut by the end of the segment is not shortened, since it goes on in the next
                // one.
                const bool finTrait = pas == reste;
                const TPointCourbe bout = finTrait ? point(std::max(0.0, pas - 1)) : suivant;
                plan.DeplaceVers(debut.X, debut.Y);
                plan.TraceVers(bout.X, bout.Y);
            }
            restant -= pas;
            reste -= pas;
            debut = suivant;
            if (reste <= 0) {
                // Even ranks are dashes and odd ranks are gaps, so the wrap to 0 keeps them
                // alternating when the pattern has an even number of entries.
                rang = (rang + 1) % tirets.size();
                reste = tirets[rang];
            }
        }
    }
}

// A piece of curve: 1-pixel exact lines on the canvas in the classic look (cut into dashes for a
// dashed curve), a QPainter polyline for wider or antialiased ones.
void TraceMorceau(TNaloPlan& plan, const std::vector<TPointCourbe>& morceau,
                  const TApparence& apparence, const QColor& couleur, TTirets tirets,
                  std::size_t& rang, double& reste) {
    if (apparence.LargeurCourbe <= 1.0 && !apparence.Lisse && !tirets.empty()) {
        TraceTirets(plan, morceau, tirets, rang, reste);
        return;
    }
    if (apparence.LargeurCourbe > 1.0 || apparence.Lisse) {
        std::vector<QPointF> points;
        points.reserve(morceau.size());
        for (const TPointCourbe& p : morceau) {
            points.emplace_back(p.X, p.Y);
        }
        QPen crayon(couleur, apparence.LargeurCourbe, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (!tirets.empty()) {
            // A round cap would lengthen each dash by half the pen's width at both ends: a pen 3
            // wide would take 3 pixels from each gap.
            crayon.setCapStyle(Qt::FlatCap);
            // Qt counts dash lengths in pen widths: an entry of 4 with a pen 3 wide gives 12
            // pixels. This route leaves rang and reste alone.
            crayon.setDashPattern(QList<qreal>(tirets.begin(), tirets.end()));
        }
        plan.TraceLigne(points, crayon, apparence.Lisse);
        return;
    }
    // A piece must hold at least one point; with a single one the pen moves and nothing is traced.
    plan.DeplaceVers(morceau.front().X, morceau.front().Y);
    for (std::size_t i = 1; i < morceau.size(); ++i) {
        plan.TraceVers(morceau[i].X, morceau[i].Y);
    }
}

} // namespace

void TraceDroiteLarge(TNaloPlan& plan, double x, double yM, double d, const QPen& crayon,
                      bool lisse) {
    const double marge = 4.0 / plan.PixelsPourY();
    double debut = plan.Xmin() - 4.0 / plan.PixelsPourX();
    double fin = plan.Xmax() + 4.0 / plan.PixelsPourX();
    if (d != 0.0) {
        // Abscissas where the line crosses the widened bottom and top of the frame. With slope 2
        // through (0, 1) and a bottom at -5, a = 0 + (-5 - 1) / 2 = -3. A falling line meets the
        // top first, hence the swap below.
        double a = x + (plan.Ymin() - marge - yM) / d;
        double b = x + (plan.Ymax() + marge - yM) / d;
        if (a > b) {
            std::swap(a, b);
        }
        debut = std::max(debut, a);
        fin = std::min(fin, b);
    }
    // A line that misses the frame leaves an empty interval: margins aside, slope 1 through (0,
    // 100) on a frame from -10 to 10 gives debut = -10 and fin = -90.
    if (!(debut < fin)) {
        return;
    }
    const QPointF points[] = {{debut, yM + d * (debut - x)}, {fin, yM + d * (fin - x)}};
    plan.TraceLigne(points, crayon, lisse);
}

namespace {

void TraceTangenteLarge(TNaloPlan& plan, double x, double yM, double d,
                        const TApparence& apparence) {
    TraceDroiteLarge(plan, x, yM, d,
                     QPen(apparence.CouleurTangente, apparence.LargeurTangente,
                          apparence.TangentePointillee ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap),
                     false);
}

} // namespace

TTraceCourbe EchantillonneCourbeSur(const TNaloPlan& plan, const TFonctionCompilee& fonction) {
    // A plane without columns gets no curve.
    if (plan.width() <= 0 || !(plan.Xmax() > plan.Xmin())) {
        return {};
    }
    const TCadreTrace cadre{plan.Xmin(), plan.Xmax(), plan.width(),
                            plan.Ymin(), plan.Ymax(), plan.PixelsPourY()};
    const TExpression& expr = fonction.Arbre();
    // Looked up once for all the batches of abscissas. The result is dereferenced at once, so the
    // function's table must hold X.
    double* const x = &ChercheSymbole("X", &fonction.Table())->Valeur;
    return EchantillonneCourbe(
        [&expr, x](std::span<const double> abscisses, std::span<double> valeurs,
                   std::span<std::uint8_t> codes) {
            ValeursEn(expr, x, abscisses, valeurs, codes);
        },
        cadre);
}

// The curve: its pieces, clipped at the frame and broken at jumps, then the marks of the jumps'
// ends (open ones first, so a filled dot stays whole where two marks meet).
void DessineTrace(TNaloPlan& plan, const TTraceCourbe& trace, const QColor& couleur, TTirets tirets,
                  const TApparence& apparence) {
    plan.Crayon().SetColor(couleur);
    // Declared outside the loop so that the dash pattern runs on across the pieces.
    std::size_t rang = 0;
    double reste = tirets.empty() ? 0 : tirets.front();
    for (const std::vector<TPointCourbe>& morceau : trace.Morceaux) {
        TraceMorceau(plan, morceau, apparence, couleur, tirets, rang, reste);
    }
    for (const bool pleine : {false, true}) {
        for (const TMarqueSaut& marque : trace.Marques) {
            if (marque.Pleine != pleine) {
                continue;
            }
            if (pleine) {
                plan.DisqueEn(marque.X, marque.Y, RayonMarque);
            } else {
                plan.CercleEn(marque.X, marque.Y, RayonMarque);
            }
        }
    }
}

TTraceCourbe DessineCourbe(TNaloPlan& plan, const TFonctionCompilee& fonction,
                           const QColor& couleur, TTirets tirets, const TApparence& apparence) {
    TTraceCourbe trace = EchantillonneCourbeSur(plan, fonction);
    DessineTrace(plan, trace, couleur, tirets, apparence);
    return trace;
}

void DessinePointM(TNaloPlan& plan, double x, double yM, std::optional<double> pente,
                   const TApparence& apparence) {
    // Width of one pixel column in plane units: a frame from -10 to 10 over 400 columns gives
    // 0.05, hence arms of 0.15. A plane without columns gives 0 instead of a division by zero.
    const double pas = plan.width() > 0 ? (plan.Xmax() - plan.Xmin()) / plan.width() : 0.0;
    const double bras = DemiBrasCroix * pas;
    plan.Crayon().SetColor(apparence.CouleurPoint);
    if (apparence.PointEnDisque) {
        plan.DisqueEn(x, yM, RayonDisqueM);
    } else {
        plan.DeplaceVers(x - bras, yM);
        plan.TraceVers(x + bras, yM);
        plan.DeplaceVers(x, yM - bras);
        plan.TraceVers(x, yM + bras);
    }
    if (!pente) {
        return;
    }
    const double d = *pente;
    if (apparence.LargeurTangente > 1.0 || apparence.TangentePointillee) {
        TraceTangenteLarge(plan, x, yM, d, apparence);
        return;
    }
    plan.Crayon().SetColor(apparence.CouleurTangente);
    // The line d * X - Y + (yM - d * x) = 0: slope 2 through M = (3, 1) gives 2X - Y - 5 = 0,
    // which holds at M.
    plan.TraceDroite(d, -1, yM - d * x);
}
