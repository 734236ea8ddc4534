#include "etude/FormeExacte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct TCasForme {
    double Valeur;
    const char* Texte; // with '.' as separator
    const char* Latex; // with ',' as separator
    bool Approchee;
};

TEST(FormeExacte, PremiereFormeQuiConvient) {
    const double r3 = std::sqrt(3.0);
    const double pi = std::numbers::pi;
    const TCasForme cas[] = {
        {2, "2", "2", false},
        {0.2, "0.2", "0{,}2", false},
        {-1.25, "-1.25", "-1{,}25", false},
        {1.2246467991473532E-16, "0", "0", false}, // sin(pi) in doubles
        {-1E-13, "0", "0", false},
        {1.0 / 3, "1/3", "\\frac{1}{3}", false},
        {-2.0 / 7, "-2/7", "-\\frac{2}{7}", false},
        {10000.0 / 999, "10000/999", "\\frac{10000}{999}", false},
        {r3,
         "\xE2\x88\x9A"
         "3",
         "\\sqrt{3}", false},
        {-r3,
         "-\xE2\x88\x9A"
         "3",
         "-\\sqrt{3}", false},
        {std::sqrt(2.0) / 2,
         "\xE2\x88\x9A"
         "2/2",
         "\\frac{\\sqrt{2}}{2}", false},
        {2 * r3 / 9,
         "2\xE2\x88\x9A"
         "3/9",
         "\\frac{2\\sqrt{3}}{9}", false},
        {pi / 2, "\xCF\x80/2", "\\frac{\\pi}{2}", false},
        {-3 * pi / 4, "-3\xCF\x80/4", "-\\frac{3\\pi}{4}", false},
        {pi, "\xCF\x80", "\\pi", false},
        {12 * pi, "12\xCF\x80", "12\\pi", false},
        {1.6094379124341003, "1.609438", "\\approx 1{,}609438", true}, // ln 5
        {13 * pi, "40.840704", "\\approx 40{,}840704", true},          // k beyond 12
        {r3 + 1E-9, "1.732051", "\\approx 1{,}732051", true},          // not within 1E-12
        {HUGE_VAL, "+\xE2\x88\x9E", "+\\infty", false},
        {-HUGE_VAL, "-\xE2\x88\x9E", "-\\infty", false},
    };
    for (const TCasForme& c : cas) {
        const TForme forme = FormeDe(c.Valeur);
        EXPECT_EQ(TexteForme(forme, '.'), c.Texte) << c.Valeur;
        EXPECT_EQ(LatexForme(forme, ','), c.Latex) << c.Valeur;
        EXPECT_EQ(forme.Approchee(), c.Approchee) << c.Valeur;
        if (!forme.Approchee() && std::isfinite(c.Valeur)) {
            EXPECT_NEAR(forme.Valeur, c.Valeur, ToleranceForme(c.Valeur)) << c.Valeur;
        }
    }
}

TEST(FormeExacte, SeparateurRegionalEtGrandesValeurs) {
    EXPECT_EQ(TexteForme(FormeDe(-0.5), ','), "-0,5");
    EXPECT_EQ(TexteForme(FormeDe(123456.75), ','), "123456,75");
    EXPECT_EQ(TexteForme(FormeDe(1E20), '.'), "1e+20");
    // A fraction whose numerator is beyond 10 000 is not one.
    EXPECT_TRUE(FormeDe(10001.0 / 999).Approchee());
}

} // namespace
