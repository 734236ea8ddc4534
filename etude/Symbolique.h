#pragma once
// A small symbolic algebra over the formula language, made to write a derivative that a student
// recognises without changing where the engine can evaluate it.
//
// An expression is immutable and kept in a normal form by its builders: exact rational numbers,
// sums flattened with like terms collected, products as a coefficient times powers of bases.
// Every rewrite keeps the value, and keeps the set of abscissae where the engine's evaluation of
// the printed text fails: the engine evaluates every node of a tree, so that set is the union of
// the failures of the nodes, each described by a condition (TCondition) on a sub-expression.
// A rewrite that would drop a condition (x/x to 1, LN(x)-LN(x) to 0) is made only where the
// rest of the expression still imposes it (the context), so x·(1/x) becomes 1 beside LN(x), never
// alone. Nothing is cancelled on a mere hope: the implications known are few and sound.

#include "engine/Calcul.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TTableSymboles;

namespace symbolique {

using TRationnel = boost::multiprecision::cpp_rational;

// An exact number and how to write it: Decimal when it comes from a number written with a point
// or an exponent (0.2, 1E-7), printed back as a decimal; otherwise, when it is not whole, as a
// fraction (1/3, and 1/2 from a quotient).
struct TNombre {
    TRationnel Valeur;
    bool Decimal = false;
};

// The double the engine reads for the printed number: the decimal text read back, or the
// quotient of two exact whole numbers.
double VersDouble(const TRationnel& Valeur);
// The exact value of a double that the engine read from a number text: the shortest decimal
// that reads back as it (0.1 is 1/10), flagged Decimal when that text has a point or an
// exponent.
TNombre DepuisDouble(double Valeur);

enum class TGenre : std::uint8_t {
    Nombre,
    Variable, // the variable x
    Parametre,
    Pi,
    Somme,
    Produit,
    Appel,     // a built-in function of one argument
    Puissance, // a power whose exponent is not a number (x^x, 2^x, x^a)
    Echec,     // a node that fails at every evaluation
};

struct TNoeud;
using TExpr = std::shared_ptr<const TNoeud>;
struct TAtome;

// Base^Exposant inside a product. The exponent's class follows the engine: a whole exponent
// below 100 in magnitude is a product of the base (defined for any base, except 0 when it is
// negative); any other is EXP(Exposant·LN(Base)), defined for a positive base only.
struct TFacteur {
    TExpr Base;
    TNombre Exposant;
};

struct TNoeud {
    TGenre Genre;
    TNombre Nombre;                  // Nombre, and the coefficient of a Produit
    const double* Adresse = nullptr; // Parametre: its value in the table
    std::string Nom;                 // Parametre: its name; Appel: the function's name
    TFonctionReelle Fonction = nullptr;
    std::vector<TExpr> Fils; // Somme: the terms; Appel: the argument; Puissance: base, exponent
    std::vector<TFacteur> Facteurs; // Produit: never empty
    // Somme: written so in the formula, whose products are then not multiplied out
    // ((x+1)²+1 stays as typed); the sums the derivative makes are.
    bool Saisie = false;
    // Domaine of the node, computed once (its conditions never name the node itself).
    mutable std::shared_ptr<const std::vector<TAtome>> FDomaine;
};

// ---- Where the evaluation fails

enum class TCondition : std::uint8_t {
    NonNul,       // Sujet ≠ 0 (a divisor)
    Positif,      // Sujet > 0 (LN, LOG, a real power)
    PositifOuNul, // Sujet ≥ 0 (RAC)
    Unite,        // |Sujet| ≤ 1 (ARCSIN, ARCCOS)
    UniteOuverte, // |Sujet| < 1 (ARGTH)
    AuMoinsUn,    // Sujet ≥ 1 (ARGCH)
    Arrondi,      // ARRONDI(Sujet) within its range
    Puissance,    // the general power Sujet (its own rule)
    Jamais,       // never met (a node that always fails)
};

struct TAtome {
    TCondition Condition;
    TExpr Sujet;
};
// The conditions under which an expression is evaluated without failure (overflow aside).
using TDomaine = std::vector<TAtome>;

// The conditions of E and of all its sub-expressions, normalised (a divisor c·u·v gives u ≠ 0
// and v ≠ 0; a sum is made monic).
const TDomaine& Domaine(const TExpr& E);
// True if every condition of Conclusions follows from Premisses by the rules known (a condition
// listed, u > 0 gives u ≠ 0 and u ≥ 0, u ≥ 0 and u ≠ 0 give u > 0, u > 0 gives RAC(u) ≠ 0, …).
bool Implique(const TDomaine& Premisses, const TDomaine& Conclusions);

// ---- Builders, each giving the normal form

TExpr Nombre(const TNombre& N);
TExpr Entier(long N);
TExpr Variable();
TExpr Parametre(const double* Adresse, std::string Nom);
TExpr Pi();
TExpr Echec();
TExpr Appel(TFonctionReelle Fonction, std::string Nom, TExpr Argument);
// Base^Exposant; a number as exponent gives a product.
TExpr Puissance(TExpr Base, TExpr Exposant);

// Context: conditions that the rest of the whole expression imposes anyway, which a rewrite
// may rely on to drop one of its own.
TExpr Eleve(TExpr Base, const TNombre& Exposant, const TDomaine& Contexte = {});
TExpr Somme(std::vector<TExpr> Termes, const TDomaine& Contexte = {}, bool Saisie = false);
TExpr Produit(TNombre Coefficient, std::vector<TFacteur> Facteurs, const TDomaine& Contexte = {});
TExpr Fois(TExpr A, TExpr B);
TExpr Plus(TExpr A, TExpr B, bool Saisie = false);
TExpr Moins(TExpr A, TExpr B, bool Saisie = false);
TExpr Oppose(TExpr A);
TExpr Divise(TExpr A, TExpr B);

// A total order on normal forms; 0 for equal expressions.
int Compare(const TExpr& A, const TExpr& B);
bool Egales(const TExpr& A, const TExpr& B);
bool ContientEchec(const TExpr& E);

// Rebuilds E bottom-up, each part in the context of the rest, until nothing changes.
TExpr Simplifie(const TExpr& E);

// ---- Text

struct TEcriture {
    char Separateur = '.'; // ',' writes decimal commas, which the input reads as points
    // Every product written with '*', every number with a point: the text the compiler reads
    // without the input's preparation.
    bool Explicite = false;
    // The names the compiler knows: two parameter letters that would spell one of them are
    // written apart ("c h", not "ch").
    const TTableSymboles* Table = nullptr;
};

// The formula language, Windows-1252 (x² with the byte 0xB2): functions in capitals, x and the
// parameters in small letters, implicit products.
std::string Ecrit(const TExpr& E, const TEcriture& Ecriture);

} // namespace symbolique
