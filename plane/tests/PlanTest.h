/*
 * Gives the plane's tests a common starting state and ways to observe it. A test configures a
 * plane, acts on it, then reads the request counters, the captured messages or the bitmap's
 * pixels. Expected pixels come from the plane's own mapping, so drawing tests stay in plane units.
 */
#pragma once
// Shared helpers of the plane's tests: a plane that counts its repaint requests, the main window's
// configuration applied through setProperty in stored order, and message capture.

#include "plane/NaloSPC.h"
#include "platform/BoiteMessage.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Counts each request, then passes it on, so the plane behaves as it would uncounted.
class TPlanCompte : public TNaloPlan {
public:
    using TNaloPlan::TNaloPlan;
    int Changements = 0;
    int Rafraichissements = 0;
    int Demandes() const { return Changements + Rafraichissements; }
    void RemetCompteurs() { Changements = Rafraichissements = 0; }

protected:
    void DemandeAffichage(bool AvecEffacement) override {
        ++(AvecEffacement ? Changements : Rafraichissements);
        TNaloPlan::DemandeAffichage(AvecEffacement);
    }
};

inline const QColor Argent{0xC0, 0xC0, 0xC0};
inline const QColor Noir{0, 0, 0};

inline QFont PoliceLabels() {
    QFont Police(QStringLiteral("Courier New"));
    Police.setPixelSize(11);
    Police.setBold(true);
    return Police;
}

// The main window's plane: 450 x 360, then its stored properties in order.
inline void ConfigurePlanPrincipal(TNaloPlan& Plan) {
    // The size comes first because the centred frame derives its bounds from it: 450 / 20 = 22.5
    // units, hence -11.25 to 11.25.
    Plan.resize(450, 360);
    Plan.setProperty("GrilleCouleur", QColor(0x80, 0x80, 0x80));
    Plan.setProperty("Axes", 3);
    Plan.setProperty("AxesGradu", 3);
    Plan.setProperty("GrilleStyle", 0);
    Plan.setProperty("Repere", 2);
    Plan.setProperty("OpCoord", false);
    Plan.setProperty("Xmin", -11.25);
    Plan.setProperty("Xmax", 11.25);
    Plan.setProperty("Ymin", -9.0);
    Plan.setProperty("Ymax", 9.0);
    Plan.setProperty("PasGradu", 2.0);
    Plan.setProperty("PixelsPourX", 20.0);
    Plan.setProperty("PixelsPourY", 20.0);
    Plan.setProperty("Fleche", 3);
    Plan.setProperty("PosPointAuto", true);
    Plan.setProperty("Color", Argent);
    Plan.setProperty("Font", PoliceLabels());
}

// Collects the message boxes shown while it lives.
class TCaptureMessages {
public:
    TCaptureMessages() {
        DefinitIntercepteurMessages(
            [this](const TMessageAffiche& Message) { Messages.push_back(Message); });
    }
    // The interceptor holds a pointer to this object, so it is withdrawn before Messages is
    // destroyed; for the same reason copying is disabled.
    ~TCaptureMessages() { DefinitIntercepteurMessages({}); }
    TCaptureMessages(const TCaptureMessages&) = delete;
    TCaptureMessages& operator=(const TCaptureMessages&) = delete;
    std::vector<TMessageAffiche> Messages;
};

// The row can be -1 at the top bound, so check it against the bitmap before reading a colour
// there.
inline QPoint Pixel(const TNaloPlan& Plan, double X, double Y) {
    std::int16_t PX = 0;
    std::int16_t PY = 0;
    Plan.PlanVersPixel(X, Y, PX, PY);
    return {PX, PY};
}

// fromRgb drops the alpha channel, so the result compares equal to opaque constants such as
// Argent.
inline QColor Couleur(const QImage& Image, int X, int Y) {
    return QColor::fromRgb(Image.pixel(X, Y));
}
