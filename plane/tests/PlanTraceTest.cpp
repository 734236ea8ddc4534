// Drawing in plane units: DeplaceVers, TraceVers and TraceDroite on the main window's plane.
#include "PlanTest.h"

#include <limits>

namespace {

const QColor Rouge(255, 0, 0);
const QColor Bleu(0, 0, 255);

class Trace : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigurePlanPrincipal(Plan);
        Plan.SetAxes(TNaloPlan::AxeRien); // a blank silver bitmap to draw on
        Plan.Compose();
        Plan.Crayon().SetColor(Rouge);
        Plan.RemetCompteurs();
    }
    int Compte(QColor c) const {
        int n = 0;
        const QImage& B = Plan.Bitmap();
        for (int y = 0; y < B.height(); ++y) {
            for (int x = 0; x < B.width(); ++x) {
                n += B.pixel(x, y) == c.rgb() ? 1 : 0;
            }
        }
        return n;
    }
    QColor A(int x, int y) const { return Couleur(Plan.Bitmap(), x, y); }
    TPlanCompte Plan;
};

} // namespace

TEST_F(Trace, SegmentCoversBothEndPixels) {
    Plan.DeplaceVers(0, 0);
    EXPECT_EQ(Compte(Rouge), 0); // moving draws nothing
    Plan.TraceVers(1, 1);
    for (int k = 0; k <= 20; ++k) {
        EXPECT_EQ(A(225 + k, 179 - k), Rouge) << k;
    }
    EXPECT_EQ(Compte(Rouge), 21);
    EXPECT_EQ(A(246, 158), Argent);
    EXPECT_EQ(QPoint(Plan.PixelX(), Plan.PixelY()), QPoint(245, 159));
    EXPECT_EQ(Plan.Demandes(), 0);
}

TEST_F(Trace, PolylineHasNoGapAtItsJointsAndItsLastVertex) {
    Plan.DeplaceVers(0, 0);
    const QPointF Sommets[] = {{1, 1}, {2, 0}, {2, -1}, {-3, -1.5}, {-3, -1.5}};
    for (const QPointF& S : Sommets) {
        Plan.TraceVers(S.x(), S.y());
    }
    // 20 + 20 + 20 + 100 pixels along the segments, plus the last vertex.
    EXPECT_EQ(Compte(Rouge), 161);
    for (const QPointF& S : Sommets) {
        const QPoint P = Pixel(Plan, S.x(), S.y());
        EXPECT_EQ(A(P.x(), P.y()), Rouge) << S.x() << ", " << S.y();
    }
}

TEST_F(Trace, JointTakesTheColourOfTheSecondSegment) {
    Plan.DeplaceVers(0, 0);
    Plan.TraceVers(1, 0);
    Plan.Crayon().SetColor(Bleu);
    Plan.TraceVers(1, 1);
    EXPECT_EQ(A(225, 179), Rouge);
    EXPECT_EQ(A(244, 179), Rouge);
    EXPECT_EQ(A(245, 179), Bleu); // the joint
    EXPECT_EQ(A(245, 159), Bleu);
    EXPECT_EQ(Compte(Rouge), 20);
    EXPECT_EQ(Compte(Bleu), 21);
    EXPECT_EQ(Plan.Demandes(), 0);
}

TEST_F(Trace, WidePenStillClosesWithOnePixel) {
    Plan.Crayon().SetWidth(3);
    Plan.DeplaceVers(-5, 0);
    Plan.TraceVers(5, 0);
    const QPoint Fin = Pixel(Plan, 5, 0);
    EXPECT_EQ(A(Fin.x(), Fin.y()), Rouge);
    int Epaisseur = 0;
    for (int y = 170; y <= 190; ++y) {
        Epaisseur += A(225, y) == Rouge ? 1 : 0;
    }
    EXPECT_EQ(Epaisseur, 3);
}

TEST_F(Trace, StraightLinesRunFromBorderToBorder) {
    struct TCas {
        double A, B, C;
        QPointF Debut, Fin; // plane ends
    };
    const TCas Cas[] = {
        {0.5, -1, 1, {-11.25, -4.625}, {11.25, 6.625}}, // slope 0.5 <= R = 0.8
        {0.8, -1, 0, {-11.25, -9}, {11.25, 9}},         // slope equal to R: left and right
        {3, -1, 0, {-3, -9}, {3, 9}},                   // steeper: bottom and top
        {-3, -1, 0, {3, -9}, {-3, 9}},
        {1, 0, -2, {2, -9}, {2, 9}},         // vertical
        {0, 1, -3, {-11.25, 3}, {11.25, 3}}, // horizontal
    };
    for (const TCas& c : Cas) {
        SCOPED_TRACE(testing::Message() << c.A << " " << c.B << " " << c.C);
        Plan.Compose();
        Plan.TraceDroite(c.A, c.B, c.C);
        const QPoint D = Pixel(Plan, c.Debut.x(), c.Debut.y());
        const QPoint F = Pixel(Plan, c.Fin.x(), c.Fin.y());
        EXPECT_EQ(QPoint(Plan.PixelX(), Plan.PixelY()), F);
        // Both ends are painted where they fall inside the bitmap, and so is the middle.
        const QRect Image = Plan.Bitmap().rect();
        if (Image.contains(D)) {
            EXPECT_EQ(A(D.x(), D.y()), Rouge);
        }
        if (Image.contains(F)) {
            EXPECT_EQ(A(F.x(), F.y()), Rouge);
        }
        const QPoint Milieu =
            Pixel(Plan, (c.Debut.x() + c.Fin.x()) / 2, (c.Debut.y() + c.Fin.y()) / 2);
        EXPECT_EQ(A(Milieu.x(), Milieu.y()), Rouge);
    }
    // The diagonal y = 0.8 x ends on the corner pixels (0, 359) and (450, -1).
    Plan.Compose();
    Plan.TraceDroite(0.8, -1, 0);
    EXPECT_EQ(A(0, 359), Rouge);
    EXPECT_EQ(QPoint(Plan.PixelX(), Plan.PixelY()), QPoint(450, -1));
    // Whole vertical column x = 2 and whole row y = 3.
    Plan.Compose();
    Plan.TraceDroite(1, 0, -2);
    Plan.TraceDroite(0, 1, -3);
    for (int y = 0; y < 360; ++y) {
        ASSERT_EQ(A(265, y), Rouge) << y;
    }
    for (int x = 0; x < 450; ++x) {
        ASSERT_EQ(A(x, 119), Rouge) << x;
    }
    EXPECT_EQ(Compte(Rouge), 360 + 450 - 1);
}

TEST_F(Trace, NoLineWhenBothCoefficientsAreZero) {
    Plan.DeplaceVers(1, 1);
    Plan.TraceDroite(0, 0, 5);
    Plan.TraceDroite(0, 0, 0);
    EXPECT_EQ(Compte(Rouge), 0);
    EXPECT_EQ(QPoint(Plan.PixelX(), Plan.PixelY()), QPoint(245, 159));
}

TEST_F(Trace, StraightLineOnAPlaneEndingAtXZero) {
    TCaptureMessages Capture;
    Plan.SetRepere(TNaloPlan::RepereQcq);
    Plan.SetXmin(-8);
    Plan.SetXmax(0);
    Plan.Compose();
    // R is taken from the plane's diagonal, 18 / 8: slope 1 runs from the left to the right border.
    Plan.TraceDroite(1, -1, 0);
    EXPECT_EQ(QPoint(Plan.PixelX(), Plan.PixelY()), Pixel(Plan, 0, 0));
    const QPoint D = Pixel(Plan, -8, -8);
    EXPECT_EQ(A(D.x(), D.y()), Rouge);
    // Slope 3 is steeper than 2.25: bottom to top.
    Plan.TraceDroite(3, -1, 0);
    EXPECT_EQ(QPoint(Plan.PixelX(), Plan.PixelY()), Pixel(Plan, 3, 9));
    EXPECT_TRUE(Capture.Messages.empty());
}

TEST_F(Trace, FarPointsAreDrawnTowardsTheClampedPixel) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    Plan.DeplaceVers(0, 0);
    Plan.TraceVers(1e300, 0);
    EXPECT_EQ(QPoint(Plan.PixelX(), Plan.PixelY()), QPoint(32766, 179));
    for (int x = 225; x < 450; ++x) {
        ASSERT_EQ(A(x, 179), Rouge) << x;
    }
    EXPECT_EQ(Compte(Rouge), 225);
    Plan.TraceVers(NaN, NaN);
    EXPECT_EQ(QPoint(Plan.PixelX(), Plan.PixelY()), QPoint(-32766, 32765));
    Plan.TraceDroite(NaN, 1, 0);
    Plan.TraceDroite(1e-310, 1, 1e300);
}

TEST_F(Trace, MarquesPleineEtOuverteEnUnitesDuPlan) {
    // Filled at (1, 1), pixel (245, 159): the 37 pixels within 3.5 pixels of the centre.
    Plan.DisqueEn(1, 1, 3);
    EXPECT_EQ(Compte(Rouge), 37);
    EXPECT_EQ(A(245, 159), Rouge);
    EXPECT_EQ(A(248, 159), Rouge);
    EXPECT_EQ(A(247, 161), Rouge);  // (2, 2) away
    EXPECT_EQ(A(248, 161), Argent); // (3, 2) away: beyond 3.5
    // Open at (-1, 0), pixel (205, 179), drawn over a line: the rim alone in the pen's colour,
    // the inside in the background colour, the line hidden there.
    Plan.Crayon().SetColor(Bleu);
    Plan.DeplaceVers(-2, 0);
    Plan.TraceVers(0, 0);
    Plan.CercleEn(-1, 0, 3);
    EXPECT_EQ(A(205, 179), Argent);
    EXPECT_EQ(A(207, 179), Argent);
    EXPECT_EQ(A(208, 179), Bleu);
    EXPECT_EQ(A(202, 179), Bleu);
    EXPECT_EQ(A(209, 179), Bleu); // the line goes on outside
    // The 41 pixels of the line, less the 7 under the mark, and the 16 of the rim.
    EXPECT_EQ(Compte(Bleu), 41 - 7 + 16);
    EXPECT_EQ(QPoint(Plan.PixelX(), Plan.PixelY()), QPoint(225, 179)) << "position unchanged";
    EXPECT_EQ(Plan.Demandes(), 0);
}
