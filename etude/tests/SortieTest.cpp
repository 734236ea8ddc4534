#include "etude/Sortie.h"
#include "etude/tests/Etudes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Texte(const std::string& Formule, double A, double B, char Separateur = '.') {
    const TFormuleEtudiee f(Formule);
    EXPECT_TRUE(f.Compilee) << Formule;
    return TexteEtude(Etudie(f.Fonction(), A, B), Separateur);
}

TEST(SortieEtude, CubiqueDeReference) {
    EXPECT_EQ("z\xC3\xA9ros\t-\xE2\x88\x9A"
              "3\t0\t\xE2\x88\x9A"
              "3\n"
              "maximum\t-1\t2\n"
              "minimum\t1\t-2\n"
              "signes\n"
              "x\t-3\t\t-\xE2\x88\x9A"
              "3\t\t0\t\t\xE2\x88\x9A"
              "3\t\t3\n"
              "f(x)\t\t-\t0\t+\t0\t-\t0\t+\t\n"
              "variations\n"
              "x\t-3\t\t-1\t\t1\t\t3\n"
              "f'(x)\t\t+\t0\t-\t0\t+\t\n"
              "f(x)\t-18\t\xE2\x86\x97\t2\t\xE2\x86\x98\t-2\t\xE2\x86\x97\t18\n",
              Texte("X^3-3X", -3, 3));
}

} // namespace
