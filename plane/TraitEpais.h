#pragma once
// Wide curves: the polyline a pen draws reduced to what can be seen of it, and, into an image,
// a wide antialiased polyline with round joins and caps drawn without QPainter's stroker (whose
// cost grows with the length of the line far beyond the pixels it covers).

#include <QImage>
#include <QPointF>
#include <QRgb>

#include <span>
#include <vector>

// Points in device pixels. Where several vertices fall in one pixel column, only the first, the
// lowest, the highest and the last are kept (in their order): the line covers the same span of
// that column. Then a vertex within Tolerance pixels of the segment that skips it is dropped.
// Any back end (image, vector) can draw the result for the original line.
std::vector<QPointF> ReduitLigne(std::span<const QPointF> Points, double Tolerance = 0.2);

// The polyline through Points (device pixels, x never decreasing) with an opaque colour and a
// pen Largeur pixels wide with round joins and caps, antialiased, blended into Image (RGB32 or
// ARGB32 premultiplied): the union of the discs of radius Largeur / 2 along the line, each
// pixel taking the share of the colour that an edge straight across it at that distance would
// cover. False, drawing nothing, where it does not apply (x decreasing, a non-finite point,
// another format, a colour not opaque).
bool TraceTraitEpais(QImage& Image, std::span<const QPointF> Points, QRgb Couleur, double Largeur);

// The same line cut into dashes as a pen with flat caps and round joins cuts it: Motif gives the
// lengths of the dashes and gaps in turn, in pen widths (QPen's dash pattern), running on along
// the line from its first point; each dash is drawn as above with flat ends. False, drawing
// nothing, where TraceTraitEpais would refuse, or for a pattern that is not pairs of finite
// lengths with some length.
bool TraceTiretsEpais(QImage& Image, std::span<const QPointF> Points, QRgb Couleur, double Largeur,
                      std::span<const double> Motif);
