#pragma once
// Conversion between Qt's Unicode text and the Windows-1252 bytes that the formula engine reads
// (through platform/Cp1252Utf8.h, which the session model uses on its UTF-8 texts). Every other
// text of the program is UTF-8: these conversions are the engine's boundary.

#include "platform/Cp1252Utf8.h"

#include <QString>

#include <string>
#include <string_view>

// One byte per character; 0x80-0x9F through the Windows-1252 table, not Latin-1. A character
// outside the code page (or one of its five holes) becomes CaractereInconnu.
std::string VersCp1252(const QString& Texte);

// The inverse: each byte becomes its character; the five undefined bytes become U+FFFD.
QString DepuisCp1252(std::string_view Texte);
