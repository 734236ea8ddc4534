/*
 * Draws lines, polylines, pixel squares, discs and text as vector shapes on a QPainter, placed by
 * half-pixel offsets so that they cover what a pixel canvas would. LineToPoint paints nothing at
 * once with a visible pen: it gathers vertices in FPolyligne, and Termine strokes them as one
 * polyline. The drawing methods call Termine before they paint anything else, which keeps the
 * painting order equal to the call order. Strokes pass through StrokeSegment or StrokeMorceaux,
 * which cut them to FZone with Coupe and shift the dash phase to match; filled shapes and text are
 * tested against the zone with HorsZone or intersected with it.
 */
#include "platform/CanevasPeintre.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The centre of the pixel a position names.
const QPointF Centre(0.5, 0.5);

// The colour a pen mode gives on a device without pixels to combine with; none for Rien.
std::optional<QColor> CouleurDuMode(const TPen& Crayon) {
    switch (Crayon.Mode()) {
    case TModePinceau::Rien:
        return std::nullopt;
    case TModePinceau::Noir:
        return QColor(0, 0, 0);
    case TModePinceau::Blanc:
        return QColor(255, 255, 255);
    // There is no pixel beneath to read, so any remaining mode paints in the pen's own colour.
    default:
        return Crayon.Color();
    }
}

// A 1-unit pen in Couleur, with Motif's dashes stretched by Facteur (a raster pattern counts steps
// along the major axis, a vector one length along the line).
QPen CrayonFin(const QColor& Couleur, std::span<const int> Motif, Qt::PenCapStyle Bout,
               double Facteur = 1.0) {
    QPen Crayon(Couleur, 1.0, Qt::SolidLine, Bout, Qt::MiterJoin);
    if (!Motif.empty()) {
        QList<qreal> Longueurs;
        // Qt counts dash lengths in pen widths, and the width is 1 here, so they are plain units.
        // On a 45 degree line the factor is about 1.414, and a dash of 3 steps becomes about 4.24
        // long.
        for (const int Longueur : Motif) {
            Longueurs << Longueur * Facteur;
        }
        // Setting a pattern also turns the style into Qt::CustomDashLine, which is what EstTirete
        // detects; an empty Motif leaves the pen solid.
        Crayon.setDashPattern(Longueurs);
    }
    return Crayon;
}

bool EstTirete(const QPen& Crayon) {
    return Crayon.style() != Qt::SolidLine && Crayon.style() != Qt::NoPen;
}

// Liang-Barsky: the part [T0, T1] of A + t (B - A), t in [0, 1], that lies in Zone; false when
// none does (or a coordinate is not finite).
bool Coupe(const QRectF& Zone, QPointF A, QPointF B, double& T0, double& T1) {
    T0 = 0.0;
    T1 = 1.0;
    const double Dx = B.x() - A.x();
    const double Dy = B.y() - A.y();
    if (!std::isfinite(A.x()) || !std::isfinite(A.y()) || !std::isfinite(Dx) ||
        !std::isfinite(Dy)) {
        return false;
    }
    const double P[4] = {-Dx, Dx, -Dy, Dy};
    const double Q[4] = {A.x() - Zone.left(), Zone.right() - A.x(), A.y() - Zone.top(),
                         Zone.bottom() - A.y()};
    // Each pass handles one edge: left, right, top, bottom. With a zone from 0 to 10 on both axes,
    // A = (-5, 5) and B = (15, 5), the left edge gives T0 = 5/20 = 0.25, the right one T1 = 15/20
    // = 0.75, and the horizontal edges leave both alone.
    for (int k = 0; k < 4; ++k) {
        // The segment is parallel to this edge, so dividing would be meaningless: it is either
        // wholly outside the edge or not limited by it. A zero-length segment takes this path for
        // all four edges.
        if (P[k] == 0.0) {
            if (Q[k] < 0.0) {
                return false;
            }
            continue;
        }
        const double R = Q[k] / P[k];
        // A negative P means the segment enters through this edge and raises T0; a positive one
        // means it leaves and lowers T1.
        if (P[k] < 0.0) {
            T0 = std::max(T0, R);
        } else {
            T1 = std::min(T1, R);
        }
        if (T0 > T1) {
            return false;
        }
    }
    return true;
}

double Longueur(QPointF V) {
    return std::hypot(V.x(), V.y());
}

} // namespace

// The save here pairs with the restore in the destructor, so the painter must stay active for the
// canvas's whole life. The zone is intersected with any clip the painter already has, not put in
// its place.
TCanevasPeintre::TCanevasPeintre(QPainter& Peintre, const QRectF& Zone)
    : FPeintre(Peintre), FZone(Zone.normalized()), FPoliceDessin(FFont), FMetriques(FFont) {
    FPeintre.save();
    FPeintre.setClipRect(FZone, Qt::IntersectClip);
    FPeintre.setRenderHint(QPainter::Antialiasing);
    FPeintre.setRenderHint(QPainter::TextAntialiasing);
    SetFont(QGuiApplication::font());
}

TCanevasPeintre::~TCanevasPeintre() {
    // The pending polyline must be stroked before the restore, while this canvas's clip and render
    // hints still apply.
    Termine();
    FPeintre.restore();
}

// FFont keeps the font as given, while FPoliceDessin is the one drawn and measured. The metrics
// are built from the latter, so widths and drawn glyphs agree.
void TCanevasPeintre::SetFont(const QFont& Police) {
    FFont = Police;
    FPoliceDessin = Police;
    // QFont reports -1 as the pixel size of a font set in points.
    if (Police.pixelSize() <= 0) {
        // The pixels the raster canvas renders this point size at.
        FPoliceDessin.setPixelSize(std::max(1, QFontInfo(Police).pixelSize()));
    }
    FMetriques = QFontMetricsF(FPoliceDessin);
}

// A rectangle that merely touches an edge of the zone counts as inside, so this only skips work
// that could not show.
bool TCanevasPeintre::HorsZone(const QRectF& Rect) const {
    const QRectF R = Rect.normalized();
    return R.right() < FZone.left() || R.left() > FZone.right() || R.bottom() < FZone.top() ||
           R.top() > FZone.bottom();
}

void TCanevasPeintre::StrokeSegment(QPointF A, QPointF B, const QPen& Crayon) {
    double T0 = 0.0;
    double T1 = 1.0;
    if (!Coupe(FZone, A, B, T0, T1)) {
        return;
    }
    const QPointF D = B - A;
    QPen Trait = Crayon;
    if (EstTirete(Trait) && T0 > 0.0) {
        // The dashes stay where they were on the whole line.
        Trait.setDashOffset(Trait.dashOffset() + T0 * Longueur(D) / std::max(Trait.widthF(), 1.0));
    }
    FPeintre.setPen(Trait);
    FPeintre.drawLine(QLineF(A + T0 * D, A + T1 * D));
}

// The parts of a polyline inside the zone, each its own polyline, the dashes continuing along the
// whole line.
void TCanevasPeintre::StrokeMorceaux(std::span<const QPointF> Points, const QPen& Crayon) {
    const bool Tirete = EstTirete(Crayon);
    const double Unite = std::max(Crayon.widthF(), 1.0);
    QPolygonF Morceau;
    double Debut = 0.0;    // length of the line before the piece
    double Parcouru = 0.0; // length of the line before the segment
    // Strokes the current piece, if it has at least one segment, and empties it for the next. The
    // offset comes from Debut, so the dashes run on as if the hidden stretch had been drawn.
    const auto Trace = [&] {
        if (Morceau.size() >= 2) {
            QPen Trait = Crayon;
            if (Tirete) {
                Trait.setDashOffset(Crayon.dashOffset() + Debut / Unite);
            }
            FPeintre.setPen(Trait);
            FPeintre.setBrush(Qt::NoBrush);
            FPeintre.drawPolyline(Morceau);
        }
        Morceau.clear();
    };
    for (std::size_t i = 1; i < Points.size(); ++i) {
        const QPointF A = Points[i - 1];
        const QPointF D = Points[i] - A;
        const double L = Longueur(D);
        double T0 = 0.0;
        double T1 = 1.0;
        if (!Coupe(FZone, A, Points[i], T0, T1)) {
            Trace();
        } else {
            // A segment that starts outside the zone cannot be joined to the piece gathered so
            // far.
            if (!Morceau.isEmpty() && T0 > 0.0) {
                Trace();
            }
            if (Morceau.isEmpty()) {
                // If a first segment of length 10 lies outside and a second of length 10 enters
                // halfway, Debut is 10 + 0.5 * 10 = 15.
                Debut = Parcouru + T0 * L;
                Morceau << A + T0 * D;
            }
            Morceau << A + T1 * D;
            // The line leaves the zone within this segment, so the piece ends at the border.
            if (T1 < 1.0) {
                Trace();
            }
        }
        // A non-finite length would spoil Parcouru, and with it the dash phase of all later
        // pieces.
        if (std::isfinite(L)) {
            Parcouru += L;
        }
    }
    Trace();
}

// The pen position moves to Q even when nothing is painted, as with an invisible pen or a
// zero-length line.
void TCanevasPeintre::LineTo(double X, double Y) {
    const QPointF P = FPenPos;
    const QPointF Q(X, Y);
    FPenPos = Q;
    Termine();
    const std::optional<QColor> Couleur = CouleurDuMode(FPen);
    if (FPen.Style() == TStylePinceau::Invisible || !Couleur) {
        return;
    }
    const QPointF D = Q - P;
    const double N = std::max(std::fabs(D.x()), std::fabs(D.y())); // steps of the raster's walk
    // Written as a negation so that NaN is rejected along with zero; the divisions by N below rely
    // on it.
    if (!(N > 0.0) || !std::isfinite(N)) {
        return;
    }
    if (FPen.Width() > 1) {
        // Wide pens are solid with round ends, as on the raster canvas.
        StrokeSegment(P + Centre, Q + Centre,
                      QPen(*Couleur, FPen.Width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        return;
    }
    // Step i of the walk covers [i, i + 1) of its length: the stroke starts half a step before P's
    // centre and stops half a step before Q's.
    const QPointF Recul = D / (2.0 * N);
    const QPointF A = P + Centre - Recul;
    const QPointF B = Q + Centre - Recul;
    const std::span<const int> Motif = MotifPinceau(FPen.Style());
    // The solid stroke in the brush colour goes first, so that it shows only through the gaps of
    // the dashes drawn over it.
    if (!Motif.empty() && !FFondTransparent) {
        StrokeSegment(A, B, QPen(FBrush.Color, 1.0, Qt::SolidLine, Qt::FlatCap));
    }
    StrokeSegment(A, B, CrayonFin(*Couleur, Motif, Qt::FlatCap, Longueur(D) / N));
}

void TCanevasPeintre::LineToPoint(double X, double Y) {
    const QPointF P = FPenPos;
    const QPointF Q(X, Y);
    FPenPos = Q;
    if (FPen.Style() == TStylePinceau::Invisible || FPen.Mode() == TModePinceau::Rien) {
        // The raster canvas sets the end's pixel whatever the style and mode.
        Termine();
        const QRectF Pixel(Q, QSizeF(1.0, 1.0));
        if (!HorsZone(Pixel)) {
            FPeintre.fillRect(Pixel, FPen.Color());
        }
        return;
    }
    // The vertex extends the pending polyline only if it starts where that one ended and the pen
    // is unchanged. Otherwise the old one is stroked and a new one begins at P, with its own copy
    // of the pen so that later pen changes do not affect it.
    if (FPolyligne.isEmpty() || FPolyligne.constLast() != P + Centre || !(FPenPolyligne == FPen)) {
        Termine();
        FPolyligne << P + Centre;
        FPenPolyligne = FPen;
    }
    FPolyligne << Q + Centre;
}

// Strokes the pending polyline and empties it; calling it with nothing pending is harmless. The
// pen is the copy taken by LineToPoint, but the brush colour and background mode are read now, at
// the moment of stroking.
void TCanevasPeintre::Termine() {
    if (FPolyligne.size() < 2) {
        FPolyligne.clear();
        return;
    }
    const std::optional<QColor> Couleur = CouleurDuMode(FPenPolyligne);
    if (Couleur) {
        const std::span<const QPointF> Points(FPolyligne.constData(),
                                              static_cast<std::size_t>(FPolyligne.size()));
        if (FPenPolyligne.Width() > 1) {
            StrokeMorceaux(Points, QPen(*Couleur, FPenPolyligne.Width(), Qt::SolidLine,
                                        Qt::RoundCap, Qt::RoundJoin));
        } else {
            const std::span<const int> Motif = MotifPinceau(FPenPolyligne.Style());
            if (!Motif.empty() && !FFondTransparent) {
                StrokeMorceaux(Points, QPen(FBrush.Color, 1.0, Qt::SolidLine, Qt::SquareCap));
            }
            // A square end covers the last pixel, as LineToPoint does on the raster canvas.
            StrokeMorceaux(Points, CrayonFin(*Couleur, Motif, Qt::SquareCap));
        }
    }
    FPolyligne.clear();
}

void TCanevasPeintre::SetPixelsGrilleRgb(std::span<const double> Colonnes,
                                         std::span<const double> Lignes, QRgb Couleur) {
    Termine();
    // All the squares go into one path and are filled in a single call; those outside the zone are
    // left out.
    QPainterPath Carres;
    for (const double Y : Lignes) {
        for (const double X : Colonnes) {
            const QRectF Pixel(X, Y, 1.0, 1.0);
            if (!HorsZone(Pixel)) {
                Carres.addRect(Pixel);
            }
        }
    }
    if (!Carres.isEmpty()) {
        FPeintre.fillPath(Carres, QColor::fromRgb(Couleur));
    }
}

void TCanevasPeintre::DisqueRgb(double X, double Y, int Rayon, QRgb Couleur) {
    if (Rayon < 0) {
        return;
    }
    Termine();
    const QPointF C = QPointF(X, Y) + Centre;
    // Radius 3 at X = 10 gives a centre of 10.5 and a half-width of 3.5, so the disc spans 7 to
    // 14, which is the seven pixels 7 to 13.
    const double R = Rayon + 0.5;
    if (HorsZone(QRectF(C - QPointF(R, R), QSizeF(2 * R, 2 * R)))) {
        return;
    }
    FPeintre.setPen(Qt::NoPen);
    FPeintre.setBrush(QColor::fromRgb(Couleur));
    FPeintre.drawEllipse(C, R, R);
    FPeintre.setBrush(Qt::NoBrush);
}

void TCanevasPeintre::CercleRgb(double X, double Y, int Rayon, QRgb Couleur) {
    if (Rayon <= 0) {
        return; // the raster's ring of radius 0 has no pixel
    }
    Termine();
    const QPointF C = QPointF(X, Y) + Centre;
    const double R = Rayon + 0.5;
    if (HorsZone(QRectF(C - QPointF(R, R), QSizeF(2 * R, 2 * R)))) {
        return;
    }
    // A stroke 1 wide centred on Rayon covers the distances from Rayon - 0.5 to Rayon + 0.5; for
    // radius 3, that is 2.5 to 3.5.
    FPeintre.setPen(QPen(QColor::fromRgb(Couleur), 1.0));
    FPeintre.setBrush(Qt::NoBrush);
    FPeintre.drawEllipse(C, static_cast<double>(Rayon), static_cast<double>(Rayon));
}

void TCanevasPeintre::FillRect(const QRectF& Rect) {
    if (FBrush.Style == TStyleBrosse::Transparent) {
        return;
    }
    Termine();
    // Cutting to the zone first keeps huge rectangles from reaching the painter.
    const QRectF Zone = Rect.normalized() & FZone;
    if (Zone.isEmpty()) {
        return;
    }
    FPeintre.fillRect(Zone, FBrush.Color);
}

void TCanevasPeintre::TextOut(double X, double Y, std::string_view Texte) {
    const double Largeur = TextWidth(Texte);
    Termine();
    if (!Texte.empty()) {
        const QRectF Cadre(X, Y, Largeur, FMetriques.height());
        if (!FFondTransparent) {
            const QRectF Fond = Cadre & FZone;
            if (!Fond.isEmpty()) {
                FPeintre.fillRect(Fond, FBrush.Color);
            }
        }
        if (!HorsZone(Cadre)) {
            FPeintre.setFont(FPoliceDessin);
            FPeintre.setPen(FFontColor);
            // drawText takes the baseline, not the top, so the ascent is added: with Y = 20 and an
            // ascent of 12, the baseline lies at 32.
            FPeintre.drawText(QPointF(X, Y + FMetriques.ascent()), QString::fromUtf8(Texte));
        }
    }
    FPenPos = QPointF(X + Largeur, Y);
}

void TCanevasPeintre::TextOutHalo(double X, double Y, std::string_view Texte, QRgb Halo,
                                  int Rayon) {
    // The pending polyline has to be stroked before FFondTransparent is changed below, since
    // Termine reads that flag.
    Termine();
    if (!Texte.empty() && Rayon > 0) {
        const QRectF Cadre(X, Y, TextWidth(Texte), FMetriques.height());
        if (!HorsZone(Cadre.adjusted(-Rayon, -Rayon, Rayon, Rayon))) {
            QPainterPath Contour;
            Contour.addText(QPointF(X, Y + FMetriques.ascent()), FPoliceDessin,
                            QString::fromUtf8(Texte));
            // A stroke lies half on each side of the outline, so its width is twice the radius: a
            // radius of 2 needs a width of 4. The inner half is then covered by the text drawn on
            // top.
            FPeintre.strokePath(Contour, QPen(QColor(Halo), 2.0 * Rayon, Qt::SolidLine,
                                              Qt::RoundCap, Qt::RoundJoin));
        }
    }
    const bool Transparent = FFondTransparent;
    // An opaque background would paint over the halo, so it is switched off for this call and the
    // caller's setting is put back afterwards.
    FFondTransparent = true;
    TextOut(X, Y, Texte);
    FFondTransparent = Transparent;
}

double TCanevasPeintre::TextWidth(std::string_view Texte) const {
    return FMetriques.horizontalAdvance(QString::fromUtf8(Texte));
}

double TCanevasPeintre::TextHeight(std::string_view) const {
    return FMetriques.height();
}

// Points are stroked as given, without the half-pixel shift of the line methods, and the pen
// position stays put. Lisse governs antialiasing for this polyline only; the pending one is
// stroked before the hint changes, and the hint is turned on again for later drawing.
void TCanevasPeintre::Polyligne(std::span<const QPointF> Points, const QPen& Crayon, bool Lisse) {
    Termine();
    FPeintre.setRenderHint(QPainter::Antialiasing, Lisse);
    StrokeMorceaux(Points, Crayon);
    FPeintre.setRenderHint(QPainter::Antialiasing);
}
