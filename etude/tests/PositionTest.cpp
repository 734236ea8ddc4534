// The relative position of two curves: where they meet and which lies above, on cases a student
// solves by hand.
#include "etude/Position.h"
#include "etude/Sortie.h"
#include "etude/tests/Etudes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TCasPosition {
    const char* F;
    const char* G;
    double A, B;
    std::vector<std::string> Intersections;
    std::string Dessus, Dessous;
};

std::vector<std::string> Textes(const std::vector<TForme>& Formes) {
    std::vector<std::string> textes;
    for (const TForme& f : Formes) {
        textes.push_back(TexteForme(f, '.'));
    }
    return textes;
}

TEST(Position, CasConnus) {
    const std::vector<TCasPosition> cas = {
        {"X^2",
         "X+2",
         -3,
         3,
         {"-1", "2"},
         "Cf au-dessus de Cg sur [-3 ; -1[ \xE2\x88\xAA ]2 ; 3]",
         "Cf au-dessous de Cg sur ]-1 ; 2["},
        // A tangent line: they touch at 1, f stays above on both sides.
        {"X^2",
         "2*X-1",
         -2,
         3,
         {"1"},
         "Cf au-dessus de Cg sur [-2 ; 1[ \xE2\x88\xAA ]1 ; 3]",
         "Cf au-dessous de Cg sur \xE2\x88\x85"},
        // Irrational meeting points keep their exact form.
        {"X^2",
         "2",
         -3,
         3,
         {"-\xE2\x88\x9A"
          "2",
          "\xE2\x88\x9A"
          "2"},
         "Cf au-dessus de Cg sur [-3 ; -\xE2\x88\x9A"
         "2[ \xE2\x88\xAA ]\xE2\x88\x9A"
         "2 ; 3]",
         "Cf au-dessous de Cg sur ]-\xE2\x88\x9A"
         "2 ; \xE2\x88\x9A"
         "2["},
        // 1/x against 0: a forbidden value, no meeting point.
        {"1/X",
         "0",
         -2,
         2,
         {},
         "Cf au-dessus de Cg sur ]0 ; 2]",
         "Cf au-dessous de Cg sur [-2 ; 0["},
        // Ends of the domain where f - g is defined belong to the piece.
        {"RAC(X)+1",
         "0",
         -4,
         4,
         {},
         "Cf au-dessus de Cg sur [0 ; 4]",
         "Cf au-dessous de Cg sur \xE2\x88\x85"},
        {"RAC(1-X)+1",
         "0",
         -2,
         4,
         {},
         "Cf au-dessus de Cg sur [-2 ; 1]",
         "Cf au-dessous de Cg sur \xE2\x88\x85"},
        // Parallel lines never meet.
        {"X+1",
         "X",
         -5,
         5,
         {},
         "Cf au-dessus de Cg sur [-5 ; 5]",
         "Cf au-dessous de Cg sur \xE2\x88\x85"},
        // SIN and COS on [0 ; 2π] meet at π/4 and 5π/4.
        {"SIN(X)",
         "COS(X)",
         0,
         6.283185307179586,
         {"\xCF\x80/4", "5\xCF\x80/4"},
         "Cf au-dessus de Cg sur ]\xCF\x80/4 ; 5\xCF\x80/4[",
         "Cf au-dessous de Cg sur [0 ; \xCF\x80/4[ \xE2\x88\xAA ]5\xCF\x80/4 ; 2\xCF\x80]"},
    };
    for (const TCasPosition& c : cas) {
        SCOPED_TRACE(std::string(c.F) + " / " + c.G);
        const TFormuleEtudiee f(c.F), g(c.G);
        ASSERT_TRUE(f.Compilee && g.Compilee);
        const TPosition p = EtudiePosition(f.Fonction(), g.Fonction(), c.A, c.B);
        EXPECT_EQ(Textes(p.Intersections), c.Intersections);
        EXPECT_EQ(LignePosition(p, true, '.'), c.Dessus);
        EXPECT_EQ(LignePosition(p, false, '.'), c.Dessous);
        // At each meeting point f and g agree.
        for (const TForme& x : p.Intersections) {
            EXPECT_NEAR(*f.Fonction().Valeur(x.Valeur), *g.Fonction().Valeur(x.Valeur), 1e-9);
        }
    }
}

TEST(Position, TexteLigneDeCommande) {
    const TFormuleEtudiee f("X^2"), g("X+2");
    const TPosition p = EtudiePosition(f.Fonction(), g.Fonction(), -3, 3);
    EXPECT_EQ(TextePosition(p, ','), "intersections\t-1\t2\n"
                                     "position\n"
                                     "x\t-3\t\t-1\t\t2\t\t3\n"
                                     "f(x)-g(x)\t\t+\t0\t-\t0\t+\t\n"
                                     "Cf au-dessus de Cg sur [-3 ; -1[ \xE2\x88\xAA ]2 ; 3]\n"
                                     "Cf au-dessous de Cg sur ]-1 ; 2[\n");
}

TEST(Position, DifferenceIndefinieOuFGIndefinie) {
    // f undefined where g is defined: f - g is undefined there too.
    const TFormuleEtudiee f("RAC(X)"), g("1");
    const TPosition p = EtudiePosition(f.Fonction(), g.Fonction(), -4, 4);
    EXPECT_EQ(Textes(p.Intersections), std::vector<std::string>{"1"});
    EXPECT_EQ(LignePosition(p, true, '.'), "Cf au-dessus de Cg sur ]1 ; 4]");
    EXPECT_EQ(LignePosition(p, false, '.'), "Cf au-dessous de Cg sur [0 ; 1[");
    const TFormuleEtudiee h("RAC(-1-X^2)");
    const TPosition rien = EtudiePosition(h.Fonction(), g.Fonction(), -1, 1);
    EXPECT_FALSE(rien.Difference.Definie);
    EXPECT_TRUE(rien.Intersections.empty());
    EXPECT_EQ(LignePosition(rien, true, '.'), "Cf au-dessus de Cg sur \xE2\x88\x85");
}

} // namespace
