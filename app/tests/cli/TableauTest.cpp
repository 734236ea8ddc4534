// The table of values, in process: cells, undefined values, derivative, bounds and errors.

#include "app/Tableau.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct TResultatTableau {
    int Code;
    std::string Sortie;
    std::string Erreurs;
};

TResultatTableau Tableau(const QString& Formule, double De, double A, double Pas, bool Derivee) {
    std::ostringstream sortie;
    std::ostringstream erreurs;
    const int code = ImprimeTableau({Formule, De, A, Pas, Derivee}, sortie, erreurs);
    return {code, sortie.str(), erreurs.str()};
}

struct TCasTableau {
    const char* Nom;
    const char* Formule;
    double De, A, Pas;
    bool Derivee;
    const char* Attendu;
};

class TableauDeValeurs : public testing::TestWithParam<TCasTableau> {};

TEST_P(TableauDeValeurs, ImprimeChaqueLigne) {
    const TCasTableau& cas = GetParam();
    const TResultatTableau r =
        Tableau(QString::fromUtf8(cas.Formule), cas.De, cas.A, cas.Pas, cas.Derivee);
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Erreurs, "");
    EXPECT_EQ(r.Sortie, cas.Attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TableauDeValeurs,
    testing::Values(
        TCasTableau{"ParaboleParDefaut", "-0.2x\xC2\xB2+8", -2, 2, 1, false,
                    "x\tf(x)\n-2\t7.2\n-1\t7.8\n0\t8\n1\t7.8\n2\t7.2\n"},
        TCasTableau{"ParaboleAvecDerivee", "-0.2x\xC2\xB2+8", -2, 2, 1, true,
                    "x\tf(x)\tf'(x)\n-2\t7.2\t0.8\n-1\t7.8\t0.4\n0\t8\t0\n1\t7.8\t-0.4\n"
                    "2\t7.2\t-0.8\n"},
        // LN is undefined up to 0 included; its quotient at 0 needs LN(-5E-8).
        TCasTableau{"LogarithmeAuTraversDeZero", "LN(X)", -1, 1, 0.5, true,
                    "x\tf(x)\tf'(x)\n-1\tind\xC3\xA9"
                    "fini\tind\xC3\xA9"
                    "fini\n"
                    "-0.5\tind\xC3\xA9"
                    "fini\tind\xC3\xA9"
                    "fini\n"
                    "0\tind\xC3\xA9"
                    "fini\tind\xC3\xA9"
                    "fini\n"
                    "0.5\t-0.693147\t2\n1\t0\t1\n"},
        // 1/X fails at 0 but not at 0 +- 5E-8: the quotient alone would be a huge number, yet
        // there is no derivative where f itself is undefined.
        TCasTableau{"InverseEnZero", "1/X", -1, 1, 1, true,
                    "x\tf(x)\tf'(x)\n-1\t-1\t-1\n0\tind\xC3\xA9"
                    "fini\tind\xC3\xA9"
                    "fini\n"
                    "1\t1\t-1\n"},
        // The window's own preparation of the text: lower case reads as upper case.
        TCasTableau{"FormuleEnMinuscules", "rac(x)", 4, 9, 5, false, "x\tf(x)\n4\t2\n9\t3\n"},
        // 0.1 + 0.1 + 0.1 lies just above 0.3: reached within rounding, so included.
        TCasTableau{"BorneAtteinteAuxArrondisPres", "X", 0, 0.3, 0.1, false,
                    "x\tf(x)\n0\t0\n0.1\t0.1\n0.2\t0.2\n0.3\t0.3\n"},
        TCasTableau{"PasNeDivisantPasLIntervalle", "X", 0, 1, 0.3, false,
                    "x\tf(x)\n0\t0\n0.3\t0.3\n0.6\t0.6\n0.9\t0.9\n"},
        TCasTableau{"BornesEgales", "X*X", 3, 3, 1, false, "x\tf(x)\n3\t9\n"}),
    [](const testing::TestParamInfo<TCasTableau>& info) { return info.param.Nom; });

TEST(TableauDeValeursTexte, SeulsLes255PremiersCaracteresSontCompiles) {
    // "1+1+...+1" of 301 characters: its first 255 hold 128 ones.
    const QString formule = "1" + QString("+1").repeated(150);
    const TResultatTableau r = Tableau(formule, 0, 0, 1, false);
    EXPECT_EQ(r.Code, 0) << r.Erreurs;
    EXPECT_EQ(r.Sortie, "x\tf(x)\n0\t128\n");
}

TEST(NombreLignesTableau, CompteLesAbscissesJusquALaLimite) {
    EXPECT_EQ(NombreLignesTableau(0, 99999, 1), std::optional<std::size_t>(100000));
    EXPECT_EQ(NombreLignesTableau(0, 100000, 1), std::nullopt);
    EXPECT_EQ(NombreLignesTableau(0, 1, 0), std::nullopt);
    EXPECT_EQ(NombreLignesTableau(0, 1, -0.5), std::nullopt);
    EXPECT_EQ(NombreLignesTableau(1, 0, 1), std::optional<std::size_t>(0));
}

TEST(NombreLignesTableau, LaBorneAtteinteApresDeNombreusesAdditionsEstIncluse) {
    // After thousands of additions the abscissa lies further from the bound than a millionth of
    // a step, yet the bound is reached within rounding; a bound short of a whole step is not.
    struct TCas {
        double De, A, Pas;
        std::size_t Lignes;
    };
    for (const TCas& cas :
         {TCas{12345.678, 12355.677, 0.001, 10000}, TCas{12345.678, 12355.6769, 0.001, 9999},
          TCas{1000000, 1000099.99, 0.01, 10000}, TCas{1000000, 1000099.985, 0.01, 9999},
          TCas{-3, 2, 0.0001, 50001}}) {
        EXPECT_EQ(NombreLignesTableau(cas.De, cas.A, cas.Pas), std::optional(cas.Lignes))
            << cas.De << " " << cas.A << " " << cas.Pas;
    }
    std::ostringstream sortie;
    std::ostringstream erreurs;
    ASSERT_EQ(ImprimeTableau({"X", 12345.678, 12355.677, 0.001, false}, sortie, erreurs), 0);
    const std::string texte = sortie.str();
    EXPECT_EQ(texte.substr(texte.rfind('\n', texte.size() - 2) + 1), "12355.677\t12355.677\n");
}

TEST(NombreLignesTableau, RefuseUnPasQuiNAvancePlus) {
    // 1E17 + 1 == 1E17: the abscissa would never move.
    EXPECT_EQ(NombreLignesTableau(1E17, 1E17 + 100, 1), std::nullopt);
}

TEST(TableauErreurs, ArgumentsIncorrectsDonnentLeCode1SansRienImprimer) {
    struct TCas {
        double De, A, Pas;
        const char* Motif;
    };
    for (const TCas& cas : {TCas{0, 1, 0, "--pas"}, TCas{0, 1, -1, "--pas"},
                            TCas{0, 200000, 1, "100000 lignes"}, TCas{2, 1, 1, "--a"}}) {
        const TResultatTableau r = Tableau("X", cas.De, cas.A, cas.Pas, false);
        EXPECT_EQ(r.Code, 1) << cas.Motif;
        EXPECT_EQ(r.Sortie, "") << cas.Motif;
        EXPECT_NE(r.Erreurs.find(cas.Motif), std::string::npos) << r.Erreurs;
    }
}

TEST(TableauErreurs, FormuleQuiNeSeCompilePasDonneLeCode2EtSonMessage) {
    struct TCas {
        const char* Formule;
        const char* Message;
    };
    for (const TCas& cas : {TCas{"", "kormalix : Expression attendue.\n"},
                            TCas{"2)+3", "kormalix : Erreur de parenth\xC3\xA8ses.\n"},
                            // Outside Windows-1252: reported, never silently accepted.
                            TCas{"2x\xE2\x98\xBA", "kormalix : Mot inconnu.\n"}}) {
        const TResultatTableau r = Tableau(QString::fromUtf8(cas.Formule), 0, 1, 1, false);
        EXPECT_EQ(r.Code, 2) << cas.Formule;
        EXPECT_EQ(r.Sortie, "") << cas.Formule;
        EXPECT_EQ(r.Erreurs, cas.Message);
    }
}

} // namespace
