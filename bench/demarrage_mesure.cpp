// The program's start-up as app/main.cpp runs it, for measuring: the window closes right after
// the first painting of its plane.

#include "app/fenetre/Demarrage.h"
#include "app/fenetre/Main.h"
#include "plane/NaloSPC.h"

#include <QApplication>
#include <QMetaObject>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv) {
    // A first run's start: the user's saved settings are neither read nor written.
    const QTemporaryDir configuration;
    setenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit().constData(), 1);
    QApplication application(argc, argv);
    PrepareApplication(application);
    TFormMain FormMain;
    // Connected after the plane's own drawing: runs once the painting is complete.
    QObject::connect(
        FormMain.NaloPlan1(), &TNaloPlan::OnPaint, &FormMain,
        [&FormMain] {
            QMetaObject::invokeMethod(&FormMain, &QWidget::close, Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
    FormMain.show();
    return application.exec();
}
