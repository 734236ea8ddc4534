#pragma once
// Drawing canvas over a QPainter on any paint device (SVG generator, PDF writer, printer, image),
// with the pen, brush and font of TCanevas, for pictures that keep real lines and real text.
//
// Coordinates are those of TCanevas in real numbers: the raster canvas's pixel (i, j) is the unit
// square from (i, j), so a position given here is the one the raster canvas would round to a
// pixel. The painter's transformation takes them to the device's own units. The raster's rules
// carry over to the continuous plane:
// - a line from P to Q covers P but not Q: its stroke runs half a step before the pixels' centres
//   (along a row, exactly from P's left edge to Q's), dashed styles with the raster's run lengths;
// - LineToPoint covers Q as well, and successive ones form one polyline;
// - a disc or ring of radius R reaches R + 1/2 from the centre of the pixel, as the raster's do;
// - a text is text, in the font's outlines, with the raster's baseline and advance.
// Everything is clipped to the zone given: by the painter where the device can (PDF, printer,
// image), and here for lines, polylines and marks, since an SVG generator ignores clipping.
//
// The painter's fonts are pixel-sized, in these coordinates (a point size is taken at the size
// the raster canvas renders it). Pen modes combine with the pixels beneath, which a vector device
// has not: Rien draws nothing, Noir and Blanc draw their colour, every other mode draws as Copie.

#include "platform/Canevas.h"
#include "platform/Pen.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <span>
#include <string_view>

class QPainter;

class TCanevasPeintre {
public:
    // Draws through Peintre, which must outlive the canvas, within Zone (in this canvas's
    // coordinates). The painter's state is saved here and restored by the destructor, after what
    // is still pending has been drawn.
    TCanevasPeintre(QPainter& Peintre, const QRectF& Zone);
    ~TCanevasPeintre();
    TCanevasPeintre(const TCanevasPeintre&) = delete;
    TCanevasPeintre& operator=(const TCanevasPeintre&) = delete;

    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    TBrosse& Brush() { return FBrush; }
    const TBrosse& Brush() const { return FBrush; }

    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Police);
    const QColor& FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& Couleur) { FFontColor = Couleur; }
    bool FondTransparent() const { return FFondTransparent; }
    void SetFondTransparent(bool Transparent) { FFondTransparent = Transparent; }

    QPointF PenPos() const { return FPenPos; }
    void MoveTo(double X, double Y) { FPenPos = QPointF(X, Y); }
    void LineTo(double X, double Y);
    void LineToPoint(double X, double Y);

    // A unit square at each column of Colonnes on each row of Lignes.
    void SetPixelsGrilleRgb(std::span<const double> Colonnes, std::span<const double> Lignes,
                            QRgb Couleur);
    void DisqueRgb(double X, double Y, int Rayon, QRgb Couleur);
    void CercleRgb(double X, double Y, int Rayon, QRgb Couleur);
    void FillRect(const QRectF& Rect);

    void TextOut(double X, double Y, std::string_view Texte);
    // The same over a halo: the glyphs' outline stroked Rayon wide on each side in Halo first.
    void TextOutHalo(double X, double Y, std::string_view Texte, QRgb Halo, int Rayon);
    double TextWidth(std::string_view Texte) const;
    double TextHeight(std::string_view Texte) const;

    // A polyline with a pen of any width and style, its points given as a QPainter on the raster
    // canvas's image takes them (a pixel's centre at + 1/2); antialiased on an image when Lisse.
    void Polyligne(std::span<const QPointF> Points, const QPen& Crayon, bool Lisse);

    // Draws what is pending (the open polyline of LineToPoint).
    void Termine();

private:
    void StrokeSegment(QPointF A, QPointF B, const QPen& Crayon);
    void StrokeMorceaux(std::span<const QPointF> Points, const QPen& Crayon);
    bool HorsZone(const QRectF& Rect) const;

    QPainter& FPeintre;
    QRectF FZone;
    TPen FPen;
    TBrosse FBrush;
    QFont FFont;
    QFont FPoliceDessin; // FFont in pixels of these coordinates
    QFontMetricsF FMetriques;
    QColor FFontColor{0, 0, 0};
    bool FFondTransparent = false;
    QPointF FPenPos{0, 0};
    // The open polyline of LineToPoint (pixel centres) and the pen it is drawn with.
    QPolygonF FPolyligne;
    TPen FPenPolyligne;
};
