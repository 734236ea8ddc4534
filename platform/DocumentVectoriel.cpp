#include "platform/DocumentVectoriel.h"

#include "engine/Entier.h"

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSize>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace {

constexpr double PointsParPouce = 72.0;
constexpr double TailleMaxMm = 5000.0; // a side of the page

// A number as a PDF writes it: at most four decimals, no trailing zeros, never "-0".
QByteArray NombrePdf(double Valeur) {
    QByteArray Texte = QByteArray::number(Valeur, 'f', 4);
    while (Texte.endsWith('0')) {
        Texte.chop(1);
    }
    if (Texte.endsWith('.')) {
        Texte.chop(1);
    }
    return Texte == "-0" ? QByteArray("0") : Texte;
}

// Qt's PDF writer states its page in whole points ("/MediaBox [0 0 338.000000 270.000000]") and
// draws from the top of that page. The box becomes the exact size under the same top, written in
// no more characters than Qt's (padded with spaces), so that no offset of the file moves.
void DonneBoiteExacte(QByteArray& Pdf, QSizeF Points) {
    const QByteArray Cle = "/MediaBox [";
    const qsizetype Debut = Pdf.indexOf(Cle);
    if (Debut < 0) {
        return;
    }
    const qsizetype Ouvre = Debut + Cle.size();
    const qsizetype Ferme = Pdf.indexOf(']', Ouvre);
    if (Ferme < 0) {
        return;
    }
    const QList<QByteArray> Champs = Pdf.mid(Ouvre, Ferme - Ouvre).simplified().split(' ');
    if (Champs.size() != 4) {
        return;
    }
    double Valeurs[4] = {};
    for (int k = 0; k < 4; ++k) {
        bool Lu = false;
        Valeurs[k] = Champs[k].toDouble(&Lu);
        if (!Lu) {
            return;
        }
    }
    const double Gauche = Valeurs[0];
    const double Haut = Valeurs[3];
    const QByteArray Boite = NombrePdf(Gauche) + ' ' + NombrePdf(Haut - Points.height()) + ' ' +
                             NombrePdf(Gauche + Points.width()) + ' ' + NombrePdf(Haut);
    const qsizetype Place = Ferme - Ouvre;
    if (Boite.size() > Place) {
        return;
    }
    Pdf.replace(Ouvre, Place, Boite + QByteArray(Place - Boite.size(), ' '));
}

// The application's font in pixels (the painter's own would be a point size, taken at the
// device's resolution, which on these devices is not that of the painting's units).
void PoliceEnPixels(QPainter& Peintre) {
    QFont Police = QGuiApplication::font();
    Police.setPixelSize(std::max(1, QFontInfo(Police).pixelSize()));
    Peintre.setFont(Police);
}

QByteArray DocumentSvg(QSizeF TailleMm, const QRectF& Page, const QString& Titre,
                       const TPeinturePage& Peinture) {
    QByteArray Octets;
    QBuffer Tampon(&Octets);
    Tampon.open(QIODevice::WriteOnly);
    QSvgGenerator Generateur;
    Generateur.setOutputDevice(&Tampon);
    // The size is written in millimetres from whole units of the resolution: thousandths of a
    // millimetre. The drawing's own units are those of the view box.
    constexpr double MilliemesParMm = 1000.0;
    Generateur.setResolution(static_cast<int>(MmParPouce * MilliemesParMm));
    Generateur.setSize(QSize(ArrondiBorne<int>(TailleMm.width() * MilliemesParMm),
                             ArrondiBorne<int>(TailleMm.height() * MilliemesParMm)));
    Generateur.setViewBox(Page);
    Generateur.setTitle(Titre);
    Generateur.setDescription(QStringLiteral("Kormalix"));
    QPainter Peintre;
    if (!Peintre.begin(&Generateur)) {
        return {};
    }
    PoliceEnPixels(Peintre);
    Peinture(Peintre, Page);
    Peintre.end();
    return Octets;
}

QByteArray DocumentPdf(QSizeF TailleMm, const QRectF& Page, const QString& Titre,
                       const TPeinturePage& Peinture) {
    QByteArray Octets;
    QBuffer Tampon(&Octets);
    Tampon.open(QIODevice::WriteOnly);
    const QSizeF Points = TailleMm / MmParPouce * PointsParPouce;
    {
        QPdfWriter Ecrivain(&Tampon);
        Ecrivain.setCreator(QStringLiteral("Kormalix"));
        Ecrivain.setTitle(Titre);
        Ecrivain.setPageLayout(
            QPageLayout(QPageSize(Points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter Peintre;
        if (!Peintre.begin(&Ecrivain)) {
            return {};
        }
        const double Echelle = Ecrivain.resolution() / UnitesParPouce;
        Peintre.scale(Echelle, Echelle);
        PoliceEnPixels(Peintre);
        Peinture(Peintre, Page);
        Peintre.end();
    }
    DonneBoiteExacte(Octets, Points);
    return Octets;
}

} // namespace

std::optional<TFormatVectoriel> FormatVectoriel(std::string_view Format) {
    if (Format == "svg") {
        return TFormatVectoriel::Svg;
    }
    if (Format == "pdf") {
        return TFormatVectoriel::Pdf;
    }
    return std::nullopt;
}

QByteArray DocumentVectoriel(TFormatVectoriel Format, QSizeF TailleMm, const QString& Titre,
                             const TPeinturePage& Peinture) {
    const auto Valide = [](double Cote) { return Cote > 0.0 && Cote <= TailleMaxMm; };
    if (!Valide(TailleMm.width()) || !Valide(TailleMm.height())) {
        return {};
    }
    const QRectF Page(QPointF(0, 0), TailleMm / MmParPouce * UnitesParPouce);
    return Format == TFormatVectoriel::Svg ? DocumentSvg(TailleMm, Page, Titre, Peinture)
                                           : DocumentPdf(TailleMm, Page, Titre, Peinture);
}
