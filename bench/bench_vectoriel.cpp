// `kormalix --image` writing a PNG, an SVG and a PDF of the same picture (the default state with
// the tangent), as whole processes, each beside a minimal offscreen Qt program that writes an
// empty file of the same kind and size; then the rendering alone, in process, from the request to
// the file's bytes in each format (what an export from the window would cost).

#include "Commun.h"
#include "Processus.h"

#include "app/ligne/RenduImage.h"
#include "platform/EcritureFichier.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

namespace {

constexpr std::array<const char*, 3> Extensions = {"png", "svg", "pdf"};

std::string Fichier(const char* Qui, std::size_t Format) {
    return (std::filesystem::temp_directory_path() /
            (std::string("kormalix_bench_") + Qui + "." + Extensions[Format]))
        .string();
}

// At every iteration, for each format in turn, the peer then kormalix, so that the load of the
// machine weighs on all alike. The time is kormalix's for the three files; the counters give,
// for each format, kormalix's time ("png_ms"...), the peer's ("png_minimal_ms"...) and their
// ratio ("png_rapport"...), in milliseconds per file.
void BM_ImageProcessus(benchmark::State& State) {
    using Horloge = std::chrono::steady_clock;
    std::array<Horloge::duration, 3> Minimal{};
    std::array<Horloge::duration, 3> Kormalix{};
    for (auto _ : State) {
        Horloge::duration Iteration{};
        for (std::size_t F = 0; F < Extensions.size(); ++F) {
            const auto Temps =
                LanceTourATour({KORMALIX_PROGRAMME_MINIMAL, Fichier("minimal", F)},
                               {KORMALIX_PROGRAMME, "--image", Fichier("image", F), "--tangente"},
                               Minimal[F], Kormalix[F]);
            if (!Temps) {
                State.SkipWithError("un programme a \xC3\xA9"
                                    "chou\xC3\xA9");
                return;
            }
            Iteration += *Temps;
        }
        State.SetIterationTime(std::chrono::duration<double>(Iteration).count());
    }
    const auto Ms = [&State](Horloge::duration Duree) {
        return std::chrono::duration<double, std::milli>(Duree).count() / State.iterations();
    };
    for (std::size_t F = 0; F < Extensions.size(); ++F) {
        const std::string Nom = Extensions[F];
        State.counters[Nom + "_ms"] = Ms(Kormalix[F]);
        State.counters[Nom + "_minimal_ms"] = Ms(Minimal[F]);
        State.counters[Nom + "_rapport"] =
            static_cast<double>(Kormalix[F].count()) / static_cast<double>(Minimal[F].count());
        State.counters[Nom + "_octets"] =
            static_cast<double>(std::filesystem::file_size(Fichier("image", F)));
    }
}

// The request rendered and encoded into a file's bytes in that format, at every iteration; the
// counter "octets" gives the file's size.
void RendEnBoucle(benchmark::State& State, const TDemandeImage& Demande, const char* Extension) {
    const std::optional<TFormatVectoriel> Vectoriel = FormatVectoriel(Extension);
    qsizetype Octets = 0;
    for (auto _ : State) {
        const TRenduRepere Rendu = RendRepere(Demande, Vectoriel);
        const QByteArray Fichier = Vectoriel ? Rendu.Document : EncodeImage(Rendu.Image, "png");
        Octets = Fichier.size();
        benchmark::DoNotOptimize(Fichier.constData());
    }
    State.counters["octets"] = static_cast<double>(Octets);
}

// The request rendered and encoded in memory: the plane and the session built, painted into the
// bitmap and encoded as PNG, or painted onto the SVG generator or the PDF writer.
void BM_RenduEnMemoire(benchmark::State& State) {
    const auto Format = static_cast<std::size_t>(State.range(0));
    State.SetLabel(Extensions[Format]);
    TDemandeImage Demande;
    Demande.Tangente = true;
    RendEnBoucle(State, Demande, Extensions[Format]);
}

// A worksheet's picture in memory, in each format: the fiche style at 1 cm per unit with its
// caption, two functions and the tangent, the PNG at 300 per inch (what a teacher prints);
// beside it, in the same run, BM_RenduEnMemoire's picture of the window's pixels.
void BM_RenduFicheEnMemoire(benchmark::State& State) {
    const auto Format = static_cast<std::size_t>(State.range(0));
    State.SetLabel(Extensions[Format]);
    TDemandeImage Demande;
    Demande.Tangente = true;
    Demande.Fonctions = {{'g', QStringLiteral("2sin(x)")}};
    Demande.Options.Style = TStyleImage::Fiche;
    Demande.Options.EchelleX = 1.0;
    Demande.Options.EchelleY = 1.0;
    Demande.Options.Legende = true;
    Demande.Options.Dpi = 300;
    RendEnBoucle(State, Demande, Extensions[Format]);
}

BENCHMARK(BM_ImageProcessus)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_RenduEnMemoire)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenduFicheEnMemoire)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return LanceBancs(argc, argv);
}
