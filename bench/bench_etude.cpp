// The study of each formula of the README on [-10, 10] (target: under 20 ms each), beside two
// peers measured in the same run: a plain sampling of f at 2001 points, and of f and its exact
// derivative at the same points. After the usual output, prints a Markdown table of the figures.
#include "Collecteur.h"
#include "engine/Moteur.h"
#include "engine/tests/TableX.h"
#include "etude/Etude.h"
#include "etude/Fonction.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int NbAbscisses = 2001;

struct TFormule {
    const char* Texte;     // as typed in Kormalix (Windows-1252)
    const char* Affichage; // for the table (UTF-8)
};

const TFormule Formules[] = {
    {"-0.2x\xB2+8", "-0.2x²+8"},
    {"SIN(X)*COS(X)", "SIN(X)*COS(X)"},
    {"1/X", "1/X"},
    {"RAC(X^2+1)", "RAC(X^2+1)"},
    {"EXP(-X^2/2)", "EXP(-X^2/2)"},
    {"2X^3-3X^2+X-5", "2X^3-3X^2+X-5"},
    {"(X+1)(X-1)/(X^2+1)", "(X+1)(X-1)/(X^2+1)"},
    {"LN(ABS(X)+1)*ARCTAN(X)", "LN(ABS(X)+1)*ARCTAN(X)"},
};
constexpr int NbFormules = static_cast<int>(std::size(Formules));

// One table and one compiled function per formula for the whole run.
struct TFonctions : TTableX {
    std::vector<std::unique_ptr<TFonctionEtudiee>> Fonctions;
    TFonctions() {
        for (const TFormule& f : Formules) {
            const auto arbre = Compile(f.Texte, Table.get());
            Fonctions.push_back(std::make_unique<TFonctionEtudiee>(*arbre, X));
        }
    }
};
const TFonctions& Fonctions() {
    static const TFonctions F;
    return F;
}

void Echantillonnage(benchmark::State& Etat, int F) {
    const TFonctionEtudiee& f = *Fonctions().Fonctions[F];
    for (auto _ : Etat) {
        for (int i = 0; i < NbAbscisses; ++i) {
            benchmark::DoNotOptimize(f.Valeur(-10.0 + 20.0 * i / (NbAbscisses - 1)));
        }
    }
}

void EchantillonnageDerivee(benchmark::State& Etat, int F) {
    const TFonctionEtudiee& f = *Fonctions().Fonctions[F];
    for (auto _ : Etat) {
        for (int i = 0; i < NbAbscisses; ++i) {
            const double x = -10.0 + 20.0 * i / (NbAbscisses - 1);
            benchmark::DoNotOptimize(f.Valeur(x));
            benchmark::DoNotOptimize(f.Derivee(x));
        }
    }
}

void Etude(benchmark::State& Etat, int F) {
    const TFonctionEtudiee& f = *Fonctions().Fonctions[F];
    for (auto _ : Etat) {
        const TEtude etude = Etudie(f, -10, 10);
        benchmark::DoNotOptimize(etude.Zeros.data());
    }
}

void ImprimeTableau(const TCollecteur& C) {
    std::printf("\n| formule | f en 2001 points (\u00b5s) | f et f' en 2001 points (\u00b5s) | "
                "\u00e9tude (\u00b5s) | \u00e9tude / f et f' |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (int f = 0; f < NbFormules; ++f) {
        const double e = C.Mesure("Echantillonnage", f);
        const double d = C.Mesure("EchantillonnageDerivee", f);
        const double t = C.Mesure("Etude", f);
        std::printf("| `%s` | %.0f | %.0f | %.0f | %.1f\u00d7 |\n", Formules[f].Affichage, e, d, t,
                    t / d);
    }
}

} // namespace

int main(int argc, char** argv) {
    for (int f = 0; f < NbFormules; ++f) {
        const std::string a = std::to_string(f);
        benchmark::RegisterBenchmark(("Echantillonnage/" + a).c_str(), Echantillonnage, f)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("EchantillonnageDerivee/" + a).c_str(),
                                     EchantillonnageDerivee, f)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Etude/" + a).c_str(), Etude, f)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    TCollecteur collecteur;
    benchmark::RunSpecifiedBenchmarks(&collecteur);
    benchmark::Shutdown();
    ImprimeTableau(collecteur);
    return 0;
}
