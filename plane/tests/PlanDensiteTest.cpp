// The plane on a screen of two device pixels per pixel (run with QT_SCALE_FACTOR=2): drawn at the
// device's own pixels, not the 1x picture enlarged.
#include "PlanTest.h"

#include <QApplication>
#include <QTest>

namespace {

// Rows (or columns) of the ink of a text drawn alone on Image's background.
int HauteurEncre(const QImage& Image, QRgb Fond) {
    int Haut = Image.height();
    int Bas = -1;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            if ((Image.pixel(x, y) | 0xFF000000u) != Fond) {
                Haut = std::min(Haut, y);
                Bas = std::max(Bas, y);
            }
        }
    }
    return Bas - Haut + 1;
}

TEST(Densite, ThePlaneIsDrawnAtTheDevicesPixels) {
    TNaloPlan Plan;
    ConfigurePlanPrincipal(Plan);
    Plan.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Plan));
    ASSERT_EQ(Plan.devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    Plan.Compose();
    const QImage& B = Plan.Bitmap();
    ASSERT_EQ(B.size(), QSize(900, 720));
    EXPECT_EQ(B.devicePixelRatio(), 2.0);

    // The axes at the doubled positions (row 179 and column 225 of the 1x picture), sharp: the
    // axis colour on both device rows, the background right beside.
    for (const int x : {10, 300, 880}) {
        EXPECT_EQ(Couleur(B, x, 357), Argent) << x;
        EXPECT_EQ(Couleur(B, x, 358), Noir) << x;
        EXPECT_EQ(Couleur(B, x, 359), Noir) << x;
        EXPECT_EQ(Couleur(B, x, 360), Argent) << x;
    }
    for (const int y : {10, 600}) {
        EXPECT_EQ(Couleur(B, 449, y), Argent) << y;
        EXPECT_EQ(Couleur(B, 450, y), Noir) << y;
        EXPECT_EQ(Couleur(B, 451, y), Noir) << y;
        EXPECT_EQ(Couleur(B, 452, y), Argent) << y;
    }
    // A tick (x = 2, rows 177 to 181 at 1x): device rows 354 to 363, columns 530 and 531.
    for (int y = 354; y <= 363; ++y) {
        EXPECT_EQ(Couleur(B, 530, y), Noir) << y;
        EXPECT_EQ(Couleur(B, 531, y), Noir) << y;
    }

    // The label "+2" under that tick: rendered at twice the size, so its ink is about twice as
    // high as at 1x and not made of uniform 2 x 2 blocks.
    const QRect Zone(500, 364, 64, 40);
    const QImage Label = B.copy(Zone);
    QImage Simple(40, 30, QImage::Format_RGB32);
    Simple.fill(Argent);
    {
        TCanevas C(Simple);
        C.SetFont(Plan.Font());
        C.SetFondTransparent(true);
        C.TextOut(5, 5, "+2");
    }
    const int Haut1 = HauteurEncre(Simple, Argent.rgb());
    const int Haut2 = HauteurEncre(Label, Argent.rgb());
    EXPECT_GE(Haut2, 2 * Haut1 - 2);
    EXPECT_LE(Haut2, 2 * Haut1 + 2);
    bool BlocNonUniforme = false;
    for (int y = 0; y + 1 < Label.height(); y += 2) {
        for (int x = 0; x + 1 < Label.width(); x += 2) {
            const QRgb p = Label.pixel(x, y);
            BlocNonUniforme = BlocNonUniforme || Label.pixel(x + 1, y) != p ||
                              Label.pixel(x, y + 1) != p || Label.pixel(x + 1, y + 1) != p;
        }
    }
    EXPECT_TRUE(BlocNonUniforme) << "the glyphs are not the 1x glyphs enlarged";

    // The screen shows the bitmap as it is, without scaling.
    const QImage Ecran = Plan.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Ecran.size(), B.size());
    int Differences = 0;
    for (int y = 0; y < B.height(); ++y) {
        for (int x = 0; x < B.width(); ++x) {
            Differences += Ecran.pixel(x, y) != B.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(Differences, 0);
}

TEST(Densite, OwnerDrawingAndMouseStayInControlPixels) {
    TNaloPlan Plan;
    ConfigurePlanPrincipal(Plan);
    Plan.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Plan));
    QObject::connect(&Plan, &TNaloPlan::OnPaint, &Plan, [&Plan](QObject*) {
        Plan.Crayon().SetColor(Qt::red);
        Plan.DeplaceVers(0, 0);
        Plan.TraceVers(1, 1);
    });
    Plan.Compose();
    // (225, 179) to (245, 159) at 1x: every 2 x 2 block of the diagonal in red.
    for (int k = 0; k <= 20; ++k) {
        const int x = 2 * (225 + k);
        const int y = 2 * (179 - k);
        EXPECT_EQ(Couleur(Plan.Bitmap(), x + 1, y + 1), QColor(Qt::red)) << k;
    }
    EXPECT_EQ(Plan.PixelVersPlan(QPointF(265, 100)).x(), 2.0);
}

} // namespace
