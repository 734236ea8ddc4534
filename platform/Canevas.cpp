#include "platform/Canevas.h"

#include "engine/Entier.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// Truth tables of the sixteen pen modes, bit (P * 2 + D) giving the result for pen bit P and
// pixel bit D, in the order of TModePinceau.
constexpr std::array<std::uint8_t, 16> TablesModes = {
    0x0, // Noir
    0xF, // Blanc
    0xA, // Rien: D
    0x5, // Inverse: ~D
    0xC, // Copie: P
    0x3, // CopieInverse: ~P
    0xD, // P | ~D
    0x4, // P & ~D
    0xB, // ~P | D
    0x2, // ~P & D
    0xE, // P | D
    0x1, // ~(P | D)
    0x8, // P & D
    0x7, // ~(P & D)
    0x6, // P ^ D
    0x9  // ~(P ^ D)
};

QPainter::CompositionMode ModeComposition(TModePinceau Mode) {
    switch (Mode) {
    case TModePinceau::Noir:
        return QPainter::RasterOp_ClearDestination;
    case TModePinceau::Blanc:
        return QPainter::RasterOp_SetDestination;
    case TModePinceau::Rien:
        return QPainter::CompositionMode_Destination;
    case TModePinceau::Inverse:
        return QPainter::RasterOp_NotDestination;
    case TModePinceau::Copie:
        return QPainter::CompositionMode_SourceOver;
    case TModePinceau::CopieInverse:
        return QPainter::RasterOp_NotSource;
    case TModePinceau::FusionPinceauInv:
        return QPainter::RasterOp_SourceOrNotDestination;
    case TModePinceau::MasquePinceauInv:
        return QPainter::RasterOp_SourceAndNotDestination;
    case TModePinceau::FusionInvPinceau:
        return QPainter::RasterOp_NotSourceOrDestination;
    case TModePinceau::MasqueInvPinceau:
        return QPainter::RasterOp_NotSourceAndDestination;
    case TModePinceau::Fusion:
        return QPainter::RasterOp_SourceOrDestination;
    case TModePinceau::FusionInverse:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case TModePinceau::Masque:
        return QPainter::RasterOp_SourceAndDestination;
    case TModePinceau::MasqueInverse:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case TModePinceau::Xor:
        return QPainter::RasterOp_SourceXorDestination;
    case TModePinceau::XorInverse:
        return QPainter::RasterOp_NotSourceXorDestination;
    }
    return QPainter::CompositionMode_SourceOver;
}

// Wide enough for the products of two coordinate differences of int.
__extension__ typedef __int128 TEntierLarge;

std::int64_t Signe(std::int64_t V) {
    return V > 0 ? 1 : (V < 0 ? -1 : 0);
}

} // namespace

TCanevas::TCanevas(QImage& Image)
    : FImage(Image), FMetriques(std::make_unique<QFontMetrics>(FFont)) {}

TCanevas::~TCanevas() = default;

void TCanevas::SetFont(const QFont& Police) {
    if (Police == FFont) {
        return;
    }
    FFont = Police;
    FMetriques = std::make_unique<QFontMetrics>(FFont);
    FLargeurs.clear();
    FRendus.clear();
}

void TCanevas::PrepareImage() {
    if (!FImage.isNull() && FImage.format() != QImage::Format_RGB32) {
        FImage = FImage.convertToFormat(QImage::Format_RGB32);
    }
}

// Writable pixels, looked up again only when the image changed since the last look-up: QImage
// gives a new cache key to an image replaced, resized, converted or written through its own
// functions. A shared image is detached first, so that drawing never shows through another QImage.
// An image that no other QImage shares is then written in place, without QImage's detach
// bookkeeping, which gets costly once the image has been drawn elsewhere; FillRect goes through
// QImage::fill and so still marks each repaint as a change for caches keyed on the image.
const TCanevas::TVue& TCanevas::Vue() {
    // A null image is never detached, and detaching it does nothing.
    if (!FImage.isDetached()) {
        FImage.detach();
    }
    if (FImage.cacheKey() != FVue.Cle) {
        PrepareImage();
        FVue = TVue{};
        if (!FImage.isNull()) {
            FVue.Bits = const_cast<uchar*>(FImage.constBits());
            FVue.Pas = FImage.bytesPerLine();
            FVue.D = Densite();
            FVue.Largeur = FImage.width() / FVue.D;
            FVue.Hauteur = FImage.height() / FVue.D;
            FVue.Cle = FImage.cacheKey();
        }
    }
    return FVue;
}

int TCanevas::Densite() const {
    return std::max(1, ArrondiBorne<int>(FImage.devicePixelRatio()));
}

inline void TCanevas::PosePixel(const TVue& V, int X, int Y, QRgb Couleur) {
    if (X < 0 || Y < 0 || X >= V.Largeur || Y >= V.Hauteur) {
        return;
    }
    if (V.D == 1) {
        auto* Ligne = reinterpret_cast<std::uint32_t*>(V.Bits + Y * V.Pas);
        Ligne[X] = 0xFF000000u | Couleur;
        return;
    }
    for (int j = 0; j < V.D; ++j) {
        auto* Ligne = reinterpret_cast<std::uint32_t*>(V.Bits + (Y * V.D + j) * V.Pas);
        std::fill(Ligne + X * V.D, Ligne + (X + 1) * V.D, 0xFF000000u | Couleur);
    }
}

void TCanevas::LineTo(int X, int Y) {
    const QPoint Depart = FPenPos;
    FPenPos = QPoint(X, Y);
    if (FPen.Style() == TStylePinceau::Invisible) {
        return;
    }
    if (FPen.Width() > 1) {
        if (!FImage.isNull()) {
            PrepareImage();
            LigneLarge(Depart.x(), Depart.y(), X, Y);
        }
    } else {
        LigneFine(Vue(), Depart.x(), Depart.y(), X, Y);
    }
}

void TCanevas::LineToPoint(int X, int Y) {
    if (FPen.Width() > 1) {
        LineTo(X, Y);
        SetPixelRgb(X, Y, FPen.Rgb());
        return;
    }
    // A 1-pixel line writes through the view only: one look-up serves both.
    const QPoint Depart = FPenPos;
    FPenPos = QPoint(X, Y);
    const TVue& V = Vue();
    if (FPen.Style() != TStylePinceau::Invisible) {
        LigneFine(V, Depart.x(), Depart.y(), X, Y);
    }
    PosePixel(V, X, Y, FPen.Rgb());
}

void TCanevas::CombinePixel(std::uint32_t* Pixel, std::uint32_t Couleur) {
    const std::uint8_t Table = TablesModes[static_cast<std::size_t>(FPen.Mode())];
    const std::uint32_t P = Couleur;
    const std::uint32_t D = *Pixel;
    std::uint32_t R = 0;
    if ((Table & 8) != 0) {
        R |= P & D;
    }
    if ((Table & 4) != 0) {
        R |= P & ~D;
    }
    if ((Table & 2) != 0) {
        R |= ~P & D;
    }
    if ((Table & 1) != 0) {
        R |= ~P & ~D;
    }
    *Pixel = 0xFF000000u | (R & 0x00FFFFFFu);
}

// Bresenham-like walk along the major axis: step i (0 <= i < n) covers the pixel
// (X1 + sx * i, Y1 + sy * round(i * m / n)), ties rounded away from the start, with n the major
// and m the minor extent. The last pixel (i = n) is never covered. Only the steps whose
// major coordinate lies inside the image are visited, so a line of any length costs at most
// the image's width or height.
void TCanevas::LigneFine(const TVue& V, int X1, int Y1, int X2, int Y2) {
    if (LigneFineDansImage(V, X1, Y1, X2, Y2)) {
        return;
    }
    const std::int64_t Dx = std::int64_t{X2} - X1;
    const std::int64_t Dy = std::int64_t{Y2} - Y1;
    const bool MajeurX = std::llabs(Dx) >= std::llabs(Dy);
    const std::int64_t N = MajeurX ? std::llabs(Dx) : std::llabs(Dy);
    if (N == 0 || V.Bits == nullptr) {
        return;
    }
    const std::int64_t M = MajeurX ? std::llabs(Dy) : std::llabs(Dx);
    const std::int64_t SensMajeur = MajeurX ? Signe(Dx) : Signe(Dy);
    const std::int64_t SensMineur = MajeurX ? Signe(Dy) : Signe(Dx);
    const std::int64_t DebutMajeur = MajeurX ? X1 : Y1;
    const std::int64_t DebutMineur = MajeurX ? Y1 : X1;
    const std::int64_t TailleMajeur = MajeurX ? V.Largeur : V.Hauteur;
    const std::int64_t TailleMineur = MajeurX ? V.Hauteur : V.Largeur;

    // Steps whose major coordinate DebutMajeur + SensMajeur * i lies in [0, TailleMajeur).
    std::int64_t iMin = 0;
    std::int64_t iMax = N - 1;
    if (SensMajeur > 0) {
        iMin = std::max(iMin, -DebutMajeur);
        iMax = std::min(iMax, TailleMajeur - 1 - DebutMajeur);
    } else {
        iMin = std::max(iMin, DebutMajeur - (TailleMajeur - 1));
        iMax = std::min(iMax, DebutMajeur);
    }
    if (iMin > iMax) {
        return;
    }

    // Minor offset of step i: floor((2 i M + N) / 2N), kept as quotient and remainder and
    // advanced by 2M per step (M <= N, so at most one carry).
    const std::int64_t Deux_N = 2 * N;
    std::int64_t Avance = 0;
    std::int64_t Reste = N; // step 0
    if (iMin == 0) {
        // The usual line, starting inside the image: no division needed.
    } else if (iMin < (std::int64_t{1} << 30) && M < (std::int64_t{1} << 31)) {
        const std::int64_t Depart = 2 * iMin * M + N;
        Avance = Depart / Deux_N;
        Reste = Depart % Deux_N;
    } else {
        const TEntierLarge Depart = TEntierLarge{2} * iMin * M + N;
        Avance = static_cast<std::int64_t>(Depart / Deux_N);
        Reste = static_cast<std::int64_t>(Depart % Deux_N);
    }
    // Visits the steps iMin..iMax whose pixel lies inside the image, with the step and the pixel.
    auto Parcours = [&](auto&& Action) {
        for (std::int64_t i = iMin; i <= iMax; ++i) {
            if (i > iMin) {
                Reste += 2 * M;
                if (Reste >= Deux_N) {
                    Reste -= Deux_N;
                    ++Avance;
                }
            }
            const std::int64_t Majeur = DebutMajeur + SensMajeur * i;
            const std::int64_t Mineur = DebutMineur + SensMineur * Avance;
            if (Mineur < 0 || Mineur >= TailleMineur) {
                continue;
            }
            const std::int64_t X = MajeurX ? Majeur : Mineur;
            const std::int64_t Y = MajeurX ? Mineur : Majeur;
            for (std::int64_t j = 0; j < V.D; ++j) {
                auto* Ligne = reinterpret_cast<std::uint32_t*>(V.Bits + (Y * V.D + j) * V.Pas);
                for (std::int64_t k = 0; k < V.D; ++k) {
                    Action(i, Ligne[X * V.D + k]);
                }
            }
        }
    };

    const std::uint32_t Couleur = FPen.Rgb();
    const std::span<const int> Motif = MotifPinceau(FPen.Style());
    const bool Copie = FPen.Mode() == TModePinceau::Copie;
    if (Motif.empty() && Copie) {
        // Solid copy, the pen of curves and axes.
        Parcours([Couleur](std::int64_t, std::uint32_t& Pixel) { Pixel = 0xFF000000u | Couleur; });
        return;
    }
    if (Motif.empty()) {
        Parcours(
            [this, Couleur](std::int64_t, std::uint32_t& Pixel) { CombinePixel(&Pixel, Couleur); });
        return;
    }

    std::int64_t LongueurMotif = 0;
    for (const int Longueur : Motif) {
        LongueurMotif += Longueur;
    }
    const std::uint32_t CouleurFond = FBrush.Color.rgb();
    const bool RemplitTrous = !FFondTransparent;
    Parcours([&](std::int64_t i, std::uint32_t& Pixel) {
        std::int64_t Position = i % LongueurMotif;
        int k = 0;
        while (Position >= Motif[static_cast<std::size_t>(k)]) {
            Position -= Motif[static_cast<std::size_t>(k)];
            ++k;
        }
        const bool Allume = (k % 2) == 0;
        if (Allume && Copie) {
            Pixel = 0xFF000000u | Couleur;
        } else if (Allume) {
            CombinePixel(&Pixel, Couleur);
        } else if (RemplitTrous) {
            Pixel = 0xFF000000u | CouleurFond;
        }
    });
}

// The segments of a curve: a solid copy from a pixel of the image to another, so every step
// lies inside and the walk needs no clipping, only a pointer moved along (the same pixels as
// the general walk). False, drawing nothing, for any other line. Invariant: taken only when the
// mode is Copie, the style has no pattern and both ends lie in the image; whatever else the
// general walk would read (the brush, the transparent background) then plays no part.
bool TCanevas::LigneFineDansImage(const TVue& V, int X1, int Y1, int X2, int Y2) {
    const auto Dedans = [&V](int X, int Y) {
        return X >= 0 && Y >= 0 && X < V.Largeur && Y < V.Hauteur;
    };
    if (V.Bits == nullptr || V.D != 1 || !Dedans(X1, Y1) || !Dedans(X2, Y2) ||
        FPen.Mode() != TModePinceau::Copie || !MotifPinceau(FPen.Style()).empty()) {
        return false;
    }
    // Both ends lie in the image: the extents fit easily, and a step moves by a fixed offset.
    const std::ptrdiff_t Dx = std::ptrdiff_t{X2} - X1;
    const std::ptrdiff_t Dy = std::ptrdiff_t{Y2} - Y1;
    const std::ptrdiff_t PasX = Dx < 0 ? -4 : 4; // bytes
    const std::ptrdiff_t PasY = Dy < 0 ? -V.Pas : V.Pas;
    const bool MajeurX = std::abs(Dx) >= std::abs(Dy);
    const std::ptrdiff_t N = MajeurX ? std::abs(Dx) : std::abs(Dy);
    const std::ptrdiff_t Deux_M = 2 * (MajeurX ? std::abs(Dy) : std::abs(Dx));
    const std::ptrdiff_t PasMajeur = MajeurX ? PasX : PasY;
    const std::ptrdiff_t PasMineur = MajeurX ? PasY : PasX;
    const std::ptrdiff_t Deux_N = 2 * N;
    const std::uint32_t Couleur = 0xFF000000u | FPen.Rgb();
    uchar* Pixel = V.Bits + Y1 * V.Pas + std::ptrdiff_t{X1} * 4;
    std::ptrdiff_t Reste = N; // of step 0, as in LigneFine
    for (std::ptrdiff_t i = 0; i < N; ++i) {
        *reinterpret_cast<std::uint32_t*>(Pixel) = Couleur;
        Pixel += PasMajeur;
        Reste += Deux_M;
        if (Reste >= Deux_N) {
            Reste -= Deux_N;
            Pixel += PasMineur;
        }
    }
    return true;
}

void TCanevas::LigneLarge(int X1, int Y1, int X2, int Y2) {
    if (X1 == X2 && Y1 == Y2) {
        return;
    }
    if (FPen.Mode() == TModePinceau::Rien) {
        return;
    }
    {
        QPainter Peintre(&FImage);
        Peintre.setCompositionMode(ModeComposition(FPen.Mode()));
        Peintre.setPen(
            QPen(FPen.Color(), FPen.Width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        Peintre.drawLine(X1, Y1, X2, Y2);
    }
    if (FPen.Mode() != TModePinceau::Copie) {
        // Raster operations also combine the unused alpha byte: make the touched pixels opaque.
        const int Marge = FPen.Width();
        const int D = Densite();
        const QRect Zone =
            QRect(QPoint((std::min(X1, X2) - Marge) * D, (std::min(Y1, Y2) - Marge) * D),
                  QPoint((std::max(X1, X2) + Marge + 1) * D, (std::max(Y1, Y2) + Marge + 1) * D)) &
            FImage.rect();
        for (int y = Zone.top(); y <= Zone.bottom(); ++y) {
            auto* Ligne = reinterpret_cast<std::uint32_t*>(FImage.scanLine(y));
            for (int x = Zone.left(); x <= Zone.right(); ++x) {
                Ligne[x] |= 0xFF000000u;
            }
        }
    }
}

QColor TCanevas::Pixel(int X, int Y) const {
    const int D = Densite();
    if (X < 0 || Y < 0 || X >= FImage.width() / D || Y >= FImage.height() / D) {
        return {};
    }
    return QColor::fromRgb(FImage.pixel(X * D, Y * D));
}

void TCanevas::SetPixelRgb(int X, int Y, QRgb Couleur) {
    PosePixel(Vue(), X, Y, Couleur);
}

// Integer distances: d <= R + 1/2 is d^2 <= R^2 + R, and d > R - 1/2 is d^2 > R^2 - R.
void TCanevas::Anneau(int X, int Y, int Rayon, bool Plein, QRgb Couleur) {
    if (Rayon < 0) {
        return;
    }
    const TVue& V = Vue();
    const int Exterieur = Rayon * Rayon + Rayon;
    const int Interieur = Plein ? -1 : Rayon * Rayon - Rayon;
    for (int dy = -Rayon; dy <= Rayon; ++dy) {
        for (int dx = -Rayon; dx <= Rayon; ++dx) {
            const int d2 = dx * dx + dy * dy;
            if (d2 <= Exterieur && d2 > Interieur) {
                PosePixel(V, X + dx, Y + dy, Couleur);
            }
        }
    }
}

void TCanevas::DisqueRgb(int X, int Y, int Rayon, QRgb Couleur) {
    Anneau(X, Y, Rayon, true, Couleur);
}

void TCanevas::CercleRgb(int X, int Y, int Rayon, QRgb Couleur) {
    Anneau(X, Y, Rayon, false, Couleur);
}

void TCanevas::SetPixelsGrilleRgb(std::span<const std::int16_t> Colonnes,
                                  std::span<const std::int16_t> Lignes, QRgb Couleur) {
    const TVue& V = Vue();
    if (V.D != 1) {
        for (const int Y : Lignes) {
            for (const int X : Colonnes) {
                PosePixel(V, X, Y, Couleur);
            }
        }
        return;
    }
    for (const int Y : Lignes) {
        if (Y < 0 || Y >= V.Hauteur) {
            continue;
        }
        auto* Ligne = reinterpret_cast<std::uint32_t*>(V.Bits + Y * V.Pas);
        for (const int X : Colonnes) {
            if (X >= 0 && X < V.Largeur) {
                Ligne[X] = 0xFF000000u | Couleur;
            }
        }
    }
}

void TCanevas::FillRect(const QRect& Rect) {
    if (FBrush.Style == TStyleBrosse::Transparent || FImage.isNull()) {
        return;
    }
    PrepareImage();
    const int D = Densite();
    const QRect Normal = Rect.normalized();
    const QRect Zone = QRect(Normal.topLeft() * D, Normal.size() * D) & FImage.rect();
    if (Zone.isEmpty()) {
        return;
    }
    if (Zone == FImage.rect()) {
        FImage.fill(FBrush.Color.rgb());
        return;
    }
    const std::uint32_t Couleur = 0xFF000000u | FBrush.Color.rgb();
    for (int y = Zone.top(); y <= Zone.bottom(); ++y) {
        auto* Ligne = reinterpret_cast<std::uint32_t*>(FImage.scanLine(y));
        std::fill(Ligne + Zone.left(), Ligne + Zone.right() + 1, Couleur);
    }
}

// Glyphs are rendered by QPainter once per text, colour and font, onto a transparent image;
// each TextOut then blends that coverage onto the canvas.
TCanevas::TTexteRendu& TCanevas::Rendu(std::string_view Texte) {
    std::string Cle(Texte);
    const QRgb Couleur = FFontColor.rgb();
    Cle.append(reinterpret_cast<const char*>(&Couleur), sizeof Couleur);
    const int D = Densite();
    Cle.push_back(static_cast<char>(D));
    const auto Trouve = FRendus.find(Cle);
    if (Trouve != FRendus.end()) {
        return Trouve->second;
    }
    if (FRendus.size() > 1024) {
        FRendus.clear();
    }
    const QString Chaine = QString::fromUtf8(Texte);
    const int Marge = FMetriques->height() + 2;
    // At D device pixels per unit the glyphs are rendered at that resolution, not enlarged.
    QImage Toile((FMetriques->horizontalAdvance(Chaine) + 2 * Marge) * D,
                 (FMetriques->height() + 2 * Marge) * D, QImage::Format_ARGB32_Premultiplied);
    Toile.setDevicePixelRatio(D);
    Toile.fill(Qt::transparent);
    {
        QPainter Peintre(&Toile);
        Peintre.setFont(FFont);
        Peintre.setPen(FFontColor);
        Peintre.drawText(QPoint(Marge, Marge + FMetriques->ascent()), Chaine);
    }
    QRect Encre;
    for (int y = 0; y < Toile.height(); ++y) {
        const auto* Ligne = reinterpret_cast<const QRgb*>(Toile.constScanLine(y));
        for (int x = 0; x < Toile.width(); ++x) {
            if (qAlpha(Ligne[x]) != 0) {
                Encre |= QRect(x, y, 1, 1);
            }
        }
    }
    TTexteRendu R;
    if (!Encre.isEmpty()) {
        R.Encre = Toile.copy(Encre);
        R.Decalage = Encre.topLeft() - QPoint(Marge, Marge) * D; // in device pixels
        for (int y = 0; y < R.Encre.height(); ++y) {
            const auto* Ligne = reinterpret_cast<const QRgb*>(R.Encre.constScanLine(y));
            for (int x = 0; x < R.Encre.width(); ++x) {
                if (qAlpha(Ligne[x]) != 0) {
                    R.Points.push_back({x, y, Ligne[x]});
                }
            }
        }
    }
    return FRendus.emplace(std::move(Cle), std::move(R)).first->second;
}

void TCanevas::PoseEncre(const TVue& V, QPoint Origine, const TTexteRendu& R) {
    const QRect Zone =
        QRect(Origine, R.Encre.size()) & QRect(0, 0, V.Largeur * V.D, V.Hauteur * V.D);
    for (const TPointEncre& P : R.Points) {
        const int x = Origine.x() + P.X;
        const int y = Origine.y() + P.Y;
        if (!Zone.contains(x, y)) {
            continue;
        }
        QRgb& Cible = reinterpret_cast<QRgb*>(V.Bits + y * V.Pas)[x];
        const QRgb s = P.Source;
        const int a = qAlpha(s);
        if (a == 255) {
            Cible = s; // full coverage: the ink alone
            continue;
        }
        const QRgb d = Cible;
        const int Reste = 255 - a;
        const int r = qRed(s) + (qRed(d) * Reste + 127) / 255;
        const int g = qGreen(s) + (qGreen(d) * Reste + 127) / 255;
        const int b = qBlue(s) + (qBlue(d) * Reste + 127) / 255;
        Cible = qRgb(std::min(r, 255), std::min(g, 255), std::min(b, 255));
    }
}

void TCanevas::TextOut(int X, int Y, std::string_view Texte) {
    const int Largeur = TextWidth(Texte);
    if (!FImage.isNull() && !Texte.empty()) {
        if (!FFondTransparent) {
            const TStyleBrosse Style = FBrush.Style;
            FBrush.Style = TStyleBrosse::Plein;
            FillRect(QRect(X, Y, Largeur, FMetriques->height()));
            FBrush.Style = Style;
        }
        const TVue& V = Vue();
        const TTexteRendu& R = Rendu(Texte);
        PoseEncre(V, QPoint(X, Y) * V.D + R.Decalage, R);
    }
    FPenPos = QPoint(X + Largeur, Y);
}

const std::vector<QPoint>& TCanevas::PointsHalo(TTexteRendu& R, int r) {
    if (R.RayonHalo != r) {
        // The ink that shows (not the faintest edge of antialiasing), widened by a disc.
        R.RayonHalo = r;
        R.Halo.clear();
        R.BoiteHalo = QRect();
        const int L = R.Encre.width() + 2 * r;
        const int H = R.Encre.height() + 2 * r;
        std::vector<bool> Pris(static_cast<std::size_t>(std::max(L * H, 0)), false);
        for (const TPointEncre& P : R.Points) {
            if (qAlpha(P.Source) < 64) {
                continue;
            }
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    if (dx * dx + dy * dy > r * r + r) {
                        continue;
                    }
                    const int x = P.X + dx + r;
                    const int y = P.Y + dy + r;
                    const std::size_t k = static_cast<std::size_t>(y) * L + x;
                    if (!Pris[k]) {
                        Pris[k] = true;
                        R.Halo.push_back({x - r, y - r});
                        R.BoiteHalo |= QRect(x - r, y - r, 1, 1);
                    }
                }
            }
        }
    }
    return R.Halo;
}

template <class F>
void TCanevas::ParcourtHalo(const TVue& V, QPoint Origine, const TTexteRendu& R, F&& Pixel) {
    const int L = V.Largeur * V.D;
    const int H = V.Hauteur * V.D;
    const QRect Boite = R.BoiteHalo.translated(Origine);
    const bool Dedans =
        Boite.left() >= 0 && Boite.top() >= 0 && Boite.right() < L && Boite.bottom() < H;
    for (std::size_t k = 0; k < R.Halo.size(); ++k) {
        const int x = Origine.x() + R.Halo[k].x();
        const int y = Origine.y() + R.Halo[k].y();
        if (Dedans || (x >= 0 && y >= 0 && x < L && y < H)) {
            Pixel(k, reinterpret_cast<QRgb*>(V.Bits + y * V.Pas)[x]);
        }
    }
}

std::vector<QRgb> TCanevas::FondHalo(int X, int Y, std::string_view Texte, int Rayon) {
    std::vector<QRgb> Fond;
    if (FImage.isNull() || Texte.empty()) {
        return Fond;
    }
    const TVue& V = Vue();
    TTexteRendu& R = Rendu(Texte);
    Fond.resize(PointsHalo(R, std::max(Rayon, 0) * V.D).size());
    ParcourtHalo(V, QPoint(X, Y) * V.D + R.Decalage, R,
                 [&Fond](std::size_t k, const QRgb& p) { Fond[k] = p; });
    return Fond;
}

void TCanevas::TextOutHalo(int X, int Y, std::string_view Texte, QRgb Halo, int Rayon,
                           const std::vector<QRgb>* Fond) {
    const int Largeur = TextWidth(Texte);
    if (!FImage.isNull() && !Texte.empty()) {
        const TVue& V = Vue();
        TTexteRendu& R = Rendu(Texte);
        const std::vector<QPoint>& Points = PointsHalo(R, std::max(Rayon, 0) * V.D);
        const QPoint Origine = QPoint(X, Y) * V.D + R.Decalage;
        const bool Rend = Fond != nullptr && Fond->size() == Points.size();
        ParcourtHalo(V, Origine, R,
                     [&](std::size_t k, QRgb& p) { p = 0xFF000000u | (Rend ? (*Fond)[k] : Halo); });
        PoseEncre(V, Origine, R);
    }
    FPenPos = QPoint(X + Largeur, Y);
}

int TCanevas::TextWidth(std::string_view Texte) const {
    const std::string Cle(Texte);
    const auto Trouve = FLargeurs.find(Cle);
    if (Trouve != FLargeurs.end()) {
        return Trouve->second;
    }
    if (FLargeurs.size() > 1024) {
        FLargeurs.clear();
    }
    const int Largeur = FMetriques->horizontalAdvance(QString::fromUtf8(Texte));
    FLargeurs.emplace(Cle, Largeur);
    return Largeur;
}

int TCanevas::TextHeight(std::string_view) const {
    return FMetriques->height();
}

void TCanevas::CopyRect(const QRect& Dest, const TCanevas& Source, const QRect& Src) {
    if (FImage.isNull() || Source.FImage.isNull()) {
        return;
    }
    PrepareImage();
    // A copy within one image reads from a snapshot of it.
    const QImage Origine = (&Source == this) ? FImage.copy() : Source.FImage;
    const int Ds = Source.Densite();
    QPainter Peintre(&FImage);
    Peintre.setCompositionMode(QPainter::CompositionMode_Source);
    Peintre.drawImage(Dest, Origine, QRect(Src.topLeft() * Ds, Src.size() * Ds));
}

void TCanevas::CopieVers(QPainter& Destination, const QRect& Rect) const {
    const QPainter::CompositionMode Ancien = Destination.compositionMode();
    Destination.setCompositionMode(QPainter::CompositionMode_Source);
    const int D = Densite();
    if (Rect == QRect(QPoint(0, 0), FImage.size() / D)) {
        QImage Vue(FImage.constBits(), FImage.width(), FImage.height(), FImage.bytesPerLine(),
                   FImage.format());
        Vue.setDevicePixelRatio(FImage.devicePixelRatio());
        Destination.drawImage(Rect.topLeft(), Vue); // the whole image: a plain block copy
    } else {
        Destination.drawImage(Rect.topLeft(), FImage, QRect(Rect.topLeft() * D, Rect.size() * D));
    }
    Destination.setCompositionMode(Ancien);
}
