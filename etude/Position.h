#pragma once
// The relative position of two curves on [a ; b]: where f and g meet (the zeros of f - g,
// refined as the study refines zeros), the tableau de signes of f - g, and the pieces of the
// interval where Cf lies above or below Cg.

#include "etude/Etude.h"

#include <string>
#include <vector>

struct TPosition {
    TEtude Difference;                 // the study of f - g (its Signes row renamed "f(x)-g(x)")
    std::vector<TForme> Intersections; // abscissae where f = g, in order
    std::vector<TIntervalle> Dessus;   // f > g
    std::vector<TIntervalle> Dessous;  // f < g
};

// The name of the sign row of f - g.
inline constexpr char NomLigneDifference[] = "f(x)-g(x)";

// f - g and its derivative, undefined where either f or g is.
TFonctionNumerique Difference(const TFonctionNumerique& F, const TFonctionNumerique& G);

TPosition EtudiePosition(const TFonctionNumerique& F, const TFonctionNumerique& G, double A,
                         double B);
TPosition EtudiePosition(const TFonctionEtudiee& F, const TFonctionEtudiee& G, double A, double B);

// "Cf au-dessus de Cg sur [-3 ; -1[ ∪ ]2 ; 3]" (Dessus true) or "Cf au-dessous de Cg sur …";
// "… sur ∅" when there is no such piece. UTF-8, no line end.
std::string LignePosition(const TPosition& Position, bool Dessus, char Separateur);

// The command line's lines: "intersections" with the abscissae, the section "position" laid out
// like "signes", then the two lines of LignePosition.
std::string TextePosition(const TPosition& Position, char Separateur);
