// The guards read from the tree of f and f', the forced evaluations at their levels, and the
// candidate abscissae they give wherever the samples fall.
#include "etude/Candidats.h"
#include "etude/Etude.h"
#include "etude/Fonction.h"

#include "engine/tests/TableX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

class Gardes : public ::testing::Test, protected TTableX {
protected:
    std::unique_ptr<TFonctionEtudiee> Etudiee(const std::string& Texte) {
        auto F = Compile(Texte, Table.get());
        EXPECT_TRUE(F && CodeErreur == 0) << Texte;
        return std::make_unique<TFonctionEtudiee>(*F, X);
    }
    // "Zero:X-1", one per guard, in order.
    std::vector<std::string> Noms(const TFonctionEtudiee& F) {
        static const char* const genres[] = {"Zero",    "PlusMoinsUn", "Un",
                                             "Entiers", "Demis",       "Tangente"};
        std::vector<std::string> noms;
        for (std::size_t i = 0; i < F.NombreGardes(); ++i) {
            // The argument's value at 3 tells which one it is.
            const std::optional<double> u = F.ArgumentGarde(i, 3);
            noms.push_back(std::string(genres[static_cast<int>(F.Garde(i).Genre)]) + ":" +
                           (u ? std::to_string(static_cast<int>(std::round(*u * 100))) : "?"));
        }
        return noms;
    }
};

TEST_F(Gardes, CollectedFromTheTreeOnceEach) {
    struct TCas {
        const char* Texte;
        std::vector<std::string> Noms; // genre and 100 u(3)
    };
    const TCas cas[] = {
        {"X^2+1", {}},
        {"1/(X-1)+LN(X)", {"Zero:200", "Zero:300"}},
        // 2x - 2 has the zeros of x - 1: one guard; LOG's derivative divides by x ln 10.
        {"LN(2X-2)/(X-1)+LOG(X)", {"Zero:400", "Zero:200", "Zero:300"}},
        {"TAN(X/2)", {"Tangente:150"}},
        {"ENT(2X)+ARRONDI(X)+FRAC(X)", {"Entiers:600", "Demis:300", "Entiers:300"}},
        {"ARCSIN(X/4)+ARGCH(X)+ARGTH(X/4)", {"PlusMoinsUn:75", "Un:300"}},
        {"X^X", {"Zero:300", "Entiers:300"}},
        {"(-2)^X+X^0.5+X^(-2)", {"Entiers:300", "Zero:300"}},
        {"RAC(-X^2)", {"Zero:900"}},
        {"ABS(SIN(X))", {"Zero:14"}},
    };
    for (const TCas& c : cas) {
        const auto F = Etudiee(c.Texte);
        EXPECT_EQ(Noms(*F), c.Noms) << c.Texte;
    }
}

// At the root of a guard's argument, f is decided as at the root itself, not at the double
// nearest it.
TEST_F(Gardes, ForcedAtTheLevel) {
    const auto inverse = Etudiee("1/SIN(X)");
    ASSERT_TRUE(inverse->Valeur(2 * Pi).has_value()); // -4E15 in doubles
    EXPECT_FALSE(inverse->ValeurForcee(0, 2 * Pi, 0).has_value());
    const auto abs = Etudiee("ABS(SIN(X))");
    EXPECT_NE(abs->Valeur(Pi), std::optional<double>(0.0));
    EXPECT_EQ(abs->ValeurForcee(0, Pi, 0), std::optional<double>(0.0));
    EXPECT_FALSE(abs->DeriveeForcee(0, Pi, 0).has_value()); // a corner
    const auto ln = Etudiee("LN(LN(LN(X)))");
    ASSERT_EQ(ln->NombreGardes(), 3u);
    const double e = std::numbers::e;
    const double apres = std::nextafter(std::nextafter(e, 3.0), 3.0);
    EXPECT_TRUE(ln->Valeur(apres).has_value()); // -36.04 two doubles beyond e
    for (const double x : {e, apres}) {
        EXPECT_FALSE(ln->ValeurForcee(2, x, 0).has_value()) << x;
    }
    const auto tan = Etudiee("TAN(X)+X");
    EXPECT_TRUE(tan->Valeur(Pi / 2).has_value()); // 1.6E16 in doubles
    EXPECT_FALSE(tan->ValeurForcee(0, Pi / 2, Pi / 2).has_value());
    // Forcing one guard leaves the others as they are: LN's argument at 0 makes f undefined,
    // the divisor's root at 1 too, while LN(x) there is 0.
    const auto deux = Etudiee("1/(X-1)+LN(X)");
    EXPECT_EQ(deux->ValeurForcee(1, 0, 0), std::nullopt);
    EXPECT_EQ(deux->ValeurForcee(0, 1, 0), std::nullopt);
}

// The candidates of a guard on samples that miss its roots: crossings, touches, ends.
TEST_F(Gardes, CandidatesWhereverTheSamplesFall) {
    struct TCas {
        const char* Texte;
        double A, B;
        std::vector<double> Candidats;
    };
    const TCas cas[] = {
        {"1/(X-1)", -3.0011, 3.0007, {1}},
        {"1/(X-1)^2", -3.0011, 3.0007, {1}},    // a touch
        {"1/(X^2+1E-20)", -3.0011, 3.0007, {}}, // a near miss
        {"1/SIN(X)", -2 * Pi, 2 * Pi, {-2 * Pi, -Pi, 0, Pi, 2 * Pi}},
        {"ENT(X)", -2.0003, 2.0005, {-2, -1, 0, 1, 2}},
        {"ARRONDI(X)", -1.7, 1.7, {-1.5, -0.5, 0.5, 1.5}},
        {"TAN(X)", -4, 4, {-Pi / 2, Pi / 2}},
        {"ARCSIN(SIN(X))", -3, 3, {-Pi / 2, Pi / 2}}, // touches of ±1
    };
    for (const TCas& c : cas) {
        const auto F = Etudiee(c.Texte);
        const TFonctionNumerique numerique = NumeriqueDe(*F);
        std::vector<double> echantillons;
        for (int i = 0; i <= IntervallesEchantillon; ++i) {
            echantillons.push_back(i == IntervallesEchantillon
                                       ? c.B
                                       : std::lerp(c.A, c.B, double(i) / IntervallesEchantillon));
        }
        std::vector<TCandidat> candidats;
        ASSERT_TRUE(ChercheCandidats(numerique.Gardes, echantillons, 400, candidats)) << c.Texte;
        std::vector<double> x;
        for (const TCandidat& candidat : candidats) {
            if (x.empty() || candidat.X != x.back()) {
                x.push_back(candidat.X);
            }
        }
        ASSERT_EQ(x.size(), c.Candidats.size()) << c.Texte;
        for (std::size_t i = 0; i < x.size(); ++i) {
            // The double nearest the root, or its neighbour.
            EXPECT_NEAR(x[i], c.Candidats[i], 4E-16 * std::max(1.0, std::abs(x[i]))) << c.Texte;
        }
    }
    // Too many: refused.
    const auto F = Etudiee("ENT(1000X)");
    std::vector<double> echantillons{-10, -5, 0, 5, 10};
    std::vector<TCandidat> candidats;
    EXPECT_FALSE(ChercheCandidats(NumeriqueDe(*F).Gardes, echantillons, 400, candidats));
    EXPECT_TRUE(candidats.empty());
}

} // namespace
