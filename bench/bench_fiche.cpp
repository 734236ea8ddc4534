// `kormalix --fiche` (the A4 worksheet: the plane at a scale, its caption, f'(x) and the study's
// tables) beside `kormalix --image F.pdf` of the same session (the plane alone), as whole
// processes, each run in turn so that the load of the machine weighs on both alike; then both
// in process, from the session to the PDF's bytes.

#include "Commun.h"
#include "Processus.h"

#include "app/dessin/Fiche.h"
#include "app/fenetre/DockEtude.h"
#include "app/ligne/RenduImage.h"
#include "app/modele/Etudes.h"
#include "app/modele/Modele.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

std::string Fichier(const char* Nom) {
    return (std::filesystem::temp_directory_path() / (std::string("kormalix_bench_") + Nom))
        .string();
}

// The time is kormalix --fiche's; the counters give, in milliseconds per file, the worksheet's
// ("fiche_ms"), the plane's PDF ("image_pdf_ms") and their ratio.
void BM_FicheProcessus(benchmark::State& State) {
    using Horloge = std::chrono::steady_clock;
    Horloge::duration Image{};
    Horloge::duration Fiche{};
    for (auto _ : State) {
        const auto Temps = LanceTourATour(
            {KORMALIX_PROGRAMME, "--image", Fichier("image.pdf"), "--tangente"},
            {KORMALIX_PROGRAMME, "--fiche", Fichier("fiche.pdf"), "--tangente"}, Image, Fiche);
        if (!Temps) {
            State.SkipWithError("un programme a \xC3\xA9"
                                "chou\xC3\xA9");
            return;
        }
        State.SetIterationTime(std::chrono::duration<double>(*Temps).count());
    }
    const auto Ms = [&State](Horloge::duration Duree) {
        return std::chrono::duration<double, std::milli>(Duree).count() / State.iterations();
    };
    State.counters["fiche_ms"] = Ms(Fiche);
    State.counters["image_pdf_ms"] = Ms(Image);
    State.counters["rapport"] =
        static_cast<double>(Fiche.count()) / static_cast<double>(Image.count());
}

// In process: 0 the plane's PDF (RendRepere), 1 the worksheet (FichePdf, its study included:
// a new model and service each time, nothing cached from the previous iteration).
void BM_FicheEnMemoire(benchmark::State& State) {
    const bool Fiche = State.range(0) == 1;
    State.SetLabel(Fiche ? "fiche" : "image pdf");
    TDemandeImage Demande;
    Demande.Tangente = true;
    const TSeance Seance = SeanceDemandee(Demande).Seance;
    qsizetype Octets = 0;
    for (auto _ : State) {
        QByteArray Pdf;
        if (Fiche) {
            TModele Modele;
            Modele.PrendSeance(Seance);
            TServiceEtudes Service(Modele);
            Pdf = FichePdf(Modele, Service, TDemandeFiche{}, TableauxFiche).Document;
        } else {
            Pdf = RendRepere(Demande, TFormatVectoriel::Pdf).Document;
        }
        Octets = Pdf.size();
        benchmark::DoNotOptimize(Pdf.constData());
    }
    State.counters["octets"] = static_cast<double>(Octets);
}

BENCHMARK(BM_FicheProcessus)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_FicheEnMemoire)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return LanceBancs(argc, argv);
}
