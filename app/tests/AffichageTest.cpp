// The Affichage menu, M under the mouse and the keys, the classroom look and the settings kept
// between runs, driven on the real window as a user drives it.
#include "app/tests/Fenetre.h"

#include "app/dessin/Apparence.h"
#include "app/fenetre/DialogueRepere.h"
#include "app/fenetre/FichierReglages.h"
#include "platform/Aide.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// Relative luminance and contrast ratio of two colours, as the accessibility guidelines define
// them.
double Luminance(const QColor& c) {
    // Takes a channel from 0 to 1 and undoes the screen's encoding before the weighting: nearly
    // black values follow a straight line, the others a power curve.
    const auto lineaire = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so white gives 1 and black gives 0; green counts most, which
    // is why a pure yellow is almost as light as white.
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) +
           0.0722 * lineaire(c.blueF());
}
double Contraste(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The result
    // runs from 1 for equal colours to 1.05 / 0.05 = 21 for black on white, and the added 0.05
    // keeps a black denominator from being zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class Affichage : public FenetreTest {
protected:
    // Looked up through Fenetre at each call because a test may replace the window; a reference
    // kept from before a restart would dangle.
    TNaloPlan& Plan() const { return *Fenetre->NaloPlan1(); }
    // Turns the wheel over the plane with Ctrl held. Position is in the plane's own pixels, and
    // one notch is 120 units of angle, so Crans = -3 sends -360 and turns the wheel back.
    void Molette(QPoint Position, int Crans) {
        QWheelEvent molette(Position, Plan().mapToGlobal(QPointF(Position)), QPoint(),
                            QPoint(0, 120 * Crans), Qt::NoButton, Qt::ControlModifier,
                            Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Plan(), &molette);
        Traite();
    }
    // Sends a move whose state shows the left button as held, whatever was pressed before. A test
    // that expects M to stay put after a release therefore relies on the plane having taken note
    // of that release.
    void Glisse(QPoint Position) {
        QMouseEvent mouvement(QEvent::MouseMove, QPointF(Position),
                              Plan().mapToGlobal(QPointF(Position)), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&Plan(), &mouvement);
        Traite();
    }
    // Length of the run of Couleur through P along a row (Horizontal) or a column.
    int Suite(QPoint p, const QColor& couleur, bool horizontal) const {
        // A point outside the picture or of another colour gives 0, so a misplaced probe fails the
        // comparison instead of measuring a neighbouring run. The match is exact: a blended edge
        // pixel ends the run.
        if (!Image().rect().contains(p) || Image().pixelColor(p) != couleur) {
            return 0;
        }
        const QPoint pas = horizontal ? QPoint(1, 0) : QPoint(0, 1);
        int n = 1;
        // Walks back from p, then forward, with p itself counted once by the initial 1. A dot 9
        // pixels across probed at its centre gives 4 + 1 + 4. The bounds are tested before the
        // colour, so no pixel is read past the edge.
        for (QPoint q = p - pas; Image().rect().contains(q) && Image().pixelColor(q) == couleur;
             q -= pas) {
            ++n;
        }
        for (QPoint q = p + pas; Image().rect().contains(q) && Image().pixelColor(q) == couleur;
             q += pas) {
            ++n;
        }
        return n;
    }
};

TEST_F(Affichage, LeMenuAffichageEtSesRaccourcis) {
    EXPECT_EQ(MenuDe("mnAffichage")->title(), "&Affichage");
    // An empty Raccourci is a requirement too: the action must then have no shortcut at all.
    struct TElement {
        const char* Nom;
        const char* Texte;
        QKeySequence Raccourci;
        bool Cochable;
    };
    const TElement elements[] = {
        {"mnRepere", "&Repère…", QKeySequence(Qt::CTRL | Qt::Key_R), false},
        {"mnRepereInitial", "Repère &initial", QKeySequence(Qt::CTRL | Qt::Key_0), false},
        {"mnRepereDepart", "Repère de &départ", QKeySequence(), false},
        {"mnZoomAvant", "Zoom a&vant", QKeySequence(Qt::CTRL | Qt::Key_Plus), false},
        {"mnZoomArriere", "Zoom a&rrière", QKeySequence(Qt::CTRL | Qt::Key_Minus), false},
        {"mnCoordonnees", "&Coordonnées du pointeur", QKeySequence(), true},
        {"mnModeClasse", "Mode &classe", QKeySequence(Qt::Key_F5), true},
        {"mnPleinEcran", "&Plein écran", QKeySequence(Qt::Key_F11), true},
        {"mnReinitialiser", "&Réinitialiser l'affichage", QKeySequence(), false},
    };
    for (const TElement& e : elements) {
        QAction* action = Action(e.Nom);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(MenuDe("mnAffichage")->actions().contains(action)) << e.Nom;
        EXPECT_EQ(action->text(), QString::fromUtf8(e.Texte));
        EXPECT_EQ(action->shortcut(), e.Raccourci) << e.Nom;
        EXPECT_EQ(action->isCheckable(), e.Cochable) << e.Nom;
        // At the first start no option is on; entries that cannot be checked pass this by nature.
        EXPECT_FALSE(action->isChecked()) << e.Nom;
    }
}

TEST_F(Affichage, UnClicPuisUnGlisserPlacentMEtLesValeursSuivent) {
    // The pointer is on the x axis, not on the curve: only its abscissa counts. M goes to the
    // curve above it, at f(2) = -0.2 × 4 + 8 = 7.2.
    const QPoint deux = Pixel(2, 0);
    QTest::mousePress(&Plan(), Qt::LeftButton, {}, deux);
    Traite();
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "2.00");
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 7.2");
    EXPECT_TRUE(CouleurPres(Pixel(2, 7.2), Bleu, 0)) << "the cross moved to M";
    // While the button is held the values follow the pointer.
    Glisse(Pixel(3, 0));
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "3.00");
    // f(3) = -0.2 × 9 + 8 = 6.2, reached without a new press.
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 6.2");
    QTest::mouseRelease(&Plan(), Qt::LeftButton, {}, Pixel(3, 0));
    Glisse(Pixel(5, 0)); // no button held any more: M stays
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "3.00");
    EXPECT_EQ(QApplication::focusWidget(), &Plan());
    EXPECT_TRUE(Messages.empty());
}

TEST_F(Affichage, LesTouchesDuPlanDeplacentM) {
    // The focus reaches the plane by Tab from the tangent box, so the tab order is tested along
    // with the keys.
    Fenetre->ZoneM().cbTgCalculee()->setFocus();
    QTest::keyClick(Fenetre->ZoneM().cbTgCalculee(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &Plan());
    QTest::keyClick(&Plan(), Qt::Key_Right);
    Traite();
    // One press moves M by 0.05 from its starting abscissa -4.00; the two presses to the left
    // below then give -3.95 - 0.10 = -4.05.
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "-3.95");
    QTest::keyClick(&Plan(), Qt::Key_Left);
    QTest::keyClick(&Plan(), Qt::Key_Left);
    Traite();
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "-4.05");
    QTest::keyClick(&Plan(), Qt::Key_End);
    Traite();
    // End and Home send M to the right and left bounds of the starting frame, 11.25 and -11.25.
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "11.25");
    QTest::keyClick(&Plan(), Qt::Key_Home);
    Traite();
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "-11.25");
}

TEST_F(Affichage, LaMoletteEtLesRaccourcisDeZoomReviennentAuxMemesBornes) {
    const QImage depart = Image();
    const QPoint pointeur(100, 80);
    Molette(pointeur, 1);
    // One notch divides the width by 1.25, from 22.5 to 18. The same notch backwards multiplies it
    // again about the same point, hence the bounds found again below, within rounding.
    EXPECT_NEAR(Plan().Xmax() - Plan().Xmin(), 22.5 / 1.25, 1e-9);
    // The pointer is away from the centre, so the zoom shifts the origin and the frame is no
    // longer the centred one; the zoom by keys below keeps RepereOrthoCentre.
    EXPECT_EQ(Plan().Repere(), TNaloPlan::RepereOrtho);
    Molette(pointeur, -1);
    EXPECT_NEAR(Plan().Xmin(), -11.25, 1e-9);
    EXPECT_NEAR(Plan().Xmax(), 11.25, 1e-9);
    EXPECT_NEAR(Plan().Ymin(), -9, 1e-9);
    EXPECT_NEAR(Plan().Ymax(), 9, 1e-9);

    // Ctrl++ and Ctrl+- are the window's: they zoom about the centre with the focus in the
    // formula; the centred frame stays centred.
    Action("mnRepereInitial")->trigger();
    Fenetre->ZoneFormule().editFonc()->setFocus();
    QTest::keyClick(Fenetre->ZoneFormule().editFonc(), Qt::Key_Plus, Qt::ControlModifier);
    Traite();
    EXPECT_NEAR(Plan().Xmax(), 11.25 / 1.25, 1e-9);
    EXPECT_EQ(Plan().Repere(), TNaloPlan::RepereOrthoCentre);
    // Two steps out after one step in: Xmax goes from 9 to 11.25, then to 14.0625, which is 11.25
    // × 1.25.
    QTest::keyClick(Fenetre->ZoneFormule().editFonc(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(Fenetre->ZoneFormule().editFonc(), Qt::Key_Minus, Qt::ControlModifier);
    Traite();
    EXPECT_NEAR(Plan().Xmax(), 11.25 * 1.25, 1e-9);
    EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->text(), QString::fromUtf8("-0.2x²+8"))
        << "no key typed";

    QTest::keyClick(Fenetre->ZoneFormule().editFonc(), Qt::Key_0, Qt::ControlModifier);
    Traite();
    // The whole picture is compared, so a bound off by a rounding error large enough to move one
    // pixel would show.
    EXPECT_EQ(Image(), depart) << "Ctrl+0 brings back the first picture";
}

TEST_F(Affichage, LesValeursDuDialogueArriventAuPlanEtUnRefusLeGardeOuvert) {
    bool vu = false;
    // The modal dialog keeps control until it closes, so its answers must be queued before the
    // shortcut opens it; the timer then fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialogue = qobject_cast<TDialogueRepere*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test. The flag vu, checked after the
        // dialog has closed, is what stops the test if the answers were never given.
        ASSERT_NE(dialogue, nullptr);
        vu = true;
        dialogue->cbRepere->setCurrentIndex(TNaloPlan::RepereQcq);
        dialogue->editXmin->setText("0");
        dialogue->editXmax->setText("100");
        dialogue->editYmin->setText("-1");
        // -2 lies below the minimum of -1. The refusal must leave a message and the dialog on
        // screen, with the fields ready to be corrected.
        dialogue->editYmax->setText("-2"); // refused: the dialog stays open
        dialogue->boutons->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(dialogue->isVisible());
        EXPECT_FALSE(Messages.empty());
        // Help has to open over a modal dialog, at the page of the frame's context, 90.
        QTest::keyClick(dialogue->editYmax, Qt::Key_F1);
        EXPECT_TRUE(FenetreAide() != nullptr && FenetreAide()->Page().path() == "/aide/90.html");
        // The decimal comma is accepted and read as 1.5. This second OK must succeed, or the
        // dialog's loop would not return and the test would hang.
        dialogue->editYmax->setText("1,5");
        dialogue->boutons->button(QDialogButtonBox::Ok)->click();
    });
    QTest::keyClick(Fenetre.get(), Qt::Key_R, Qt::ControlModifier);
    Traite();
    ASSERT_TRUE(vu);
    EXPECT_EQ(Plan().Repere(), TNaloPlan::RepereQcq);
    EXPECT_EQ(Plan().Xmin(), 0);
    EXPECT_EQ(Plan().Xmax(), 100);
    EXPECT_EQ(Plan().Ymin(), -1);
    EXPECT_EQ(Plan().Ymax(), 1.5);
    // f(-4) = -0.2 × 16 + 8 = 4.8: a frame from 0 to 100 does not pull M inside its bounds.
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 4.8")
        << "M kept at -4, outside the window";
}

// The teacher's frame: once confirmed in the dialog, Ctrl+0 comes back to it after a zoom, the
// next start keeps it, and "Repère de départ" gives the first start's; "Réinitialiser
// l'affichage" forgets it.
TEST_F(Affichage, LeRepereInitialEstLeDernierConfirmeDansLaBoite) {
    const TRepere depart = RepereDe(Plan());
    Molette(QPoint(100, 80), 2);
    Action("mnRepereInitial")->trigger();
    Traite();
    EXPECT_EQ(RepereDe(Plan()), depart) << "without a confirmed frame: the frame at start-up";

    // Opens the dialog, fills in a frame with the given x bounds and y from -20 to 20, then
    // confirms or cancels it. It returns once the dialog has closed.
    const auto confirme = [this](const char* xmin, const char* xmax, bool ok) {
        // Captured by copy because the timer runs later; the bounds are pointers to string
        // literals, which outlive it.
        QTimer::singleShot(0, [=] {
            auto* dialogue = qobject_cast<TDialogueRepere*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogue, nullptr);
            dialogue->cbRepere->setCurrentIndex(TNaloPlan::RepereQcq);
            dialogue->editXmin->setText(QString::fromUtf8(xmin));
            dialogue->editXmax->setText(QString::fromUtf8(xmax));
            dialogue->editYmin->setText("-20");
            dialogue->editYmax->setText("20");
            dialogue->boutons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
        Action("mnRepere")->trigger();
        Traite();
    };
    confirme("-3", "3", true);
    const TRepere professeur = RepereDe(Plan());
    ASSERT_EQ(professeur.Xmin, -3);
    ASSERT_EQ(professeur.Ymax, 20);
    // Confirming records the frame in the model as well as showing it; the value is empty as long
    // as nothing has been confirmed, as the last check of this test shows.
    EXPECT_EQ(Fenetre->Modele().RepereConfirme(), professeur);
    confirme("-1", "1", false); // cancelled: not the teacher's
    // Moves away from the confirmed frame, so that the action has something to undo and cannot
    // pass by doing nothing.
    Molette(QPoint(300, 200), -3);
    Action("mnRepereInitial")->trigger();
    Traite();
    EXPECT_EQ(RepereDe(Plan()), professeur);

    Action("mnRepereDepart")->trigger();
    Traite();
    // The starting frame replaces what is shown but not what was confirmed: after the restart the
    // initial frame is still the teacher's.
    EXPECT_EQ(RepereDe(Plan()), RepereDeDepart());

    // Kept for the next start, as the settings keep it.
    Redemarre();
    EXPECT_EQ(RepereDe(Plan()), RepereDeDepart()) << "the frame shown at the end";
    Action("mnRepereInitial")->trigger();
    Traite();
    EXPECT_EQ(RepereDe(Plan()), professeur);

    Action("mnReinitialiser")->trigger();
    // The zoom comes after the reset, so the action must really find the starting frame again and
    // not merely leave it in place.
    Molette(QPoint(100, 80), 1);
    Action("mnRepereInitial")->trigger();
    Traite();
    EXPECT_EQ(RepereDe(Plan()), RepereDeDepart());
    EXPECT_FALSE(Fenetre->Modele().RepereConfirme());
}

// The study panel opens again at start when it was open at the end, with the window's size; a
// panel closed stays closed.
TEST_F(Affichage, LePanneauOuvertALaFinRouvreAuDemarrage) {
    Fenetre->MontreEtude();
    Traite();
    // Measured with the panel open. If the restart added the panel's width to a size that already
    // holds it, the window would grow at each start.
    const QSize ouverte = Fenetre->size();
    Redemarre();
    EXPECT_TRUE(Fenetre->DockEtude()->isVisible());
    EXPECT_EQ(Fenetre->size(), ouverte) << "the saved size holds the panel already";
    Fenetre->DockEtude()->toggleViewAction()->trigger(); // F4
    Traite();
    EXPECT_FALSE(Fenetre->DockEtude()->isVisible());
    Redemarre();
    EXPECT_FALSE(Fenetre->DockEtude()->isVisible());
}

TEST_F(Affichage, LeModeClasseSeVoitAuxPixelsEtLeQuitterRendLePremierDepart) {
    // The references are taken before anything changes; the end of the test compares the plane's
    // picture, the window size, the font and the label's place with them.
    const QImage depart = Image();
    const QSize taille = Fenetre->size();
    const QFont police = Fenetre->ZoneM().lblFxM()->font();
    const QRect libelle = Fenetre->ZoneM().lblFxM()->geometry();

    QTest::keyClick(Fenetre.get(), Qt::Key_F5);
    Traite();
    ASSERT_TRUE(Action("mnModeClasse")->isChecked());
    const TApparence classe = ApparenceClasse();
    const QColor blanc(255, 255, 255);
    EXPECT_EQ(Image().pixelColor(3, 3), blanc);
    EXPECT_EQ(Plan().size(), QSize(450, 360)) << "the window widens for the right panel";
    EXPECT_GE(Fenetre->ZoneM().lblFxM()->font().pixelSize(), 2 * police.pixelSize());
    EXPECT_GE(Fenetre->ZoneM().lblTgCalculee()->font().pixelSize(), 2 * police.pixelSize());
    EXPECT_LE(Fenetre->ZoneM().lblFxM()->geometry().right(), Fenetre->ZoneM().width());

    // The dot at M, 9 pixels across, over a curve 3 pixels thick.
    Tape(Fenetre->ZoneFormule().editFonc(), "2");
    Entree(Fenetre->ZoneFormule().editFonc());
    const QPoint m = Pixel(-4, 2);
    EXPECT_EQ(Suite(m, classe.CouleurPoint, true), 9);
    EXPECT_EQ(Suite(m, classe.CouleurPoint, false), 9);
    EXPECT_EQ(Suite(Pixel(6, 2), classe.CouleurCourbe, false), 3);

    // The tangent: 2 pixels, dashed, in a colour of contrast >= 4.5 on the background.
    Tape(Fenetre->ZoneFormule().editFonc(), "-0.2x^2+8");
    Entree(Fenetre->ZoneFormule().editFonc());
    // At 0 the parabola has its top, so the tangent is the horizontal y = 8 and its dashes can be
    // read along a single row.
    Tape(Fenetre->ZoneM().editXm(), "0");
    Entree(Fenetre->ZoneM().editXm());
    Fenetre->ZoneM().cbTgCalculee()->click();
    Traite();
    int tirets = 0;
    int trous = 0;
    // With 22.5 units over 450 pixels, 0.05 is one pixel: about 120 neighbouring pixels are read.
    // The curve is well below there, at 4.8 for x = 4, so a pixel of the row is either a dash or
    // the white background.
    for (double x = 4; x < 10; x += 0.05) {
        const QPoint p = Pixel(x, 8);
        if (Image().pixelColor(p) == classe.CouleurTangente) {
            ++tirets;
            EXPECT_EQ(Suite(p, classe.CouleurTangente, false), 2) << x;
        } else {
            EXPECT_EQ(Image().pixelColor(p), blanc) << x;
            ++trous;
        }
    }
    EXPECT_GT(tirets, 20);
    EXPECT_GT(trous, 10);
    // The larger f'(xM) and the equation under it stand apart, the equation written whole.
    const QLabel* equation = Fenetre->ZoneM().lblEquation();
    EXPECT_FALSE(equation->geometry().intersects(Fenetre->ZoneM().lblTgCalculee()->geometry()));
    // The label must be at least as wide as its text in its own font, or the equation would be
    // cut.
    EXPECT_GE(equation->width(), equation->fontMetrics().horizontalAdvance(equation->text()));
    EXPECT_LE(equation->geometry().bottom(), Fenetre->ZoneM().Bevel(4)->geometry().bottom());
    EXPECT_GE(Contraste(classe.CouleurTangente, Image().pixelColor(3, 3)), 4.5);
    // Each character of NomsFonctions is the name of one curve, whose default colour must read on
    // white once adapted to the classroom look.
    for (const char nom : std::string_view(NomsFonctions)) {
        EXPECT_GE(Contraste(CouleurDans(classe, CouleurParDefaut(nom)), blanc), 4.5) << nom;
    }
    EXPECT_LT(Contraste(ApparenceClassique().CouleurTangente, blanc), 4.5)
        << "the classic yellow is the reason for the classroom colour";

    // Back to the first start: every pixel, the panel and the fonts.
    Fenetre->ZoneM().cbTgCalculee()->click();
    Tape(Fenetre->ZoneM().editXm(), "-4");
    Entree(Fenetre->ZoneM().editXm());
    Tape(Fenetre->ZoneFormule().editFonc(), "-0.2x^2+8");
    Entree(Fenetre->ZoneFormule().editFonc());
    QTest::keyClick(Fenetre.get(), Qt::Key_F5);
    Traite();
    EXPECT_FALSE(Action("mnModeClasse")->isChecked());
    EXPECT_EQ(Fenetre->size(), taille);
    EXPECT_EQ(Fenetre->ZoneM().geometry(), QRect(452, 0, 170, 362));
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->font(), police);
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->geometry(), libelle);
    EXPECT_TRUE(Image() == depart) << "leaving the classroom look restores every pixel";
}

TEST_F(Affichage, PleinEcranEtCoordonnees) {
    QTest::keyClick(Fenetre.get(), Qt::Key_F11);
    Traite();
    EXPECT_TRUE(Fenetre->isFullScreen());
    QTest::keyClick(Fenetre.get(), Qt::Key_F11);
    Traite();
    EXPECT_FALSE(Fenetre->isFullScreen());
    Action("mnCoordonnees")->trigger();
    // The action toggles, so the second trigger must clear the option in the plane as the first
    // one set it.
    EXPECT_TRUE(Plan().OpCoord());
    Action("mnCoordonnees")->trigger();
    EXPECT_FALSE(Plan().OpCoord());
}

// Every colour a curve may take, the palette's and any the user chooses, is darkened in the
// classroom look until it reads on white at 4.5:1, keeping its hue, and no darker than needed; in
// the window's own look it is drawn as it is.
TEST(CouleursClasse, ChaqueCouleurAssombrieJusquAuContrasteVouluSansPerdreSaTeinte) {
    const QColor blanc(255, 255, 255);
    std::vector<TCouleur> couleurs;
    for (const char nom : std::string_view(NomsFonctions)) {
        couleurs.push_back(CouleurParDefaut(nom));
    }
    // Adds hard cases to the palette: yellow, white and cyan are far too light on white, while the
    // dark {12, 34, 56} already has enough contrast and must come through unchanged.
    couleurs.insert(couleurs.end(), {{255, 255, 0}, {255, 255, 255}, {0, 255, 255}, {12, 34, 56}});
    for (const TCouleur c : couleurs) {
        const QColor ecran = CouleurDans(ApparenceClassique(), c);
        const QColor classe = CouleurDans(ApparenceClasse(), c);
        EXPECT_EQ(ecran, QColor(c.R, c.G, c.B));
        EXPECT_GE(Contraste(classe, blanc), 4.5) << TexteCouleur(c);
        if (Contraste(ecran, blanc) >= 4.5) {
            EXPECT_EQ(classe, ecran) << TexteCouleur(c);
            continue;
        }
        // The upper limit leaves a little room above 4.5, since whole channel values cannot hit
        // the ratio exactly.
        EXPECT_LT(Contraste(classe, blanc), 4.7) << "no darker than needed " << TexteCouleur(c);
        // The hue kept: every channel scaled by the same factor, to a unit.
        const double k = std::max({classe.redF(), classe.greenF(), classe.blueF()}) /
                         std::max({ecran.redF(), ecran.greenF(), ecran.blueF()});
        // The tolerance covers the rounding of channels to whole numbers. For yellow, red and
        // green fall by the same factor and blue stays 0. Black cannot cause a division by zero
        // here, as it has left the loop with the colours that needed no change.
        EXPECT_NEAR(classe.red(), ecran.red() * k, 1.5) << TexteCouleur(c);
        EXPECT_NEAR(classe.green(), ecran.green() * k, 1.5) << TexteCouleur(c);
        EXPECT_NEAR(classe.blue(), ecran.blue() * k, 1.5) << TexteCouleur(c);
    }
    // The seven colours after f's, and f's, stay apart from each other.
    for (std::size_t i = 1; i < 7; ++i) {
        EXPECT_NE(CouleurParDefaut(NomsFonctions[i]), CouleurParDefaut(NomsFonctions[0]));
        EXPECT_NE(TiretsDe(NomsFonctions[i]).size(), 0u) << "a dash pattern of its own";
    }
}

// Settings: what one run leaves, the next one finds; a damaged file gives the first start.
TEST_F(Affichage, LesReglagesPassentDUneSessionALAutre) {
    Tape(Fenetre->ZoneFormule().editFonc(), "x^2/4");
    Entree(Fenetre->ZoneFormule().editFonc());
    // With x²/4 and M at 1.5, the next session must show f = 2.25 / 4 = 0.5625 and the slope 1.5 /
    // 2 = 0.75.
    QTest::mouseClick(&Plan(), Qt::LeftButton, {}, Pixel(1.5, 0));
    Fenetre->ZoneM().cbTgCalculee()->click();
    Molette(QPoint(300, 100), 2);
    Action("mnCoordonnees")->trigger();
    QTest::keyClick(Fenetre.get(), Qt::Key_F5);
    Traite();
    // Taken after the zoom and the change of look, so it is the frame in force when the window
    // closes.
    const TRepere repere = RepereDe(Plan());
    Fenetre->close();
    Traite();

    // The new window is built before the assignment destroys the old one. What it finds at its
    // construction must have been saved by then, by the close above and not by the old window's
    // destructor.
    Fenetre = std::make_unique<TFormMain>();
    Fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Fenetre.get()));
    Traite();
    EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->text(), "x^2/4");
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "1.50");
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 0.5625");
    EXPECT_TRUE(Fenetre->ZoneM().cbTgCalculee()->isChecked());
    EXPECT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), "f'(xM)= 0.75");
    EXPECT_EQ(RepereDe(Plan()), repere);
    EXPECT_TRUE(Plan().ModeClasse());
    EXPECT_TRUE(Action("mnModeClasse")->isChecked());
    EXPECT_TRUE(Plan().OpCoord());
    EXPECT_TRUE(Action("mnCoordonnees")->isChecked());
    EXPECT_EQ(Plan().size(), QSize(450, 360));
    EXPECT_TRUE(Messages.empty());

    // "Réinitialiser l'affichage": the frame, the look and the coordinates of the first start,
    // nothing saved any more.
    Action("mnReinitialiser")->trigger();
    Traite();
    EXPECT_FALSE(Plan().ModeClasse());
    EXPECT_FALSE(Plan().OpCoord());
    EXPECT_EQ(RepereDe(Plan()), RepereDeDepart());
    // The file must read as default settings right after the reset, while the window is still
    // open.
    EXPECT_EQ(LitReglages(), TReglages{});
    // The window is destroyed before the file is overwritten, so nothing it might do at its end
    // can replace the damaged contents.
    Fenetre.reset();

    const QString fichier = FichierReglages();
    // Opening a file for writing does not create its directory, which may not exist at this point.
    QDir().mkpath(QFileInfo(fichier).path());
    QFile abime(fichier);
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    // The length is given because the first byte is zero: without it the text would be taken as an
    // empty string and the file would not be damaged at all.
    abime.write("\x00\xff\xfe[[[=\n\x01[repere]\nmode=9\n", 26);
    // Closing flushes the bytes to disk before the next window reads them.
    abime.close();
    Fenetre = std::make_unique<TFormMain>();
    Fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Fenetre.get()));
    Traite();
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "-4.00");
    EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->text(), QString::fromUtf8("-0.2x²+8"));
    EXPECT_EQ(RepereDe(Plan()), RepereDeDepart());
    EXPECT_FALSE(Plan().ModeClasse());
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 4.8");
    // The damaged file is passed over without a message: the user simply gets the first start.
    EXPECT_TRUE(Messages.empty());
}

} // namespace
