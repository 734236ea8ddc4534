#pragma once
// Compiled formulas: a tree of nodes built once by Compile and evaluated many times.

#include "engine/Calcul.h"
#include "engine/Symboles.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// Set at construction so that a parent can read a constant or a variable child, and call the
// other kinds, without going through the virtual Valeur.
enum class TNatureNoeud : std::uint8_t { Constante, Variable, Fonction, Operation };

class TExpression {
public:
    TExpression(const TExpression&) = delete;
    TExpression& operator=(const TExpression&) = delete;
    virtual ~TExpression() = default; // destroys the sub-trees with the node

    virtual double Valeur() const = 0;

    // Sub-tree in slot I (numbered from 1), or null if the slot is empty or does not exist.
    TExpression* Fils(std::uint8_t I) const {
        return I >= 1 && I <= NbFils ? FFils[I - 1].get() : nullptr;
    }
    // Stores Noeud in slot I, destroying what the slot held. An invalid slot destroys Noeud.
    void PlaceFils(std::uint8_t I, std::unique_ptr<TExpression> Noeud) {
        if (I >= 1 && I <= NbFils)
            FFils[I - 1] = std::move(Noeud);
    }

    const std::uint8_t NbFils;
    const TNatureNoeud Nature;

protected:
    TExpression(std::uint8_t NbFils, TNatureNoeud Nature, std::unique_ptr<TExpression>* Fils)
        : NbFils(NbFils), Nature(Nature), FFils(Fils) {}

private:
    std::unique_ptr<TExpression>* const FFils; // the slots, held by the derived node
};

class TExprConstante final : public TExpression {
public:
    explicit TExprConstante(double Nombre);
    double Valeur() const override { return Nombre; }

    const double Nombre;
    // What Puissance needs of this value as an exponent, settled once.
    const int ExposantEntier;
};

class TExprVariable final : public TExpression {
public:
    explicit TExprVariable(const double* Adresse)
        : TExpression(0, TNatureNoeud::Variable, nullptr), Adresse(Adresse) {}
    double Valeur() const override { return *Adresse; }

    const double* const Adresse; // the Valeur of a table entry
};

class TExprFonction final : public TExpression {
public:
    explicit TExprFonction(TFonctionReelle Fonction);
    double Valeur() const override;

    const TFonctionReelle Fonction;

private:
    enum class TRaccourci : std::uint8_t { Aucun, Oppose, Carre };
    const TRaccourci FRaccourci;
    std::unique_ptr<TExpression> FSlots[1];
};

class TExprOperation final : public TExpression {
public:
    explicit TExprOperation(TOperationReelle Operation);
    double Valeur() const override;

    const TOperationReelle Operation;

private:
    enum class TRaccourci : std::uint8_t { Aucun, Somme, Difference, Produit, Quotient, Puissance };
    const TRaccourci FRaccourci;
    std::unique_ptr<TExpression> FSlots[2];
};

// The recursive descent, from the loosest level to the tightest. Texte is already folded to
// capitals; Position (from 1) is advanced. Each gives null once CodeErreur is set, except
// LitFacteur, which may give a tree with a code set.
std::unique_ptr<TExpression> LitSomme(std::string_view Texte, std::size_t& Position,
                                      TTableSymboles* Table);
std::unique_ptr<TExpression> LitProduit(std::string_view Texte, std::size_t& Position,
                                        TTableSymboles* Table);
std::unique_ptr<TExpression> LitPuissance(std::string_view Texte, std::size_t& Position,
                                          TTableSymboles* Table);
std::unique_ptr<TExpression> LitFacteur(std::string_view Texte, std::size_t& Position,
                                        TTableSymboles* Table);

// Longest text Compile reads; the rest is ignored.
constexpr std::size_t LongueurMaxTexte = 255;

// Compiles a formula against Table (may be null: then no name is known). Gives the tree, or
// null with CodeErreur set. Does not clear a code left from an earlier failure.
std::unique_ptr<TExpression> Compile(std::string_view Texte, TTableSymboles* Table);
