// GoogleTest entry point for tests that need a QApplication.
//
// No test reads or writes the user's settings: the configuration directory is a temporary one
// of this run, unless the test program already chose one under the temporary directory.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    QTemporaryDir configuration;
    const char* choisie = std::getenv("XDG_CONFIG_HOME");
    if (choisie == nullptr ||
        !QDir::cleanPath(QString::fromLocal8Bit(choisie)).startsWith(QDir::tempPath() + '/')) {
        setenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit().constData(), 1);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
