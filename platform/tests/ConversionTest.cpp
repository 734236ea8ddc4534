/*
 * Checks how reals are read from and written to text, and how spaces around French punctuation
 * become narrow no-break ones. A table of texts goes through ConvertitReel, and both the value and
 * the position of the first fault are compared. EcritReel is tested alone, then by giving its
 * output back to ConvertitReel. EspacesFines is compared with expected texts, applied twice, and
 * judged by FautesTypographiques. The tests share no state, so their order does not matter.
 */
#include "platform/Conversion.h"
#include "platform/Typographie.h"
#include "platform/testing/Typographie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Position counts from 1: in "-4,5" the comma is character 3. A text that stops too early is at
// fault one past its end, so "-" gives 2. With a fault, Valeur is expected to be 0.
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
    // Repeated addition lets x drift away from exact decimals while it goes from -4 through zero
    // to about 5.95.
    double x = -4.0;
    for (int pas = 0; pas < 200; ++pas, x += 0.05) {
        const std::string texte = EcritReel(x);
        const TConversionReel lu = ConvertitReel(texte);
        ASSERT_EQ(lu.Position, 0u) << texte;
        // Two decimals are written, so rounding moves the value by at most half of the last one,
        // 0.005.
        EXPECT_NEAR(lu.Valeur, x, 0.005) << texte;
    }
}

// The narrow no-break space of French typography: where a space stood before ; : ! ? or inside
// « », and nowhere else.
TEST(EspacesFines, LEspaceDevantLaPonctuationDoubleDevientFine) {
    const std::string f = "\xE2\x80\xAF";
    struct TCas {
        std::string Texte, Attendu;
    } const cas[] = {
        {"x = -3,45 ; y = 2,1", "x = -3,45" + f + "; y = 2,1"},
        {"Pente de (MN) : 2", "Pente de (MN)" + f + ": 2"},
        {"Vraiment ? Oui !", "Vraiment" + f + "? Oui" + f + "!"},
        {"\xC2\xAB f(x) \xC2\xBB", "\xC2\xAB" + f + "f(x)" + f + "\xC2\xBB"},
        {"\xC2\xAB\xC2\xA0-0.2x\xC2\xB2+8\xC2\xA0\xC2\xBB",
         "\xC2\xAB" + f + "-0.2x\xC2\xB2+8" + f + "\xC2\xBB"},
        {"d\xC3\xA9j\xC3\xA0" + f + ": rien", "d\xC3\xA9j\xC3\xA0" + f + ": rien"},
        {"f(x)= 2;3 a:b http://x ?", "f(x)= 2;3 a:b http://x" + f + "?"},
        {"x  : deux espaces", "x " + f + ": deux espaces"},
        {"", ""},
    };
    for (const TCas& c : cas) {
        EXPECT_EQ(EspacesFines(c.Texte), c.Attendu) << c.Texte;
        // A second pass must change nothing, so a text that was already converted can be given
        // again.
        EXPECT_EQ(EspacesFines(EspacesFines(c.Texte)), c.Attendu) << "twice: " << c.Texte;
    }
    // What the tests' own check of the rule finds, before and after.
    EXPECT_EQ(FautesTypographiques("a ; b \xC2\xAB c \xC2\xBB").size(), 3u);
    EXPECT_TRUE(FautesTypographiques(EspacesFines("a ; b \xC2\xAB c \xC2\xBB : d ?")).empty());
    // The literal is split because c is a hexadecimal digit and would be read as part of the \xAB
    // escape. Each guillemet lacks its space, hence two faults.
    EXPECT_EQ(FautesTypographiques("\xC2\xAB"
                                   "c"
                                   "\xC2\xBB")
                  .size(),
              2u)
        << "no space at all";
}

} // namespace
