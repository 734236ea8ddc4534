#pragma once
// f'(x) written out in the formula language, simplified as a student writes it: constants
// folded, polynomials collected in decreasing powers, a quotient over its denominator squared.
//
// The text is the derivative of the engine (Derive), rule for rule: it fails exactly where that
// tree fails (ABS(x)/x at 0 for ABS, 0/FRAC(x) at the integers for ENT, x/x kept wherever the
// rest does not forbid 0) and elsewhere has its value, up to rounding. Pasted into f(x)= with the
// same parameters, it compiles.

#include "engine/Moteur.h"

#include <string>

enum class TGenreDeriveeEcrite {
    Formule,      // Texte holds the derivative
    NonDerivable, // the derivative fails at every abscissa (HASARD)
    Illisible,    // a part of f cannot be written back (a function the table does not name)
};

struct TDeriveeEcrite {
    TGenreDeriveeEcrite Genre = TGenreDeriveeEcrite::Illisible;
    std::string Texte; // Windows-1252, as the compiler reads it after the input's preparation
};

// The derivative of F with respect to the variable at X; Table is the one F was compiled
// against (it names the functions and the parameters). Numbers are written with Separateur
// (',' or '.'; the input reads a decimal comma as a point). Leaves CodeErreur and CodeCalcul as
// it found them.
TDeriveeEcrite EcritDerivee(const TExpression& F, const double* X, const TTableSymboles& Table,
                            char Separateur = '.');
