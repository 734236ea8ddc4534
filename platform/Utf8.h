#pragma once
// The program's text in standard strings is UTF-8 (see platform/Cp1252.h for the one exception).

#include <QString>

#include <string>

inline std::string Utf8(const QString& Texte) {
    return Texte.toStdString();
}
