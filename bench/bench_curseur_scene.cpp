// A slider move on the session model and the scene alone, without the window
// (bench_fenetre_etapes.cpp drives the window's slider), with two functions: the parameter's new
// value written into the session model, the snapshot the plane draws made again, then the repaint
// it leads to (compose, the curves of f and g, M's cross, the tangent, the intersections sampled,
// copy to the screen) at the main window's size and at full HD. Each row also shows its peer, a
// bare fill and copy of an image of the same size measured in the same run (Fond_us), and the ratio
// of the two (Rapport). Target: at least 30 repaints a second at 1920 x 1080.

#include "Commun.h"
#include "app/dessin/PlanFenetre.h"
#include "app/dessin/Scene.h"
#include "app/modele/Etudes.h"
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
    TModele modele;
    modele.SetRepere(RepereDe(plan));
    modele.AjouteParametres("AB");
    TIdFonction g = 0;
    if (!modele.Trace(modele.F().Id, "ax^2+b").Reussie() ||
        modele.AjouteFonction("a*sin(x)-b", 'g', &g) != TRefusFonction::Aucun) {
        Etat.SkipWithError("formules");
        return;
    }
    modele.SetTangente(true);
    modele.SetXm(1);
    TServiceEtudes service(modele);
    TScene scene;
    QObject::connect(&plan, &TNaloPlan::OnPaint, &plan,
                     [&scene, &plan] { DessineScene(plan, scene); });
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
        modele.SetValeurParametre('A', a, true);
        scene = SceneDe(modele, service);
        AjouteIntersections(scene, modele, service);
        plan.render(&ecran);
        benchmark::DoNotOptimize(ecran.constBits());
        ++mouvements;
    }
    CompteImages(Etat, SecondesDepuis(debut) / static_cast<double>(mouvements), fond);
}

BENCHMARK(Curseur)->Args({450, 360})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return LanceBancs(argc, argv);
}
