#pragma once
// The number f'(x) as the window shows it: the exact derivative where its rules hold, else
// what the one-sided limits of the difference quotient tell.

#include "etude/Fonction.h"

#include <functional>
#include <optional>
#include <string>

enum class TGenreNombreDerive { Indefini, Derivable, NonDerivable };

struct TNombreDerive {
    TGenreNombreDerive Genre = TGenreNombreDerive::Indefini;
    double Valeur = 0.0; // for Derivable
    // For NonDerivable: the two one-sided limits, given only when both are finite.
    std::optional<double> Gauche, Droite;
};

// Limit of (f(x + h) - f(x)) / h as h goes to 0 on one side (Sens +1: from the right, -1: from
// the left), estimated from a sequence of steps that starts below the distance from x to the
// nearest abscissa where a guard of f reaches a level (so never across a jump or a corner) and
// counts only where several successive quotients agree. TCote::Present is false where f is
// undefined on that side close to x; Limite is empty where the quotient does not settle to a
// finite value (a jump, a vertical tangent, an oscillation).
struct TCote {
    bool Present = false;
    std::optional<double> Limite;
};
TCote LimiteLaterale(const TFonctionEtudiee& F, double x, int Sens);

// Decides f'(x): (1) f(x) undefined: Indefini; (2) exact derivative defined: its value;
// (3) both one-sided limits finite and equal, or only one side exists and its limit is
// finite: that value; (4) otherwise NonDerivable. A formula that calls HASARD is never
// differentiable.
TNombreDerive NombreDerive(const TFonctionEtudiee& F, double x);
// Steps (1), (3) and (4) alone: what the one-sided limits tell, for a point where the exact
// derivative is known not to apply (a root of a guard of f).
TNombreDerive NombreDeriveParLimites(const TFonctionEtudiee& F, double x);

// The words after "f'(xM)= ", in Windows-1252: "indéfini", the value, or "non dérivable"
// followed by " (à gauche L ; à droite R)" when both limits are known. Numbers are written
// by Ecrit (the caller's picture and decimal separator).
std::string MotsNombreDerive(const TNombreDerive& N,
                             const std::function<std::string(double)>& Ecrit);
