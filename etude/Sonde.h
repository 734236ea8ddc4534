#pragma once
// A tree evaluated at x step by step, through the same routines as its own evaluation (so the
// value is the same double), with what the rounding leaves of it: a bound of the error of the
// value, from the rounding of x itself and of each step, and the sign of the exact value where
// the double is 0 only because a product, a power or an exponential underflowed. The study uses
// it at the few abscissae where it must decide whether f (or f', or a guard's argument) is 0.

#include "engine/Moteur.h"

#include <cstdint>

struct TSondage {
    bool Definie = false;
    double Valeur = 0;
    double Erreur = 0; // a bound of |Valeur - exact value|, to the first order
    // The sign of the exact value: that of Valeur, or of the exact value an underflowed 0 stands
    // for; 0 for an exact 0.
    std::int8_t Signe = 0;

    // An exact 0, or a value within its own rounding of 0; never an underflowed 0.
    bool Nulle() const;
};

// The probe of E at x, X being the address of the variable x (other variables are constants).
// Clears CodeCalcul on entry and on exit.
TSondage Sonde(const TExpression& E, const double* X, double x);
