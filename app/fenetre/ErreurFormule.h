#pragma once
// What follows a formula that does not compile, for f's box and for every box of the functions
// list alike: the warning box with the engine's message (and, after "Mot inconnu.", the advice
// about EXP or a function's name, and the offer to create the parameters the word asks for),
// then the box given the focus with the characters at fault selected.

#include "app/modele/Modele.h"

#include <QString>

class QLineEdit;

// The typed characters Plage (from 1, as the model gives them) as a selection of Texte: its
// first index and its length in Texte's own units.
struct TSelection {
    qsizetype Debut = 0;
    qsizetype Longueur = 0;
};
TSelection SelectionDe(const QString& Texte, TPlageSaisie Plage);

enum class TSuiteErreur {
    Signalee,        // the box was shown and closed; the characters at fault are selected
    ParametresCrees, // its second button created the parameters: every formula was compiled again
};

// Shows the warning for Resultat, the result of compiling the text of Boite; accepted, the offer
// creates the parameters in Modele.
TSuiteErreur SignaleErreurCompilation(TModele& Modele, QLineEdit& Boite,
                                      const TResultatCompilation& Resultat);
