#pragma once
// What the fuzzer does with one input, shared with the regression tests: compile the bytes
// against a table holding X, evaluate the tree and its derivative at a few abscissas, and check
// the engine's contracts. Gives null, or what went wrong.

#include "engine/Moteur.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

inline const char* ExerceMoteur(const std::uint8_t* Octets, std::size_t Taille) {
    static const std::unique_ptr<TTableSymboles> Table = [] {
        auto T = CreeTable();
        DefinitVariable("X", 0.0, T.get());
        return T;
    }();
    CodeErreur = 0;
    CodeCalcul = 0;
    const std::string_view Texte(reinterpret_cast<const char*>(Octets), Taille);
    const std::unique_ptr<TExpression> Arbre = Compile(Texte, Table.get());
    if ((Arbre != nullptr) != (CodeErreur == 0))
        return "Compile: un arbre et un code d'erreur, ou ni l'un ni l'autre";
    if (!Arbre) {
        const std::uint8_t Code = CodeErreur;
        if (Code < 4 || Code > 8 || Code == 5)
            return "Compile: code d'erreur hors de ceux que l'analyse produit";
        const std::size_t Lu = Taille < LongueurMaxTexte ? Taille : LongueurMaxTexte;
        if (PositionErreur < 1 || PositionErreur + LongueurErreur > Lu + 1 ||
            (LongueurErreur == 0) != (PositionErreur == Lu + 1))
            return "Compile: place de l'erreur hors du texte";
        if (MessageErreur().empty() || CodeErreur != 0)
            return "MessageErreur: message vide ou code non remis a zero";
        return nullptr;
    }
    const std::unique_ptr<TExpression> Derivee =
        Derive(*Arbre, &CherchePlie("X", Table.get())->Valeur);
    if (!Derivee)
        return "Derive: pas d'arbre sans manque de memoire";
    // The non-finite abscissas check that such a value never comes out without a failure.
    constexpr double Infini = std::numeric_limits<double>::infinity();
    for (double X : {-10.0, -2.5, -1.0, -0.5, 0.0, 0.5, 1.0, 2.0, 3.75, 10.0, 1e10, -1e300,
                     std::numeric_limits<double>::quiet_NaN(), Infini, -Infini}) {
        DefinitVariable("X", X, Table.get());
        for (const TExpression* E : {Arbre.get(), Derivee.get()}) {
            const double V = E->Valeur();
            const std::uint16_t Code = CodeCalcul;
            if (Code > 3)
                return "Valeur: code de calcul inattendu";
            if (ErreurCalcul() != (Code != 0) || CodeCalcul != 0)
                return "ErreurCalcul: ne rend pas ou ne remet pas le code";
            if (Code == 0 && !std::isfinite(V))
                return "Valeur: resultat non fini sans echec";
        }
    }
    return nullptr;
}
