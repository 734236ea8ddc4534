#pragma once
// SVG and PDF documents made in memory: one page of an exact physical size, painted through a
// QPainter, so that lines stay lines and texts stay text that can be selected and searched.
// The bytes then go to the file through EcritFichier, as every file does.

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class QPainter;

enum class TFormatVectoriel : std::uint8_t { Svg, Pdf };

// The vector format of a format name of FormatImageDuChemin ("svg", "pdf"); nothing for the
// others, which are pixel formats.
std::optional<TFormatVectoriel> FormatVectoriel(std::string_view Format);

// The painting's unit on both formats: 1/96 inch, a CSS pixel (a picture of W x H pixels at
// 96 per inch is painted in its own pixels). Fonts given to the painter must be pixel-sized.
inline constexpr double UnitesParPouce = 96.0;
inline constexpr double MmParPouce = 25.4;

// Peinture paints the page, whose rectangle (0, 0, W, H) it receives in the painter's units.
using TPeinturePage = std::function<void(QPainter& Peintre, const QRectF& Page)>;

// The document of one page of TailleMm millimetres (each side from 0 to 5 m), with its title. The
// SVG states its size in millimetres to 1/1000 mm and its view box in units of 1/96 inch; the PDF's
// page box is the exact size in points, not the whole points Qt's writer rounds it to. Empty when
// the page cannot be made (a size out of those bounds).
QByteArray DocumentVectoriel(TFormatVectoriel Format, QSizeF TailleMm, const QString& Titre,
                             const TPeinturePage& Peinture);
