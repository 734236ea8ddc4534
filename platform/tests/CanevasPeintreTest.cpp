// The canvas over a QPainter: the raster canvas's geometry in real coordinates (checked by drawing
// both on images of the same size), clipping where the device does not clip, text as text.
#include "platform/CanevasPeintre.h"

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

const QColor Blanc(255, 255, 255);
const QColor Rouge(255, 0, 0);
const QColor Bleu(0, 0, 255);

QImage ImageBlanche(int w, int h) {
    QImage Image(w, h, QImage::Format_RGB32);
    Image.fill(Blanc);
    return Image;
}

// Ink of a pixel on white: 0 (white) to 1 (the full colour, whichever).
double Encre(const QImage& Image, int X, int Y) {
    const QRgb P = Image.pixel(X, Y);
    return (3 * 255 - qRed(P) - qGreen(P) - qBlue(P)) / (3.0 * 255);
}

// The same drawing, given as calls on either canvas (both offer the same functions).
using TDessinRaster = std::function<void(TCanevas&)>;
using TDessinPeintre = std::function<void(TCanevasPeintre&)>;

QImage SurRaster(const TDessinRaster& Dessin, QSize Taille = {40, 30}) {
    QImage Image = ImageBlanche(Taille.width(), Taille.height());
    TCanevas C(Image);
    Dessin(C);
    return Image;
}

QImage SurPeintre(const TDessinPeintre& Dessin, QSize Taille = {40, 30}) {
    QImage Image = ImageBlanche(Taille.width(), Taille.height());
    QPainter Peintre(&Image);
    {
        TCanevasPeintre C(Peintre, QRectF(QPointF(0, 0), QSizeF(Taille)));
        Dessin(C);
    }
    return Image;
}

// The SVG of a drawing on a Largeur x Hauteur canvas, drawn within Zone.
QString EnSvg(const TDessinPeintre& Dessin, const QRectF& Zone, QSize Taille = {40, 30}) {
    QByteArray Octets;
    QBuffer Tampon(&Octets);
    Tampon.open(QIODevice::WriteOnly);
    QSvgGenerator Generateur;
    Generateur.setOutputDevice(&Tampon);
    Generateur.setSize(Taille);
    Generateur.setViewBox(QRectF(QPointF(0, 0), QSizeF(Taille)));
    QPainter Peintre(&Generateur);
    {
        TCanevasPeintre C(Peintre, Zone);
        Dessin(C);
    }
    Peintre.end();
    return QString::fromUtf8(Octets);
}

} // namespace

// Axis-aligned lines land on pixel edges: the vector canvas inks exactly the raster's pixels,
// with its dash lengths and, on an opaque background, its gaps filled with the brush colour.
TEST(CanevasPeintre, LesTraitsDroitsCouvrentLesPixelsDuCanevasRaster) {
    struct TCas {
        const char* Nom;
        QPoint De, A;
        TStylePinceau Style;
        bool FondTransparent;
        bool JusquAuPoint; // LineToPoint
    };
    const TCas Cas[] = {
        {"vers la droite", {3, 5}, {30, 5}, TStylePinceau::Continu, true, false},
        {"vers la gauche", {30, 7}, {3, 7}, TStylePinceau::Continu, true, false},
        {"vers le bas", {6, 2}, {6, 27}, TStylePinceau::Continu, true, false},
        {"vers le haut", {8, 27}, {8, 2}, TStylePinceau::Continu, true, false},
        {"tirets", {0, 9}, {40, 9}, TStylePinceau::Tirets, true, false},
        {"points vers le haut", {12, 29}, {12, 0}, TStylePinceau::Points, true, false},
        {"tiret-point", {0, 11}, {40, 11}, TStylePinceau::TiretPoint, true, false},
        {"tiret-point-point", {0, 13}, {40, 13}, TStylePinceau::TiretPointPoint, true, false},
        {"tirets sur fond opaque", {0, 15}, {40, 15}, TStylePinceau::Tirets, false, false},
        {"jusqu'au point", {3, 17}, {30, 17}, TStylePinceau::Continu, true, true},
        {"au-dela du bord", {-20, 19}, {60, 19}, TStylePinceau::Continu, true, false},
    };
    for (const TCas& c : Cas) {
        const auto Prepare = [&c](auto& C) {
            C.Pen().SetColor(Rouge);
            C.Pen().SetStyle(c.Style);
            C.Brush().Color = Bleu;
            C.SetFondTransparent(c.FondTransparent);
            C.MoveTo(c.De.x(), c.De.y());
            if (c.JusquAuPoint) {
                C.LineToPoint(c.A.x(), c.A.y());
            } else {
                C.LineTo(c.A.x(), c.A.y());
            }
        };
        const QImage Raster = SurRaster([&](TCanevas& C) { Prepare(C); });
        const QImage Vecteur = SurPeintre([&](TCanevasPeintre& C) { Prepare(C); });
        for (int y = 0; y < Raster.height(); ++y) {
            for (int x = 0; x < Raster.width(); ++x) {
                const QColor R = Raster.pixelColor(x, y);
                const QColor V = Vecteur.pixelColor(x, y);
                ASSERT_LE(std::abs(R.red() - V.red()) + std::abs(R.green() - V.green()) +
                              std::abs(R.blue() - V.blue()),
                          6)
                    << c.Nom << " en (" << x << ", " << y << ")";
            }
        }
    }
}

// A slanted line keeps to the raster's pixels: each of them well inked, nothing inked farther
// than a pixel from them; the pen position moves to the end.
TEST(CanevasPeintre, LesTraitsObliquesSuiventLesPixelsDuCanevasRaster) {
    for (const QPoint Fin : {QPoint(30, 25), QPoint(2, 25), QPoint(33, 10), QPoint(9, 28)}) {
        const QPoint Debut(5, 3);
        const QImage Raster = SurRaster([&](TCanevas& C) {
            C.MoveTo(Debut.x(), Debut.y());
            C.LineTo(Fin.x(), Fin.y());
        });
        QPointF Position;
        const QImage Vecteur = SurPeintre([&](TCanevasPeintre& C) {
            C.MoveTo(Debut.x(), Debut.y());
            C.LineTo(Fin.x(), Fin.y());
            Position = C.PenPos();
        });
        EXPECT_EQ(Position, QPointF(Fin));
        for (int y = 0; y < Raster.height(); ++y) {
            for (int x = 0; x < Raster.width(); ++x) {
                bool PresDuRaster = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        PresDuRaster |= Raster.valid(x + dx, y + dy) &&
                                        Raster.pixel(x + dx, y + dy) != Blanc.rgb();
                    }
                }
                if (Raster.pixel(x, y) != Blanc.rgb()) {
                    EXPECT_GE(Encre(Vecteur, x, y), 0.3)
                        << Fin.x() << " (" << x << ", " << y << ")";
                } else if (!PresDuRaster) {
                    EXPECT_EQ(Encre(Vecteur, x, y), 0.0)
                        << Fin.x() << " (" << x << ", " << y << ")";
                }
            }
        }
    }
}

// Discs reach R + 1/2 from the pixel's centre: the ink of the raster's pixels, to the antialiased
// rim; rings lie at the raster's rings' radius.
TEST(CanevasPeintre, DisquesEtAnneauxDuRayonDuCanevasRaster) {
    for (const int Rayon : {3, 4, 6}) { // the marks of the plane and a larger one
        for (const bool Plein : {true, false}) {
            const auto Dessine = [&](auto& C) {
                if (Plein) {
                    C.DisqueRgb(15, 12, Rayon, Rouge.rgb());
                } else {
                    C.CercleRgb(15, 12, Rayon, Rouge.rgb());
                }
            };
            const QImage Raster = SurRaster([&](TCanevas& C) { Dessine(C); });
            const QImage Vecteur = SurPeintre([&](TCanevasPeintre& C) { Dessine(C); });
            double EncreRaster = 0.0;
            double EncreVecteur = 0.0;
            double MomentRaster = 0.0; // ink times distance to the centre
            double MomentVecteur = 0.0;
            for (int y = 0; y < Raster.height(); ++y) {
                for (int x = 0; x < Raster.width(); ++x) {
                    const double Distance = std::hypot(x - 15, y - 12);
                    EncreRaster += Encre(Raster, x, y);
                    EncreVecteur += Encre(Vecteur, x, y);
                    MomentRaster += Encre(Raster, x, y) * Distance;
                    MomentVecteur += Encre(Vecteur, x, y) * Distance;
                    if (Distance > Rayon + 1.5) {
                        EXPECT_EQ(Encre(Vecteur, x, y), 0.0) << Rayon << " " << x << ", " << y;
                    }
                }
            }
            if (Plein) {
                EXPECT_NEAR(EncreVecteur, EncreRaster, 0.15 * EncreRaster) << "disque " << Rayon;
            } else {
                EXPECT_NEAR(MomentVecteur / EncreVecteur, MomentRaster / EncreRaster, 0.2)
                    << "anneau " << Rayon;
            }
            // The centre: inked by a disc, left by a ring.
            EXPECT_EQ(Encre(Vecteur, 15, 12) > 0.5, Plein) << Rayon;
        }
    }
}

// Pen modes have no pixels to combine with: Rien draws nothing, Noir black whatever the colour,
// the others the pen's colour; the invisible style draws nothing and still moves.
TEST(CanevasPeintre, ModesEtStyleInvisible) {
    struct TCas {
        TModePinceau Mode;
        TStylePinceau Style;
        QColor Attendue; // at the middle of the line; white for nothing
    };
    for (const TCas& c : {TCas{TModePinceau::Rien, TStylePinceau::Continu, Blanc},
                          TCas{TModePinceau::Noir, TStylePinceau::Continu, QColor(0, 0, 0)},
                          TCas{TModePinceau::Xor, TStylePinceau::Continu, Rouge},
                          TCas{TModePinceau::Copie, TStylePinceau::Invisible, Blanc}}) {
        QPointF Position;
        const QImage Image = SurPeintre([&](TCanevasPeintre& C) {
            C.Pen().SetColor(Rouge);
            C.Pen().SetMode(c.Mode);
            C.Pen().SetStyle(c.Style);
            C.MoveTo(2, 10);
            C.LineTo(30, 10);
            Position = C.PenPos();
        });
        EXPECT_EQ(Image.pixelColor(16, 10), c.Attendue) << static_cast<int>(c.Mode);
        EXPECT_EQ(Position, QPointF(30, 10));
    }
}

// A text is a text element at the raster's baseline, in the font's pixel size (a point size taken
// at the raster's rendering), and the pen moves by its width; on an image its ink lies where the
// raster canvas puts it.
TEST(CanevasPeintre, LeTexteEstDuTexteALaPlaceDuCanevasRaster) {
    QFont Pixels(QStringLiteral("Courier New"));
    Pixels.setPixelSize(11);
    Pixels.setBold(true);
    QFont Points(QStringLiteral("DejaVu Sans"));
    Points.setPointSizeF(10.5);
    for (const QFont& Police : {Pixels, Points}) {
        double Largeur = 0.0;
        QPointF Position;
        const QString Svg = EnSvg(
            [&](TCanevasPeintre& C) {
                C.SetFont(Police);
                C.SetFondTransparent(true);
                C.TextOut(4, 6, "-4,5");
                Largeur = C.TextWidth("-4,5");
                Position = C.PenPos();
            },
            QRectF(0, 0, 40, 30));
        const QRegularExpression Element(
            QStringLiteral("<text[^>]* x=\"([0-9.]+)\" y=\"([0-9.]+)\"[^>]*font-size=\"([0-9]+)\""
                           "[^>]*>-4,5</text>"));
        const QRegularExpressionMatch Trouve = Element.match(Svg);
        ASSERT_TRUE(Trouve.hasMatch()) << Svg.toStdString();
        const QFontInfo Info(Police);
        EXPECT_EQ(Trouve.captured(3).toInt(), Info.pixelSize());
        QFont EnPixels = Police;
        EnPixels.setPixelSize(Info.pixelSize());
        EXPECT_NEAR(Trouve.captured(1).toDouble(), 4.0, 1e-3);
        EXPECT_NEAR(Trouve.captured(2).toDouble(), 6.0 + QFontMetricsF(EnPixels).ascent(), 1e-2);
        EXPECT_NEAR(Largeur, QFontMetricsF(EnPixels).horizontalAdvance("-4,5"), 1e-6);
        EXPECT_EQ(Position, QPointF(4 + Largeur, 6));
    }
    // On an image, the ink of both canvases covers the same box, to a pixel.
    const auto Cadre = [](const QImage& Image) {
        QRect Encre;
        for (int y = 0; y < Image.height(); ++y) {
            for (int x = 0; x < Image.width(); ++x) {
                if (Image.pixel(x, y) != Blanc.rgb()) {
                    Encre |= QRect(x, y, 1, 1);
                }
            }
        }
        return Encre;
    };
    const QRect Raster = Cadre(SurRaster([&](TCanevas& C) {
        C.SetFont(Pixels);
        C.SetFondTransparent(true);
        C.TextOut(4, 6, "-4,5");
    }));
    const QRect Vecteur = Cadre(SurPeintre([&](TCanevasPeintre& C) {
        C.SetFont(Pixels);
        C.SetFondTransparent(true);
        C.TextOut(4, 6, "-4,5");
    }));
    ASSERT_FALSE(Raster.isEmpty());
    for (const auto& [R, V] :
         {std::pair{Raster.left(), Vecteur.left()}, std::pair{Raster.right(), Vecteur.right()},
          std::pair{Raster.top(), Vecteur.top()}, std::pair{Raster.bottom(), Vecteur.bottom()}}) {
        EXPECT_LE(std::abs(R - V), 1) << "raster " << R << ", vecteur " << V;
    }
}

// An SVG generator draws whatever it is given: the canvas cuts lines, polylines and marks at its
// zone itself, and what is left still reaches the zone's edge.
TEST(CanevasPeintre, LesTraitsSontCoupesALaZoneQuandLAppareilNeCoupePas) {
    const QRectF Zone(5, 5, 20, 15);
    const QString Svg = EnSvg(
        [](TCanevasPeintre& C) {
            C.MoveTo(-30, 10);
            C.LineTo(70, 10);
            C.MoveTo(-10, -10);
            C.LineToPoint(12, 12);
            C.LineToPoint(60, 14);
            const QPointF Ligne[] = {{0.5, 30}, {15, 0.5}, {40, 25}};
            C.Polyligne(Ligne, QPen(Qt::red, 3, Qt::DashLine), true);
            C.DisqueRgb(35, 10, 3, Rouge.rgb());
            C.CercleRgb(15, -20, 3, Rouge.rgb());
            C.TextOut(50, 50, "hors");
        },
        Zone, QSize(60, 40));
    EXPECT_FALSE(Svg.contains("hors"));
    EXPECT_FALSE(Svg.contains("<ellipse") || Svg.contains("<circle") || Svg.contains("<path"))
        << Svg.toStdString();
    const QRegularExpression Liste(QStringLiteral("points=\"([^\"]*)\""));
    int Lignes = 0;
    double Gauche = 1e9;
    double Droite = -1e9;
    for (const QRegularExpressionMatch& M : Liste.globalMatch(Svg)) {
        ++Lignes;
        for (const QString& Point : M.captured(1).split(' ', Qt::SkipEmptyParts)) {
            const double X = Point.section(',', 0, 0).toDouble();
            const double Y = Point.section(',', 1, 1).toDouble();
            EXPECT_GE(X, Zone.left() - 1e-6);
            EXPECT_LE(X, Zone.right() + 1e-6);
            EXPECT_GE(Y, Zone.top() - 1e-6);
            EXPECT_LE(Y, Zone.bottom() + 1e-6);
            Gauche = std::min(Gauche, X);
            Droite = std::max(Droite, X);
        }
    }
    EXPECT_GE(Lignes, 4) << Svg.toStdString(); // the line, the polyline, the two dashed pieces
    EXPECT_NEAR(Gauche, Zone.left(), 1e-6);
    EXPECT_NEAR(Droite, Zone.right(), 1e-6);
}
