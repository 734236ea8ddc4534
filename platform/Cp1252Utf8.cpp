/*
 * Converts between UTF-8 and Windows-1252, and splits UTF-8 into code points. Conversion,
 * counting, listing and validation all step through the text with the same decoder, Suivant, so
 * they agree on where each character begins, malformed input included. The decoder moves by at
 * least one byte per call, which is what ends their loops.
 */
#include "platform/Cp1252Utf8.h"

#include <array>
#include <cstdint>

namespace {

// Serves both as the mark of a hole in the table and as the decoder's answer to a malformed byte.
constexpr char32_t Indefini = 0xFFFD;

// Characters of the bytes 0x80 to 0x9F.
constexpr std::array<char32_t, 32> Table80{
    0x20AC,   Indefini, 0x201A, 0x0192, 0x201E, 0x2026,   0x2020, 0x2021,   // 80-87
    0x02C6,   0x2030,   0x0160, 0x2039, 0x0152, Indefini, 0x017D, Indefini, // 88-8F
    Indefini, 0x2018,   0x2019, 0x201C, 0x201D, 0x2022,   0x2013, 0x2014,   // 90-97
    0x02DC,   0x2122,   0x0161, 0x203A, 0x0153, Indefini, 0x017E, 0x0178,   // 98-9F
};

// Code points 0x80 to 0x9F are control characters, not the table's characters, so they fall
// through to CaractereInconnu. U+2019 is found at index 18 and gives byte 0x92.
char VersOctet(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(static_cast<std::uint8_t>(c));
    }
    for (std::size_t i = 0; i < Table80.size(); ++i) {
        // Without the test on Indefini, U+FFFD would match the first hole and come out as byte
        // 0x81.
        if (Table80[i] != Indefini && Table80[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return CaractereInconnu;
}

// The code point starting at Texte[i], and i moved past it; a malformed byte gives U+FFFD and
// moves by one.
char32_t Suivant(std::string_view texte, std::size_t& i) {
    const auto octet = [&](std::size_t k) { return static_cast<std::uint8_t>(texte[k]); };
    const std::uint8_t o = octet(i);
    std::size_t longueur = 0;
    char32_t c = 0;
    if (o < 0x80) {
        ++i;
        return o;
    }
    // Leads 0xC0 and 0xC1 could only begin overlong forms, so they are refused here with stray
    // continuation bytes and anything above 0xF4.
    if (o >= 0xC2 && o <= 0xDF) {
        longueur = 2;
        c = o & 0x1F;
    } else if (o >= 0xE0 && o <= 0xEF) {
        longueur = 3;
        c = o & 0x0F;
    } else if (o >= 0xF0 && o <= 0xF4) {
        longueur = 4;
        c = o & 0x07;
    } else {
        ++i;
        return Indefini;
    }
    // This must precede the loop, which reads the continuation bytes unchecked. A text ending in
    // E2 82 gives U+FFFD twice, once per byte.
    if (i + longueur > texte.size()) {
        ++i;
        return Indefini;
    }
    for (std::size_t k = 1; k < longueur; ++k) {
        // Only the lead byte is skipped, so a valid character right after a broken sequence is
        // still decoded: E2 41 42 gives U+FFFD, then A and B.
        if ((octet(i + k) & 0xC0) != 0x80) {
            ++i;
            return Indefini;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
        c = (c << 6) | (octet(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are malformed.
    const bool tropLong = (longueur == 3 && c < 0x800) || (longueur == 4 && c < 0x10000);
    if (tropLong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++i;
        return Indefini;
    }
    i += longueur;
    return c;
}

} // namespace

// The thresholds pick the shortest form, as Suivant requires when reading back: U+00E9 gives C3
// A9.
void AjouteUtf8(std::string& texte, char32_t c) {
    if (c < 0x80) {
        texte.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        texte.push_back(static_cast<char>(0xC0 | (c >> 6)));
        texte.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        texte.push_back(static_cast<char>(0xE0 | (c >> 12)));
        texte.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        texte.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        texte.push_back(static_cast<char>(0xF0 | (c >> 18)));
        texte.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        texte.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        texte.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8VersCp1252(std::string_view utf8) {
    std::string resultat;
    resultat.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        resultat.push_back(VersOctet(Suivant(utf8, i)));
    }
    return resultat;
}

std::string Cp1252VersUtf8(std::string_view octets) {
    std::string resultat;
    // Only an estimate: most characters of the table take three bytes, and the string then grows
    // by itself.
    resultat.reserve(octets.size() * 2);
    for (const char octet : octets) {
        const auto o = static_cast<std::uint8_t>(octet);
        AjouteUtf8(resultat, o >= 0x80 && o < 0xA0 ? Table80[o - 0x80] : char32_t{o});
    }
    return resultat;
}

std::u32string PointsDeCode(std::string_view utf8) {
    std::u32string points;
    for (std::size_t i = 0; i < utf8.size();) {
        points.push_back(Suivant(utf8, i));
    }
    return points;
}

std::size_t NombreDeCaracteres(std::string_view utf8) {
    std::size_t n = 0;
    // Suivant advances i, so n counts decoded characters rather than bytes.
    for (std::size_t i = 0; i < utf8.size(); ++n) {
        Suivant(utf8, i);
    }
    return n;
}

bool EstUtf8Valide(std::string_view texte) {
    for (std::size_t i = 0; i < texte.size();) {
        const std::size_t debut = i;
        // A malformed byte moves by one; U+FFFD itself takes three bytes.
        if (Suivant(texte, i) == Indefini && i - debut == 1) {
            return false;
        }
    }
    return true;
}
