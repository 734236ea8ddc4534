/*
 * Splits the text of a formula into the factors of its product or quotient, then adds one row per
 * factor to the tableau de signes of the whole function. The two halves are joined by the caller,
 * which supplies a name and a finished study for each row it wants. The merge first widens the
 * abscissae with the points the factors need, then rebuilds f's row on them, then fills each
 * factor's row, because these rows copy the hatching from f's. Points of separate studies are
 * matched within a tolerance, since the same zero may be computed slightly differently in each.
 */
#include "etude/Facteurs.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

namespace {

// Whether E reads the variable at X.
bool DependDe(const TExpression& E, const double* X) {
    if (E.Nature == TNatureNoeud::Variable) {
        // The variable is recognised by the address it reads, not by its name.
        return static_cast<const TExprVariable&>(E).Adresse == X;
    }
    for (std::uint8_t i = 1; i <= E.NbFils; ++i) {
        if (const TExpression* fils = E.Fils(i); fils != nullptr && DependDe(*fils, X)) {
            return true;
        }
    }
    return false;
}

// Two abscissae of two studies that stand for the same point.
bool Meme(double A, double B) {
    if (A == B) {
        return true;
    }
    // The tolerance is absolute up to 1 and relative beyond: 1000 and 1000.0000005 differ by 5E-7,
    // under 1E-6, so they are one point. An infinity matches only itself, through the equality
    // above.
    return std::isfinite(A) && std::isfinite(B) &&
           std::abs(A - B) <= 1E-9 * std::max({1.0, std::abs(A), std::abs(B)});
}

// The interval I of the table's abscissae with X[I] < x < X[I + 1]; X.size() when there is
// none (x is an abscissa, or outside).
std::size_t IntervalleDe(const std::vector<TForme>& X, double x) {
    for (std::size_t i = 0; i + 1 < X.size(); ++i) {
        // X must be increasing. A point within the tolerance of an abscissa counts as that
        // abscissa and not as interior, which keeps this search consistent with ColonneDe.
        if (X[i].Valeur < x && x < X[i + 1].Valeur && !Meme(X[i].Valeur, x) &&
            !Meme(X[i + 1].Valeur, x)) {
            return i;
        }
    }
    return X.size();
}

// The abscissa of the table that is x; X.size() when there is none.
std::size_t ColonneDe(const std::vector<TForme>& X, double x) {
    for (std::size_t i = 0; i < X.size(); ++i) {
        if (Meme(X[i].Valeur, x)) {
            return i;
        }
    }
    return X.size();
}

// A point strictly between two abscissae, either of which may be infinite.
double Entre(double L, double R) {
    if (std::isinf(L) && std::isinf(R)) {
        return 0;
    }
    if (std::isinf(L)) {
        // The step grows with the end so that the point stays clearly apart from it: an end at 5
        // gives 0, an end at 0.5 gives -0.5.
        return R - std::max(1.0, std::abs(R));
    }
    if (std::isinf(R)) {
        return L + std::max(1.0, std::abs(L));
    }
    return std::midpoint(L, R);
}

TCellule Cellule(TGenreCellule Genre) {
    TCellule c;
    c.Genre = Genre;
    return c;
}

} // namespace

// Reads the factors one after the other with LitPuissance and keeps those that depend on X. The
// result is empty for a sum, for text that does not parse, and when fewer than two factors are
// kept.
std::vector<TFacteurFormule> FacteursFormule(std::string_view Texte, TTableSymboles& Table,
                                             const double* X) {
    // Letters are folded one for one in a copy, so the positions returned also hold in Texte. They
    // start at 1 and fin is one past the factor: in 2*X*(X+1), the 2 is dropped, X is 3 to 4 and
    // (X+1) is 5 to 10.
    std::string plie(Texte.substr(0, std::min(Texte.size(), LongueurMaxTexte)));
    for (char& c : plie) {
        c = Majuscule(c);
    }
    std::vector<TFacteurFormule> facteurs;
    std::size_t position = 1;
    bool diviseur = false;
    for (bool premier = true;; premier = false) {
        SauteBlancs(plie, position);
        const char c = CaractereEn(plie, position);
        if (!premier) {
            if (c == '\0') {
                break;
            }
            if (c == '+' || c == '-' || c == ')') {
                return {}; // a sum, not a product
            }
            // Worked out again for each factor, so a slash marks just the one right after it: in
            // A/B*C, B divides and C multiplies. With no operator the position stays put and the
            // next factor is read as an implicit product.
            diviseur = c == '/';
            if (c == '*' || c == '/') {
                ++position;
            }
        }
        // A minus before a factor is the constant -1.
        SauteBlancs(plie, position);
        while (CaractereEn(plie, position) == '-') {
            ++position;
            SauteBlancs(plie, position);
        }
        const std::size_t debut = position;
        std::unique_ptr<TExpression> arbre = LitPuissance(plie, position, &Table);
        if (CodeErreur != 0 || !arbre) {
            if (CodeErreur != 0) {
                MessageErreur(); // read, so that later compiles start clean
            }
            return {};
        }
        std::size_t fin = position;
        while (fin > debut && (CaractereEn(plie, fin - 1) == ' ')) {
            --fin;
        }
        // Constant factors, the -1 of a minus included, get no entry, so the signs of the kept
        // factors may multiply to the opposite of f's sign.
        if (DependDe(*arbre, X)) {
            facteurs.push_back({debut, fin, diviseur, std::move(arbre)});
        }
    }
    if (facteurs.size() < 2) {
        return {};
    }
    return facteurs;
}

// Gives the text of a factor without outer blanks or enclosing parentheses, however many pairs are
// nested: ((X+1)) becomes X+1.
std::string NomFacteur(std::string_view Tape) {
    while (!Tape.empty() && Tape.front() == ' ') {
        Tape.remove_prefix(1);
    }
    while (!Tape.empty() && Tape.back() == ' ') {
        Tape.remove_suffix(1);
    }
    // The outer parentheses, when the first one closes at the end.
    while (Tape.size() >= 2 && Tape.front() == '(' && Tape.back() == ')') {
        int profondeur = 0;
        std::size_t ferme = 0;
        for (std::size_t i = 0; i < Tape.size(); ++i) {
            profondeur += Tape[i] == '(' ? 1 : Tape[i] == ')' ? -1 : 0;
            if (profondeur == 0) {
                ferme = i;
                break;
            }
        }
        // In (X+1)(X-2) the first parenthesis closes at index 4 of 10 characters, so the outer two
        // are not a pair and must stay. If it never closes, ferme is still 0 and the loop stops
        // too.
        if (ferme + 1 != Tape.size()) {
            break;
        }
        Tape = Tape.substr(1, Tape.size() - 2);
        while (!Tape.empty() && Tape.front() == ' ') {
            Tape.remove_prefix(1);
        }
        while (!Tape.empty() && Tape.back() == ' ') {
            Tape.remove_suffix(1);
        }
    }
    return std::string(Tape);
}

// Rebuilds E.Signes with the factors' rows above f's. It is all or nothing: one factor with no
// study, or with too many oscillations, leaves the table as it was.
void AjouteLignesFacteurs(TEtude& E, const std::vector<TLigneFacteur>& Facteurs) {
    TTableau& table = E.Signes;
    if (Facteurs.empty() || table.Lignes.empty() || table.Abscisses.size() < 2) {
        return;
    }
    for (const TLigneFacteur& f : Facteurs) {
        if (f.Etude == nullptr || f.Etude->Oscillations) {
            return;
        }
    }
    // Copies of the old layout, read until the end: cell 2i belongs to abscissa i and cell 2i + 1
    // to the interval after it. f's row is the last one.
    const std::vector<TForme> anciennes = table.Abscisses;
    const std::vector<TCellule> cellulesF = table.Lignes.back().Cellules;
    const double debut = anciennes.front().Valeur, fin = anciennes.back().Valeur;
    // The columns a factor needs: where it is 0 or undefined, inside f's table and not in a part
    // where f is undefined.
    std::vector<TForme> abscisses = anciennes;
    for (const TLigneFacteur& f : Facteurs) {
        const TTableau& s = f.Etude->Signes;
        if (s.Lignes.empty()) {
            continue;
        }
        const std::vector<TCellule>& c = s.Lignes.front().Cellules;
        for (std::size_t i = 0; i < s.Abscisses.size(); ++i) {
            const double x = s.Abscisses[i].Valeur;
            // The search runs on the growing list, so a zero shared by two factors adds one column
            // only. The ends of f's table are never added again.
            if (c[2 * i].Genre == TGenreCellule::Vide || !std::isfinite(x) || !(x > debut) ||
                !(x < fin) || ColonneDe(abscisses, x) < abscisses.size()) {
                continue;
            }
            // The lookup uses the old abscissae, because cellulesF is indexed by them and not by
            // the widened list.
            const std::size_t dans = IntervalleDe(anciennes, x);
            if (dans < anciennes.size() &&
                cellulesF[2 * dans + 1].Genre == TGenreCellule::Hachure) {
                continue;
            }
            abscisses.push_back(s.Abscisses[i]);
        }
    }
    // New points were appended at the end; the interval searches and the cell layout need
    // increasing order.
    std::sort(abscisses.begin(), abscisses.end(),
              [](const TForme& P, const TForme& Q) { return P.Valeur < Q.Valeur; });
    // f's row on the new columns: a new point takes nothing, or 0 inside an interval of zeros.
    TLigneTableau ligneF{table.Lignes.back().Nom, {}};
    const std::size_t n = abscisses.size();
    for (std::size_t j = 0; j < n; ++j) {
        const double x = abscisses[j].Valeur;
        const std::size_t colonne = ColonneDe(anciennes, x);
        if (colonne < anciennes.size()) {
            ligneF.Cellules.push_back(cellulesF[2 * colonne]);
        } else {
            const std::size_t dans = IntervalleDe(anciennes, x);
            const bool zero =
                dans < anciennes.size() && cellulesF[2 * dans + 1].Genre == TGenreCellule::Zero;
            ligneF.Cellules.push_back(Cellule(zero ? TGenreCellule::Zero : TGenreCellule::Vide));
        }
        if (j + 1 < n) {
            // Each new interval lies within an old one and takes its cell. With old abscissae -5,
            // 0, 5 and a new column at 2, the midpoints 1 and 3.5 both fall in ]0 ; 5[ and copy
            // the same sign.
            const std::size_t dans = IntervalleDe(anciennes, Entre(x, abscisses[j + 1].Valeur));
            ligneF.Cellules.push_back(dans < anciennes.size() ? cellulesF[2 * dans + 1]
                                                              : Cellule(TGenreCellule::Vide));
        }
    }
    std::vector<TLigneTableau> lignes;
    for (const TLigneFacteur& f : Facteurs) {
        const TTableau& s = f.Etude->Signes;
        const std::vector<TCellule> vide;
        const std::vector<TCellule>& c = s.Lignes.empty() ? vide : s.Lignes.front().Cellules;
        TLigneTableau ligne{f.Nom, {}};
        for (std::size_t j = 0; j < n; ++j) {
            const double x = abscisses[j].Valeur;
            TGenreCellule point = TGenreCellule::Vide;
            if (std::isfinite(x)) {
                const std::size_t colonne = ColonneDe(s.Abscisses, x);
                const std::size_t dans = IntervalleDe(s.Abscisses, x);
                if (colonne < s.Abscisses.size()) {
                    point = c[2 * colonne].Genre;
                } else if (dans < s.Abscisses.size() &&
                           c[2 * dans + 1].Genre == TGenreCellule::Zero) {
                    // A column brought by f or another factor may fall inside an interval where
                    // this factor is 0; its own study has no abscissa there, so the 0 comes from
                    // the interval.
                    point = TGenreCellule::Zero;
                }
            }
            ligne.Cellules.push_back(Cellule(point == TGenreCellule::Zero ? TGenreCellule::Zero
                                             : point == TGenreCellule::Barre
                                                 ? TGenreCellule::Barre
                                                 : TGenreCellule::Vide));
            if (j + 1 == n) {
                continue;
            }
            TGenreCellule sur = TGenreCellule::Vide;
            // Hatching in f's row wins over the factor's own sign, even where the factor is
            // defined.
            if (ligneF.Cellules[2 * j + 1].Genre == TGenreCellule::Hachure) {
                sur = TGenreCellule::Hachure;
            } else {
                const std::size_t dans =
                    IntervalleDe(s.Abscisses, Entre(x, abscisses[j + 1].Valeur));
                if (dans < s.Abscisses.size()) {
                    sur = c[2 * dans + 1].Genre;
                }
            }
            ligne.Cellules.push_back(Cellule(sur));
        }
        lignes.push_back(std::move(ligne));
    }
    // f's row goes back in last place, where the code above looks for it.
    lignes.push_back(std::move(ligneF));
    // Abscissae and rows are replaced together, so that each row keeps 2n + 1 cells for n
    // intervals.
    table.Abscisses = std::move(abscisses);
    table.Lignes = std::move(lignes);
}
