/*
 * Drives a TSpinButton with simulated mouse and keyboard input in a shown window and counts the
 * clicks it signals. The fixture puts the button between two line edits and attaches one spy to
 * the up clicks and one to the down clicks; it is built anew for each test, so the counts start at
 * zero. The tests then compare the counts after presses, waits, a modal dialog and Tab or arrow
 * keys.
 */
#include "platform/SpinButton.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

class SpinButton : public ::testing::Test {
protected:
    SpinButton() {
        auto* disposition = new QVBoxLayout(&FFenetre);
        disposition->addWidget(FAvant);
        disposition->addWidget(FBouton);
        disposition->addWidget(FApres);
        FBouton->setFixedSize(19, 33);
        FFenetre.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&FFenetre));
    }

    QWidget FFenetre;
    // Members are initialised in this order before the constructor body runs: the window, the
    // children it owns, then the spies, which need FBouton. Qt's default Tab order follows the
    // creation of the children, so FAvant leads to FBouton and then to FApres.
    QLineEdit* FAvant = new QLineEdit(&FFenetre);
    TSpinButton* FBouton = new TSpinButton(&FFenetre);
    QLineEdit* FApres = new QLineEdit(&FFenetre);
    QSignalSpy FHaut{FBouton, &TSpinButton::UpClick};
    QSignalSpy FBas{FBouton, &TSpinButton::DownClick};
};

TEST_F(SpinButton, MesureDixNeufSurTrenteTroisPixels) {
    TSpinButton seul;
    EXPECT_EQ(seul.size(), QSize(19, 33));
}

TEST_F(SpinButton, LaMoitieHauteCliqueEnHautEtLaMoitieBasseEnBas) {
    // The button is 33 pixels high: y = 4 lies in the upper half, y = 29 in the lower one.
    QTest::mouseClick(FBouton, Qt::LeftButton, {}, QPoint(9, 4));
    EXPECT_EQ(FHaut.count(), 1);
    EXPECT_EQ(FBas.count(), 0);
    QTest::mouseClick(FBouton, Qt::LeftButton, {}, QPoint(9, 29));
    EXPECT_EQ(FHaut.count(), 1);
    EXPECT_EQ(FBas.count(), 1);
    QTest::mouseClick(FBouton, Qt::RightButton, {}, QPoint(9, 4));
    EXPECT_EQ(FHaut.count(), 1);
}

TEST_F(SpinButton, RepeteApresQuatreCentsPuisToutesLesCentMillisecondes) {
    // The time of every click is recorded as it happens, so that a loaded machine polling the
    // count late cannot make the test miss one. Lower bounds are exact; the upper bound only
    // tells a 100 ms repetition from a 400 ms one.
    QElapsedTimer chrono;
    std::vector<qint64> instants;
    QObject::connect(FBouton, &TSpinButton::UpClick, FBouton,
                     [&] { instants.push_back(chrono.elapsed()); });
    chrono.start();
    QTest::mousePress(FBouton, Qt::LeftButton, {}, QPoint(9, 4));
    EXPECT_EQ(FHaut.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(instants.size() >= 6, 5000);
    QTest::mouseRelease(FBouton, Qt::LeftButton, {}, QPoint(9, 4));
    ASSERT_GE(instants.size(), 6u);
    EXPECT_GE(instants[1] - instants[0], TSpinButton::DelaiPremiereRepetition - 5);
    // Clicks 1 to 5 span four repetition intervals: at 100 ms each, at least 395 ms and far below
    // the 1600 ms that four first delays would take.
    const qint64 quatreDePlus = instants[5] - instants[1];
    EXPECT_GE(quatreDePlus, 4 * TSpinButton::DelaiRepetition - 5);
    EXPECT_LT(quatreDePlus, 4 * TSpinButton::DelaiPremiereRepetition);
    const int relache = FHaut.count();
    QTest::qWait(250);
    EXPECT_EQ(FHaut.count(), relache) << "released: no more clicks";
    EXPECT_EQ(FBas.count(), 0);
}

TEST_F(SpinButton, NeRepetePlusQuandUneBoiteModaleAPrisLeRelachement) {
    QDialog boite(&FFenetre);
    QObject::connect(FBouton, &TSpinButton::DownClick, &boite, [&boite] {
        // exec() runs its own event loop inside the press, so mousePress returns only once this
        // timer has closed the dialog. The 700 ms exceed the 400 ms first delay, so a repetition
        // still running would show up as a second click.
        QTimer::singleShot(700, &boite, &QDialog::accept);
        boite.exec(); // takes the mouse release, as a message box would
    });
    QTest::mousePress(FBouton, Qt::LeftButton, {}, QPoint(9, 29));
    EXPECT_EQ(FBas.count(), 1);
    QTest::qWait(600);
    EXPECT_EQ(FBas.count(), 1);
    EXPECT_EQ(FBouton->FlecheEnfoncee(), 0);
}

TEST_F(SpinButton, LaToucheTabulationLuiDonneLeFocusEtLesFlechesCliquent) {
    FAvant->setFocus();
    QTest::keyClick(FAvant, Qt::Key_Tab);
    ASSERT_TRUE(FBouton->hasFocus());
    QTest::keyClick(FBouton, Qt::Key_Up);
    QTest::keyClick(FBouton, Qt::Key_Up);
    QTest::keyClick(FBouton, Qt::Key_Down);
    EXPECT_EQ(FHaut.count(), 2);
    EXPECT_EQ(FBas.count(), 1);
    QTest::keyClick(FBouton, Qt::Key_Tab);
    EXPECT_TRUE(FApres->hasFocus());
}

TEST_F(SpinButton, LesFlechesDuClavierNeCliquentPasSansLeFocus) {
    FAvant->setFocus();
    QTest::keyClick(FAvant, Qt::Key_Up);
    EXPECT_EQ(FHaut.count(), 0);
}

} // namespace
