/*
 * Keeps one process-wide separator, taken from the system locale on first read unless
 * DefinitSeparateurDecimal has already set it.
 */
#include "platform/Regional.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace {

std::optional<char>& Separateur() {
    static std::optional<char> separateur;
    return separateur;
}

char LitSeparateurSysteme() {
    const QString Texte = QLocale::system().decimalPoint();
    if (Texte.size() != 1) {
        return '.';
    }
    const char16_t Code = Texte.at(0).unicode();
    // Rejects control characters and codes beyond one Latin-1 byte: U+066B falls back to '.',
    // while a comma (0x2C) passes.
    if (Code < 0x20 || Code == 0x7F || (Code >= 0x80 && Code < 0xA0) || Code > 0xFF) {
        return '.';
    }
    return static_cast<char>(static_cast<unsigned char>(Code));
}

} // namespace

char SeparateurDecimal() {
    if (!Separateur()) {
        Separateur() = LitSeparateurSysteme();
    }
    return *Separateur();
}

void DefinitSeparateurDecimal(char separateur) {
    Separateur() = separateur;
}
