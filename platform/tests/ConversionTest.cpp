#include "platform/Conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct TCasLecture {
    std::string Texte;
    double Valeur;
    std::size_t Position; // 0: a number
};

class ConvertitReelTable : public ::testing::TestWithParam<TCasLecture> {};

TEST_P(ConvertitReelTable, LitLeNombreOuDonneLaPositionDuPremierCaractereFautif) {
    const TCasLecture& cas = GetParam();
    const TConversionReel lu = ConvertitReel(cas.Texte);
    EXPECT_EQ(lu.Position, cas.Position) << cas.Texte;
    EXPECT_DOUBLE_EQ(lu.Valeur, cas.Valeur) << cas.Texte;
}

INSTANTIATE_TEST_SUITE_P(
    Textes, ConvertitReelTable,
    ::testing::Values(
        TCasLecture{"-4.00", -4.0, 0}, TCasLecture{"0.05", 0.05, 0}, TCasLecture{"  -4.5", -4.5, 0},
        TCasLecture{"-45E-1", -4.5, 0}, TCasLecture{"+3", 3.0, 0}, TCasLecture{"2e3", 2000.0, 0},
        TCasLecture{"7.", 7.0, 0}, TCasLecture{"1E+2", 100.0, 0},
        TCasLecture{"1E-400", 0.0, 0}, // too small: reads as zero
        TCasLecture{"abc", 0.0, 1}, TCasLecture{"", 0.0, 1}, TCasLecture{"   ", 0.0, 4},
        TCasLecture{"-4,5", 0.0, 3}, TCasLecture{"-4.5 ", 0.0, 5}, // nothing may follow
        TCasLecture{".5", 0.0, 1}, TCasLecture{"-", 0.0, 2}, TCasLecture{"1E", 0.0, 3},
        TCasLecture{"1E+", 0.0, 4}, TCasLecture{"\t1", 0.0, 1}, // only spaces are blanks
        TCasLecture{"1E400", 0.0, 1},                           // beyond the range of a double
        TCasLecture{"  -1E400", 0.0, 3}));

TEST(EcritReel, EcritDeuxDecimalesAvecUnPointSansBlanc) {
    EXPECT_EQ(EcritReel(-4.0), "-4.00");
    EXPECT_EQ(EcritReel(0.05), "0.05");
    EXPECT_EQ(EcritReel(-4.0 + 20 * 0.05), "-3.00");
    EXPECT_EQ(EcritReel(1234.567), "1234.57");
    EXPECT_EQ(EcritReel(-0.004), "0.00"); // no "-0.00"
    EXPECT_EQ(EcritReel(-1e-15), "0.00");
    EXPECT_EQ(EcritReel(1e20), "100000000000000000000.00");
}

TEST(EcritReel, SesTextesSeRelisentEnLaMemeValeurArrondie) {
    double x = -4.0;
    for (int pas = 0; pas < 200; ++pas, x += 0.05) {
        const std::string texte = EcritReel(x);
        const TConversionReel lu = ConvertitReel(texte);
        ASSERT_EQ(lu.Position, 0u) << texte;
        EXPECT_NEAR(lu.Valeur, x, 0.005) << texte;
    }
}

} // namespace
