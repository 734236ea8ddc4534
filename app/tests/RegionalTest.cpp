// Start-up preparation read from the environment: run under LC_ALL=fr_FR.UTF-8.
#include "app/Demarrage.h"
#include "app/Main.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Regional, LesLibellesPrennentLeSeparateurDecimalRegional) {
    PrepareApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    TFormMain fenetre;
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QCoreApplication::processEvents();
    EXPECT_EQ(fenetre.lblFxM->text(), "f(xM)= 4,8");
    fenetre.cbTgCalculee->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(fenetre.lblTgCalculee->text(), "f'(xM)= 1,6");
    EXPECT_EQ(fenetre.editXm->text(), "-4.00") << "xM is always written with a point";
}

TEST(Regional, LesTextesStandardDeQtSontEnFrancais) {
    PrepareApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), "&Annuler");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
}

} // namespace
