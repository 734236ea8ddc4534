// The study panel in the window, driven as a user drives it: F4 and the Affichage menu, the
// table of values and the remarkable points moving M, the marks and the secant on the plane,
// the help and the files.
#include "app/dessin/DessinEtude.h"
#include "app/tests/Fenetre.h"
#include "platform/Aide.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

namespace {

const QColor Violet(128, 0, 128); // the secant

class EtudeFenetre : public FenetreTest {
protected:
    void Trace(const QString& Formule) {
        Tape(Fenetre->ZoneFormule().editFonc(), Formule);
        QTest::mouseClick(Fenetre->ZoneFormule().boutonTracer(), Qt::LeftButton);
        Traite();
    }
    void Montre() {
        if (!Dock().isVisible()) {
            QTest::keyClick(Fenetre.get(), Qt::Key_F4);
        }
        Traite();
        ASSERT_TRUE(Dock().isVisible());
    }
    void Onglet(int Index) {
        Dock().Onglets->setCurrentIndex(Index);
        Traite();
    }
    void CliqueLigne(QTableWidget* Table, int Ligne) {
        Table->scrollToItem(Table->item(Ligne, 0));
        const QRect Case = Table->visualItemRect(Table->item(Ligne, 0));
        QTest::mouseClick(Table->viewport(), Qt::LeftButton, {}, Case.center());
        Traite();
    }
    QString Cellule(QTableWidget* Table, int Ligne, int Colonne) const {
        const QTableWidgetItem* Item = Table->item(Ligne, Colonne);
        return Item != nullptr ? Item->text() : QString();
    }
    QColor CouleurEn(QPoint P) const { return Image().pixelColor(P); }
};

TEST_F(EtudeFenetre, CacheAuDemarrageEtF4LeMontreSansRetrecirLeRepere) {
    EXPECT_FALSE(Dock().isVisible());
    EXPECT_EQ(Fenetre->centralWidget()->size(), QSize(622, 404));
    QAction* Action = Dock().toggleViewAction();
    EXPECT_TRUE(MenuDe("mnAffichage")->actions().contains(Action));
    EXPECT_EQ(Action->text(), QString::fromUtf8("&Étude de la fonction"));
    EXPECT_EQ(Action->shortcut(), QKeySequence(Qt::Key_F4));
    const int Largeur = Fenetre->width();

    QTest::keyClick(Fenetre->ZoneFormule().editFonc(), Qt::Key_F4);
    Traite();
    ASSERT_TRUE(Dock().isVisible());
    EXPECT_EQ(Fenetre->dockWidgetArea(&Dock()), Qt::RightDockWidgetArea);
    EXPECT_GE(Dock().geometry().left(), Fenetre->centralWidget()->geometry().right());
    EXPECT_GT(Fenetre->width(), Largeur); // the window widens
    EXPECT_EQ(Fenetre->NaloPlan1()->height(), 360);

    // The menu item hides it again and gives the width back.
    Action->trigger();
    Traite();
    EXPECT_FALSE(Dock().isVisible());
    EXPECT_EQ(Fenetre->width(), Largeur);
    EXPECT_EQ(Fenetre->NaloPlan1()->size(), QSize(450, 360));
    EXPECT_TRUE(Messages.empty());
}

// A window already as wide as the screen: the classroom look (wider M zone) and then the panel
// keep it on the screen, its menus reachable, instead of pushing its left edge out.
TEST_F(EtudeFenetre, UneFenetreDeLaLargeurDeLEcranYResteEnModeClasseAvecLePanneau) {
    const QRect ecran = Fenetre->screen()->availableGeometry();
    const QSize cadre = Fenetre->frameGeometry().size() - Fenetre->size();
    Fenetre->resize(ecran.width() - cadre.width(), Fenetre->height());
    Fenetre->move(ecran.topLeft());
    Traite();
    ASSERT_EQ(Fenetre->frameGeometry().width(), ecran.width());
    for (const Qt::Key touche : {Qt::Key_F5, Qt::Key_F4}) {
        SCOPED_TRACE(touche == Qt::Key_F5 ? "F5" : "F4");
        QTest::keyClick(Fenetre->ZoneFormule().editFonc(), touche);
        Traite();
        EXPECT_GE(Fenetre->frameGeometry().left(), ecran.left());
        EXPECT_LE(Fenetre->frameGeometry().right(), ecran.right());
    }
    EXPECT_TRUE(Fenetre->Modele().Classe());
    EXPECT_TRUE(Dock().isVisible());
    // Back to the usual look, panel hidden: the window as it was.
    QTest::keyClick(Fenetre->ZoneFormule().editFonc(), Qt::Key_F4);
    QTest::keyClick(Fenetre->ZoneFormule().editFonc(), Qt::Key_F5);
    Traite();
    EXPECT_EQ(Fenetre->frameGeometry(), QRect(ecran.topLeft(), Fenetre->frameGeometry().size()));
    EXPECT_EQ(Fenetre->frameGeometry().width(), ecran.width());
}

TEST_F(EtudeFenetre, LesValeursSuiventLaFormuleEtUnClicPlaceM) {
    Montre();
    Trace("x^2-4");
    // The frame, graduated by 2, gives -4, -2 … 4.
    ASSERT_NEAR(Fenetre->Modele().Repere().Xmin, -4.575, 1E-9);
    ASSERT_EQ(Fenetre->Modele().Repere().PasGradu, 2);
    ASSERT_EQ(Dock().tableValeurs->rowCount(), 5);
    EXPECT_EQ(Cellule(Dock().tableValeurs, 0, 0), "-4");
    EXPECT_EQ(Cellule(Dock().tableValeurs, 0, 1), "12");
    EXPECT_EQ(Cellule(Dock().tableValeurs, 0, 2), "-8");

    CliqueLigne(Dock().tableValeurs, 3); // x = 2
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "2.00");
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 0");
    EXPECT_DOUBLE_EQ(Fenetre->Modele().Xm(), 2.0);
    EXPECT_TRUE(CouleurPres(Pixel(2, 0), Bleu));

    // A formula that does not compile leaves the panel with nothing to study.
    Trace("x+");
    EXPECT_EQ(Dock().tableValeurs->rowCount(), 0);
    ASSERT_EQ(Messages.size(), 1u);
    Trace("2x");
    EXPECT_EQ(Cellule(Dock().tableValeurs, 0, 1), "-8");
}

TEST_F(EtudeFenetre, LesPointsRemarquablesSontMarquesTantQueLOngletEstAffiche) {
    Trace("x^2-4");
    Montre();
    const auto AnneauZero = [this] { return Pixel(2, 0) + QPoint(RayonMarqueEtude, 0); };
    const auto AnneauMinimum = [this] { return Pixel(0, -4) - QPoint(0, RayonMarqueEtude); };
    EXPECT_NE(CouleurEn(AnneauZero()), Rouge);
    EXPECT_NE(CouleurEn(AnneauMinimum()), Rouge);

    Onglet(1);
    ASSERT_EQ(Dock().tablePoints->rowCount(), 3);
    EXPECT_EQ(Cellule(Dock().tablePoints, 0, 0), QString::fromUtf8("zéro"));
    EXPECT_EQ(Cellule(Dock().tablePoints, 1, 1), "2");
    EXPECT_EQ(Cellule(Dock().tablePoints, 2, 0), "minimum");
    EXPECT_EQ(CouleurEn(AnneauZero()), Rouge);
    EXPECT_EQ(CouleurEn(AnneauMinimum()), Rouge);
    // A ring, not a disc: the curve shows through it.
    EXPECT_TRUE(CouleurPres(Pixel(0, -4), Rouge, 0));

    CliqueLigne(Dock().tablePoints, 0);
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "-2.00");
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 0");

    // Following the frame, the marks go with it: a wider window shows more of the plane.
    QTest::mouseClick(Dock().boutonRepere, Qt::LeftButton);
    Traite();
    Fenetre->resize(Fenetre->width() + 150, Fenetre->height());
    Traite();
    EXPECT_NEAR(*LitNombrePanneau(Dock().editA->text()), Fenetre->NaloPlan1()->Xmax(), 1E-6);
    EXPECT_EQ(CouleurEn(AnneauZero()), Rouge);

    // Another tab, or the panel hidden: no marks.
    Onglet(0);
    EXPECT_NE(CouleurEn(AnneauZero()), Rouge);
    Onglet(1);
    EXPECT_EQ(CouleurEn(AnneauZero()), Rouge);
    QTest::keyClick(Fenetre.get(), Qt::Key_F4);
    Traite();
    EXPECT_NE(CouleurEn(AnneauZero()), Rouge);
}

// The zeros of SIN on the frame: k·π for every whole k with Xmin <= kπ <= Xmax.
int ZerosDuSinus(double Xmin, double Xmax) {
    return static_cast<int>(std::floor(Xmax / M_PI) - std::ceil(Xmin / M_PI)) + 1;
}

TEST_F(EtudeFenetre, UnZoomALaRouletteRefaitLEtudeSurLeNouveauRepere) {
    Trace("sin(x)");
    Montre();
    Onglet(1);
    // On ℝ SIN has too many zeros to list: the frame's.
    QTest::mouseClick(Dock().boutonRepere, Qt::LeftButton);
    Traite();
    const auto Zeros = [this] {
        int N = 0;
        for (int L = 0; L < Dock().tablePoints->rowCount(); ++L) {
            N += Cellule(Dock().tablePoints, L, 0) == QString::fromUtf8("zéro") ? 1 : 0;
        }
        return N;
    };
    const TNaloPlan& Plan = *Fenetre->NaloPlan1();
    EXPECT_EQ(Zeros(), ZerosDuSinus(Plan.Xmin(), Plan.Xmax()));
    const double XmaxAvant = Plan.Xmax();

    const QPoint Centre = Pixel(0, 0);
    // Ctrl + wheel zooms about the pointer.
    QWheelEvent Roulette(Centre, Fenetre->NaloPlan1()->mapToGlobal(Centre), QPoint(),
                         QPoint(0, -120 * 3), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                         false);
    QApplication::sendEvent(Fenetre->NaloPlan1(), &Roulette);
    Traite();
    ASSERT_GT(Plan.Xmax(), XmaxAvant + M_PI); // the zoom shows at least one more zero
    EXPECT_NEAR(*LitNombrePanneau(Dock().editA->text()), Plan.Xmax(), 1E-6);
    EXPECT_EQ(Zeros(), ZerosDuSinus(Plan.Xmin(), Plan.Xmax()));
    // 2π, beyond the frame before the zoom, is now marked.
    ASSERT_LT(XmaxAvant, 2 * M_PI);
    ASSERT_GT(Plan.Xmax(), 2 * M_PI + 0.5);
    EXPECT_EQ(CouleurEn(Pixel(2 * M_PI, 0) - QPoint(0, RayonMarqueEtude)), Rouge);
}

TEST_F(EtudeFenetre, LaSecanteEstTraceeDansSonOngletEtSuitM) {
    Trace("x^2-4");
    Tape(Fenetre->ZoneM().editXm(), "1");
    Entree(Fenetre->ZoneM().editXm());
    Montre();
    EXPECT_EQ(CompteCouleur(Violet), 0);

    Onglet(3);
    // M(1 ; -3), N(2 ; 0): (MN) is y = 3x - 6.
    EXPECT_EQ(Dock().lblPente->text(), "Pente de (MN)\xE2\x80\xAF: 3");
    EXPECT_TRUE(CouleurPres(Pixel(2, 0), Violet));
    EXPECT_TRUE(CouleurPres(Pixel(3, 3), Violet));
    EXPECT_TRUE(CouleurPres(Pixel(-0.5, -7.5), Violet));
    EXPECT_FALSE(CouleurPres(Pixel(-2, 0), Violet, 3));

    // M moved by the spin button: the secant follows.
    CliqueHaut(2); // xM = 1.1, N(2.1 ; 0.41)
    EXPECT_EQ(Dock().lblPente->text(), "Pente de (MN)\xE2\x80\xAF: 3.2");
    // A point of the new (MN) at x = 3, which every width of the plane shows (the old line
    // passes 6 pixels below it).
    EXPECT_TRUE(CouleurPres(Pixel(3, 0.41 + 3.2 * 0.9), Violet));

    // A smaller h: the slope tends to f'(xM) = 2.2.
    Tape(Dock().editH, "1E-6");
    Entree(Dock().editH);
    const QString Pente = Dock().lblPente->text().section(QStringLiteral("\u202F: "), 1);
    ASSERT_TRUE(LitNombrePanneau(Pente)) << Pente.toStdString();
    EXPECT_NEAR(*LitNombrePanneau(Pente), 2.2, 1E-5);
    EXPECT_TRUE(CouleurPres(Pixel(4, -2.79 + 2.2 * 2.9), Violet, 2));

    Onglet(0);
    EXPECT_EQ(CompteCouleur(Violet), 0);
}

TEST_F(EtudeFenetre, F1DansLePanneauOuvreSonAide) {
    Montre();
    Dock().tableValeurs->setFocus();
    QTest::keyClick(Dock().tableValeurs, Qt::Key_F1);
    ASSERT_NE(FenetreAide(), nullptr);
    EXPECT_EQ(FenetreAide()->Page().path(), "/aide/100.html");

    Fenetre->ZoneM().editXm()->setFocus();
    QTest::keyClick(Fenetre->ZoneM().editXm(), Qt::Key_F1);
    EXPECT_EQ(FenetreAide()->Page().path(), "/aide/10.html");

    // Floating, the panel's help is still its own.
    Dock().setFloating(true);
    Traite();
    Dock().editDebut->setFocus();
    QTest::keyClick(Dock().editDebut, Qt::Key_F1);
    EXPECT_EQ(FenetreAide()->Page().path(), "/aide/100.html");
}

TEST_F(EtudeFenetre, LExportCsvPasseParLEcritureSureEtDitPourquoiElleEchoue) {
    Trace("x^2");
    QTemporaryDir Dossier;
    const QString Chemin = Dossier.filePath("valeurs.csv");
    ASSERT_TRUE(Dock().ExporteCsvAvecMessage(Chemin));
    QFile Fichier(Chemin);
    ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Fichier.readAll().startsWith("\xEF\xBB\xBFx,f(x),f'(x)\n-10,100,-20\n"));
    EXPECT_TRUE(Messages.empty());

    const QString Absent = Dossier.filePath("absent/valeurs.csv");
    EXPECT_FALSE(Dock().ExporteCsvAvecMessage(Absent));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Texte,
              QString::fromUtf8("Impossible d'enregistrer le fichier "
                                "«\xE2\x80\xAF%1\xE2\x80\xAF»\xE2\x80\xAF: Aucun fichier ou "
                                "dossier de ce nom")
                  .arg(Absent));
    EXPECT_FALSE(QFile::exists(Absent));
}

// Every tab name is shown whole: its text fits its tab, and the tab is inside the panel, at the
// panel's width in the window, in the classroom look, and in a window of 1024 × 768.
TEST_F(EtudeFenetre, LesNomsDesOngletsSeLisentEnEntier) {
    Montre();
    Onglet(2);
    const auto Entiers = [this](const char* Cas) {
        QTabBar* Barre = Dock().Onglets->tabBar();
        const QFontMetrics Mesure(Barre->font());
        for (int I = 0; I < Barre->count(); ++I) {
            const QRect Case = Barre->tabRect(I);
            EXPECT_LE(Mesure.horizontalAdvance(Barre->tabText(I)), Case.width())
                << Cas << " : " << Barre->tabText(I).toStdString();
            const QPoint Droite = Barre->mapTo(&Dock(), Case.topRight());
            EXPECT_LE(Droite.x(), Dock().width())
                << Cas << " : " << Barre->tabText(I).toStdString();
        }
        EXPECT_FALSE(Barre->tabText(2).contains(QChar(0x2026))) << Cas;
    };
    Entiers("premier affichage");
    const int Normale = Dock().Onglets->tabBar()->fontMetrics().height();
    QTest::keyClick(Fenetre.get(), Qt::Key_F5);
    Traite();
    ASSERT_TRUE(Fenetre->Modele().Classe());
    EXPECT_GE(Dock().Onglets->tabBar()->fontMetrics().height(), Normale * 4 / 3);
    EXPECT_GE(Dock().vueTableaux->Police().pixelSize(), 24);
    EXPECT_GE(QFontMetrics(Dock().tableValeurs->font()).height(), Normale * 4 / 3);
    Entiers("mode classe");
    Fenetre->resize(1024, 768);
    Traite();
    Entiers("mode classe, 1024 x 768");
    QTest::keyClick(Fenetre.get(), Qt::Key_F5);
    Traite();
    EXPECT_EQ(Dock().Onglets->tabBar()->fontMetrics().height(), Normale);
    EXPECT_EQ(Dock().vueTableaux->Police().pixelSize(), PoliceTableaux().pixelSize());
    Entiers("1024 x 768");
}

} // namespace
