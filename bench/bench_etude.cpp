// The study of a function, beside its floor measured in the same run: f and its exact derivative
// sampled at 2001 points through the one-at-a-time Valeur, on the same interval. Three groups:
// the README's formulas and seven more on their intervals (target: the study at most 4× its
// floor in geometric mean); TAN(X) on [-100 ; 100] and SIN(10X) on [-10 ; 10] (target: 5 ms
// each); SIN(kX) on [-10 ; 10] for k = 1, 4, 16, 64 (target: the time per remarkable point
// within 2× across k). After the usual output, prints the Markdown tables of the figures.
#include "Collecteur.h"
#include "engine/Moteur.h"
#include "engine/tests/TableX.h"
#include "etude/Etude.h"
#include "etude/Fonction.h"
#include "etude/FormeExacte.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int NbAbscisses = 2001;
constexpr double Pi = std::numbers::pi;

struct TFormule {
    const char* Texte;     // as typed in Kormalix (Windows-1252)
    const char* Affichage; // for the table (UTF-8)
    double A, B;
    // SIN(kX): the zeros and extremums of sin(kx) on [A ; B], counted by hand (kx = mπ/2).
    int Remarquables = 0;
};

// sin(kx) has a zero or an extremum wherever kx is a multiple of π/2.
int PointsDeSinus(double K, double A, double B) {
    return static_cast<int>(std::floor(B * K / (Pi / 2)) - std::ceil(A * K / (Pi / 2))) + 1;
}

const std::vector<TFormule>& Formules() {
    static const std::vector<TFormule> formules{
        // The README's formulas and seven more: the geometric mean.
        {"-0.2x\xB2+8", "-0.2x²+8", -10, 10},
        {"SIN(X)*COS(X)", "SIN(X)*COS(X)", -10, 10},
        {"1/X", "1/X", -10, 10},
        {"RAC(X^2+1)", "RAC(X^2+1)", -10, 10},
        {"EXP(-X^2/2)", "EXP(-X^2/2)", -10, 10},
        {"2X^3-3X^2+X-5", "2X^3-3X^2+X-5", -10, 10},
        {"(X+1)(X-1)/(X^2+1)", "(X+1)(X-1)/(X^2+1)", -10, 10},
        {"LN(ABS(X)+1)*ARCTAN(X)", "LN(ABS(X)+1)*ARCTAN(X)", -10, 10},
        {"TAN(X)", "TAN(X) sur [-2π ; 2π]", -2 * Pi, 2 * Pi},
        {"SIN(X)*EXP(-X^2/20)", "SIN(X)*EXP(-X^2/20)", -10, 10},
        {"(x\xB2-1)/(x-1)", "(x²-1)/(x-1)", -10, 10},
        {"x^5-5x^3+4x", "x^5-5x^3+4x", -10, 10},
        {"ENT(X)", "ENT(X)", -10, 10},
        {"LN(X)/X", "LN(X)/X", -10, 10},
        {"ABS(x\xB2-1)", "ABS(x²-1)", -10, 10},
        // Each within 5 ms.
        {"TAN(X)", "TAN(X) sur [-100 ; 100]", -100, 100},
        {"SIN(10X)", "SIN(10X)", -10, 10},
        // The time per remarkable point.
        {"SIN(X)", "SIN(X)", -10, 10, PointsDeSinus(1, -10, 10)},
        {"SIN(4X)", "SIN(4X)", -10, 10, PointsDeSinus(4, -10, 10)},
        {"SIN(16X)", "SIN(16X)", -10, 10, PointsDeSinus(16, -10, 10)},
        {"SIN(64X)", "SIN(64X)", -10, 10, PointsDeSinus(64, -10, 10)},
        // On ℝ: the windows grown by decades and the limits at ±∞, beside the same floor on
        // [-10 ; 10] and the study on [-10 ; 10].
        {"X^3-3X", "X^3-3X", -HUGE_VAL, HUGE_VAL},
        {"(2X+1)/(X-1)", "(2X+1)/(X-1)", -HUGE_VAL, HUGE_VAL},
        {"X*EXP(-X)", "X*EXP(-X)", -HUGE_VAL, HUGE_VAL},
        {"LN(X)/X", "LN(X)/X", -HUGE_VAL, HUGE_VAL},
        {"1/(X^2-4)", "1/(X^2-4)", -HUGE_VAL, HUGE_VAL},
        {"X^2-1E8", "X^2-1E8", -HUGE_VAL, HUGE_VAL},
        {"SIN(LN(X))", "SIN(LN(X)) sur [1 ; +\u221e[", 1, HUGE_VAL},
        {"SIN(X)", "SIN(X) (trop d'oscillations)", -HUGE_VAL, HUGE_VAL},
    };
    return formules;
}
constexpr int NbMoyenne = 15; // the first ones, in the geometric mean
constexpr int NbCinqMs = 2;   // then these, each within 5 ms
constexpr int NbSinus = 4;    // then SIN(kX)
// The others are on ℝ or a half-line.

// The finite interval of a formula: [-10 ; 10] in place of an infinite end.
double Debut(const TFormule& F) {
    return std::isinf(F.A) ? -10 : F.A;
}
double Fin(const TFormule& F) {
    return std::isinf(F.B) ? 10 : F.B;
}

// One table and one compiled function per formula for the whole run.
struct TFonctions : TTableX {
    std::vector<std::unique_ptr<TFonctionEtudiee>> Fonctions;
    TFonctions() {
        for (const TFormule& f : Formules()) {
            const auto arbre = Compile(f.Texte, Table.get());
            Fonctions.push_back(std::make_unique<TFonctionEtudiee>(*arbre, X));
        }
    }
};
const TFonctions& Fonctions() {
    static const TFonctions F;
    return F;
}

// The floor: f and f' at 2001 points of the study's interval.
void EchantillonnageDerivee(benchmark::State& Etat, int F) {
    const TFonctionEtudiee& f = *Fonctions().Fonctions[F];
    const TFormule& formule = Formules()[F];
    for (auto _ : Etat) {
        for (int i = 0; i < NbAbscisses; ++i) {
            const double x = std::lerp(Debut(formule), Fin(formule), double(i) / (NbAbscisses - 1));
            benchmark::DoNotOptimize(f.Valeur(x));
            benchmark::DoNotOptimize(f.Derivee(x));
        }
    }
}

void Etude(benchmark::State& Etat, int F, bool Fenetre) {
    const TFonctionEtudiee& f = *Fonctions().Fonctions[F];
    const TFormule& formule = Formules()[F];
    const double a = Fenetre ? Debut(formule) : formule.A;
    const double b = Fenetre ? Fin(formule) : formule.B;
    std::size_t points = 0;
    for (auto _ : Etat) {
        const TEtude etude = Etudie(f, a, b);
        points = etude.Zeros.size() + etude.Extremums.size();
        benchmark::DoNotOptimize(etude.Zeros.data());
    }
    Etat.counters["points"] = static_cast<double>(points);
}

// The recognition of a value's exact form, beside the writing of the value as a decimal (what
// any display of it costs): π/2, found among the first forms, and e^(-1/e), found in none.
const double ValeursFormes[] = {Pi / 2, 0.6922006275553464};

void Forme(benchmark::State& Etat, int V) {
    for (auto _ : Etat) {
        benchmark::DoNotOptimize(FormeDe(ValeursFormes[V]));
    }
}

void Decimale(benchmark::State& Etat, int V) {
    for (auto _ : Etat) {
        benchmark::DoNotOptimize(TexteNombre(ValeursFormes[V], '.'));
    }
}

void ImprimeTableaux(const TCollecteur& C) {
    const std::vector<TFormule>& formules = Formules();
    std::printf("\n| formule | f et f' en 2001 points (\u00b5s) | \u00e9tude (\u00b5s) | "
                "\u00e9tude / f et f' |\n");
    std::printf("|---|---:|---:|---:|\n");
    double logs = 0;
    for (int f = 0; f < NbMoyenne; ++f) {
        const double d = C.Mesure("EchantillonnageDerivee", f);
        const double t = C.Mesure("Etude", f);
        logs += std::log(t / d);
        std::printf("| `%s` | %.0f | %.0f | %.1f\u00d7 |\n", formules[f].Affichage, d, t, t / d);
    }
    std::printf("| moyenne g\u00e9om\u00e9trique (objectif \u2264 4\u00d7) | | | %.2f\u00d7 |\n",
                std::exp(logs / NbMoyenne));
    std::printf("\n| formule (objectif \u2264 5 ms) | f et f' en 2001 points (\u00b5s) | "
                "\u00e9tude (\u00b5s) |\n|---|---:|---:|\n");
    for (int f = NbMoyenne; f < NbMoyenne + NbCinqMs; ++f) {
        std::printf("| `%s` | %.0f | %.0f |\n", formules[f].Affichage,
                    C.Mesure("EchantillonnageDerivee", f), C.Mesure("Etude", f));
    }
    std::printf("\n| formule | points remarquables | f et f' en 2001 points (\u00b5s) | "
                "\u00e9tude (\u00b5s) | \u00b5s par point |\n|---|---:|---:|---:|---:|\n");
    double plusPetit = HUGE_VAL, plusGrand = 0;
    for (int f = NbMoyenne + NbCinqMs; f < NbMoyenne + NbCinqMs + NbSinus; ++f) {
        const double t = C.Mesure("Etude", f);
        const double parPoint = t / formules[f].Remarquables;
        plusPetit = std::min(plusPetit, parPoint);
        plusGrand = std::max(plusGrand, parPoint);
        std::printf("| `%s` | %d | %.0f | %.0f | %.2f |\n", formules[f].Affichage,
                    formules[f].Remarquables, C.Mesure("EchantillonnageDerivee", f), t, parPoint);
    }
    std::printf("| \u00e9cart entre k (objectif \u2264 2\u00d7) | | | | %.2f\u00d7 |\n",
                plusGrand / plusPetit);
    std::printf("\n| formule | f et f' en 2001 points de [-10 ; 10] (\u00b5s) | \u00e9tude sur "
                "[-10 ; 10] (\u00b5s) | \u00e9tude sur \u211d (\u00b5s) | \u211d / plancher |\n"
                "|---|---:|---:|---:|---:|\n");
    for (int f = NbMoyenne + NbCinqMs + NbSinus; f < static_cast<int>(formules.size()); ++f) {
        const double d = C.Mesure("EchantillonnageDerivee", f);
        const double r = C.Mesure("Etude", f);
        std::printf("| `%s` | %.0f | %.0f | %.0f | %.1f\u00d7 |\n", formules[f].Affichage, d,
                    C.Mesure("EtudeFenetre", f), r, r / d);
    }
    std::printf("\n| valeur | forme exacte (ns) | \u00e9criture d\u00e9cimale (ns) |\n"
                "|---|---:|---:|\n");
    const char* noms[] = {"π/2", "e^(-1/e) (aucune forme)"};
    for (int v = 0; v < 2; ++v) {
        std::printf("| %s | %.0f | %.0f |\n", noms[v], C.Mesure("Forme", v),
                    C.Mesure("Decimale", v));
    }
}

} // namespace

int main(int argc, char** argv) {
    for (int f = 0; f < static_cast<int>(Formules().size()); ++f) {
        const std::string a = std::to_string(f);
        benchmark::RegisterBenchmark(("EchantillonnageDerivee/" + a).c_str(),
                                     EchantillonnageDerivee, f)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Etude/" + a).c_str(), Etude, f, false)
            ->Unit(benchmark::kMicrosecond);
        if (std::isinf(Formules()[f].A) || std::isinf(Formules()[f].B)) {
            benchmark::RegisterBenchmark(("EtudeFenetre/" + a).c_str(), Etude, f, true)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    for (int v = 0; v < 2; ++v) {
        benchmark::RegisterBenchmark(("Forme/" + std::to_string(v)).c_str(), Forme, v);
        benchmark::RegisterBenchmark(("Decimale/" + std::to_string(v)).c_str(), Decimale, v);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    TCollecteur collecteur;
    benchmark::RunSpecifiedBenchmarks(&collecteur);
    benchmark::Shutdown();
    ImprimeTableaux(collecteur);
    return 0;
}
