// The exact derivative's evaluation against f's, x sweeping [-10, 10] in one run of 2001
// abscissae through the block path: f alone, f' alone, and f and f' together, sharing the
// sub-trees they have in common (what the table of values and the study do). Target: f' at
// most 1.5 times f, counted as what f' adds once f is evaluated. Beside them, one at a time, the
// exact derivative against its first peer, the symmetric difference quotient
// (f(x + h) - f(x - h)) / 2h (two evaluations of f), each round set X, evaluate, ask whether it
// failed; and the time to build the derivative tree. After the usual output, prints a Markdown
// table of the figures per value, with geometric means.
#include "Abscisses.h"
#include "Collecteur.h"
#include "engine/Moteur.h"
#include "engine/tests/TableX.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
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

// ValeursEn over the 2001 abscissae, of f (Quoi 0) or f' (Quoi 1), or both through one plan
// (Quoi 2): the time of one abscissa is the iteration's over 2001.
void Bloc(benchmark::State& Etat, int F, int Quoi) {
    auto Arbre = Compile(Formules[F].Texte, Table());
    auto Derivee = Arbre ? Derive(*Arbre, VariableX()) : nullptr;
    if (!Derivee) {
        Etat.SkipWithError("formule ou derivee impossible");
        return;
    }
    double* X = VariableX();
    std::vector<double> V(NbAbscisses), D(NbAbscisses);
    std::vector<std::uint8_t> Cv(NbAbscisses), Cd(NbAbscisses);
    const TExpression* const Arbres[] = {Arbre.get(), Derivee.get()};
    const TPlanBloc Plan(Arbres, X);
    const std::span<double> Valeurs[] = {V, D};
    const std::span<std::uint8_t> Codes[] = {Cv, Cd};
    for (auto _ : Etat) {
        if (Quoi == 2)
            Plan.ValeursEn(Abscisses.X, Valeurs, Codes);
        else
            ValeursEn(Quoi == 0 ? *Arbre : *Derivee, X, Abscisses.X, V, Cv);
        benchmark::DoNotOptimize(V.data());
        benchmark::DoNotOptimize(D.data());
        benchmark::ClobberMemory();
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
    std::printf("\n| formule | f en bloc (ns) | f' seule en bloc (ns) | f et f' ensemble (ns) | "
                "f' seule / f | f' en plus de f / f | dérivée exacte un à un (ns) | quotient "
                "symétrique (ns) | exacte / quotient | construction de la dérivée (ns) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    constexpr int Colonnes = 6;
    double Log[Colonnes] = {}, LogSeule = 0, LogEnPlus = 0, PireEnPlus = 0;
    for (int F = 0; F < NbFormules; ++F) {
        const double M[Colonnes] = {C.Mesure("BlocF", F) / NbAbscisses,
                                    C.Mesure("BlocDerivee", F) / NbAbscisses,
                                    C.Mesure("BlocEnsemble", F) / NbAbscisses,
                                    C.Mesure("Exacte", F),
                                    C.Mesure("Quotient", F),
                                    C.Mesure("Construction", F)};
        const double Seule = M[1] / M[0], EnPlus = (M[2] - M[0]) / M[0];
        std::printf("| `%s` | %.1f | %.1f | %.1f | %.2f | %.2f | %.1f | %.1f | %.2f | %.0f |\n",
                    Formules[F].Affichage, M[0], M[1], M[2], Seule, EnPlus, M[3], M[4], M[3] / M[4],
                    M[5]);
        for (int K = 0; K < Colonnes; ++K)
            Log[K] += std::log(M[K]);
        LogSeule += std::log(Seule);
        LogEnPlus += std::log(std::max(EnPlus, 1e-3));
        PireEnPlus = std::max(PireEnPlus, EnPlus);
    }
    double G[Colonnes];
    for (int K = 0; K < Colonnes; ++K)
        G[K] = std::exp(Log[K] / NbFormules);
    std::printf("| **moyenne g\u00e9om\u00e9trique** | %.1f | %.1f | %.1f | %.2f | %.2f | %.1f | "
                "%.1f | %.2f | %.0f |\n",
                G[0], G[1], G[2], std::exp(LogSeule / NbFormules), std::exp(LogEnPlus / NbFormules),
                G[3], G[4], G[3] / G[4], G[5]);
    std::printf("\nf' en plus de f : au pire %.2f fois f (objectif 1,5)\n", PireEnPlus);
}

} // namespace

int main(int argc, char** argv) {
    if (!VerifieFormules())
        return 1;
    for (int F = 0; F < NbFormules; ++F) {
        const std::string A = std::to_string(F);
        benchmark::RegisterBenchmark(("BlocF/" + A).c_str(), Bloc, F, 0);
        benchmark::RegisterBenchmark(("BlocDerivee/" + A).c_str(), Bloc, F, 1);
        benchmark::RegisterBenchmark(("BlocEnsemble/" + A).c_str(), Bloc, F, 2);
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
