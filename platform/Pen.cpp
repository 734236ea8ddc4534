/*
 * Keeps the pen's attributes and reports real changes through one callback. Each setter normalises
 * its value, compares it with the stored one, and calls Change only after storing a difference.
 */
#include "platform/Pen.h"

#include <algorithm>
#include <utility>

TPen::TPen(const TPen& Autre)
    : FColor(Autre.FColor), FRgb(Autre.FRgb), FWidth(Autre.FWidth), FStyle(Autre.FStyle),
      FMode(Autre.FMode) {}

TPen& TPen::operator=(const TPen& Autre) {
    // An equal pen returns before Change, so assigning it notifies nobody; otherwise the single
    // Change comes after the last copy, so the callback sees the complete new pen. FNotification
    // stays this pen's own.
    if (this == &Autre || *this == Autre) {
        return *this;
    }
    FColor = Autre.FColor;
    FRgb = Autre.FRgb;
    FWidth = Autre.FWidth;
    FStyle = Autre.FStyle;
    FMode = Autre.FMode;
    Change();
    return *this;
}

void TPen::SetColor(const QColor& Valeur) {
    // Pens carry plain opaque RGB colours, whatever the colour model they are given in.
    const QColor Rgb = QColor::fromRgb(Valeur.rgb());
    if (Rgb != FColor) {
        FColor = Rgb;
        FRgb = Rgb.rgb();
        Change();
    }
}

void TPen::SetWidth(int Valeur) {
    Valeur = std::max(Valeur, 1);
    if (Valeur != FWidth) {
        FWidth = Valeur;
        Change();
    }
}

void TPen::SetStyle(TStylePinceau Valeur) {
    if (Valeur != FStyle) {
        FStyle = Valeur;
        Change();
    }
}

void TPen::SetMode(TModePinceau Valeur) {
    if (Valeur != FMode) {
        FMode = Valeur;
        Change();
    }
}

void TPen::DefinitNotification(std::function<void()> Notification) {
    FNotification = std::move(Notification);
}

void TPen::Change() {
    if (FNotification) {
        FNotification();
    }
}
