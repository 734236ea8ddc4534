#include "platform/Cp1252.h"

#include <array>
#include <cstdint>

namespace {

constexpr char16_t Indefini = 0xFFFD;

// Characters of the bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> Table80{
    0x20AC,   Indefini, 0x201A, 0x0192, 0x201E, 0x2026,   0x2020, 0x2021,   // 80-87
    0x02C6,   0x2030,   0x0160, 0x2039, 0x0152, Indefini, 0x017D, Indefini, // 88-8F
    Indefini, 0x2018,   0x2019, 0x201C, 0x201D, 0x2022,   0x2013, 0x2014,   // 90-97
    0x02DC,   0x2122,   0x0161, 0x203A, 0x0153, Indefini, 0x017E, 0x0178,   // 98-9F
};

char VersOctet(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(static_cast<std::uint8_t>(c));
    }
    for (std::size_t i = 0; i < Table80.size(); ++i) {
        if (Table80[i] != Indefini && Table80[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return CaractereInconnu;
}

} // namespace

std::string VersCp1252(const QString& texte) {
    std::string resultat;
    resultat.reserve(static_cast<std::size_t>(texte.size()));
    const QList<uint> points = texte.toUcs4();
    for (const char32_t c : points) {
        resultat.push_back(VersOctet(c));
    }
    return resultat;
}

QString DepuisCp1252(std::string_view texte) {
    QString resultat;
    resultat.reserve(static_cast<qsizetype>(texte.size()));
    for (const char octet : texte) {
        const auto o = static_cast<std::uint8_t>(octet);
        resultat.append(QChar(o >= 0x80 && o < 0xA0 ? Table80[o - 0x80] : char16_t{o}));
    }
    return resultat;
}
