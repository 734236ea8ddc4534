#pragma once
// Drawing canvas over a QImage, with the pen, brush and font of a desktop drawing surface.
// Pixel geometry: a line from P to Q covers P but not Q (in every direction) and leaves the pen
// position at Q; a zero-length line paints nothing. Lines of a 1-pixel pen are rasterised here,
// pixel by pixel; wider pens, fills and text go through QPainter. Everything is clipped to the
// image. Texts are Windows-1252 byte strings.
//
// An image with a device pixel ratio of D (an integer) is drawn at its own pixels: coordinates stay
// in units of 1/D of the image (the pixels of the control it stands for), each such pixel of a
// 1-pixel line or a SetPixel covers a D x D block, wide pens and fills scale, and text is rendered
// at D times the size. With D = 1 nothing differs.

#include "platform/Pen.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPainter;

enum class TStyleBrosse : std::uint8_t { Plein, Transparent };

struct TBrosse {
    QColor Color{255, 255, 255};
    TStyleBrosse Style = TStyleBrosse::Plein;
};

class TCanevas {
public:
    // Draws into Image, which must outlive the canvas; the image may be resized, replaced or
    // shared meanwhile (every operation checks it, through its cache key). Images that are not
    // 32-bit RGB are converted to it on first use.
    explicit TCanevas(QImage& Image);
    ~TCanevas();
    TCanevas(const TCanevas&) = delete;
    TCanevas& operator=(const TCanevas&) = delete;

    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    TBrosse& Brush() { return FBrush; }
    const TBrosse& Brush() const { return FBrush; }

    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Police);
    const QColor& FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& Couleur) { FFontColor = Couleur; }

    // Transparent background: text and the gaps of dashed lines leave the pixels beneath;
    // otherwise they are filled with the brush colour.
    bool FondTransparent() const { return FFondTransparent; }
    void SetFondTransparent(bool Transparent) { FFondTransparent = Transparent; }

    QPoint PenPos() const { return FPenPos; }
    void MoveTo(int X, int Y) { FPenPos = QPoint(X, Y); }
    void LineTo(int X, int Y);
    // LineTo, then the pixel at (X, Y) set to the pen's colour whatever the pen's style and mode:
    // a polyline's segment that covers its end vertex too.
    void LineToPoint(int X, int Y);

    // Colour of one pixel, an invalid QColor outside the image.
    QColor Pixel(int X, int Y) const;
    // Sets one pixel (whatever the pen mode); ignored outside the image.
    void SetPixel(int X, int Y, const QColor& Couleur) { SetPixelRgb(X, Y, Couleur.rgb()); }
    void SetPixelRgb(int X, int Y, QRgb Couleur); // the same with a 0xRRGGBB value
    // Sets the pixel of every column of Colonnes on every row of Lignes, as SetPixelRgb would.
    void SetPixelsGrilleRgb(std::span<const std::int16_t> Colonnes,
                            std::span<const std::int16_t> Lignes, QRgb Couleur);

    // The pixels within Rayon + 1/2 of (X, Y), a filled disc, and those of its rim only, between
    // Rayon - 1/2 and Rayon + 1/2 (whatever the pen mode); ignored outside the image.
    void DisqueRgb(int X, int Y, int Rayon, QRgb Couleur);
    void CercleRgb(int X, int Y, int Rayon, QRgb Couleur);

    // Fills Rect with the brush (nothing when the brush is transparent).
    void FillRect(const QRect& Rect);

    // Text with its top-left corner at (X, Y), in the font and font colour; the pen position
    // moves to (X + TextWidth(Texte), Y).
    void TextOut(int X, int Y, std::string_view Texte);
    // The same over a halo: the pixels within Rayon of the glyphs' ink (in pixels of the
    // coordinates) set to Halo first, so that the text reads over whatever lies beneath. With a
    // Fond taken by FondHalo for the same text at the same place (the image changed since), the
    // halo gives those pixels back instead.
    void TextOutHalo(int X, int Y, std::string_view Texte, QRgb Halo, int Rayon,
                     const std::vector<QRgb>* Fond = nullptr);
    // The colours of the pixels such a halo covers now, in the order TextOutHalo sets them.
    std::vector<QRgb> FondHalo(int X, int Y, std::string_view Texte, int Rayon);
    int TextWidth(std::string_view Texte) const;
    int TextHeight(std::string_view Texte) const;

    // Plain source copy of Source's Src rectangle onto Dest of this canvas (scaled when the sizes
    // differ).
    void CopyRect(const QRect& Dest, const TCanevas& Source, const QRect& Src);
    // Plain source copy of Rect of this canvas onto the same rectangle of Destination.
    void CopieVers(QPainter& Destination, const QRect& Rect) const;

    QImage& Image() { return FImage; }
    const QImage& Image() const { return FImage; }

private:
    // The image's writable pixels and geometry, as found at the last look-up.
    struct TVue {
        uchar* Bits = nullptr; // null for a null image
        qsizetype Pas = 0;     // bytes per line
        int Largeur = 0;
        int Hauteur = 0;
        qint64 Cle = 0; // QImage::cacheKey of the image then (0: a null image)
        int D = 1;      // device pixels per unit of the coordinates
    };
    void PrepareImage();
    const TVue& Vue();
    static void PosePixel(const TVue& V, int X, int Y, QRgb Couleur);
    void Anneau(int X, int Y, int Rayon, bool Plein, QRgb Couleur);
    int Densite() const;
    void LigneFine(const TVue& V, int X1, int Y1, int X2, int Y2);
    bool LigneFineDansImage(const TVue& V, int X1, int Y1, int X2, int Y2);
    void LigneLarge(int X1, int Y1, int X2, int Y2);
    void CombinePixel(std::uint32_t* Pixel, std::uint32_t Couleur);

    QImage& FImage;
    TVue FVue;
    TPen FPen;
    TBrosse FBrush;
    QFont FFont;
    std::unique_ptr<QFontMetrics> FMetriques;
    // Texts drawn or measured before in the current font (a plane repeats its labels at every
    // painting): the width, and the glyphs rendered once with their coverage, by colour.
    // Invariant: a width depends on the text and the font, a rendering on the text, the font and
    // the text colour; the text (and colour) form the key, SetFont empties both maps.
    struct TPointEncre {
        int X, Y;    // in Encre
        QRgb Source; // premultiplied, never fully transparent
    };
    struct TTexteRendu {
        QImage Encre;                    // premultiplied, cropped to the ink
        QPoint Decalage;                 // of Encre's corner from the text's top-left corner
        std::vector<TPointEncre> Points; // Encre's pixels with some ink, row by row
        // The pixels within RayonHalo device pixels of the ink, relative to Encre's corner (made
        // on the first TextOutHalo of that radius).
        int RayonHalo = -1;
        std::vector<QPoint> Halo;
        QRect BoiteHalo; // the bounding box of Halo
    };
    mutable std::unordered_map<std::string, int> FLargeurs;
    std::unordered_map<std::string, TTexteRendu> FRendus;
    TTexteRendu& Rendu(std::string_view Texte);
    void PoseEncre(const TVue& V, QPoint Origine, const TTexteRendu& R);
    const std::vector<QPoint>& PointsHalo(TTexteRendu& R, int RayonPixels);
    // Calls Pixel(k, p) for each point k of R's halo placed at Origine that lies in the image, p
    // being that point's pixel.
    template <class F>
    static void ParcourtHalo(const TVue& V, QPoint Origine, const TTexteRendu& R, F&& Pixel);
    QColor FFontColor{0, 0, 0};
    bool FFondTransparent = false;
    QPoint FPenPos{0, 0};
};
