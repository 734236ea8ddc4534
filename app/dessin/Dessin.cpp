#include "app/dessin/Dessin.h"

#include "app/modele/Apparence.h"
#include "app/modele/Evaluation.h"
#include "engine/Moteur.h"
#include "etude/Fonction.h"
#include "etude/Trace.h"
#include "plane/NaloSPC.h"

#include <QColor>
#include <QPen>
#include <QPointF>

#include <algorithm>

#include <vector>

namespace {

constexpr double DemiBrasCroix = 3; // in steps

constexpr int RayonMarque = 3;  // pixels
constexpr int RayonDisqueM = 4; // pixels: a dot 9 pixels across

// A piece of curve: 1-pixel exact lines on the canvas in the classic look, a QPainter polyline
// for wider or antialiased ones.
void TraceMorceau(TNaloPlan& plan, const std::vector<TPointCourbe>& morceau,
                  const TApparence& apparence, const QColor& couleur) {
    if (apparence.LargeurCourbe > 1 || apparence.Lisse) {
        std::vector<QPointF> points;
        points.reserve(morceau.size());
        for (const TPointCourbe& p : morceau) {
            points.emplace_back(p.X, p.Y);
        }
        plan.TraceLigne(
            points,
            QPen(couleur, apparence.LargeurCourbe, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin),
            apparence.Lisse);
        return;
    }
    plan.DeplaceVers(morceau.front().X, morceau.front().Y);
    for (std::size_t i = 1; i < morceau.size(); ++i) {
        plan.TraceVers(morceau[i].X, morceau[i].Y);
    }
}

// The line y = yM + d (x - x) across the frame, wide or dashed, through a QPainter: the part of
// it inside the frame widened by a few pixels, so that clamping never bends it.
void TraceTangenteLarge(TNaloPlan& plan, double x, double yM, double d,
                        const TApparence& apparence) {
    const double marge = 4.0 / plan.PixelsPourY();
    double debut = plan.Xmin() - 4.0 / plan.PixelsPourX();
    double fin = plan.Xmax() + 4.0 / plan.PixelsPourX();
    if (d != 0.0) {
        double a = x + (plan.Ymin() - marge - yM) / d;
        double b = x + (plan.Ymax() + marge - yM) / d;
        if (a > b) {
            std::swap(a, b);
        }
        debut = std::max(debut, a);
        fin = std::min(fin, b);
    }
    if (!(debut < fin)) {
        return;
    }
    const QPointF points[] = {{debut, yM + d * (debut - x)}, {fin, yM + d * (fin - x)}};
    plan.TraceLigne(points,
                    QPen(apparence.CouleurTangente, apparence.LargeurTangente,
                         apparence.TangentePointillee ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap),
                    false);
}

// The curve of f: its pieces, clipped at the frame and broken at jumps, then the marks of the
// jumps' ends (open ones first, so a filled dot stays whole where two marks meet).
void DessineArcs(TNaloPlan& plan, const TExpression& expr, TTableSymboles& table,
                 const TApparence& apparence, const QColor& couleur) {
    const TCadreTrace cadre{plan.Xmin(), plan.Xmax(), plan.width(),
                            plan.Ymin(), plan.Ymax(), plan.PixelsPourY()};
    double* const x = &ChercheSymbole("X", &table)->Valeur;
    const TTraceCourbe trace = EchantillonneCourbe(
        [&expr, x](std::span<const double> abscisses, std::span<double> valeurs,
                   std::span<std::uint8_t> codes) {
            ValeursEn(expr, x, abscisses, valeurs, codes);
        },
        cadre);
    plan.Crayon().SetColor(couleur);
    for (const std::vector<TPointCourbe>& morceau : trace.Morceaux) {
        TraceMorceau(plan, morceau, apparence, couleur);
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

} // namespace

TResultatDessin DessineCourbe(TNaloPlan& plan, TExpression* expr, TTableSymboles& table,
                              std::optional<double> xM, bool tangente,
                              const TApparence& apparence) {
    TResultatDessin resultat;
    if (expr == nullptr) {
        return resultat;
    }
    // A plane without columns gets no curve, and a cross of no size.
    const double pas = plan.width() > 0 ? (plan.Xmax() - plan.Xmin()) / plan.width() : 0.0;
    if (pas > 0) {
        DessineArcs(plan, *expr, table, apparence, apparence.CouleurCourbe);
    }
    return DessinePointM(plan, *expr, table, xM, tangente, apparence);
}

void DessineCourbeDe(TNaloPlan& plan, const TExpression& expr, TTableSymboles& table,
                     const QColor& couleur, const TApparence& apparence) {
    if (plan.width() > 0 && plan.Xmax() > plan.Xmin()) {
        DessineArcs(plan, expr, table, apparence, couleur);
    }
}

TResultatDessin DessinePointM(TNaloPlan& plan, const TExpression& expr, TTableSymboles& table,
                              std::optional<double> xM, bool tangente,
                              const TApparence& apparence) {
    TResultatDessin resultat;
    if (!xM) {
        return resultat;
    }
    const double pas = plan.width() > 0 ? (plan.Xmax() - plan.Xmin()) / plan.width() : 0.0;

    const double x = *xM;
    const TEvaluation yM = EvalueEn(expr, table, x);
    if (yM.Reussie) {
        resultat.FxM = yM.Valeur;
        const double bras = DemiBrasCroix * pas;
        plan.Crayon().SetColor(apparence.CouleurPoint);
        if (apparence.PointEnDisque) {
            plan.DisqueEn(x, yM.Valeur, RayonDisqueM);
        } else {
            plan.DeplaceVers(x - bras, yM.Valeur);
            plan.TraceVers(x + bras, yM.Valeur);
            plan.DeplaceVers(x, yM.Valeur - bras);
            plan.TraceVers(x, yM.Valeur + bras);
        }
    }

    // f'(xM) from the formula itself; where f is undefined it is too (no line through the
    // failure value), and where it has no value there is no tangent.
    if (!tangente) {
        return resultat;
    }
    resultat.NombreDerive = TNombreDerive{};
    if (!yM.Reussie) {
        return resultat;
    }
    const TFonctionEtudiee fonction(expr, &ChercheSymbole("X", &table)->Valeur);
    resultat.NombreDerive = NombreDerive(fonction, x);
    if (resultat.NombreDerive->Genre != TGenreNombreDerive::Derivable) {
        return resultat;
    }
    const double d = resultat.NombreDerive->Valeur;
    resultat.Derivee = d;
    if (apparence.LargeurTangente > 1 || apparence.TangentePointillee) {
        TraceTangenteLarge(plan, x, yM.Valeur, d, apparence);
        return resultat;
    }
    plan.Crayon().SetColor(apparence.CouleurTangente);
    plan.TraceDroite(d, -1, yM.Valeur - d * x);
    return resultat;
}
