// Start-up preparation read from the environment: run under LC_ALL=fr_FR.UTF-8.
#include "app/fenetre/Demarrage.h"
#include "app/fenetre/Main.h"
#include "app/fenetre/ZoneM.h"
#include "plane/NaloSPC.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Regional, LesLibellesPrennentLeSeparateurDecimalRegional) {
    PrepareApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    TFormMain fenetre;
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QCoreApplication::processEvents();
    EXPECT_EQ(fenetre.ZoneM().lblFxM()->text(), "f(xM)= 4,8");
    fenetre.ZoneM().cbTgCalculee()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(fenetre.ZoneM().lblTgCalculee()->text(), "f'(xM)= 1,6");
    EXPECT_EQ(fenetre.ZoneM().editXm()->text(), "-4.00") << "xM is always written with a point";
}

// "Coordonnées du pointeur": the label under the pointer takes the regional separator and stays
// out of the plane's picture.
TEST(Regional, LesCoordonneesDuPointeurAvecLaVirgule) {
    PrepareApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    TFormMain fenetre;
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QCoreApplication::processEvents();
    TNaloPlan& plan = *fenetre.NaloPlan1();
    const QImage avant = plan.Bitmap().copy();
    auto* coordonnees = fenetre.findChild<QAction*>("mnCoordonnees");
    ASSERT_NE(coordonnees, nullptr);
    QTest::mouseMove(&plan, QPoint(156, 137));
    QCoreApplication::processEvents();
    EXPECT_TRUE(plan.RectCoordonnees().isEmpty()) << "nothing shown before the item is set";
    coordonnees->trigger();
    QTest::mouseMove(&plan, QPoint(150, 130));
    QTest::mouseMove(&plan, QPoint(156, 137));
    QCoreApplication::processEvents();
    EXPECT_EQ(plan.TexteCoordonnees(QPointF(156, 137)),
              QString::fromUtf8("x = -3,45\xE2\x80\xAF; y = 2,1"));
    EXPECT_FALSE(plan.RectCoordonnees().isEmpty());
    EXPECT_FALSE(plan.RectCoordonnees().contains(QPoint(156, 137))) << "away from the pointer";
    plan.repaint();
    EXPECT_TRUE(plan.Bitmap() == avant) << "the label is not part of the picture";
    coordonnees->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(plan.RectCoordonnees().isEmpty());
}

TEST(Regional, LesTextesStandardDeQtSontEnFrancais) {
    PrepareApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), "&Annuler");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
}

} // namespace
