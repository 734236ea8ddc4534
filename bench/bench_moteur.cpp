// The engine against muparser and native code: one evaluation round as the painting does it
// (set X, evaluate, ask whether it failed), with x sweeping [-10, 10], and the compile time.
// After the usual output, prints a Markdown table of the figures with geometric means.
#include "Abscisses.h"
#include "Collecteur.h"
#include "engine/Moteur.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TFormule {
    const char* Texte;     // as typed in Kormalix (Windows-1252)
    const char* Affichage; // for the table (UTF-8)
    const char* MuParser;  // the same in muparser's syntax
    double (*Natif)(double);
};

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
};
constexpr int NbFormules = static_cast<int>(std::size(Formules));

// One table for the whole run, as in the window.
TTableSymboles* Table() {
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
        benchmark::DoNotOptimize(X);
        benchmark::DoNotOptimize(Fonction(X));
        if (++I == NbAbscisses)
            I = 0;
    }
}

void Kormalix(benchmark::State& Etat, int F) {
    TTableSymboles* T = Table();
    auto Arbre = Compile(Formules[F].Texte, T);
    if (!Arbre) {
        Etat.SkipWithError(MessageErreur().c_str());
        return;
    }
    int I = 0;
    for (auto _ : Etat) {
        DefinitVariable("X", Abscisses.X[I], T);
        benchmark::DoNotOptimize(Arbre->Valeur());
        benchmark::DoNotOptimize(ErreurCalcul());
        if (++I == NbAbscisses)
            I = 0;
    }
}

void MuParser(benchmark::State& Etat, int F) {
    double X = 0;
    mu::Parser Analyseur;
    Analyseur.DefineVar("x", &X);
    Analyseur.SetExpr(Formules[F].MuParser);
    int I = 0;
    for (auto _ : Etat) {
        X = Abscisses.X[I];
        benchmark::DoNotOptimize(Analyseur.Eval());
        if (++I == NbAbscisses)
            I = 0;
    }
}

void CompileKormalix(benchmark::State& Etat, int F) {
    TTableSymboles* T = Table();
    for (auto _ : Etat) {
        auto Arbre = Compile(Formules[F].Texte, T);
        benchmark::DoNotOptimize(Arbre.get());
    }
}

void CompileMuParser(benchmark::State& Etat, int F) {
    double X = 1.5;
    mu::Parser Analyseur;
    Analyseur.DefineVar("x", &X);
    for (auto _ : Etat) {
        Analyseur.SetExpr(Formules[F].MuParser);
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
        Analyseur.DefineVar("x", &X);
        Analyseur.SetExpr(Formules[F].MuParser);
        for (double V : {-7.5, -1.25, 0.5, 3.0, 9.75}) {
            X = V;
            DefinitVariable("X", V, Table());
            const double K = Arbre ? Arbre->Valeur() : NAN;
            const bool Echec = ErreurCalcul();
            const double M = Analyseur.Eval();
            const double N = Formules[F].Natif(V);
            const double Tol = 1e-12 * std::max(1.0, std::fabs(N));
            if (Echec || std::fabs(K - N) > Tol || std::fabs(M - N) > Tol) {
                std::fprintf(stderr, "%s en %g : moteur %.17g, muparser %.17g, natif %.17g\n",
                             Formules[F].Affichage, V, K, M, N);
                Ok = false;
            }
        }
    }
    return Ok;
}

void ImprimeTableau(const TCollecteur& C) {
    std::printf("\n| formule | natif (ns) | Kormalix (ns) | muparser (ns) | Kormalix / natif | "
                "muparser / natif | compilation Kormalix (ns) | SetExpr + Eval muparser (ns) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    double LogN = 0, LogK = 0, LogM = 0, LogCK = 0, LogCM = 0;
    for (int F = 0; F < NbFormules; ++F) {
        const double N = C.Mesure("Natif", F), K = C.Mesure("Kormalix", F),
                     M = C.Mesure("muparser", F);
        const double CK = C.Mesure("CompileKormalix", F), CM = C.Mesure("CompileMuparser", F);
        std::printf("| `%s` | %.1f | %.1f | %.1f | %.1f\u00d7 | %.1f\u00d7 | %.0f | %.0f |\n",
                    Formules[F].Affichage, N, K, M, K / N, M / N, CK, CM);
        LogN += std::log(N);
        LogK += std::log(K);
        LogM += std::log(M);
        LogCK += std::log(CK);
        LogCM += std::log(CM);
    }
    const double G = NbFormules;
    const double N = std::exp(LogN / G), K = std::exp(LogK / G), M = std::exp(LogM / G);
    std::printf(
        "| **moyenne g\u00e9om\u00e9trique** | %.1f | %.1f | %.1f | %.1f\u00d7 | %.1f\u00d7 | "
        "%.0f | %.0f |\n",
        N, K, M, K / N, M / N, std::exp(LogCK / G), std::exp(LogCM / G));
}

} // namespace

int main(int argc, char** argv) {
    if (!VerifieFormules())
        return 1;
    for (int F = 0; F < NbFormules; ++F) {
        const std::string A = std::to_string(F);
        benchmark::RegisterBenchmark(("Natif/" + A).c_str(), Natif, F);
        benchmark::RegisterBenchmark(("Kormalix/" + A).c_str(), Kormalix, F);
        benchmark::RegisterBenchmark(("muparser/" + A).c_str(), MuParser, F);
    }
    for (int F = 0; F < NbFormules; ++F) {
        const std::string A = std::to_string(F);
        benchmark::RegisterBenchmark(("CompileKormalix/" + A).c_str(), CompileKormalix, F);
        benchmark::RegisterBenchmark(("CompileMuparser/" + A).c_str(), CompileMuParser, F);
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
