#include "platform/Cp1252.h"

#include "platform/Cp1252Utf8.h"

std::string VersCp1252(const QString& texte) {
    // A lone surrogate becomes U+FFFD in UTF-8, then the unknown byte.
    return Utf8VersCp1252(texte.toStdString());
}

QString DepuisCp1252(std::string_view texte) {
    return QString::fromStdString(Cp1252VersUtf8(texte));
}
