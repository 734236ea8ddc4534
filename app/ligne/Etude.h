#pragma once
// The study of a function on the command line: zeros, extremums, tableau de signes and tableau
// de variations as text, or as tkz-tab code.

#include "app/modele/Saisie.h"

#include <QString>

#include <cmath>
#include <iosfwd>

struct TDemandeEtude {
    QString Formule;       // as typed, before the window's own preparation of the text
    double De = -HUGE_VAL; // -∞, +∞: the study on ℝ, on the domain of f
    double A = HUGE_VAL;
    bool Latex = false;
    QString FormuleG;                 // a second function (--g), empty for none
    TListeParametres Parametres = {}; // --param a=2 ...
};

// Writes the study to Sortie (UTF-8, the regional decimal separator) and returns the exit status:
// 0, 1 for bounds not in order (either may be infinite), 2 for a formula (f or g) that does not
// compile. With g, the text adds the intersections and the position of Cf and Cg (TextePosition);
// --latex ignores g. Each failure writes its French message, one line, to Erreurs.
int ImprimeEtude(const TDemandeEtude& Demande, std::ostream& Sortie, std::ostream& Erreurs);
