// A slider move with two functions: the parameter's new value written into the table, then the
// repaint it leads to (compose, the curves of f and g, M's cross, the tangent, copy to the
// screen) at the main window's size and at full HD. Each row also shows its peer, a bare fill
// and copy of an image of the same size measured in the same run (Fond_us), and the ratio of the
// two (Rapport). Target: at least 30 repaints a second at 1920 x 1080.

#include "Commun.h"
#include "app/dessin/PlanFenetre.h"
#include "app/modele/Session.h"
#include "plane/NaloSPC.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void Curseur(benchmark::State& Etat) {
    const int largeur = static_cast<int>(Etat.range(0));
    const int hauteur = static_cast<int>(Etat.range(1));
    TNaloPlan plan;
    plan.resize(LargeurPlanFenetre, HauteurPlanFenetre);
    RegleNaloPlan1(plan);
    plan.resize(largeur, hauteur);
    TSession session;
    session.AjouteParametre('A');
    session.AjouteParametre('B');
    if (!session.Compile("ax^2+b").Reussie() || !session.CompileG("a*sin(x)-b").Reussie()) {
        Etat.SkipWithError("formules");
        return;
    }
    session.SetTangente(true);
    QObject::connect(&plan, &TNaloPlan::OnPaint, &plan,
                     [&session, &plan] { session.Peins(plan, QStringLiteral("1.00")); });
    QImage ecran(largeur, hauteur, QImage::Format_RGB32);
    plan.render(&ecran);
    const double fond = TempsFond(largeur, hauteur, ecran);
    int pas = 0;
    std::int64_t mouvements = 0;
    const auto debut = std::chrono::steady_clock::now();
    for (auto _ : Etat) {
        // Back and forth over the slider's range, a step of 0.1 per move.
        const double a = -5 + 0.1 * (pas % 200 < 100 ? pas % 100 : 100 - pas % 100);
        ++pas;
        session.SetValeurParametre('A', a);
        session.DemandeRepeinte();
        plan.render(&ecran);
        benchmark::DoNotOptimize(ecran.constBits());
        ++mouvements;
    }
    const double parMouvement = SecondesDepuis(debut) / static_cast<double>(mouvements);
    Etat.counters["Fond_us"] = fond * 1e6;
    Etat.counters["Rapport"] = parMouvement / fond;
    Etat.counters["Images_par_s"] = 1.0 / parMouvement;
}

BENCHMARK(Curseur)->Args({450, 360})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return LanceBancs(argc, argv);
}
