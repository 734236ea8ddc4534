// The second function and the parameters as the user meets them in the window: typing "ax²+1"
// and accepting the offered parameter, moving its slider, removing it, typing g and reading
// where the curves meet and which lies above.
#include "app/tests/Fenetre.h"

#include "app/fenetre/DockEtude.h"
#include "app/fenetre/PanneauParametres.h"
#include "platform/Aide.h"

#include <QFile>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

const QColor VertFonce(0, 100, 0);

class DeuxFonctions : public FenetreTest {
protected:
    DeuxFonctions() {
        DefinitReponseMessages([this](const TMessageAffiche& m) {
            return !m.Choix.isEmpty() && m.Choix == FChoixAccepte;
        });
    }
    ~DeuxFonctions() override { DefinitReponseMessages({}); }
    void Accepte(const char* Choix) { FChoixAccepte = QString::fromUtf8(Choix); }
    QString FChoixAccepte;
};

TEST_F(DeuxFonctions, ParametreCreeDepuisLaBoitePuisCurseurEtRetrait) {
    // The box offers the parameter; refusing it leaves no formula.
    Tape(Fenetre->editFonc, QString::fromUtf8("ax²+1"));
    Entree(Fenetre->editFonc);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Texte.contains(QString::fromUtf8("Mot inconnu.")));
    EXPECT_EQ(Messages[0].Choix, QString::fromUtf8("Cr\xC3\xA9"
                                                   "er le param\xC3\xA8tre a"));
    EXPECT_EQ(Fenetre->Session().Expr(), nullptr);

    Accepte("Cr\xC3\xA9"
            "er le param\xC3\xA8tre a");
    Entree(Fenetre->editFonc);
    ASSERT_EQ(Messages.size(), 2u);
    ASSERT_NE(Fenetre->Session().Expr(), nullptr);
    EXPECT_EQ(Fenetre->Session().Parametres().Lettres(), "A");
    EXPECT_TRUE(Fenetre->DockDeuxFonctions()->isVisible());
    // a = 1 at xM = -4: 17.
    EXPECT_EQ(Fenetre->lblFxM->text(), "f(xM)= 17");
    const TLigneParametre* ligne = Fenetre->panneauParametres->Ligne('A');
    ASSERT_NE(ligne, nullptr);
    EXPECT_EQ(ligne->editValeur->text(), "1");
    const QImage avant = Image().copy();

    // Page Up moves the slider by ten steps of 0.1: a = 2.
    ligne->curseur->setFocus();
    QTest::keyClick(ligne->curseur, Qt::Key_PageUp);
    Traite();
    EXPECT_EQ(ligne->editValeur->text(), "2");
    EXPECT_EQ(Fenetre->lblFxM->text(), "f(xM)= 33");
    EXPECT_NE(Image(), avant);

    // A value typed with the comma.
    Tape(ligne->editValeur, "0,5");
    Entree(ligne->editValeur);
    EXPECT_EQ(Fenetre->lblFxM->text(), "f(xM)= 9");

    // Removing it: the formula is an unknown word again, with the same offer.
    Accepte("");
    QTest::mouseClick(Fenetre->panneauParametres->Ligne('A')->boutonRetirer, Qt::LeftButton);
    Traite();
    EXPECT_EQ(Fenetre->Session().Expr(), nullptr);
    EXPECT_TRUE(Fenetre->Session().Parametres().Parametres().empty());
    ASSERT_EQ(Messages.size(), 3u);
    EXPECT_TRUE(Messages[2].Texte.contains(QString::fromUtf8("Mot inconnu.")));
    EXPECT_FALSE(Messages[2].Choix.isEmpty());
    EXPECT_FALSE(Fenetre->panneauParametres->isVisible());
}

TEST_F(DeuxFonctions, PlusieursParametresEtJamaisE) {
    Accepte("Cr\xC3\xA9"
            "er les param\xC3\xA8tres a, b et c");
    Tape(Fenetre->editFonc, QString::fromUtf8("ax²+bx+c"));
    Entree(Fenetre->editFonc);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Fenetre->Session().Parametres().Lettres(), "ABC");
    ASSERT_NE(Fenetre->Session().Expr(), nullptr);
    EXPECT_EQ(Fenetre->panneauParametres->Lignes().size(), 3u);

    // e is never offered: the box gives the advice about EXP instead.
    Tape(Fenetre->editFonc, "ex");
    Entree(Fenetre->editFonc);
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_TRUE(Messages[1].Choix.isEmpty());
    EXPECT_TRUE(Messages[1].Texte.contains(QString::fromUtf8("Pour l'exponentielle, "
                                                             "\xC3\xA9"
                                                             "crivez EXP(x).")))
        << Messages[1].Texte.toStdString();
}

TEST_F(DeuxFonctions, GSesIntersectionsEtLaPositionDesCourbes) {
    Tape(Fenetre->editFonc, QString::fromUtf8("x²"));
    Entree(Fenetre->editFonc);
    EXPECT_EQ(CompteCouleur(VertFonce), 0);
    TDockEtude* dock = Fenetre->DockDeuxFonctions();
    Fenetre->AfficheDockDeuxFonctions();
    Traite();
    Tape(Fenetre->editG, "x+2");
    QTest::mouseClick(Fenetre->boutonTracerG, Qt::LeftButton);
    Traite();
    EXPECT_TRUE(Messages.empty());
    EXPECT_GT(CompteCouleur(VertFonce), 100);
    // Marked on the plane where f and g meet.
    const std::vector<std::pair<double, double>> attendues = {{-1, 1}, {2, 4}};
    ASSERT_EQ(Fenetre->Intersections().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(Fenetre->Intersections()[i].first, attendues[i].first, 1E-12);
        EXPECT_NEAR(Fenetre->Intersections()[i].second, attendues[i].second, 1E-12);
    }

    // Listed in "Points remarquables".
    dock->Onglets->setCurrentIndex(1);
    Traite();
    QStringList intersections;
    for (int ligne = 0; ligne < dock->tablePoints->rowCount(); ++ligne) {
        if (dock->tablePoints->item(ligne, 0)->text() == "intersection") {
            intersections << dock->tablePoints->item(ligne, 1)->text() + " " +
                                 dock->tablePoints->item(ligne, 2)->text();
        }
    }
    EXPECT_EQ(intersections, (QStringList{"-1 1", "2 4"}));

    // The position lines in "Signes et variations" on [-3 ; 3].
    dock->Onglets->setCurrentIndex(2);
    Tape(dock->editDe, "-3");
    Tape(dock->editA, "3");
    Entree(dock->editA);
    const QString remarques = dock->lblRemarquesTableaux->text();
    EXPECT_TRUE(remarques.contains(
        QString::fromUtf8("Cf au-dessus de Cg sur [-3 ; -1[ \xE2\x88\xAA ]2 ; 3]")))
        << remarques.toStdString();
    EXPECT_TRUE(remarques.contains(QString::fromUtf8("Cf au-dessous de Cg sur ]-1 ; 2[")));
    ASSERT_EQ(dock->vueTableaux->Tableaux().size(), 3u);
    EXPECT_EQ(dock->vueTableaux->Tableaux()[2].Lignes[0].Nom, "f(x)-g(x)");

    // M on g: its readings are g's.
    Tape(Fenetre->editXm, "1");
    Entree(Fenetre->editXm);
    EXPECT_EQ(Fenetre->lblFxM->text(), "f(xM)= 1");
    QTest::mouseClick(Fenetre->cbMSurG, Qt::LeftButton, {},
                      QPoint(6, Fenetre->cbMSurG->height() / 2));
    Traite();
    EXPECT_TRUE(Fenetre->cbMSurG->isChecked());
    EXPECT_EQ(Fenetre->lblFxM->text(), "g(xM)= 3");

    // A wrong g: its message, the characters at fault selected, no g drawn.
    Tape(Fenetre->editG, "x+2)");
    QTest::mouseClick(Fenetre->boutonTracerG, Qt::LeftButton);
    Traite();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Texte.contains(QString::fromUtf8("Erreur de parenth\xC3\xA8ses.")));
    EXPECT_EQ(Fenetre->editG->selectedText(), ")");
    EXPECT_EQ(CompteCouleur(VertFonce), 0);

    // An empty box: no g.
    Tape(Fenetre->editG, "");
    QTest::mouseClick(Fenetre->boutonTracerG, Qt::LeftButton);
    Traite();
    EXPECT_EQ(CompteCouleur(VertFonce), 0);
    EXPECT_TRUE(Fenetre->Intersections().empty());
    EXPECT_EQ(Fenetre->lblFxM->text(), "f(xM)= 1");
}

} // namespace

namespace {

TEST_F(DeuxFonctions, F1MeneALaPageDeGEtDesParametres) {
    for (const QWidget* controle : std::initializer_list<const QWidget*>{
             Fenetre->editG, Fenetre->boutonTracerG, Fenetre->cbMSurG}) {
        EXPECT_EQ(ContexteAide(controle), 110);
    }
    QFile page(":/aide/110.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(texte.contains(QString::fromUtf8("Cr\xC3\xA9"
                                                 "er le param\xC3\xA8tre a")));
    QFile sommaire(":/aide/index.html");
    ASSERT_TRUE(sommaire.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(sommaire.readAll()).contains("href=\"110.html\""));
}

} // namespace

namespace {

TEST_F(DeuxFonctions, LesReglagesGardentGEtLesParametres) {
    Accepte("Cr\xC3\xA9"
            "er le param\xC3\xA8tre m");
    Tape(Fenetre->editFonc, "mx");
    Entree(Fenetre->editFonc);
    Tape(Fenetre->panneauParametres->Ligne('M')->editValeur, "-2");
    Entree(Fenetre->panneauParametres->Ligne('M')->editValeur);
    Tape(Fenetre->editG, "x+m");
    QTest::mouseClick(Fenetre->boutonTracerG, Qt::LeftButton);
    Traite();
    TReglages reglages;
    Fenetre->CompleteReglagesDeuxFonctions(reglages);
    EXPECT_EQ(reglages.FormuleG, "x+m");
    ASSERT_TRUE(reglages.Parametres);
    EXPECT_EQ(*reglages.Parametres, (std::vector<TParametre>{{'M', -2, -5, 5, 0.1}}));

    // A new window given these settings draws g with m = -2.
    TFormMain autre;
    autre.AppliqueReglagesDeuxFonctions(reglages);
    EXPECT_EQ(autre.editG->text(), "x+m");
    EXPECT_EQ(autre.Session().Parametres().Lettres(), "M");
    ASSERT_NE(autre.Session().ExprG(), nullptr);
    EXPECT_EQ(autre.panneauParametres->Ligne('M')->editValeur->text(), "-2");
}

} // namespace

namespace {

TEST_F(DeuxFonctions, AnimerParcourtLeParametreDuMinimumAuMaximum) {
    Accepte("Cr\xC3\xA9"
            "er le param\xC3\xA8tre k");
    Tape(Fenetre->editFonc, "kx");
    Entree(Fenetre->editFonc);
    const TLigneParametre* ligne = Fenetre->panneauParametres->Ligne('K');
    ASSERT_NE(ligne, nullptr);
    // Short bounds: the animation still lasts about five seconds, whatever the range.
    Tape(ligne->editMin, "0");
    Tape(ligne->editMax, "1");
    Entree(ligne->editMax);
    QTest::mouseClick(ligne->boutonAnimer, Qt::LeftButton);
    EXPECT_TRUE(Fenetre->panneauParametres->Anime());
    QTest::qWait(1000);
    const double enCours = Fenetre->Session().Parametres().Cherche('K')->Valeur;
    EXPECT_GT(enCours, 0.1);
    EXPECT_LT(enCours, 0.4);
    EXPECT_TRUE(Fenetre->panneauParametres->Anime());
    // f(xM) follows: xM = -4.
    EXPECT_NEAR(Fenetre->lblFxM->text().mid(7).toDouble(), -4 * enCours, 0.05);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Fenetre->panneauParametres->Anime(); }, 6000));
    EXPECT_DOUBLE_EQ(Fenetre->Session().Parametres().Cherche('K')->Valeur, 1);
    EXPECT_EQ(ligne->editValeur->text(), "1");
}

} // namespace
