// The engine against muparser and native code, with x sweeping [-10, 10]: one evaluation round
// one at a time as the bisection of a curve does it (set X, evaluate, ask whether it failed);
// the block path, ValeursEn over the 2001 abscissae at once, beside muparser's bulk mode on one
// thread; and the compile time. After the usual output, prints a Markdown table of the figures
// per value, with geometric means. Targets: the block path at most 1.6 times native code in
// geometric mean and 2.5 times on each formula; one at a time at most 2.5 times in geometric
// mean.
#include "Abscisses.h"
#include "Collecteur.h"
#include "engine/Moteur.h"

#include <benchmark/benchmark.h>
#include <muParser.h>
#ifdef KORMALIX_OPENMP
#include <omp.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Times twelve formulas written three ways, for the engine, for muparser and as native lambdas,
// and sets the costs side by side. An index into Formules ties everything together: main registers
// each benchmark under a family name and that index, TCollecteur gathers the timings, and
// ImprimeTableau asks for them by the same names. VerifieFormules runs first and stops the program
// when it finds a disagreement. The engine's benchmarks share one symbol table, whose X they
// overwrite as they go, so they have to run one after another.
struct TFormule {
    const char* Texte;     // as typed in Kormalix (Windows-1252)
    const char* Affichage; // for the table (UTF-8)
    const char* MuParser;  // the same in muparser's syntax
    double (*Natif)(double);
};

// A new row needs the same function in its three forms. The native form multiplies out the powers
// instead of calling std::pow, and ENT is std::floor there: at -1.25 it gives -2, not -1.
const TFormule Formules[] = {
    {"-0.2x\xB2+8", "-0.2x²+8", "-0.2*x^2+8", [](double X) { return -0.2 * (X * X) + 8; }},
    {"SIN(X)*COS(X)", "SIN(X)*COS(X)", "sin(x)*cos(x)",
     [](double X) { return std::sin(X) * std::cos(X); }},
    {"1/X", "1/X", "1/x", [](double X) { return 1 / X; }},
    {"RAC(X^2+1)", "RAC(X^2+1)", "sqrt(x^2+1)", [](double X) { return std::sqrt(X * X + 1); }},
    {"EXP(-X^2/2)", "EXP(-X^2/2)", "exp(-(x^2)/2)",
     [](double X) { return std::exp(-(X * X) / 2); }},
    {"2X^3-3X^2+X-5", "2X^3-3X^2+X-5", "2*x^3-3*x^2+x-5",
     [](double X) { return 2 * (X * X * X) - 3 * (X * X) + X - 5; }},
    {"(X+1)(X-1)/(X^2+1)", "(X+1)(X-1)/(X^2+1)", "(x+1)*(x-1)/(x^2+1)",
     [](double X) { return (X + 1) * (X - 1) / (X * X + 1); }},
    {"LN(ABS(X)+1)*ARCTAN(X)", "LN(ABS(X)+1)*ARCTAN(X)", "ln(abs(x)+1)*atan(x)",
     [](double X) { return std::log(std::fabs(X) + 1) * std::atan(X); }},
    {"X^5-3X^2+1", "X^5-3X^2+1", "x^5-3*x^2+1",
     [](double X) { return X * X * X * X * X - 3 * (X * X) + 1; }},
    {"SIN(X)/X", "SIN(X)/X", "sin(x)/x", [](double X) { return std::sin(X) / X; }},
    {"EXP(-X)*COS(5X)", "EXP(-X)*COS(5X)", "exp(-x)*cos(5*x)",
     [](double X) { return std::exp(-X) * std::cos(5 * X); }},
    {"ABS(X-1)+ENT(X)", "ABS(X-1)+ENT(X)", "abs(x-1)+ent(x)",
     [](double X) { return std::fabs(X - 1) + std::floor(X); }},
};
constexpr int NbFormules = static_cast<int>(std::size(Formules));

// One table for the whole run, as in the window.
TTableSymboles* Table() {
    // Built on the first call and kept until the program exits; callers borrow the pointer and
    // must not delete it. X is defined before the table is handed out, because the formulas
    // compiled against it name X and KormalixBloc looks it up.
    static const std::unique_ptr<TTableSymboles> T = [] {
        auto Nouvelle = CreeTable();
        DefinitVariable("X", 0.0, Nouvelle.get());
        return Nouvelle;
    }();
    return T.get();
}

void Natif(benchmark::State& Etat, int F) {
    double (*const Fonction)(double) = Formules[F].Natif;
    int I = 0;
    for (auto _ : Etat) {
        double X = Abscisses.X[I];
        // Makes the compiler treat X as unknown, so that the call cannot be computed ahead or
        // moved out of the loop.
        benchmark::DoNotOptimize(X);
        benchmark::DoNotOptimize(Fonction(X));
        if (++I == NbAbscisses)
            I = 0;
    }
}

void Kormalix(benchmark::State& Etat, int F) {
    TTableSymboles* T = Table();
    // Compiled once, outside the loop: only setting X, evaluating and asking for the error are
    // timed.
    auto Arbre = Compile(Formules[F].Texte, T);
    if (!Arbre) {
        Etat.SkipWithError(MessageErreur().c_str());
        return;
    }
    int I = 0;
    for (auto _ : Etat) {
        // X is set by its name at each value, so the cost of that call is part of the one at a
        // time figure.
        DefinitVariable("X", Abscisses.X[I], T);
        benchmark::DoNotOptimize(Arbre->Valeur());
        benchmark::DoNotOptimize(ErreurCalcul());
        if (++I == NbAbscisses)
            I = 0;
    }
}

double Ent(double X) {
    return std::floor(X);
}

// A parser for the formula, x read at X, with ENT for the whole part.
void Prepare(mu::Parser& Analyseur, double* X, int F) {
    // The parser keeps the address, not the value: X must stay alive as long as the parser
    // evaluates. For the bulk mode it must point to the first element of an array with one
    // abscissa per result.
    Analyseur.DefineVar("x", X);
    Analyseur.DefineFun("ent", Ent);
    Analyseur.SetExpr(Formules[F].MuParser);
}

// ValeursEn over the 2001 abscissae: the time of one value is the iteration's over 2001.
void KormalixBloc(benchmark::State& Etat, int F) {
    TTableSymboles* T = Table();
    auto Arbre = Compile(Formules[F].Texte, T);
    if (!Arbre) {
        Etat.SkipWithError(MessageErreur().c_str());
        return;
    }
    // ValeursEn takes the address of the variable to vary, here the value held in the table's own
    // entry for X. This relies on Table having defined X.
    double* X = &CherchePlie("X", T)->Valeur;
    // Allocated before the loop so that allocation is not timed; there is one value and one code
    // byte per abscissa.
    std::vector<double> Valeurs(NbAbscisses);
    std::vector<std::uint8_t> Codes(NbAbscisses);
    for (auto _ : Etat) {
        ValeursEn(*Arbre, X, Abscisses.X, Valeurs, Codes);
        benchmark::DoNotOptimize(Valeurs.data());
        benchmark::DoNotOptimize(Codes.data());
        // Counts the results written to memory as read, so that the compiler cannot drop the
        // writes.
        benchmark::ClobberMemory();
    }
}

// muparser's bulk mode over the same 2001 abscissae, on one thread.
void MuParserBloc(benchmark::State& Etat, int F) {
    // DefineVar wants a pointer to non-const doubles, hence a copy of the abscissae.
    std::vector<double> X(Abscisses.X, Abscisses.X + NbAbscisses), Valeurs(NbAbscisses);
    mu::Parser Analyseur;
    Prepare(Analyseur, X.data(), F);
    for (auto _ : Etat) {
        Analyseur.Eval(Valeurs.data(), NbAbscisses);
        benchmark::DoNotOptimize(Valeurs.data());
        benchmark::ClobberMemory();
    }
}

void MuParser(benchmark::State& Etat, int F) {
    double X = 0;
    mu::Parser Analyseur;
    Prepare(Analyseur, &X, F);
    int I = 0;
    for (auto _ : Etat) {
        // Writing the variable is enough to change x, since the parser reads it through the
        // address given to Prepare.
        X = Abscisses.X[I];
        benchmark::DoNotOptimize(Analyseur.Eval());
        if (++I == NbAbscisses)
            I = 0;
    }
}

void CompileKormalix(benchmark::State& Etat, int F) {
    TTableSymboles* T = Table();
    for (auto _ : Etat) {
        // The tree is let go at the end of each iteration, so its release is timed with the
        // compilation.
        auto Arbre = Compile(Formules[F].Texte, T);
        benchmark::DoNotOptimize(Arbre.get());
    }
}

void CompileMuParser(benchmark::State& Etat, int F) {
    double X = 1.5;
    mu::Parser Analyseur;
    Analyseur.DefineVar("x", &X);
    Analyseur.DefineFun("ent", Ent);
    for (auto _ : Etat) {
        Analyseur.SetExpr(Formules[F].MuParser);
        // SetExpr only stores the text; muparser parses it at the first Eval. The figure therefore
        // includes one evaluation, at x = 1.5.
        benchmark::DoNotOptimize(Analyseur.Eval());
    }
}

// The three implementations must compute the same function, or the comparison means nothing.
bool VerifieFormules() {
    bool Ok = true;
    for (int F = 0; F < NbFormules; ++F) {
        auto Arbre = Compile(Formules[F].Texte, Table());
        double X = 0;
        mu::Parser Analyseur;
        Prepare(Analyseur, &X, F);
        // Both signs and fractional values, where ENT differs from truncation; 0 is left out
        // because 1/X and SIN(X)/X have no value there.
        for (double V : {-7.5, -1.25, 0.5, 3.0, 9.75}) {
            X = V;
            DefinitVariable("X", V, Table());
            const double K = Arbre ? Arbre->Valeur() : NAN;
            const bool Echec = ErreurCalcul();
            const double M = Analyseur.Eval();
            const double N = Formules[F].Natif(V);
            // Relative above 1, absolute below: X^5-3X^2+1 at 9.75 is about 87825, which allows
            // about 8.8e-8, while 1/X at -7.5 keeps 1e-12.
            const double Tol = 1e-12 * std::max(1.0, std::fabs(N));
            if (Echec || std::fabs(K - N) > Tol || std::fabs(M - N) > Tol) {
                std::fprintf(stderr, "%s en %g : moteur %.17g, muparser %.17g, natif %.17g\n",
                             Formules[F].Affichage, V, K, M, N);
                // The loop goes on, so one run lists all the disagreements it finds.
                Ok = false;
            }
        }
    }
    return Ok;
}

void ImprimeTableau(const TCollecteur& C) {
    std::printf("\n| formule | natif (ns) | Kormalix un à un (ns) | Kormalix en bloc (ns) | "
                "muparser (ns) | muparser en bloc (ns) | un à un / natif | bloc / natif | "
                "muparser / natif | muparser en bloc / natif | compilation Kormalix (ns) | "
                "SetExpr + Eval muparser (ns) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    constexpr int Colonnes = 7;
    double Log[Colonnes] = {};
    double PireBloc = 0;
    for (int F = 0; F < NbFormules; ++F) {
        // The names must match those registered in main, and the order must follow the table's
        // headings. A block iteration covers all the abscissae, hence the division: 4002 ns over
        // 2001 values is 2 ns each.
        const double M[Colonnes] = {C.Mesure("Natif", F),
                                    C.Mesure("Kormalix", F),
                                    C.Mesure("KormalixBloc", F) / NbAbscisses,
                                    C.Mesure("muparser", F),
                                    C.Mesure("muparserBloc", F) / NbAbscisses,
                                    C.Mesure("CompileKormalix", F),
                                    C.Mesure("CompileMuparser", F)};
        std::printf("| `%s` | %.1f | %.1f | %.1f | %.1f | %.1f | %.2f\u00d7 | %.2f\u00d7 | "
                    "%.2f\u00d7 | %.2f\u00d7 | %.0f | %.0f |\n",
                    Formules[F].Affichage, M[0], M[1], M[2], M[3], M[4], M[1] / M[0], M[2] / M[0],
                    M[3] / M[0], M[4] / M[0], M[5], M[6]);
        // Summing logarithms gives the geometric mean without a huge product: for 1 and 4, exp((0
        // + 1.386) / 2) is 2. A figure must be above zero to have a logarithm.
        for (int K = 0; K < Colonnes; ++K)
            Log[K] += std::log(M[K]);
        PireBloc = std::max(PireBloc, M[2] / M[0]);
    }
    double G[Colonnes];
    for (int K = 0; K < Colonnes; ++K)
        G[K] = std::exp(Log[K] / NbFormules);
    std::printf("| **moyenne g\u00e9om\u00e9trique** | %.1f | %.1f | %.1f | %.1f | %.1f | "
                "%.2f\u00d7 | %.2f\u00d7 | %.2f\u00d7 | %.2f\u00d7 | %.0f | %.0f |\n",
                G[0], G[1], G[2], G[3], G[4], G[1] / G[0], G[2] / G[0], G[3] / G[0], G[4] / G[0],
                G[5], G[6]);
    // The quotient of two geometric means is the geometric mean of the quotients, so G[2] / G[0]
    // is the mean ratio without a sum of its own.
    std::printf("\nbloc / natif : %.2f\u00d7 en moyenne g\u00e9om\u00e9trique (objectif 1,6), "
                "%.2f\u00d7 au pire (objectif 2,5) ; un \u00e0 un / natif : %.2f\u00d7 "
                "(objectif 2,5)\n",
                G[2] / G[0], PireBloc, G[1] / G[0]);
}

} // namespace

int main(int argc, char** argv) {
#ifdef KORMALIX_OPENMP
    omp_set_num_threads(1); // muparser's bulk mode on one thread, as the engine
#endif
    if (!VerifieFormules())
        return 1;
    // The five evaluation benchmarks of one formula are registered next to each other, so by
    // default they run close together; the compile times come after them all.
    for (int F = 0; F < NbFormules; ++F) {
        const std::string A = std::to_string(F);
        benchmark::RegisterBenchmark(("Natif/" + A).c_str(), Natif, F);
        benchmark::RegisterBenchmark(("Kormalix/" + A).c_str(), Kormalix, F);
        benchmark::RegisterBenchmark(("KormalixBloc/" + A).c_str(), KormalixBloc, F);
        benchmark::RegisterBenchmark(("muparser/" + A).c_str(), MuParser, F);
        benchmark::RegisterBenchmark(("muparserBloc/" + A).c_str(), MuParserBloc, F);
    }
    for (int F = 0; F < NbFormules; ++F) {
        const std::string A = std::to_string(F);
        benchmark::RegisterBenchmark(("CompileKormalix/" + A).c_str(), CompileKormalix, F);
        benchmark::RegisterBenchmark(("CompileMuparser/" + A).c_str(), CompileMuParser, F);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv; whatever is left is reported and ends
    // the run before any measurement.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TCollecteur Collecteur;
    benchmark::RunSpecifiedBenchmarks(&Collecteur);
    benchmark::Shutdown();
    ImprimeTableau(Collecteur);
    return 0;
}
