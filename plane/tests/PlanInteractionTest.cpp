// The plane in the user's hand: clicks, drags, the wheel and the keys on a real TNaloPlan, seen
// through its signals and its bounds; the Y step, the automatic steps, the four bounds at once,
// the pointer coordinates and the classroom look.
#include "PlanTest.h"

#include "platform/FormatFloat.h"
#include "platform/Regional.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// Drives a shown plane with synthetic input and checks what comes out of it. Every test gets a
// fresh fixture whose window starts at -11.25..11.25 by -9..9, that is 450 by 360 pixels at 20
// pixels per unit, and the expected numbers below are worked out from that scale. Input goes in
// through QTest or through events sent directly, and is handled before the call returns, so signal
// spies, bounds and images can be read on the next line. Capture gathers the messages the plane
// shows, which lets a test require that there were none.
class Interaction : public ::testing::Test {
protected:
    void SetUp() override {
        DefinitSeparateurDecimal('.');
        ConfigurePlanPrincipal(Plan);
        Plan.show();
        // A fatal failure here keeps the test body from running, so no test works on a window that
        // never came up. The counters are reset only afterwards, which leaves the showing itself
        // out of them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Plan));
        Plan.RemetCompteurs();
    }
    // The separator is set outside the fixture and outlives it, so it is put back for whatever
    // test runs next.
    void TearDown() override { DefinitSeparateurDecimal('.'); }

    // Qt counts 120 units of angle for one notch of an ordinary wheel, so Crans is in notches and
    // its sign gives the direction. Position is in widget pixels; the global position is derived
    // from it so that both agree.
    void Roulette(QPoint Position, int Crans, Qt::KeyboardModifiers Touches) {
        QWheelEvent Evenement(Position, Plan.mapToGlobal(Position), QPoint(),
                              QPoint(0, 120 * Crans), Qt::NoButton, Touches, Qt::NoScrollPhase,
                              false);
        QApplication::sendEvent(&Plan, &Evenement);
    }
    // The bounds come out of divisions by the scale, hence a tolerance instead of exact equality.
    void AttendFenetre(double Xmin, double Xmax, double Ymin, double Ymax) const {
        EXPECT_NEAR(Plan.Xmin(), Xmin, 1e-9);
        EXPECT_NEAR(Plan.Xmax(), Xmax, 1e-9);
        EXPECT_NEAR(Plan.Ymin(), Ymin, 1e-9);
        EXPECT_NEAR(Plan.Ymax(), Ymax, 1e-9);
    }

    TPlanCompte Plan;
    TCaptureMessages Capture;
};

TEST_F(Interaction, LeftClickAndDragAskForMUnderThePointer) {
    QSignalSpy Demandes(&Plan, &TNaloPlan::PointDemande);
    const QPoint Deux = Pixel(Plan, 2, 1);
    QTest::mouseClick(&Plan, Qt::LeftButton, Qt::NoModifier, Deux);
    ASSERT_EQ(Demandes.size(), 1);
    EXPECT_EQ(QString::number(Demandes[0][0].toDouble(), 'f', 2), "2.00");
    EXPECT_TRUE(Plan.hasFocus());

    // A drag follows the pointer, and stops at the border of the plane.
    QTest::mousePress(&Plan, Qt::LeftButton, Qt::NoModifier, Pixel(Plan, -1, 0));
    // A move event names no button of its own: the held button goes in the second button argument,
    // and that is what makes this a drag.
    QMouseEvent Glisse(QEvent::MouseMove, QPointF(Pixel(Plan, 3.5, 0)),
                       QPointF(Plan.mapToGlobal(Pixel(Plan, 3.5, 0))), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(&Plan, &Glisse);
    // Column 600 lies past the 450 columns of the plane, so the abscissa asked for must be held at
    // Xmax, 11.25.
    QMouseEvent Dehors(QEvent::MouseMove, QPointF(600, 10),
                       QPointF(Plan.mapToGlobal(QPoint(600, 10))), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(&Plan, &Dehors);
    QTest::mouseRelease(&Plan, Qt::LeftButton, Qt::NoModifier, Pixel(Plan, 3.5, 0));
    // One request from the click, one from the press and one from each move; the release adds
    // none.
    ASSERT_EQ(Demandes.size(), 4);
    EXPECT_DOUBLE_EQ(Demandes[1][0].toDouble(), -1.0);
    EXPECT_DOUBLE_EQ(Demandes[2][0].toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(Demandes[3][0].toDouble(), 11.25);
    // Clicks change no bound.
    AttendFenetre(-11.25, 11.25, -9, 9);
}

TEST_F(Interaction, WithoutPosPointAutoClicksAndKeysLeaveM) {
    Plan.SetPosPointAuto(false);
    QSignalSpy Demandes(&Plan, &TNaloPlan::PointDemande);
    QSignalSpy Decalages(&Plan, &TNaloPlan::PointDecale);
    QTest::mouseClick(&Plan, Qt::LeftButton, Qt::NoModifier, Pixel(Plan, 2, 1));
    // An arrow would report through PointDecale and Home through PointDemande, so both signals are
    // watched.
    QTest::keyClick(&Plan, Qt::Key_Right);
    QTest::keyClick(&Plan, Qt::Key_Home);
    EXPECT_EQ(Demandes.size(), 0);
    EXPECT_EQ(Decalages.size(), 0);
}

TEST_F(Interaction, KeysMoveMWhenThePlaneHasTheFocus) {
    QSignalSpy Demandes(&Plan, &TNaloPlan::PointDemande);
    QSignalSpy Decalages(&Plan, &TNaloPlan::PointDecale);
    // Key handling is tested with the focus given explicitly, whatever the window system did when
    // the window came up.
    Plan.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Plan, Qt::Key_Right);
    QTest::keyClick(&Plan, Qt::Key_Left);
    QTest::keyClick(&Plan, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&Plan, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(Decalages.size(), 4);
    EXPECT_DOUBLE_EQ(Decalages[0][0].toDouble(), 0.05);
    EXPECT_DOUBLE_EQ(Decalages[1][0].toDouble(), -0.05);
    // 22.5 units over 450 columns make 0.05, which in this window equals the step without Shift.
    EXPECT_DOUBLE_EQ(Decalages[2][0].toDouble(), 22.5 / 450); // one pixel column
    EXPECT_DOUBLE_EQ(Decalages[3][0].toDouble(), -22.5 / 450);
    // The arrows send a relative shift through PointDecale, while Home and End send an absolute
    // abscissa through PointDemande, here the two X bounds.
    QTest::keyClick(&Plan, Qt::Key_Home);
    QTest::keyClick(&Plan, Qt::Key_End);
    ASSERT_EQ(Demandes.size(), 2);
    EXPECT_DOUBLE_EQ(Demandes[0][0].toDouble(), -11.25);
    EXPECT_DOUBLE_EQ(Demandes[1][0].toDouble(), 11.25);
    AttendFenetre(-11.25, 11.25, -9, 9);
}

TEST_F(Interaction, FocusGivenByTheUserIsShownOnTheScreenOnly) {
    // Shown alone, the plane took the focus as the window came up: no frame for that.
    const QImage Sans = Plan.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Setting the focus on a widget that already has it sends no focus event, so it must be
    // dropped first for the Tab reason to reach the plane.
    Plan.clearFocus();
    Plan.setFocus(Qt::TabFocusReason);
    const QImage Avec = Plan.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(Plan.hasFocus());
    EXPECT_NE(Sans, Avec);
    EXPECT_EQ(Sans.pixel(100, 0), Plan.Bitmap().pixel(100, 0));
    // The alpha byte is masked out so that the inequality can only come from the colour itself.
    EXPECT_NE(Avec.pixel(100, 0) & 0xFFFFFFu, Plan.Bitmap().pixel(100, 0) & 0xFFFFFFu);
    // A pixel well inside is unchanged: the frame touches the border and the bitmap stays without
    // it.
    EXPECT_EQ(Avec.pixel(100, 100), Plan.Bitmap().pixel(100, 100));
}

TEST_F(Interaction, CtrlWheelZoomsAroundThePointerAndComesBack) {
    QSignalSpy Changements(&Plan, &TNaloPlan::RepereChange);
    const QPoint Pointeur = Pixel(Plan, 4, 3);
    // One notch multiplies the scale by 1.25, from 20 to 25 pixels per unit. The pointer is 305
    // pixels from the left border, so Xmin becomes 4 - 305 / 25 = -8.2; the window is no longer
    // centred, hence RepereOrtho.
    Roulette(Pointeur, 1, Qt::ControlModifier);
    EXPECT_EQ(Plan.Repere(), TNaloPlan::RepereOrtho);
    EXPECT_NEAR(Plan.PixelsPourX(), 25.0, 1e-9);
    EXPECT_NEAR(Plan.PixelsPourY(), 25.0, 1e-9);
    // The point under the pointer stays there.
    const QPointF Sous = Plan.PixelVersPlan(Pointeur);
    EXPECT_NEAR(Sous.x(), 4.0, 1e-9);
    EXPECT_NEAR(Sous.y(), 3.0, 1e-9);
    // The opposite notch at the same pixel divides by the same factor, so the starting bounds
    // return, within rounding.
    Roulette(Pointeur, -1, Qt::ControlModifier);
    AttendFenetre(-11.25, 11.25, -9, 9);
    EXPECT_EQ(Changements.size(), 2);
    EXPECT_TRUE(Capture.Messages.empty());
    // The wheel alone does not zoom.
    Roulette(Pointeur, 1, Qt::NoModifier);
    AttendFenetre(-11.25, 11.25, -9, 9);
}

TEST_F(Interaction, ZoomAndPanFarAwayKeepAValidWindow) {
    for (const TNaloPlan::TOptionRepere Mode : {TNaloPlan::RepereQcq, TNaloPlan::RepereOrtho}) {
        Plan.SetRepere(Mode);
        for (const int Crans : {1, -1}) {
            // Nothing resets the window between passes: zooming out starts from where zooming in
            // ended. At extreme zoom far from the origin, two close bounds could round to the same
            // double, or a scale could reach zero or infinity; the checks below rule out each of
            // these.
            for (int i = 0; i < 400; ++i) {
                Roulette(QPoint(7, 300), 3 * Crans, Qt::ControlModifier);
                Plan.Deplace(-4000.0 * Crans, 2500.0);
            }
            EXPECT_TRUE(std::isfinite(Plan.Xmin()) && std::isfinite(Plan.Xmax()));
            EXPECT_TRUE(std::isfinite(Plan.Ymin()) && std::isfinite(Plan.Ymax()));
            EXPECT_LT(Plan.Xmin(), Plan.Xmax());
            EXPECT_LT(Plan.Ymin(), Plan.Ymax());
            EXPECT_GT(Plan.PixelsPourX(), 0.0);
            EXPECT_TRUE(std::isfinite(Plan.PixelsPourX()) && std::isfinite(Plan.PixelsPourY()));
            Plan.Compose(); // and it still paints
        }
    }
    EXPECT_TRUE(Capture.Messages.empty());
}

TEST_F(Interaction, FreeFrameZoomKeepsItsTwoScales) {
    Plan.SetRepere(TNaloPlan::RepereQcq);
    ASSERT_TRUE(Plan.AppliqueFenetre(0, 100, -1, 1));
    // The X scale goes from 450 / 100 = 4.5 to 9 pixels per unit and the Y scale from 180 to 360.
    // Column 225 shows x = 50, which stays put with 25 units on either side.
    Plan.ZoomeAutour(2.0, QPointF(225, 179));
    EXPECT_EQ(Plan.Repere(), TNaloPlan::RepereQcq);
    EXPECT_NEAR(Plan.PixelsPourX(), 9.0, 1e-9);
    EXPECT_NEAR(Plan.PixelsPourY(), 360.0, 1e-9);
    EXPECT_NEAR(Plan.Xmin(), 25.0, 1e-9);
    EXPECT_NEAR(Plan.Xmax(), 75.0, 1e-9);
}

TEST_F(Interaction, CtrlPlusAndMinusZoomAboutTheCentreAndKeepTheCentredMode) {
    Plan.setFocus(Qt::TabFocusReason);
    // The same factor as a wheel notch: half the width becomes 225 / 25 = 9 and half the height
    // 180 / 25 = 7.2. The centre does not move, so the centred mode can stay.
    QTest::keyClick(&Plan, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Plan.Repere(), TNaloPlan::RepereOrthoCentre);
    AttendFenetre(-9, 9, -7.2, 7.2);
    QTest::keyClick(&Plan, Qt::Key_Minus, Qt::ControlModifier);
    AttendFenetre(-11.25, 11.25, -9, 9);
}

TEST_F(Interaction, DragsAndCtrlArrowsPanAndLeaveTheCentredMode) {
    QSignalSpy Changements(&Plan, &TNaloPlan::RepereChange);
    QSignalSpy Demandes(&Plan, &TNaloPlan::PointDemande);
    for (const Qt::MouseButton Bouton : {Qt::RightButton, Qt::MiddleButton}) {
        // Read again in each round, because the first drag has already moved the window.
        const double Xmin = Plan.Xmin();
        const double Ymin = Plan.Ymin();
        QTest::mousePress(&Plan, Bouton, Qt::NoModifier, QPoint(100, 100));
        QMouseEvent Glisse(QEvent::MouseMove, QPointF(140, 80),
                           QPointF(Plan.mapToGlobal(QPoint(140, 80))), Qt::NoButton, Bouton,
                           Qt::NoModifier);
        QApplication::sendEvent(&Plan, &Glisse);
        QTest::mouseRelease(&Plan, Bouton, Qt::NoModifier, QPoint(140, 80));
        EXPECT_EQ(Plan.Repere(), TNaloPlan::RepereOrtho);
        // 40 pixels right and 20 up at 20 pixels per unit: the plane follows the pointer.
        EXPECT_NEAR(Plan.Xmin(), Xmin - 2.0, 1e-9);
        EXPECT_NEAR(Plan.Ymin(), Ymin - 1.0, 1e-9);
        EXPECT_NEAR(Plan.Xmax() - Plan.Xmin(), 22.5, 1e-9);
    }
    EXPECT_EQ(Demandes.size(), 0);
    Plan.setFocus(Qt::TabFocusReason);
    const double Xmin = Plan.Xmin();
    const double Ymin = Plan.Ymin();
    QTest::keyClick(&Plan, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_NEAR(Plan.Xmin(), Xmin + 2.25, 1e-9); // a tenth of the width
    QTest::keyClick(&Plan, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_NEAR(Plan.Ymin(), Ymin + 1.8, 1e-9); // a tenth of the height
    QTest::keyClick(&Plan, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(&Plan, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_NEAR(Plan.Xmin(), Xmin, 1e-9);
    EXPECT_NEAR(Plan.Ymin(), Ymin, 1e-9);
    // Two drags and four arrow keys, each reported once.
    EXPECT_EQ(Changements.size(), 6);
    EXPECT_TRUE(Capture.Messages.empty());
}

TEST_F(Interaction, FourBoundsAtOnceLetAnyValidWindowThrough) {
    Plan.SetRepere(TNaloPlan::RepereQcq);
    struct TCas {
        double Xmin, Xmax, Ymin, Ymax;
    };
    // Each window lies wholly beyond the previous one on at least one axis.
    const TCas Cas[] = {
        {20, 30, 50, 60}, {-100, -90, -5, -4}, {0, 100, -1, 1}, {-1e-3, 1e-3, 7, 8}};
    for (const TCas& c : Cas) {
        ASSERT_TRUE(Plan.AppliqueFenetre(c.Xmin, c.Xmax, c.Ymin, c.Ymax));
        AttendFenetre(c.Xmin, c.Xmax, c.Ymin, c.Ymax);
    }
    EXPECT_TRUE(Capture.Messages.empty());
    // A pair in the wrong order changes nothing and shows the plane's message.
    EXPECT_FALSE(Plan.AppliqueFenetre(5, 3, 0, 1));
    ASSERT_EQ(Capture.Messages.size(), 1u);
    EXPECT_EQ(Capture.Messages[0].Texte,
              QString::fromUtf8("La valeur de Xmax doit être supérieure à celle de Xmin"));
    AttendFenetre(-1e-3, 1e-3, 7, 8);
}

TEST_F(Interaction, TheYStepFollowsPasGraduUntilSetAndServesTheFreeFrame) {
    EXPECT_EQ(Plan.PasGraduY(), 2.0);
    EXPECT_FALSE(Plan.PasGraduYPropre());
    Plan.SetPasGradu(1);
    EXPECT_EQ(Plan.PasGraduY(), 1.0);
    Plan.SetRepere(TNaloPlan::RepereQcq);
    ASSERT_TRUE(Plan.AppliqueFenetre(0, 100, -1, 1));
    // Zero asks for an automatic step, and reading the property then gives the step worked out: 10
    // on X, which is 45 pixels at 4.5 pixels per unit.
    Plan.SetPasGradu(0);
    Plan.SetPasGraduY(0);
    EXPECT_NEAR(Plan.PasGradu(), 10.0, 1e-12);
    EXPECT_NEAR(Plan.PasGraduY(), 0.5, 1e-12); // 90 pixels apart
    // Ticks of the vertical axis (column 0, the axis on the left border) at every 0.5 only.
    Plan.Compose();
    for (const double y : {-0.5, 0.5}) {
        const QPoint P = Pixel(Plan, 0, y);
        // The axis itself fills the column of P, so the tick is looked for one pixel to its right.
        EXPECT_EQ(Couleur(Plan.Bitmap(), P.x() + 1, P.y()), Noir) << y;
    }
    const QPoint Ailleurs = Pixel(Plan, 0, 0.25);
    EXPECT_EQ(Couleur(Plan.Bitmap(), Ailleurs.x() + 1, Ailleurs.y()), Argent);
    // Negative: follows PasGradu again.
    Plan.SetPasGraduY(-1);
    EXPECT_EQ(Plan.PasGraduY(), Plan.PasGradu());
}

TEST_F(Interaction, AutomaticStepsLeaveEightPixelsBetweenLabels) {
    Plan.SetRepere(TNaloPlan::RepereQcq);
    const QFontMetrics Metriques(Plan.Font());
    struct TCas {
        double Xmin, Xmax;
    };
    for (const TCas c : {TCas{-0.0045, 0.0045}, TCas{0, 100}, TCas{-1e6, 1e6}, TCas{3, 3.01}}) {
        ASSERT_TRUE(Plan.AppliqueFenetre(c.Xmin, c.Xmax, -1, 1));
        const double p = Plan.PasAuto();
        const std::string Format = TNaloPlan::FormatLabels(p);
        double Large = 0;
        // Starts at the first multiple of the step inside the window and measures each label as it
        // would be written, since the widest one decides whether the step is large enough.
        for (double x = std::ceil(c.Xmin / p) * p; x < c.Xmax; x += p) {
            Large = std::max<double>(
                Large, Plan.Canevas().TextWidth(FormatFloat(Format, x, SeparateurDecimal())));
        }
        EXPECT_GE(p * Plan.PixelsPourX(), Large + 8) << c.Xmin;
        EXPECT_GE(p * Plan.PixelsPourX(), 40) << c.Xmin;
    }
    EXPECT_GE(Plan.PasAutoY() * Plan.PixelsPourY(), Metriques.height() + 8);
}

TEST_F(Interaction, PointerCoordinatesShowOnTheScreenAwayFromThePointerOnly) {
    QTest::mouseMove(&Plan, QPoint(40, 30));
    EXPECT_TRUE(Plan.RectCoordonnees().isEmpty()) << "OpCoord unset: nothing shown";
    Plan.SetOpCoord(true);
    EXPECT_EQ(Plan.Demandes(), 0);
    QTest::mouseMove(&Plan, Pixel(Plan, -3.45, 2.1));
    // One pixel is 0.05 unit here, so both values fall on whole pixels and need two decimals at
    // most. The escaped bytes are a narrow no-break space in UTF-8.
    EXPECT_EQ(Plan.TexteCoordonnees(Pixel(Plan, -3.45, 2.1)), "x = -3.45\xE2\x80\xAF; y = 2.1");
    const QRect Cadre = Plan.RectCoordonnees();
    ASSERT_FALSE(Cadre.isEmpty());
    // 225 and 179 are the middle column and the row of the horizontal axis, so the label must lie
    // wholly in the quarter opposite the pointer.
    EXPECT_GT(Cadre.left(), 225); // the pointer is top left: the label goes bottom right
    EXPECT_GT(Cadre.top(), 179);
    QTest::mouseMove(&Plan, QPoint(400, 300));
    EXPECT_LT(Plan.RectCoordonnees().right(), 225);
    EXPECT_LT(Plan.RectCoordonnees().bottom(), 179);

    const QImage Ecran = Plan.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect Ici = Plan.RectCoordonnees();
    int Differentes = 0;
    for (int y = Ici.top(); y <= Ici.bottom(); ++y) {
        for (int x = Ici.left(); x <= Ici.right(); ++x) {
            // Compares the screen with the bitmap pixel by pixel: only what is painted over the
            // bitmap can differ.
            Differentes += Ecran.pixel(x, y) != Plan.Bitmap().pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(Differentes, Ici.width() * Ici.height() / 2) << "the label covers its box";
    EXPECT_EQ(Couleur(Plan.Bitmap(), Ici.center().x(), Ici.center().y()), Argent)
        << "the bitmap never holds the label";
    // Coordinates at other scales: rounded to one pixel.
    Plan.SetPixelsPourX(2);
    EXPECT_EQ(Plan.TexteCoordonnees(QPointF(Pixel(Plan, 7, 0))), "x = 7\xE2\x80\xAF; y = 0");
    Plan.SetOpCoord(false);
    EXPECT_TRUE(Plan.RectCoordonnees().isEmpty());
}

TEST_F(Interaction, ClassroomLookAndBackPixelForPixel) {
    Plan.Compose();
    // A deep copy, so the later calls to Compose cannot alter the reference image.
    const QImage Avant = Plan.Bitmap().copy();
    Plan.SetModeClasse(true);
    Plan.Compose();
    const QImage& Classe = Plan.Bitmap();
    EXPECT_EQ(Couleur(Classe, 10, 10), QColor(255, 255, 255));
    EXPECT_EQ(Couleur(Classe, 10, 179), QColor(0x40, 0x40, 0x40)); // the axis
    EXPECT_GE(Plan.Canevas().TextHeight("+2"), 16);
    // The label "+2" below its tick: its ink is at least 11 rows high (7 in the default look).
    auto HauteurEncre = [](const QImage& Image, QRect Zone, QRgb Fond) {
        int Haut = Zone.bottom();
        int Bas = Zone.top();
        for (int y = Zone.top(); y <= Zone.bottom(); ++y) {
            for (int x = Zone.left(); x <= Zone.right(); ++x) {
                // Alpha is forced to opaque because Fond is given as an opaque colour.
                if ((Image.pixel(x, y) | 0xFF000000u) != Fond) {
                    Haut = std::min(Haut, y);
                    Bas = std::max(Bas, y);
                }
            }
        }
        return Bas - Haut + 1;
    };
    // The tick of +2 is at column 225 + 2 * 20 = 265, the middle of this zone. Its neighbours at
    // 225 and 305 lie outside, and row 185 starts below the axis.
    const QRect SousLeTick(250, 185, 30, 30);
    const int Grande = HauteurEncre(Classe, SousLeTick, 0xFFFFFFFFu);
    const int Petite = HauteurEncre(Avant, SousLeTick, Argent.rgb());
    EXPECT_GE(Grande, 11);
    EXPECT_GT(Grande, Petite);
    Plan.SetModeClasse(false);
    Plan.Compose();
    // The whole image is compared, so any colour, font or width left over from the classroom look
    // would show.
    EXPECT_EQ(Plan.Bitmap(), Avant);
    EXPECT_EQ(Plan.Color(), Argent);
    EXPECT_EQ(Plan.Font(), PoliceLabels());
}

} // namespace
