#pragma once
// The evaluator as the engine had it before its shortcuts and its block path, written again
// over the tree's public interface: each child evaluated in slot order, a leaf read directly,
// the code checked after each node child, then the node's routine; a power with a constant
// exponent by the products of PuissanceEntiere or by EXP(b·LN(a)). The oracle the engine's
// evaluations are held to, bit for bit and code for code.

#include "engine/Moteur.h"

#include <cstdint>
#include <cstring>

namespace Reference {

inline bool EstFeuille(const TExpression& E) {
    return E.Nature == TNatureNoeud::Constante || E.Nature == TNatureNoeud::Variable;
}

inline double Noeud(const TExpression& N);

// A slot's value as its parent reads it.
inline double Fils(const TExpression& F) {
    if (F.Nature == TNatureNoeud::Constante)
        return static_cast<const TExprConstante&>(F).Nombre;
    if (F.Nature == TNatureNoeud::Variable)
        return *static_cast<const TExprVariable&>(F).Adresse;
    return Noeud(F);
}

inline double Noeud(const TExpression& N) {
    switch (N.Nature) {
    case TNatureNoeud::Constante:
    case TNatureNoeud::Variable:
        return Fils(N);
    case TNatureNoeud::Fonction: {
        const TExpression* U = N.Fils(1);
        if (U == nullptr)
            return EchecCalcul(CalculOperationInvalide);
        const double A = Fils(*U);
        if (!EstFeuille(*U) && CodeCalcul != 0)
            return 0.0;
        return static_cast<const TExprFonction&>(N).Fonction(A);
    }
    case TNatureNoeud::Operation:
        break;
    }
    const TExpression* U = N.Fils(1);
    const TExpression* V = N.Fils(2);
    if (U == nullptr || V == nullptr)
        return EchecCalcul(CalculOperationInvalide);
    const TOperationReelle Op = static_cast<const TExprOperation&>(N).Operation;
    const double A = Fils(*U);
    if (!EstFeuille(*U) && CodeCalcul != 0)
        return 0.0;
    if (Op == &Puissance && V->Nature == TNatureNoeud::Constante) {
        const double B = static_cast<const TExprConstante&>(*V).Nombre;
        const int E = ExposantEntier(B);
        if (E != PasExposantEntier)
            return PuissanceEntiere(A, E);
        return EXP(Produit(B, LN(A)));
    }
    const double B = Fils(*V);
    if (!EstFeuille(*V) && CodeCalcul != 0)
        return 0.0;
    return Op(A, B);
}

// What Valeur gave: a constant alone its number, a variable alone its value if finite; any
// other node 0.0 at once under a code left set.
inline double Valeur(const TExpression& N) {
    if (N.Nature == TNatureNoeud::Constante)
        return static_cast<const TExprConstante&>(N).Nombre;
    if (N.Nature == TNatureNoeud::Variable) {
        const double V = *static_cast<const TExprVariable&>(N).Adresse;
        return std::isfinite(V) ? V : EchecNonFini(V);
    }
    if (CodeCalcul != 0)
        return 0.0;
    return Noeud(N);
}

// The same double, bit for bit (two NaNs count as the same).
inline bool MemesBits(double A, double B) {
    if (std::isnan(A) && std::isnan(B))
        return true;
    std::uint64_t Ba, Bb;
    std::memcpy(&Ba, &A, sizeof Ba);
    std::memcpy(&Bb, &B, sizeof Bb);
    return Ba == Bb;
}

} // namespace Reference
