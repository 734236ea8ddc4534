// Test helper for a real X display: saves a screenshot of the whole screen as PNG, then checks
// that it shows the window's red curve and its blue cross. Exit status 0 when both are found.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage : capture_ecran FICHIER.png\n");
        return 2;
    }
    const QImage ecran = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
    if (!ecran.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr,
                     "capture_ecran : impossible d'\xC3\xA9"
                     "crire %s\n",
                     argv[1]);
        return 2;
    }
    int rouges = 0;
    int bleus = 0;
    for (int y = 0; y < ecran.height(); ++y) {
        for (int x = 0; x < ecran.width(); ++x) {
            const QRgb p = ecran.pixel(x, y);
            rouges += p == qRgb(255, 0, 0) ? 1 : 0;
            bleus += p == qRgb(0, 0, 255) ? 1 : 0;
        }
    }
    std::printf("pixels rouges : %d, pixels bleus : %d\n", rouges, bleus);
    // The parabola crosses the plane (hundreds of pixels); the cross has two arms of 7 pixels.
    return rouges >= 200 && bleus >= 12 ? 0 : 1;
}
