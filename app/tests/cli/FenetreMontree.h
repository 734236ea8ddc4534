#pragma once
// Base fixture of the command line's tests that drive the real window: shown on the offscreen
// platform, its layout settled, its message boxes captured instead of shown.

#include "app/fenetre/Main.h"
#include "platform/BoiteMessage.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

class FenetreMontree : public testing::Test {
protected:
    void SetUp() override {
        DefinitIntercepteurMessages([this](const TMessageAffiche& m) { Messages << m.Texte; });
        Fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
        // Let the layout settle at the designed size.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    void TearDown() override { DefinitIntercepteurMessages({}); }

    TFormMain Fenetre;
    QStringList Messages;
};
