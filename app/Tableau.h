#pragma once
// The table of values of the command line: x, f(x) and optionally f'(x), one line per abscissa,
// evaluated exactly as the window evaluates the curve, M and the tangent.

#include <QString>

#include <cstddef>
#include <iosfwd>
#include <optional>

// Most lines a table may hold.
inline constexpr std::size_t LignesTableauMax = 100000;

struct TDemandeTableau {
    QString Formule; // as typed, before the window's own preparation of the text
    double De = 0;
    double A = 0;
    double Pas = 1;
    bool Derivee = false;
};

// Number of abscissas De, De + Pas, De + Pas + Pas, ... (repeated addition) up to A, A itself
// counted when reached within a millionth of a step or within the rounding of the additions.
// Nothing when Pas is not above 0 or when the table would need more than LignesTableauMax lines
// (or the step no longer moves the abscissa).
std::optional<std::size_t> NombreLignesTableau(double De, double A, double Pas);

// Writes the table to Sortie (UTF-8, tab-separated, the regional decimal separator) and returns
// the exit status: 0, 1 for wrong bounds or step, 2 for a formula that does not compile. Each
// failure writes its French message, one line, to Erreurs.
int ImprimeTableau(const TDemandeTableau& Demande, std::ostream& Sortie, std::ostream& Erreurs);
