// The study where its samples cannot see: holes, poles and domain ends between samples or at
// the ends of [a ; b], zeros of a guard's argument, jumps, isolated points, underflow, the ends
// of the doubles, the exact forms. Each case is checked cell by cell against the text worked
// out by hand, against a dense independent sampling of f, and again with [a ; b] moved by a
// fraction of a sample step (the points strictly inside must not change).
#include "etude/Etude.h"
#include "etude/Sortie.h"
#include "etude/tests/Etudes.h"
#include "etude/tests/Oracle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// Multiplied to give interval bounds such as -2 * Pi, which are only the doubles nearest to the
// multiples. The expected texts still print those ends as -2{pi} and 2{pi}, so the cases also
// require the study to recognise a bound that is a rounded multiple of pi.
constexpr double Pi = std::numbers::pi;

// One row of the table of cases. It holds plain pointers and owns nothing, so its texts must
// outlive the tests; string literals do. A copy made by GoogleTest shares the same literals.
struct TCasExact {
    // Becomes the last part of the test's name, so GoogleTest needs it non-empty, unique in the
    // list and made of ASCII letters, digits or underscores.
    const char* Nom;
    const char* Formule;
    // A must be below B: the sample step and the inner window are both derived from the
    // difference, and with A above B the window would hold no point at all.
    double A, B;
    // Cells are separated by tabs. {m}, {d} and {c} stand between two values for a rise, a fall
    // and a constant stretch; || stands where f is undefined, or between a left and a right limit.
    // A value in parentheses is f at the point itself: for ENT(X) at -1, "-2||-1 (-1)" reads left
    // limit -2, right limit -1, value -1.
    const char* Texte; // the --etude text, in the ASCII writing of Utf8
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TCasExact. Without it a failing parameter would be printed as the raw bytes of the struct,
// mostly pointers that mean nothing to the reader.
void PrintTo(const TCasExact& Cas, std::ostream* Flux) {
    *Flux << Cas.Nom;
}

// What the study says strictly inside [De ; A]: the single zeros, the extremums, the points
// where f is undefined, the isolated points and the discontinuities, as texts.
std::vector<std::string> Interieur(const TEtude& E, double De, double A) {
    // The kinds are appended in a fixed order, and each kind keeps the study's own order, so two
    // lists can be compared as whole vectors. Texts are compared rather than doubles because
    // samples at other places may lead to the same point with different last bits.
    std::vector<std::string> lignes;
    // Strict at both ends: a point exactly on De or A is left out. The captured bounds serve every
    // loop below, so all kinds are cut by the same window.
    auto dedans = [&](const TForme& X) { return X.Valeur > De && X.Valeur < A; };
    for (const TForme& z : E.Zeros) {
        // Each kind has its own prefix, so a point that changes kind, say from a zero to an
        // undefined point at the same abscissa, still makes the lists differ.
        if (dedans(z)) {
            lignes.push_back("z " + TexteForme(z, '.'));
        }
    }
    for (const TIntervalle& z : E.ZerosIntervalles) {
        // Both ends must lie inside. A stretch of zeros running out of the window could be cut by
        // the end of [a ; b], and its text would then change with the shift. For ENT(X), a window
        // holding both 0 and 1 gives "z [0 ; 1[".
        if (dedans(z.De) && dedans(z.A)) {
            lignes.push_back("z " + TexteIntervalle(z, '.'));
        }
    }
    for (const TExtremum& e : E.Extremums) {
        if (dedans(e.X)) {
            // The value is written beside the abscissa, so an extremum found at the right place
            // with a wrong height is still seen. X^2-1 gives "min 0 -1".
            lignes.push_back((e.Maximum ? "max " : "min ") + TexteForme(e.X, '.') + " " +
                             TexteForme(e.Y, '.'));
        }
    }
    // Single undefined points only. Whole undefined stretches are left to the full text: the one
    // of LN(LN(LN(X))) on [0 ; 20] is [0 ; e], whose left end is the bound itself and moves with
    // it.
    for (const TForme& x : E.Interdites) {
        if (dedans(x)) {
            lignes.push_back("interdit " + TexteForme(x, '.'));
        }
    }
    // For X^X on [-2 ; 2] the isolated points are -2 and -1. The first is the bound, hence outside
    // any inner window; the second gives "isole -1", and must be found again when the samples no
    // longer fall on it.
    for (const TForme& x : E.Isolees) {
        if (dedans(x)) {
            lignes.push_back("isole " + TexteForme(x, '.'));
        }
    }
    for (const TDiscontinuite& d : E.Discontinuites) {
        if (dedans(d.X)) {
            // The two one-sided limits are part of the line, so a jump with a wrong side differs
            // too. A jump from 0 to 1 at x = 1 reads "saut 1 0||1".
            lignes.push_back("saut " + TexteForme(d.X, '.') + " " + TexteForme(d.Gauche, '.') +
                             "||" + TexteForme(d.Droite, '.'));
        }
    }
    // An empty list is a useful result: X*RAC(X) on [0 ; 4] has its only zero at the bound, so the
    // shifted studies are then required to report no point inside.
    return lignes;
}

// Holds no state of its own: each case is a separate test that gets its row through GetParam(), so
// one failing case does not stop the others.
class EtudeExacte : public ::testing::TestWithParam<TCasExact> {};

// The unshifted study is used twice: its full text is compared with the one written by hand, then
// its inner points become the reference for the shifted studies. The checks are EXPECT ones, so a
// single run reports every difference of a case.
TEST_P(EtudeExacte, CelluleParCelleEtQuandLesEchantillonsSeDecalent) {
    const TCasExact& c = GetParam();
    const TFormuleEtudiee f(c.Formule);
    // Stops the case at once, since nothing below means anything for a formula that did not
    // compile.
    ASSERT_TRUE(f.Compilee) << c.Formule;
    const TEtude etude = Etudie(f.Fonction(), c.A, c.B);
    // Utf8 turns the ASCII marks such as {e} or {inf} into the characters the study writes. The
    // whole text is compared, so an extra row or a missing empty cell fails as well.
    EXPECT_EQ(TexteEtude(etude, '.'), Utf8(c.Texte));
    // Does not use the expected text, so an error made both in the study and in the text written
    // by hand can still show up here.
    CompareAvecEchantillonDense(f.Fonction(), etude);
    // The same points inside, wherever the samples fall.
    const double pas = c.B / IntervallesEchantillon - c.A / IntervallesEchantillon;
    // The step above divides each bound before subtracting: for [-1E308 ; 1E308], B - A would be
    // 2E308, beyond the doubles. Three steps of margin exceed the largest shift, 0.61 step, so the
    // window stays at least 3 - 0.61 = 2.39 steps from the ends of every shifted interval.
    const double marge = 3 * pas;
    // Taken with the same window as the shifted studies below. Without the margin, a point near a
    // or b could enter or leave the interval with the shift, and the lists would differ for no
    // error.
    const std::vector<std::string> attendu = Interieur(etude, c.A + marge, c.B - marge);
    // None is a whole number of steps, which would bring the samples back onto the same points.
    // With 0.5, a point that fell on a sample ends up halfway between two.
    for (const double decalage : {0.37, -0.61, 0.5}) {
        // Both bounds move by the same amount, so the interval keeps its width and the samples
        // their spacing, up to rounding: only their position changes.
        const double a = c.A + decalage * pas, b = c.B + decalage * pas;
        const TEtude decalee = Etudie(f.Fonction(), a, b);
        // The full texts cannot be compared here, because the end columns change with the bounds:
        // X^2-4X+1 is 6 at -1 but not at a shifted bound.
        EXPECT_EQ(Interieur(decalee, c.A + marge, c.B - marge), attendu)
            << c.Formule << " sur [" << a << " ; " << b << "]";
        // A shifted study has no text worked out by hand, so apart from its inner points this is
        // what checks it.
        CompareAvecEchantillonDense(f.Fonction(), decalee);
    }
}

// The expected texts follow from short hand calculations. (X^2-1)/(X-1) equals X+1 away from 1,
// hence the hole "2||2". EXP(X^2) passes the largest double once X^2 exceeds about 709.78, near
// |X| = 26.64, so its ends at 30 read +{inf} without a jump. EXP(X) at -800 rounds to 0, so
// EXP(X)-1E-300 is flat in doubles there, yet one rising stretch is expected, with its zero at
// -300 ln 10 = -690.775528. The final lambda names each test after its Nom, which lets a filter
// select one case.
INSTANTIATE_TEST_SUITE_P(
    Cas, EtudeExacte,
    ::testing::Values(
        TCasExact{"TrouEntreDeuxEchantillons", "(X^2-1)/(X-1)", -3, 3,
                  "z{e}ros\t-1\n"
                  "non d{e}finie en\t1\n"
                  "signes\n"
                  "x\t-3\t\t-1\t\t1\t\t3\n"
                  "f(x)\t\t-\t0\t+\t||\t+\t\n"
                  "variations\n"
                  "x\t-3\t\t1\t\t3\n"
                  "f'(x)\t\t+\t||\t+\t\n"
                  "f(x)\t-2\t{m}\t2||2\t{m}\t4\n"},
        TCasExact{"TrouEtPole", "(X^2-4)/(X^2-2X)", -3, 3,
                  "z{e}ros\t-2\n"
                  "non d{e}finie en\t0\t2\n"
                  "signes\n"
                  "x\t-3\t\t-2\t\t0\t\t2\t\t3\n"
                  "f(x)\t\t+\t0\t-\t||\t+\t||\t+\t\n"
                  "variations\n"
                  "x\t-3\t\t0\t\t2\t\t3\n"
                  "f'(x)\t\t-\t||\t-\t||\t-\t\n"
                  "f(x)\t1/3\t{d}\t-{inf}||+{inf}\t{d}\t2||2\t{d}\t5/3\n"},
        TCasExact{
            "PolesAuxBordsDeLIntervalle", "1/SIN(X)", -2 * Pi, 2 * Pi,
            "z{e}ros\n"
            "minimum\t-3{pi}/2\t1\n"
            "maximum\t-{pi}/2\t-1\n"
            "minimum\t{pi}/2\t1\n"
            "maximum\t3{pi}/2\t-1\n"
            "non d{e}finie en\t-2{pi}\t-{pi}\t0\t{pi}\t2{pi}\n"
            "signes\n"
            "x\t-2{pi}\t\t-{pi}\t\t0\t\t{pi}\t\t2{pi}\n"
            "f(x)\t||\t+\t||\t-\t||\t+\t||\t-\t||\n"
            "variations\n"
            "x\t-2{pi}\t\t-3{pi}/2\t\t-{pi}\t\t-{pi}/2\t\t0\t\t{pi}/2\t\t{pi}\t\t3{pi}/2\t\t2{pi}\n"
            "f'(x)\t||\t-\t0\t+\t||\t+\t0\t-\t||\t-\t0\t+\t||\t+\t0\t-\t||\n"
            "f(x)\t||+{inf}\t{d}\t1\t{m}\t+{inf}||-{inf}\t{m}\t-1\t{d}\t-{inf}||+{inf}\t{d}\t1\t{m}"
            "\t+{inf}||-{inf}\t{m}\t-1\t{d}\t-{inf}||\n"},
        TCasExact{
            "ZerosDeLArgumentDeAbs", "ABS(SIN(X))", -2 * Pi, 2 * Pi,
            "z{e}ros\t-2{pi}\t-{pi}\t0\t{pi}\t2{pi}\n"
            "maximum\t-3{pi}/2\t1\n"
            "minimum\t-{pi}\t0\n"
            "maximum\t-{pi}/2\t1\n"
            "minimum\t0\t0\n"
            "maximum\t{pi}/2\t1\n"
            "minimum\t{pi}\t0\n"
            "maximum\t3{pi}/2\t1\n"
            "signes\n"
            "x\t-2{pi}\t\t-{pi}\t\t0\t\t{pi}\t\t2{pi}\n"
            "f(x)\t0\t+\t0\t+\t0\t+\t0\t+\t0\n"
            "variations\n"
            "x\t-2{pi}\t\t-3{pi}/2\t\t-{pi}\t\t-{pi}/2\t\t0\t\t{pi}/2\t\t{pi}\t\t3{pi}/2\t\t2{pi}\n"
            "f'(x)\t||\t+\t0\t-\t||\t+\t0\t-\t||\t+\t0\t-\t||\t+\t0\t-\t||\n"
            "f(x)\t0\t{m}\t1\t{d}\t0\t{m}\t1\t{d}\t0\t{m}\t1\t{d}\t0\t{m}\t1\t{d}\t0\n"},
        TCasExact{"BordDuDomaineEnE", "LN(LN(LN(X)))", 0, 20,
                  "z{e}ros\t15.154262\n"
                  "non d{e}finie sur [0 ; e]\n"
                  "signes\n"
                  "x\te\t\t15.154262\t\t20\n"
                  "f(x)\t||\t-\t0\t+\t\n"
                  "variations\n"
                  "x\te\t\t20\n"
                  "f'(x)\t||\t+\t\n"
                  "f(x)\t||-{inf}\t{m}\t0.092751\n"},
        TCasExact{"SautAuBordEtZerosSurUnIntervalle", "ENT(X)", -2, 2,
                  "z{e}ros\t[0 ; 1[\n"
                  "signes\n"
                  "x\t-2\t\t0\t\t1\t\t2\n"
                  "f(x)\t\t-\t0\t0\t\t+\t\n"
                  "variations\n"
                  "x\t-2\t\t-1\t\t0\t\t1\t\t2\n"
                  "f'(x)\t||\t0\t||\t0\t||\t0\t||\t0\t||\n"
                  "f(x)\t-2\t{c}\t-2||-1 (-1)\t{c}\t-1||0 (0)\t{c}\t0||1 (1)\t{c}\t1 (2)\n"},
        TCasExact{"ZerosEtExtremumsDesSautsDeFrac", "FRAC(X)", -2, 2,
                  "z{e}ros\t-2\t-1\t0\t1\t2\n"
                  "maximum\t-1\t0\n"
                  "minimum\t1\t0\n"
                  "signes\n"
                  "x\t-2\t\t-1\t\t0\t\t1\t\t2\n"
                  "f(x)\t0\t-\t0\t-\t0\t+\t0\t+\t0\n"
                  "variations\n"
                  "x\t-2\t\t-1\t\t1\t\t2\n"
                  "f'(x)\t||\t+\t||\t+\t||\t+\t||\n"
                  "f(x)\t-1 (0)\t{m}\t0||-1 (0)\t{m}\t1||0 (0)\t{m}\t1 (0)\n"},
        TCasExact{"SautsSansColonneDansLesSignes", "X-ENT(X)", -2, 2,
                  "z{e}ros\t-2\t-1\t0\t1\t2\n"
                  "minimum\t-1\t0\n"
                  "minimum\t0\t0\n"
                  "minimum\t1\t0\n"
                  "signes\n"
                  "x\t-2\t\t-1\t\t0\t\t1\t\t2\n"
                  "f(x)\t0\t+\t0\t+\t0\t+\t0\t+\t0\n"
                  "variations\n"
                  "x\t-2\t\t-1\t\t0\t\t1\t\t2\n"
                  "f'(x)\t||\t+\t||\t+\t||\t+\t||\t+\t||\n"
                  "f(x)\t0\t{m}\t1||0 (0)\t{m}\t1||0 (0)\t{m}\t1||0 (0)\t{m}\t1 (0)\n"},
        TCasExact{"DeriveeParLesLimitesEnUnBord", "X*RAC(X)", 0, 4,
                  "z{e}ros\t0\n"
                  "signes\n"
                  "x\t0\t\t4\n"
                  "f(x)\t0\t+\t\n"
                  "variations\n"
                  "x\t0\t\t4\n"
                  "f'(x)\t0\t+\t\n"
                  "f(x)\t0\t{m}\t8\n"},
        TCasExact{"TrouSansMorceauConstant", "SIN(X)/X", -10, 10,
                  "z{e}ros\t-3{pi}\t-2{pi}\t-{pi}\t{pi}\t2{pi}\t3{pi}\n"
                  "maximum\t-7.725252\t0.128375\n"
                  "minimum\t-4.493409\t-0.217234\n"
                  "minimum\t4.493409\t-0.217234\n"
                  "maximum\t7.725252\t0.128375\n"
                  "non d{e}finie en\t0\n"
                  "signes\n"
                  "x\t-10\t\t-3{pi}\t\t-2{pi}\t\t-{pi}\t\t0\t\t{pi}\t\t2{pi}\t\t3{pi}\t\t10\n"
                  "f(x)\t\t-\t0\t+\t0\t-\t0\t+\t||\t+\t0\t-\t0\t+\t0\t-\t\n"
                  "variations\n"
                  "x\t-10\t\t-7.725252\t\t-4.493409\t\t0\t\t4.493409\t\t7.725252\t\t10\n"
                  "f'(x)\t\t+\t0\t-\t0\t+\t||\t-\t0\t+\t0\t-\t\n"
                  "f(x)\t-0.054402\t{m}\t0.128375\t{d}\t-0.217234\t{m}\t1||1\t{d}\t-0.217234\t{m}"
                  "\t0.128375\t{d}\t-0.054402\n"},
        TCasExact{"QuinzeChiffresAuPlus", "X^2-1", -1E6, 1E6,
                  "z{e}ros\t-1\t1\n"
                  "minimum\t0\t-1\n"
                  "signes\n"
                  "x\t-1000000\t\t-1\t\t1\t\t1000000\n"
                  "f(x)\t\t+\t0\t-\t0\t+\t\n"
                  "variations\n"
                  "x\t-1000000\t\t0\t\t1000000\n"
                  "f'(x)\t\t-\t0\t+\t\n"
                  "f(x)\t999999999999\t{d}\t-1\t{m}\t999999999999\n"},
        TCasExact{"NotationEDesPetitsNombres", "X^2-1E-14", -10, 10,
                  "z{e}ros\t-1E-7\t1E-7\n"
                  "minimum\t0\t-1E-14\n"
                  "signes\n"
                  "x\t-10\t\t-1E-7\t\t1E-7\t\t10\n"
                  "f(x)\t\t+\t0\t-\t0\t+\t\n"
                  "variations\n"
                  "x\t-10\t\t0\t\t10\n"
                  "f'(x)\t\t-\t0\t+\t\n"
                  "f(x)\t100\t{d}\t-1E-14\t{m}\t100\n"},
        TCasExact{"IntervalleAuxLimitesDesDoubles", "X", -1E308, 1E308,
                  "z{e}ros\t0\n"
                  "signes\n"
                  "x\t-1E308\t\t0\t\t1E308\n"
                  "f(x)\t\t-\t0\t+\t\n"
                  "variations\n"
                  "x\t-1E308\t\t1E308\n"
                  "f'(x)\t\t+\t\n"
                  "f(x)\t-1E308\t{m}\t1E308\n"},
        TCasExact{"PointsIsoles", "X^X", -2, 2,
                  "z{e}ros\n"
                  "minimum\t1/e\t0.692201\n"
                  "non d{e}finie sur ]-2 ; -1[ {u} ]-1 ; 0[\n"
                  "points isol{e}s\t-2\t-1\n"
                  "signes\n"
                  "x\t0\t\t2\n"
                  "f(x)\t\t+\t\n"
                  "variations\n"
                  "x\t0\t\t1/e\t\t2\n"
                  "f'(x)\t||\t-\t0\t+\t\n"
                  "f(x)\t1\t{d}\t0.692201\t{m}\t4\n"},
        TCasExact{"DefinieSeulementEnUnPoint", "RAC(-X^2)", -3, 3,
                  "z{e}ros\n"
                  "non d{e}finie sur [-3 ; 0[ {u} ]0 ; 3]\n"
                  "d{e}finie seulement en\t0\n"},
        TCasExact{"DeriveeQuiSousDeborde", "EXP(X)-1E-300", -800, 0,
                  "z{e}ros\t-690.775528\n"
                  "signes\n"
                  "x\t-800\t\t-690.775528\t\t0\n"
                  "f(x)\t\t-\t0\t+\t\n"
                  "variations\n"
                  "x\t-800\t\t0\n"
                  "f'(x)\t\t+\t\n"
                  "f(x)\t-1E-300\t{m}\t1\n"},
        TCasExact{"PuissanceQuiSousDeborde", "X^51", -2, 2,
                  "z{e}ros\t0\n"
                  "signes\n"
                  "x\t-2\t\t0\t\t2\n"
                  "f(x)\t\t-\t0\t+\t\n"
                  "variations\n"
                  "x\t-2\t\t0\t\t2\n"
                  "f'(x)\t\t+\t0\t+\t\n"
                  "f(x)\t-2.2518E15\t{m}\t0\t{m}\t2.2518E15\n"},
        TCasExact{"TrouDeExpMoinsUnSurX", "(EXP(X)-1)/X", -10, 10,
                  "z{e}ros\n"
                  "non d{e}finie en\t0\n"
                  "signes\n"
                  "x\t-10\t\t0\t\t10\n"
                  "f(x)\t\t+\t||\t+\t\n"
                  "variations\n"
                  "x\t-10\t\t0\t\t10\n"
                  "f'(x)\t\t+\t||\t+\t\n"
                  "f(x)\t0.099995\t{m}\t1||1\t{m}\t2202.546579\n"},
        TCasExact{"TrouDeLnUnPlusXSurX", "LN(1+X)/X", -0.9, 10,
                  "z{e}ros\n"
                  "non d{e}finie en\t0\n"
                  "signes\n"
                  "x\t-0.9\t\t0\t\t10\n"
                  "f(x)\t\t+\t||\t+\t\n"
                  "variations\n"
                  "x\t-0.9\t\t0\t\t10\n"
                  "f'(x)\t\t-\t||\t-\t\n"
                  "f(x)\t2.558428\t{d}\t1||1\t{d}\t0.23979\n"},
        TCasExact{"TrouDeXSurX", "X/X", -0.5, 1,
                  "z{e}ros\n"
                  "non d{e}finie en\t0\n"
                  "signes\n"
                  "x\t-0.5\t\t0\t\t1\n"
                  "f(x)\t\t+\t||\t+\t\n"
                  "variations\n"
                  "x\t-0.5\t\t0\t\t1\n"
                  "f'(x)\t0\t0\t||\t0\t0\n"
                  "f(x)\t1\t{c}\t1||1\t{c}\t1\n"},
        TCasExact{"TrouDeSinXSurXPres", "SIN(X)/X", -0.5, 1,
                  "z{e}ros\n"
                  "non d{e}finie en\t0\n"
                  "signes\n"
                  "x\t-0.5\t\t0\t\t1\n"
                  "f(x)\t\t+\t||\t+\t\n"
                  "variations\n"
                  "x\t-0.5\t\t0\t\t1\n"
                  "f'(x)\t\t+\t||\t-\t\n"
                  "f(x)\t0.958851\t{m}\t1||1\t{d}\t0.841471\n"},
        TCasExact{"DeuxPointsInterditsAuxBords", "ARGTH(X)", -1, 1,
                  "z{e}ros\t0\n"
                  "non d{e}finie en\t-1\t1\n"
                  "signes\n"
                  "x\t-1\t\t0\t\t1\n"
                  "f(x)\t||\t-\t0\t+\t||\n"
                  "variations\n"
                  "x\t-1\t\t1\n"
                  "f'(x)\t||\t+\t||\n"
                  "f(x)\t||-{inf}\t{m}\t+{inf}||\n"},
        TCasExact{"PointInterditAuBord", "X*LN(X)", 0, 5,
                  "z{e}ros\t1\n"
                  "minimum\t1/e\t-1/e\n"
                  "non d{e}finie en\t0\n"
                  "signes\n"
                  "x\t0\t\t1\t\t5\n"
                  "f(x)\t||\t-\t0\t+\t\n"
                  "variations\n"
                  "x\t0\t\t1/e\t\t5\n"
                  "f'(x)\t||\t-\t0\t+\t\n"
                  "f(x)\t||0\t{d}\t-1/e\t{m}\t8.04719\n"},
        TCasExact{"FormeExponentielle", "X*EXP(-X)", -1, 5,
                  "z{e}ros\t0\n"
                  "maximum\t1\t1/e\n"
                  "signes\n"
                  "x\t-1\t\t0\t\t5\n"
                  "f(x)\t\t-\t0\t+\t\n"
                  "variations\n"
                  "x\t-1\t\t1\t\t5\n"
                  "f'(x)\t\t+\t0\t-\t\n"
                  "f(x)\t-e\t{m}\t1/e\t{d}\t0.03369\n"},
        TCasExact{"FormesRacineSomme", "X^2-4X+1", -1, 5,
                  "z{e}ros\t2-{r}3\t2+{r}3\n"
                  "minimum\t2\t-3\n"
                  "signes\n"
                  "x\t-1\t\t2-{r}3\t\t2+{r}3\t\t5\n"
                  "f(x)\t\t+\t0\t-\t0\t+\t\n"
                  "variations\n"
                  "x\t-1\t\t2\t\t5\n"
                  "f'(x)\t\t-\t0\t+\t\n"
                  "f(x)\t6\t{d}\t-3\t{m}\t6\n"},
        TCasExact{"FormeE", "LN(X)-1", 0.5, 5,
                  "z{e}ros\te\n"
                  "signes\n"
                  "x\t0.5\t\te\t\t5\n"
                  "f(x)\t\t-\t0\t+\t\n"
                  "variations\n"
                  "x\t0.5\t\t5\n"
                  "f'(x)\t\t+\t\n"
                  "f(x)\t-1.693147\t{m}\t0.609438\n"},
        TCasExact{"TrouEtBordDuDomaineDansLeRepereDeDepart", "LN(1+X)/X", -1390.078125, 1390.078125,
                  "z{e}ros\n"
                  "non d{e}finie sur [-1390.078125 ; -1]\n"
                  "non d{e}finie en\t0\n"
                  "signes\n"
                  "x\t-1\t\t0\t\t1390.078125\n"
                  "f(x)\t||\t+\t||\t+\t\n"
                  "variations\n"
                  "x\t-1\t\t0\t\t1390.078125\n"
                  "f'(x)\t||\t-\t||\t-\t\n"
                  "f(x)\t||+{inf}\t{d}\t1||1\t{d}\t0.005207\n"},
        // Beyond the doubles f is defined: +inf there, and no jump where it goes beyond them.
        TCasExact{"TrouEtDepassementDansLeRepereDeDepart", "(EXP(X)-1)/X", -1390.078125,
                  1390.078125,
                  "z{e}ros\n"
                  "non d{e}finie en\t0\n"
                  "signes\n"
                  "x\t-1390.078125\t\t0\t\t1390.078125\n"
                  "f(x)\t\t+\t||\t+\t\n"
                  "variations\n"
                  "x\t-1390.078125\t\t0\t\t1390.078125\n"
                  "f'(x)\t\t+\t||\t+\t\n"
                  "f(x)\t0.000719\t{m}\t1||1\t{m}\t+{inf}\n"},
        TCasExact{"DepassementAuxDeuxBouts", "EXP(X^2)", -30, 30,
                  "z{e}ros\n"
                  "minimum\t0\t1\n"
                  "signes\n"
                  "x\t-30\t\t30\n"
                  "f(x)\t\t+\t\n"
                  "variations\n"
                  "x\t-30\t\t0\t\t30\n"
                  "f'(x)\t\t-\t0\t+\t\n"
                  "f(x)\t+{inf}\t{d}\t1\t{m}\t+{inf}\n"},
        TCasExact{"DepassementPresDUnPole", "EXP(1/X)", -1, 1,
                  "z{e}ros\n"
                  "non d{e}finie en\t0\n"
                  "signes\n"
                  "x\t-1\t\t0\t\t1\n"
                  "f(x)\t\t+\t||\t+\t\n"
                  "variations\n"
                  "x\t-1\t\t0\t\t1\n"
                  "f'(x)\t\t-\t||\t-\t\n"
                  "f(x)\t1/e\t{d}\t0||+{inf}\t{d}\te\n"},
        TCasExact{"DepassementAPresUnPolePuisMinimum", "X*EXP(1/X)", -1, 2,
                  "z{e}ros\n"
                  "minimum\t1\te\n"
                  "non d{e}finie en\t0\n"
                  "signes\n"
                  "x\t-1\t\t0\t\t2\n"
                  "f(x)\t\t-\t||\t+\t\n"
                  "variations\n"
                  "x\t-1\t\t0\t\t1\t\t2\n"
                  "f'(x)\t\t+\t||\t-\t0\t+\t\n"
                  "f(x)\t-1/e\t{m}\t0||+{inf}\t{d}\te\t{m}\t3.297443\n"},
        TCasExact{"PolesDeTan", "TAN(X)", -4, 4,
                  "z{e}ros\t-{pi}\t0\t{pi}\n"
                  "non d{e}finie en\t-{pi}/2\t{pi}/2\n"
                  "signes\n"
                  "x\t-4\t\t-{pi}\t\t-{pi}/2\t\t0\t\t{pi}/2\t\t{pi}\t\t4\n"
                  "f(x)\t\t-\t0\t+\t||\t-\t0\t+\t||\t-\t0\t+\t\n"
                  "variations\n"
                  "x\t-4\t\t-{pi}/2\t\t{pi}/2\t\t4\n"
                  "f'(x)\t\t+\t||\t+\t||\t+\t\n"
                  "f(x)\t-1.157821\t{m}\t+{inf}||-{inf}\t{m}\t+{inf}||-{inf}\t{m}\t1.157821\n"}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

} // namespace

namespace {

// On the fuzzer's seed formulas and a few hostile ones, at ordinary and extreme intervals: the
// study ends, and its tables are well formed (abscissae strictly increasing, 2n + 1 cells per
// row for n intervals, the zeros in order and inside [a ; b]).
TEST(EtudeExacte, TablesBienFormeesSurLeCorpus) {
    // These have no expected text; only the shape of the result is checked. The last one is
    // extremely flat around 0: its zero is at 1E-300 to the power 1/51, about 1.3E-6, while at 0
    // itself it is only -1E-300.
    std::vector<std::string> formules{"1/SIN(X)",   "ENT(X)^(X/X)",       "X^X",
                                      "RAC(-X^2)",  "LN(LN(LN(X)))",      "FRAC(X)*ARRONDI(X)",
                                      "TAN(X)/X",   "ARGTH(X)+ARCSIN(X)", "(EXP(X)-1)/X",
                                      "X^51-1E-300"};
    // The macro must be defined by the build as the path of the seed directory. If the directory
    // cannot be opened, the iterator throws and the test fails rather than passing on the list
    // above alone. The order of the entries is unspecified, so nothing below depends on it.
    for (const auto& graine : std::filesystem::directory_iterator(KORMALIX_CORPUS)) {
        // Binary mode keeps the bytes as they are, including line ends and bytes outside ASCII
        // such as the engine's square sign 0xB2.
        std::ifstream fichier(graine.path(), std::ios::binary);
        // Takes the whole file as one formula, with no trimming and no splitting into lines.
        formules.emplace_back(std::istreambuf_iterator<char>(fichier),
                              std::istreambuf_iterator<char>());
    }
    // In turn: an ordinary interval, a small one not centred on 0, one whose width overflows a
    // double, one only 1E-7 wide, and a lopsided one where EXP(X) underflows at the left end and
    // overflows at the right.
    const std::pair<double, double> intervalles[] = {
        {-10, 10}, {-1E-3, 2E-3}, {-1E308, 1E308}, {0.5, 0.5000001}, {-800, 1E5}};
    for (const std::string& formule : formules) {
        // Compiled once and then studied on all five intervals.
        const TFormuleEtudiee f(formule);
        // A fuzzer's seed need not be a valid formula, so one that does not compile is passed over
        // instead of failing the test.
        if (!f.Compilee) {
            continue;
        }
        for (const auto& [a, b] : intervalles) {
            const TEtude e = Etudie(f.Fonction(), a, b);
            // Both tables obey the same rules of shape, so one loop checks them through pointers,
            // without copying them.
            for (const TTableau* t : {&e.Signes, &e.Variations}) {
                // Starting at 1 and looking back means a table with no abscissa or a single one is
                // simply passed over, with no unsigned subtraction that could wrap.
                for (std::size_t i = 1; i < t->Abscisses.size(); ++i) {
                    // Strict, so the same abscissa twice in a row fails: it would make a column of
                    // zero width. A NaN fails too, as every ordered comparison with it is false.
                    EXPECT_LT(t->Abscisses[i - 1].Valeur, t->Abscisses[i].Valeur)
                        << formule << " sur [" << a << " ; " << b << "]";
                }
                for (const TLigneTableau& ligne : t->Lignes) {
                    // n intervals have n + 1 abscissae and need 2n + 1 cells, one per abscissa and
                    // one per interval, hence cells + 1 = 2 * abscissae. With the abscissae -3,
                    // -1, 1 and 3 a row has 7 cells, and 7 + 1 = 2 * 4. Cells left empty count
                    // too.
                    EXPECT_EQ(ligne.Cellules.size() + 1, 2 * t->Abscisses.size())
                        << formule << " sur [" << a << " ; " << b << "] " << ligne.Nom;
                }
            }
            for (std::size_t i = 0; i < e.Zeros.size(); ++i) {
                // The interval is closed, since a zero at a bound is listed: ABS(SIN(X)) on [-2 pi
                // ; 2 pi] has one at each end.
                EXPECT_TRUE(e.Zeros[i].Valeur >= a && e.Zeros[i].Valeur <= b) << formule;
                if (i > 0) {
                    // Strict order also rules out duplicates, such as one zero reached from the
                    // two samples around it and kept twice.
                    EXPECT_LT(e.Zeros[i - 1].Valeur, e.Zeros[i].Valeur) << formule;
                }
            }
            // Also runs the writer on every study, including those with no zero or no table, as
            // for RAC(-X^2), where some lines are still expected.
            EXPECT_FALSE(TexteEtude(e, '.').empty()) << formule;
        }
    }
}

} // namespace
