#pragma once
// Conversion between Qt's Unicode text and the Windows-1252 bytes that the formula engine reads.
// Every other text of the program is UTF-8: these two functions are the engine's boundary, and
// only the session calls them (VersCp1252 for the text given to the compiler, DepuisCp1252 for
// the engine's messages).

#include <QList>
#include <QString>

#include <string>
#include <string_view>

// Byte given to a character that Windows-1252 cannot hold. It cannot begin a factor of a
// formula, so such a character is reported by the compiler instead of being accepted.
inline constexpr char CaractereInconnu = '?';

// One byte per character; 0x80-0x9F through the Windows-1252 table, not Latin-1. A character
// outside the code page (or one of its five holes) becomes CaractereInconnu.
std::string VersCp1252(const QString& Texte);

// The inverse: each byte becomes its character; the five undefined bytes become U+FFFD.
QString DepuisCp1252(std::string_view Texte);
