// One frame of the plane in the classroom look (a 3-pixel antialiased curve through QPainter)
// beside the same frame in the normal look, at 1920 x 1080 with y in [-1.5 ; 1.5], as --image
// paints it: compose, then the scene of the session model (the curve and M). SIN(kX) for
// k = 1, 10, 100, 1000 on the plane's default x range, and SIN(X) on [-1E4 ; 1E4]. Target: the
// classroom frame at most 3 times the normal one. The constant 5, out of the frame, gives the
// plane alone in each look. After the usual output, prints a Markdown table of both and their
// ratio.

#include "Collecteur.h"
#include "app/dessin/PlanFenetre.h"
#include "app/dessin/Scene.h"
#include "app/modele/Etudes.h"
#include "app/modele/Modele.h"
#include "plane/NaloSPC.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct TCas {
    const char* Formule;
    const char* Affichage;
    std::optional<double> Xmin, Xmax;
};

const TCas Cas[] = {
    {"5", "`5` (hors du cadre : le repère seul)", {}, {}},
    {"SIN(X)", "`SIN(X)`", {}, {}},
    {"SIN(10X)", "`SIN(10X)`", {}, {}},
    {"SIN(100X)", "`SIN(100X)`", {}, {}},
    {"SIN(1000X)", "`SIN(1000X)`", {}, {}},
    {"SIN(X)", "`SIN(X)` sur [-10⁴ ; 10⁴]", -1e4, 1e4},
};
constexpr int NbCas = static_cast<int>(std::size(Cas));

constexpr int Largeur = 1920;
constexpr int Hauteur = 1080;

void Trame(benchmark::State& Etat, int C, bool Classe) {
    // The plane and the session of --image for that case.
    TNaloPlan Plan;
    Plan.resize(LargeurPlanFenetre, HauteurPlanFenetre);
    RegleNaloPlan1(Plan);
    Plan.resize(Largeur, Hauteur);
    Plan.SetRepere(TNaloPlan::RepereQcq);
    if (!Plan.AppliqueFenetre(Cas[C].Xmin.value_or(Plan.Xmin()), Cas[C].Xmax.value_or(Plan.Xmax()),
                              -1.5, 1.5)) {
        Etat.SkipWithError("fenetre refusee");
        return;
    }
    TModele Modele;
    if (Classe) {
        Plan.SetModeClasse(true);
        Modele.SetClasse(true);
    }
    if (!Modele.Trace(Modele.F().Id, Cas[C].Formule).Reussie()) {
        Etat.SkipWithError("formule refusee");
        return;
    }
    Modele.SetRepere(RepereDe(Plan));
    TServiceEtudes Service(Modele);
    const TScene Scene = SceneDe(Modele, Service);
    QObject::connect(&Plan, &TNaloPlan::OnPaint, [&Plan, &Scene] { DessineScene(Plan, Scene); });
    for (auto _ : Etat) {
        Plan.Compose();
        benchmark::DoNotOptimize(Plan.Bitmap().constBits());
    }
    Etat.SetLabel(Cas[C].Formule);
}

void ImprimeTableau(const TCollecteur& C) {
    std::printf(
        "\n| formule (1920 × 1080, y dans [-1,5 ; 1,5]) | aspect habituel (ms) | mode classe "
        "(ms) | classe / habituel |\n");
    std::printf("|---|---:|---:|---:|\n");
    for (int K = 0; K < NbCas; ++K) {
        const double N = C.Mesure("Normal", K), M = C.Mesure("Classe", K); // ms
        std::printf("| %s | %.2f | %.2f | %.2f\u00d7 |\n", Cas[K].Affichage, N, M, M / N);
    }
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication Application(argc, argv);
    for (int K = 0; K < NbCas; ++K) {
        const std::string A = std::to_string(K);
        benchmark::RegisterBenchmark(("Normal/" + A).c_str(), Trame, K, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Classe/" + A).c_str(), Trame, K, true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TCollecteur Collecteur;
    benchmark::RunSpecifiedBenchmarks(&Collecteur);
    benchmark::Shutdown();
    ImprimeTableau(Collecteur);
    return 0;
}
