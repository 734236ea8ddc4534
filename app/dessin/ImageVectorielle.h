#pragma once
// The plane with what the window draws on it, as a page for any paint device: an SVG or PDF file
// (DocumentPlan), or a printer's page (PeinsPagePlan). The page holds the plane's drawing area at
// a physical size and, when asked, caption lines under it, outside the drawing area. The look
// (screen, classroom) is the plane's and the session's, set before painting.
//
// For texts to keep their size at a physical size other than the plane's pixels at 96 per inch,
// resize the plane first to that size at 96 per inch (its bounds then set again if they must stay).

#include "platform/DocumentVectoriel.h"

#include <QByteArray>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;
class TNaloPlan;

// The caption's font: pixel-sized, in units of 1/96 inch.
QFont PoliceLegende();

struct TMiseEnPage {
    // Physical size of the drawing area, in millimetres; empty: the plane's pixels at 96 per inch.
    std::optional<QSizeF> TailleMm;
    // Lines written under the drawing area, one each, left-aligned; none: the page is the
    // drawing area alone.
    QStringList Legende;
    QFont Police = PoliceLegende();
    QString Titre; // the document's title
};

// Size of the drawing area, and of the whole page, in millimetres.
QSizeF TailleDessinMm(const TNaloPlan& Plan, const TMiseEnPage& MiseEnPage);
QSizeF TaillePageMm(const TNaloPlan& Plan, const TMiseEnPage& MiseEnPage);

// Paints the page onto Page, a rectangle in the painter's coordinates (any device): the plane
// composed with its OnPaint drawing (TNaloPlan::ComposeSur), then the caption on white.
void PeinsPagePlan(QPainter& Peintre, const QRectF& Page, TNaloPlan& Plan,
                   const TMiseEnPage& MiseEnPage);

// The caption alone, under a drawing area of Dessin (units of 1/96 inch) at the painter's origin,
// on white.
void PeinsLegende(QPainter& Peintre, QSizeF Dessin, const TMiseEnPage& MiseEnPage);

// The page as an SVG or PDF document of TaillePageMm; empty when it cannot be made.
QByteArray DocumentPlan(TNaloPlan& Plan, TFormatVectoriel Format, const TMiseEnPage& MiseEnPage);
