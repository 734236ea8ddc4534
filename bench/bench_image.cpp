// `kormalix --image` for the default state, as a whole process (start, render, write the PNG,
// quit), side by side with a minimal offscreen Qt program that only saves an empty PNG of the
// same size (target: at most 1.5 times the minimal program); and the classroom look's picture
// of an oscillating curve beside the normal look's (target: at most 3 times).

#include "Processus.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string Fichier =
    (std::filesystem::temp_directory_path() / "kormalix_bench_image.png").string();

void Execute(benchmark::State& State, const std::vector<std::string>& Arguments) {
    for (auto _ : State) {
        if (!Lance(Arguments)) {
            State.SkipWithError("le programme a \xC3\xA9"
                                "chou\xC3\xA9");
            break;
        }
    }
}

void BM_KormalixImage(benchmark::State& State) {
    Execute(State, {KORMALIX_PROGRAMME, "--image", Fichier});
}
void BM_QtMinimalImageVide(benchmark::State& State) {
    Execute(State, {KORMALIX_PROGRAMME_MINIMAL, Fichier});
}

// Both programs in turn at every iteration, so that the load of the machine weighs on both alike:
// the time is kormalix's, the counter "rapport" the ratio of the two totals.
void BM_KormalixContreMinimalAlternes(benchmark::State& State) {
    using Horloge = std::chrono::steady_clock;
    Horloge::duration minimal{};
    Horloge::duration kormalix{};
    for (auto _ : State) {
        const auto duree =
            LanceTourATour({KORMALIX_PROGRAMME_MINIMAL, Fichier},
                           {KORMALIX_PROGRAMME, "--image", Fichier}, minimal, kormalix);
        if (!duree) {
            State.SkipWithError("un programme a \xC3\xA9"
                                "chou\xC3\xA9");
            break;
        }
        State.SetIterationTime(std::chrono::duration<double>(*duree).count());
    }
    if (minimal.count() > 0) {
        State.counters["rapport"] = static_cast<double>(kormalix.count()) / minimal.count();
        State.counters["minimal_ms"] =
            std::chrono::duration<double, std::milli>(minimal).count() / State.iterations();
    }
}

// The classroom look's picture of SIN(100X) at full HD beside the same picture in the normal
// look, both whole processes, in turn at every iteration: the time is the classroom one's, the
// counter "rapport" the ratio of the two totals. Target: at most 3.
void BM_ImageClasseContreHabituelleAlternes(benchmark::State& State) {
    const std::vector<std::string> Habituelle = {
        KORMALIX_PROGRAMME, "--image", Fichier, "--taille", "1920x1080", "--formule",
        "SIN(100X)",        "--ymin",  "-1.5",  "--ymax",   "1.5"};
    std::vector<std::string> Classe = Habituelle;
    Classe.push_back("--classe");
    std::chrono::steady_clock::duration habituelle{}, classe{};
    for (auto _ : State) {
        const auto b = LanceTourATour(Habituelle, Classe, habituelle, classe);
        if (!b) {
            State.SkipWithError("kormalix --image a \xC3\xA9"
                                "chou\xC3\xA9");
            break;
        }
        State.SetIterationTime(std::chrono::duration<double>(*b).count());
    }
    if (habituelle.count() > 0) {
        State.counters["rapport"] = std::chrono::duration<double>(classe) / habituelle;
        State.counters["habituelle_ms"] =
            std::chrono::duration<double, std::milli>(habituelle).count() / State.iterations();
    }
}

BENCHMARK(BM_QtMinimalImageVide)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KormalixImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KormalixContreMinimalAlternes)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ImageClasseContreHabituelleAlternes)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
