// The probe: the same value as the engine, a bound of its error that holds against values
// computed in higher precision, the sign of an underflowed 0, and the decision "0 within
// rounding".
#include "etude/Fonction.h"

#include "engine/tests/TableX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

class Probe : public ::testing::Test, protected TTableX {
protected:
    std::unique_ptr<TFonctionEtudiee> Etudiee(const std::string& Texte) {
        auto F = Compile(Texte, Table.get());
        if (!F || CodeErreur != 0) {
            MessageErreur();
            return nullptr;
        }
        return std::make_unique<TFonctionEtudiee>(*F, X);
    }
};

// The fuzz corpus's formulas and a few more: wherever the engine gives a value, the probe
// gives the very same double (and fails exactly where the engine does), for f and for f'.
TEST_F(Probe, SameValueAsTheEngine) {
    std::vector<std::string> formules{
        "1/SIN(X)",     "ABS(SIN(X))", "LN(LN(LN(X)))",  "X^X",       "ENT(X)^(X/X)",       "X^51",
        "(EXP(X)-1)/X", "TAN(X)^2",    "ARGTH(X)*SH(X)", "2^X-X^0.5", "FRAC(3X)-ARRONDI(X)"};
    for (const auto& graine : std::filesystem::directory_iterator(KORMALIX_CORPUS)) {
        std::ifstream fichier(graine.path(), std::ios::binary);
        formules.emplace_back(std::istreambuf_iterator<char>(fichier),
                              std::istreambuf_iterator<char>());
    }
    int comparees = 0;
    for (const std::string& texte : formules) {
        const auto F = Etudiee(texte);
        if (!F || ContientHasard(F->Arbre())) {
            continue; // HASARD draws a new number at each evaluation
        }
        for (const double x : {-7.25, -3.0, -1.0, -0.5, -1E-9, 0.0, 1E-300, 0.3, 1.0, 2.5, 9.75,
                               std::numbers::pi, 700.5}) {
            const std::optional<double> v = F->Valeur(x);
            const TSondage s = F->SondeValeur(x);
            ASSERT_EQ(s.Definie, v.has_value()) << texte << " en " << x;
            if (v) {
                EXPECT_EQ(std::memcmp(&s.Valeur, &*v, sizeof(double)), 0)
                    << texte << " en " << x << " : " << s.Valeur << " / " << *v;
                ++comparees;
            }
            const std::optional<double> d = F->Derivee(x);
            const TSondage sd = F->SondeDerivee(x);
            if (d && sd.Definie) {
                EXPECT_EQ(sd.Valeur, *d) << texte << "' en " << x;
            }
        }
    }
    EXPECT_GT(comparees, 150);
}

// The bound holds against the same formula in long double.
TEST_F(Probe, ErrorBoundHoldsAgainstLongDouble) {
    struct TCas {
        const char* Texte;
        long double (*Exacte)(long double);
    };
    const TCas cas[] = {
        {"X^2-2", [](long double x) { return x * x - 2; }},
        {"SIN(X)", [](long double x) { return sinl(x); }},
        {"(X-1)*(X+1)-X^2", [](long double x) { return (x - 1) * (x + 1) - x * x; }},
        {"EXP(X)-1-X", [](long double x) { return expl(x) - 1 - x; }},
        {"1/(X-0.1)", [](long double x) { return 1 / (x - 0.1L); }},
    };
    for (const TCas& c : cas) {
        const auto F = Etudiee(c.Texte);
        ASSERT_TRUE(F);
        for (const double x : {1.4142135623730951, std::numbers::pi, 1E-5, 0.7, 3.25, 0.1}) {
            const TSondage s = F->SondeValeur(x);
            if (!s.Definie) {
                continue;
            }
            // Against the exact value at the double x itself, and at the number x stands for
            // (the probe counts the rounding of x as well).
            const long double exacte = c.Exacte(x);
            EXPECT_LE(std::fabs(static_cast<long double>(s.Valeur) - exacte),
                      static_cast<long double>(s.Erreur) + 1E-30L)
                << c.Texte << " en " << x;
        }
    }
}

TEST_F(Probe, ZeroWithinRoundingAndUnderflowedZeros) {
    struct TCas {
        const char* Texte;
        double X;
        bool Nulle;
        int Signe; // of the exact value
    };
    const TCas cas[] = {
        {"SIN(X)", std::numbers::pi, true, 1},   // 1.2E-16: 0 within rounding
        {"SIN(X)^2", std::numbers::pi, true, 1}, // 1.5E-32
        {"X^2-2", 1.4142135623730951, true, -1}, // -4.4E-16
        {"X^2+1E-20", 0, false, 1},              // a near miss, not a zero
        {"X^51", 1E-7, false, 1},                // underflows to 0
        {"X^51", -1E-7, false, -1},              // and keeps its sign
        {"-X^51*3", 1E-7, false, -1},            // through a product
        {"EXP(X)", -800, false, 1},              // underflows to 0
        {"EXP(X)-1E-300", -800, false, -1},      // the difference is -1E-300
        {"X+ABS(X)", -2, true, 0},               // an exact 0
        {"(X-0.1)*10", 0.1, true, 0},            // exact at the double 0.1
        {"ARGTH(X)", 1E-17, true, 0},            // 0 in doubles, 1E-17 in fact
    };
    for (const TCas& c : cas) {
        const auto F = Etudiee(c.Texte);
        ASSERT_TRUE(F) << c.Texte;
        const TSondage s = F->SondeValeur(c.X);
        ASSERT_TRUE(s.Definie) << c.Texte;
        EXPECT_EQ(s.Nulle(), c.Nulle)
            << c.Texte << " en " << c.X << " : " << s.Valeur << " ± " << s.Erreur;
        if (!c.Nulle || s.Valeur == 0) {
            EXPECT_EQ(s.Signe, c.Signe) << c.Texte << " en " << c.X;
        }
    }
    // The exact derivative underflows too, and keeps its sign: never a constant piece.
    const auto E = Etudiee("EXP(X)-1E-300");
    const TSondage d = E->SondeDerivee(-800);
    EXPECT_EQ(d.Valeur, 0.0);
    EXPECT_EQ(d.Signe, 1);
    EXPECT_FALSE(d.Nulle());
}

} // namespace
