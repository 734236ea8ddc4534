/*
 * Checks the engine's arithmetic steps and built-in functions on two results at once: the value
 * returned and the failure code left in the shared CodeCalcul. Tables of named cases run through
 * one parameterised test, then separate tests cover how the code is set, kept and cleared, and how
 * HASARD draws. The last part compares the built-ins with step-by-step compositions and with the
 * standard library over wide sweeps. Since a step that succeeds leaves CodeCalcul alone, a check
 * has to clear it before a call and read it before the next one.
 */
#include "engine/Moteur.h"

#include "Comparaison.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// Pi and DemiPi are the doubles nearest to the true values, and DemiPi is exactly half of Pi. The
// digits matter: AncienARCCOS builds its results from them, and those are compared without
// tolerance.
constexpr double Pi = 3.141592653589793;
constexpr double DemiPi = 1.5707963267948966;

// The calculation is stored as a function and not as a result, because its failure code only means
// something if it runs inside the test, after CodeCalcul was cleared. The expected Valeur is an
// ordinary number, worked out when the table is built.
struct TCasCalcul {
    const char* Nom;
    std::function<double()> Calcul;
    double Valeur;
    std::uint16_t Code;
    double Tolerance = 1e-15;
};

// GoogleTest finds this overload through the argument's type and prints the case's name in failure
// messages, in place of a dump of the structure's bytes.
void PrintTo(const TCasCalcul& Cas, std::ostream* Flux) {
    *Flux << Cas.Nom;
}

class Primitive : public ::testing::TestWithParam<TCasCalcul> {
protected:
    // A code left by earlier work would be read as this case's own, and it can change results too:
    // Puissance gives 0 for a whole exponent while a failure is pending.
    void SetUp() override { CodeCalcul = 0; }
    // Cases that expect a failure leave their code set, so it is cleared again for the tests that
    // do not use this fixture.
    void TearDown() override { CodeCalcul = 0; }
};

// The calculation runs exactly once, and its code is read before anything else can touch it. Both
// checks are EXPECT, so a wrong code does not hide a wrong value.
TEST_P(Primitive, GivesItsValueAndFailureCode) {
    const TCasCalcul& C = GetParam();
    const double V = C.Calcul();
    EXPECT_EQ(C.Code, CodeCalcul);
    EXPECT_TRUE(PresqueEgal(C.Valeur, V, C.Tolerance));
}

// Expr is wrapped in a lambda without captures, so it can use only literals, functions and
// namespace constants such as NaN and Pi. The tolerance is left out and takes its default of
// 1e-15.
#define CAS(Nom, Expr, Valeur, Code)                                                               \
    TCasCalcul {                                                                                   \
        Nom, [] { return (Expr); }, Valeur, Code                                                   \
    }
// For results whose rounding error is larger than the default tolerance. In exp(100 * ln 2) the
// exponent is about 69.3, where doubles are 1.4e-14 apart; rounding it can shift the result by a
// relative 7e-15 on its own.
#define CAS_TOL(Nom, Expr, Valeur, Code, Tol)                                                      \
    TCasCalcul {                                                                                   \
        Nom, [] { return (Expr); }, Valeur, Code, Tol                                              \
    }

// Code 1 is an invalid operation, 2 a division by zero, 3 an overflow, and each failing step here
// gives 0. Zero over zero counts as invalid, not as a division by zero. Underflow is no failure:
// 1e-200 * 1e-200 is 0 with code 0. The names become test names, so they must be unique within a
// suite and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Operations, Primitive,
    ::testing::Values(CAS("SommeSimple", Somme(2, 3), 5, 0),
                      CAS("SommeDepasse", Somme(1e308, 1e308), 0, 3),
                      CAS("DifferenceSimple", Difference(2, 3), -1, 0),
                      CAS("DifferenceDepasse", Difference(-1e308, 1e308), 0, 3),
                      CAS("ProduitSimple", Produit(2, 3), 6, 0),
                      CAS("ProduitDepasse", Produit(1e200, 1e200), 0, 3),
                      CAS("ProduitSousDepasseSansEchec", Produit(1e-200, 1e-200), 0, 0),
                      CAS("QuotientSimple", Quotient(1, 4), 0.25, 0),
                      CAS("QuotientParZero", Quotient(1, 0), 0, 2),
                      CAS("QuotientNegatifParZero", Quotient(-1, 0), 0, 2),
                      CAS("QuotientZeroParZero", Quotient(0, 0), 0, 1),
                      CAS("QuotientDepasse", Quotient(1e300, 1e-300), 0, 3),
                      CAS("QuotientSousDepasseSansEchec", Quotient(1e-300, 1e300), 0, 0),
                      CAS("OpposeSimple", Oppose(2.5), -2.5, 0)),
    [](const auto& Info) { return std::string(Info.param.Nom); });

INSTANTIATE_TEST_SUITE_P(
    Fonctions, Primitive,
    ::testing::Values(
        CAS("CarSimple", CAR(-3), 9, 0), CAS("CarDepasse", CAR(1e200), 0, 3),
        CAS("RacSimple", RAC(2.25), 1.5, 0), CAS("RacNegatif", RAC(-1), 0, 1),
        CAS("RacZeroNegatif", RAC(-0.0), 0, 0), CAS("ExpSimple", EXP(0), 1, 0),
        CAS("ExpDepasse", EXP(1000), 0, 3), CAS("ExpSousDepasseSansEchec", EXP(-1000), 0, 0),
        CAS("LnSimple", LN(1), 0, 0), CAS("LnZero", LN(0), 0, 1), CAS("LnNegatif", LN(-1), 0, 1),
        CAS("LogCent", LOG(100), 2, 0), CAS("LogZero", LOG(0), 0, 1), CAS("SinZero", SIN(0), 0, 0),
        CAS("CosZero", COS(0), 1, 0), CAS("ArctanUn", ARCTAN(1), Pi / 4, 0),
        CAS("TanDemiPiDivise", TAN(Pi / 4), 1, 0), CAS("ArrondiDeuxEtDemi", ARRONDI(2.5), 2, 0),
        CAS("ArrondiTroisEtDemi", ARRONDI(3.5), 4, 0),
        CAS("ArrondiMoinsDeuxEtDemi", ARRONDI(-2.5), -2, 0),
        CAS("ArrondiDeuxSix", ARRONDI(2.6), 3, 0), CAS("ArrondiMoinsDeuxSix", ARRONDI(-2.6), -3, 0),
        CAS("ArrondiMoinsZeroQuatre", ARRONDI(-0.4), 0, 0),
        CAS("ArrondiHorsBornes", ARRONDI(3e9), 0, 1),
        CAS("ArrondiPlusGrandEntier", ARRONDI(2147483647.4), 2147483647, 0),
        CAS("ArrondiDepassePlusGrandEntier", ARRONDI(2147483647.5), 0, 1),
        CAS("ArrondiPlusPetitEntier", ARRONDI(-2147483648.5), -2147483648.0, 0),
        CAS("ArrondiSousPlusPetitEntier", ARRONDI(-2147483648.6), 0, 1),
        CAS("EntPositif", ENT(2.75), 2, 0), CAS("EntNegatif", ENT(-2.75), -3, 0),
        CAS("EntNegatifEntier", ENT(-2), -2, 0), CAS("EntGrand", ENT(5e15), 5e15, 0),
        CAS("EntGrandNegatif", ENT(-1e300), -1e300, 0), CAS("FracPositif", FRAC(2.75), 0.75, 0),
        CAS("FracNegatif", FRAC(-2.75), -0.75, 0), CAS("AbsNegatif", ABS(-2), 2, 0)),
    [](const auto& Info) { return std::string(Info.param.Nom); });

// The failing cases pin which code survives when several steps are involved. The large ones pin
// finite results whose intermediate values overflow: e^710 exceeds the largest double, yet SH(710)
// is about 1.1e308 and must succeed, while CH(-711) is itself too large and fails with 3. Likewise
// 1e200 squared overflows, though ARGSH(1e200) is only about 461.2.
INSTANTIATE_TEST_SUITE_P(
    Composees, Primitive,
    ::testing::Values(
        CAS("ArcsinUnExact", ARCSIN(1), DemiPi, 0),
        CAS("ArcsinMoinsUnExact", ARCSIN(-1), -DemiPi, 0),
        CAS("ArcsinDemi", ARCSIN(0.5), Pi / 6, 0),
        CAS("ArcsinDeuxFinitParLaDivision", ARCSIN(2), 0, 2),
        CAS("ArccosZero", ARCCOS(0), DemiPi, 0), CAS("ArccosMoinsUn", ARCCOS(-1), Pi, 0),
        CAS("ArccosUn", ARCCOS(1), 0, 0), CAS("ArccosDeux", ARCCOS(2), 0, 1),
        CAS("ArccosMoinsDemi", ARCCOS(-0.5), 2 * Pi / 3, 0),
        CAS("ArgshUn", ARGSH(1), 0.881373587019543, 0),
        CAS("ArgshMoinsUn", ARGSH(-1), -0.881373587019543, 0), CAS("ArgchUn", ARGCH(1), 0, 0),
        CAS("ArgchDemiGardeLeCodeDeLaRacine", ARGCH(0.5), std::log(0.5), 1),
        CAS("ArgthUnFinitParLeLogarithme", ARGTH(1), 0, 1),
        CAS("ArgthDemi", ARGTH(0.5), 0.5493061443340549, 0), CAS("ShUn", SH(1), std::sinh(1.0), 0),
        CAS("ChUn", CH(1), std::cosh(1.0), 0), CAS("ThUn", TH(1), std::tanh(1.0), 0),
        CAS("ShDepasse", SH(1000), 0, 3), CAS("ChDepasse", CH(-711), 0, 3),
        CAS("ShPresDuPlusGrandReel", SH(710), std::sinh(710.0), 0),
        CAS("ShNegatifPresDuPlusGrandReel", SH(-710), -std::sinh(710.0), 0),
        CAS("ChPresDuPlusGrandReel", CH(710), std::cosh(710.0), 0), CAS("ThLoin", TH(800), 1, 0),
        CAS("ThLoinNegatif", TH(-800), -1, 0),
        CAS("ArgshTresGrand", ARGSH(1e200), std::asinh(1e200), 0),
        CAS("ArgshTresGrandNegatif", ARGSH(-1e200), -std::asinh(1e200), 0),
        CAS("ArgchTresGrand", ARGCH(1e200), std::acosh(1e200), 0),
        CAS("ArgchTresGrandNegatifEchoue", ARGCH(-1e200), 0, 1),
        CAS("ArccosSubnormal", ARCCOS(1e-320), DemiPi, 0),
        CAS("ArccosSubnormalNegatif", ARCCOS(-1e-320), DemiPi, 0)),
    [](const auto& Info) { return std::string(Info.param.Nom); });

// Whole exponents are accepted for a negative base up to 99 in size: -1 to the 99 is -1, but to
// the 100 it is refused with code 1. The refused cases give 1 and not 0, which matches
// EXP(exponent * LN(base)) with LN failing as 0. The inverse square of 1e-200 fails with 2,
// because the square underflows to 0.
INSTANTIATE_TEST_SUITE_P(
    Puissances, Primitive,
    ::testing::Values(
        CAS("DeuxDix", Puissance(2, 10), 1024, 0), CAS("MoinsDeuxCube", Puissance(-2, 3), -8, 0),
        CAS("ZeroZero", Puissance(0, 0), 1, 0), CAS("ZeroMoinsUn", Puissance(0, -1), 0, 2),
        CAS("DixMoinsDeux", Puissance(10, -2), 0.01, 0),
        CAS("DeuxDemi", Puissance(2, 0.5), std::exp(0.5 * std::log(2.0)), 0),
        CAS("MoinsHuitTiers", Puissance(-8, 1.0 / 3), 1, 1),
        CAS("MoinsUnCentNEstPasEntier", Puissance(-1, 100), 1, 1),
        CAS("MoinsUnQuatreVingtDixNeuf", Puissance(-1, 99), -1, 0),
        CAS("MoinsUnMoinsQuatreVingtDixNeuf", Puissance(-1, -99), -1, 0),
        CAS_TOL("DeuxCentExp", Puissance(2, 100), std::exp(100 * std::log(2.0)), 0, 1e-13),
        CAS("GrandCarreDepasse", Puissance(1e200, 2), 0, 3),
        CAS("PetitCarreSousDepasseSansEchec", Puissance(1e-200, 2), 0, 0),
        CAS("PetitInverseDiviseParZero", Puissance(1e-200, -2), 0, 2)),
    [](const auto& Info) { return std::string(Info.param.Nom); });

// Non-finite values can only come in through a variable; every step refuses them.
INSTANTIATE_TEST_SUITE_P(
    NonFinis, Primitive,
    ::testing::Values(
        CAS("SommeNaN", Somme(NaN, 1), 0, 1), CAS("SommeInfini", Somme(Inf, 1), 0, 3),
        CAS("SommeInfinisOpposes", Somme(Inf, -Inf), 0, 1),
        CAS("ProduitNaN", Produit(2, NaN), 0, 1), CAS("ProduitInfiniZero", Produit(Inf, 0), 0, 1),
        CAS("QuotientParInfini", Quotient(1, Inf), 0, 3),
        CAS("QuotientNaNParZero", Quotient(NaN, 0), 0, 1),
        CAS("QuotientInfiniParZero", Quotient(Inf, 0), 0, 3), CAS("OpposeNaN", Oppose(NaN), 0, 1),
        CAS("AbsInfini", ABS(-Inf), 0, 3), CAS("FracInfini", FRAC(Inf), 0, 3),
        CAS("EntNaN", ENT(NaN), 0, 1), CAS("CarNaN", CAR(NaN), 0, 1),
        CAS("RacInfini", RAC(Inf), 0, 3), CAS("ExpMoinsInfini", EXP(-Inf), 0, 3),
        CAS("LnNaN", LN(NaN), 0, 1), CAS("SinInfini", SIN(Inf), 0, 3),
        CAS("ArctanInfini", ARCTAN(Inf), 0, 3), CAS("ArrondiNaN", ARRONDI(NaN), 0, 1),
        CAS("ArrondiInfini", ARRONDI(Inf), 0, 1), CAS("HasardNaN", HASARD(NaN), 0, 1),
        CAS("PuissanceExposantNaN", Puissance(2, NaN), 1, 1),
        CAS("PuissanceBaseInfinie", Puissance(Inf, 2), 0, 3), CAS("ArcsinNaN", ARCSIN(NaN), 0, 1)),
    [](const auto& Info) { return std::string(Info.param.Nom); });

#undef CAS
#undef CAS_TOL

// ErreurCalcul clears the code as it reports it, so a caller can ask only once per failure: the
// second call answers false though nothing was calculated in between.
TEST(CodeCalcul, ErreurCalculReportsThenClears) {
    CodeCalcul = 0;
    EXPECT_FALSE(ErreurCalcul());
    Quotient(1, 0);
    EXPECT_TRUE(ErreurCalcul());
    EXPECT_FALSE(ErreurCalcul());
    EXPECT_EQ(0, CodeCalcul);
}

TEST(CodeCalcul, TheLastFailureLeavesItsCode) {
    CodeCalcul = 0;
    Quotient(1, 0);
    // The code goes from 2, left by the division by zero, to 1: a later failure overwrites an
    // earlier one even when the new code is smaller.
    LN(-1);
    EXPECT_EQ(1, CodeCalcul);
    Somme(1, 2); // a step that succeeds leaves the code alone
    EXPECT_EQ(1, CodeCalcul);
    CodeCalcul = 0;
}

// With a code already set, 2 to the 3 comes back as 0 and not 8, and the old code stays. Whoever
// calls Puissance directly has to clear CodeCalcul first.
TEST(CodeCalcul, IntegerPowerDoesNothingUnderAStaleFailure) {
    CodeCalcul = 3;
    EXPECT_EQ(0.0, Puissance(2, 3));
    EXPECT_EQ(3, CodeCalcul);
    // Plain tests have no fixture to clean up after them, so the code is reset by hand.
    CodeCalcul = 0;
}

// The bounds are statistical but wide. The chance that 20000 uniform draws all miss the lowest
// thousandth is about e^-20, and the same holds for the highest. The mean has a standard deviation
// of about 0.002, so a margin of 0.01 is nearly five of them.
TEST(Hasard, DrawsInTheUnitIntervalTimesItsArgument) {
    CodeCalcul = 0;
    // Min and Max start at the opposite ends of the interval, so the first draw replaces them. The
    // local Somme hides the engine's function of that name inside this test.
    double Min = 1, Max = 0, Somme = 0;
    const int N = 20000;
    for (int I = 0; I < N; ++I) {
        const double R = HASARD(1);
        ASSERT_GE(R, 0.0);
        ASSERT_LT(R, 1.0);
        Min = std::min(Min, R);
        Max = std::max(Max, R);
        Somme += R;
    }
    EXPECT_LT(Min, 0.001);
    EXPECT_GT(Max, 0.999);
    EXPECT_NEAR(0.5, Somme / N, 0.01);
    // A negative argument mirrors the interval: 0 can be reached, -4 cannot.
    const double R = HASARD(-4);
    EXPECT_LE(R, 0.0);
    EXPECT_GT(R, -4.0);
    EXPECT_EQ(0, CodeCalcul);
}

// Stricter than ==, which takes 0.0 and -0.0 as equal, and also usable on NaN, which == finds
// different from itself. Copying the bytes avoids reading a double through a pointer of another
// type.
bool MemesBits(double A, double B) {
    std::uint64_t Ba, Bb;
    std::memcpy(&Ba, &A, sizeof Ba);
    std::memcpy(&Bb, &B, sizeof Bb);
    return Ba == Bb;
}

// The compositions as first written, step for step: where they succeed the built-ins give
// the same bits; elsewhere a built-in may only succeed where the value is finite.
double AncienSH(double X) {
    // EXP fails from about 709.78 on, so this composition fails there too, although sinh stays
    // finite up to about 710.47.
    return Quotient(Difference(EXP(X), EXP(-X)), 2.0);
}
double AncienCH(double X) {
    return Quotient(Somme(EXP(X), EXP(-X)), 2.0);
}
double AncienTH(double X) {
    // Once either exponential overflows the whole calculation carries code 3, even though the true
    // value is then practically 1 or -1.
    return Quotient(Difference(EXP(X), EXP(-X)), Somme(EXP(X), EXP(-X)));
}
double AncienARCCOS(double X) {
    // Zero has to leave before the quotient below, which would divide by it and fail.
    if (X == 0.0)
        return DemiPi;
    const double T = ARCTAN(Quotient(RAC(Difference(1.0, CAR(X))), X));
    // The arctangent of a negative quotient lies between -Pi/2 and 0, so Pi is added to bring it
    // into the range of the arc cosine. For -0.5: the root is 0.8660, the quotient -1.7321, its
    // arctangent -1.0472, and the sum 2.0944, which is 2 Pi / 3.
    return X < 0.0 ? Somme(Pi, T) : T;
}
double AncienARGSH(double X) {
    const double S = RAC(Somme(CAR(X), 1.0));
    if (X >= 0.0)
        return LN(Somme(X, S));
    // For a negative X, adding X to S would subtract two close numbers and lose digits, so the
    // opposite argument is used and the sign restored. For -1: S is 1.41421, S - X is 2.41421, its
    // logarithm 0.88137, and the result -0.88137.
    return -LN(Difference(S, X));
}
double AncienARGCH(double X) {
    // Below 1 the root fails and gives 0 with code 1, but the calculation goes on: for 0.5 it
    // returns LN(0.5), a plausible number that only the code marks as a failure.
    return LN(Somme(X, RAC(Difference(CAR(X), 1.0))));
}

// Fonction is the built-in under test, Ancienne its composition, and Reference the library
// function that judges the cases where the composition fails.
struct TComposition {
    const char* Nom;
    TFonctionReelle Fonction, Ancienne;
    double (*Reference)(double);
    bool LibmPresDeZero = false; // libm's function itself wherever |x| < 1
};

TEST(Composition, SameBitsWhereTheCompositionSucceedsAndFiniteValuesElsewhere) {
    // ARGTH is not in this table: the next test compares it with its composition, and only from
    // |x| = 1 on.
    const TComposition Compositions[] = {{"SH", SH, AncienSH, std::sinh, true},
                                         {"CH", CH, AncienCH, std::cosh},
                                         {"TH", TH, AncienTH, std::tanh, true},
                                         {"ARCCOS", ARCCOS, AncienARCCOS, std::acos},
                                         {"ARGSH", ARGSH, AncienARGSH, std::asinh, true},
                                         {"ARGCH", ARGCH, AncienARGCH, std::acosh}};
    // Every binary exponent with a few mantissas, both signs, and a fine sweep where e^x
    // overflows.
    std::vector<double> Abscisses;
    // The exponents run from the smallest subnormal, 2^-1074, to the top of the range; 1.999 *
    // 2^1023 is still finite. Among the subnormals several mantissas round to the same double, so
    // some abscissae repeat.
    for (int E = -1074; E <= 1023; ++E)
        for (double M : {1.0, 1.1, 1.5, 1.999})
            for (double S : {1.0, -1.0})
                Abscisses.push_back(S * std::ldexp(M, E));
    // The step is a power of two, so the sum is exact and ends on 720 itself. It puts eleven
    // points on each side, from 709.8125 to 710.4375, where e^x overflows but SH and CH are still
    // finite.
    for (double X = -720; X <= 720; X += 0.0625)
        Abscisses.push_back(X);
    for (double X : {0.0, -0.0, 1.0, -1.0, Inf, -Inf, NaN})
        Abscisses.push_back(X);
    // Counts the arguments where the composition fails and the built-in succeeds. The check at the
    // end requires at least one, so that this branch cannot pass by never being reached.
    int Reprises = 0;
    for (const TComposition& C : Compositions) {
        for (double X : Abscisses) {
            CodeCalcul = 0;
            const double Ancienne = C.Ancienne(X);
            const std::uint16_t CodeAncien = CodeCalcul;
            // Without this second reset the built-in would start under the composition's failure
            // and could be blamed for it.
            CodeCalcul = 0;
            const double Nouvelle = C.Fonction(X);
            const std::uint16_t Code = CodeCalcul;
            CodeCalcul = 0;
            // Tested before the composition's own outcome, because near zero the composition
            // succeeds with digits lost to cancellation, and its bits must not be demanded there.
            // NaN compares false and falls through to the other branches.
            if (C.LibmPresDeZero && std::fabs(X) < 1.0) {
                ASSERT_EQ(0, Code) << C.Nom << "(" << X << ")";
                ASSERT_TRUE(MemesBits(C.Reference(X), Nouvelle)) << C.Nom << "(" << X << ")";
            } else if (CodeAncien == 0) {
                ASSERT_EQ(0, Code) << C.Nom << "(" << X << ")";
                // The equality below takes 0.0 and -0.0 as the same, so the sign is compared
                // apart; together the two checks amount to equal bits.
                ASSERT_EQ(std::signbit(Ancienne), std::signbit(Nouvelle))
                    << C.Nom << "(" << X << ")";
                ASSERT_EQ(Ancienne, Nouvelle) << C.Nom << "(" << X << ")";
            } else if (Code == 0) {
                ++Reprises;
                ASSERT_TRUE(PresqueEgal(C.Reference(X), Nouvelle, 1e-15))
                    << C.Nom << "(" << X << ")";
            } else {
                // Still a failure: the value is out of range, or the argument out of the domain.
                const double R = C.Reference(X);
                // A failure is accepted only if the library has no finite answer either, or if the
                // argument itself was not finite. ARCCOS(2) passes because acos gives NaN there.
                ASSERT_TRUE(!std::isfinite(R) || !std::isfinite(X)) << C.Nom << "(" << X << ")";
                // An infinite reference from a finite argument means overflow, as for SH(711), and
                // must carry code 3. Failures outside the domain are not held to a particular code
                // here.
                if (std::isfinite(X) && std::isinf(R)) {
                    ASSERT_EQ(3, Code) << C.Nom << "(" << X << ")";
                }
            }
        }
    }
    EXPECT_GT(Reprises, 0);
}

// At X = 1 the quotient 2 / 0 fails with code 2 and gives 0, then LN(0) fails in turn and leaves
// code 1. That is the code expected of ARGTH(1).
double AncienARGTH(double X) {
    return Produit(0.5, LN(Quotient(Somme(1.0, X), Difference(1.0, X))));
}

// Each function comes with two judges: Libm, whose bits it must reproduce, and Longue, the same
// function in long double, which measures how accurate those bits are.
struct TPresDeZero {
    const char* Nom;
    TFonctionReelle Fonction;
    double (*Libm)(double);
    long double (*Longue)(long double);
};

// Near 0 the compositions cancelled (SH(1E-13) was 2.4E-4 too small, ARGTH(6.6E-19) gave 0):
// wherever |x| < 1 each gives libm's value, within two units in the last place of the value
// computed in long double, down to the subnormals (four on Windows, whose C library rounds asinh
// less closely: the values are its own, bit for bit); ARGTH keeps its bits from 1 on.
TEST(Composition, HyperbolicsNearZeroAreLibmsAndAccurate) {
#if defined(_WIN32)
    constexpr long double Ulps = 4;
#else
    constexpr long double Ulps = 2;
#endif
    const TPresDeZero Fonctions[] = {{"SH", SH, std::sinh, sinhl},
                                     {"TH", TH, std::tanh, tanhl},
                                     {"ARGSH", ARGSH, std::asinh, asinhl},
                                     {"ARGTH", ARGTH, std::atanh, atanhl}};
    std::vector<double> Abscisses;
    for (int E = -1074; E < 0; ++E)
        for (double M : {1.0, 1.3, 1.7, 1.999})
            if (std::ldexp(M, E) < 1.0)
                for (double S : {1.0, -1.0})
                    Abscisses.push_back(S * std::ldexp(M, E));
    // This sweep includes 0, where the unit computed below is 0 as well, so the long double value
    // has to be exactly 0 there.
    for (int I = -999; I <= 999; ++I)
        Abscisses.push_back(I / 1000.0);
    // The neighbours of 1 and -1 are the last arguments before ARGTH leaves its domain; its value
    // there is still only about 18.7 in size.
    Abscisses.push_back(std::nextafter(1.0, 0.0));
    Abscisses.push_back(-std::nextafter(1.0, 0.0));
    for (const TPresDeZero& F : Fonctions) {
        for (double X : Abscisses) {
            CodeCalcul = 0;
            const double V = F.Fonction(X);
            ASSERT_EQ(0, CodeCalcul) << F.Nom << "(" << X << ")";
            ASSERT_TRUE(MemesBits(F.Libm(X), V)) << F.Nom << "(" << X << ")";
            const long double R = F.Longue(X);
            // Stepping towards 2V moves away from zero for either sign, so the gap is measured on
            // the same side for V and -V. Among the subnormals it is simply the smallest double.
            const long double Ulp =
                std::fabs(std::nextafter(V, 2.0 * V) - V); // one unit of V's last place
            ASSERT_LE(std::fabs(static_cast<long double>(V) - R), Ulps * Ulp)
                << F.Nom << "(" << X << ") = " << V << ", en long double " << R;
        }
    }
    // The next term of the series, x^3/6, changes the result by a relative 1.7e-27, far below what
    // a double can hold, so the quotient is exactly 1.
    EXPECT_EQ(1.0, SH(1e-13) / 1e-13);
    // Here the composition would round both 1 + x and 1 - x to 1, leaving LN(1) = 0; the true
    // value rounds to x itself.
    EXPECT_EQ(6.6e-19, ARGTH(6.6e-19));
    // Outside the open interval the codes must agree as well as the bits, and comparing bits lets
    // a NaN result, if there is one, match itself.
    for (double X : {1.0, -1.0, 1.5, -3.0, 1e300, Inf, -Inf, NaN}) {
        CodeCalcul = 0;
        const double Ancienne = AncienARGTH(X);
        const std::uint16_t CodeAncien = CodeCalcul;
        CodeCalcul = 0;
        const double Nouvelle = ARGTH(X);
        EXPECT_EQ(CodeAncien, CodeCalcul) << X;
        EXPECT_TRUE(MemesBits(Ancienne, Nouvelle)) << X;
        CodeCalcul = 0;
    }
}

// Each built-in against the standard library over a sweep of its domain.
struct TReference {
    const char* Nom;
    TFonctionReelle Fonction;
    double (*Reference)(double);
    double Min, Max;
    // Margins handed to PresqueEgal, one relative and one absolute for results near zero. Two
    // zeros leave no margin at all.
    double Relative, Absolue;
};

void PrintTo(const TReference& Cas, std::ostream* Flux) {
    *Flux << Cas.Nom;
}

// Unlike Primitive this fixture clears nothing, so the test resets CodeCalcul itself.
class ContreCmath : public ::testing::TestWithParam<TReference> {};

TEST_P(ContreCmath, AgreesOverTheSweepWithoutFailing) {
    const TReference& R = GetParam();
    CodeCalcul = 0;
    const int N = 2001;
    for (int I = 0; I < N; ++I) {
        // Multiplying before dividing lets both ends be reached: for ARCSIN the last point is -1 +
        // 2 * 2000 / 2000, exactly 1. Over [-50, 50] the step is 0.05, so whole numbers and halves
        // are met, including the ties that ARRONDI sends to the even side.
        const double X = R.Min + (R.Max - R.Min) * I / (N - 1);
        const double V = R.Fonction(X);
        // The code is not cleared between points; the first failure ends the test, so a stale code
        // cannot reach the next point.
        ASSERT_EQ(0, CodeCalcul) << R.Nom << "(" << X << ")";
        ASSERT_TRUE(PresqueEgal(R.Reference(X), V, R.Relative, R.Absolue))
            << R.Nom << "(" << X << ")";
    }
}

double Entier(double X) {
    return std::floor(X);
}
// Truncation goes towards zero, so the fraction keeps the sign of X: -2.75 gives -0.75, where
// floor would give 0.25.
double Fractionnaire(double X) {
    return X - std::trunc(X);
}
// Uses the current rounding mode, by default to nearest with halves to even, so 2.5 gives 2 where
// std::round would give 3.
double ArrondiPair(double X) {
    return std::nearbyint(X);
}
double Carre(double X) {
    return X * X;
}
// Called here rather than through its address: the C library's own sqrt is not correctly
// rounded everywhere (mingw-w64's rounds twice, on the x87 unit), the inline one is the IEEE 754
// operation that the engine's RAC also compiles to.
double Racine(double X) {
    return std::sqrt(X);
}
double Logarithme10(double X) {
    return std::log10(X);
}

// The ranges stay where no failure is expected, since the test accepts none: TAN stops short of
// Pi/2, EXP, SH and CH before e^x overflows, ARGTH before 1, and the logarithms start above 0.
// Functions built from several steps get a small margin for accumulated rounding.
INSTANTIATE_TEST_SUITE_P(
    Balayage, ContreCmath,
    ::testing::Values(TReference{"FRAC", FRAC, Fractionnaire, -50, 50, 0, 0},
                      TReference{"ENT", ENT, Entier, -50, 50, 0, 0},
                      TReference{"ABS", ABS, std::fabs, -50, 50, 0, 0},
                      TReference{"ARRONDI", ARRONDI, ArrondiPair, -50, 50, 0, 0},
                      TReference{"RAC", RAC, Racine, 0, 1e6, 0, 0},
                      TReference{"CAR", CAR, Carre, -1e6, 1e6, 0, 0},
                      TReference{"SIN", SIN, std::sin, -100, 100, 0, 0},
                      TReference{"COS", COS, std::cos, -100, 100, 0, 0},
                      TReference{"TAN", TAN, std::tan, -1.5, 1.5, 1e-14, 0},
                      TReference{"ARCSIN", ARCSIN, std::asin, -1, 1, 1e-13, 1e-15},
                      TReference{"ARCCOS", ARCCOS, std::acos, -1, 1, 1e-13, 1e-15},
                      TReference{"ARCTAN", ARCTAN, std::atan, -1e3, 1e3, 0, 0},
                      TReference{"ARGSH", ARGSH, std::asinh, -1e3, 1e3, 1e-13, 1e-15},
                      TReference{"ARGCH", ARGCH, std::acosh, 1, 1e3, 1e-13, 1e-7},
                      TReference{"ARGTH", ARGTH, std::atanh, -0.999, 0.999, 1e-11, 1e-15},
                      TReference{"EXP", EXP, std::exp, -700, 700, 0, 0},
                      TReference{"LN", LN, std::log, 1e-3, 1e3, 0, 0},
                      TReference{"LOG", LOG, Logarithme10, 1e-3, 1e3, 1e-15, 1e-17},
                      TReference{"SH", SH, std::sinh, -700, 700, 1e-13, 1e-15},
                      TReference{"CH", CH, std::cosh, -700, 700, 1e-14, 0},
                      TReference{"TH", TH, std::tanh, -300, 300, 1e-13, 1e-15}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

} // namespace
