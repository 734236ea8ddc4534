/*
 * Lays out and paints a plane with an optional caption beneath it. Sizes are public in millimetres
 * but worked out in units of 1/96 inch, and TaillePage is the one rule for the page's size, used
 * to measure, to scale and to fill. The page is painted in its own units, after the painter has
 * been fitted to the target rectangle.
 */
#include "app/dessin/ImageVectorielle.h"

#include "plane/NaloSPC.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// The caption's layout, in units of 1/96 inch.
constexpr double MargeLegende = 8.0;
constexpr int TaillePoliceLegende = 13; // pixels

QSizeF EnUnites(QSizeF Mm) {
    return Mm / MmParPouce * UnitesParPouce;
}

QSizeF EnMm(QSizeF Unites) {
    return Unites / UnitesParPouce * MmParPouce;
}

// The page in units of 1/96 inch, and the top of the caption's first line.
QSizeF TaillePage(QSizeF Dessin, const TMiseEnPage& MiseEnPage) {
    // Without a caption there are no margins either: the page is exactly the drawing.
    if (MiseEnPage.Legende.isEmpty()) {
        return Dessin;
    }
    const QFontMetricsF Metriques(MiseEnPage.Police);
    double Largeur = 0.0;
    for (const QString& Ligne : MiseEnPage.Legende) {
        Largeur = std::max(Largeur, Metriques.horizontalAdvance(Ligne));
    }
    // A 400 x 300 drawing with two lines, the wider 420 and the spacing 16, makes a page of 436 x
    // 348.
    return {std::max(Dessin.width(), Largeur + 2 * MargeLegende),
            Dessin.height() + 2 * MargeLegende +
                static_cast<double>(MiseEnPage.Legende.size()) * Metriques.lineSpacing()};
}

} // namespace

QFont PoliceLegende() {
    QFont Police;
    Police.setPixelSize(TaillePoliceLegende);
    return Police;
}

QSizeF TailleDessinMm(const TNaloPlan& Plan, const TMiseEnPage& MiseEnPage) {
    return MiseEnPage.TailleMm.value_or(EnMm(QSizeF(Plan.width(), Plan.height())));
}

QSizeF TaillePageMm(const TNaloPlan& Plan, const TMiseEnPage& MiseEnPage) {
    return EnMm(TaillePage(EnUnites(TailleDessinMm(Plan, MiseEnPage)), MiseEnPage));
}

void PeinsPagePlan(QPainter& Peintre, const QRectF& Page, TNaloPlan& Plan,
                   const TMiseEnPage& MiseEnPage) {
    const QSizeF Dessin = EnUnites(TailleDessinMm(Plan, MiseEnPage));
    const QSizeF Tout = TaillePage(Dessin, MiseEnPage);
    // Guards the divisions below; written as negations so that NaN is refused too.
    if (!(Tout.width() > 0.0) || !(Tout.height() > 0.0)) {
        return;
    }
    Peintre.save();
    Peintre.translate(Page.topLeft());
    // The two factors are independent: a rectangle of other proportions than the page distorts the
    // drawing.
    Peintre.scale(Page.width() / Tout.width(), Page.height() / Tout.height());
    if (!MiseEnPage.Legende.isEmpty()) {
        // A caption wider than the drawing leaves a strip on its right, which this whitens. It
        // must come before the plane, which it would otherwise cover.
        Peintre.fillRect(QRectF(QPointF(0, 0), Tout), Qt::white);
    }
    Plan.ComposeSur(Peintre, QRectF(QPointF(0, 0), Dessin));
    PeinsLegende(Peintre, Dessin, MiseEnPage);
    Peintre.restore();
}

void PeinsLegende(QPainter& Peintre, QSizeF Dessin, const TMiseEnPage& MiseEnPage) {
    if (MiseEnPage.Legende.isEmpty()) {
        return;
    }
    const QFontMetricsF Metriques(MiseEnPage.Police);
    Peintre.save();
    Peintre.fillRect(QRectF(0, Dessin.height(), TaillePage(Dessin, MiseEnPage).width(),
                            TaillePage(Dessin, MiseEnPage).height() - Dessin.height()),
                     Qt::white);
    Peintre.setFont(MiseEnPage.Police);
    Peintre.setPen(Qt::black);
    // drawText takes the baseline, hence the ascent: under a drawing 300 high with an ascent of
    // 12, the first line is at 320.
    double Y = Dessin.height() + MargeLegende + Metriques.ascent();
    for (const QString& Ligne : MiseEnPage.Legende) {
        Peintre.drawText(QPointF(MargeLegende, Y), Ligne);
        Y += Metriques.lineSpacing();
    }
    Peintre.restore();
}

QByteArray DocumentPlan(TNaloPlan& Plan, TFormatVectoriel Format, const TMiseEnPage& MiseEnPage) {
    // The page is sized and painted from the same MiseEnPage, so its proportions match.
    return DocumentVectoriel(Format, TaillePageMm(Plan, MiseEnPage), MiseEnPage.Titre,
                             [&](QPainter& Peintre, const QRectF& Page) {
                                 PeinsPagePlan(Peintre, Page, Plan, MiseEnPage);
                             });
}
