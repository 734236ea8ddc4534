// The floor of a headless image export: start Qt on the offscreen platform, save an empty
// 450 x 360 PNG, quit.

#include <QColor>
#include <QGuiApplication>
#include <QImage>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        return 1;
    }
    QImage image(450, 360, QImage::Format_RGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
