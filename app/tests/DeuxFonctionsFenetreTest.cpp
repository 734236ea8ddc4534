// The second function and the parameters as the user meets them in the window: typing "ax²+1"
// and accepting the offered parameter, moving its slider, removing it, typing g and reading
// where the curves meet and which lies above.
#include "app/tests/Fenetre.h"

#include "app/fenetre/DockEtude.h"
#include "app/fenetre/ListeFonctions.h"
#include "app/fenetre/PanneauParametres.h"
#include "platform/Aide.h"

#include <QFile>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cmath>

namespace {

const QColor BleuG(0x00, 0x72, 0xB2); // g's colour

// Fixture for the tests below. Each one sets the offer to accept, types into the window's own
// boxes, then reads the result from the model, the labels, the drawn image and the recorded
// Messages.
class DeuxFonctions : public FenetreChoixTest {
protected:
    // The label has to match the offer's text, so a test calls this before the Enter that raises
    // the question. It stays set until the next call.
    void Accepte(const char* Choix) { FChoixAccepte = QString::fromUtf8(Choix); }
    // g's row in the functions list, added when it is not there yet.
    const TLigneFonction& G() const {
        // The first call in a test may add the row, despite the const. Later calls find it by its
        // letter, so tests call G() afresh for each control instead of keeping a reference.
        TListeFonctions& liste = Fenetre->DockEtude()->ListeFonctions();
        const TLigneFonction* ligne = liste.Ligne('g');
        return ligne != nullptr ? *ligne : *liste.Ajoute();
    }
};

TEST_F(DeuxFonctions, ParametreCreeDepuisLaBoitePuisCurseurEtRetrait) {
    // The box offers the parameter; refusing it leaves no formula.
    Tape(Fenetre->ZoneFormule().editFonc(), QString::fromUtf8("ax²+1"));
    // No offer has been accepted yet, so this Enter only records the message and creates nothing.
    Entree(Fenetre->ZoneFormule().editFonc());
    // A fatal check, because Messages[0] is read next. The same pattern guards the indexing and
    // pointers further down.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Texte.contains(QString::fromUtf8("Mot inconnu.")));
    // A hex escape swallows each hex digit after it, and the e of "er" is one. The literal is cut
    // there to end the escape; joining the two halves would change the text.
    EXPECT_EQ(Messages[0].Choix, QString::fromUtf8("Cr\xC3\xA9"
                                                   "er le param\xC3\xA8tre a"));
    EXPECT_EQ(Fenetre->Modele().F().Compilee.get(), nullptr);

    Accepte("Cr\xC3\xA9"
            "er le param\xC3\xA8tre a");
    // The formula is still in the box, so Enter alone submits it again. The question is recorded a
    // second time even though it is now accepted, hence two messages.
    Entree(Fenetre->ZoneFormule().editFonc());
    ASSERT_EQ(Messages.size(), 2u);
    ASSERT_NE(Fenetre->Modele().F().Compilee.get(), nullptr);
    // The letter is typed in lower case but kept in upper case, so rows and values are looked up
    // with 'A'.
    EXPECT_EQ(Fenetre->Modele().Parametres().Lettres(), "A");
    EXPECT_TRUE(Fenetre->DockEtude()->isVisible());
    // a = 1 at xM = -4: 17.
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 17");
    const TLigneParametre* ligne = Fenetre->DockEtude()->PanneauParametres().Ligne('A');
    ASSERT_NE(ligne, nullptr);
    EXPECT_EQ(ligne->editValeur->text(), "1");
    // A deep copy, so that later drawing cannot alter the reference picture.
    const QImage avant = Image().copy();

    // Page Up moves the slider by ten steps of 0.1: a = 2.
    ligne->curseur->setFocus();
    QTest::keyClick(ligne->curseur, Qt::Key_PageUp);
    Traite();
    EXPECT_EQ(ligne->editValeur->text(), "2");
    // 2 × (-4)² + 1 = 33: moving the slider re-evaluates f without the formula being submitted
    // again.
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 33");
    EXPECT_NE(Image(), avant);

    // A value typed with the comma.
    Tape(ligne->editValeur, "0,5");
    Entree(ligne->editValeur);
    // 0.5 × 16 + 1 = 9.
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 9");

    // Removing it: the formula is an unknown word again, with the same offer.
    Accepte("");
    // Removing the parameter recompiles the formula by itself: the third message arrives with no
    // Enter. The row is looked up again here, and the earlier pointer is not used after the click.
    QTest::mouseClick(Fenetre->DockEtude()->PanneauParametres().Ligne('A')->boutonRetirer,
                      Qt::LeftButton);
    Traite();
    EXPECT_EQ(Fenetre->Modele().F().Compilee.get(), nullptr);
    EXPECT_TRUE(Fenetre->Modele().Parametres().Parametres().empty());
    ASSERT_EQ(Messages.size(), 3u);
    EXPECT_TRUE(Messages[2].Texte.contains(QString::fromUtf8("Mot inconnu.")));
    EXPECT_FALSE(Messages[2].Choix.isEmpty());
    // With no parameter left, the panel hides itself.
    EXPECT_FALSE(Fenetre->DockEtude()->PanneauParametres().isVisible());
}

TEST_F(DeuxFonctions, PlusieursParametresEtJamaisE) {
    Accepte("Cr\xC3\xA9"
            "er les param\xC3\xA8tres a, b et c");
    Tape(Fenetre->ZoneFormule().editFonc(), QString::fromUtf8("ax²+bx+c"));
    Entree(Fenetre->ZoneFormule().editFonc());
    // Three unknown letters give one question, and accepting it creates all three parameters; x
    // stays the variable.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Fenetre->Modele().Parametres().Lettres(), "ABC");
    ASSERT_NE(Fenetre->Modele().F().Compilee.get(), nullptr);
    EXPECT_EQ(Fenetre->DockEtude()->PanneauParametres().Lignes().size(), 3u);

    // e is never offered: the box gives the advice about EXP instead.
    Tape(Fenetre->ZoneFormule().editFonc(), "ex");
    Entree(Fenetre->ZoneFormule().editFonc());
    ASSERT_EQ(Messages.size(), 2u);
    // An empty Choix means a plain message with nothing to accept, even though an accepted label
    // is still set from the start of the test.
    EXPECT_TRUE(Messages[1].Choix.isEmpty());
    EXPECT_TRUE(Messages[1].Texte.contains(QString::fromUtf8("Pour l'exponentielle, "
                                                             "\xC3\xA9"
                                                             "crivez EXP(x).")))
        << Messages[1].Texte.toStdString();
}

TEST_F(DeuxFonctions, GSesIntersectionsEtLaPositionDesCourbes) {
    Tape(Fenetre->ZoneFormule().editFonc(), QString::fromUtf8("x²"));
    Entree(Fenetre->ZoneFormule().editFonc());
    // With only f drawn, no pixel has g's colour, so the ones counted later can only come from g.
    EXPECT_EQ(CompteCouleur(BleuG), 0);
    TDockEtude* dock = Fenetre->DockEtude();
    // x² has no parameter whose creation would bring up the dock, so it is shown explicitly before
    // g's row is used.
    Fenetre->MontreEtude();
    Traite();
    Tape(G().Edit, "x+2");
    QTest::mouseClick(G().Tracer, Qt::LeftButton);
    Traite();
    EXPECT_TRUE(Messages.empty());
    EXPECT_GT(CompteCouleur(BleuG), 100);
    // Marked on the plane where f and g meet.
    const std::vector<std::pair<double, double>> attendues = {{-1, 1}, {2, 4}};
    // x² = x + 2 gives (x + 1)(x - 2) = 0, so the curves meet at (-1, 1) and (2, 4), listed by
    // increasing x.
    ASSERT_EQ(Fenetre->ZonePlan().Intersections().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(Fenetre->ZonePlan().Intersections()[i].x, attendues[i].first, 1E-12);
        EXPECT_NEAR(Fenetre->ZonePlan().Intersections()[i].y, attendues[i].second, 1E-12);
    }

    // Listed in "Points remarquables".
    dock->Onglets->setCurrentIndex(1);
    Traite();
    QStringList intersections;
    // Column 0 holds the kind of point, columns 1 and 2 its coordinates. Other kinds share the
    // table, so only the intersections are kept.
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
    // One Enter in the second box is enough for both bounds to be taken.
    Entree(dock->editA);
    // f - g = (x + 1)(x - 2) is 10 at -3, -2 at 0 and 4 at 3, so f is above outside the two roots
    // and below between them. The brackets are open at -1 and 2, where the curves meet.
    const QString remarques = dock->lblRemarquesTableaux->text();
    EXPECT_TRUE(remarques.contains(QString::fromUtf8(
        "Cf au-dessus de Cg sur [-3\xE2\x80\xAF; -1[ \xE2\x88\xAA ]2\xE2\x80\xAF; 3]")))
        << remarques.toStdString();
    EXPECT_TRUE(
        remarques.contains(QString::fromUtf8("Cf au-dessous de Cg sur ]-1\xE2\x80\xAF; 2[")));
    // With g present, the table for the difference comes last, at index 2.
    ASSERT_EQ(dock->vueTableaux->Tableaux().size(), 3u);
    EXPECT_EQ(dock->vueTableaux->Tableaux()[2].Lignes[0].Nom, "f(x)-g(x)");

    // M on g: its readings are g's.
    Tape(Fenetre->ZoneM().editXm(), "1");
    Entree(Fenetre->ZoneM().editXm());
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 1");
    // The click lands near the left edge because a check box wider than its content reacts only on
    // its indicator and label, which the centre could miss.
    QTest::mouseClick(G().PointM, Qt::LeftButton, {}, QPoint(6, G().PointM->height() / 2));
    Traite();
    EXPECT_TRUE(G().PointM->isChecked());
    // g(1) = 1 + 2 = 3; the label's prefix changes from f to g as well.
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "g(xM)= 3");

    // A wrong g: its message, the characters at fault selected, no g drawn.
    Tape(G().Edit, "x+2)");
    QTest::mouseClick(G().Tracer, Qt::LeftButton);
    Traite();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Texte.contains(QString::fromUtf8("Erreur de parenth\xC3\xA8ses.")));
    EXPECT_EQ(G().Edit->selectedText(), ")");
    // The earlier valid g is erased instead of staying on the plane beside a faulty formula.
    EXPECT_EQ(CompteCouleur(BleuG), 0);

    // An empty box: no g.
    Tape(G().Edit, "");
    QTest::mouseClick(G().Tracer, Qt::LeftButton);
    Traite();
    EXPECT_EQ(CompteCouleur(BleuG), 0);
    EXPECT_TRUE(Fenetre->ZonePlan().Intersections().empty());
    // M was on g; once g is gone it falls back to f, with xM still 1.
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 1");
}

} // namespace

namespace {

TEST_F(DeuxFonctions, F1MeneALaPageDeGEtDesParametres) {
    // The controls have different types, so the list's type is spelled out. The first G() adds the
    // row and the other two find it.
    for (const QWidget* controle :
         std::initializer_list<const QWidget*>{G().Edit, G().Tracer, G().PointM}) {
        EXPECT_EQ(ContexteAide(controle), 110);
    }
    QFile page(":/aide/110.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(page.readAll());
    // The page must quote the offer word for word, so a change to the button's label has to be
    // made in the help too.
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
    Tape(Fenetre->ZoneFormule().editFonc(), "mx");
    Entree(Fenetre->ZoneFormule().editFonc());
    Tape(Fenetre->DockEtude()->PanneauParametres().Ligne('M')->editValeur, "-2");
    Entree(Fenetre->DockEtude()->PanneauParametres().Ligne('M')->editValeur);
    // m already exists from f, so g shares it; the settings below hold a single parameter.
    Tape(G().Edit, "x+m");
    QTest::mouseClick(G().Tracer, Qt::LeftButton);
    Traite();
    const TReglages reglages = Fenetre->ReglagesActuels();
    ASSERT_EQ(reglages.Seance.Fonctions.size(), 2u);
    EXPECT_EQ(reglages.Seance.Fonctions[1].Saisie, "x+m");
    // Letter, value, minimum, maximum and step: only the value was changed, the rest are what a
    // new parameter starts with.
    EXPECT_EQ(reglages.Seance.Parametres, (std::vector<TParametre>{{'M', -2, -5, 5, 0.1}}));

    // A new window given these settings draws g with m = -2.
    TFormMain autre;
    autre.RestaureReglages(reglages);
    ASSERT_NE(autre.DockEtude()->ListeFonctions().Ligne('g'), nullptr);
    EXPECT_EQ(autre.DockEtude()->ListeFonctions().Ligne('g')->Edit->text(), "x+m");
    EXPECT_EQ(autre.Modele().Parametres().Lettres(), "M");
    // x+m compiles only if m is known, so restoring must bring back the parameters as well as the
    // formulas.
    ASSERT_NE(autre.Modele().FonctionNommee('g')->Compilee, nullptr);
    EXPECT_EQ(autre.DockEtude()->PanneauParametres().Ligne('M')->editValeur->text(), "-2");
}

} // namespace

namespace {

TEST_F(DeuxFonctions, AnimerParcourtLeParametreDuMinimumAuMaximum) {
    Accepte("Cr\xC3\xA9"
            "er le param\xC3\xA8tre k");
    Tape(Fenetre->ZoneFormule().editFonc(), "kx");
    Entree(Fenetre->ZoneFormule().editFonc());
    const TLigneParametre* ligne = Fenetre->DockEtude()->PanneauParametres().Ligne('K');
    ASSERT_NE(ligne, nullptr);
    // Short bounds: the animation still lasts about five seconds, whatever the range.
    Tape(ligne->editMin, "0");
    Tape(ligne->editMax, "1");
    Entree(ligne->editMax);
    // A new parameter is worth 1, which is already the maximum here. The low value read below
    // shows that the animation starts again from the minimum.
    QTest::mouseClick(ligne->boutonAnimer, Qt::LeftButton);
    EXPECT_TRUE(Fenetre->DockEtude()->PanneauParametres().Anime());
    QTest::qWait(1000);
    // Read once, so that the range checks and the label are compared with the same value. About a
    // fifth of the five seconds has gone by, so k should be near 0.2; the wide limits allow for
    // timer delays.
    const double enCours = Fenetre->Modele().Parametres().Cherche('K')->Valeur;
    EXPECT_GT(enCours, 0.1);
    EXPECT_LT(enCours, 0.4);
    EXPECT_TRUE(Fenetre->DockEtude()->PanneauParametres().Anime());
    // f(xM) follows: xM = -4.
    EXPECT_NEAR(Fenetre->ZoneM().lblFxM()->text().mid(7).toDouble(), -4 * enCours, 0.05);
    // Returns as soon as the motion ends; six seconds is ample for the four or so that remain.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return !Fenetre->DockEtude()->PanneauParametres().Anime(); }, 6000));
    // The animation stops exactly on the maximum and neither loops nor turns back.
    EXPECT_DOUBLE_EQ(Fenetre->Modele().Parametres().Cherche('K')->Valeur, 1);
    EXPECT_EQ(ligne->editValeur->text(), "1");
}

} // namespace

namespace {

// Two parameters animated at once: the second does not stop the first, each ends at its own
// maximum, and the motion ends once both are at rest. "Arrêter" stops one where it is.
TEST_F(DeuxFonctions, DeuxParametresAnimesEnsembleSArretentChacunASaFin) {
    Accepte("Cr\xC3\xA9"
            "er les param\xC3\xA8tres a et b");
    Tape(Fenetre->ZoneFormule().editFonc(), "ax+b");
    Entree(Fenetre->ZoneFormule().editFonc());
    TPanneauParametres& parametres = Fenetre->DockEtude()->PanneauParametres();
    ASSERT_NE(parametres.Ligne('A'), nullptr);
    ASSERT_NE(parametres.Ligne('B'), nullptr);
    // Reads the model rather than the text box. Cherche's result is dereferenced unchecked, so
    // pass only letters that exist.
    const auto valeur = [this](char nom) {
        return Fenetre->Modele().Parametres().Cherche(nom)->Valeur;
    };
    QTest::mouseClick(parametres.Ligne('A')->boutonAnimer, Qt::LeftButton);
    // This head start makes a finish before b. From -5 to 5 in about five seconds is 2 units a
    // second, so b trails by about 3.
    QTest::qWait(1500);
    QTest::mouseClick(parametres.Ligne('B')->boutonAnimer, Qt::LeftButton);
    EXPECT_TRUE(parametres.Anime('A')) << "the second one leaves the first going";
    EXPECT_TRUE(parametres.Anime('B'));
    EXPECT_EQ(parametres.Ligne('B')->boutonAnimer->text(), QString::fromUtf8("Arr\xC3\xAAter"));
    const double a = valeur('A');
    QTest::qWait(300);
    EXPECT_GT(valeur('A'), a) << "a goes on";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !parametres.Anime('A'); }, 6000));
    EXPECT_DOUBLE_EQ(valeur('A'), 5) << "a at its own end";
    EXPECT_TRUE(parametres.Anime('B'));
    EXPECT_LT(valeur('B'), 5);
    // The model's flag covers all the animations together and drops only when the last one ends.
    EXPECT_TRUE(Fenetre->Modele().EnMouvement()) << "b still moves";
    EXPECT_EQ(parametres.Ligne('A')->boutonAnimer->text(), "Animer");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !parametres.Anime('B'); }, 6000));
    EXPECT_DOUBLE_EQ(valeur('B'), 5);
    Traite();
    EXPECT_FALSE(Fenetre->Modele().EnMouvement());
    // Every value shown fell on the step of 0,1.
    const double v = valeur('A');
    EXPECT_DOUBLE_EQ(std::round(v * 10) / 10, v);

    // a rests at its maximum, so this click restarts it from -5; 600 ms later it is near -3.8. The
    // second click on the same button stops it there.
    QTest::mouseClick(parametres.Ligne('A')->boutonAnimer, Qt::LeftButton);
    QTest::qWait(600);
    QTest::mouseClick(parametres.Ligne('A')->boutonAnimer, Qt::LeftButton);
    EXPECT_FALSE(parametres.Anime('A'));
    const double arrete = valeur('A');
    EXPECT_GT(arrete, -5);
    EXPECT_LT(arrete, 5);
    EXPECT_DOUBLE_EQ(std::round(arrete * 10) / 10, arrete) << "stopped on the step";
    Traite();
    EXPECT_FALSE(Fenetre->Modele().EnMouvement());
    QTest::qWait(200);
    // Were it still running, 200 ms would have moved it by about 0.4.
    EXPECT_EQ(valeur('A'), arrete);
}

// Eight parameters: the group shows two and scrolls; the window keeps f(x) and Tracer in a
// height that a 1024 x 768 screen holds, and a row reached by Tab is scrolled into view.
TEST_F(DeuxFonctions, HuitParametresDefilentDansLeurGroupe) {
    Accepte("Cr\xC3\xA9"
            "er le param\xC3\xA8tre a");
    Tape(Fenetre->ZoneFormule().editFonc(), "ax");
    Entree(Fenetre->ZoneFormule().editFonc());
    TPanneauParametres& parametres = Fenetre->DockEtude()->PanneauParametres();
    Traite();
    // Measured while there is a single parameter, as the reference for the height with eight.
    const int deuxAvant = parametres.sizeHint().height();
    const int fenetreUn = Fenetre->minimumSizeHint().height();
    // e is left out because it is never offered as a parameter.
    for (const char* lettres : {"b", "c", "d", "q", "r", "s", "t"}) {
        const std::string texte = std::string("Cr\xC3\xA9"
                                              "er le param\xC3\xA8tre ") +
                                  lettres;
        // Each offer names the new letter, so the accepted label must be renewed on every turn.
        Accepte(texte.c_str());
        Tape(Fenetre->ZoneFormule().editFonc(), QString("a") + lettres + "x");
        Entree(Fenetre->ZoneFormule().editFonc());
    }
    Traite();
    // The last formula uses only a and t, yet all eight rows remain: a parameter that drops out of
    // the formula is not removed.
    ASSERT_EQ(parametres.Lignes().size(), 8u);
    EXPECT_LE(Fenetre->minimumSizeHint().height(), 700) << "room for the title bar on 768";
    EXPECT_LT(parametres.sizeHint().height(), 2 * deuxAvant) << "two rows in view";
    EXPECT_GE(Fenetre->minimumSizeHint().height(), fenetreUn);
    // The smallest height the window allows is the hardest case for keeping the formula box and
    // its button whole.
    Fenetre->resize(1024, Fenetre->minimumSizeHint().height());
    Traite();
    for (QWidget* controle : {static_cast<QWidget*>(Fenetre->ZoneFormule().editFonc()),
                              static_cast<QWidget*>(Fenetre->ZoneFormule().boutonTracer())}) {
        const QRect dans(controle->mapTo(Fenetre.get(), QPoint(0, 0)), controle->size());
        EXPECT_TRUE(Fenetre->rect().contains(dans)) << controle->objectName().toStdString();
        EXPECT_TRUE(controle->isVisible());
    }
    // The last parameter's step box, reached by the keyboard, comes into view.
    QWidget* dernier = parametres.Lignes().back().editMin;
    const QRect vue = parametres.Defilement()->viewport()->rect();
    // Checks the starting point: the last row is out of view, so seeing it later proves that the
    // panel scrolled.
    EXPECT_FALSE(vue.contains(dernier->mapTo(parametres.Defilement()->viewport(), QPoint(0, 0))));
    parametres.Lignes().back().editValeur->setFocus();
    QTest::keyClick(parametres.Lignes().back().editValeur, Qt::Key_Tab);
    Traite();
    // Asks which control received the focus instead of assuming one; this is null when no widget
    // has it, hence the check.
    const QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(parametres.Defilement()->viewport()->rect().contains(
        focus->mapTo(parametres.Defilement()->viewport(), QPoint(0, 0))))
        << focus->objectName().toStdString();
}

} // namespace
