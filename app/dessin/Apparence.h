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
    int LargeurCourbe = 1;               // pixels
    bool Lisse = false;                  // antialiased curves
    bool PointEnDisque = false;          // a filled dot of 9 pixels instead of the cross
    int LargeurTangente = 1;             // pixels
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

inline TApparence ApparenceDe(bool Classe) {
    return Classe ? ApparenceClasse() : ApparenceClassique();
}
