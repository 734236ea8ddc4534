#pragma once
// The candidate abscissae of a study: where a guard's argument reaches one of its levels on
// [a ; b] (etude/Gardes.h), found from the argument's values at the samples — a change of level
// between two samples, located by a bracketing solver, or a touch (u coming back to a level it
// reaches without crossing it, 1/(x-1)² at 1), found by a local minimum of its distance to the
// level and kept only when u is there within its own rounding of the level.

#include "etude/Gardes.h"
#include "etude/Sonde.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// A guard seen through functions of x, so that a study of f - g can carry the guards of both.
struct TGardeNumerique {
    TGenreGarde Genre = TGenreGarde::Zero;
    std::function<std::optional<double>(double)> Argument;
    std::function<TSondage(double)> Sonde; // the argument's probe
    // f and f' at x with the argument exactly at the level Niveau.
    std::function<std::optional<double>(double x, double Niveau)> Valeur;
    std::function<std::optional<double>(double x, double Niveau)> Derivee;
    // The argument is x itself: its levels are the candidates, with no sampling.
    bool Identite = false;
};

struct TCandidat {
    double X = 0;
    std::size_t Garde = 0;
    double Niveau = 0;
};

// The candidates of the guards at the sorted abscissae Echantillons (a's and b's included),
// sorted by X; the same abscissa once per guard that reaches a level there. False (and no
// candidates) when there are more than Max.
bool ChercheCandidats(const std::vector<TGardeNumerique>& Gardes,
                      const std::vector<double>& Echantillons, std::size_t Max,
                      std::vector<TCandidat>& Candidats);
