#pragma once
// The program's text in standard strings is UTF-8 (see platform/Cp1252.h for the one exception).

#include "platform/Typographie.h"

#include <QString>

#include <string>

inline std::string Utf8(const QString& Texte) {
    return Texte.toStdString();
}

// EspacesFines (platform/Typographie.h) for a text shown in a widget.
inline QString EspacesFines(const QString& Texte) {
    return QString::fromStdString(EspacesFines(Texte.toStdString()));
}
