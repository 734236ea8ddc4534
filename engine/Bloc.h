#pragma once
// Evaluation over runs of abscissae: the values and failure codes of a tree at many abscissae
// at once, exactly as evaluating it at each in turn would give them, bit for bit.
//
// The abscissae are taken in blocks. Each operation runs over a whole block without its guards,
// and the guards are checked once per block: a value that is not finite (or a step that sets
// CodeCalcul) anywhere in a block sends the abscissae where it happened back through Valeur,
// one at a time. A tree that calls HASARD is always evaluated one abscissa at a time, in order,
// so that its draws keep their sequence. Functions of the table other than HASARD must give
// the same value for the same argument. Like the rest of the engine (CodeCalcul is one global),
// one thread at a time.

#include "engine/Arbre.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The values of F at each abscissa, X being the address of the variable they are given to (the
// Valeur of the table entry "X"): Valeurs[i] is what F.Valeur() gives after *X = Abscisses[i]
// from a clear CodeCalcul, and Codes[i] the CodeCalcul it leaves (0 on success). Evaluates the
// first min(sizes) abscissae; Valeurs may be Abscisses itself, else no two spans overlap. A code
// left set before the call is cleared first; CodeCalcul is
// 0 on return and *X holds the last abscissa. The first call on a tree builds its program
// (kept in the tree until the tree changes); later calls allocate nothing.
void ValeursEn(const TExpression& F, double* X, std::span<const double> Abscisses,
               std::span<double> Valeurs, std::span<std::uint8_t> Codes);

// Several trees evaluated over the same abscissae (f and its derivative), the sub-trees they
// have in common computed once per abscissa. The trees must outlive the plan unchanged.
class TPlanBloc {
public:
    // Throws std::bad_alloc only if the list of trees cannot be kept; a program that cannot be
    // built leaves the plan evaluating one abscissa at a time.
    TPlanBloc(std::span<const TExpression* const> Arbres, double* X);
    ~TPlanBloc();
    TPlanBloc(const TPlanBloc&) = delete;
    TPlanBloc& operator=(const TPlanBloc&) = delete;

    // For tree K: Valeurs[K] and Codes[K] as ValeursEn gives them, the first min(sizes)
    // abscissae. One at a time, each abscissa takes the trees in their order.
    void ValeursEn(std::span<const double> Abscisses, std::span<const std::span<double>> Valeurs,
                   std::span<const std::span<std::uint8_t>> Codes) const;

private:
    std::vector<const TExpression*> FArbres;
    double* FX;
    PProgrammeBloc FProgramme;
};
