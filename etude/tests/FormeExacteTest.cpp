/*
 * Checks how a double is turned into a readable exact form and written as plain text or LaTeX. A
 * table of values goes through FormeDe, and the same form is then written by TexteForme and
 * LatexForme and compared with its approximation flag. Further tests cover plain number texts that
 * must read back as the same double, the search within a caller's tolerance, and the memo, which
 * must agree with a direct call. Non-ASCII signs are expected as UTF-8 bytes.
 */
#include "etude/FormeExacte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace {

struct TCasForme {
    double Valeur;
    const char* Texte; // with '.' as separator
    const char* Latex; // with ',' as separator
    // True for the rows written as a rounded decimal, with \approx in LaTeX; the infinities count
    // as exact.
    bool Approchee;
};

// Where a value fits several forms, the row fixes which one wins: 0.2 is also 1/5 but must come
// out as the decimal, while 1/3 has no short decimal and becomes a fraction.
TEST(FormeExacte, PremiereFormeQuiConvient) {
    const double r3 = std::sqrt(3.0);
    const double pi = std::numbers::pi;
    // The root sign is cut from the digit after it because a hex escape takes in every hex digit
    // that follows: \x9A and 3 in one literal would be read as \x9A3. A slash after \x80 needs no
    // such cut.
    const TCasForme cas[] = {
        {2, "2", "2", false},
        {0.2, "0.2", "0{,}2", false},
        {-1.25, "-1.25", "-1{,}25", false},
        // A value that is not 0 is never written 0.
        {1.2246467991473532E-16, "1.22465E-16", "\\approx 1{,}22465\\cdot 10^{-16}",
         true}, // sin(pi) in doubles
        {-1E-13, "-1E-13", "-10^{-13}", false},
        {-2.5E-8, "-2.5E-8", "-2{,}5\\cdot 10^{-8}", false},
        {1E308, "1E308", "10^{308}", false},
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
        // The forms tried after kπ/q.
        {2 - r3,
         "2-\xE2\x88\x9A"
         "3",
         "2-\\sqrt{3}", false},
        {2 + r3,
         "2+\xE2\x88\x9A"
         "3",
         "2+\\sqrt{3}", false},
        {(1 + std::sqrt(5.0)) / 2,
         "(1+\xE2\x88\x9A"
         "5)/2",
         "\\frac{1+\\sqrt{5}}{2}", false},
        {(1 - std::sqrt(5.0)) / 2,
         "(1-\xE2\x88\x9A"
         "5)/2",
         "\\frac{1-\\sqrt{5}}{2}", false},
        {(-3 - 2 * std::sqrt(7.0)) / 5,
         "(-3-2\xE2\x88\x9A"
         "7)/5",
         "\\frac{-3-2\\sqrt{7}}{5}", false},
        {std::numbers::e, "e", "\\mathrm{e}", false},
        {std::exp(2.0), "e\xC2\xB2", "\\mathrm{e}^{2}", false},
        {2 * std::exp(3.0), "2e\xC2\xB3", "2\\mathrm{e}^{3}", false},
        {1 / std::numbers::e, "1/e", "\\frac{1}{\\mathrm{e}}", false},
        {-2 / std::exp(2.0), "-2/e\xC2\xB2", "-\\frac{2}{\\mathrm{e}^{2}}", false},
        {std::numbers::e / 2, "e/2", "\\frac{\\mathrm{e}}{2}", false},
        {1 / (3 * std::numbers::e), "1/(3e)", "\\frac{1}{3\\mathrm{e}}", false},
        {std::log(2.0), "ln(2)", "\\ln 2", false},
        {std::log(1.5), "ln(3/2)", "\\ln\\frac{3}{2}", false},
        {-std::log(2.0), "-ln(2)", "-\\ln 2", false},
        {1.6094379124341003, "ln(5)", "\\ln 5", false},
        {std::exp(1.0 / 3), "1.395612", "\\approx 1{,}395612", true}, // e^(1/3): none
        {13 * pi, "40.840704", "\\approx 40{,}840704", true},         // k beyond 12
        {r3 + 1E-9, "1.732051", "\\approx 1{,}732051", true},         // not within 1E-12
        {HUGE_VAL, "+\xE2\x88\x9E", "+\\infty", false},
        {-HUGE_VAL, "-\xE2\x88\x9E", "-\\infty", false},
    };
    for (const TCasForme& c : cas) {
        const TForme forme = FormeDe(c.Valeur);
        // The form holds no separator, so one form serves both writers, with a point here and a
        // comma below.
        EXPECT_EQ(TexteForme(forme, '.'), c.Texte) << c.Valeur;
        EXPECT_EQ(LatexForme(forme, ','), c.Latex) << c.Valeur;
        EXPECT_EQ(forme.Approchee(), c.Approchee) << c.Valeur;
        // The distance means nothing for infinities, whose difference is NaN, and approximate
        // forms are held only to their texts and flag.
        if (!forme.Approchee() && std::isfinite(c.Valeur)) {
            EXPECT_NEAR(forme.Valeur, c.Valeur, ToleranceForme(c.Valeur)) << c.Valeur;
        }
    }
}

TEST(FormeExacte, SeparateurRegionalEtGrandesValeurs) {
    EXPECT_EQ(TexteForme(FormeDe(-0.5), ','), "-0,5");
    EXPECT_EQ(TexteForme(FormeDe(123456.75), ','), "123456,75");
    EXPECT_EQ(TexteForme(FormeDe(1E20), '.'), "1E20");
    // A fraction whose numerator is beyond 10 000 is not one.
    EXPECT_TRUE(FormeDe(10001.0 / 999).Approchee());
}

} // namespace

namespace {

// The numbers of the study as the formula language writes them, and the shortest texts that
// read back as the same double.
TEST(FormeExacte, TextesDesNombres) {
    // Texte is what TexteNombre gives, possibly with digits dropped; Exact is what
    // TexteNombreExact gives.
    struct TCas {
        double Valeur;
        const char* Texte;
        const char* Exact;
    };
    // Doubles near 1E12 are about 0.00012 apart, so 999999999999.000064 is stored as roughly
    // 999999999999.000122, and .0001 is enough to find it again.
    const TCas cas[] = {
        {999999999999.000064, "999999999999", "999999999999.0001"}, // 15 digits at most
        {-2.5E-8, "-2.5E-8", "-2.5E-8"},
        {1E-7, "1E-7", "1E-7"},
        {3E-7, "3E-7", "3E-7"},
        {1.0000001E-7, "1E-7", "1.0000001E-7"},
        {1E308, "1E308", "1E308"},
        {-1.5E15, "-1.5E15", "-1.5E15"},
        {123456.75, "123456,75", "123456,75"},
        {0.1 + 0.2, "0,3", "0,30000000000000004"},
        {-4E-300, "-4E-300", "-4E-300"},
        {1E-6, "0,000001", "0,000001"},
        {-0.0, "0", "0"},
        {0.0000004, "4E-7", "4E-7"},
    };
    for (const TCas& c : cas) {
        // The separator is deduced from the expected texts: a point in either one selects '.',
        // otherwise ','. A row must therefore not mix the two; 1E-7 beside 1.0000001E-7 is tested
        // with a point.
        const char separateur = std::string(c.Texte).find('.') == std::string::npos &&
                                        std::string(c.Exact).find('.') == std::string::npos
                                    ? ','
                                    : '.';
        EXPECT_EQ(TexteNombre(c.Valeur, separateur), c.Texte) << c.Valeur;
        EXPECT_EQ(TexteNombreExact(c.Valeur, separateur), c.Exact) << c.Valeur;
        // The exact text reads back as the same double.
        std::string lu = c.Exact;
        // strtod reads a point in the default "C" locale and would stop at a comma, reading 0,3 as
        // 0.
        std::replace(lu.begin(), lu.end(), ',', '.');
        // For -0.0 this compares 0 with -0, which are equal as doubles, so the dropped sign
        // passes.
        EXPECT_EQ(std::strtod(lu.c_str(), nullptr), c.Valeur) << c.Exact;
    }
}

// A form within a wider tolerance: the simplest number there, 0 when 0 is within it.
TEST(FormeExacte, FormeProche) {
    EXPECT_EQ(TexteForme(FormeProche(3E-9, 4E-8), '.'), "0");
    // The value is about 6E-10 from the root of 2, well inside 4E-8.
    EXPECT_EQ(TexteForme(FormeProche(1.414213563, 4E-8), '.'), "\xE2\x88\x9A"
                                                               "2");
    EXPECT_EQ(TexteForme(FormeProche(0.5 + 2E-9, 1E-8), '.'), "0.5");
    // The same value with a tolerance below its 2E-9 gap from 0.5 no longer finds that form.
    EXPECT_TRUE(FormeProche(0.5 + 2E-9, 1E-12).Approchee());
}

// The memo gives each value's form as FormeDe does.
TEST(FormeExacte, MemoParEtude) {
    TMemoFormes memo;
    // 0.5 comes back after two other values, so a repeated request is compared as well as first
    // ones.
    for (const double v : {0.5, std::sqrt(2.0), std::numbers::pi / 3, 0.5, 1.2345678}) {
        EXPECT_EQ(memo.De(v), FormeDe(v)) << v;
    }
}

} // namespace
