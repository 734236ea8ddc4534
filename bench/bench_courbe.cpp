// The curve step of the window's painting (sampling with its refinement at jumps, pieces and
// marks drawn into the bitmap) beside its peer, the plane's own painting (compose and copy) of
// the same window, both timed in every iteration. Target: the curve step at most +50 % of the
// plane's painting, for the formulas of the README, ENT(X) and TAN(X).

#include "CommunFenetre.h"
#include "app/dessin/Dessin.h"
#include "app/fenetre/Main.h"
#include "engine/Moteur.h"
#include "plane/NaloSPC.h"
#include "platform/Cp1252Utf8.h"

#include <QImage>
#include <QLayout>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// Windows-1252 texts, as the compiler receives them.
const char* const Formules[] = {
    "-0.2X\xB2+8",
    "SIN(X)*EXP(-X^2/20)",
    "SIN(X)*COS(X)",
    "1/X",
    "RAC(X^2+1)",
    "EXP(-X^2/2)",
    "2X^3-3X^2+X-5",
    "(X+1)(X-1)/(X^2+1)",
    "LN(ABS(X)+1)*ARCTAN(X)",
    "ENT(X)",
    "TAN(X)",
};

// The least any curve step costs: one evaluation per column and a segment to each sample, as
// the window drew before it clipped and broke the curve. A second reference, printed beside.
void UnSegmentParColonne(TNaloPlan& plan, const TExpression& expr, TTableSymboles& table) {
    const double pas = (plan.Xmax() - plan.Xmin()) / plan.width();
    double x = plan.Xmin();
    DefinitVariable("X", x, &table);
    double y = expr.Valeur();
    bool reussie = !ErreurCalcul();
    plan.Crayon().SetColor(QColor(255, 0, 0));
    while (x + pas < plan.Xmax()) {
        x += pas;
        DefinitVariable("X", x, &table);
        const double y1 = expr.Valeur();
        const bool reussie1 = !ErreurCalcul();
        if (reussie && reussie1 && plan.Ymin() < y && y < plan.Ymax() && plan.Ymin() < y1 &&
            y1 < plan.Ymax()) {
            plan.DeplaceVers(x - pas, y);
            plan.TraceVers(x, y1);
        }
        y = y1;
        reussie = reussie1;
    }
}

// One curve step in the window's look or in the classroom look (a 3-pixel antialiased curve
// through a QPainter polyline).
void MesureEtape(benchmark::State& state, bool classe) {
    const int largeur = static_cast<int>(state.range(0));
    const int hauteur = static_cast<int>(state.range(1));
    const char* const formule = Formules[state.range(2)];
    state.SetLabel(formule);

    // The window at that plane size, its own drawing disconnected: the plane alone.
    TFormMain fenetre;
    const QSize autour = fenetre.size() - fenetre.NaloPlan1()->size();
    fenetre.resize(QSize(largeur, hauteur) + autour);
    fenetre.centralWidget()->layout()->activate();
    QObject::disconnect(fenetre.NaloPlan1(), &TNaloPlan::OnPaint, nullptr, nullptr);
    TNaloPlan& plan = *fenetre.NaloPlan1();
    plan.SetModeClasse(classe);
    const TApparence apparence = classe ? ApparenceClasse() : ApparenceClassique();
    plan.Compose();
    QImage ecran(largeur, hauteur, QImage::Format_RGB32);
    plan.render(&ecran);
    if (plan.Bitmap().size() != QSize(largeur, hauteur)) {
        state.SkipWithError("le plan n'a pas la taille voulue");
        return;
    }

    auto table = CreeTable();
    DefinitVariable("X", 0.0, table.get());
    const auto expr = Compile(formule, table.get());
    TModele modele;
    if (expr == nullptr || !modele.Trace(modele.F().Id, Cp1252VersUtf8(formule)).Reussie()) {
        state.SkipWithError("formule incorrecte");
        return;
    }
    const TFonctionCompilee& fonction = *modele.F().Compilee;

    using THorloge = std::chrono::steady_clock;
    double totalPlan = 0;
    double totalCourbe = 0;
    double totalMinimum = 0;
    for (auto _ : state) {
        const auto t0 = THorloge::now();
        plan.render(&ecran); // the peer: compose and copy
        const auto t1 = THorloge::now();
        DessineCourbe(plan, fonction, apparence.CouleurCourbe, {}, apparence);
        const auto t2 = THorloge::now();
        UnSegmentParColonne(plan, *expr, *table);
        const auto t3 = THorloge::now();
        benchmark::DoNotOptimize(plan.Bitmap().constBits());
        const double courbe = std::chrono::duration<double>(t2 - t1).count();
        totalPlan += std::chrono::duration<double>(t1 - t0).count();
        totalMinimum += std::chrono::duration<double>(t3 - t2).count();
        totalCourbe += courbe;
        state.SetIterationTime(courbe);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["plan_us"] = totalPlan / n * 1E6;
    state.counters["minimum_us"] = totalMinimum / n * 1E6;
    state.counters["courbe_sur_plan"] = totalCourbe / totalPlan;
}

void BM_EtapeCourbe(benchmark::State& state) {
    MesureEtape(state, false);
}

void BM_EtapeCourbeClasse(benchmark::State& state) {
    MesureEtape(state, true);
}

// The classroom look at full HD, for the first two formulas.
void CasClasse(benchmark::internal::Benchmark* b) {
    b->ArgNames({"largeur", "hauteur", "formule"});
    for (int formule = 0; formule < 2; ++formule) {
        b->Args({1920, 1080, formule});
    }
    b->UseManualTime();
    b->Unit(benchmark::kMicrosecond);
}

void Cas(benchmark::internal::Benchmark* b) {
    b->ArgNames({"largeur", "hauteur", "formule"});
    for (const auto& [largeur, hauteur] : {std::pair{450, 360}, std::pair{1920, 1080}}) {
        for (int formule = 0; formule < static_cast<int>(std::size(Formules)); ++formule) {
            b->Args({largeur, hauteur, formule});
        }
    }
    b->UseManualTime();
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_EtapeCourbe)->Apply(Cas);
BENCHMARK(BM_EtapeCourbeClasse)->Apply(CasClasse);

} // namespace

int main(int argc, char** argv) {
    return LanceBancsFenetre(argc, argv);
}
