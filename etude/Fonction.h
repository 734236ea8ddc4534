#pragma once
// A compiled formula of one variable together with its exact derivative, evaluated at given
// abscissas: the values the analysis works from.

#include "engine/Moteur.h"

#include <memory>
#include <optional>

class TFonctionEtudiee {
public:
    // F compiled against a table whose entry "X" keeps its value at *X; builds the derivative.
    // Keeps a copy of F, so F need not outlive the object; *X must. Throws std::bad_alloc if
    // the copy cannot be made (a derivative that cannot be built only leaves Derivee empty).
    TFonctionEtudiee(const TExpression& F, double* X);

    // Sets *X = x, evaluates, nullopt where ErreurCalcul reports a failure.
    std::optional<double> Valeur(double x) const;
    // The exact derivative, nullopt where its rules are undefined (and where f itself is).
    std::optional<double> Derivee(double x) const;

    const TExpression& Arbre() const { return *FArbre; }
    // Null if memory ran out while building it.
    const TExpression* ArbreDerivee() const { return FDerivee.get(); }

private:
    static std::optional<double> Evalue(const TExpression& E);

    std::unique_ptr<TExpression> FArbre;
    std::unique_ptr<TExpression> FDerivee;
    double* FX;
};
