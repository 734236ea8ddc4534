#pragma once
// The look of what the window draws over the plane: the classic look of the window and the
// classroom look for a projected screen. Every drawing of curves, points and lines takes its
// colours and widths from here, so that the two looks stay in one place.

#include <QColor>

struct TApparence {
    QColor CouleurCourbe{255, 0, 0};     // f
    QColor CouleurCourbeG{0, 100, 0};    // g, dark green
    QColor CouleurPoint{0, 0, 255};      // the cross (or dot) at M
    QColor CouleurTangente{255, 255, 0}; // the tangent at M
    QColor CouleurSecante{128, 0, 128};  // the secant (MN) of the study panel
    int LargeurCourbe = 1;               // pixels
    bool Lisse = false;                  // antialiased curves
    bool PointEnDisque = false;          // a filled dot of 9 pixels instead of the cross
    int LargeurTangente = 1;             // pixels
    bool TangentePointillee = false;     // dashed, so that it survives a black-and-white print
};

// The window's own look.
inline TApparence ApparenceClassique() {
    return {};
}
