/*
 * Checks symbolic derivatives: a formula is compiled, Derive builds a second tree for one
 * variable, and that tree is evaluated after writing the variable's cell in the table. Expected
 * results come from a table of known values, from difference quotients over a sweep of points, and
 * from a search for non-finite results that go unreported. The remaining tests look at the
 * simplified shape of derivatives, at CopieArbre and at ContientHasard. A point where a rule gives
 * no derivative must end in a reported failure, which the fixture turns into NaN.
 */
#include "engine/Moteur.h"

#include "Comparaison.h"
#include "TableX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

constexpr double Echec = std::numeric_limits<double>::quiet_NaN();
constexpr double Pi = 3.141592653589793;

// A table with X and Y, the formula compiled, its derivative in X built.
class Derivation : public ::testing::Test, protected TTableX {
protected:
    void SetUp() override {
        // The symbol must exist before it is looked up. Compiled trees read this same cell, so a
        // test changes Y by writing through the pointer.
        DefinitVariable("Y", 0.0, Table.get());
        Y = &CherchePlie("Y", Table.get())->Valeur;
    }
    std::unique_ptr<TExpression> Compilee(const std::string& Texte) {
        auto E = Compile(Texte, Table.get());
        EXPECT_NE(nullptr, E) << Texte << " : " << MessageErreur();
        return E;
    }
    // Value of E at x, or NaN if the evaluation failed.
    double Vaut(const TExpression& E, double V) {
        *X = V;
        const double R = E.Valeur();
        return ErreurCalcul() ? Echec : R;
    }
    double* Y = nullptr;
};

struct TCasDerivee {
    const char* Nom;
    std::string Texte;
    double X;
    double Derivee; // NaN: the evaluation of the derivative must fail
};

void PrintTo(const TCasDerivee& Cas, std::ostream* Flux) {
    *Flux << Cas.Nom;
}

class Regles : public Derivation, public ::testing::WithParamInterface<TCasDerivee> {};

TEST_P(Regles, GiveTheDerivativeOrFailWhereItHasNone) {
    const TCasDerivee& C = GetParam();
    auto F = Compilee(C.Texte);
    ASSERT_NE(nullptr, F);
    // The variable is named by the address of its cell, the one that Vaut then writes.
    auto DF = Derive(*F, X);
    ASSERT_NE(nullptr, DF);
    // No absolute tolerance is given, so an expected 0 must come out as exactly 0, as for COS(x)
    // at 0.
    EXPECT_TRUE(PresqueEgal(C.Derivee, Vaut(*DF, C.X), 1e-15)) << C.Texte << " en " << C.X;
}

// A failure is expected wherever one of the rules has no value, even if the whole function has a
// derivative there: X*RAC(X) at 0 fails because RAC does, while at 4 it gives 2 + 4*0.25 = 3.
// ABS(x^3) at 0 is refused likewise. FRAC jumps at 2 but is continuous at 0, so 2 fails and 0
// gives 1; ENT fails at 0 as well. A large argument is not a failure in itself: ARCTAN at 1e200
// gives 0 though the square of X overflows. HASARD fails even with a constant argument.
INSTANTIATE_TEST_SUITE_P(
    Formules, Regles,
    ::testing::Values(
        TCasDerivee{"Defaut", "-0.2x\xB2+8", -4, 1.6},
        TCasDerivee{"PuissanceDixExacte", "x^10", 10, 1e10},
        TCasDerivee{"ExpEgaleSaValeur", "EXP(x)", 5, std::exp(5.0)},
        TCasDerivee{"SinEnZero", "SIN(x)", 0, 1}, TCasDerivee{"CosEnZero", "COS(x)", 0, 0},
        TCasDerivee{"TanEnZero", "TAN(x)", 0, 1}, TCasDerivee{"AbsAuCoin", "ABS(x)", 0, Echec},
        TCasDerivee{"AbsAGauche", "ABS(x)", -2, -1},
        TCasDerivee{"AbsDecaleeAuCoin", "ABS(1-x)", 1, Echec},
        TCasDerivee{"AbsCubeAuCoin", "ABS(x^3)", 0, Echec},
        TCasDerivee{"XRacXEnZero", "X*RAC(X)", 0, Echec},
        TCasDerivee{"XRacXEnQuatre", "X*RAC(X)", 4, 3},
        TCasDerivee{"EntAuSaut", "ENT(x)", 1, Echec},
        TCasDerivee{"EntAuSautZero", "ENT(x)", 0, Echec},
        TCasDerivee{"EntEntreLesSauts", "ENT(x)", 0.5, 0},
        TCasDerivee{"FracAuSaut", "FRAC(x)", 2, Echec},
        TCasDerivee{"FracContinueEnZero", "FRAC(x)", 0, 1},
        TCasDerivee{"FracEntreLesSauts", "FRAC(x)", -2.5, 1},
        TCasDerivee{"ArrondiAuSaut", "ARRONDI(x)", 0.5, Echec},
        TCasDerivee{"ArrondiAuSautNegatif", "ARRONDI(x)", -1.5, Echec},
        TCasDerivee{"ArrondiEntreLesSauts", "ARRONDI(x)", 1, 0},
        TCasDerivee{"RacEnZero", "RAC(x)", 0, Echec}, TCasDerivee{"RacEnQuatre", "RAC(x)", 4, 0.25},
        TCasDerivee{"RacNegative", "RAC(x)", -1, Echec},
        TCasDerivee{"ArcsinAuBord", "ARCSIN(x)", 1, Echec},
        TCasDerivee{"ArcsinAuBordNegatif", "ARCSIN(x)", -1, Echec},
        TCasDerivee{"ArcsinEnZero", "ARCSIN(x)", 0, 1},
        TCasDerivee{"ArccosAuBord", "ARCCOS(x)", -1, Echec},
        TCasDerivee{"ArccosEnZero", "ARCCOS(x)", 0, -1},
        TCasDerivee{"ArctanGrand", "ARCTAN(x)", 1e200, 0},
        TCasDerivee{"ArctanUn", "ARCTAN(x)", 1, 0.5},
        TCasDerivee{"ArgchAuBord", "ARGCH(x)", 1, Echec},
        TCasDerivee{"ArgchEnDeux", "ARGCH(x)", 2, 1 / std::sqrt(3.0)},
        TCasDerivee{"ArgthAuBord", "ARGTH(x)", 1, Echec},
        TCasDerivee{"ArgthAuBordNegatif", "ARGTH(x)", -1, Echec},
        TCasDerivee{"ArgthEnZero", "ARGTH(x)", 0, 1}, TCasDerivee{"ArgshEnZero", "ARGSH(x)", 0, 1},
        TCasDerivee{"ShEnZero", "SH(x)", 0, 1}, TCasDerivee{"ChEnZero", "CH(x)", 0, 0},
        TCasDerivee{"ThEnZero", "TH(x)", 0, 1}, TCasDerivee{"ThLoin", "TH(x)", 800, 0},
        TCasDerivee{"LnEnZero", "LN(x)", 0, Echec}, TCasDerivee{"LnEnDeux", "LN(x)", 2, 0.5},
        TCasDerivee{"LogEnDix", "LOG(x)", 10, 1 / (10 * std::log(10.0))},
        TCasDerivee{"InverseEnZero", "1/X", 0, Echec},
        TCasDerivee{"InverseEnDeux", "1/X", 2, -0.25},
        TCasDerivee{"QuotientDeDeuxFonctions", "SIN(X)/X", Pi, -1 / Pi},
        TCasDerivee{"XPuissanceX", "X^X", 1, 1},
        TCasDerivee{"DeuxPuissanceX", "2^X", 0, std::log(2.0)},
        TCasDerivee{"MoinsDeuxPuissanceXSansLogarithme", "(-2)^X", 3, Echec},
        TCasDerivee{"CarreEnZero", "x^2", 0, 0}, TCasDerivee{"CubeNegatif", "x^3", -2, 12},
        TCasDerivee{"CubeDeDifference", "(x-4)^3", 2, 12},
        TCasDerivee{"ExposantReel", "x^0.5", 4, 0.25},
        TCasDerivee{"ExposantMoinsQuatreVingtDixNeuf", "x^-99", -1, -99},
        TCasDerivee{"ExposantNul", "x^0", 3, 0}, TCasDerivee{"CarrePostfixe", "x\xB2", 3, 6},
        TCasDerivee{"Car", "CAR(x)", -3, -6}, TCasDerivee{"Oppose", "-x", 3, -1},
        TCasDerivee{"Constante", "PI", 3, 0}, TCasDerivee{"HasardToujours", "HASARD(x)", 1, Echec},
        TCasDerivee{"HasardDUneConstante", "HASARD(2)", 1, Echec},
        TCasDerivee{"AutreVariableConstante", "X*Y+Y", 1, 0}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

TEST_F(Derivation, OtherVariablesAreConstants) {
    auto F = Compilee("X^2*Y+SIN(Y)");
    ASSERT_NE(nullptr, F);
    *Y = 3;
    // Both derivatives come from the same tree and differ only by the address given. At X = 2 and
    // Y = 3 the first is 2*2*3 = 12.
    auto DX = Derive(*F, X), DY = Derive(*F, Y);
    ASSERT_NE(nullptr, DX);
    ASSERT_NE(nullptr, DY);
    EXPECT_DOUBLE_EQ(12, Vaut(*DX, 2));                // 2XY
    EXPECT_DOUBLE_EQ(4 + std::cos(3.0), Vaut(*DY, 2)); // X² + cos Y
}

TEST_F(Derivation, TrivialFactorsAreDropped) {
    // 0·u, 1·u and u + 0 leave nothing: the derivative of 3X + 2 is the constant 3.
    auto F = Compilee("3X+2");
    ASSERT_NE(nullptr, F);
    auto DF = Derive(*F, X);
    ASSERT_NE(nullptr, DF);
    ASSERT_EQ(TNatureNoeud::Constante, DF->Nature);
    EXPECT_EQ(3.0, static_cast<const TExprConstante&>(*DF).Nombre);
    // The derivative of SIN(X) is the single call COS(X).
    auto G = Compilee("SIN(X)");
    auto DG = Derive(*G, X);
    ASSERT_EQ(TNatureNoeud::Fonction, DG->Nature);
    EXPECT_EQ(&COS, static_cast<const TExprFonction&>(*DG).Fonction);
    EXPECT_EQ(TNatureNoeud::Variable, DG->Fils(1)->Nature);
}

// Smooth formulas, and each built-in on its domain, against the symmetric difference quotient.
TEST_F(Derivation, AgreesWithTheDifferenceQuotient) {
    // Divisors keep arguments inside their domains over the sweep: X stays within about 10.01 in
    // size, so X/11 is below 1 for ARCSIN and ARGTH, and X/7 is below half of pi for TAN.
    const char* const Formules[] = {"-0.2x\xB2+8",
                                    "SIN(X)*COS(X)",
                                    "1/X",
                                    "RAC(X^2+1)",
                                    "EXP(-X^2/2)",
                                    "2X^3-3X^2+X-5",
                                    "(X+1)(X-1)/(X^2+1)",
                                    "LN(ABS(X)+1)*ARCTAN(X)",
                                    "TAN(X/7)",
                                    "ARCSIN(X/11)+ARCCOS(X/12)",
                                    "SH(X/3)-CH(X/4)+TH(X)",
                                    "ARGSH(X)+ARGCH(ABS(X)+2)+ARGTH(X/11)",
                                    "LOG(X^2+1)*2^X",
                                    "(X^2+1)^(X/5)",
                                    "RAC(ABS(X)+1)^1.5-(X^2+1)^-2",
                                    "ENT(X)+FRAC(X)+ARRONDI(X)+X\xB2"};
    int Points = 0;
    for (const char* Texte : Formules) {
        auto F = Compilee(Texte);
        ASSERT_NE(nullptr, F);
        auto DF = Derive(*F, X);
        ASSERT_NE(nullptr, DF);
        for (int I = 0; I <= 400; ++I) {
            // The 0.0123 keeps the samples away from multiples of 0.5, where ABS, ENT, FRAC and
            // ARRONDI have their corners and jumps, by far more than H.
            const double V = -10.0 + 0.05 * I + 0.0123;
            const double H = 1e-5;
            const double Gauche = Vaut(*F, V - H), Droite = Vaut(*F, V + H);
            const double Exacte = Vaut(*DF, V);
            // Outside the domain there is nothing to compare, but where the formula has values at
            // the three points the derivative must not fail.
            if (std::isnan(Gauche) || std::isnan(Droite) || std::isnan(Vaut(*F, V)))
                continue;
            ASSERT_FALSE(std::isnan(Exacte)) << Texte << " en " << V;
            const double Approchee = (Droite - Gauche) / (2 * H);
            // The quotient is itself approximate, with an error of order H squared plus rounding
            // divided by H, hence the loose 1e-6; the absolute part serves derivatives close to 0.
            EXPECT_TRUE(PresqueEgal(Approchee, Exacte, 1e-6, 1e-6)) << Texte << " en " << V;
            ++Points;
        }
    }
    // 16 formulas at 401 points make 6416 samples, so up to 1415 may be skipped before this fails.
    EXPECT_GT(Points, 5000); // the sweep compared most points, not a handful
}

// A failure is reported, never a value that is not finite.
TEST_F(Derivation, NeverGivesANonFiniteValueWithoutAFailure) {
    constexpr double Infini = std::numeric_limits<double>::infinity();
    const char* const Formules[] = {"X^X",        "1/X^2",       "EXP(X^2)",  "LN(X)^3",
                                    "TAN(X)^-2",  "X^100",       "RAC(X)^-1", "ARGCH(X)/X",
                                    "ARGTH(X)^2", "SH(X)*CH(X)", "X^0.5",     "2^(X^3)",
                                    "FRAC(1/X)",  "ENT(1E300*X)"};
    for (const char* Texte : Formules) {
        auto F = Compilee(Texte);
        ASSERT_NE(nullptr, F);
        auto DF = Derive(*F, X);
        ASSERT_NE(nullptr, DF);
        for (double V :
             {-1e300, -800.0, -2.0, -1.0, -1e-300, 0.0, 1e-310, 1e-300, 0.5, 1.0, 1.5, 710.0, 1e10,
              1e300, Infini, -Infini, std::numeric_limits<double>::quiet_NaN()}) {
            *X = V;
            // Vaut is not used, since it would turn a failure into NaN and hide the difference
            // between a reported failure and a NaN returned in silence.
            const double R = DF->Valeur();
            const bool Echoue = ErreurCalcul();
            EXPECT_TRUE(Echoue || std::isfinite(R)) << Texte << " en " << V;
        }
    }
}

TEST_F(Derivation, CopyEvaluatesLikeTheOriginal) {
    auto F = Compilee("LN(ABS(X)+1)*ARCTAN(X)-2^X/X+ENT(X)\xB2");
    ASSERT_NE(nullptr, F);
    auto C = CopieArbre(*F);
    ASSERT_NE(nullptr, C);
    for (double V : {-3.5, -1.0, 0.0, 0.25, 2.0, 7.75}) {
        const double A = Vaut(*F, V), B = Vaut(*C, V);
        // NaN is unequal to itself, so a failure in the original, as for 2^X/X at 0, is matched by
        // asking for a failure in the copy.
        EXPECT_TRUE(std::isnan(A) ? std::isnan(B) : A == B) << V;
    }
    F.reset(); // the copy shares nothing with the original
    // At 2 the terms are LN(3)*ARCTAN(2), 2^2/2 = 2 and ENT(2)² = 4.
    EXPECT_EQ(std::log(3.0) * std::atan(2.0) - 2.0 + 4.0, Vaut(*C, 2));
}

TEST_F(Derivation, HasardIsFoundAnywhereInTheTree) {
    // HASARD sits under a product, inside a function, inside a sum, so a search of the root and
    // its children alone would miss it.
    EXPECT_TRUE(ContientHasard(*Compilee("1+SIN(2*HASARD(X))")));
    EXPECT_FALSE(ContientHasard(*Compilee("1+SIN(2*ARRONDI(X))")));
}

} // namespace
