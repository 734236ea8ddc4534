#pragma once
// The study of a function on the command line: zeros, extremums, tableau de signes and tableau
// de variations as text, or as tkz-tab code.

#include <QString>

#include <iosfwd>

struct TDemandeEtude {
    QString Formule; // as typed, before the window's own preparation of the text
    double De = -10;
    double A = 10;
    bool Latex = false;
};

// Writes the study to Sortie (UTF-8, the regional decimal separator) and returns the exit status:
// 0, 1 for bounds not in order, 2 for a formula that does not compile. Each failure writes its
// French message, one line, to Erreurs.
int ImprimeEtude(const TDemandeEtude& Demande, std::ostream& Sortie, std::ostream& Erreurs);
