// The regional decimal separator: read from the system locale once, replaceable.
#include "platform/Regional.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(Regional, FirstReadComesFromTheSystemLocaleThenCanBeReplaced) {
    const QString Systeme = QLocale::system().decimalPoint();
    // This read has to come before the calls to DefinitSeparateurDecimal below, which replace the
    // value that the locale gave.
    const char Lu = SeparateurDecimal();
    // A separator is expected from the locale only when it is one printable ASCII character;
    // U+066B, for instance, leads to '.'.
    if (Systeme.size() == 1 && Systeme.at(0).unicode() >= 0x20 && Systeme.at(0).unicode() < 0x7F) {
        EXPECT_EQ(Lu, Systeme.at(0).toLatin1());
    } else {
        EXPECT_EQ(Lu, '.');
    }
    DefinitSeparateurDecimal(',');
    EXPECT_EQ(SeparateurDecimal(), ',');
    DefinitSeparateurDecimal('.');
    EXPECT_EQ(SeparateurDecimal(), '.');
}
