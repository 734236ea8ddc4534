#pragma once
// The table of values of the command line: x, f(x) and optionally f'(x), one line per abscissa,
// evaluated exactly as the window evaluates the curve, M and the tangent.

#include "app/modele/Saisie.h"

#include <QString>

#include <csignal>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

struct TDemandeTableau {
    QString Formule;      // as typed, before the window's own preparation of the text
    std::string De = "0"; // the bounds and the step as typed, with a decimal point
    std::string A = "0";
    std::string Pas = "1";
    bool Derivee = false;
    TListeParametres Parametres = {}; // --param a=2 ...
    char Nom = 'f';                   // the function's name in the header: g for a session's "g(x)"
};

// The exit status of a table stopped by SIGINT or SIGTERM (128 + SIGINT, as shells report it).
inline constexpr int CodeTableauInterrompu = 130;

// Calls Ligne with each abscissa of the table, in order, until it returns false. De, A and Pas
// are read as exact decimals: row k, for k from 0 while De + k*Pas <= A (exactly), is the double
// nearest to the exact decimal De + k*Pas. Returns the French message of wrong bounds or step
// (a step not above 0, A below De, a step so small that two successive rows would be the same
// double), nothing otherwise. The rows are produced one at a time: the table may be endless in
// practice, never large in memory.
std::optional<std::string> ParcourtAbscisses(std::string_view De, std::string_view A,
                                             std::string_view Pas,
                                             const std::function<bool(double)>& Ligne);

// Writes the table to Sortie (UTF-8, tab-separated, the regional decimal separator), row by row,
// and returns the exit status: 0, 1 for wrong bounds or step, 2 for a formula that does not
// compile, CodeTableauInterrompu once Arret becomes non-zero (between two whole rows). Each
// failure writes its French message, one line, to Erreurs.
int ImprimeTableau(const TDemandeTableau& Demande, std::ostream& Sortie, std::ostream& Erreurs,
                   const volatile std::sig_atomic_t* Arret = nullptr);
