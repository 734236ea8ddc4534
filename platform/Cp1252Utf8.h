#pragma once
// The engine's Windows-1252 bytes and the UTF-8 of every other text, in plain C++ (no Qt): the
// conversions the session model uses at the engine's boundary. platform/Cp1252.h gives the same
// for Qt's strings.

#include <string>
#include <string_view>

// Byte given to a character that Windows-1252 cannot hold. It cannot begin a factor of a
// formula, so such a character is reported by the compiler instead of being accepted.
inline constexpr char CaractereInconnu = '?';

// One byte per character; 0x80-0x9F through the Windows-1252 table, not Latin-1. A character
// outside the code page (or one of its five holes), and each byte of a malformed UTF-8
// sequence, becomes CaractereInconnu.
std::string Utf8VersCp1252(std::string_view Utf8);

// The inverse: each byte becomes its character in UTF-8; the five undefined bytes become U+FFFD.
std::string Cp1252VersUtf8(std::string_view Octets);

// The code points of a UTF-8 text, one per character as Utf8VersCp1252 counts them (each byte
// of a malformed sequence gives U+FFFD).
std::u32string PointsDeCode(std::string_view Utf8);

// The number of characters (code points) of a UTF-8 text, each malformed byte counting as one,
// as Utf8VersCp1252 counts them.
std::size_t NombreDeCaracteres(std::string_view Utf8);

// Appends the code point C (at most U+10FFFF, not a surrogate) to Texte in UTF-8.
void AjouteUtf8(std::string& Texte, char32_t C);

// Whether Texte is well-formed UTF-8: no stray or missing continuation byte, no overlong form,
// no surrogate, nothing beyond U+10FFFF.
bool EstUtf8Valide(std::string_view Texte);
