// The factors of a formula read as the compiler reads its products, the names of their rows, and
// the limits at infinity read from f alone (without a formula's probes or failure codes).
#include "etude/Facteurs.h"
#include "engine/tests/TableX.h"
#include "etude/Infini.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Checks two things for each factor: the span of text it covers, and the tree that goes with it. A
// right span with the tree of a neighbouring factor would fail on the value at 2.
TEST(FacteursFormule, LesFacteursQuiDependentDeXCommeLeCompilateurLesLit) {
    struct TCas {
        const char* Texte;
        std::vector<std::string> Facteurs; // as written, "/" before a divisor
    };
    // Constant factors and signs are left out, so "-2X(X-1)" keeps only X and (X-1), and a power
    // stays with its base, as in X^2(X+1). The list is empty when fewer than two factors depend on
    // x, or when the formula is a sum at its outer level, as in (X+1)(X-1)+1.
    const TCas cas[] = {
        {"(X+1)(X-2)/(X-3)", {"(X+1)", "(X-2)", "/(X-3)"}},
        {"-2X(X-1)", {"X", "(X-1)"}},
        {"-(X+1)*(X-2)", {"(X+1)", "(X-2)"}},
        {"X LN(X)", {"X", "LN(X)"}},
        {"(2X-1)\xB2 EXP(X)", {"(2X-1)\xB2", "EXP(X)"}},
        {"X^2(X+1)", {"X^2", "(X+1)"}},
        {"X/(X+1)/(X-1)", {"X", "/(X+1)", "/(X-1)"}},
        {"2^X*X", {"2^X", "X"}},
        {"x*-x", {"X", "X"}},
        // Not a product of two factors with x.
        {"X^2-1", {}},
        {"3(X-1)", {}},
        {"1/2X", {}},
        {"(X+1)", {}},
        {"(X+1)(X-1)+1", {}},
        {"PI*E*X", {}},
    };
    for (const TCas& c : cas) {
        TTableX t;
        const std::string texte = c.Texte;
        std::vector<std::string> lus;
        for (const TFacteurFormule& f : FacteursFormule(texte, *t.Table, t.X)) {
            ASSERT_NE(f.Arbre, nullptr);
            // Debut counts from 1 and Fin is one past the last character: in "(X+1)(X-2)/(X-3)"
            // the first factor has Debut 1 and Fin 6, hence 5 characters from index 0.
            std::string ecrit = texte.substr(f.Debut - 1, f.Fin - f.Debut);
            for (char& l : ecrit) {
                l = Majuscule(l);
            }
            lus.push_back((f.Diviseur ? "/" : "") + ecrit);
            // The tree is the factor's own: at x = 2 it is what the text gives.
            *t.X = 2;
            // Compiled in the same table, so that both trees read the x just set to 2 and their
            // values can be compared exactly.
            const auto seul = Compile(ecrit, t.Table.get());
            ASSERT_NE(seul, nullptr) << ecrit;
            EXPECT_EQ(f.Arbre->Valeur(), seul->Valeur()) << c.Texte << " : " << ecrit;
        }
        EXPECT_EQ(lus, c.Facteurs) << c.Texte;
        EXPECT_EQ(CodeErreur, 0) << "no engine error is left unread";
    }
}

// Parentheses go only when the pair encloses the whole name, however many times it is nested.
// "(x+1)(x-1)" begins and ends with one, but they do not match each other, and stripping them
// would leave "x+1)(x-1". A trailing ² or a leading function name keeps them as well.
TEST(FacteursFormule, LeNomEstLeTexteTapeSansSesParenthesesExterieures) {
    EXPECT_EQ(NomFacteur("(x+1)"), "x+1");
    EXPECT_EQ(NomFacteur("  ( x-2 ) "), "x-2");
    EXPECT_EQ(NomFacteur("((x-3))"), "x-3");
    EXPECT_EQ(NomFacteur("(2x-1)\xC2\xB2"), "(2x-1)\xC2\xB2");
    EXPECT_EQ(NomFacteur("(x+1)(x-1)"), "(x+1)(x-1)");
    EXPECT_EQ(NomFacteur("ln(x)"), "ln(x)");
}

// f given by its values alone, as a study of f - g sees it.
TFonctionNumerique Numerique(double (*F)(double)) {
    // An overflow or a NaN becomes an undefined value, as exp(x)/x does for x beyond about 716.
    // The derivative is undefined everywhere, which obliges LimiteInfinie to conclude from values
    // alone.
    return {[F](double x) -> std::optional<double> {
                const double y = F(x);
                return std::isfinite(y) ? std::optional<double>(y) : std::nullopt;
            },
            [](double) -> std::optional<double> { return std::nullopt; }};
}

// The sign of Depuis chooses the end studied: 10 goes towards +inf, -10 towards -inf. Negatif is
// expected for -inf as well as for a negative finite limit such as -π/2.
TEST(LimiteInfinie, ValeursLimitesConnues) {
    struct TCas {
        const char* Nom;
        double (*F)(double);
        double Depuis;
        TGenreForme Genre;
        double Valeur; // the limit where finite
        bool Negatif = false;
    };
    // The slow cases cannot be settled by size: at the largest double, about 1.8E308, ln x is near
    // 710, so ln ln x is only about 6.6 although its limit is infinite, and 1-1/ln x is still
    // about 0.9986 although 1 is expected. sin(ln x) keeps oscillating and has no limit, but
    // divided by x it is squeezed to 0.
    const TCas cas[] = {
        {"(2x+1)/(x-1) en +inf", [](double x) { return (2 * x + 1) / (x - 1); }, 10,
         TGenreForme::Decimal, 2},
        {"(2x+1)/(x-1) en -inf", [](double x) { return (2 * x + 1) / (x - 1); }, -10,
         TGenreForme::Decimal, 2},
        {"1/x en -inf", [](double x) { return 1 / x; }, -10, TGenreForme::Decimal, 0},
        {"ln x en +inf", [](double x) { return std::log(x); }, 10, TGenreForme::Infini, 0},
        {"ln ln x en +inf", [](double x) { return std::log(std::log(x)); }, 10, TGenreForme::Infini,
         0},
        {"-x^3 en +inf", [](double x) { return -x * x * x; }, 10, TGenreForme::Infini, 0, true},
        {"exp(x)/x en -inf", [](double x) { return std::exp(x) / x; }, -10, TGenreForme::Decimal,
         0},
        {"exp(x)/x en +inf", [](double x) { return std::exp(x) / x; }, 10, TGenreForme::Infini, 0},
        {"arctan en -inf", [](double x) { return std::atan(x); }, -10, TGenreForme::Pi,
         -std::numbers::pi / 2, true},
        {"1-1/ln x en +inf", [](double x) { return 1 - 1 / std::log(x); }, 10, TGenreForme::Decimal,
         1},
        {"x sin(1/x) en +inf", [](double x) { return x * std::sin(1 / x); }, 10,
         TGenreForme::Decimal, 1},
        {"sin(ln x) en +inf", [](double x) { return std::sin(std::log(x)); }, 10,
         TGenreForme::SansLimite, 0},
        {"sin(ln x)/x en +inf", [](double x) { return std::sin(std::log(x)) / x; }, 10,
         TGenreForme::Decimal, 0},
    };
    for (const TCas& c : cas) {
        const TForme l = LimiteInfinie(Numerique(c.F), c.Depuis);
        EXPECT_EQ(l.Genre, c.Genre) << c.Nom << " : " << TexteForme(l, '.');
        EXPECT_EQ(l.Negatif, c.Negatif) << c.Nom;
        // Valeur means nothing for an infinite or missing limit and is skipped there. Elsewhere
        // the comparison is exact: a value merely close to the limit fails.
        if (c.Genre != TGenreForme::Infini && c.Genre != TGenreForme::SansLimite) {
            EXPECT_EQ(l.Valeur, c.Valeur) << c.Nom << " : " << TexteForme(l, '.');
        }
    }
}

} // namespace
