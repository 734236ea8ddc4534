// The floor of a headless export in each format: start Qt on the offscreen platform, write an
// empty picture of 450 x 360 pixels at 96 per inch (a PNG, an SVG, or a PDF page of
// 337.5 x 270 points) filled with the plane's background, quit.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        return 1;
    }
    const QString chemin = QString::fromLocal8Bit(argv[1]);
    const QColor fond(0xC0, 0xC0, 0xC0);
    if (chemin.endsWith(".svg")) {
        QSvgGenerator generateur;
        generateur.setFileName(chemin);
        generateur.setResolution(96);
        generateur.setSize(QSize(450, 360));
        generateur.setViewBox(QRectF(0, 0, 450, 360));
        QPainter peintre(&generateur);
        peintre.fillRect(QRectF(0, 0, 450, 360), fond);
        return 0;
    }
    if (chemin.endsWith(".pdf")) {
        QPdfWriter ecrivain(chemin);
        ecrivain.setPageLayout(QPageLayout(QPageSize(QSizeF(337.5, 270), QPageSize::Point),
                                           QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        QPainter peintre(&ecrivain);
        peintre.fillRect(QRectF(0, 0, ecrivain.width(), ecrivain.height()), fond);
        return 0;
    }
    QImage image(450, 360, QImage::Format_RGB32);
    image.fill(fond);
    return image.save(chemin, "PNG") ? 0 : 1;
}
