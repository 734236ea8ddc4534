// The study through the built program: the text, the LaTeX, the regional separator, the study
// on ℝ by default and towards ±∞, the factor rows, the order of the lines, and the exit statuses
// of errors.

#include "Processus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(EtudeLigneCommande, CubiqueDeReference) {
    const TResultatProcessus r = LanceKormalix({"--etude", "x^3-3x", "--de", "-3", "--a", "3"});
    EXPECT_EQ(r.Code, 0) << r.Erreurs.toStdString();
    EXPECT_EQ(r.Sortie, QString::fromUtf8("z\xC3\xA9ros\t-\xE2\x88\x9A"
                                          "3\t0\t\xE2\x88\x9A"
                                          "3\n"
                                          "maximum\t-1\t2\n"
                                          "minimum\t1\t-2\n"
                                          "signes\n"
                                          "x\t-3\t\t-\xE2\x88\x9A"
                                          "3\t\t0\t\t\xE2\x88\x9A"
                                          "3\t\t3\n"
                                          "f(x)\t\t-\t0\t+\t0\t-\t0\t+\t\n"
                                          "d\xC3\xA9riv\xC3\xA9"
                                          "e\t3x\xC2\xB2-3\n"
                                          "variations\n"
                                          "x\t-3\t\t-1\t\t1\t\t3\n"
                                          "f'(x)\t\t+\t0\t-\t0\t+\t\n"
                                          "f(x)\t-18\t\xE2\x86\x97\t2\t\xE2\x86\x98\t-2\t"
                                          "\xE2\x86\x97\t18\n"));
    EXPECT_EQ(r.Erreurs, "");
}

TEST(EtudeLigneCommande, BornesParDefautEtSeparateurRegional) {
    // No bounds: the study on ℝ.
    const TResultatProcessus defaut = LanceKormalix({"--etude", "x\xC2\xB2"}, "fr_FR.UTF-8");
    EXPECT_EQ(defaut.Code, 0) << defaut.Erreurs.toStdString();
    EXPECT_TRUE(defaut.Sortie.contains("x\t-\xE2\x88\x9E\t\t0\t\t+\xE2\x88\x9E\n"))
        << defaut.Sortie.toStdString();
    const TResultatProcessus virgule =
        LanceKormalix({"--etude", "ln(x)", "--de", "0.5", "--a", "5"}, "fr_FR.UTF-8");
    EXPECT_TRUE(virgule.Sortie.contains("x\t0,5\t\t1\t\t5\n")) << virgule.Sortie.toStdString();
    EXPECT_TRUE(virgule.Sortie.contains("f(x)\t-ln(2)\t\xE2\x86\x97\tln(5)\n"))
        << virgule.Sortie.toStdString();
}

// The study towards -∞ and +∞: the bounds as they may be written, the limits there (exact forms,
// ±∞, "pas de limite"), zeros found far from 0, and too many points on ℝ. Each case gives lines
// the output must hold whole.
TEST(EtudeLigneCommande, EtudeSurRAvecLesLimitesAuxInfinis) {
    struct TCas {
        QStringList Arguments;
        std::vector<const char*> Lignes; // UTF-8
    };
    const TCas cas[] = {
        {{"--etude", "x^2-1E8"},
         {"z\xC3\xA9ros\t-10000\t10000", "x\t-\xE2\x88\x9E\t\t-10000\t\t10000\t\t+\xE2\x88\x9E",
          "f(x)\t+\xE2\x88\x9E\t\xE2\x86\x98\t-100000000\t\xE2\x86\x97\t+\xE2\x88\x9E"}},
        // The domain of f: LN is studied from its excluded end 0, with its double bar.
        {{"--etude", "ln(x)"},
         {"non d\xC3\xA9"
          "finie sur ]-\xE2\x88\x9E ; 0]",
          "x\t0\t\t+\xE2\x88\x9E", "f(x)\t||-\xE2\x88\x9E\t\xE2\x86\x97\t+\xE2\x88\x9E"}},
        {{"--etude", "(2x+1)/(x-1)", "--de", "-inf", "--a", "+inf"},
         {"f(x)\t2\t\xE2\x86\x98\t-\xE2\x88\x9E||+\xE2\x88\x9E\t\xE2\x86\x98\t2"}},
        {{"--etude", "1/x", "--de", "-\xE2\x88\x9E", "--a", "\xE2\x88\x9E"},
         {"f(x)\t0\t\xE2\x86\x98\t-\xE2\x88\x9E||+\xE2\x88\x9E\t\xE2\x86\x98\t0"}},
        {{"--etude", "exp(x)/x", "--a", "inf"},
         {"f(x)\t0\t\xE2\x86\x98\t-\xE2\x88\x9E||+\xE2\x88\x9E\t\xE2\x86\x98\te\t"
          "\xE2\x86\x97\t+\xE2\x88\x9E"}},
        {{"--etude", "x sin(1/x)", "--de", "0.5"},
         {"x\t0.5\t\t+\xE2\x88\x9E", "f(x)\t0.454649\t\xE2\x86\x97\t1"}},
        // Slow growth is still infinite; slow settling still a number.
        {{"--etude", "ln(ln(x))"}, {"f(x)\t||-\xE2\x88\x9E\t\xE2\x86\x97\t+\xE2\x88\x9E"}},
        {{"--etude", "1-1/ln(x)", "--de", "2"}, {"f(x)\t-0.442695\t\xE2\x86\x97\t1"}},
        {{"--etude", "(1+1/x)^x", "--de", "1"}, {"f(x)\t2\t\xE2\x86\x97\te"}},
        {{"--etude", "arctan(x)"}, {"f(x)\t-\xCF\x80/2\t\xE2\x86\x97\t\xCF\x80/2"}},
        {{"--etude", "x exp(-x)"},
         {"maximum\t1\t1/e", "f(x)\t-\xE2\x88\x9E\t\xE2\x86\x97\t1/e\t\xE2\x86\x98\t0"}},
        // Beyond the doubles beside 0+ f is still defined: its limit there is +∞.
        {{"--etude", "exp(1/x)"},
         {"non d\xC3\xA9"
          "finie en\t0",
          "x\t-\xE2\x88\x9E\t\t0\t\t+\xE2\x88\x9E", "f'(x)\t\t-\t||\t-\t",
          "f(x)\t1\t\xE2\x86\x98\t0||+\xE2\x88\x9E\t\xE2\x86\x98\t1"}},
        {{"--etude", "x*exp(1/x)"},
         {"x\t-\xE2\x88\x9E\t\t0\t\t1\t\t+\xE2\x88\x9E",
          "f(x)\t-\xE2\x88\x9E\t\xE2\x86\x97\t0||+\xE2\x88\x9E\t\xE2\x86\x98\te\t"
          "\xE2\x86\x97\t+\xE2\x88\x9E"}},
        // A half-line.
        {{"--etude", "x^2", "--a", "3"},
         {"x\t-\xE2\x88\x9E\t\t0\t\t3", "f(x)\t+\xE2\x88\x9E\t\xE2\x86\x98\t0\t\xE2\x86\x97\t9"}},
        // Fewer than 200 points up to 1E15, and no limit.
        {{"--etude", "sin(ln(x))", "--de", "1"}, {"\tpas de limite"}},
        // Infinitely many points on ℝ.
        {{"--etude", "sin(x)"}, {"trop d'oscillations : donnez un intervalle"}},
        {{"--etude", "rac(-1-x^2)"},
         {"non d\xC3\xA9"
          "finie sur ]-\xE2\x88\x9E ; +\xE2\x88\x9E["}},
    };
    for (const TCas& c : cas) {
        const TResultatProcessus r = LanceKormalix(c.Arguments);
        EXPECT_EQ(r.Code, 0) << c.Arguments.join(' ').toStdString() << r.Erreurs.toStdString();
        const QStringList lignes = r.Sortie.split('\n');
        for (const char* ligne : c.Lignes) {
            const QString attendue = QString::fromUtf8(ligne);
            const bool fin = attendue.startsWith('\t');
            const bool trouvee =
                fin ? std::any_of(lignes.begin(), lignes.end(),
                                  [&](const QString& l) { return l.endsWith(attendue); })
                    : lignes.contains(attendue);
            EXPECT_TRUE(trouvee) << c.Arguments.join(' ').toStdString() << " : << " << ligne
                                 << " >>\n"
                                 << r.Sortie.toStdString();
        }
    }
}

// One row per factor of a product or a quotient, named as typed, between x and f(x).
TEST(EtudeLigneCommande, UneLigneParFacteurDansLeTableauDeSignes) {
    const TResultatProcessus r = LanceKormalix({"--etude", "(x+1)(x-2)/(x-3)"});
    EXPECT_EQ(r.Code, 0);
    const char* signes = "signes\n"
                         "x\t-\xE2\x88\x9E\t\t-1\t\t2\t\t3\t\t+\xE2\x88\x9E\n"
                         "x+1\t\t-\t0\t+\t\t+\t\t+\t\n"
                         "x-2\t\t-\t\t-\t0\t+\t\t+\t\n"
                         "x-3\t\t-\t\t-\t\t-\t0\t+\t\n"
                         "f(x)\t\t-\t0\t+\t0\t-\t||\t+\t\n"
                         "d\xC3\xA9riv\xC3\xA9"
                         "e\t";
    EXPECT_TRUE(r.Sortie.contains(QString::fromUtf8(signes))) << r.Sortie.toStdString();
    struct TCas {
        QStringList Arguments;
        std::vector<const char*> Lignes; // the rows between x and f(x)
    };
    const TCas cas[] = {
        // A power is kept in the name, the sign is + 0 +.
        {{"--etude", "(2x-1)\xC2\xB2"
                     "exp(x)"},
         {"(2x-1)\xC2\xB2\t\t+\t0\t+\t", "exp(x)\t\t+\t\t+\t"}},
        // Where a factor is undefined, its bar; the table starts at the end of the domain.
        {{"--etude", "x ln(x)"}, {"x\t0\t+\t\t+\t", "ln(x)\t||\t-\t0\t+\t"}},
        // A factor of numbers has no row (the minus, 2).
        {{"--etude", "-2x(x-1)"}, {"x\t\t-\t0\t+\t\t+\t", "x-1\t\t-\t\t-\t0\t+\t"}},
        // Where f is undefined the factors' cells are hatched (empty in the text).
        {{"--etude", "rac(x^2-1)(x+2)"},
         {"rac(x^2-1)\t\t+\t\t+\t0\t\t0\t+\t", "x+2\t\t-\t0\t+\t\t\t\t+\t"}},
        // A sum, or a single factor with x: no factor rows.
        {{"--etude", "x^2-1"}, {}},
        {{"--etude", "3(x-1)"}, {}},
    };
    for (const TCas& c : cas) {
        const TResultatProcessus s = LanceKormalix(c.Arguments);
        EXPECT_EQ(s.Code, 0) << c.Arguments.join(' ').toStdString();
        const QString sortie = s.Sortie;
        const qsizetype debut = sortie.indexOf("\nsignes\nx\t");
        ASSERT_GE(debut, 0) << sortie.toStdString();
        const qsizetype apresX = sortie.indexOf('\n', debut + 9) + 1;
        const qsizetype ligneF = sortie.indexOf("\nf(x)\t", debut) + 1;
        const QStringList facteurs =
            sortie.mid(apresX, ligneF - apresX).split('\n', Qt::SkipEmptyParts);
        QStringList attendus;
        for (const char* l : c.Lignes) {
            attendus << QString::fromUtf8(l);
        }
        EXPECT_EQ(facteurs, attendus) << c.Arguments.join(' ').toStdString() << "\n"
                                      << sortie.toStdString();
    }
}

// The lines in their order: zéros, extremums, non définie sur, non définie en, points isolés,
// signes, dérivée, variations; then with g the intersections, the position and its two lines.
TEST(EtudeLigneCommande, LesLignesDansLeurOrdre) {
    const auto noms = [](const QString& Sortie) {
        QStringList n;
        for (const QString& ligne : Sortie.split('\n', Qt::SkipEmptyParts)) {
            const QString mot = ligne.section('\t', 0, 0);
            for (const char* nom :
                 {"z\xC3\xA9ros", "maximum", "minimum",
                  "non d\xC3\xA9"
                  "finie sur",
                  "non d\xC3\xA9"
                  "finie en",
                  "points isol\xC3\xA9s", "signes",
                  "d\xC3\xA9riv\xC3\xA9"
                  "e",
                  "variations", "intersections", "position", "Cf au-dessus", "Cf au-dessous"}) {
                if (mot.startsWith(QString::fromUtf8(nom)) && (n.isEmpty() || n.back() != nom)) {
                    n << QString::fromUtf8(nom);
                }
            }
        }
        return n;
    };
    const TResultatProcessus r = LanceKormalix({"--etude", "x^x/(x-1)", "--de", "-3", "--a", "3"});
    EXPECT_EQ(noms(r.Sortie).join('|'), QString::fromUtf8("z\xC3\xA9ros|maximum|minimum|non "
                                                          "d\xC3\xA9"
                                                          "finie sur|non d\xC3\xA9"
                                                          "finie en|points isol\xC3\xA9s|signes|"
                                                          "d\xC3\xA9riv\xC3\xA9"
                                                          "e|variations"))
        << r.Sortie.toStdString();
    const TResultatProcessus g = LanceKormalix({"--etude", "x^2", "--g", "x+2"});
    EXPECT_EQ(noms(g.Sortie).join('|'),
              QString::fromUtf8("z\xC3\xA9ros|minimum|signes|d\xC3\xA9riv\xC3\xA9"
                                "e|variations|intersections|position|Cf au-dessus|Cf au-dessous"))
        << g.Sortie.toStdString();
    EXPECT_TRUE(g.Sortie.endsWith(QString::fromUtf8(
        "Cf au-dessus de Cg sur ]-\xE2\x88\x9E ; -1[ \xE2\x88\xAA ]2 ; +\xE2\x88\x9E[\n"
        "Cf au-dessous de Cg sur ]-1 ; 2[\n")))
        << g.Sortie.toStdString();
    // An approximate bound carries ≈.
    const TResultatProcessus e = LanceKormalix({"--etude", "exp(x)", "--g", "x+2"});
    EXPECT_TRUE(e.Sortie.contains(
        QString::fromUtf8("Cf au-dessous de Cg sur ]\xE2\x89\x88-1.841406 ; \xE2\x89\x88"
                          "1.146193[\n")))
        << e.Sortie.toStdString();
}

// The line "dérivée" sits between the tableau de signes and the tableau de variations, written
// with the regional separator and the parameters.
TEST(EtudeLigneCommande, LigneDeLaDerivee) {
    struct TCas {
        QStringList Arguments;
        const char* Locale;
        const char* Ligne; // UTF-8, after "dérivée\t"
    };
    const TCas cas[] = {
        {{"--etude", "ln(x)/x", "--de", "0.5", "--a", "5"}, "C.UTF-8", "(1-LN(x))/x\xC2\xB2"},
        {{"--etude", "1/x", "--de", "1", "--a", "3"}, "C.UTF-8", "-1/x\xC2\xB2"},
        {{"--etude", "x^4-2x^2", "--de", "-2", "--a", "2"}, "C.UTF-8", "4x^3-4x"},
        {{"--etude", "-0,2x\xC2\xB2+8"}, "fr_FR.UTF-8", "-0,4x"},
        {{"--etude", "ax^2+bx", "--param", "a=2", "--param", "b=-1"}, "C.UTF-8", "2ax+b"},
    };
    for (const TCas& c : cas) {
        const TResultatProcessus r = LanceKormalix(c.Arguments, c.Locale);
        EXPECT_EQ(r.Code, 0) << r.Erreurs.toStdString();
        const QString ligne = QString::fromUtf8("\nd\xC3\xA9riv\xC3\xA9"
                                                "e\t") +
                              QString::fromUtf8(c.Ligne) + "\n";
        const qsizetype place = r.Sortie.indexOf(ligne);
        EXPECT_GE(place, 0) << c.Arguments.join(' ').toStdString() << "\n"
                            << r.Sortie.toStdString();
        EXPECT_EQ(r.Sortie.indexOf("\nvariations\n"), place + ligne.size() - 1)
            << r.Sortie.toStdString();
    }
    // The LaTeX holds the two tables only.
    const TResultatProcessus latex = LanceKormalix({"--etude", "x^2", "--latex"});
    EXPECT_FALSE(latex.Sortie.contains(QString::fromUtf8("d\xC3\xA9riv\xC3\xA9"
                                                         "e")));
}

TEST(EtudeLigneCommande, LatexDeuxEnvironnements) {
    const TResultatProcessus r =
        LanceKormalix({"--etude", "x^3-3x", "--de", "-3", "--a", "3", "--latex"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Sortie.count("\\begin{tikzpicture}"), 2);
    EXPECT_EQ(r.Sortie.count("\\end{tikzpicture}"), 2);
    EXPECT_FALSE(r.Sortie.contains("\\documentclass"));
    EXPECT_TRUE(r.Sortie.contains("{$-3$, $-\\sqrt{3}$, $0$, $\\sqrt{3}$, $3$}"))
        << r.Sortie.toStdString();
    EXPECT_TRUE(r.Sortie.contains("\\tkzTabVar{-/ $-18$, +/ $2$, -/ $-2$, +/ $18$}"));
}

// Where there is no table, --latex says why as a LaTeX comment instead of printing nothing.
TEST(EtudeLigneCommande, LatexSansTableauEnCommentaire) {
    const TResultatProcessus indefinie =
        LanceKormalix({"--etude", "ln(x)", "--de", "-3", "--a", "-1", "--latex"});
    EXPECT_EQ(indefinie.Code, 0);
    EXPECT_EQ(indefinie.Sortie, QString::fromUtf8("% non d\xC3\xA9"
                                                  "finie sur [-3 ; -1]\n"));
    const TResultatProcessus point =
        LanceKormalix({"--etude", "rac(-x^2)", "--de", "-3", "--a", "3", "--latex"});
    EXPECT_EQ(point.Code, 0);
    EXPECT_TRUE(point.Sortie.endsWith(QString::fromUtf8("% d\xC3\xA9"
                                                        "finie seulement en 0\n")))
        << point.Sortie.toStdString();
    EXPECT_FALSE(point.Sortie.contains("tikzpicture"));
}

TEST(EtudeLigneCommande, ErreursEtCodesDeSortie) {
    const TResultatProcessus formule = LanceKormalix({"--etude", "x+"});
    EXPECT_EQ(formule.Code, 2);
    EXPECT_EQ(formule.Sortie, "");
    EXPECT_TRUE(formule.Erreurs.startsWith("kormalix\xE2\x80\xAF: "))
        << formule.Erreurs.toStdString();

    struct TCas {
        QStringList Arguments;
        const char* Message;
    };
    const TCas cas[] = {
        {{"--etude", "x", "--de", "abc"}, "nombre incorrect pour --de"},
        {{"--etude", "x", "--de", "3", "--a", "1"}, "sup\xC3\xA9rieure"},
        {{"--etude", "x", "--pas", "1"}, "--pas ne s'emploie pas avec --etude"},
        {{"--etude", "x", "--tableau", "x"}, "ne se combinent pas"},
        {{"--tableau", "x", "--de", "0", "--a", "1", "--pas", "1", "--latex"},
         "--latex ne s'emploie qu'avec --etude"},
        {{"--etude"}, "valeur manquante"},
    };
    for (const TCas& c : cas) {
        const TResultatProcessus r = LanceKormalix(c.Arguments);
        EXPECT_EQ(r.Code, 1) << c.Arguments.join(' ').toStdString();
        EXPECT_TRUE(r.Erreurs.contains(QString::fromUtf8(c.Message))) << r.Erreurs.toStdString();
        EXPECT_EQ(r.Sortie, "");
    }
    const TResultatProcessus indefinie =
        LanceKormalix({"--etude", "rac(-1-x^2)", "--de", "-10", "--a", "10"});
    EXPECT_EQ(indefinie.Code, 0);
    EXPECT_EQ(indefinie.Sortie, QString::fromUtf8("non d\xC3\xA9"
                                                  "finie sur [-10 ; 10]\n"));
    // The bounds in the wrong order, infinite or not; a word that is not an infinity.
    for (const QStringList& bornes : {QStringList{"--de", "+inf"}, QStringList{"--a", "-inf"},
                                      QStringList{"--de", "inf", "--a", "inf"}}) {
        const TResultatProcessus r = LanceKormalix(QStringList{"--etude", "x"} + bornes);
        EXPECT_EQ(r.Code, 1) << bornes.join(' ').toStdString();
        EXPECT_TRUE(r.Erreurs.contains(QString::fromUtf8("sup\xC3\xA9rieure")));
    }
    const TResultatProcessus infini = LanceKormalix({"--etude", "x", "--de", "-infini"});
    EXPECT_EQ(infini.Code, 1);
    EXPECT_TRUE(infini.Erreurs.contains(QString::fromUtf8(
        "nombre incorrect pour --de\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF-infini\xE2\x80\xAF\xC2\xBB")))
        << infini.Erreurs.toStdString();
    // A table of values has finite bounds.
    for (const QStringList& bornes : {QStringList{"--de", "-inf", "--a", "1"},
                                      QStringList{"--de", "0", "--a", "+\xE2\x88\x9E"}}) {
        const TResultatProcessus r =
            LanceKormalix(QStringList{"--tableau", "x", "--pas", "1"} + bornes);
        EXPECT_EQ(r.Code, 1) << bornes.join(' ').toStdString();
        EXPECT_TRUE(r.Erreurs.contains("--tableau demande des bornes finies"))
            << r.Erreurs.toStdString();
        EXPECT_EQ(r.Sortie, "");
    }
}

} // namespace
