#pragma once
// Compiled formulas: a tree of nodes built once by Compile and evaluated many times.

#include "engine/Calcul.h"
#include "engine/Symboles.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// Set at construction: what kind of node this is, without a dynamic_cast.
enum class TNatureNoeud : std::uint8_t { Constante, Variable, Fonction, Operation };

class TExpression {
public:
    TExpression(const TExpression&) = delete;
    TExpression& operator=(const TExpression&) = delete;
    virtual ~TExpression() = default; // destroys the sub-trees with the node

    virtual double Valeur() const = 0;

    // Sub-tree in slot I (numbered from 1), or null if the slot is empty or does not exist.
    TExpression* Fils(std::uint8_t I) const {
        return I >= 1 && I <= NbFils ? FSlots[I - 1].get() : nullptr;
    }
    // Stores Noeud in slot I, destroying what the slot held. An invalid slot destroys Noeud.
    void PlaceFils(std::uint8_t I, std::unique_ptr<TExpression> Noeud);

    const std::uint8_t NbFils;
    const TNatureNoeud Nature;

protected:
    using TEvaluation = double (*)(const TExpression&);
    TExpression(std::uint8_t NbFils, TNatureNoeud Nature) : NbFils(NbFils), Nature(Nature) {}

private:
    friend struct TEvaluateur;

    std::unique_ptr<TExpression> FSlots[2];
    // For a slot holding a constant or a variable, where its value is read; else null.
    const double* FFeuilles[2] = {nullptr, nullptr};
    // The evaluation of this node, made for its routine and the kinds of its children,
    // used by a parent without the virtual call. FFeuilles and FEvaluation are kept by
    // PlaceFils, the only way to change a slot.
    TEvaluation FEvaluation = nullptr;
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
    explicit TExprVariable(const double* Adresse);
    // A parent reads a variable child directly and its guarded steps refuse a non-finite
    // value; a formula that is the variable alone comes here, so the refusal is made here.
    double Valeur() const override {
        const double V = *Adresse;
        if (std::isfinite(V)) [[likely]]
            return V;
        return EchecNonFini(V);
    }

    const double* const Adresse; // the Valeur of a table entry
};

class TExprFonction final : public TExpression {
public:
    explicit TExprFonction(TFonctionReelle Fonction);
    double Valeur() const override;

    const TFonctionReelle Fonction;
};

class TExprOperation final : public TExpression {
public:
    explicit TExprOperation(TOperationReelle Operation);
    double Valeur() const override;

    const TOperationReelle Operation;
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
