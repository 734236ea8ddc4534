// The window driven as a user drives it: keys, clicks, the labels and the messages they give.
#include "app/tests/Fenetre.h"

#include "engine/Moteur.h"
#include "platform/Regional.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using Demarrage = FenetreTest;

// The expected label follows from the first formula: f(-4) = -0.2 * 16 + 8 = 4.8. Demarrage is an
// alias of the fixture, which gives these tests their own suite name without another class.
TEST_F(Demarrage, MontreLaParaboleAvecMEnMoinsQuatre) {
    EXPECT_EQ(Fenetre->windowTitle(), "Kormalix");
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "-4.00");
    EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->text(), QString::fromUtf8("-0.2x²+8"));
    EXPECT_EQ(Fenetre->focusWidget(), Fenetre->ZoneFormule().editFonc())
        << "typing edits the formula at once";
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 4.8");
    EXPECT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), "f'(xM)=");
    EXPECT_FALSE(Fenetre->ZoneM().cbTgCalculee()->isChecked());
    ASSERT_NE(Fenetre->Modele().F().Compilee.get(), nullptr);
    // The engine's text is upper case with one byte per character: the superscript two of the box,
    // two bytes in UTF-8, is the single byte B2 here.
    EXPECT_EQ(Fenetre->Modele().F().TexteMoteur, "-0.2X\xB2+8");
    EXPECT_DOUBLE_EQ(Fenetre->Modele().Xm(), -4.0);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(Demarrage, DisposeLesPanneauxEtLesGardeEnRedimensionnant) {
    // The sizes fit together: the plane's 450 pixels and a 1 pixel border on both sides make 452,
    // and 170 for the right panel gives 622. In height, 360 + 2 + 42 gives 404.
    EXPECT_EQ(Fenetre->centralWidget()->size(), QSize(622, 404));
    EXPECT_EQ(Fenetre->NaloPlan1()->geometry(), QRect(1, 1, 450, 360));
    EXPECT_EQ(Fenetre->ZoneM().geometry(), QRect(452, 0, 170, 362));
    EXPECT_EQ(Fenetre->ZoneFormule().geometry(), QRect(0, 362, 622, 42));
    // The scale is 20 pixels per unit with the origin in the centre: 225 / 20 = 11.25 across and
    // 180 / 20 = 9 upwards.
    EXPECT_DOUBLE_EQ(Fenetre->NaloPlan1()->Xmax(), 11.25);
    EXPECT_DOUBLE_EQ(Fenetre->NaloPlan1()->Ymax(), 9.0);

    // The plane takes all the growth, 150 x 40, while the panels keep their width or height. Half
    // of 600 pixels at 20 per unit gives the new Xmax of 15.
    Fenetre->resize(Fenetre->width() + 150, Fenetre->height() + 40);
    Traite();
    EXPECT_EQ(Fenetre->ZoneM().width(), 170);
    EXPECT_EQ(Fenetre->ZoneFormule().height(), 42);
    EXPECT_EQ(Fenetre->NaloPlan1()->size(), QSize(600, 400));
    EXPECT_EQ(Fenetre->ZoneM().editXm()->geometry(), QRect(74, 13, 83, 22));
    EXPECT_DOUBLE_EQ(Fenetre->NaloPlan1()->Xmax(), 15.0); // same scale, origin in the centre
    EXPECT_EQ(Fenetre->NaloPlan1()->Bitmap().size(), QSize(600, 400));
}

using PasDeXm = FenetreTest;

// One click adds 0.05: f(-3.95) = 8 - 0.2 * 15.6025 = 4.8795. Twenty clicks add exactly 1 as
// displayed, so a rounding error that built up over the steps would show in "-3.00" or in f(-3) =
// 6.2.
TEST_F(PasDeXm, UnClicPuisVingtSurLaFlecheDuHaut) {
    CliqueHaut();
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "-3.95");
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 4.8795");
    CliqueHaut(19);
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "-3.00");
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 6.2");
}

TEST_F(PasDeXm, LaFlecheDuBasEtLesTouchesDuClavier) {
    // The point (9, 28) lies on the lower arrow, where CliqueHaut uses (9, 5) for the upper one.
    // One step down and two up by key end at -4.05 + 0.10 = -3.95.
    QTest::mouseClick(Fenetre->ZoneM().spinXm(), Qt::LeftButton, {}, QPoint(9, 28));
    Traite();
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "-4.05");
    Fenetre->ZoneM().spinXm()->setFocus();
    QTest::keyClick(Fenetre->ZoneM().spinXm(), Qt::Key_Up);
    QTest::keyClick(Fenetre->ZoneM().spinXm(), Qt::Key_Up);
    Traite();
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "-3.95");
}

TEST_F(PasDeXm, LaTabulationParcourtLesControlesDansLOrdre) {
    Fenetre->ZoneFormule().editFonc()->setFocus();
    // The plane takes the keys by Tab too, last in the chain.
    const std::vector<QWidget*> ordre{Fenetre->ZoneFormule().boutonTracer(),
                                      Fenetre->ZoneM().editXm(),
                                      Fenetre->ZoneM().spinXm(),
                                      Fenetre->ZoneM().cbTgCalculee(),
                                      Fenetre->NaloPlan1(),
                                      Fenetre->ZoneFormule().editFonc()};
    // Tab goes to whichever widget has the focus, so one wrong stop shifts the following checks as
    // well. The last entry is the starting box, which proves that the chain closes.
    for (QWidget* suivant : ordre) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), suivant) << suivant->objectName().toStdString();
    }
}

using Formule = FenetreTest;

// Enter and the Tracer button must lead to the same compilation, so both are tried with different
// formulas: 2 * (-4) + 1 = -7, then f(x) = x gives -4.
TEST_F(Formule, EntreeDansLaFormuleCompileCommeTracer) {
    Tape(Fenetre->ZoneFormule().editFonc(), "2x+1");
    EXPECT_EQ(Fenetre->Modele().F().TexteMoteur, "-0.2X\xB2+8") << "typing alone compiles nothing";
    Entree(Fenetre->ZoneFormule().editFonc());
    EXPECT_EQ(Fenetre->Modele().F().TexteMoteur, "2X+1");
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= -7");
    EXPECT_EQ(Fenetre->ZoneFormule().editFonc()->text(), "2x+1") << "the box keeps its text";

    Tape(Fenetre->ZoneFormule().editFonc(), "x");
    QTest::mouseClick(Fenetre->ZoneFormule().boutonTracer(), Qt::LeftButton);
    Traite();
    EXPECT_EQ(Fenetre->Modele().F().TexteMoteur, "X");
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= -4");
}

// Comparing the stored engine text shows that case is gone before compilation, not merely that the
// results agree. The value is sin(-4) * exp(-0.8), about 0.756802 * 0.449329 = 0.340053.
TEST_F(Formule, MinusculesEtMajusculesCompilentLaMemeFormule) {
    Tape(Fenetre->ZoneFormule().editFonc(), QString::fromUtf8("sin(x)*exp(-x^2/20)"));
    Entree(Fenetre->ZoneFormule().editFonc());
    const std::string minuscules = Fenetre->Modele().F().TexteMoteur;
    const QString fxM = Fenetre->ZoneM().lblFxM()->text();
    Tape(Fenetre->ZoneFormule().editFonc(), QString::fromUtf8("SIN(X)*EXP(-X^2/20)"));
    Entree(Fenetre->ZoneFormule().editFonc());
    EXPECT_EQ(Fenetre->Modele().F().TexteMoteur, minuscules);
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), fxM);
    EXPECT_EQ(fxM, "f(xM)= 0.340053");
}

TEST_F(Formule, LaFenetreLaisseLesLettresAccentueesAuMoteur) {
    Tape(Fenetre->ZoneFormule().editFonc(), QString::fromUtf8("côs(x)"));
    Entree(Fenetre->ZoneFormule().editFonc());
    // The ASCII letters are raised to upper case but the accented one stays the lower case byte
    // F4. The engine still takes the word as the cosine: cos(-4) = -0.653644.
    EXPECT_EQ(Fenetre->Modele().F().TexteMoteur, "C\xF4S(X)");
    ASSERT_NE(Fenetre->Modele().F().Compilee.get(), nullptr);
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= -0.653644");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(Formule, UnCaractereHorsDeWindows1252EstUnMotInconnu) {
    Tape(Fenetre->ZoneFormule().editFonc(), QString::fromUtf8("2πx"));
    Entree(Fenetre->ZoneFormule().editFonc());
    // ASSERT rather than EXPECT, because reading Messages[0] from an empty vector is undefined.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Texte, "  Mot inconnu.  ");
    EXPECT_EQ(Fenetre->Modele().F().Compilee.get(), nullptr);
}

// An empty formula drops the previous one instead of keeping it, and the warning comes back at
// each later request to redraw. The count therefore grows by one for Enter in the formula, the
// arrow, Enter in xM and the tangent box: 1, 2, 3, 4.
TEST_F(Formule, LaFormuleVideDonneLAvertissementEncadreEtLeRedonneAuPasSuivant) {
    Tape(Fenetre->ZoneFormule().editFonc(), "");
    Entree(Fenetre->ZoneFormule().editFonc());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Genre, TGenreMessage::MessageAvertissement);
    EXPECT_EQ(Messages[0].Titre, "Avertissement");
    EXPECT_EQ(Messages[0].Texte, "  Expression attendue.  ");
    EXPECT_EQ(Fenetre->Modele().F().Compilee.get(), nullptr);
    EXPECT_TRUE(Fenetre->Modele().F().TexteMoteur.empty());
    // The failed compilation leaves no error code behind once its warning has been given.
    EXPECT_EQ(CodeErreur, 0);

    CliqueHaut();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1].Texte, "  Expression attendue.  ");
    // The step is applied even though there is nothing to draw.
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "-3.95");
    Entree(Fenetre->ZoneM().editXm());
    EXPECT_EQ(Messages.size(), 3u);
    Fenetre->ZoneM().cbTgCalculee()->click();
    Traite();
    EXPECT_EQ(Messages.size(), 4u);
    // Nothing painted without formula, and no value of the formula that is no longer held.
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)=");
    EXPECT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), "f'(xM)=");
}

TEST_F(Formule, SeulsLes255PremiersCaracteresSontCompiles) {
    // "x" then "+0" repeated: 255 characters form a whole formula, what follows would fail.
    QString texte = "x";
    // One character plus 127 pairs makes exactly 255. The length must stay odd for this loop to
    // land on the limit, which the ASSERT below confirms.
    while (texte.size() < 255) {
        texte += "+0";
    }
    ASSERT_EQ(texte.size(), 255);
    // The added characters start at position 256. They would break the syntax if compiled, so the
    // absence of messages proves the cut.
    Fenetre->ZoneFormule().editFonc()->setText(texte + "+)))x");
    QTest::mouseClick(Fenetre->ZoneFormule().boutonTracer(), Qt::LeftButton);
    Traite();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Fenetre->Modele().F().TexteMoteur.size(), 255u);
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= -4");
}

TEST_F(Formule, EntreeDansXmRedessineSansRecompiler) {
    // The address of the compiled formula serves as its identity: an unchanged pointer after Enter
    // means that the formula was kept, and only the value was computed again, f(2) = 8 - 0.8 =
    // 7.2.
    const auto* avant = Fenetre->Modele().F().Compilee.get();
    Tape(Fenetre->ZoneM().editXm(), "2");
    Entree(Fenetre->ZoneM().editXm());
    EXPECT_EQ(Fenetre->Modele().F().Compilee.get(), avant);
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 7.2");
    EXPECT_DOUBLE_EQ(Fenetre->Modele().Xm(), 2.0);
}

using Tangente = FenetreTest;

// The derivative of -0.2x²+8 is -0.4x, so 1.6 at -4. Yellow is the colour of the tangent, and the
// count of its pixels tells whether the line is in the bitmap.
TEST_F(Tangente, CocherAfficheLaDeriveeEtDecocherEffaceLeLibelle) {
    Fenetre->ZoneM().cbTgCalculee()->setFocus();
    QTest::keyClick(Fenetre->ZoneM().cbTgCalculee(), Qt::Key_Space);
    Traite();
    EXPECT_TRUE(Fenetre->ZoneM().cbTgCalculee()->isChecked());
    EXPECT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), "f'(xM)= 1.6");
    EXPECT_GT(CompteCouleur(Jaune), 100);

    // Unticking clears the value directly, while the yellow line stays in the bitmap until the
    // repaint that Traite lets through. The label is thus checked once on either side of that
    // call.
    QTest::keyClick(Fenetre->ZoneM().cbTgCalculee(), Qt::Key_Space);
    EXPECT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), "f'(xM)= ")
        << "at once, before the repaint";
    Traite();
    EXPECT_EQ(CompteCouleur(Jaune), 0);
    EXPECT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), "f'(xM)= ");
}

TEST_F(Tangente, PasDeTangenteQuandFEstIndefinieAupresDeXm) {
    Fenetre->ZoneM().cbTgCalculee()->click();
    Traite();
    // The tangent must be there first, otherwise the missing yellow at the end would prove
    // nothing.
    ASSERT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), "f'(xM)= 1.6");
    Tape(Fenetre->ZoneFormule().editFonc(), "RAC(X)");
    Entree(Fenetre->ZoneFormule().editFonc());
    // Being defined at xM is not enough for a tangent. The right quotient RAC(h)/h is 10 for h =
    // 0.01 and 100 for h = 0.0001, so no slope can be given.
    Tape(Fenetre->ZoneM().editXm(), "0");
    Entree(Fenetre->ZoneM().editXm());
    // f(0) = 0 is defined, f is not on the left, and the right quotient grows without bound.
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 0");
    EXPECT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), QString::fromUtf8("f'(xM)= non dérivable"));
    EXPECT_EQ(Fenetre->ZoneM().lblEquation()->text(), "");
    EXPECT_EQ(CompteCouleur(Jaune), 0);
}

TEST_F(Tangente, PasDeTangenteOuFEstIndefinieEnXm) {
    Fenetre->ZoneM().cbTgCalculee()->click();
    Tape(Fenetre->ZoneFormule().editFonc(), "1/X");
    Entree(Fenetre->ZoneFormule().editFonc());
    // The derivative of 1/X is -1/X², which is -1/16 = -0.0625 at -4. Having this value shown
    // first makes the later checks able to catch a label that was not refreshed.
    ASSERT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), "f'(xM)= -0.0625");
    Tape(Fenetre->ZoneM().editXm(), "0");
    Entree(Fenetre->ZoneM().editXm());
    // f(0) is undefined: no line through the failure value, and neither label keeps the values
    // at the previous xM.
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), QString::fromUtf8("f(xM)= indéfini"));
    EXPECT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), QString::fromUtf8("f'(xM)= indéfini"));
    EXPECT_EQ(Fenetre->ZoneM().lblEquation()->text(), "");
    EXPECT_EQ(CompteCouleur(Jaune), 0);
    // Blue is the colour of the point M, which has no place to be drawn without f(xM).
    EXPECT_EQ(CompteCouleur(Bleu), 0);
}

// One text typed in the xM box. Nombre says whether it must be read as a number; Valeur is
// compared only when it is.
struct TCasXm {
    const char* Texte;
    bool Nombre;
    double Valeur;
};

class LectureDeXm : public FenetreTest, public ::testing::WithParamInterface<TCasXm> {};

TEST_P(LectureDeXm, UnTexteQuiNEstPasUnNombreDonneLeMessageEtXmNul) {
    const TCasXm& cas = GetParam();
    Tape(Fenetre->ZoneM().editXm(), QString::fromUtf8(cas.Texte));
    Entree(Fenetre->ZoneM().editXm());
    if (cas.Nombre) {
        EXPECT_TRUE(Messages.empty());
        EXPECT_DOUBLE_EQ(Fenetre->Modele().Xm(), cas.Valeur);
        EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 3.95");
        EXPECT_GT(CompteCouleur(Bleu), 0);
        return;
    }
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Genre, TGenreMessage::MessageSimple);
    EXPECT_EQ(Messages[0].Texte, QString::fromUtf8(" Mauvaise écriture de xM "));
    // A refused text sets xM to 0 in the model, yet 0 is not treated as a valid position: no value
    // is shown and no M is drawn.
    EXPECT_DOUBLE_EQ(Fenetre->Modele().Xm(), 0.0);
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)=") << "labels back to their captions";
    EXPECT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), "f'(xM)=");
    EXPECT_EQ(CompteCouleur(Bleu), 0) << "no M";
    EXPECT_GT(CompteCouleur(Rouge), 200) << "the curve stays";
    // The arrow starts from that 0 and writes 0.05 over the bad text. The box then holds a number
    // again, so the message count stays at 1.
    CliqueHaut();
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "0.05");
    EXPECT_EQ(Messages.size(), 1u);
}

// Comma and point are both accepted although the fixture sets the point as separator, and leading
// spaces are skipped. A trailing space makes the text invalid. The exponent form -45E-1 is -45 /
// 10 = -4.5.
INSTANTIATE_TEST_SUITE_P(Textes, LectureDeXm,
                         ::testing::Values(TCasXm{"abc", false, 0}, TCasXm{"", false, 0},
                                           TCasXm{"-4,5", true, -4.5}, TCasXm{"-4.5 ", false, 0},
                                           TCasXm{"−4.5", false, 0}, // a Unicode minus
                                           TCasXm{"  -4.5", true, -4.5},
                                           TCasXm{"-45E-1", true, -4.5}));

// TEST_F on the parameterised fixture runs once and has no parameter, so GetParam must not be
// called here.
TEST_F(LectureDeXm, LeMessageVientUneFoisParDemandeEtPasPourUnSimpleReaffichage) {
    Tape(Fenetre->ZoneM().editXm(), "abc");
    Entree(Fenetre->ZoneM().editXm());
    ASSERT_EQ(Messages.size(), 1u);
    // The windowing system repaints the plane (the box uncovered it): no new message.
    Fenetre->NaloPlan1()->update();
    Traite();
    // Both ways of painting are covered: update queues a paint event, while repaint paints before
    // it returns.
    Fenetre->NaloPlan1()->repaint();
    Traite();
    EXPECT_EQ(Messages.size(), 1u);
    // Each repaint the user asks for shows it again.
    Entree(Fenetre->ZoneM().editXm());
    EXPECT_EQ(Messages.size(), 2u);
    Fenetre->ZoneM().cbTgCalculee()->click();
    Traite();
    EXPECT_EQ(Messages.size(), 3u);
}

using Menu = FenetreTest;

TEST_F(Menu, AltXFermeLaFenetre) {
    ASSERT_TRUE(Fenetre->isVisible());
    // The key goes to the window itself here; the next test sends its shortcut to a text box
    // instead. Closing only hides the window, which the fixture still owns, so isVisible can be
    // asked afterwards.
    QTest::keyClick(Fenetre.get(), Qt::Key_X, Qt::AltModifier);
    Traite();
    EXPECT_FALSE(Fenetre->isVisible());
}

TEST_F(Menu, CtrlQFermeLaFenetreOuQueSoitLeFocus) {
    ASSERT_TRUE(Fenetre->isVisible());
    Fenetre->ZoneM().editXm()->setFocus();
    QTest::keyClick(Fenetre->ZoneM().editXm(), Qt::Key_Q, Qt::ControlModifier);
    Traite();
    EXPECT_FALSE(Fenetre->isVisible());
}

// A text box's editing keys on free desktops include Ctrl+E (end of line): with the focus in
// any text box of the window or its panel, Ctrl+E still opens the export dialog. The X11 run of
// this test (app_FenetreTest_x11) is the one with those keys.
TEST_F(Menu, CtrlEExporteDepuisChaqueZoneDeTexte) {
    // The last box of the loop belongs to the dock panel, and a hidden box could not take the
    // focus that the loop requires, so F4 comes first.
    QTest::keyClick(Fenetre.get(), Qt::Key_F4);
    Traite();
    QSignalSpy exporte(Action("mnExporterImage"), &QAction::triggered);
    QWidget* zones[] = {Fenetre->ZoneFormule().editFonc(), Fenetre->ZoneM().editXm(),
                        Fenetre->DockEtude()->editDebut};
    for (QWidget* zone : zones) {
        SCOPED_TRACE(zone->objectName().toStdString());
        // The dialog of the previous round took the activation. Without an active window hasFocus
        // stays false, whatever setFocus asked for.
        Fenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Fenetre.get()));
        zone->setFocus();
        Traite();
        ASSERT_TRUE(zone->hasFocus());
        bool ouverte = false;
        // This must be queued before the key is sent: a modal dialog running its own event loop
        // keeps keyClick from returning, and the timer then closes it from inside that loop. If no
        // dialog opens, the timer runs in Traite, finds nothing and leaves ouverte false. Either
        // way it fires while the captured variable still exists.
        QTimer::singleShot(0, [&ouverte] {
            if (auto* dialogue = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ouverte = true;
                dialogue->reject();
            }
        });
        // The spy adds up over the three boxes, so the check is on the difference. Exactly one
        // more means that the box did not swallow the key and that the action did not fire twice.
        const int avant = static_cast<int>(exporte.count());
        QTest::keyClick(zone, Qt::Key_E, Qt::ControlModifier);
        Traite();
        EXPECT_EQ(exporte.count(), avant + 1);
        EXPECT_TRUE(ouverte);
    }
}

TEST_F(Menu, LesElementsDuMenuEtLeursRaccourcis) {
    EXPECT_EQ(MenuDe("mnFichier")->title(), "&Fichier");
    EXPECT_EQ(MenuDe("mnAide")->title(), "&Aide");
    // Session files first, the picture of the plane and the worksheet after them, then Quitter.
    QStringList fichier;
    for (const QAction* action : MenuDe("mnFichier")->actions()) {
        // Separators have no text of their own, so a dash stands for them and their positions are
        // compared along with the entries.
        fichier << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(fichier, QStringList({"&Nouveau", "&Ouvrir…", "&Récents", "-", "&Enregistrer",
                                    "Enregistrer &sous…", "-", "E&xporter l'image…", "&Fiche…",
                                    "&Imprimer…", "-", "&Quitter"}));
    EXPECT_EQ(MenuDe("mnEdition")->title(), "É&dition");
    EXPECT_EQ(Action("mnCopierImage")->text(), "&Copier l'image");
    const struct {
        const char* Action;
        QKeySequence Touches;
    } raccourcis[] = {
        {"mnNouveau", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"mnOuvrir", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mnEnregistrer", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnEnregistrerSous", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"mnExporterImage", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"mnImprimer", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"mnCopierImage", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {"mnQuitter", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& r : raccourcis) {
        // For an action with several shortcuts, shortcut() returns the first one. Ctrl+Q must
        // therefore stay ahead of Alt+X in the list of mnQuitter, as the full comparison below
        // also demands.
        EXPECT_EQ(Action(r.Action)->shortcut(), r.Touches) << r.Action;
    }
    EXPECT_EQ(Action("mnQuitter")->shortcuts(),
              QList<QKeySequence>(
                  {QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_X)}))
        << "Alt+X stays beside Ctrl+Q";
    // The fixture erased the settings before it built the window, so there is no list to read
    // back.
    EXPECT_FALSE(MenuDe("mnRecents")->isEnabled()) << "no recent file at the first start";
    EXPECT_EQ(Action("mnHelp")->text(), "Aide");
    EXPECT_EQ(Action("mnHelp")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F1));
}

// The value labels are written again at each painting: a new decimal separator alone gives new
// texts.
TEST_F(FenetreTest, LesLibellesSuiventLeSeparateurDecimal) {
    Fenetre->ZoneM().cbTgCalculee()->click();
    Traite();
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 4.8");
    EXPECT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), "f'(xM)= 1.6");
    DefinitSeparateurDecimal(',');
    // The text of xM has not changed, but Enter asks for a repaint, and it is the repaint that
    // writes the labels with the new separator.
    Entree(Fenetre->ZoneM().editXm());
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 4,8");
    EXPECT_EQ(Fenetre->ZoneM().lblTgCalculee()->text(), "f'(xM)= 1,6");
    // The separator is not a property of the window and outlives it. The fixture sets it in its
    // constructor, but tests without this fixture would inherit the comma. The EXPECT checks above
    // do not leave the function, so this line is reached even when they fail.
    DefinitSeparateurDecimal('.');
}

} // namespace
