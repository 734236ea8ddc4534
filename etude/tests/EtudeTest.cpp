// The study of functions whose study is known, each checked both against what a student would
// write and against an independent dense sampling of f.
#include "etude/Etude.h"
#include "etude/Sortie.h"
#include "etude/tests/Etudes.h"
#include "etude/tests/Oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Bounds of the SIN(X) case, so both ends are themselves zeros that the study has to name as
// multiples of π.
constexpr double Pi = std::numbers::pi;

// One case: a formula, the interval [A, B], and the texts the study must produce. The lists are
// compared whole, so order and count matter as much as content, and an empty list asserts that
// nothing of that kind is reported.
struct TCasEtude {
    const char* Formule;
    double A, B;
    std::vector<std::string> Zeros;
    std::vector<std::string> Extremums;      // "max x y" / "min x y"
    std::vector<std::string> Discontinuites; // "x L||R"
    std::vector<std::string> Domaine;        // its pieces, in interval notation
};

// Compares zeros as text rather than as doubles, which also checks that the exact form was
// recognised: for X^3-3X the expected text is √3, and a decimal such as 1.73205 would fail.
std::vector<std::string> Textes(const TEtude& E) {
    std::vector<std::string> zeros;
    for (const TForme& z : E.Zeros) {
        zeros.push_back(TexteForme(z, '.'));
    }
    return zeros;
}

// Only the extremums inside the interval come from here; those at its ends are kept in Bords and
// have their own test. A maximum at -1 worth 2 reads "max -1 2".
std::vector<std::string> Extremums(const TEtude& E) {
    std::vector<std::string> extremums;
    for (const TExtremum& e : E.Extremums) {
        extremums.push_back((e.Maximum ? "max " : "min ") + TexteForme(e.X, '.') + " " +
                            TexteForme(e.Y, '.'));
    }
    return extremums;
}

// Puts the left limit before the bar and the right one after it: ENT(X) at 1 reads "1 0||1", since
// it is 0 just before 1 and 1 just after.
std::vector<std::string> Discontinuites(const TEtude& E) {
    std::vector<std::string> sauts;
    for (const TDiscontinuite& d : E.Discontinuites) {
        sauts.push_back(TexteForme(d.X, '.') + " " + TexteForme(d.Gauche, '.') + "||" +
                        TexteForme(d.Droite, '.'));
    }
    return sauts;
}

// A bracket turned outward excludes its end: LN(X) asked on [-1, 5] gives "]0 ; 5]", cut at 0 and
// open there.
std::vector<std::string> Domaine(const TEtude& E) {
    std::vector<std::string> morceaux;
    for (const TIntervalle& m : E.Domaine) {
        morceaux.push_back(TexteIntervalle(m, '.'));
    }
    return morceaux;
}

class EtudeConnue : public ::testing::TestWithParam<TCasEtude> {};

// The ASSERT has to come before the study: a formula that does not compile leaves the constant 0
// in TFormuleEtudiee, and the comparisons below would then judge the wrong function. The texts are
// checked first, then the same study is held against sampled values of f.
TEST_P(EtudeConnue, CommeLElevePuisCommeUnEchantillonDense) {
    const TCasEtude& c = GetParam();
    const TFormuleEtudiee f(c.Formule);
    ASSERT_TRUE(f.Compilee);
    const TEtude etude = Etudie(f.Fonction(), c.A, c.B);
    EXPECT_TRUE(etude.Definie);
    EXPECT_FALSE(etude.Oscillations);
    EXPECT_EQ(Textes(etude), c.Zeros);
    EXPECT_EQ(Extremums(etude), c.Extremums);
    EXPECT_EQ(Discontinuites(etude), c.Discontinuites);
    EXPECT_EQ(Domaine(etude), c.Domaine);
    CompareAvecEchantillonDense(f.Fonction(), etude);
}

// The literal is cut in two because a hexadecimal escape takes in all the hexadecimal digits that
// follow: written in one piece, \x9A3 would be read as a single character out of range. The same
// cut is needed before the 15 of √15 below.
const char Racine3[] = "\xE2\x88\x9A"
                       "3";

// Formulas write ² as the single byte \xB2, while the expected texts are UTF-8. Values can be
// redone by hand: for X^5-X^3, f' = x²(5x²-3) vanishes at ±√(3/5) = ±√15/5, where |f| is about
// 0.185903; it also vanishes at 0 without changing sign, so no extremum is expected there. For the
// two close double zeros, the maximum lies halfway, 0.00005 from each, and is worth 0.00005^4 =
// 6.25E-18.
INSTANTIATE_TEST_SUITE_P(
    Lycee, EtudeConnue,
    ::testing::Values(
        TCasEtude{"X^3-3X",
                  -3,
                  3,
                  {std::string("-") + Racine3, "0", Racine3},
                  {"max -1 2", "min 1 -2"},
                  {},
                  {"[-3 ; 3]"}},
        TCasEtude{"X\xB2-4", -10, 10, {"-2", "2"}, {"min 0 -4"}, {}, {"[-10 ; 10]"}},
        // A double zero: no sign change, a minimum that touches 0.
        TCasEtude{"(X-1)\xB2", -10, 10, {"1"}, {"min 1 0"}, {}, {"[-10 ; 10]"}},
        TCasEtude{"X^3", -10, 10, {"0"}, {}, {}, {"[-10 ; 10]"}},
        TCasEtude{
            "1/X", -2, 2, {}, {}, {"0 -\xE2\x88\x9E||+\xE2\x88\x9E"}, {"[-2 ; 0[", "]0 ; 2]"}},
        TCasEtude{"LN(X)", 0.1, 5, {"1"}, {}, {}, {"[0.1 ; 5]"}},
        TCasEtude{"RAC(X)", 0, 4, {"0"}, {}, {}, {"[0 ; 4]"}},
        TCasEtude{"ABS(X-1)", -10, 10, {"1"}, {"min 1 0"}, {}, {"[-10 ; 10]"}},
        TCasEtude{"SIN(X)",
                  -Pi,
                  Pi,
                  {"-\xCF\x80", "0", "\xCF\x80"},
                  {"min -\xCF\x80/2 -1", "max \xCF\x80/2 1"},
                  {},
                  {"[-\xCF\x80 ; \xCF\x80]"}},
        TCasEtude{"EXP(-X^2)", -10, 10, {}, {"max 0 1"}, {}, {"[-10 ; 10]"}},
        // Jumps: no extremum reported at a jump.
        TCasEtude{"ENT(X)", 0, 3, {}, {}, {"1 0||1", "2 1||2"}, {"[0 ; 3]"}},
        TCasEtude{"1/(X^2+1)", -10, 10, {}, {"max 0 1"}, {}, {"[-10 ; 10]"}},
        TCasEtude{"LN(X)", -1, 5, {"1"}, {}, {}, {"]0 ; 5]"}},
        TCasEtude{
            "TAN(X)",
            -3,
            3,
            {"0"},
            {},
            {"-\xCF\x80/2 +\xE2\x88\x9E||-\xE2\x88\x9E", "\xCF\x80/2 +\xE2\x88\x9E||-\xE2\x88\x9E"},
            {"[-3 ; -\xCF\x80/2[", "]-\xCF\x80/2 ; \xCF\x80/2[", "]\xCF\x80/2 ; 3]"}},
        TCasEtude{"RAC(X^2-1)", -3, 3, {"-1", "1"}, {}, {}, {"[-3 ; -1]", "[1 ; 3]"}},
        // Exact zeros by underflow far from 0 are no zeros, nor a constant piece.
        TCasEtude{"EXP(-100X^2)", -3, 3, {}, {"max 0 1"}, {}, {"[-3 ; 3]"}},
        // Poles where f is even: no maximum at a pole.
        TCasEtude{
            "TAN(X)^2",
            -3,
            3,
            {"0"},
            {"min 0 0"},
            {"-\xCF\x80/2 +\xE2\x88\x9E||+\xE2\x88\x9E", "\xCF\x80/2 +\xE2\x88\x9E||+\xE2\x88\x9E"},
            {"[-3 ; -\xCF\x80/2[", "]-\xCF\x80/2 ; \xCF\x80/2[", "]\xCF\x80/2 ; 3]"}},
        // f' changes sign three times between two samples of the first pass.
        TCasEtude{"(X-0.5)^2*(X-0.5001)^2",
                  0,
                  1,
                  {"0.5", "0.5001"},
                  {"min 0.5 0", "max 0.50005 6.25E-18", "min 0.5001 0"},
                  {},
                  {"[0 ; 1]"}},
        TCasEtude{"X^5-X^3",
                  -3,
                  3,
                  {"-1", "0", "1"},
                  {"max -\xE2\x88\x9A"
                   "15/5 0.185903",
                   "min \xE2\x88\x9A"
                   "15/5 -0.185903"},
                  {},
                  {"[-3 ; 3]"}}));

TEST(Etude, ExtremumsAuxBords) {
    const TFormuleEtudiee f("X^3-3X");
    const TEtude etude = Etudie(f.Fonction(), -3, 3);
    // Sizes are asserted before indexing, since reading past the end of the vector would be
    // undefined behaviour rather than a failed check.
    ASSERT_EQ(etude.Bords.size(), 2u);
    EXPECT_FALSE(etude.Bords[0].Maximum); // f increases from -3
    // f(-3) = -27 + 9 = -18, and by symmetry f(3) = 18: larger in size than the inner extremums 2
    // and -2, yet listed apart from them.
    EXPECT_EQ(TexteForme(etude.Bords[0].Y, '.'), "-18");
    EXPECT_TRUE(etude.Bords[1].Maximum);
    EXPECT_EQ(TexteForme(etude.Bords[1].Y, '.'), "18");
    // LN is undefined at 0: no end there.
    const TFormuleEtudiee ln("LN(X)");
    const TEtude etudeLn = Etudie(ln.Fonction(), 0, 5);
    ASSERT_EQ(etudeLn.Bords.size(), 1u);
    EXPECT_EQ(etudeLn.Bords[0].X.Valeur, 5);
}

TEST(Etude, NonDefinieSurToutLIntervalle) {
    // -1-x² is at most -1, so the root exists nowhere. The interval must come back as one
    // undefined piece, closed at both ends, not as several adjoining ones.
    const TFormuleEtudiee f("RAC(-1-X^2)");
    const TEtude etude = Etudie(f.Fonction(), -10, 10);
    EXPECT_FALSE(etude.Definie);
    EXPECT_TRUE(etude.Zeros.empty());
    ASSERT_EQ(etude.Indefinie.size(), 1u);
    EXPECT_EQ(TexteIntervalle(etude.Indefinie[0], '.'), "[-10 ; 10]");
}

TEST(Etude, TropDOscillations) {
    // Each formula varies too often on [-10, 10] to be listed: SIN(1000X) runs through about 3183
    // periods and ENT(100X) jumps at every hundredth, while SIN(1/X) oscillates without end near
    // 0.
    for (const char* formule :
         {"SIN(1000X)", "COS(300X)*X", "SIN(1/X)", "X*SIN(1/(X-1))", "HASARD(1)", "ENT(100X)"}) {
        const TFormuleEtudiee f(formule);
        const TEtude etude = Etudie(f.Fonction(), -10, 10);
        EXPECT_TRUE(etude.Oscillations) << formule;
        // Giving up must leave the lists empty: a partial list would pass for a complete one.
        EXPECT_TRUE(etude.Zeros.empty() && etude.Extremums.empty()) << formule;
    }
}

// f' changes sign twice between two samples of the first pass, both of the same sign.
TEST(Etude, DeuxExtremumsEntreDeuxEchantillons) {
    const TFormuleEtudiee f("(X-0.00123)^3-1E-10*(X-0.00123)");
    const TEtude etude = Etudie(f.Fonction(), -1, 1);
    ASSERT_EQ(etude.Extremums.size(), 2u);
    // With u = x - 0.00123, f = u³ - 1E-10u and f' = 3u² - 1E-10, which vanishes at u =
    // ±√(1E-10/3), about ±5.8E-6. The maximum is on the left.
    const double ecart = std::sqrt(1E-10 / 3);
    EXPECT_TRUE(etude.Extremums[0].Maximum);
    EXPECT_NEAR(etude.Extremums[0].X.Valeur, 0.00123 - ecart, 1E-12);
    EXPECT_FALSE(etude.Extremums[1].Maximum);
    EXPECT_NEAR(etude.Extremums[1].X.Valeur, 0.00123 + ecart, 1E-12);
    // The zeros are at u = 0 and u = ±1E-5, all three within 2E-5 of each other.
    EXPECT_EQ(etude.Zeros.size(), 3u);
}

TEST(Etude, SecantesVersLaTangente) {
    const TFormuleEtudiee f("X^2");
    // Wraps the formula in plain callables, so Secantes is also exercised on a function that is
    // not a TFonctionEtudiee. The lambdas hold f by reference, so f must outlive numerique.
    const TFonctionNumerique numerique{[&](double X) { return f.Fonction().Valeur(X); },
                                       [&](double X) { return f.Fonction().Derivee(X); }};
    const std::vector<TSecante> pentes = Secantes(numerique, 1, 1, 20);
    ASSERT_EQ(pentes.size(), 20u);
    EXPECT_DOUBLE_EQ(pentes[0].Pente.value(), 3);   // (4 - 1) / 1
    EXPECT_DOUBLE_EQ(pentes[1].Pente.value(), 2.5); // h = 0.5
    // For x² at 1 the slope is exactly 2 + h. Halving h from 1, the twentieth is h = 2^-19, about
    // 1.9E-6, hence the tolerance of 1E-5.
    EXPECT_NEAR(pentes.back().Pente.value(), 2, 1E-5);
    const TFormuleEtudiee ln("LN(X)");
    // LN has no value at -1, so the secant has no slope; the entry is still there, but empty.
    EXPECT_FALSE(Secantes(ln.Fonction(), -1)[0].Pente.has_value());
    EXPECT_NEAR(Secantes(ln.Fonction(), 1, 1, 30).back().Pente.value(), 1, 1E-5);
}

} // namespace
