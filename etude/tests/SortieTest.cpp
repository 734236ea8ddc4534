/*
 * Checks, character for character, the text written for the study of a function on an interval:
 * zeros, extrema, undefined parts, then a sign table and a variation table. A formula is compiled,
 * studied between two bounds and turned into text, and the result is compared with an expected
 * string written in ASCII and converted by Utf8. Tabs separate the cells and are part of the
 * comparison, so an empty cell gained or lost fails a test.
 */
#include "etude/Sortie.h"
#include "etude/tests/Etudes.h"
#include "etude/tests/Oracle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Separateur is the decimal mark of the numbers written, not the cell separator: with ',' the
// value of 1/X at -2 comes out as -0,5.
std::string Texte(const std::string& Formule, double A, double B, char Separateur = '.') {
    const TFormuleEtudiee f(Formule);
    // ASSERT_TRUE needs a function returning void, so this one, which returns a string, uses the
    // non-fatal check.
    EXPECT_TRUE(f.Compilee) << Formule;
    return TexteEtude(Etudie(f.Fonction(), A, B), Separateur);
}

// f' = 3x^2 - 3 vanishes at -1 and 1, where f is 2 and -2, and f(3) = 27 - 9 = 18. The two tables
// have different columns: zeros of f in the first, zeros of f' in the second.
TEST(SortieEtude, CubiqueDeReference) {
    // Cells alternate between an abscissa and the interval after it, which is why the x rows have
    // an empty cell between two numbers.
    EXPECT_EQ(Utf8("z{e}ros\t-{r}3\t0\t{r}3\n"
                   "maximum\t-1\t2\n"
                   "minimum\t1\t-2\n"
                   "signes\n"
                   "x\t-3\t\t-{r}3\t\t0\t\t{r}3\t\t3\n"
                   "f(x)\t\t-\t0\t+\t0\t-\t0\t+\t\n"
                   "variations\n"
                   "x\t-3\t\t-1\t\t1\t\t3\n"
                   "f'(x)\t\t+\t0\t-\t0\t+\t\n"
                   "f(x)\t-18\t{m}\t2\t{d}\t-2\t{m}\t18\n"),
              Texte("X^3-3X", -3, 3));
}

// The cases fill these fields by position, so a change of order here must be carried into the list
// below. Regle only labels a failure.
struct TCasSortie {
    const char* Regle;
    const char* Formule;
    double A, B;
    char Separateur;
    const char* Attendu; // in the ASCII writing of Utf8
};

class SortieRegles : public ::testing::TestWithParam<TCasSortie> {};

TEST_P(SortieRegles, TexteExact) {
    const TCasSortie& c = GetParam();
    EXPECT_EQ(Utf8(c.Attendu), Texte(c.Formule, c.A, c.B, c.Separateur)) << c.Regle;
}

// The near-double root checks small magnitudes: the roots are 1E-14 apart, so the minimum is
// -(5E-15)^2 = -2.5E-29. A function undefined on the whole interval gives a single line, whereas
// 1/X, which has no zero, keeps an empty zeros line.
INSTANTIATE_TEST_SUITE_P(
    Etude, SortieRegles,
    ::testing::Values(
        TCasSortie{"coin : || dans f'(x), la valeur dans f(x)", "ABS(X-1)", -3, 3, '.',
                   "z{e}ros\t1\nminimum\t1\t0\nsignes\nx\t-3\t\t1\t\t3\nf(x)\t\t+\t0\t+\t\n"
                   "variations\nx\t-3\t\t1\t\t3\nf'(x)\t\t-\t||\t+\t\n"
                   "f(x)\t4\t{d}\t0\t{m}\t2\n"},
        // f is 0 on [0 ; 1[; a jump of a defined f that keeps its sign makes no column in the
        // signs; at 3 the limit from inside, then the value.
        TCasSortie{"sauts : L||R (v), morceaux constants", "ENT(X)", 0, 3, '.',
                   "z{e}ros\t[0 ; 1[\nsignes\nx\t0\t\t1\t\t3\nf(x)\t0\t0\t\t+\t\n"
                   "variations\nx\t0\t\t1\t\t2\t\t3\nf'(x)\t||\t0\t||\t0\t||\t0\t||\n"
                   "f(x)\t0\t{c}\t0||1 (1)\t{c}\t1||2 (2)\t{c}\t2 (3)\n"},
        TCasSortie{"f' nulle sans changer de signe", "X^3", -3, 3, '.',
                   "z{e}ros\t0\nsignes\nx\t-3\t\t0\t\t3\nf(x)\t\t-\t0\t+\t\n"
                   "variations\nx\t-3\t\t0\t\t3\nf'(x)\t\t+\t0\t+\t\n"
                   "f(x)\t-27\t{m}\t0\t{m}\t27\n"},
        TCasSortie{"non d{e}finie sur une partie, limite au bord", "LN(X)", -1, 5, ',',
                   "z{e}ros\t1\nnon d{e}finie sur [-1 ; 0]\nsignes\nx\t0\t\t1\t\t5\n"
                   "f(x)\t||\t-\t0\t+\t\nvariations\nx\t0\t\t5\nf'(x)\t||\t+\t\n"
                   "f(x)\t||-{inf}\t{m}\tln(5)\n"},
        TCasSortie{"valeur interdite", "1/X", -2, 2, ',',
                   "z{e}ros\nnon d{e}finie en\t0\nsignes\nx\t-2\t\t0\t\t2\nf(x)\t\t-\t||\t+\t\n"
                   "variations\nx\t-2\t\t0\t\t2\nf'(x)\t\t-\t||\t-\t\n"
                   "f(x)\t-0,5\t{d}\t-{inf}||+{inf}\t{d}\t0,5\n"},
        TCasSortie{"bord du domaine ou f est d{e}finie", "RAC(X)", -1, 4, '.',
                   "z{e}ros\t0\nnon d{e}finie sur [-1 ; 0[\nsignes\nx\t0\t\t4\nf(x)\t0\t+\t\n"
                   "variations\nx\t0\t\t4\nf'(x)\t||\t+\t\nf(x)\t0\t{m}\t2\n"},
        TCasSortie{"constante nulle puis croissante", "(X+ABS(X))/2", -3, 3, '.',
                   "z{e}ros\t[-3 ; 0]\nsignes\nx\t-3\t\t0\t\t3\nf(x)\t0\t0\t0\t+\t\n"
                   "variations\nx\t-3\t\t0\t\t3\nf'(x)\t0\t0\t||\t+\t\n"
                   "f(x)\t0\t{c}\t0\t{m}\t3\n"},
        TCasSortie{"non d{e}finie sur tout l'intervalle", "RAC(-1-X^2)", -10, 10, ',',
                   "non d{e}finie sur [-10 ; 10]\n"},
        TCasSortie{"trop d'oscillations", "SIN(1000X)", -10, 10, '.', "trop d'oscillations\n"},
        // Two different abscissae are never written alike: more digits where they would be.
        TCasSortie{"abscisses distinctes", "(X-1E-7)*(X-1.0000001E-7)", -1, 1, '.',
                   "z{e}ros\t1E-7\t1.0000001E-7\nminimum\t1.00000005E-7\t-2.5E-29\nsignes\n"
                   "x\t-1\t\t1E-7\t\t1.0000001E-7\t\t1\nf(x)\t\t+\t0\t-\t0\t+\t\n"
                   "variations\nx\t-1\t\t1.00000005E-7\t\t1\nf'(x)\t\t-\t0\t+\t\n"
                   "f(x)\t1\t{d}\t-2.5E-29\t{m}\t1\n"},
        TCasSortie{"z{e}ros voisins de 0", "X^2-1E-30", -1, 1, '.',
                   "z{e}ros\t-1E-15\t1E-15\nminimum\t0\t-1E-30\nsignes\n"
                   "x\t-1\t\t-1E-15\t\t1E-15\t\t1\nf(x)\t\t+\t0\t-\t0\t+\t\n"
                   "variations\nx\t-1\t\t0\t\t1\nf'(x)\t\t-\t0\t+\t\n"
                   "f(x)\t1\t{d}\t-1E-30\t{m}\t1\n"}));

} // namespace
