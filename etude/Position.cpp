/*
 * Two curves are compared by studying a single function, f - g, over [a ; b]. Difference builds
 * that function so that it carries its own guards, probes and one-sided limits, and EtudiePosition
 * passes it to Etudie. The zeros found become the intersections, and Morceaux reads the sign row
 * to get the pieces where f is above or below g. LignePosition and TextePosition then turn the
 * filled TPosition into UTF-8 text and compute nothing new.
 */
#include "etude/Position.h"

#include "etude/Fonction.h"
#include "etude/Sortie.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <tuple>

namespace {

constexpr char Union[] = " \xE2\x88\xAA ";
constexpr char Vide[] = "\xE2\x88\x85";

// The pieces of [a ; b] where the sign row shows Signe: an interval cell of that sign, each end
// excluded where the row holds something (a zero, a bar) and included where it holds nothing
// (an end of [a ; b], an end of the domain where f - g is defined); two such cells around an
// empty abscissa cell are one piece.
std::vector<TIntervalle> Morceaux(const TTableau& Signes, TGenreCellule Signe) {
    std::vector<TIntervalle> morceaux;
    if (Signes.Lignes.empty()) {
        return morceaux;
    }
    // Cells alternate: c[2i] belongs to abscissa i and c[2i + 1] to the interval between abscissae
    // i and i + 1, so n abscissae need 2n - 1 cells. With -3, -1, 2, 3 and the signs +, -, +
    // between them, zeros at -1 and 2 give [-3 ; -1[ and ]2 ; 3] for Plus.
    const std::vector<TCellule>& c = Signes.Lignes.front().Cellules;
    const std::size_t n = Signes.Abscisses.size();
    // Guards the indexing below. With n = 0 the unsigned 2n - 1 wraps to a huge number, which no
    // cell count equals, so that case returns here too.
    if (c.size() != 2 * n - 1 || n < 2) {
        return morceaux;
    }
    bool ouvert = false;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (c[2 * i + 1].Genre != Signe) {
            ouvert = false;
            continue;
        }
        // An end at infinity is never included.
        if (!ouvert) {
            morceaux.push_back(
                {Signes.Abscisses[i], Signes.Abscisses[i + 1],
                 c[2 * i].Genre == TGenreCellule::Vide && std::isfinite(Signes.Abscisses[i].Valeur),
                 false});
        }
        // Runs for a piece just opened as well as for one being extended: the right end and its
        // inclusion are rewritten at each step, so a joined piece keeps its first De and takes the
        // last A.
        morceaux.back().A = Signes.Abscisses[i + 1];
        const bool libreApres = c[2 * i + 2].Genre == TGenreCellule::Vide;
        morceaux.back().AInclus = libreApres && std::isfinite(Signes.Abscisses[i + 1].Valeur);
        // An abscissa holding nothing joins this piece to the next one of the same sign.
        ouvert = libreApres;
    }
    return morceaux;
}

} // namespace

// Every closure captures F and G, or the guard and the other function, by value, because the
// result outlives the references passed in.
TFonctionNumerique Difference(const TFonctionNumerique& F, const TFonctionNumerique& G) {
    auto moins = [](const std::optional<double>& f, const std::optional<double>& g) {
        return f && g ? std::optional<double>(*f - *g) : std::nullopt;
    };
    TFonctionNumerique d{[F, G, moins](double x) {
                             // G is evaluated only where F is defined; the same holds for the
                             // derivative below.
                             const std::optional<double> f = F.Valeur(x);
                             return f ? moins(f, G.Valeur(x)) : std::nullopt;
                         },
                         [F, G, moins](double x) {
                             const std::optional<double> f = F.Derivee(x);
                             return f ? moins(f, G.Derivee(x)) : std::nullopt;
                         }};
    // The guards of f with g as it is, then those of g with f as it is.
    for (const auto& [U, V, Signe] : {std::tuple{&F, &G, 1.0}, std::tuple{&G, &F, -1.0}}) {
        // A guard of g yields u, to be subtracted from f, so the factor -1 restores the order:
        // with u = 5 and f(x) = 7, -1 · (5 - 7) = 2, which is f - u. Copying the guard first keeps
        // its other members, such as Genre, and only the two functions are replaced.
        for (const TGardeNumerique& garde : U->Gardes) {
            TGardeNumerique g = garde;
            const TFonctionNumerique autre = *V;
            const double signe = Signe;
            g.Valeur = [garde, autre, signe](double x, double n) {
                const std::optional<double> u = garde.Valeur(x, n);
                const std::optional<double> v = u ? autre.Valeur(x) : std::nullopt;
                return u && v ? std::optional<double>(signe * (*u - *v)) : std::nullopt;
            };
            g.Derivee = [garde, autre, signe](double x, double n) -> std::optional<double> {
                // A guard may come without a derivative; calling an empty std::function would
                // throw, so the result is then undefined.
                const std::optional<double> u = garde.Derivee ? garde.Derivee(x, n) : std::nullopt;
                const std::optional<double> v = u ? autre.Derivee(x) : std::nullopt;
                return u && v ? std::optional<double>(signe * (*u - *v)) : std::nullopt;
            };
            d.Gardes.push_back(std::move(g));
        }
    }
    auto sondes = [](const std::function<TSondage(double)>& SF,
                     const std::function<TSondage(double)>& SG) -> std::function<TSondage(double)> {
        // Without both probes the combined one stays empty, so a caller can still test for its
        // absence.
        if (!SF || !SG) {
            return {};
        }
        return [SF, SG](double x) {
            const TSondage f = SF(x), g = SG(x);
            TSondage s;
            if (!f.Definie || !g.Definie) {
                return s;
            }
            s.Definie = true;
            s.Valeur = f.Valeur - g.Valeur;
            // The errors add up even though the values are subtracted; the last term covers the
            // rounding of the subtraction itself, at most 2^-53 of the result.
            s.Erreur = f.Erreur + g.Erreur + 1.2E-16 * std::abs(s.Valeur);
            // When the difference is exactly 0, the signs kept by the operands decide: an
            // underflowed positive f (Signe 1) against a true zero g (Signe 0) gives 1, while
            // equal signs give 0, a real zero.
            const int signe = s.Valeur > 0 ? 1 : s.Valeur < 0 ? -1 : f.Signe - g.Signe;
            s.Signe = static_cast<std::int8_t>(signe > 0 ? 1 : signe < 0 ? -1 : 0);
            return s;
        };
    };
    if (F.Code && G.Code) {
        d.Code = [F, G](double x) {
            const std::uint8_t f = F.Code(x);
            // The first nonzero code wins, f's before g's; 0 is returned only when both give 0.
            return f != 0 ? f : G.Code(x);
        };
    }
    d.SondeValeur = sondes(F.SondeValeur, G.SondeValeur);
    d.SondeDerivee = sondes(F.SondeDerivee, G.SondeDerivee);
    if (F.ParLimites && G.ParLimites) {
        d.ParLimites = [F, G](double x) {
            const TNombreDerive f = F.ParLimites(x), g = G.ParLimites(x);
            TNombreDerive n;
            if (f.Genre == TGenreNombreDerive::Indefini ||
                g.Genre == TGenreNombreDerive::Indefini) {
                return n;
            }
            // The difference counts as differentiable only if both functions are. Gauche and
            // Droite stay empty otherwise, so no one-sided limits are reported.
            n.Genre =
                f.Genre == TGenreNombreDerive::Derivable && g.Genre == TGenreNombreDerive::Derivable
                    ? TGenreNombreDerive::Derivable
                    : TGenreNombreDerive::NonDerivable;
            n.Valeur = f.Valeur - g.Valeur;
            return n;
        };
    }
    return d;
}

TPosition EtudiePosition(const TFonctionNumerique& F, const TFonctionNumerique& G, double A,
                         double B) {
    TPosition position;
    position.Difference = Etudie(Difference(F, G), A, B);
    // Renaming comes before the early return, so the row carries its name even when no pieces are
    // derived.
    for (TLigneTableau& ligne : position.Difference.Signes.Lignes) {
        ligne.Nom = NomLigneDifference;
    }
    // Intersections, Dessus and Dessous stay empty here, while Difference keeps the study for the
    // caller to inspect.
    if (!position.Difference.Definie || position.Difference.Oscillations) {
        return position;
    }
    position.Intersections = position.Difference.Zeros;
    position.Dessus = Morceaux(position.Difference.Signes, TGenreCellule::Plus);
    position.Dessous = Morceaux(position.Difference.Signes, TGenreCellule::Moins);
    return position;
}

TPosition EtudiePosition(const TFonctionEtudiee& F, const TFonctionEtudiee& G, double A, double B) {
    return EtudiePosition(NumeriqueDe(F), NumeriqueDe(G), A, B);
}

std::string LignePosition(const TPosition& Position, bool Dessus, char Separateur) {
    std::string ligne = Dessus ? "Cf au-dessus de Cg sur " : "Cf au-dessous de Cg sur ";
    const std::vector<TIntervalle>& morceaux = Dessus ? Position.Dessus : Position.Dessous;
    if (morceaux.empty()) {
        return ligne + Vide;
    }
    // An approximate bound says so.
    auto borne = [Separateur](const TForme& F) {
        return (F.Approchee() ? "\xE2\x89\x88" : "") + TexteForme(F, Separateur);
    };
    for (std::size_t i = 0; i < morceaux.size(); ++i) {
        const TIntervalle& m = morceaux[i];
        // A bracket turned outwards excludes its bound: De = -3 included and A = -1 excluded give
        // "[-3 ; -1[".
        ligne += (i > 0 ? Union : "") + std::string(m.DeInclus ? "[" : "]") + borne(m.De) + " ; " +
                 borne(m.A) + (m.AInclus ? "]" : "[");
    }
    return ligne;
}

std::string TextePosition(const TPosition& Position, char Separateur) {
    std::string texte = "intersections";
    for (const TForme& x : Position.Intersections) {
        texte += '\t' + TexteForme(x, Separateur);
    }
    texte += '\n';
    const TTableau& signes = Position.Difference.Signes;
    if (!signes.Lignes.empty()) {
        texte += "position\nx";
        for (std::size_t i = 0; i < signes.Abscisses.size(); ++i) {
            // Two tabs between abscissae leave an empty column above each interval cell, so
            // abscissa i lines up with cell 2i of the rows below.
            texte += (i > 0 ? "\t\t" : "\t") + TexteForme(signes.Abscisses[i], Separateur);
        }
        texte += '\n';
        for (const TLigneTableau& ligne : signes.Lignes) {
            texte += ligne.Nom;
            for (const TCellule& cellule : ligne.Cellules) {
                texte += '\t' + TexteCellule(cellule, Separateur);
            }
            texte += '\n';
        }
    }
    // Both lines are written even without a sign table; an empty list then shows as the empty set.
    return texte + LignePosition(Position, true, Separateur) + '\n' +
           LignePosition(Position, false, Separateur) + '\n';
}
