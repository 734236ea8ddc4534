#pragma once
// The look of what is drawn over the plane: the classic look of the window and the classroom
// look for a projected screen. Every drawing of curves, points and lines takes its colours and
// widths from here, so that the two looks stay in one place.

#include "app/modele/Couleurs.h"

#include <QColor>

struct TApparence {
    bool Classe = false;                 // the classroom look: curves darkened for white
    QColor CouleurCourbe{255, 0, 0};     // f's colour in this look
    QColor CouleurPoint{0, 0, 255};      // the cross (or dot) at M
    QColor CouleurTangente{255, 255, 0}; // the tangent at M
    QColor CouleurSecante{128, 0, 128};  // the secant (MN) of the study panel
    double LargeurCourbe = 1;            // pixels (units of 1/96 inch on a page)
    bool Lisse = false;                  // antialiased curves
    bool PointEnDisque = false;          // a filled dot of 9 pixels instead of the cross
    double LargeurTangente = 1;          // pixels (units of 1/96 inch on a page)
    int LargeurSecante = 1;              // pixels, the secant (MN)
    bool TangentePointillee = false;     // dashed, so that it survives a black-and-white print
};

// A function's colour as this look draws it: as chosen in the classic look; darkened until its
// contrast on the white background is at least 4.5:1 in the classroom look.
inline QColor CouleurDans(const TApparence& Apparence, TCouleur Couleur) {
    const TCouleur c = Apparence.Classe ? AssombriePourLeBlanc(Couleur) : Couleur;
    return {c.R, c.G, c.B};
}

// The window's own look.
inline TApparence ApparenceClassique() {
    return {};
}

// The classroom look, for a projected screen seen from the back of the room: a thick
// antialiased curve, a dot at M, a dashed tangent, every colour dark enough to keep a contrast of
// at least 4.5:1 on the white background of that look.
inline TApparence ApparenceClasse() {
    TApparence a;
    a.Classe = true;
    a.CouleurCourbe = CouleurDans(a, CouleurParDefaut('f'));
    a.CouleurTangente = QColor(153, 76, 0); // dark ochre, 6.2:1 on white
    a.LargeurCourbe = 3;
    a.Lisse = true;
    a.PointEnDisque = true;
    a.LargeurTangente = 2;
    a.TangentePointillee = true;
    a.LargeurSecante = 3;
    return a;
}

// Widths of the worksheet look, in millimetres.
inline constexpr double LargeurCourbeFicheMm = 0.5;
inline constexpr double LargeurTangenteFicheMm = 0.3;
inline constexpr double UnitesParMm = 96.0 / 25.4;

// The worksheet look, for a page printed in black and white: curves 0.5 mm wide, antialiased,
// in the colours of the classroom look (each with its own dash pattern, so that they stay apart in
// grey), M a black dot, the tangent black and dashed.
inline TApparence ApparenceFiche() {
    TApparence a = ApparenceClasse();
    a.CouleurPoint = QColor(0, 0, 0);
    a.CouleurTangente = QColor(0, 0, 0);
    a.LargeurCourbe = LargeurCourbeFicheMm * UnitesParMm;
    a.LargeurTangente = LargeurTangenteFicheMm * UnitesParMm;
    return a;
}

inline TApparence ApparenceDe(bool Classe) {
    return Classe ? ApparenceClasse() : ApparenceClassique();
}
