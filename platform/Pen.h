#pragma once
// Pen of the drawing canvas: colour, width, style and mode. Assigning a pen copies every
// attribute; the optional change notification fires only when an attribute really changes.

#include <QColor>
#include <QMetaType>

#include <array>
#include <cstdint>
#include <functional>
#include <span>

// Dash patterns of a 1-pixel pen. A pen wider than 1 pixel is always drawn solid.
enum class TStylePinceau : std::uint8_t {
    Continu,
    Tirets,
    Points,
    TiretPoint,
    TiretPointPoint,
    Invisible,
    Interieur // solid, like Continu
};

// On/off run lengths, in pixels, of the dashed styles of a 1-pixel pen (on first); empty for the
// solid and invisible styles. Both canvases draw these patterns.
inline std::span<const int> MotifPinceau(TStylePinceau Style) {
    static constexpr std::array<int, 2> Tirets{18, 6};
    static constexpr std::array<int, 2> Points{3, 3};
    static constexpr std::array<int, 4> TiretPoint{9, 6, 3, 6};
    static constexpr std::array<int, 6> TiretPointPoint{9, 3, 3, 3, 3, 3};
    switch (Style) {
    case TStylePinceau::Tirets:
        return Tirets;
    case TStylePinceau::Points:
        return Points;
    case TStylePinceau::TiretPoint:
        return TiretPoint;
    case TStylePinceau::TiretPointPoint:
        return TiretPointPoint;
    default:
        return {};
    }
}

// How the pen colour P combines with the pixel already there D (bitwise on the RGB value).
enum class TModePinceau : std::uint8_t {
    Noir,             // 0
    Blanc,            // 1
    Rien,             // D
    Inverse,          // ~D
    Copie,            // P
    CopieInverse,     // ~P
    FusionPinceauInv, // P | ~D
    MasquePinceauInv, // P & ~D
    FusionInvPinceau, // ~P | D
    MasqueInvPinceau, // ~P & D
    Fusion,           // P | D
    FusionInverse,    // ~(P | D)
    Masque,           // P & D
    MasqueInverse,    // ~(P & D)
    Xor,              // P ^ D
    XorInverse        // ~(P ^ D)
};

class TPen {
public:
    // Black, 1 pixel, solid, copy.
    TPen() = default;
    // A copy takes the attributes, never the notification of the pen it copies.
    TPen(const TPen& Autre);
    // Copies every attribute; notifies once when at least one of them changed.
    TPen& operator=(const TPen& Autre);

    const QColor& Color() const { return FColor; }
    QRgb Rgb() const { return FRgb; } // the colour as 0xFFRRGGBB
    int Width() const { return FWidth; }
    TStylePinceau Style() const { return FStyle; }
    TModePinceau Mode() const { return FMode; }

    void SetColor(const QColor& Valeur);
    void SetWidth(int Valeur); // values below 1 are taken as 1
    void SetStyle(TStylePinceau Valeur);
    void SetMode(TModePinceau Valeur);

    // Called after each real change of an attribute (an empty function disables it).
    void DefinitNotification(std::function<void()> Notification);

    // Same attributes (the notification is not compared).
    bool operator==(const TPen& Autre) const {
        return FRgb == Autre.FRgb && FWidth == Autre.FWidth && FStyle == Autre.FStyle &&
               FMode == Autre.FMode;
    }

private:
    void Change();

    QColor FColor{0, 0, 0};
    QRgb FRgb = 0xFF000000u;
    int FWidth = 1;
    TStylePinceau FStyle = TStylePinceau::Continu;
    TModePinceau FMode = TModePinceau::Copie;
    std::function<void()> FNotification;
};

Q_DECLARE_METATYPE(TPen)
