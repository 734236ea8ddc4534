// The pointer coordinates under the user's regional settings (run with LC_ALL=fr_FR.UTF-8).
#include "PlanTest.h"

#include "platform/Regional.h"

#include <QTest>

namespace {

TEST(CoordonneesRegionales, TheLabelUsesTheRegionalSeparatorAndThePixelsResolution) {
    ASSERT_EQ(SeparateurDecimal(), ',') << "run with LC_ALL=fr_FR.UTF-8";
    TNaloPlan Plan;
    ConfigurePlanPrincipal(Plan);
    Plan.SetOpCoord(true);
    Plan.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Plan));
    struct TCas {
        double x, y;
        const char* Texte;
    };
    // 20 pixels per unit: a pixel is 0.05 wide, so two decimals, trailing zeros dropped.
    const TCas Cas[] = {{-3.45, 2.1, "x = -3,45\xE2\x80\xAF; y = 2,1"},
                        {0, 0, "x = 0\xE2\x80\xAF; y = 0"},
                        {10.05, -8.95, "x = 10,05\xE2\x80\xAF; y = -8,95"}};
    for (const TCas& c : Cas) {
        const QPoint P = Pixel(Plan, c.x, c.y);
        QTest::mouseMove(&Plan, P);
        EXPECT_EQ(Plan.TexteCoordonnees(P), QString::fromUtf8(c.Texte));
        EXPECT_FALSE(Plan.RectCoordonnees().isEmpty());
    }
    // Ten times the scale: one more decimal.
    Plan.SetPixelsPourX(200);
    EXPECT_EQ(Plan.TexteCoordonnees(Pixel(Plan, 0.125, -0.5)), "x = 0,125\xE2\x80\xAF; y = -0,5");
}

} // namespace
