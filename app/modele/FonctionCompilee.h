#pragma once
// A compiled function of the session: its tree, its exact derivative and the study function
// built on them, together with the table of names they read. Immutable once built and shared
// (std::shared_ptr<const TFonctionCompilee>): the model hands it to the views and the study
// service, and whoever holds one keeps the table alive, so that rebuilding the session's table
// (a parameter added or removed) never leaves anyone reading a table that is gone. A holder
// simply takes the model's new one when it is told that the functions changed. Plain C++.

#include "etude/Fonction.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TExpression;
class TTableSymboles;

// A factor of a formula written as a product or a quotient (etude/Facteurs.h): its name as
// typed (UTF-8) and its tree, for its row of the tableau de signes.
struct TFacteurNomme {
    std::string Nom;
    std::unique_ptr<TExpression> Arbre;
};

class TFonctionCompilee {
public:
    // Arbre compiled against Table, whose entry "X" exists, with the factors of its formula
    // (none unless it is a product of at least two that depend on x). Throws std::bad_alloc when
    // the study function cannot copy the tree.
    TFonctionCompilee(std::shared_ptr<TTableSymboles> Table, const TExpression& Arbre,
                      std::vector<TFacteurNomme> Facteurs = {});
    ~TFonctionCompilee();
    TFonctionCompilee(const TFonctionCompilee&) = delete;
    TFonctionCompilee& operator=(const TFonctionCompilee&) = delete;

    // The compiled tree and its exact derivative (null when memory ran out building it).
    const TExpression& Arbre() const { return FEtudiee.Arbre(); }
    const TExpression* Derivee() const { return FEtudiee.ArbreDerivee(); }
    // f with its derivative for the study library.
    const TFonctionEtudiee& Etudiee() const { return FEtudiee; }
    // f at x, nothing where it is undefined.
    std::optional<double> Valeur(double x) const { return FEtudiee.Valeur(x); }

    // The factors of the formula, each a study function with its name.
    struct TFacteur {
        std::string Nom;
        std::unique_ptr<TFonctionEtudiee> Etudiee;
    };
    const std::vector<TFacteur>& Facteurs() const { return FFacteurs; }

    // The table the trees read. Evaluating writes the variable X there (and nothing else): it
    // is scratch space, shared by every function of the same table, not state of the session.
    TTableSymboles& Table() const { return *FTable; }
    double* X() const { return FX; }

private:
    std::shared_ptr<TTableSymboles> FTable;
    double* FX;
    TFonctionEtudiee FEtudiee; // reads *FX, inside FTable
    std::vector<TFacteur> FFacteurs;
};
