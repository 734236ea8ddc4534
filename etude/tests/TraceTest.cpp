// The sampled curve of compiled formulas on the window's frame: clipped at the edges, broken at
// jumps and poles, refined where f becomes undefined, with the marks of the jumps.
#include "etude/Trace.h"
#include "engine/Moteur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace {

// The window's plane: 450 x 360 pixels, 20 pixels per unit.
const TCadreTrace Cadre{-11.25, 11.25, 450, -9.0, 9.0, 20.0};

struct TCourbe {
    TTraceCourbe Trace;
    long Evaluations = 0;
};

TCourbe Echantillonne(const std::string& Formule, const TCadreTrace& C = Cadre) {
    auto Table = CreeTable();
    DefinitVariable("X", 0.0, Table.get());
    const std::unique_ptr<TExpression> Expr = Compile(Formule, Table.get());
    EXPECT_NE(Expr, nullptr) << Formule;
    TCourbe Courbe;
    if (Expr == nullptr) {
        return Courbe;
    }
    TTableSymboles* const T = Table.get();
    Courbe.Trace = EchantillonneCourbe(
        [&](double x, double& y) {
            ++Courbe.Evaluations;
            DefinitVariable("X", x, T);
            y = Expr->Valeur();
            return !ErreurCalcul();
        },
        C);
    return Courbe;
}

// Whether some drawn segment spans the abscissa x (a join across it).
bool JointAuDessusDe(const TTraceCourbe& T, double x) {
    for (const auto& Morceau : T.Morceaux) {
        for (std::size_t i = 1; i < Morceau.size(); ++i) {
            if (Morceau[i - 1].X < x && x < Morceau[i].X) {
                return true;
            }
        }
    }
    return false;
}

bool Marque(const TTraceCourbe& T, double x, double y, bool Pleine) {
    for (const TMarqueSaut& M : T.Marques) {
        if (std::abs(M.X - x) < 1E-9 && std::abs(M.Y - y) < 1E-6 && M.Pleine == Pleine) {
            return true;
        }
    }
    return false;
}

struct TCas {
    const char* Formule;
    int Morceaux;      // -1: not checked
    double SautsEn[3]; // abscissae no segment may span (NaN: none)
    bool SansMarque;   // a continuous curve or poles only
    double MonteeMax;  // pixels a segment may rise (0: not checked, the curve is steep)
};

const double Aucun = std::nan("");
const double DemiPi = std::acos(0.0);

const TCas Cas[] = {
    {"-0.2X\xB2+8", 1, {Aucun, Aucun, Aucun}, true, 0},
    {"1/X", 2, {0.0, Aucun, Aucun}, true, 0},
    {"1/(X-0.0001)", 2, {0.0001, Aucun, Aucun}, true, 0},
    {"TAN(X)", 9, {DemiPi, -DemiPi, 3 * DemiPi}, true, 0},
    {"TAN(10X)", 73, {DemiPi / 10, -DemiPi / 10, 21 * DemiPi / 10}, true, 0},
    {"ENT(X)+X", 9, {1.0, -3.0, 4.0}, false, SeuilSautPixels},
    {"ENT(X)", 19, {1.0, -3.0, 7.0}, false, SeuilSautPixels},
    {"FRAC(X)", 23, {1.0, -3.0, 7.0}, false, SeuilSautPixels},
    {"ARRONDI(X)", 19, {0.5, 1.5, -2.5}, false, SeuilSautPixels},
    {"X^9", 1, {Aucun, Aucun, Aucun}, true, 0},
    {"ARCTAN(1000X)", 1, {Aucun, Aucun, Aucun}, true, 0},
    {"RAC(X)", 1, {Aucun, Aucun, Aucun}, true, 0},
    {"LN(X)", 1, {Aucun, Aucun, Aucun}, true, 0},
    {"SIN(X)*EXP(-X^2/20)", 1, {Aucun, Aucun, Aucun}, true, SeuilSautPixels},
};

void PrintTo(const TCas& c, std::ostream* Sortie) {
    *Sortie << c.Formule;
}

class Formules : public ::testing::TestWithParam<TCas> {};

TEST_P(Formules, DansLeCadreEtSansJointAuSaut) {
    const TCas& c = GetParam();
    const TCourbe Courbe = Echantillonne(c.Formule);
    const TTraceCourbe& T = Courbe.Trace;
    if (c.Morceaux >= 0) {
        EXPECT_EQ(static_cast<int>(T.Morceaux.size()), c.Morceaux);
    }
    for (const auto& Morceau : T.Morceaux) {
        ASSERT_GE(Morceau.size(), 2u);
        for (std::size_t i = 0; i < Morceau.size(); ++i) {
            // Every vertex lies in the frame, from left to right.
            EXPECT_GE(Morceau[i].Y, Cadre.Ymin);
            EXPECT_LE(Morceau[i].Y, Cadre.Ymax);
            if (i == 0) {
                continue;
            }
            EXPECT_GE(Morceau[i].X, Morceau[i - 1].X);
            // Where the pieces are gentle, no segment rises more than the examined threshold:
            // no vertical false line at the jumps.
            if (c.MonteeMax > 0) {
                const double Montee = std::abs(Morceau[i].Y - Morceau[i - 1].Y) * 20.0;
                EXPECT_LE(Montee, c.MonteeMax + 1E-9)
                    << "(" << Morceau[i - 1].X << ", " << Morceau[i - 1].Y << ") - ("
                    << Morceau[i].X << ", " << Morceau[i].Y << ")";
            }
        }
    }
    for (const double x : c.SautsEn) {
        if (!std::isnan(x)) {
            EXPECT_FALSE(JointAuDessusDe(T, x)) << x;
        }
    }
    if (c.SansMarque) {
        EXPECT_TRUE(T.Marques.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Trace, Formules, ::testing::ValuesIn(Cas),
                         [](const ::testing::TestParamInfo<TCas>& Info) {
                             return "cas" + std::to_string(Info.index);
                         });

TEST(Trace, LaCourbeAtteintLesBordsDuCadre) {
    // The parabola crosses y = -9 at x = +-RAC(85).
    const TTraceCourbe Parabole = Echantillonne("-0.2X\xB2+8").Trace;
    ASSERT_EQ(Parabole.Morceaux.size(), 1u);
    const auto& P = Parabole.Morceaux.front();
    EXPECT_EQ(P.front().Y, -9.0);
    EXPECT_EQ(P.back().Y, -9.0);
    // Within a tenth of a column: the crossing is that of the segment drawn.
    EXPECT_NEAR(P.front().X, -std::sqrt(85.0), 0.005);
    EXPECT_NEAR(P.back().X, std::sqrt(85.0), 0.005);

    // 1/X: from the bottom edge at -1/9 on the left, from the top edge at 1/9 on the right.
    const TTraceCourbe Inverse = Echantillonne("1/X").Trace;
    ASSERT_EQ(Inverse.Morceaux.size(), 2u);
    EXPECT_EQ(Inverse.Morceaux[0].back().Y, -9.0);
    EXPECT_NEAR(Inverse.Morceaux[0].back().X, -1.0 / 9.0, 0.005);
    EXPECT_EQ(Inverse.Morceaux[1].front().Y, 9.0);
    EXPECT_NEAR(Inverse.Morceaux[1].front().X, 1.0 / 9.0, 0.005);
}

TEST(Trace, LaCourbeVaJusquOuFCesseDEtreDefinie) {
    // LN(X) comes up from the bottom edge at x = e^-9, nothing at x <= 0.
    const TTraceCourbe Ln = Echantillonne("LN(X)").Trace;
    ASSERT_EQ(Ln.Morceaux.size(), 1u);
    EXPECT_EQ(Ln.Morceaux[0].front().Y, -9.0);
    EXPECT_NEAR(Ln.Morceaux[0].front().X, std::exp(-9.0), 0.005);
    EXPECT_GT(Ln.Morceaux[0].front().X, 0.0);
    // RAC(X) starts at its end point (0, 0); RAC(-X) ends there.
    const TTraceCourbe Rac = Echantillonne("RAC(X)").Trace;
    ASSERT_EQ(Rac.Morceaux.size(), 1u);
    EXPECT_EQ(Rac.Morceaux[0].front().X, 0.0);
    EXPECT_EQ(Rac.Morceaux[0].front().Y, 0.0);
    const TTraceCourbe RacOppose = Echantillonne("RAC(-X)").Trace;
    ASSERT_EQ(RacOppose.Morceaux.size(), 1u);
    EXPECT_EQ(RacOppose.Morceaux[0].back().X, 0.0);
    EXPECT_EQ(RacOppose.Morceaux[0].back().Y, 0.0);
    // ARCSIN(X) on [-1, 1] exactly, both ends reached.
    const TTraceCourbe ArcSin = Echantillonne("ARCSIN(X)").Trace;
    ASSERT_EQ(ArcSin.Morceaux.size(), 1u);
    EXPECT_EQ(ArcSin.Morceaux[0].front().X, -1.0);
    EXPECT_DOUBLE_EQ(ArcSin.Morceaux[0].front().Y, -DemiPi);
    EXPECT_EQ(ArcSin.Morceaux[0].back().X, 1.0);
    EXPECT_DOUBLE_EQ(ArcSin.Morceaux[0].back().Y, DemiPi);
}

TEST(Trace, LesBoutsDesSautsSontPleinsOuIlsSontAtteints) {
    const TTraceCourbe Ent = Echantillonne("ENT(X)").Trace;
    EXPECT_TRUE(Marque(Ent, 1, 1, true));
    EXPECT_TRUE(Marque(Ent, 1, 0, false));
    EXPECT_TRUE(Marque(Ent, -3, -3, true));
    EXPECT_TRUE(Marque(Ent, -3, -4, false));
    // Both ends of every jump whose level lies in the frame: (k, k) filled for k = -9 .. 9,
    // (k, k - 1) open for k = -8 .. 10.
    EXPECT_EQ(Ent.Marques.size(), 38u);

    // FRAC has the sign of its argument: no jump at 0, and below 0 the left end is reached.
    const TTraceCourbe Frac = Echantillonne("FRAC(X)").Trace;
    EXPECT_TRUE(Marque(Frac, 1, 0, true));
    EXPECT_TRUE(Marque(Frac, 1, 1, false));
    EXPECT_TRUE(Marque(Frac, -3, 0, true));
    EXPECT_TRUE(Marque(Frac, -3, -1, false));
    EXPECT_FALSE(JointAuDessusDe(Frac, -3));
    EXPECT_TRUE(JointAuDessusDe(Frac, 0));

    // Halves go to the even integer: 0.5 gives 0, 1.5 gives 2.
    const TTraceCourbe Arrondi = Echantillonne("ARRONDI(X)").Trace;
    EXPECT_TRUE(Marque(Arrondi, 0.5, 0, true));
    EXPECT_TRUE(Marque(Arrondi, 0.5, 1, false));
    EXPECT_TRUE(Marque(Arrondi, 1.5, 2, true));
    EXPECT_TRUE(Marque(Arrondi, 1.5, 1, false));

    // Sloping sides: the ends are the one-sided limits, x + 0 and x + 1 at 1.
    const TTraceCourbe Pente = Echantillonne("ENT(X)+X").Trace;
    EXPECT_TRUE(Marque(Pente, 1, 2, true));
    EXPECT_TRUE(Marque(Pente, 1, 1, false));

    // A value at the jump apart from both sides: both ends open, the value filled.
    const TTraceCourbe Milieu = Echantillonne("ENT(X)-ENT(-X)").Trace;
    EXPECT_TRUE(Marque(Milieu, 2, 3, false));
    EXPECT_TRUE(Marque(Milieu, 2, 5, false));
    EXPECT_TRUE(Marque(Milieu, 2, 4, true));

    // Where f is undefined at the jump, both ends are open.
    const TTraceCourbe Arc = Echantillonne("ARCTAN(1/X)").Trace;
    ASSERT_EQ(Arc.Marques.size(), 2u);
    EXPECT_TRUE(Marque(Arc, 0, -DemiPi, false));
    EXPECT_TRUE(Marque(Arc, 0, DemiPi, false));
}

TEST(Trace, UneSeuleEvaluationParColonneLaOuLaCourbeEstDouce) {
    // Samples at Xmin, Xmin + step, ... strictly below Xmax: 450 of them.
    EXPECT_EQ(Echantillonne("SIN(X)*EXP(-X^2/20)").Evaluations, 450);
    EXPECT_EQ(Echantillonne("0.5X").Evaluations, 450);
    // The parabola is examined only near the edges, where it rises more than 3 pixels a column.
    EXPECT_LT(Echantillonne("-0.2X\xB2+8").Evaluations, 2 * 450);
    // A jump seen in the frame (20 of them, at -9 .. 10) costs a bisection down to a billionth
    // of a column, some thirty evaluations; the jumps off the frame cost nothing.
    const long Ent = Echantillonne("ENT(X)").Evaluations;
    EXPECT_GT(Ent, 450 + 20 * 28);
    EXPECT_LT(Ent, 450 + 20 * 40);
}

TEST(Trace, UneFonctionQuiNeSeStabilisePasResteBornee) {
    // Random values rise at every column: the bisection stops within its budget.
    const TCourbe Hasard = Echantillonne("HASARD(20X)");
    EXPECT_LT(Hasard.Evaluations, 64 * 450 + 4096 + 512 + 64);
    EXPECT_FALSE(Hasard.Trace.Morceaux.empty());
    const TCourbe Oscillante = Echantillonne("SIN(1/X)");
    EXPECT_LT(Oscillante.Evaluations, 64 * 450 + 4096 + 512 + 64);
}

TEST(Trace, UnCadreSansColonneNeDonneRien) {
    TCadreTrace Vide = Cadre;
    Vide.Colonnes = 0;
    EXPECT_TRUE(Echantillonne("X", Vide).Trace.Morceaux.empty());
    // A constant on the top edge is on the frame; just above it, outside.
    EXPECT_EQ(Echantillonne("9").Trace.Morceaux.size(), 1u);
    EXPECT_TRUE(Echantillonne("9.001").Trace.Morceaux.empty());
}

} // namespace
