// The plane composed onto a paint device (ComposeSur): the same picture as its bitmap, at any
// place and size of the device, clipped to it, with texts as text; the bitmap stays as it was.
#include "PlanTest.h"

#include "platform/testing/ComparaisonImages.h"

#include <QBuffer>
#include <QPainter>
#include <QPointF>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <cmath>
#include <limits>

namespace {

// What an owner draws from OnPaint with every drawing function of the plane.
void DessineTout(TNaloPlan& Plan) {
    Plan.Crayon().SetColor(Qt::red);
    Plan.DeplaceVers(-10, -8);
    for (double x = -10; x <= 10; x += 0.25) {
        Plan.TraceVers(x, 0.08 * x * x - 6); // a parabola through the frame
    }
    Plan.Crayon().SetColor(Qt::blue);
    Plan.TraceDroite(0.5, -1, 2); // y = 0.5 x + 2
    Plan.DisqueEn(3, 3, 4);
    Plan.CercleEn(-3, 3, 3);
    Plan.AnneauEn(5, -3, 4);
    const QPointF Ligne[] = {{-10, 8}, {0, 4}, {12, 9}};
    Plan.TraceLigne(Ligne, QPen(QColor(0, 128, 0), 3, Qt::DashLine), true);
}

QImage SurImage(TNaloPlan& Plan, QSize Taille, const QRectF& Cible, QColor Fond = Qt::white) {
    QImage Image(Taille, QImage::Format_RGB32);
    Image.fill(Fond);
    QPainter Peintre(&Image);
    Plan.ComposeSur(Peintre, Cible);
    return Image;
}

} // namespace

// Rounded as the bitmap rounds, the device's position is the bitmap's pixel, clamping included.
TEST(PlanVectoriel, LaPositionArrondieEstLePixelDuBitmap) {
    TNaloPlan Plan;
    ConfigurePlanPrincipal(Plan);
    Plan.resize(451, 361); // an odd size puts the origin on half pixels
    Plan.Compose();
    const double Inf = std::numeric_limits<double>::infinity();
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const QPointF Points[] = {{0, 0},         {-4, 4.8},     {1.0 / 3, -2.7}, {11.25, -9},
                              {-11.3, 9.1},   {1e300, 2},    {-1e300, 2},     {2, 1e300},
                              {2, -1e300},    {Inf, -Inf},   {-Inf, Inf},     {NaN, NaN},
                              {0.025, 0.025}, {-0.025, 0.05}};
    for (const QPointF& P : Points) {
        std::int16_t PX = 0;
        std::int16_t PY = 0;
        Plan.PlanVersPixel(P.x(), P.y(), PX, PY);
        const QPointF Q = Plan.PlanVersPoint(P.x(), P.y());
        EXPECT_EQ(TNaloPlan::BornePixel(Q.x()), PX) << P.x() << ", " << P.y();
        EXPECT_EQ(TNaloPlan::BornePixel(Q.y() + 1.0) - 1, PY) << P.x() << ", " << P.y();
    }
}

// On an image of its own size, the device's picture is the bitmap's: the axes on the same row and
// column, the rest within antialiasing, whatever the grid; the bitmap itself is not touched.
TEST(PlanVectoriel, SurUneImageDeSaTailleLeDessinEstCeluiDuBitmap) {
    for (const TNaloPlan::TOptionGrille Grille :
         {TNaloPlan::GrilleRien, TNaloPlan::GrillePoint, TNaloPlan::GrilleTrame}) {
        TNaloPlan Plan;
        ConfigurePlanPrincipal(Plan);
        Plan.SetGrilleStyle(Grille);
        QObject::connect(&Plan, &TNaloPlan::OnPaint, [&Plan] { DessineTout(Plan); });
        Plan.Compose();
        const QImage Bitmap = Plan.Bitmap().copy();
        const QImage Image = SurImage(Plan, Plan.size(), QRectF(0, 0, 450, 360));
        EXPECT_EQ(Plan.Bitmap(), Bitmap) << Grille;
        EXPECT_NEAR(PositionAxe(Image, false), PositionAxe(Bitmap, false), 0.1) << Grille;
        EXPECT_NEAR(PositionAxe(Image, true), PositionAxe(Bitmap, true), 0.1) << Grille;
        EXPECT_LT(EcartMoyen(Image, Bitmap), 2.5) << Grille;
        // Each mark, where it is, as the bitmap has it.
        for (const QPointF& Marque : {QPointF(3, 3), QPointF(-3, 3), QPointF(5, -3)}) {
            const QRect Autour(Pixel(Plan, Marque.x(), Marque.y()) - QPoint(7, 7), QSize(15, 15));
            EXPECT_LT(EcartMoyen(Image.copy(Autour), Bitmap.copy(Autour)), 12.0)
                << Grille << " (" << Marque.x() << ", " << Marque.y() << ")";
        }
    }
}

// Onto any rectangle: the plane's pixels stretched to it, the axes where the stretch puts them,
// nothing outside it (the owner's lines run past the frame).
TEST(PlanVectoriel, SurUnRectangleQuelconqueLeDessinSEtireEtResteDedans) {
    TNaloPlan Plan;
    ConfigurePlanPrincipal(Plan);
    QObject::connect(&Plan, &TNaloPlan::OnPaint, [&Plan] { DessineTout(Plan); });
    Plan.Compose();
    const double Ligne = PositionAxe(Plan.Bitmap(), false);
    const double Colonne = PositionAxe(Plan.Bitmap(), true);
    const QRectF Cible(30, 20, 900, 540); // 2 across, 1.5 down
    const QImage Image = SurImage(Plan, QSize(960, 600), Cible);
    // The centre of the bitmap's pixel, stretched.
    EXPECT_NEAR(PositionAxe(Image, false), Cible.top() + 1.5 * Ligne, 0.1);
    EXPECT_NEAR(PositionAxe(Image, true), Cible.left() + 2.0 * Colonne, 0.1);
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            if (!Cible.adjusted(-1, -1, 1, 1).contains(x + 0.5, y + 0.5)) {
                ASSERT_EQ(Image.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
            }
        }
    }
    // Scaled down to the bitmap's size, the picture is the bitmap's.
    const QImage Reduite =
        Image.copy(Cible.toRect())
            .scaled(Plan.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(EcartMoyen(Reduite, Plan.Bitmap()), 6.0);
}

// On an SVG generator: every graduation label is a text element, nothing is an image, and the
// owner's curve is one polyline.
TEST(PlanVectoriel, SurUnGenerateurSvgLesEtiquettesSontDuTexte) {
    TNaloPlan Plan;
    ConfigurePlanPrincipal(Plan);
    QObject::connect(&Plan, &TNaloPlan::OnPaint, [&Plan] { DessineTout(Plan); });
    QByteArray Octets;
    QBuffer Tampon(&Octets);
    Tampon.open(QIODevice::WriteOnly);
    QSvgGenerator Generateur;
    Generateur.setOutputDevice(&Tampon);
    Generateur.setSize(QSize(450, 360));
    Generateur.setViewBox(QRectF(0, 0, 450, 360));
    {
        QPainter Peintre(&Generateur);
        Plan.ComposeSur(Peintre, QRectF(0, 0, 450, 360));
    }
    const QString Svg = QString::fromUtf8(Octets);
    EXPECT_FALSE(Svg.contains("<image"));
    QStringList Textes;
    for (const QRegularExpressionMatch& M :
         QRegularExpression(QStringLiteral(">([^<]*)</text>")).globalMatch(Svg)) {
        Textes << M.captured(1);
    }
    Textes.sort();
    EXPECT_EQ(Textes, QStringList({"+10", "+2", "+2", "+4", "+4", "+6", "+6", "+8", "+8", "-10",
                                   "-2", "-2", "-4", "-4", "-6", "-6", "-8", "-8"}));
    // The parabola in one polyline: its start and 81 vertices.
    bool Parabole = false;
    for (const QRegularExpressionMatch& M :
         QRegularExpression(QStringLiteral("points=\"([^\"]*)\"")).globalMatch(Svg)) {
        Parabole |= M.captured(1).split(' ', Qt::SkipEmptyParts).size() == 82;
    }
    EXPECT_TRUE(Parabole);
}

// A painting of the bitmap asked from OnPaint while composing onto a device (a box shown there
// repaints the screen) goes to the bitmap, and the device's drawing goes on after it.
TEST(PlanVectoriel, UnePeintureImbriqueeVaAuBitmap) {
    TNaloPlan Plan;
    ConfigurePlanPrincipal(Plan);
    bool Imbrique = false;
    QObject::connect(&Plan, &TNaloPlan::OnPaint, [&] {
        if (!Imbrique) {
            Imbrique = true;
            Plan.Compose(); // draws the red line into the bitmap
            Imbrique = false;
        }
        Plan.Crayon().SetColor(Qt::red);
        Plan.DeplaceVers(-10, 5);
        Plan.TraceVers(10, 5);
    });
    const QImage Image = SurImage(Plan, Plan.size(), QRectF(0, 0, 450, 360));
    const QPoint P = Pixel(Plan, 0, 5);
    EXPECT_EQ(Couleur(Plan.Bitmap(), P.x() + 40, P.y()), QColor(Qt::red));
    EXPECT_EQ(Couleur(Image, P.x() + 40, P.y()), QColor(Qt::red));
}
