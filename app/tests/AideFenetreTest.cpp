// Help from the window: F1 by the focused control's context, the contents from the menu, and the
// pages compiled into the program.
#include "app/tests/Fenetre.h"

#include "engine/Moteur.h"
#include "platform/Aide.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <QTest>

namespace {

using AideFenetre = FenetreTest;

TEST_F(AideFenetre, F1OuvreLeContexteDuControleQuiALeFocus) {
    // Each control goes with the number of the page expected for it. The numbers all differ, so
    // each F1 must really change the page left by the case before.
    const std::vector<std::pair<QWidget*, int>> cas{{Fenetre->ZoneFormule().editFonc(), 70},
                                                    {Fenetre->ZoneFormule().boutonTracer(), 1},
                                                    {Fenetre->ZoneM().editXm(), 10},
                                                    {Fenetre->ZoneM().spinXm(), 40},
                                                    {Fenetre->ZoneM().cbTgCalculee(), 60}};
    for (const auto& [controle, contexte] : cas) {
        controle->setFocus();
        QTest::keyClick(controle, Qt::Key_F1);
        ASSERT_NE(FenetreAide(), nullptr);
        EXPECT_EQ(FenetreAide()->Page().path(), QStringLiteral("/aide/%1.html").arg(contexte))
            << controle->objectName().toStdString();
        EXPECT_TRUE(FenetreAide()->isVisible());
    }
}

TEST_F(AideFenetre, UnControleSansContextePasseLAideASonParent) {
    // The plane's own context is 1, as is the window's.
    EXPECT_EQ(ContexteAide(Fenetre->NaloPlan1()), 1);
    // The label and the panel that holds it must give the same context, 1.
    EXPECT_EQ(ContexteAide(Fenetre->ZoneM().lblFxM()), 1);
    EXPECT_EQ(ContexteAide(&Fenetre->ZoneM()), 1);
}

TEST_F(AideFenetre, LeMenuAideEtAltF1OuvrentLeSommaire) {
    // This field has a context of its own, 10, so reaching the contents shows that Alt+F1 does not
    // follow the focus.
    Fenetre->ZoneM().editXm()->setFocus();
    QTest::keyClick(Fenetre->ZoneM().editXm(), Qt::Key_F1, Qt::AltModifier);
    ASSERT_NE(FenetreAide(), nullptr);
    EXPECT_EQ(FenetreAide()->Page().path(), "/aide/index.html");
    // Leaves the contents first, otherwise the menu could do nothing and still pass.
    FenetreAide()->Affiche(FenetreAide()->PageContexte(60));
    Action("mnHelp")->trigger();
    EXPECT_EQ(FenetreAide()->Page().path(), "/aide/index.html");
    EXPECT_EQ(FenetreAide()->Page().scheme(), "qrc") << "nothing from the current directory";
}

QString TexteRessource(const QString& chemin) {
    QFile fichier(chemin);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A
    // resource that does not open is recorded as a failure and the searches in its text then fail
    // too.
    EXPECT_TRUE(fichier.open(QIODevice::ReadOnly)) << chemin.toStdString();
    return QString::fromUtf8(fichier.readAll());
}

TEST_F(AideFenetre, ChaqueContexteASaPageEtLeSommaireLesRelie) {
    const QString sommaire = TexteRessource(":/aide/index.html");
    for (const int contexte : {1, 10, 40, 60, 70, 80, 90, 100, 110, 120, 130}) {
        const QString page = QStringLiteral("%1.html").arg(contexte);
        EXPECT_TRUE(QFile::exists(":/aide/" + page)) << contexte;
        // The opening quote is part of the search, so a link to 110.html cannot pass for one to
        // 10.html.
        EXPECT_TRUE(sommaire.contains("href=\"" + page + "\"")) << contexte;
    }
}

TEST_F(AideFenetre, LaPageDeLaFormuleDecritChaqueNomEtChaqueMessage) {
    const QString page = TexteRessource(":/aide/70.html");
    const char* noms[] = {"PI",    "FRAC", "ENT", "ABS",    "HASARD", "ARRONDI", "RAC",   "CAR",
                          "SIN",   "COS",  "TAN", "ARCSIN", "ARCCOS", "ARCTAN",  "ARGSH", "ARGCH",
                          "ARGTH", "EXP",  "LN",  "LOG",    "SH",     "CH",      "TH"};
    for (const char* nom : noms) {
        // The tags around the name demand an entry of its own: SH would otherwise be found inside
        // ARGSH.
        EXPECT_TRUE(page.contains(QStringLiteral("<code>%1</code>").arg(nom))) << nom;
    }
    for (std::uint8_t code = 1; code <= 8; ++code) {
        // MessageErreur takes no argument and words the error held in CodeErreur, so the code is
        // set before each call. The text comes in code page 1252 and is converted before the
        // search.
        CodeErreur = code;
        const QString message = DepuisCp1252(MessageErreur());
        EXPECT_TRUE(page.contains(message)) << message.toStdString();
    }
    for (const char* operateur : {"+", "-", "*", "/", "^", "²", "³", "( )"}) {
        EXPECT_TRUE(
            page.contains(QStringLiteral("<code>%1</code>").arg(QString::fromUtf8(operateur))))
            << operateur;
    }
}

TEST_F(AideFenetre, LaTangenteLEquationEtLaVirguleSontExpliquees) {
    // The texts must match to the character, including the narrow no-break space written as three
    // UTF-8 bytes. The first equation is the starting curve's tangent at -4: slope 1.6 and height
    // 4.8, so 4.8 + 1.6 × 4 = 11.2 at the origin.
    const QString tangente = TexteRessource(":/aide/60.html");
    for (const char* texte :
         {"Tangente en M", "non dérivable (à gauche -1\xE2\x80\xAF; à droite 1)", "indéfini",
          "y = 1,6x + 11,2", "y = -x + 4"}) {
        EXPECT_TRUE(tangente.contains(QString::fromUtf8(texte))) << texte;
    }
    // The pages must show numbers with the decimal comma, as well as a function written without
    // parentheses.
    EXPECT_TRUE(TexteRessource(":/aide/10.html").contains("<code>2,5</code>"));
    EXPECT_TRUE(
        TexteRessource(":/aide/70.html").contains(QString::fromUtf8("<code>-0,2x²+8</code>")));
    EXPECT_TRUE(TexteRessource(":/aide/70.html").contains("<code>2+sinx</code>"));
}

} // namespace
