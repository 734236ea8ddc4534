// The study through the built program: the text, the LaTeX, the regional separator, the default
// bounds, and the exit statuses of errors.

#include "Processus.h"

#include <gtest/gtest.h>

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
    const TResultatProcessus defaut = LanceKormalix({"--etude", "x\xC2\xB2"}, "fr_FR.UTF-8");
    EXPECT_EQ(defaut.Code, 0) << defaut.Erreurs.toStdString();
    EXPECT_TRUE(defaut.Sortie.contains("x\t-10\t\t0\t\t10\n")) << defaut.Sortie.toStdString();
    const TResultatProcessus virgule =
        LanceKormalix({"--etude", "ln(x)", "--de", "0.5", "--a", "5"}, "fr_FR.UTF-8");
    EXPECT_TRUE(virgule.Sortie.contains("x\t0,5\t\t1\t\t5\n")) << virgule.Sortie.toStdString();
    EXPECT_TRUE(virgule.Sortie.contains("f(x)\t-ln(2)\t\xE2\x86\x97\tln(5)\n"))
        << virgule.Sortie.toStdString();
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
    const TResultatProcessus indefinie = LanceKormalix({"--etude", "rac(-1-x^2)"});
    EXPECT_EQ(indefinie.Code, 0);
    EXPECT_EQ(indefinie.Sortie, QString::fromUtf8("non d\xC3\xA9"
                                                  "finie sur [-10 ; 10]\n"));
}

} // namespace
