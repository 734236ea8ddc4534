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

// The classroom look, for a projected screen seen from the back of the room: a thick
// antialiased curve, a dot at M, and a dashed tangent and a curve g dark enough to keep a
// contrast of at least 4.5:1 on the white background of that look.
inline TApparence ApparenceClasse() {
    TApparence a;
    a.CouleurTangente = QColor(153, 76, 0); // dark ochre, 6.2:1 on white
    a.CouleurCourbeG = QColor(0, 100, 0);   // dark green, 7.5:1 on white
    a.LargeurCourbe = 3;
    a.Lisse = true;
    a.PointEnDisque = true;
    a.LargeurTangente = 2;
    a.TangentePointillee = true;
    return a;
}
