#pragma once
// A compiled formula of one variable together with its exact derivative, evaluated at given
// abscissas: the values the analysis works from.

#include "engine/Moteur.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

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

    // The same over runs of abscissae, through the engine's block evaluation: Valeurs[i] as
    // Valeur(x[i]) gives it where Codes[i] is 0; Codes[i] is the engine's failure code where f
    // is undefined. The first min(sizes) abscissae; *X holds the last one afterwards.
    void Valeurs(std::span<const double> x, std::span<double> Valeurs,
                 std::span<std::uint8_t> Codes) const;
    // f and f' at once, their common sub-trees computed once per abscissa: Derivees[i] as
    // Derivee(x[i]) gives it where CodesDerivees[i] is 0; where f is undefined CodesDerivees[i]
    // is f's code, and where the derivative could not be built CalculOperationInvalide.
    void ValeursEtDerivees(std::span<const double> x, std::span<double> Valeurs,
                           std::span<std::uint8_t> Codes, std::span<double> Derivees,
                           std::span<std::uint8_t> CodesDerivees) const;

    const TExpression& Arbre() const { return *FArbre; }
    // Null if memory ran out while building it.
    const TExpression* ArbreDerivee() const { return FDerivee.get(); }

private:
    static std::optional<double> Evalue(const TExpression& E);

    std::unique_ptr<TExpression> FArbre;
    std::unique_ptr<TExpression> FDerivee;
    double* FX;
    // f and f' together, made at the first ValeursEtDerivees.
    mutable std::unique_ptr<TPlanBloc> FPlan;
};
