/*
 * Checks the derivative of a formula at one point, from the words shown to the user down to the
 * one-sided limits behind them. Formulas are compiled by the fixture into a TFonctionEtudiee,
 * which NombreDerive classifies as derivable, not derivable or undefined, and LimiteLaterale
 * examines on one side at a time. Expected values come from tables, from the exact derivative, or
 * from slopes known by hand between jumps. The pseudo-random points use a fixed seed, so each run
 * tries the same ones.
 */
#include "etude/NombreDerive.h"

#include "engine/tests/TableX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

namespace {

// "0.######" with a comma: six decimals at most, trailing zeros dropped, never "-0".
std::string Ecrit(double V) {
    char Texte[64];
    // Six decimals are written even for a whole number, so the stripping below stops at the point
    // and leaves the integer's own zeros: 10 gives 10.000000, then "10.", then 10.
    std::snprintf(Texte, sizeof Texte, "%.6f", V);
    std::string S = Texte;
    while (S.back() == '0')
        S.pop_back();
    if (S.back() == '.')
        S.pop_back();
    // A tiny negative such as -0.0000001 rounds to -0.000000 and is stripped down to -0.
    if (S == "-0")
        S = "0";
    if (const auto Point = S.find('.'); Point != std::string::npos)
        S[Point] = ',';
    return S;
}

class Nombre : public ::testing::Test, protected TTableX {
protected:
    std::optional<TFonctionEtudiee> Etudiee(const std::string& Texte) {
        auto F = Compile(Texte, Table.get());
        EXPECT_NE(nullptr, F) << Texte << " : " << MessageErreur();
        // EXPECT_NE records the failure but goes on, and a fatal ASSERT is not allowed in a
        // function that returns a value. The empty result lets the caller stop with its own
        // ASSERT_TRUE.
        if (!F)
            return std::nullopt;
        return TFonctionEtudiee(*F, X);
    }
};

struct TCasNombre {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* Nom;
    std::string Texte;
    double X;
    std::string Mots; // what follows "f'(xM)= " (Windows-1252)
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// TCasNombre; without it a failing case would be printed as raw bytes.
void PrintTo(const TCasNombre& Cas, std::ostream* Flux) {
    *Flux << Cas.Nom;
}

class Decision : public Nombre, public ::testing::WithParamInterface<TCasNombre> {};

TEST_P(Decision, GivesTheLabelWords) {
    const TCasNombre& C = GetParam();
    const auto F = Etudiee(C.Texte);
    ASSERT_TRUE(F);
    // Ecrit is passed as the number writer, so the expected words carry its rounding and comma:
    // -0.2x²+8 has slope -0.4x, which at -4 gives 1,6.
    EXPECT_EQ(C.Mots, MotsNombreDerive(NombreDerive(*F, C.X), Ecrit)) << C.Texte << " en " << C.X;
}

const std::string NonDerivable = "non d\xE9rivable";
// Split because f is a hex digit and would be swallowed by the escape before it.
const std::string Indefini = "ind\xE9"
                             "fini";
// Must stay below NonDerivable: globals of one source file are initialised in the order of their
// definitions.
const std::string Coin = NonDerivable + " (\xE0 gauche -1 ; \xE0 droite 1)";

// Two finite but different slopes are both named: ABS(2X-6)+X at 3 has -2+1 = -1 on the left and
// 2+1 = 3 on the right. Equal slopes give a plain number, as for ABS(x^3), and X*RAC(X) at 0 gets
// its number from the right side alone. An infinite slope or a jump gives only the words, and a
// point where f has no value gives the undefined text.
INSTANTIATE_TEST_SUITE_P(
    Cas, Decision,
    ::testing::Values(
        TCasNombre{"Defaut", "-0.2x\xB2+8", -4, "1,6"},
        TCasNombre{"PuissanceDix", "x^10", 10, "10000000000"},
        TCasNombre{"ExpCommeSaValeur", "EXP(x)", 5, Ecrit(std::exp(5.0))},
        TCasNombre{"Sin", "SIN(x)", 0, "1"}, TCasNombre{"Abs", "ABS(x)", 0, Coin},
        TCasNombre{"AbsDecalee", "ABS(1-x)", 1, Coin}, TCasNombre{"AbsCube", "ABS(x^3)", 0, "0"},
        TCasNombre{"XRacXUnSeulCote", "X*RAC(X)", 0, "0"},
        TCasNombre{"EntAuSaut", "ENT(x)", 1, NonDerivable},
        TCasNombre{"EntEntreDeux", "ENT(x)", 0.5, "0"},
        TCasNombre{"FracAuSaut", "FRAC(x)", 2, NonDerivable},
        TCasNombre{"RacEnZero", "RAC(x)", 0, NonDerivable},
        TCasNombre{"RacEnQuatre", "RAC(x)", 4, "0,25"},
        TCasNombre{"ArcsinAuBord", "ARCSIN(x)", 1, NonDerivable},
        TCasNombre{"LnEnZero", "LN(x)", 0, Indefini},
        TCasNombre{"InverseEnZero", "1/X", 0, Indefini}, TCasNombre{"XPuissanceX", "X^X", 1, "1"},
        TCasNombre{"DeuxPuissanceX", "2^X", 0, Ecrit(std::log(2.0))},
        TCasNombre{"Hasard", "HASARD(x)", 1, NonDerivable},
        TCasNombre{"HasardEnZero", "HASARD(x)", 0, NonDerivable},
        // Beyond the list: corners and one-sided cases found by the limits alone.
        TCasNombre{"CoinDecale", "ABS(X)+X^2", 0, Coin},
        TCasNombre{"CoinDecimal", "ABS(X-0.1)", 0.1, Coin},
        TCasNombre{"CoinCourbe", "ABS(SIN(X))", 0, Coin},
        TCasNombre{"CoinDuProduit", "ENT(X)*X", 0,
                   NonDerivable + " (\xE0 gauche -1 ; \xE0 droite 0)"},
        TCasNombre{"CoinDePente", "ABS(2X-6)+X", 3,
                   NonDerivable + " (\xE0 gauche -1 ; \xE0 droite 3)"},
        TCasNombre{"CarreDeAbs", "ABS(X)\xB2", 0, "0"}, TCasNombre{"RacAuCube", "RAC(X)^3", 0, "0"},
        TCasNombre{"RacDeAbs", "RAC(ABS(X))", 0, NonDerivable},
        TCasNombre{"FracContinueEnZero", "FRAC(x)", 0, "1"},
        TCasNombre{"ArrondiAuSaut", "ARRONDI(x)", 2.5, NonDerivable},
        TCasNombre{"PointIsole", "(-2)^X", 3, NonDerivable}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

TEST_F(Nombre, CornerLimitsAreExactAndJumpsHaveNone) {
    const auto Abs = Etudiee("ABS(X)");
    const TNombreDerive N = NombreDerive(*Abs, 0);
    EXPECT_EQ(TGenreNombreDerive::NonDerivable, N.Genre);
    EXPECT_EQ(-1.0, N.Gauche);
    EXPECT_EQ(1.0, N.Droite);
    const auto Ent = Etudiee("ENT(X)");
    // The last argument is the side, -1 for left and +1 for right. Just left of 1, ENT is 0 while
    // its value at 1 is 1, so the quotient is 1/h and grows without bound; on the right it is 0.
    const TCote G = LimiteLaterale(*Ent, 1, -1), D = LimiteLaterale(*Ent, 1, +1);
    EXPECT_TRUE(G.Present);
    EXPECT_FALSE(G.Limite); // the jump makes the left quotient infinite
    EXPECT_EQ(0.0, D.Limite);
    const TNombreDerive E = NombreDerive(*Ent, 1);
    // Neither side is reported once one of them has no limit, although the right one alone is 0.
    EXPECT_FALSE(E.Gauche || E.Droite);
    const auto Rac = Etudiee("RAC(X)");
    // Present is about f having values on that side, Limite about the quotients settling there.
    EXPECT_FALSE(LimiteLaterale(*Rac, 0, -1).Present);
    EXPECT_EQ(TGenreNombreDerive::Indefini, NombreDerive(*Rac, -1).Genre);
}

// On smooth points both one-sided estimates find the exact derivative.
TEST_F(Nombre, OneSidedLimitsAgreeWithTheExactDerivative) {
    const char* const Formules[] = {"-0.2x\xB2+8",
                                    "SIN(X)*EXP(-X^2/20)",
                                    "1/X",
                                    "RAC(X^2+1)",
                                    "EXP(-X^2/2)",
                                    "2X^3-3X^2+X-5",
                                    "(X+1)(X-1)/(X^2+1)",
                                    "LN(ABS(X)+1)*ARCTAN(X)",
                                    "TAN(X)",
                                    "x^10"};
    for (const char* Texte : Formules) {
        const auto F = Etudiee(Texte);
        ASSERT_TRUE(F);
        // 0 is left out, since 1/X has no value there.
        for (double V : {-7.3, -2.0, -0.6, 0.45, 1.0, 3.2, 9.9}) {
            const auto Exacte = F->Derivee(V);
            ASSERT_TRUE(Exacte) << Texte << " en " << V;
            // Relative for steep slopes, with a floor of 1e-6 for gentle ones: x^10 at 9.9 has a
            // slope near 9.1E9, which allows about 9100.
            const double Tolerance = 1e-6 * std::max(1.0, std::fabs(*Exacte));
            for (int Sens : {-1, +1}) {
                const TCote C = LimiteLaterale(*F, V, Sens);
                ASSERT_TRUE(C.Present && C.Limite) << Texte << " en " << V << " sens " << Sens;
                EXPECT_NEAR(*Exacte, *C.Limite, Tolerance)
                    << Texte << " en " << V << " sens " << Sens;
            }
        }
    }
}

} // namespace

namespace {

// Formulas made of steps (ENT, ARRONDI, FRAC, ABS, ^(x/x) that keeps the exact rule from
// applying), whose f' is known by hand between their jumps and corners: the one-sided
// quotients never reach across one, at any scale of x. The first two are the cases found by
// a derivative fuzz (the first quotients reached over a jump and two of them agreed).
struct TCasMarches {
    const char* Texte;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    double (*Derivee)(double);
    double Periode, Decalage; // the jumps and corners: Decalage + k * Periode
};

TEST_F(Nombre, LesQuotientsNeFranchissentNiSautNiCoin) {
    // Periode and Decalage have to cover each break of the formula: ARRONDI(x/3) jumps where x/3
    // is a half, hence 1.5 + 3k, and ABS(FRAC(x)-0.5) needs 0.5 for the jumps at integers and the
    // corners halfway.
    const TCasMarches cas[] = {
        {"ENT(x)^(x/x)", [](double) { return 0.0; }, 1, 0},
        {"-(ARRONDI(x)^(x/x)+x)", [](double) { return -1.0; }, 1, 0.5},
        {"FRAC(x)^(x/x)", [](double) { return 1.0; }, 1, 0},
        {"ENT(x)*x^(x/x)", [](double x) { return std::floor(x); }, 1, 0},
        {"x^(x/x)+ENT(2x)", [](double) { return 1.0; }, 0.5, 0},
        {"2*ARRONDI(x/3)^(x/x)+x", [](double) { return 1.0; }, 3, 1.5},
        // FRAC keeps the sign of x: FRAC(x) - 0.5 < 0 for every x < 0.
        {"ABS(FRAC(x)-0.5)^(x/x)",
         [](double x) { return x > 0 && x - std::trunc(x) > 0.5 ? 1.0 : -1.0; }, 0.5, 0},
    };
    // The seed is set once, not per formula, so reordering or adding rows changes the points the
    // later ones get.
    std::uint64_t graine = 12345;
    auto hasard = [&]() {
        graine = graine * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the top 53 bits, as many as a double's significand, and scales them into [0, 1).
        return static_cast<double>(graine >> 11) * 0x1.0p-53;
    };
    for (const TCasMarches& c : cas) {
        const auto F = Etudiee(c.Texte);
        ASSERT_TRUE(F);
        int essais = 0;
        for (const double echelle : {3.0, 300.0, 40000.0}) {
            for (int i = 0; i < 60; ++i) {
                // A multiple of 0.01 within the scale, moved by 0.003: the breaks in the table all
                // lie on multiples of 0.01, so x falls beside them, not on them.
                const double x = std::round((2 * hasard() - 1) * echelle * 100) / 100 + 0.003;
                // Keep off the jumps and corners, where f' is not defined.
                const double k = (x - c.Decalage) / c.Periode;
                // The distance to the nearest break is measured in periods, then brought back to
                // units of x: for 1.503 with offset 0.5 and period 1, k is 1.003 and the gap
                // 0.003. At 0 the exponent x/x has no value.
                if (std::abs(k - std::round(k)) * c.Periode < 1E-3 || x == 0) {
                    continue;
                }
                ++essais;
                const TNombreDerive n = NombreDerive(*F, x);
                ASSERT_EQ(n.Genre, TGenreNombreDerive::Derivable) << c.Texte << " en " << x;
                EXPECT_NEAR(n.Valeur, c.Derivee(x), 1E-6) << c.Texte << " en " << x;
            }
        }
        // Of the 180 draws per formula, enough must survive the skip for the test to mean
        // something.
        EXPECT_GT(essais, 100) << c.Texte;
    }
    // The two cases of the report, exactly.
    const auto Ent = Etudiee("ENT(x)^(x/x)");
    // ENT is constant around this point, so the differences are exactly 0 and strict equality
    // holds; the x term in the next formula brings rounding, hence its tolerance.
    EXPECT_EQ(0.0, NombreDerive(*Ent, -36901.77).Valeur);
    const auto Arrondi = Etudiee("-(ARRONDI(x)^(x/x)+x)");
    // The nearest jump is at -289.5, only 0.04 away.
    EXPECT_NEAR(-1.0, NombreDerive(*Arrondi, -289.46).Valeur, 1E-9);
}

} // namespace
