// The table of values, in process: cells, undefined values, derivative, the rows against exact
// decimal arithmetic, bounds, errors and a stop between rows.

#include "app/ligne/Tableau.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TResultatTableau {
    int Code;
    std::string Sortie;
    std::string Erreurs;
};

TResultatTableau Tableau(const QString& Formule, const char* De, const char* A, const char* Pas,
                         bool Derivee) {
    std::ostringstream sortie;
    std::ostringstream erreurs;
    const int code = ImprimeTableau({Formule, De, A, Pas, Derivee}, sortie, erreurs);
    return {code, sortie.str(), erreurs.str()};
}

struct TCasTableau {
    const char* Nom;
    const char* Formule;
    const char *De, *A, *Pas;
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
        TCasTableau{"ParaboleParDefaut", "-0.2x\xC2\xB2+8", "-2", "2", "1", false,
                    "x\tf(x)\n-2\t7.2\n-1\t7.8\n0\t8\n1\t7.8\n2\t7.2\n"},
        TCasTableau{"ParaboleAvecDerivee", "-0.2x\xC2\xB2+8", "-2", "2", "1", true,
                    "x\tf(x)\tf'(x)\n-2\t7.2\t0.8\n-1\t7.8\t0.4\n0\t8\t0\n1\t7.8\t-0.4\n"
                    "2\t7.2\t-0.8\n"},
        // LN is undefined up to 0 included; its quotient at 0 needs LN(-5E-8).
        TCasTableau{"LogarithmeAuTraversDeZero", "LN(X)", "-1", "1", "0.5", true,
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
        TCasTableau{"InverseEnZero", "1/X", "-1", "1", "1", true,
                    "x\tf(x)\tf'(x)\n-1\t-1\t-1\n0\tind\xC3\xA9"
                    "fini\tind\xC3\xA9"
                    "fini\n"
                    "1\t1\t-1\n"},
        // The derivative decided as in the window: a corner and a jump are not differentiable,
        // the exact value elsewhere.
        TCasTableau{"ValeurAbsolue", "ABS(X)", "-1", "1", "1", true,
                    "x\tf(x)\tf'(x)\n-1\t1\t-1\n"
                    "0\t0\tnon d\xC3\xA9rivable (\xC3\xA0 gauche -1 ; \xC3\xA0 droite 1)\n"
                    "1\t1\t1\n"},
        TCasTableau{"PartieEntiere", "ENT(X)", "0.5", "1", "0.5", true,
                    "x\tf(x)\tf'(x)\n0.5\t0\t0\n1\t1\tnon d\xC3\xA9rivable\n"},
        // The window's own preparation of the text: lower case reads as upper case.
        TCasTableau{"FormuleEnMinuscules", "rac(x)", "4", "9", "5", false, "x\tf(x)\n4\t2\n9\t3\n"},
        // 3 x 0.1 is 0.3 exactly in decimal: the last row is the bound itself.
        TCasTableau{"BorneAtteinteExactement", "X", "0", "0.3", "0.1", false,
                    "x\tf(x)\n0\t0\n0.1\t0.1\n0.2\t0.2\n0.3\t0.3\n"},
        TCasTableau{"PasNeDivisantPasLIntervalle", "X", "0", "1", "0.3", false,
                    "x\tf(x)\n0\t0\n0.3\t0.3\n0.6\t0.6\n0.9\t0.9\n"},
        TCasTableau{"BornesEgales", "X*X", "3", "3", "1", false, "x\tf(x)\n3\t9\n"},
        // The hyperbolics near 0 through libm: their quotient by x is 1, not 0.999756.
        TCasTableau{"ShPresDeZero", "SH(x)/x", "1E-13", "1E-13", "1", false, "x\tf(x)\n1E-13\t1\n"},
        TCasTableau{"ThPresDeZero", "TH(x)/x", "1E-13", "1E-13", "1", false, "x\tf(x)\n1E-13\t1\n"},
        TCasTableau{"ArgshPresDeZero", "ARGSH(x)/x", "1E-13", "1E-13", "1", false,
                    "x\tf(x)\n1E-13\t1\n"},
        TCasTableau{"ArgthPresDeZero", "ARGTH(x)/x", "-1E-13", "-1E-13", "1", false,
                    "x\tf(x)\n-1E-13\t1\n"},
        // Each x is the shortest text that reads back as its row's double: no two rows alike.
        TCasTableau{"PetitesAbscissesEnNotationE", "X", "0.0000001", "0.0000003", "0.0000001",
                    false, "x\tf(x)\n1E-7\t0\n2E-7\t0\n3E-7\t0\n"},
        TCasTableau{"AbscissesAuDelaDeSixDecimales", "1", "1000000", "1000000.0000003", "0.0000001",
                    false,
                    "x\tf(x)\n1000000\t1\n1000000.0000001\t1\n1000000.0000002\t1\n"
                    "1000000.0000003\t1\n"}),
    [](const testing::TestParamInfo<TCasTableau>& info) { return info.param.Nom; });

// The abscissas of a table, in order.
std::vector<double> Abscisses(const char* De, const char* A, const char* Pas,
                              std::optional<std::string>* Refus = nullptr) {
    std::vector<double> abscisses;
    const std::optional<std::string> refus = ParcourtAbscisses(De, A, Pas, [&](double x) {
        abscisses.push_back(x);
        return true;
    });
    if (Refus != nullptr) {
        *Refus = refus;
    }
    return abscisses;
}

// The decimal text of Entier / 10^Decimales ("-12345", 3 gives "-12.345").
std::string TexteDecimal(long long Entier, int Decimales) {
    std::string chiffres = std::to_string(Entier < 0 ? -Entier : Entier);
    if (static_cast<int>(chiffres.size()) <= Decimales) {
        chiffres.insert(0, static_cast<std::size_t>(Decimales) + 1 - chiffres.size(), '0');
    }
    chiffres.insert(chiffres.size() - static_cast<std::size_t>(Decimales), ".");
    return (Entier < 0 ? "-" : "") + chiffres;
}

// The expected rows in exact decimal arithmetic: De, De + Pas, ... up to A, each given by its
// integer count of 10^-Decimales, then read as the nearest double by strtod.
struct TCasAbscisses {
    const char* Nom;
    const char *De, *A, *Pas;
    long long Debut, Fin, Increment; // in units of 10^-Decimales
    int Decimales;
};

class AbscissesExactes : public testing::TestWithParam<TCasAbscisses> {};

TEST_P(AbscissesExactes, ChaqueLigneEstLeDoubleLePlusProcheDeDePlusKPas) {
    const TCasAbscisses& cas = GetParam();
    std::vector<double> attendues;
    for (long long n = cas.Debut; n <= cas.Fin; n += cas.Increment) {
        attendues.push_back(std::strtod(TexteDecimal(n, cas.Decimales).c_str(), nullptr));
    }
    std::optional<std::string> refus;
    const std::vector<double> lues = Abscisses(cas.De, cas.A, cas.Pas, &refus);
    EXPECT_EQ(refus, std::nullopt);
    ASSERT_EQ(lues.size(), attendues.size());
    for (std::size_t k = 0; k < lues.size(); ++k) {
        ASSERT_EQ(lues[k], attendues[k]) << "ligne " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, AbscissesExactes,
    testing::Values(
        // 0.1 added ten times is 0.9999999999999999; ten tenths are 1.
        TCasAbscisses{"DixiemesJusquAUn", "0", "1", "0.1", 0, 10, 1, 1},
        TCasAbscisses{"QuartsAvecUnZeroEnTete", "0", "1", "00.25", 0, 100, 25, 2},
        TCasAbscisses{"PasNeDivisantPasLIntervalle", "0", "1", "0.3", 0, 9, 3, 1},
        // Repeated addition gave 20 045 rows ending past the bound.
        TCasAbscisses{"UnMillionParDixMillioniemes", "1000000", "1000000.002", "0.0000001",
                      10000000000000, 10000000020000, 1, 7},
        // Repeated addition ended 2.9 past --a.
        TCasAbscisses{"UnBillionParMilliemes", "1E12", "1.00000000001E12", "0.001",
                      1000000000000000, 1000000000010000, 1, 3},
        TCasAbscisses{"BorneApresDixMilleLignes", "12345.678", "12355.677", "0.001", 12345678,
                      12355677, 1, 3},
        TCasAbscisses{"BorneManqueeDUnDixMillieme", "12345.678", "12355.6769", "0.001", 12345678,
                      12355676, 1, 3},
        TCasAbscisses{"NegatifsVersPositifs", "-3", "2", "0.0001", -30000, 20000, 1, 4},
        TCasAbscisses{"ExposantsEcrits", "-25E-1", "2.5", "5e-1", -25, 25, 5, 1}),
    [](const testing::TestParamInfo<TCasAbscisses>& info) { return info.param.Nom; });

TEST(AbscissesExactes, AuxLimitesDesDoubles) {
    EXPECT_EQ(Abscisses("-1E308", "1E308", "1E308"), (std::vector<double>{-1E308, 0, 1E308}));
    EXPECT_EQ(Abscisses("1E20", "1E20", "1"), std::vector<double>{1E20});
    EXPECT_EQ(Abscisses("0", "3E-308", "1E-308"), (std::vector<double>{0, 1E-308, 2E-308, 3E-308}));
    // Every even integer is a double from 2^53 on: a step of 2 is fine, a step of 1 is not.
    EXPECT_EQ(Abscisses("1E16", "10000000000000004", "2"),
              (std::vector<double>{1E16, 1E16 + 2, 1E16 + 4}));
    // A step equal to the doubles' spacing from 2^53 on is checked without a walk through the
    // 5E14 rows beyond 2^53: the first rows come at once.
    std::vector<double> premieres;
    EXPECT_EQ(ParcourtAbscisses("0", "1E16", "2",
                                [&](double x) {
                                    premieres.push_back(x);
                                    return premieres.size() < 3;
                                }),
              std::nullopt);
    EXPECT_EQ(premieres, (std::vector<double>{0, 2, 4}));
    // 3 x 0.1 is 0.30000000000000004 in doubles; the row is the double nearest to 0.3.
    EXPECT_EQ(Abscisses("0", "0.3", "0.1").back(), 0.3);
}

TEST(AbscissesExactes, PasTropPetitSeulementSiDeuxLignesSeConfondent) {
    struct TCas {
        const char *De, *A, *Pas;
    };
    for (const TCas& cas :
         {TCas{"1E17", "100000000000000100", "1"}, TCas{"-100000000000000100", "-1E17", "1"},
          TCas{"1E16", "10000000000000002", "1"}, TCas{"1E20", "1.00000000000001E20", "1"},
          TCas{"0", "1", "1E-400"}}) {
        std::optional<std::string> refus;
        EXPECT_TRUE(Abscisses(cas.De, cas.A, cas.Pas, &refus).empty()) << cas.De;
        EXPECT_EQ(refus, std::optional<std::string>("le pas est trop petit pour ces abscisses."))
            << cas.De << " " << cas.A << " " << cas.Pas;
    }
}

TEST(TableauDeValeursTexte, LesDernieresLignesDesCasSignales) {
    struct TCas {
        const char* Formule;
        const char *De, *A, *Pas;
        const char* DerniereLigne;
    };
    const std::string indefini = "ind\xC3\xA9"
                                 "fini";
    for (const TCas& cas :
         {TCas{"1/(X-1)", "0", "1", "0.1",
               "1\tind\xC3\xA9"
               "fini"},
          TCas{"ENT(X)", "0", "1", "0.1", "1\t1"},
          TCas{"1/(X-0.3)", "0", "0.3", "0.1",
               "0.3\tind\xC3\xA9"
               "fini"},
          TCas{"X", "1E12", "1.00000000001E12", "0.001", "1000000000010\t1000000000010"}}) {
        const TResultatTableau r = Tableau(cas.Formule, cas.De, cas.A, cas.Pas, false);
        ASSERT_EQ(r.Code, 0) << r.Erreurs;
        const std::string& texte = r.Sortie;
        EXPECT_EQ(texte.substr(texte.rfind('\n', texte.size() - 2) + 1),
                  std::string(cas.DerniereLigne) + "\n")
            << cas.Formule;
    }
}

TEST(TableauDeValeursTexte, UnArretDemandeFinitSurUneLigneEntiere) {
    // The flag rises while the 1000th row is written.
    struct TTamponGuetteur : std::stringbuf {
        volatile std::sig_atomic_t Arret = 0;
        int Lignes = 0;
        int overflow(int c) override {
            Arret = Lignes >= 1000 ? 1 : 0;
            return std::stringbuf::overflow(c);
        }
        std::streamsize xsputn(const char* s, std::streamsize n) override {
            Lignes += static_cast<int>(std::count(s, s + n, '\n'));
            Arret = Lignes >= 1000 ? 1 : 0;
            return std::stringbuf::xsputn(s, n);
        }
    } tampon;
    std::ostream sortie(&tampon);
    std::ostringstream erreurs;
    EXPECT_EQ(ImprimeTableau({"X", "0", "1E9", "1", false}, sortie, erreurs, &tampon.Arret),
              CodeTableauInterrompu);
    EXPECT_EQ(erreurs.str(), "kormalix\xE2\x80\xAF: tableau interrompu.\n");
    const std::string texte = tampon.str();
    EXPECT_EQ(std::count(texte.begin(), texte.end(), '\n'), 1000);
    EXPECT_EQ(texte.substr(texte.size() - 9), "\n998\t998\n");
}

TEST(TableauErreurs, ArgumentsIncorrectsDonnentLeCode1SansRienImprimer) {
    struct TCas {
        const char *De, *A, *Pas;
        const char* Motif;
    };
    for (const TCas& cas : {TCas{"0", "1", "0", "--pas"}, TCas{"0", "1", "-1", "--pas"},
                            TCas{"0", "1", "0E5", "--pas"}, TCas{"2", "1", "1", "--a"},
                            TCas{"1", "0.99999999999999999999", "1", "--a"},
                            TCas{"1E17", "100000000000000100", "1", "trop petit"},
                            TCas{"1E-1000", "1E1001", "1", "trop \xC3\xA9loign\xC3\xA9s"}}) {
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
    for (const TCas& cas : {TCas{"", "kormalix\xE2\x80\xAF: Expression attendue.\n"},
                            TCas{"2)+3", "kormalix\xE2\x80\xAF: Erreur de parenth\xC3\xA8ses.\n"},
                            // Outside Windows-1252: reported, never silently accepted.
                            TCas{"2x\xE2\x98\xBA", "kormalix\xE2\x80\xAF: Mot inconnu.\n"}}) {
        const TResultatTableau r = Tableau(QString::fromUtf8(cas.Formule), "0", "1", "1", false);
        EXPECT_EQ(r.Code, 2) << cas.Formule;
        EXPECT_EQ(r.Sortie, "") << cas.Formule;
        EXPECT_EQ(r.Erreurs, cas.Message);
    }
}

} // namespace
