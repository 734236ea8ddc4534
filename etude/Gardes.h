#pragma once
// The guards of a formula: each operation of its tree (and of its derivative's) that is defined
// or smooth only while its argument u keeps off some levels — a divisor and the argument of LN,
// LOG, RAC, ABS or of a real power off 0, that of ARCSIN, ARCCOS, ARGTH off ±1, ARGCH off 1,
// ENT, FRAC and a real power's exponent off the whole numbers, ARRONDI off the halves, TAN off
// π/2 + kπ. Where u reaches a level, f may start or stop being defined, jump, or have a corner:
// those abscissae are the candidates of the study, wherever its samples fall.

#include "engine/Moteur.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

enum class TGenreGarde : std::uint8_t {
    Zero,        // u = 0
    PlusMoinsUn, // u = -1 or u = 1
    Un,          // u = 1
    Entiers,     // u a whole number
    Demis,       // u = k + 1/2
    Tangente     // u = π/2 + kπ
};

struct TGarde {
    TGenreGarde Genre = TGenreGarde::Zero;
    const TExpression* Argument = nullptr; // u, a node of the tree the guard was found in
    const TExpression* Noeud = nullptr;    // the guarded operation (TAN(u) for Tangente)
};

// The guards of F and of its derivative D (may be null) with respect to the variable at X; one
// per argument (the same u under two operations of the same kind gives one guard), none for an
// argument that does not depend on x.
std::vector<TGarde> CollecteGardes(const TExpression& F, const TExpression* D, const double* X);

// Whether two trees compute the same thing node for node.
bool MemeArbre(const TExpression& A, const TExpression& B);

// A copy of F where every sub-tree equal to the guard's argument reads *Niveau instead (for
// Tangente, every TAN of it fails): F where u is exactly at a level. Null if memory runs out.
std::unique_ptr<TExpression> CopieForcee(const TExpression& F, const TGarde& Garde,
                                         const double* Niveau);

// Whether U is at a level of the guard.
bool EstNiveau(TGenreGarde Genre, double U);
// The level nearest to U.
double NiveauProche(TGenreGarde Genre, double U);
// The levels strictly between U1 and U2 (either order), in the order from U1 to U2; empty with
// Trop set when there are more than Max.
std::vector<double> NiveauxEntre(TGenreGarde Genre, double U1, double U2, std::size_t Max,
                                 bool& Trop);
// Whether U1 and U2 stand differently among the levels: a level lies between them, or one of
// them is at a level and the other is not.
bool NiveauEntre(TGenreGarde Genre, double U1, double U2);
