#pragma once
// The study towards -∞ and +∞: on ]-∞ ; b], [a ; +∞[ or ℝ the zeros and extremums are searched on
// windows [-R ; R] (R = 10, 100, … up to 1E15, each window sampled evenly near 0 and by decades
// beyond, so that a larger window keeps every sample of the smaller ones), until the last decade
// adds nothing and f keeps its definedness and the signs of f and f' from R on; the limits at
// infinity then come from the values of f beyond R, up to 1E300.

#include "etude/Etude.h"

#include <optional>

// Largest R of the search.
inline constexpr double RayonMaxInfini = 1E15;

// The study of F on [A ; B] where A is -∞ or B is +∞ (A < B).
TEtude EtudieVersInfini(const TFonctionNumerique& F, double A, double B);

// The limit of f towards Cote·∞ (Cote 1 or -1) from its values at Depuis·10^(k/2), k = 0, 1, …
// up to 1E300 or the first one where f is undefined: ±∞ where |f| grows without bound (even as
// slowly as LN(x)), the simplest number within the spread of the last values where they settle,
// "pas de limite" where they keep oscillating. A NaN value where f is not defined at Depuis.
TForme LimiteInfinie(const TFonctionNumerique& F, double Depuis);

// The first abscissa beyond Depuis towards Cote·∞, and before Jusqu'a, where f becomes defined
// or undefined, or f or f' changes its sign (beyond rounding), from samples 50 a decade: nothing
// when f keeps them all.
std::optional<double> ChangementAuDela(const TFonctionNumerique& F, double Depuis, double Jusqua);

// The last abscissa towards Cote·∞, starting from Depuis, before f or f' overflows the doubles
// (EXP(x) beyond 709.78): nothing when neither does before RayonMaxInfini.
std::optional<double> Horizon(const TFonctionNumerique& F, double Depuis, int Cote);
