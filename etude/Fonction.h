#pragma once
// A compiled formula of one variable together with its exact derivative, evaluated at given
// abscissas: the values the analysis works from.

#include "engine/Moteur.h"
#include "etude/Gardes.h"
#include "etude/Sonde.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TFonctionEtudiee {
public:
    // F compiled against a table whose entry "X" keeps its value at *X; builds the derivative
    // and the guards. Keeps a copy of F, so F need not outlive the object; *X must. Throws
    // std::bad_alloc if the copy cannot be made (a derivative that cannot be built only leaves
    // Derivee empty).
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

    // The probes of f and of f' at x (etude/Sonde.h).
    TSondage SondeValeur(double x) const;
    TSondage SondeDerivee(double x) const;

    // The guards of f and f' (etude/Gardes.h).
    std::size_t NombreGardes() const { return FGardes.size(); }
    const TGarde& Garde(std::size_t I) const { return FGardes[I].Garde; }
    // The guard's argument u at x, its probe.
    std::optional<double> ArgumentGarde(std::size_t I, double x) const;
    TSondage SondeArgument(std::size_t I, double x) const;
    // f and f' at x with u exactly at Niveau (a level of the guard that u reaches at x): where
    // the double nearest a root of u does not make u exactly 0, f is decided as it is at the
    // root itself (1/SIN(x) is undefined at 2π, ABS(SIN(x)) is 0 at π).
    std::optional<double> ValeurForcee(std::size_t I, double x, double Niveau) const;
    std::optional<double> DeriveeForcee(std::size_t I, double x, double Niveau) const;

    // Whether f' is an exact 0 wherever it is defined (f piecewise constant, as ENT(x)).
    bool DeriveeNulle() const { return FDeriveeNulle; }

    const TExpression& Arbre() const { return *FArbre; }
    // Null if memory ran out while building it.
    const TExpression* ArbreDerivee() const { return FDerivee.get(); }

private:
    static std::optional<double> Evalue(const TExpression& E);

    struct TGardeEtudiee {
        TGarde Garde;
        std::unique_ptr<TExpression> F, D; // the forced copies (null if memory ran out)
    };

    std::unique_ptr<TExpression> FArbre;
    std::unique_ptr<TExpression> FDerivee;
    double* FX;
    // f is piecewise constant (x only inside ENT and ARRONDI, as in ENT(x)): f' is an exact 0
    // wherever it is defined, and its probe is known without walking the tree.
    bool FDeriveeNulle = false;
    // f and f' together, made at the first ValeursEtDerivees.
    mutable std::unique_ptr<TPlanBloc> FPlan;
    // Read by the forced copies; on the heap, so that it keeps its address when this moves.
    std::unique_ptr<double> FNiveau = std::make_unique<double>(0.0);
    std::vector<TGardeEtudiee> FGardes;
};
