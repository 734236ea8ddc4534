// The study at the ends of the doubles: intervals next to +-1E308 (where the midpoints of a
// search overflow) or reaching past +-1E297 (where a candidate's abscissa is not a number).
// Each study ends (a search that never settled hung, a NaN candidate filled the memory) and
// tells what a reading by hand gives.
#include "etude/Position.h"
#include "etude/tests/Etudes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(EtudeAuxExtremes, LaPositionPresDe1E308SeTermineEtDitQuiEstAuDessus) {
    // x and 1/x: f - g = x - 1/x > 0 there; x³ and x: x³ overflows, undefined.
    for (const double Signe : {1.0, -1.0}) {
        const double A = Signe > 0 ? 0.999999999E308 : -1.000000001E308;
        const double B = Signe > 0 ? 1.000000001E308 : -0.999999999E308;
        const TFormuleEtudiee f("X");
        const TFormuleEtudiee g("1/X");
        const TPosition p = EtudiePosition(f.Fonction(), g.Fonction(), A, B);
        EXPECT_TRUE(p.Intersections.empty()) << Signe;
        ASSERT_EQ((Signe > 0 ? p.Dessus : p.Dessous).size(), 1u) << Signe;
        EXPECT_TRUE((Signe > 0 ? p.Dessous : p.Dessus).empty()) << Signe;
    }
}

TEST(EtudeAuxExtremes, LEtudeDUneFonctionPresDe1E308SeTermine) {
    for (const char* Formule : {"X", "-X", "X-1/X", "X-1E308", "1/X"}) {
        const TFormuleEtudiee f(Formule);
        const TEtude e = Etudie(f.Fonction(), 0.999999999E308, 1.000000001E308);
        EXPECT_TRUE(e.Definie) << Formule;
        EXPECT_FALSE(e.Oscillations) << Formule;
        for (const TForme& x : e.Zeros) {
            EXPECT_TRUE(x.Valeur >= e.A && x.Valeur <= e.B) << Formule;
        }
        for (const TExtremum& m : e.Extremums) {
            EXPECT_TRUE(m.X.Valeur > e.A && m.X.Valeur < e.B) << Formule;
        }
    }
    // x - 1E308 vanishes at 1E308 itself, and nowhere else there.
    const TFormuleEtudiee f("X-1E308");
    const TEtude e = Etudie(f.Fonction(), 0.999999999E308, 1.000000001E308);
    ASSERT_EQ(e.Zeros.size(), 1u);
    EXPECT_DOUBLE_EQ(e.Zeros[0].Valeur, 1E308); // the engine reads 1E308 within an ulp or two
}

TEST(EtudeAuxExtremes, LaPositionSurMoinsEtPlus1E297SeTermine) {
    // x against 1/(x - 1E-300): at this scale (1E285 the least distance told apart) f - g is
    // negative on the left half and positive on the right one; what happens near 0 is too fine.
    const double A = -1.0000033130904365E297, B = 1.0000033130904365E297;
    const TFormuleEtudiee f("X");
    const TFormuleEtudiee g("1/(X-1E-300)");
    const TPosition p = EtudiePosition(f.Fonction(), g.Fonction(), A, B);
    ASSERT_EQ(p.Dessous.size(), 1u);
    ASSERT_EQ(p.Dessus.size(), 1u);
    EXPECT_EQ(p.Dessous[0].De.Valeur, A);
    EXPECT_EQ(p.Dessus[0].A.Valeur, B);
    EXPECT_LE(std::abs(p.Dessous[0].A.Valeur), 1E285);
    EXPECT_LE(std::abs(p.Dessus[0].De.Valeur), 1E285);
}

} // namespace
