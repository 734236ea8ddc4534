/*
 * Checks that a compiled formula gives its value and its exact derivative, or nothing where they
 * are undefined. The fixture compiles a text in its own table and hands the tree to a
 * TFonctionEtudiee along with the address of X, which single evaluations write to; failures pass
 * through the engine's global CodeCalcul. The derivative is held first against values known by
 * hand, then against difference quotients on a grid. The one-point methods then serve as the
 * reference for the block ones.
 */
#include "etude/Fonction.h"

#include "engine/tests/TableX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A table with X, as the window sets it up.
class Etude : public ::testing::Test, protected TTableX {
protected:
    // Uses EXPECT because ASSERT can only return from a void function. On failure, MessageErreur
    // supplies the text and clears the error code, without which compiling the substitute "0"
    // would fail too; the substitute keeps the dereference below valid.
    TFonctionEtudiee Etudiee(const std::string& Texte) {
        auto F = Compile(Texte, Table.get());
        EXPECT_NE(nullptr, F) << Texte << " : " << MessageErreur();
        if (!F)
            F = Compile("0", Table.get());
        return TFonctionEtudiee(*F, X); // the compiled tree goes: the study keeps its copy
    }
};

struct TCasExacte {
    const char* Nom;
    std::string Texte;
    double X;
    std::optional<double> Derivee; // nullopt: the exact derivative is undefined there
};

// GoogleTest finds this overload by its name and prints the case as Nom; otherwise it would dump
// the bytes of the structure.
void PrintTo(const TCasExacte& Cas, std::ostream* Flux) {
    *Flux << Cas.Nom;
}

// Joins the table fixture and the parameter, so that the parameterised test can call Etudiee.
class Exacte : public Etude, public ::testing::WithParamInterface<TCasExacte> {};

TEST_P(Exacte, IsTheValueOrUndefined) {
    const TCasExacte& C = GetParam();
    const TFonctionEtudiee F = Etudiee(C.Texte);
    // The derivative tree must exist even for ENT or HASARD: being undefined is a matter of the
    // point evaluated, not of the formula as a whole.
    ASSERT_NE(nullptr, F.ArbreDerivee());
    const std::optional<double> D = F.Derivee(C.X);
    // Asserted, because *D is read below whenever a derivative is expected.
    ASSERT_EQ(C.Derivee.has_value(), D.has_value()) << C.Texte << " en " << C.X;
    if (C.Derivee) {
        // Absolute up to 1, relative beyond: for x^10 at 10 the derivative is 1e10 and the
        // tolerance becomes 1e-5.
        const double Tolerance = 1e-15 * std::max(1.0, std::fabs(*C.Derivee));
        EXPECT_NEAR(*C.Derivee, *D, Tolerance) << C.Texte << " en " << C.X;
    }
}

constexpr std::nullopt_t Aucune = std::nullopt;

// Undefined follows the rules applied to the formula, not the limit: |x³| and x√x both have a
// slope of 0 at 0 (the latter from the right), yet nothing is expected, since the rules for ABS
// and RAC fail where their argument is 0. ENT has the derivative 0 between two jumps and none on a
// jump. Nom also names the test, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cas, Exacte,
    ::testing::Values(
        TCasExacte{"Defaut", "-0.2x\xB2+8", -4, 1.6}, TCasExacte{"PuissanceDix", "x^10", 10, 1e10},
        TCasExacte{"Exp", "EXP(x)", 5, std::exp(5.0)}, TCasExacte{"Sin", "SIN(x)", 0, 1},
        TCasExacte{"Abs", "ABS(x)", 0, Aucune}, TCasExacte{"AbsDecalee", "ABS(1-x)", 1, Aucune},
        TCasExacte{"AbsCube", "ABS(x^3)", 0, Aucune}, TCasExacte{"XRacX", "X*RAC(X)", 0, Aucune},
        TCasExacte{"EntAuSaut", "ENT(x)", 1, Aucune}, TCasExacte{"EntEntreDeux", "ENT(x)", 0.5, 0},
        TCasExacte{"Frac", "FRAC(x)", 2, Aucune}, TCasExacte{"RacEnZero", "RAC(x)", 0, Aucune},
        TCasExacte{"RacEnQuatre", "RAC(x)", 4, 0.25}, TCasExacte{"Arcsin", "ARCSIN(x)", 1, Aucune},
        TCasExacte{"Ln", "LN(x)", 0, Aucune}, TCasExacte{"Inverse", "1/X", 0, Aucune},
        TCasExacte{"XPuissanceX", "X^X", 1, 1},
        TCasExacte{"DeuxPuissanceX", "2^X", 0, std::log(2.0)},
        TCasExacte{"Hasard", "HASARD(x)", 0.5, Aucune},
        // A rule that drops a factor does not make a derivative where f is undefined.
        TCasExacte{"ZeroFoisLn", "0*LN(X)", -1, Aucune}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

TEST_F(Etude, ValueSetsXAndReportsFailures) {
    const TFonctionEtudiee F = Etudiee("1/X");
    EXPECT_EQ(0.5, F.Valeur(2));
    // The evaluation leaves its abscissa in the shared X and does not restore the former one.
    EXPECT_EQ(2.0, *X);
    EXPECT_EQ(std::nullopt, F.Valeur(0));
    // The failure at 0 is told by the empty result alone: the global code is back to 0, so a later
    // evaluation does not inherit it.
    EXPECT_EQ(0, CodeCalcul);
    CodeCalcul = 3; // a failure left by another evaluation does not leak into this one
    EXPECT_EQ(0.25, F.Valeur(4));
    EXPECT_EQ(-0.0625, F.Derivee(4));
}

// The README's formulas against the symmetric difference quotient, to its accuracy: its error
// shrinks by 4 when h halves, so Q(h/2) is within about |Q(h) - Q(h/2)| / 3 of f', plus the
// rounding of f over h.
TEST_F(Etude, ExactDerivativeAgreesWithTheDifferenceQuotient) {
    const char* const Formules[] = {"-0.2x\xB2+8",
                                    "SIN(X)*EXP(-X^2/20)",
                                    "SIN(X)*COS(X)",
                                    "1/X",
                                    "RAC(X^2+1)",
                                    "EXP(-X^2/2)",
                                    "2X^3-3X^2+X-5",
                                    "(X+1)(X-1)/(X^2+1)",
                                    "LN(ABS(X)+1)*ARCTAN(X)",
                                    "ABS(X-1)",
                                    "RAC(X+4)",
                                    "CAR(X-1)",
                                    "ARGTH(X/10)",
                                    "CH(X)",
                                    "LOG(X)"};
    const double H = 1e-4;
    for (const char* Texte : Formules) {
        const TFonctionEtudiee F = Etudiee(Texte);
        // Gives nothing if either side is undefined, which skips points within a step of the edge
        // of the domain, such as -4 for RAC(X+4).
        auto Q = [&](double V, double Pas) -> std::optional<double> {
            const auto A = F.Valeur(V - Pas), B = F.Valeur(V + Pas);
            if (!A || !B)
                return std::nullopt;
            return (*B - *A) / (2 * Pas);
        };
        for (int I = 0; I <= 2000; ++I) {
            // The shift of 0.00321 keeps the grid off whole numbers: the point nearest to the
            // corner of ABS(X-1) is 0.00321 away, more than the step of 1e-4, so no quotient
            // straddles it.
            const double V = -10.0 + 0.01 * I + 0.00321;
            const auto Q1 = Q(V, H), Q2 = Q(V, H / 2);
            if (!Q1 || !Q2 || !F.Valeur(V))
                continue;
            const auto D = F.Derivee(V);
            // Wherever f has values on both sides and at the point itself, the derivative must
            // exist; skipping its absence would let a rule that fails too often go unseen.
            ASSERT_TRUE(D) << Texte << " en " << V;
            const double Arrondi = 1e-9 * std::max({1.0, std::fabs(*F.Valeur(V)), std::fabs(*D)});
            // Allows the whole |Q1 - Q2|, three times the error expected of Q2: if Q1 is off by e,
            // Q2 is off by e/4 and they differ by 3e/4.
            EXPECT_NEAR(*Q2, *D, std::fabs(*Q1 - *Q2) + Arrondi) << Texte << " en " << V;
        }
    }
}

// The block methods give, abscissa by abscissa, what Valeur and Derivee give (both undefined
// where f is, the derivative alone where only its rule fails), HASARD included.
TEST_F(Etude, BlockMethodsGiveWhatValueAndDerivativeGive) {
    const char* const Formules[] = {
        "-0.2x\xB2+8", "SIN(X)*EXP(-X^2/20)", "LN(X)", "ABS(X)",   "RAC(X)",
        "1/X",         "ENT(X)+X\xB2",        "X^X",   "HASARD(X)"};
    // From -10 to 10 by thirtieths. Multiples of 30 divide exactly, so the grid lands on 0 and on
    // the whole numbers, where LN, 1/X and the derivatives of ABS and ENT fail. The NaN added at
    // the end tests an abscissa that is not a number.
    std::vector<double> A;
    for (int I = -300; I <= 300; ++I)
        A.push_back(I / 30.0);
    A.push_back(std::numeric_limits<double>::quiet_NaN());
    const std::size_t N = A.size();
    for (const char* Texte : Formules) {
        const TFonctionEtudiee F = Etudiee(Texte);
        const bool Hasard = ContientHasard(F.Arbre());
        std::vector<double> V(N), W(N), D(N);
        // One code per abscissa, 0 meaning defined. The derivative has its own, Cd, because it may
        // fail where the value does not, as for ABS(X) at 0.
        std::vector<std::uint8_t> C(N), Cw(N), Cd(N);
        F.Valeurs(A, V, C);
        F.ValeursEtDerivees(A, W, Cw, D, Cd);
        for (std::size_t I = 0; I < N; ++I) {
            const std::optional<double> Attendu = F.Valeur(A[I]);
            const std::optional<double> Derivee = F.Derivee(A[I]);
            ASSERT_EQ(Attendu.has_value(), C[I] == 0) << Texte << " en " << A[I];
            // Compares the codes themselves, not just whether they are 0: both block methods must
            // report the same failure.
            ASSERT_EQ(C[I], Cw[I]) << Texte << " en " << A[I];
            ASSERT_EQ(Derivee.has_value(), Cd[I] == 0) << Texte << " en " << A[I];
            // HASARD draws anew at each evaluation, so its values cannot be compared; its codes
            // still are. For the other formulas equality is exact, with no tolerance between block
            // and single evaluation.
            if (Attendu && !Hasard) {
                EXPECT_EQ(*Attendu, V[I]) << Texte << " en " << A[I];
                EXPECT_EQ(*Attendu, W[I]) << Texte << " en " << A[I];
            }
            if (Derivee) {
                EXPECT_EQ(*Derivee, D[I]) << Texte << " en " << A[I];
            }
        }
    }
}

} // namespace
