#include "app/Dessin.h"

#include "app/Evaluation.h"
#include "engine/Moteur.h"
#include "plane/NaloSPC.h"

#include <QColor>

namespace {

const QColor CouleurCourbe(255, 0, 0);
const QColor CouleurPoint(0, 0, 255);
const QColor CouleurTangente(255, 255, 0);
constexpr double DemiBrasCroix = 3; // in steps

void DessineArcs(TNaloPlan& plan, const TExpression& expr, TTableSymboles& table, double pas) {
    const double xmin = plan.Xmin();
    const double xmax = plan.Xmax();
    const double ymin = plan.Ymin();
    const double ymax = plan.Ymax();
    double x0 = xmin;
    double y0 = EvalueEn(expr, table, x0).Valeur;
    plan.Crayon().SetColor(CouleurCourbe);
    // After a segment the drawing position already is the pixel of (x0, y0): the next segment
    // goes on from there without moving to it again (the same pixels).
    bool enCours = false;
    // The abscissa advances by repeated addition; it stops when the step no longer moves it.
    while (x0 + pas < xmax && x0 + pas > x0) {
        const double x1 = x0 + pas;
        const TEvaluation y1 = EvalueEn(expr, table, x1);
        const bool trace =
            y1.Reussie && ymin < y0 && y0 < ymax && ymin < y1.Valeur && y1.Valeur < ymax;
        if (trace) {
            if (!enCours) {
                plan.DeplaceVers(x0, y0);
            }
            plan.TraceVers(x1, y1.Valeur);
        }
        enCours = trace;
        x0 = x1;
        y0 = y1.Valeur;
    }
}

} // namespace

TResultatDessin DessineCourbe(TNaloPlan& plan, TExpression* expr, TTableSymboles& table,
                              std::optional<double> xM, bool tangente) {
    TResultatDessin resultat;
    if (expr == nullptr) {
        return resultat;
    }
    // A plane without columns gets no curve, and a cross of no size.
    const double pas = plan.width() > 0 ? (plan.Xmax() - plan.Xmin()) / plan.width() : 0.0;
    if (pas > 0) {
        DessineArcs(plan, *expr, table, pas);
    }
    if (!xM) {
        return resultat;
    }

    const double x = *xM;
    const TEvaluation yM = EvalueEn(*expr, table, x);
    if (yM.Reussie) {
        resultat.FxM = yM.Valeur;
        const double bras = DemiBrasCroix * pas;
        plan.Crayon().SetColor(CouleurPoint);
        plan.DeplaceVers(x - bras, yM.Valeur);
        plan.TraceVers(x + bras, yM.Valeur);
        plan.DeplaceVers(x, yM.Valeur - bras);
        plan.TraceVers(x, yM.Valeur + bras);
    }

    // Where f itself is undefined there is no tangent to draw (a line through the failure
    // value would be a wrong result).
    if (!tangente || !yM.Reussie) {
        return resultat;
    }
    const std::optional<double> d = DeriveeEn(*expr, table, x);
    if (!d) {
        return resultat;
    }
    resultat.Derivee = *d;
    plan.Crayon().SetColor(CouleurTangente);
    plan.TraceDroite(*d, -1, yM.Valeur - *d * x);
    return resultat;
}
