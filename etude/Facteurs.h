#pragma once
// The factors of a formula written as a product or a quotient, (x+1)(x-2)/(x-3) or x LN(x): the
// tableau de signes gets one row per factor that depends on x, each with its own zeros, signs
// and forbidden values, above the row of f.

#include "engine/Moteur.h"
#include "etude/Etude.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TFacteurFormule {
    // Where the factor is in the text (from 1, Fin excluded), its sign or a '*' or '/' before it
    // left out.
    std::size_t Debut = 0, Fin = 0;
    bool Diviseur = false;
    std::unique_ptr<TExpression> Arbre; // compiled against the table given
};

// The factors of Texte (an engine text that compiles against Table, as Compile reads it) that
// depend on the variable at *X, read as the compiler reads the products of the formula's top
// level: empty unless f is a product or a quotient of at least two of them (a factor made only
// of numbers and parameters is constant and left out; a leading minus is such a factor).
std::vector<TFacteurFormule> FacteursFormule(std::string_view Texte, TTableSymboles& Table,
                                             const double* X);

// A factor's row: its name as typed and its study on the interval of f's.
struct TLigneFacteur {
    std::string Nom;
    const TEtude* Etude = nullptr;
};

// Puts the factors' rows into the tableau de signes of E, between the x row and f(x): a
// column is added where a factor is 0 or undefined and f's table has none; each factor row has
// 0 at its zeros, || where it is undefined, its sign on each interval, and a hatched cell where f
// is undefined. Nothing changes when a factor's study has no table (oscillations).
void AjouteLignesFacteurs(TEtude& E, const std::vector<TLigneFacteur>& Facteurs);

// The name of a factor for the row: the text typed for it (UTF-8), blanks around it removed and
// the parentheses around it (x+1 for "(x+1)"; "(2x-1)²" keeps them).
std::string NomFacteur(std::string_view Tape);
