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

class TProgrammeBloc; // engine/Bloc.cpp
struct TDetruitProgramme {
    void operator()(TProgrammeBloc* P) const;
};
using PProgrammeBloc = std::unique_ptr<TProgrammeBloc, TDetruitProgramme>;

class TExpression {
public:
    TExpression(const TExpression&) = delete;
    TExpression& operator=(const TExpression&) = delete;
    virtual ~TExpression(); // destroys the sub-trees with the node

    virtual double Valeur() const = 0;

    // Sub-tree in slot I (numbered from 1), or null if the slot is empty or does not exist.
    const TExpression* Fils(std::uint8_t I) const {
        return I >= 1 && I <= NbFils ? FSlots[I - 1].get() : nullptr;
    }
    TExpression* Fils(std::uint8_t I) {
        return I >= 1 && I <= NbFils ? FSlots[I - 1].get() : nullptr;
    }
    // Stores Noeud in slot I, destroying what the slot held. An invalid slot destroys Noeud.
    // The node and every node above it are set up again for their new sub-trees.
    void PlaceFils(std::uint8_t I, std::unique_ptr<TExpression> Noeud);

    // True when the whole sub-tree is made of constants, calls no HASARD, and evaluates without
    // failure: it is then evaluated once, here, and ValeurPliee gives its value. A constant
    // sub-tree that fails (1/0, LN(-1)) is not folded and fails at each evaluation.
    bool EstPliee() const { return FPliee; }
    double ValeurPliee() const { return FValeurPliee; }

    const std::uint8_t NbFils;
    const TNatureNoeud Nature;

protected:
    using TEvaluation = double (*)(const TExpression&);
    TExpression(std::uint8_t NbFils, TNatureNoeud Nature) : NbFils(NbFils), Nature(Nature) {}

private:
    friend struct TEvaluateur;
    friend struct TLecteurArbre;

    // A node of a few operations over leaves, evaluated at once by its parent (see Arbre.cpp).
    struct TSimple {
        enum class TForme : std::uint8_t { Aucune, Puissance, Produit, Somme, Difference };
        TForme Forme = TForme::Aucune;
        bool Oppose = false;       // Puissance: the power negated
        std::int8_t N = 0;         // Puissance: the exponent, 1 to MaxSimple
        const double* A = nullptr; // Puissance: the base; else the first operand
        const double* B = nullptr; // Puissance: the coefficient or null; else the second
    };

    std::unique_ptr<TExpression> FSlots[2];
    // For a slot holding a constant, a variable or a folded node, where its value is read;
    // else null.
    const double* FFeuilles[2] = {nullptr, nullptr};
    // The evaluation of this node, made for its routine and the kinds of its children,
    // used by a parent without the virtual call; FPasAPas is the same evaluation guarded at
    // each step, which FEvaluation falls back to when it takes a shortcut. Both, FFeuilles,
    // FSimple, FExposant and the folding are kept by PlaceFils, the only way to change a slot.
    TEvaluation FEvaluation = nullptr;
    TEvaluation FPasAPas = nullptr;
    TExpression* FParent = nullptr;
    TSimple FSimple;
    // For a power with a constant or folded exponent: what Puissance needs of it.
    int FExposant = 0;
    bool FPliee = false;
    double FValeurPliee = 0.0;
    // The program ValeursEn built for this tree, dropped when the tree changes.
    mutable PProgrammeBloc FProgramme;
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
