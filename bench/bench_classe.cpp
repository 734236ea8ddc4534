// One frame of the plane in the classroom look (a 3-pixel antialiased curve through QPainter)
// beside the same frame in the normal look, at 1920 x 1080 with y in [-1.5 ; 1.5], as --image
// paints it: compose, then the scene of the session model (the curve and M). SIN(kX) for
// k = 1, 10, 100, 1000 on the plane's default x range, and SIN(X) on [-1E4 ; 1E4]. Target: the
// classroom frame at most 3 times the normal one. The constant 5, out of the frame, gives the
// plane alone in each look. Both looks are composed in turn in every iteration, so that the
// machine's load weighs on both alike. After the usual output, prints a Markdown table of both
// and their ratio.

#include "Collecteur.h"
#include "app/dessin/PlanFenetre.h"
#include "app/dessin/Scene.h"
#include "app/modele/Etudes.h"
#include "app/modele/Modele.h"
#include "plane/NaloSPC.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The plane and the session of --image for a case, in one look.
struct TTrame {
    TNaloPlan Plan;
    TModele Modele;
    std::unique_ptr<TServiceEtudes> Service;
    TScene Scene;
    bool Prete = false;

    TTrame(int C, bool Classe) {
        Plan.resize(LargeurPlanFenetre, HauteurPlanFenetre);
        RegleNaloPlan1(Plan);
        Plan.resize(Largeur, Hauteur);
        Plan.SetRepere(TNaloPlan::RepereQcq);
        if (!Plan.AppliqueFenetre(Cas[C].Xmin.value_or(Plan.Xmin()),
                                  Cas[C].Xmax.value_or(Plan.Xmax()), -1.5, 1.5)) {
            return;
        }
        Plan.SetModeClasse(Classe);
        Modele.SetClasse(Classe);
        if (!Modele.Trace(Modele.F().Id, Cas[C].Formule).Reussie()) {
            return;
        }
        Modele.SetRepere(RepereDe(Plan));
        Service = std::make_unique<TServiceEtudes>(Modele);
        Scene = SceneDe(Modele, *Service);
        QObject::connect(&Plan, &TNaloPlan::OnPaint, [this] { DessineScene(Plan, Scene); });
        Prete = true;
    }
    // Seconds for one frame.
    double Compose() {
        const auto Debut = std::chrono::steady_clock::now();
        Plan.Compose();
        benchmark::DoNotOptimize(Plan.Bitmap().constBits());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - Debut).count();
    }
};

// Each iteration composes the frame in the normal look, then in the classroom look: the time is
// the classroom frame's, Habituel_ms the normal one's, both medians over the iterations.
void Trame(benchmark::State& Etat, int C) {
    TTrame Normale(C, false), Classe(C, true);
    if (!Normale.Prete || !Classe.Prete) {
        Etat.SkipWithError("fen\xC3\xAAtre ou formule refus\xC3\xA9"
                           "e");
        return;
    }
    std::vector<double> Habituel, EnClasse;
    for (auto _ : Etat) {
        Habituel.push_back(Normale.Compose());
        EnClasse.push_back(Classe.Compose());
        Etat.SetIterationTime(EnClasse.back());
    }
    const auto Mediane = [](std::vector<double> V) {
        std::nth_element(V.begin(), V.begin() + V.size() / 2, V.end());
        return V[V.size() / 2];
    };
    Etat.counters["Habituel_ms"] = Mediane(Habituel) * 1e3;
    Etat.counters["Classe_ms"] = Mediane(EnClasse) * 1e3;
    Etat.counters["Rapport"] = Mediane(EnClasse) / Mediane(Habituel);
    Etat.SetLabel(Cas[C].Formule);
}

void ImprimeTableau(const TCollecteur& C) {
    std::printf(
        "\n| formule (1920 × 1080, y dans [-1,5 ; 1,5]) | aspect habituel (ms) | mode classe "
        "(ms) | classe / habituel |\n");
    std::printf("|---|---:|---:|---:|\n");
    for (int K = 0; K < NbCas; ++K) {
        const double N = C.Compteur("Trame", K, "Habituel_ms");
        const double M = C.Compteur("Trame", K, "Classe_ms");
        std::printf("| %s | %.2f | %.2f | %.2f\u00d7 |\n", Cas[K].Affichage, N, M, M / N);
    }
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication Application(argc, argv);
    for (int K = 0; K < NbCas; ++K) {
        const std::string A = std::to_string(K);
        benchmark::RegisterBenchmark(("Trame/" + A).c_str(), Trame, K)
            ->UseManualTime()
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
