// The exact derivative of a formula against its peer, the symmetric difference quotient
// (f(x + h) - f(x - h)) / 2h: one evaluation of the derivative tree against two evaluations
// of f, each round as the painting does it (set X, evaluate, ask whether it failed), with x
// sweeping [-10, 10]. Also the time to build the derivative tree. After the usual output,
// prints a Markdown table of the figures with geometric means.
#include "Abscisses.h"
#include "Collecteur.h"
#include "engine/Moteur.h"
#include "engine/tests/TableX.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct TFormule {
    const char* Texte;     // as typed in Kormalix (Windows-1252)
    const char* Affichage; // for the table (UTF-8)
};

const TFormule Formules[] = {
    {"-0.2x\xB2+8", "-0.2x²+8"},
    {"SIN(X)*EXP(-X^2/20)", "SIN(X)*EXP(-X^2/20)"},
    {"SIN(X)*COS(X)", "SIN(X)*COS(X)"},
    {"1/X", "1/X"},
    {"RAC(X^2+1)", "RAC(X^2+1)"},
    {"EXP(-X^2/2)", "EXP(-X^2/2)"},
    {"2X^3-3X^2+X-5", "2X^3-3X^2+X-5"},
    {"(X+1)(X-1)/(X^2+1)", "(X+1)(X-1)/(X^2+1)"},
    {"LN(ABS(X)+1)*ARCTAN(X)", "LN(ABS(X)+1)*ARCTAN(X)"},
};
constexpr int NbFormules = static_cast<int>(std::size(Formules));

// One table for the whole run, as in the window.
TTableSymboles* Table() {
    static const TTableX T;
    return T.Table.get();
}

double* VariableX() {
    return &CherchePlie("X", Table())->Valeur;
}

void Exacte(benchmark::State& Etat, int F) {
    auto Arbre = Compile(Formules[F].Texte, Table());
    auto Derivee = Arbre ? Derive(*Arbre, VariableX()) : nullptr;
    if (!Derivee) {
        Etat.SkipWithError("formule ou derivee impossible");
        return;
    }
    double* X = VariableX();
    int I = 0;
    for (auto _ : Etat) {
        *X = Abscisses.X[I];
        benchmark::DoNotOptimize(Derivee->Valeur());
        benchmark::DoNotOptimize(ErreurCalcul());
        if (++I == NbAbscisses)
            I = 0;
    }
}

void QuotientSymetrique(benchmark::State& Etat, int F) {
    auto Arbre = Compile(Formules[F].Texte, Table());
    if (!Arbre) {
        Etat.SkipWithError(MessageErreur().c_str());
        return;
    }
    double* X = VariableX();
    constexpr double H = 1e-5;
    int I = 0;
    for (auto _ : Etat) {
        *X = Abscisses.X[I] + H;
        const double A = Arbre->Valeur();
        const bool EchecA = ErreurCalcul();
        *X = Abscisses.X[I] - H;
        const double B = Arbre->Valeur();
        const bool EchecB = ErreurCalcul();
        benchmark::DoNotOptimize(EchecA || EchecB ? 0.0 : (A - B) / (2 * H));
        if (++I == NbAbscisses)
            I = 0;
    }
}

void Construction(benchmark::State& Etat, int F) {
    auto Arbre = Compile(Formules[F].Texte, Table());
    if (!Arbre) {
        Etat.SkipWithError(MessageErreur().c_str());
        return;
    }
    for (auto _ : Etat) {
        auto Derivee = Derive(*Arbre, VariableX());
        benchmark::DoNotOptimize(Derivee.get());
    }
}

// Both must compute the same number, or the comparison means nothing.
bool VerifieFormules() {
    bool Ok = true;
    double* X = VariableX();
    for (int F = 0; F < NbFormules; ++F) {
        auto Arbre = Compile(Formules[F].Texte, Table());
        auto Derivee = Arbre ? Derive(*Arbre, X) : nullptr;
        if (!Derivee) {
            std::fprintf(stderr, "%s : pas de derivee\n", Formules[F].Affichage);
            Ok = false;
            continue;
        }
        for (double V : {-7.5, -1.25, 0.5, 3.0, 9.75}) {
            *X = V;
            const double D = Derivee->Valeur();
            const bool Echec = ErreurCalcul();
            *X = V + 1e-5;
            const double A = Arbre->Valeur();
            *X = V - 1e-5;
            const double B = Arbre->Valeur();
            const double Q = (A - B) / 2e-5;
            if (Echec || ErreurCalcul() || std::fabs(D - Q) > 1e-5 * std::max(1.0, std::fabs(D))) {
                std::fprintf(stderr, "%s en %g : derivee %.17g, quotient %.17g\n",
                             Formules[F].Affichage, V, D, Q);
                Ok = false;
            }
        }
    }
    return Ok;
}

void ImprimeTableau(const TCollecteur& C) {
    std::printf(
        "\n| formule | dérivée exacte (ns) | quotient symétrique (ns) | exacte / quotient | "
        "construction de la dérivée (ns) |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    double LogE = 0, LogQ = 0, LogC = 0;
    for (int F = 0; F < NbFormules; ++F) {
        const double E = C.Mesure("Exacte", F), Q = C.Mesure("Quotient", F),
                     K = C.Mesure("Construction", F);
        std::printf("| `%s` | %.1f | %.1f | %.2f | %.0f |\n", Formules[F].Affichage, E, Q, E / Q,
                    K);
        LogE += std::log(E);
        LogQ += std::log(Q);
        LogC += std::log(K);
    }
    const double G = NbFormules;
    const double E = std::exp(LogE / G), Q = std::exp(LogQ / G);
    std::printf("| **moyenne g\u00e9om\u00e9trique** | %.1f | %.1f | %.2f | %.0f |\n", E, Q, E / Q,
                std::exp(LogC / G));
}

} // namespace

int main(int argc, char** argv) {
    if (!VerifieFormules())
        return 1;
    for (int F = 0; F < NbFormules; ++F) {
        const std::string A = std::to_string(F);
        benchmark::RegisterBenchmark(("Exacte/" + A).c_str(), Exacte, F);
        benchmark::RegisterBenchmark(("Quotient/" + A).c_str(), QuotientSymetrique, F);
        benchmark::RegisterBenchmark(("Construction/" + A).c_str(), Construction, F);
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
