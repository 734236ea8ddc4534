// Formatting of a real by a picture.
#include "platform/FormatFloat.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct TCas {
    const char* Format;
    double Valeur;
    const char* Attendu;
    char Separateur = '.';
};

// Runs the half-open range from Debut to Fin; the message gives the picture and the value, since a
// failure is reported here and not at the line of the case.
void Verifie(const TCas* Debut, const TCas* Fin) {
    for (const TCas* c = Debut; c != Fin; ++c) {
        EXPECT_EQ(FormatFloat(c->Format, c->Valeur, c->Separateur), c->Attendu)
            << "\"" << c->Format << "\" " << c->Valeur;
    }
}

} // namespace

TEST(FormatFloat, LabelPicturesOfThePlane) {
    // The first section serves positive values and the second negative ones, with its own sign. A
    // '#' drops a digit that is not needed, so 0.5 gives "+.5", and 0.999 rounds to 1.00 and loses
    // both zeros and the separator. A '0' forces the digit. Integer digits beyond the picture are
    // still written in full, as with 123456.
    const TCas Cas[] = {
        {"+#.##;-#.##", 2, "+2"},
        {"+#.##;-#.##", 2.5, "+2.5"},
        {"+#.##;-#.##", 10, "+10"},
        {"+#.##;-#.##", 0.5, "+.5"},
        {"+#.##;-#.##", -4, "-4"},
        {"+#.##;-#.##", -0.25, "-.25"},
        {"+#.##;-#.##", 123456, "+123456"},
        {"+#.##;-#.##", 0.999, "+1"},
        {"+#.##;-#.##", 2.5, "+2,5", ','},
        {"+0.0;-0.0", 0.5, "+0.5"},
        {"+0.0;-0.0", 1, "+1.0"},
        {"+0.0;-0.0", -0.5, "-0.5"},
        {"+0.0;-0.0", -0.5, "-0,5", ','},
        {"+0.00;-0.00", 0.1, "+0.10"},
        {"+0.00;-0.00", 0.1 + 0.1, "+0.20"},
        {"+0.0000;-0.0000", 0.003, "+0.0030"},
        {"+0.00;-0.00", 12.345678, "+12.35"},
    };
    Verifie(std::begin(Cas), std::end(Cas));
}

TEST(FormatFloat, ValuePictureOfTheWindow) {
    // One forced integer digit and up to six decimals: 1.23456789 rounds to 1.234568. A value that
    // rounds to zero loses its sign, so -1e-7 gives "0".
    const TCas Cas[] = {
        {"0.######", 4.8, "4.8"},      {"0.######", -4.8, "-4.8"},
        {"0.######", 4.8, "4,8", ','}, {"0.######", 0.5, "0.5"},
        {"0.######", 12, "12"},        {"0.######", 1.23456789, "1.234568"},
        {"0.######", -0.05, "-0.05"},  {"0.######", 1234567.5, "1234567.5"},
        {"0.######", 1e-7, "0"},       {"0.######", -1e-7, "0"},
        {"0.######", 0.0, "0"},        {"0.######", -0.0, "0"},
        {"0.######", 1.6, "1.6"},      {"0.######", 1e17, "100000000000000000"},
    };
    Verifie(std::begin(Cas), std::end(Cas));
}

// The section is chosen after rounding: 0.01 at one decimal is zero and takes the third section. A
// negative section writes the absolute value, as in "(2.0)"; with a single section the minus sign
// goes just before the digits and after any literal, as in "Valeur -2.0 cm".
TEST(FormatFloat, RoundingDigitPlacesAndLiterals) {
    // Rounding works on the exact stored value, and 0.1 with twenty decimals shows digits beyond
    // the usual seventeen. In "0.0.0" the second point is written between the two decimals.
    const TCas Cas[] = {
        {"0.00", 0.125, "0.13"}, // exact half: away from zero
        {"0.00", -0.125, "-0.13"},
        {"0", 2.5, "3"},
        {"0", 0.5, "1"},
        {"0.00", 0.145, "0.14"}, // stored just below the half
        {"0.00", 9.999, "10.00"},
        {"000", 5, "005"},
        {"#", 0, "0"},
        {"+#.##;-#.##", 0, "+0"},
        {"+#.##;-#.##", -0.001, "+0"}, // zero at this precision: first section, no sign
        {"0.0;-0.0;'z\xC3\xA9ro'", 0.01, "z\xC3\xA9ro"},
        {"0.0;(0.0)", -2, "(2.0)"},
        {"Valeur 0.0 cm", -2, "Valeur -2.0 cm"},
        {"'x=' 0.0", 1.25, "x= 1.3"},
        {"\"a;b\"0", 3, "a;b3"},
        {"0.0;", -1, "-1.0"}, // empty negative section: the first one with '-'
        {"'rien'", 5, "rien"},
        {".##", 0.5, ".5"},
        {"#.##", 12.5, "12.5"},
        {"0.0.0", 1.25, "1.2.5"},
        {"0.00000000000000000000", 0.1, "0.10000000000000000555"},
    };
    Verifie(std::begin(Cas), std::end(Cas));
}

TEST(FormatFloat, HugeAndNonFiniteValues) {
    const double Inf = std::numeric_limits<double>::infinity();
    // Large values leave the picture aside: 9.99e17 is still written in full, while 1.5e18 takes
    // the exponent form, even with a picture that asks for a plus sign or two decimals. An empty
    // picture gives the short general form.
    const TCas Cas[] = {
        {"0.######", 1e20, "1E+20"},
        {"+#.##;-#.##", -1.5e300, "-1.5E+300"},
        {"0.######", 1.5e18, "1,5E+18", ','},
        {"0.######", 9.99e17, "999000000000000000"},
        {"0.######", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {"0.######", Inf, "INF"},
        {"0.######", -Inf, "-INF"},
        {"", 0.1, "0.1"},
        {"", -2.5, "-2,5", ','},
        {"0.00", 5e-324, "0.00"},
        {"0.######", std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        // A Latin-1 separator beyond ASCII is written in UTF-8, in both ways of writing.
        {"0.00", 1.5,
         "1\xC2\xB7"
         "50",
         '\xB7'},
        {"", 2.5E20,
         "2\xC2\xB7"
         "5E+20",
         '\xB7'},
    };
    Verifie(std::begin(Cas), std::end(Cas));
}

// The pictures written without the general walk ("0.######", "0.00") give its text exactly: the
// same picture with an empty literal at its end takes the general walk, and is the reference.
// Halves (multiples of 1/128 for six decimals), carries into a new digit, values that round to
// zero, both signs, every magnitude below the exponent form, three separators.
TEST(FormatFloat, SimplePicturesWriteWhatTheGeneralWalkWrites) {
    std::vector<double> Valeurs = {0.0,        -0.0,        0.5,        -0.5,       1.0 / 128,
                                   -3.0 / 128, 127.0 / 128, 9.9999995,  -9.9999995, 999999.9999995,
                                   0.0000004,  -0.0000004,  0.0000005,  0.00000051, 1e-300,
                                   5e-324,     1e17,        9.99999e17, 123456.5,   0.005,
                                   0.125,      2.675,       -1234.56785};
    // A fixed seed draws the same values at each run with a given standard library, so a failure
    // can be repeated.
    std::mt19937_64 Hasard(21);
    std::uniform_real_distribution<double> Mantisse(-2.0, 2.0);
    std::uniform_int_distribution<int> Exposant(-40, 59);
    std::uniform_int_distribution<int> Huitiemes(-100000, 100000);
    for (int I = 0; I < 4000; ++I) {
        // ldexp multiplies by a power of two, which spreads the values evenly over the magnitudes,
        // from tiny ones up to 2 * 2^59, about 1.15e18.
        Valeurs.push_back(std::ldexp(Mantisse(Hasard), Exposant(Hasard)));
        // Odd multiples of 1/128 have seven decimals ending in 5: 1/128 is 0.0078125, an exact
        // half at the sixth decimal.
        Valeurs.push_back(Huitiemes(Hasard) / 128.0);
        // Multiples of 0.005 are halves for two decimals, most of them stored slightly above or
        // below the half.
        Valeurs.push_back(Huitiemes(Hasard) / 200.0);
    }
    for (const char* Image : {"0.######", "0.00", "0.0#", "0.#"}) {
        const std::string Generale = std::string(Image) + "''";
        for (const char Separateur : {'.', ',', '\xA0'}) {
            for (const double V : Valeurs) {
                // The text already present must be kept: AjouteFormatFloat appends to it.
                std::string Ajoute = "avant ";
                AjouteFormatFloat(Ajoute, Image, V, Separateur);
                ASSERT_EQ("avant " + FormatFloat(Generale, V, Separateur), Ajoute)
                    << Image << " " << std::setprecision(17) << V;
                // FormatFloat has to agree with the reference too, not only the appending form.
                ASSERT_EQ(FormatFloat(Generale, V, Separateur), FormatFloat(Image, V, Separateur));
            }
        }
    }
}
