#include "app/Dessin.h"

#include "app/Apparence.h"
#include "app/Evaluation.h"
#include "engine/Moteur.h"
#include "etude/Fonction.h"
#include "etude/Trace.h"
#include "plane/NaloSPC.h"

#include <QColor>

#include <vector>

namespace {

const TApparence Classique = ApparenceClassique();
const QColor CouleurCourbe = Classique.CouleurCourbe;
const QColor CouleurPoint = Classique.CouleurPoint;
const QColor CouleurTangente = Classique.CouleurTangente;
constexpr double DemiBrasCroix = 3; // in steps

constexpr int RayonMarque = 3; // pixels

// The curve of f: its pieces, clipped at the frame and broken at jumps, then the marks of the
// jumps' ends (open ones first, so a filled dot stays whole where two marks meet).
void DessineArcs(TNaloPlan& plan, const TExpression& expr, TTableSymboles& table,
                 const QColor& couleur = CouleurCourbe) {
    const TCadreTrace cadre{plan.Xmin(), plan.Xmax(), plan.width(),
                            plan.Ymin(), plan.Ymax(), plan.PixelsPourY()};
    const TTraceCourbe trace = EchantillonneCourbe(
        [&expr, &table](double x, double& y) {
            const TEvaluation e = EvalueEn(expr, table, x);
            y = e.Valeur;
            return e.Reussie;
        },
        cadre);
    plan.Crayon().SetColor(couleur);
    for (const std::vector<TPointCourbe>& morceau : trace.Morceaux) {
        plan.DeplaceVers(morceau.front().X, morceau.front().Y);
        for (std::size_t i = 1; i < morceau.size(); ++i) {
            plan.TraceVers(morceau[i].X, morceau[i].Y);
        }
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
                              std::optional<double> xM, bool tangente) {
    TResultatDessin resultat;
    if (expr == nullptr) {
        return resultat;
    }
    // A plane without columns gets no curve, and a cross of no size.
    const double pas = plan.width() > 0 ? (plan.Xmax() - plan.Xmin()) / plan.width() : 0.0;
    if (pas > 0) {
        DessineArcs(plan, *expr, table);
    }
    return DessinePointM(plan, *expr, table, xM, tangente);
}

void DessineCourbeDe(TNaloPlan& plan, const TExpression& expr, TTableSymboles& table,
                     const QColor& couleur) {
    if (plan.width() > 0 && plan.Xmax() > plan.Xmin()) {
        DessineArcs(plan, expr, table, couleur);
    }
}

TResultatDessin DessinePointM(TNaloPlan& plan, const TExpression& expr, TTableSymboles& table,
                              std::optional<double> xM, bool tangente) {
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
        plan.Crayon().SetColor(CouleurPoint);
        plan.DeplaceVers(x - bras, yM.Valeur);
        plan.TraceVers(x + bras, yM.Valeur);
        plan.DeplaceVers(x, yM.Valeur - bras);
        plan.TraceVers(x, yM.Valeur + bras);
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
    plan.Crayon().SetColor(CouleurTangente);
    plan.TraceDroite(d, -1, yM.Valeur - d * x);
    return resultat;
}
