#pragma once
// The derivative of a compiled formula, as a tree of the same nodes.

#include "engine/Arbre.h"

#include <memory>

// A copy of the tree, node for node (constants keep their value, variables their address).
// Null if memory runs out.
std::unique_ptr<TExpression> CopieArbre(const TExpression& F);

// The derivative of F with respect to the variable whose value lives at X (the Valeur field
// of the table entry "X"); other variables count as constants. A new tree of the same node
// classes, evaluated through the same guarded arithmetic: where a rule is undefined (ABS at
// a corner, ENT/ARRONDI/FRAC at their jumps, RAC at 0, ARCSIN/ARCCOS at ±1, ARGCH at 1,
// ARGTH at ±1, always for HASARD) its evaluation fails (ErreurCalcul true), never a NaN.
// Null if memory runs out.
//
// Each built-in has its rule in Derivee.cpp: a built-in added to the table needs one there,
// else its derivative always fails.
std::unique_ptr<TExpression> Derive(const TExpression& F, const double* X);

// True if F calls HASARD somewhere: such a formula is never differentiable.
bool ContientHasard(const TExpression& F);
