#pragma once
// The study written out: the lines of the command line (UTF-8, tab-separated grid rows) and the
// tkz-tab code of the tableau de signes and the tableau de variations.

#include "etude/Etude.h"

#include <string>
#include <string_view>

// "0", "||", "+", "↗", "-∞||+∞", "0||1 (1)", a value; an undefined interval is empty.
std::string TexteCellule(const TCellule& Cellule, char Separateur);
// Where a limit cell of a variations row (f undefined at that end of a piece of the domain) gets
// its double bar: before the value at the start of a piece ("||-∞", LN(x) at 0), after it at the
// end ("+∞||"); none for any other cell.
enum class TBarreLimite { Aucune, Avant, Apres };
TBarreLimite CoteBarre(const TLigneTableau& Ligne, std::size_t I);
// Cell I of the row with that bar.
std::string TexteCellule(const TLigneTableau& Ligne, std::size_t I, char Separateur);
// "trop d'oscillations", and on a half-line or ℝ "trop d'oscillations : donnez un intervalle".
std::string MessageOscillations(const TEtude& Etude);
// "[-1 ; 0[", "]0 ; 5]".
std::string TexteIntervalle(const TIntervalle& Intervalle, char Separateur);

// The zeros, the extremums, the undefined parts, then the grid of both tables, one line each;
// a line "dérivée<TAB>Derivee" (UTF-8) before the tableau de variations when Derivee is not empty.
std::string TexteEtude(const TEtude& Etude, char Separateur, std::string_view Derivee = {});

// Two tikzpicture environments (no preamble) for \usepackage{tkz-tab}, values in exact forms.
std::string LatexEtude(const TEtude& Etude, char Separateur);
