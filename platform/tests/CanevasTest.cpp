// The canvas over a QImage: line geometry, clipping, pen modes and styles, fills, text, copies.
#include "platform/Canevas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

// QColor holds an opaque alpha here, so its rgb() can be compared whole with a pixel of a
// Format_RGB32 image, whose alpha byte reads 0xFF.
const QColor Blanc(255, 255, 255);
const QColor Rouge(255, 0, 0);

QImage ImageBlanche(int w, int h) {
    QImage Image(w, h, QImage::Format_RGB32);
    Image.fill(Blanc);
    return Image;
}

// Collects the coordinates whose colour equals c exactly. A pixel blended with its surroundings,
// such as a smoothed text edge, is not counted.
std::set<std::pair<int, int>> PixelsDe(const QImage& Image, QColor c) {
    std::set<std::pair<int, int>> Pixels;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            if (Image.pixel(x, y) == c.rgb()) {
                Pixels.insert({x, y});
            }
        }
    }
    return Pixels;
}

} // namespace

TEST(Canevas, LineCoversItsFirstPixelAndNotItsLastInEveryDirection) {
    const QPoint Centre(50, 50);
    // Both axes, both diagonals, slopes led by x and by y, and steps of a single pixel, with mixed
    // signs, so a rule that holds in one direction only is caught.
    const QPoint Vecteurs[] = {{10, 0},   {-10, 0}, {0, 10}, {0, -10}, {7, 7},   {-7, 7},
                               {7, -7},   {-7, -7}, {10, 3}, {-10, 3}, {3, 10},  {3, -10},
                               {-3, -10}, {1, 0},   {0, -1}, {13, -5}, {-13, -5}};
    for (const QPoint& V : Vecteurs) {
        QImage Image = ImageBlanche(100, 100);
        TCanevas C(Image);
        C.Pen().SetColor(Rouge);
        C.MoveTo(Centre.x(), Centre.y());
        C.LineTo(Centre.x() + V.x(), Centre.y() + V.y());
        const auto Pixels = PixelsDe(Image, Rouge);
        // A line has one pixel per step of its longer axis and leaves out its end: (10, 3) gives
        // 10 pixels, not 11.
        const int Longueur = std::max(std::abs(V.x()), std::abs(V.y()));
        EXPECT_EQ(static_cast<int>(Pixels.size()), Longueur) << V.x() << ", " << V.y();
        EXPECT_TRUE(Pixels.count({Centre.x(), Centre.y()}) == 1) << V.x() << ", " << V.y();
        EXPECT_TRUE(Pixels.count({Centre.x() + V.x(), Centre.y() + V.y()}) == 0)
            << V.x() << ", " << V.y();
        // Every pixel lies within half a pixel of the ideal line, one per major step.
        for (const auto& [x, y] : Pixels) {
            const double dx = x - Centre.x();
            const double dy = y - Centre.y();
            // The cross product divided by the longer side is the gap measured along the shorter
            // axis. For V = (10, 3), the pixel at (2, 1) gives |2 * 3 - 1 * 10| / 10 = 0.4.
            const double Ecart =
                std::abs(dx * V.y() - dy * V.x()) / std::max(std::abs(V.x()), std::abs(V.y()));
            // A tie reaches exactly one half, as step 5 of (10, 3) does at 1.5; the small margin
            // keeps floating-point error from failing it.
            EXPECT_LE(Ecart, 0.5 + 1e-9) << V.x() << ", " << V.y();
        }
        // The position moves onto the end point although that pixel is not painted: a following
        // LineTo starts there and paints it, so joined segments cover it once.
        EXPECT_EQ(C.PenPos(), Centre + V);
    }
}

TEST(Canevas, ZeroLengthLinePaintsNothing) {
    QImage Image = ImageBlanche(10, 10);
    TCanevas C(Image);
    C.Pen().SetColor(Rouge);
    C.MoveTo(4, 4);
    C.LineTo(4, 4);
    // A wide pen must follow the same rule: a stroke with no length leaves no dot, whatever its
    // width.
    C.Pen().SetWidth(3);
    C.LineTo(4, 4);
    EXPECT_TRUE(PixelsDe(Image, Rouge).empty());
}

TEST(Canevas, ClippedLinesMatchTheSameLineOnALargerImage) {
    // Lines that cross the image with both ends outside, lines with very distant ends, and two
    // that miss it on the left and on the right. The longest spans 65532 on both axes, and 65532 *
    // 65532 = 4294443024 does not fit a signed 32-bit integer.
    const std::pair<QPoint, QPoint> Lignes[] = {{{-50, -30}, {200, 120}},
                                                {{150, -20}, {-40, 90}},
                                                {{-30000, 40}, {30000, 60}},
                                                {{37, -32767}, {61, 32765}},
                                                {{-32766, -32767}, {32766, 32765}},
                                                {{-5, 5}, {-5, 80}},
                                                {{120, 10}, {130, 90}}};
    // The shift puts the small image's area 300 pixels inside the large one, so the long lines
    // enter the two images at different steps. They agree only if rounding is counted from the
    // true start of the line and not from the point where it was clipped.
    const QPoint Decalage(300, 300);
    for (const auto& [P, Q] : Lignes) {
        QImage Petite = ImageBlanche(100, 100);
        TCanevas C(Petite);
        C.Pen().SetColor(Rouge);
        C.MoveTo(P.x(), P.y());
        C.LineTo(Q.x(), Q.y());
        // Reference: the same line, shifted, on an image holding its whole visible part.
        QImage Grande = ImageBlanche(700, 700);
        TCanevas G(Grande);
        G.Pen().SetColor(Rouge);
        G.MoveTo(P.x() + Decalage.x(), P.y() + Decalage.y());
        G.LineTo(Q.x() + Decalage.x(), Q.y() + Decalage.y());
        EXPECT_EQ(Petite, Grande.copy(QRect(Decalage, QSize(100, 100))))
            << P.x() << "," << P.y() << " -> " << Q.x() << "," << Q.y();
    }
}

TEST(Canevas, PenModesCombineWithThePixels) {
    struct TCas {
        TModePinceau Mode;
        QRgb Fond, Pinceau, Attendu;
    };
    // Colours are written without alpha. For Xor, 00FF0F with FFFF00 gives FF000F, and XorInverse
    // is its complement 00FFF0. Inverse ignores the pen: the complement of 00FF0F is FF00F0.
    const TCas Cas[] = {
        {TModePinceau::Copie, 0x123456, 0xFF0000, 0xFF0000},
        {TModePinceau::Xor, 0x00FF0F, 0xFFFF00, 0xFF000F},
        {TModePinceau::Inverse, 0x00FF0F, 0xFFFF00, 0xFF00F0},
        {TModePinceau::Masque, 0x00FF0F, 0xFFFF00, 0x00FF00},
        {TModePinceau::Fusion, 0x00FF0F, 0xFFFF00, 0xFFFF0F},
        {TModePinceau::Noir, 0x123456, 0xFF0000, 0x000000},
        {TModePinceau::Blanc, 0x123456, 0xFF0000, 0xFFFFFF},
        {TModePinceau::Rien, 0x123456, 0xFF0000, 0x123456},
        {TModePinceau::CopieInverse, 0x123456, 0xFF0000, 0x00FFFF},
        {TModePinceau::XorInverse, 0x00FF0F, 0xFFFF00, 0x00FFF0},
    };
    for (const TCas& c : Cas) {
        // Thin and wide strokes must combine alike. Under Xor this also shows that a wide stroke
        // does not paint a pixel twice, since the second pass would bring the background back.
        for (const int Largeur : {1, 3}) {
            QImage Image(20, 20, QImage::Format_RGB32);
            Image.fill(QColor::fromRgb(c.Fond));
            TCanevas C(Image);
            C.Pen().SetColor(QColor::fromRgb(c.Pinceau));
            C.Pen().SetMode(c.Mode);
            C.Pen().SetWidth(Largeur);
            C.MoveTo(2, 10);
            C.LineTo(18, 10);
            EXPECT_EQ(Image.pixel(10, 10) & 0xFFFFFFu, c.Attendu)
                << static_cast<int>(c.Mode) << " width " << Largeur;
            // A mode applied to all 32 bits would break this: Xor of two opaque alphas, 0xFF with
            // 0xFF, gives 0.
            EXPECT_EQ(Image.pixel(10, 10) >> 24, 0xFFu); // stays opaque
        }
    }
}

TEST(Canevas, DashedStylesAndInvisiblePen) {
    QImage Image = ImageBlanche(40, 5);
    TCanevas C(Image);
    C.Pen().SetColor(Rouge);
    C.Pen().SetStyle(TStylePinceau::Points);
    C.SetFondTransparent(true);
    C.MoveTo(0, 2);
    C.LineTo(12, 2);
    for (int x = 0; x < 12; ++x) {
        // The pattern has a period of six pixels, counted from the start of the line: 0 to 2 and 6
        // to 8 are red, 3 to 5 and 9 to 11 are gaps.
        EXPECT_EQ(Image.pixel(x, 2) == Rouge.rgb(), (x % 6) < 3) << x;
    }
    // Opaque background: the gaps take the brush colour.
    C.SetFondTransparent(false);
    C.Brush().Color = QColor(0, 0, 255);
    C.MoveTo(0, 3);
    C.LineTo(12, 3);
    // Pixel 4 falls in the first gap, 3 to 5.
    EXPECT_EQ(Image.pixel(4, 3), QColor(0, 0, 255).rgb());
    C.Pen().SetStyle(TStylePinceau::Invisible);
    C.MoveTo(0, 0);
    C.LineTo(39, 0);
    // The background is still opaque at this point, so an invisible pen that filled its gaps would
    // leave blue here.
    EXPECT_EQ(Image.pixel(5, 0), Blanc.rgb());
    EXPECT_EQ(C.PenPos(), QPoint(39, 0));
}

TEST(Canevas, WidePenIsThickAndSolid) {
    QImage Image = ImageBlanche(50, 50);
    TCanevas C(Image);
    C.Pen().SetColor(Rouge);
    C.Pen().SetWidth(4);
    // A dashed style is asked for on purpose: at this width the stroke must come out without gaps.
    C.Pen().SetStyle(TStylePinceau::Tirets);
    C.MoveTo(5, 25);
    C.LineTo(45, 25);
    // Counts the red pixels of one column halfway along the stroke, in a band much taller than the
    // pen, so a stroke that is too thick is seen as well as one too thin.
    int Epaisseur = 0;
    for (int y = 15; y < 35; ++y) {
        Epaisseur += Image.pixel(25, y) == Rouge.rgb() ? 1 : 0;
    }
    EXPECT_EQ(Epaisseur, 4);
    // Starts and stops one pixel short of the ends 5 and 45, so the shape of the stroke's ends is
    // left open.
    for (int x = 6; x < 44; ++x) {
        EXPECT_EQ(Image.pixel(x, 25), Rouge.rgb()) << x;
    }
}

TEST(Canevas, PixelsFillsAndClipping) {
    QImage Image = ImageBlanche(10, 10);
    TCanevas C(Image);
    C.SetPixel(3, 4, Rouge);
    // Writing outside the image is ignored, on the left and at (10, 10), one past the last pixel
    // (9, 9). The count of red pixels below confirms that nothing landed elsewhere.
    C.SetPixel(-1, 4, Rouge);
    C.SetPixel(10, 10, Rouge);
    EXPECT_EQ(C.Pixel(3, 4), Rouge);
    // Reading outside gives an invalid colour, which a caller can tell from a real black pixel.
    EXPECT_FALSE(C.Pixel(-1, 0).isValid());
    EXPECT_FALSE(C.Pixel(0, 10).isValid());
    EXPECT_EQ(PixelsDe(Image, Rouge).size(), 1u);

    C.Brush().Color = QColor(0, 255, 0);
    // A QRect built from two points includes both corners. Columns -5 to 3 and rows 8 to 20 are
    // cut to columns 0 to 3 and rows 8 to 9, hence 4 * 2 pixels.
    C.FillRect(QRect(QPoint(-5, 8), QPoint(3, 20)));
    EXPECT_EQ(PixelsDe(Image, QColor(0, 255, 0)).size(), 4u * 2u);
    C.Brush().Style = TStyleBrosse::Transparent;
    C.FillRect(Image.rect());
    EXPECT_EQ(PixelsDe(Image, QColor(0, 255, 0)).size(), 8u);
    // The colour is not set again: a change of style keeps it, and the fill now covers all 100
    // pixels, the red one included.
    C.Brush().Style = TStyleBrosse::Plein;
    C.FillRect(Image.rect());
    EXPECT_EQ(PixelsDe(Image, QColor(0, 255, 0)).size(), 100u);
}

TEST(Canevas, TextSitsInItsBoxAndMovesThePenPosition) {
    QImage Image = ImageBlanche(120, 40);
    TCanevas C(Image);
    QFont Police(QStringLiteral("Courier New"));
    Police.setPixelSize(11);
    Police.setBold(true);
    C.SetFont(Police);
    C.SetFontColor(Rouge);
    C.SetFondTransparent(true);
    // Five characters in six bytes: measuring byte by byte would give a wrong width.
    const std::string Texte = "+10 \xC3\xA9"; // UTF-8
    const QFontMetrics M(Police);
    EXPECT_EQ(C.TextWidth(Texte), M.horizontalAdvance(QString::fromUtf8("+10 é")));
    EXPECT_EQ(C.TextHeight(Texte), M.height());
    C.TextOut(20, 10, Texte);
    // The position moves right by the width of the text and keeps its y, so a second text can
    // follow on the same line.
    EXPECT_EQ(C.PenPos(), QPoint(20 + C.TextWidth(Texte), 10));
    // The point given to TextOut is the top left corner of the box and not the baseline; otherwise
    // ink would show above y = 10.
    const QRect Boite(20, 10, C.TextWidth(Texte), C.TextHeight(Texte));
    int Encre = 0;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            // Anything that is no longer white counts as ink, so smoothed edges have to stay in
            // the box too.
            if (Image.pixel(x, y) != Blanc.rgb()) {
                EXPECT_TRUE(Boite.contains(x, y)) << x << ", " << y;
                ++Encre;
            }
        }
    }
    // Without this, a text that painted nothing would pass the loop above.
    EXPECT_GT(Encre, 10);
    // Opaque background: the whole box takes the brush colour first.
    C.SetFondTransparent(false);
    C.Brush().Color = QColor(0, 0, 255);
    // A space has no ink, so blue at (1, 1) can come only from the filling of the box.
    C.TextOut(0, 0, " ");
    EXPECT_EQ(Image.pixel(1, 1), QColor(0, 0, 255).rgb());
}

TEST(Canevas, CopiesAreExact) {
    QImage Source = ImageBlanche(30, 20);
    TCanevas S(Source);
    S.SetPixel(5, 6, Rouge);
    QImage Cible(30, 20, QImage::Format_RGB32);
    // Starts from another colour, so equality with the white source holds only if the whole area
    // was copied.
    Cible.fill(Qt::black);
    TCanevas C(Cible);
    C.CopyRect(Cible.rect(), S, Source.rect());
    EXPECT_EQ(Cible, Source);
    // Within one image the copy reads the picture as it was.
    C.CopyRect(QRect(1, 0, 29, 20), C, QRect(0, 0, 29, 20));
    EXPECT_EQ(Cible.pixel(6, 6), Rouge.rgb());
    EXPECT_EQ(Cible.pixel(7, 6), Blanc.rgb());

    QImage Ecran(30, 20, QImage::Format_RGB32);
    Ecran.fill(Qt::black);
    {
        // The inner block destroys the painter, which ends its work on Ecran before the images are
        // compared.
        QPainter Peintre(&Ecran);
        S.CopieVers(Peintre, Source.rect());
    }
    EXPECT_EQ(Ecran, Source);
}

TEST(Canevas, LinesInsideTheImageFollowTheRoundingRule) {
    // Step i of n covers (X1 + sx i, Y1 + sy round(i m / n)), ties away from the start: checked
    // on short and long segments of every direction, both ends inside the image.
    std::srand(7);
    for (int k = 0; k < 400; ++k) {
        // A reach of 4 makes ties, diagonals and lines of no length frequent; a reach of 60 tests
        // longer runs of rounding.
        const int Portee = k < 200 ? 4 : 60;
        const QPoint P(30 + std::rand() % 40, 30 + std::rand() % 40);
        // P lies between 30 and 69, so with a reach of 60 Q could fall to -30. Clamping keeps both
        // ends inside the image.
        const auto Dans = [](int V) { return std::clamp(V, 0, 139); };
        const QPoint Q(Dans(P.x() + std::rand() % (2 * Portee + 1) - Portee),
                       Dans(P.y() + std::rand() % (2 * Portee + 1) - Portee));
        QImage Image = ImageBlanche(140, 140);
        TCanevas C(Image);
        C.Pen().SetColor(Rouge);
        C.MoveTo(P.x(), P.y());
        C.LineTo(Q.x(), Q.y());
        const int Dx = Q.x() - P.x();
        const int Dy = Q.y() - P.y();
        // Equal sides count as led by x; on a diagonal both choices give the same pixels.
        const bool MajeurX = std::abs(Dx) >= std::abs(Dy);
        const int N = MajeurX ? std::abs(Dx) : std::abs(Dy);
        const int M = MajeurX ? std::abs(Dy) : std::abs(Dx);
        std::set<std::pair<int, int>> Attendus;
        // When P equals Q, N is 0: the loop does not run, nothing is divided by zero and the
        // expected set is empty.
        for (int i = 0; i < N; ++i) {
            // Integer form of round(i * M / N) on absolute lengths. With N = 4 and M = 2, step 1
            // gives (4 + 4) / 8 = 1 and step 3 gives (12 + 4) / 8 = 2, so halves go up. The sign
            // is applied afterwards, which turns "up" into "away from the start" in each
            // direction.
            const int Mineur = (2 * i * M + N) / (2 * N);
            const int Sx = Dx < 0 ? -1 : 1;
            const int Sy = Dy < 0 ? -1 : 1;
            Attendus.insert(MajeurX ? std::pair{P.x() + Sx * i, P.y() + Sy * Mineur}
                                    : std::pair{P.x() + Sx * Mineur, P.y() + Sy * i});
        }
        EXPECT_EQ(PixelsDe(Image, Rouge), Attendus)
            << P.x() << "," << P.y() << " -> " << Q.x() << "," << Q.y();
    }
}

namespace {

// Texts are rendered once and kept by text, colour and font: a text drawn again after one of
// them changed must show the change, never the kept rendering.
class TexteGarde : public testing::Test {
protected:
    TexteGarde() : Image(ImageBlanche(200, 60)), C(Image) {
        C.SetFont(Police(11));
        C.SetFondTransparent(true);
    }
    // Family and weight stay fixed, so two of these fonts differ by their size alone.
    static QFont Police(int Pixels) {
        QFont P(QStringLiteral("Courier New"));
        P.setPixelSize(Pixels);
        P.setBold(true);
        return P;
    }
    // The pixels of Couleur inside Zone.
    int Compte(const QRect& Zone, const QColor& Couleur) const {
        int n = 0;
        // bottom() and right() of a QRect belong to the rectangle, hence <=. Zone must lie inside
        // the image.
        for (int y = Zone.top(); y <= Zone.bottom(); ++y) {
            for (int x = Zone.left(); x <= Zone.right(); ++x) {
                n += Image.pixel(x, y) == Couleur.rgb() ? 1 : 0;
            }
        }
        return n;
    }
    // Declared before C because members are built in this order and C is constructed on Image.
    QImage Image;
    TCanevas C;
};

TEST_F(TexteGarde, UneNouvelleCouleurDonneUnNouveauRendu) {
    const QColor Bleu(0, 0, 255);
    C.SetFontColor(Rouge);
    C.TextOut(0, 0, "-10");
    C.SetFontColor(Bleu);
    C.TextOut(100, 0, "-10");
    const QRect Gauche(0, 0, 100, 60);
    const QRect Droite(100, 0, 100, 60);
    EXPECT_GT(Compte(Gauche, Rouge), 5);
    EXPECT_EQ(Compte(Droite, Rouge), 0) << "the red rendering was reused";
    // The same text in the same font must have the same shape, so the pure-colour pixels are equal
    // in number whatever the colour.
    EXPECT_EQ(Compte(Droite, Bleu), Compte(Gauche, Rouge));
}

TEST_F(TexteGarde, UneNouvellePoliceDonneUnNouveauRenduEtUneNouvelleLargeur) {
    C.SetFontColor(Rouge);
    const int Petite = C.TextWidth("+10");
    C.TextOut(0, 0, "+10");
    const int EncrePetite = Compte(QRect(0, 0, 100, 60), Rouge);
    C.SetFont(Police(22));
    // The width is checked as well as the drawing: a width kept by text alone would still be that
    // of the 11-pixel font.
    EXPECT_EQ(C.TextWidth("+10"), QFontMetrics(Police(22)).horizontalAdvance("+10"));
    EXPECT_GT(C.TextWidth("+10"), Petite);
    C.TextOut(100, 0, "+10");
    EXPECT_GT(Compte(QRect(100, 0, 100, 60), Rouge), EncrePetite) << "the small glyphs were reused";
}

// A halo drawn with the background FondHalo took at the same place leaves the image as the text
// alone would; without it, the halo colour rings the text. Inside the image and across its
// corners, where part of the halo falls outside.
TEST_F(TexteGarde, LeFondPrisSousLeHaloLeRendInvisible) {
    const QColor Vert(0, 255, 0);
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            // x stops at 199 and y * 4 at 236, so both fit in a byte; the constant blue of 128
            // keeps the background apart from the pure red and green.
            Image.setPixel(x, y, qRgb(x, y * 4, 128)); // no two pixels alike, none green
        }
    }
    const QImage Origine = Image.copy();
    C.SetFontColor(Rouge);
    for (const QPoint& P : {QPoint(60, 20), QPoint(-6, -5), QPoint(185, 50)}) {
        // Assigns to the member C was built on, so the next drawing must reach the new pixels. The
        // deep copy keeps Origine unchanged for the later rounds.
        Image = Origine.copy();
        C.TextOut(P.x(), P.y(), "-10");
        const QImage TexteSeul = Image.copy();
        Image = Origine.copy();
        C.TextOutHalo(P.x(), P.y(), "-10", Vert.rgb(), 3);
        const QImage AvecHalo = Image.copy();
        Image = Origine.copy();
        // Taken while the image is still untouched, with the place, text and radius of the halo
        // that follows. Taken after the drawing, it would hold the halo itself.
        const std::vector<QRgb> Fond = C.FondHalo(P.x(), P.y(), "-10", 3);
        C.TextOutHalo(P.x(), P.y(), "-10", Vert.rgb(), 3, &Fond);
        // Without visible text, the equality below would prove nothing.
        EXPECT_NE(TexteSeul, Origine) << P.x() << ", " << P.y();
        EXPECT_EQ(Image, TexteSeul) << P.x() << ", " << P.y();
        // The control: with no background given, the same halo does leave green around the text.
        EXPECT_GT(PixelsDe(AvecHalo, Vert).size(), 20u) << P.x() << ", " << P.y();
    }
}

// The 1-pixel solid walk between two pixels of the image is taken for a solid copy only: any
// other mode or style, or an end outside the image, goes through the general walk.
TEST(Canevas, LeParcoursDirectNeSertQuAuTraitPleinCopieDansLImage) {
    // Draws one line from (1, 5) on a green image and returns the result. The white brush makes
    // filled gaps stand out from both the pen and the image.
    const auto Trace = [](TModePinceau Mode, TStylePinceau Style, QPoint Fin) {
        QImage Image = ImageBlanche(40, 20);
        Image.fill(QColor(0, 255, 0));
        TCanevas C(Image);
        C.Pen().SetColor(Rouge);
        C.Pen().SetMode(Mode);
        C.Pen().SetStyle(Style);
        C.Brush().Color = Blanc;
        C.MoveTo(1, 5);
        C.LineTo(Fin.x(), Fin.y());
        return Image;
    };
    const QImage Plein = Trace(TModePinceau::Copie, TStylePinceau::Continu, {30, 9});
    // From x = 1 to x = 30 there are 29 steps, and the end is not painted.
    EXPECT_EQ(PixelsDe(Plein, Rouge).size(), 29u);
    // Xor with red over green gives yellow.
    const QImage Ou = Trace(TModePinceau::Xor, TStylePinceau::Continu, {30, 9});
    EXPECT_EQ(PixelsDe(Ou, Rouge).size(), 0u);
    EXPECT_EQ(PixelsDe(Ou, QColor(255, 255, 0)).size(), 29u);
    // A dotted line leaves gaps in the brush colour.
    const QImage Points = Trace(TModePinceau::Copie, TStylePinceau::Points, {30, 9});
    EXPECT_LT(PixelsDe(Points, Rouge).size(), 29u);
    // Green covered the whole image first, so white can come only from the gaps.
    EXPECT_GT(PixelsDe(Points, Blanc).size(), 0u);
    // An end beyond the image: the line is clipped, not walked past its border.
    const QImage Coupe = Trace(TModePinceau::Copie, TStylePinceau::Continu, {1000, 5});
    // The line starts at x = 1 and the last column is 39, which leaves 39 pixels.
    EXPECT_EQ(PixelsDe(Coupe, Rouge).size(), 39u);
}

} // namespace
