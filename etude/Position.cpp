#include "etude/Position.h"

#include "etude/Fonction.h"
#include "etude/Sortie.h"

#include <cstddef>
#include <optional>

namespace {

constexpr char Union[] = " \xE2\x88\xAA ";
constexpr char Vide[] = "\xE2\x88\x85";

TFonctionNumerique Numerique(const TFonctionEtudiee& F) {
    return {[&F](double x) { return F.Valeur(x); }, [&F](double x) { return F.Derivee(x); }};
}

// The pieces of [a ; b] where the sign row shows Signe: an interval cell of that sign, each end
// excluded where the row holds something (a zero, a bar) and included where it holds nothing
// (an end of [a ; b], an end of the domain where f - g is defined); two such cells around an
// empty abscissa cell are one piece.
std::vector<TIntervalle> Morceaux(const TTableau& Signes, TGenreCellule Signe) {
    std::vector<TIntervalle> morceaux;
    if (Signes.Lignes.empty()) {
        return morceaux;
    }
    const std::vector<TCellule>& c = Signes.Lignes.front().Cellules;
    const std::size_t n = Signes.Abscisses.size();
    if (c.size() != 2 * n - 1 || n < 2) {
        return morceaux;
    }
    bool ouvert = false;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (c[2 * i + 1].Genre != Signe) {
            ouvert = false;
            continue;
        }
        if (!ouvert) {
            morceaux.push_back({Signes.Abscisses[i], Signes.Abscisses[i + 1],
                                c[2 * i].Genre == TGenreCellule::Vide, false});
        }
        morceaux.back().A = Signes.Abscisses[i + 1];
        const bool libreApres = c[2 * i + 2].Genre == TGenreCellule::Vide;
        morceaux.back().AInclus = libreApres;
        // An abscissa holding nothing joins this piece to the next one of the same sign.
        ouvert = libreApres;
    }
    return morceaux;
}

} // namespace

TFonctionNumerique Difference(const TFonctionNumerique& F, const TFonctionNumerique& G) {
    return {[F, G](double x) -> std::optional<double> {
                const std::optional<double> f = F.Valeur(x);
                if (!f) {
                    return std::nullopt;
                }
                const std::optional<double> g = G.Valeur(x);
                if (!g) {
                    return std::nullopt;
                }
                return *f - *g;
            },
            [F, G](double x) -> std::optional<double> {
                const std::optional<double> f = F.Derivee(x);
                if (!f) {
                    return std::nullopt;
                }
                const std::optional<double> g = G.Derivee(x);
                if (!g) {
                    return std::nullopt;
                }
                return *f - *g;
            }};
}

TPosition EtudiePosition(const TFonctionNumerique& F, const TFonctionNumerique& G, double A,
                         double B) {
    TPosition position;
    position.Difference = Etudie(Difference(F, G), A, B);
    for (TLigneTableau& ligne : position.Difference.Signes.Lignes) {
        ligne.Nom = NomLigneDifference;
    }
    if (!position.Difference.Definie || position.Difference.Oscillations) {
        return position;
    }
    position.Intersections = position.Difference.Zeros;
    position.Dessus = Morceaux(position.Difference.Signes, TGenreCellule::Plus);
    position.Dessous = Morceaux(position.Difference.Signes, TGenreCellule::Moins);
    return position;
}

TPosition EtudiePosition(const TFonctionEtudiee& F, const TFonctionEtudiee& G, double A, double B) {
    return EtudiePosition(Numerique(F), Numerique(G), A, B);
}

std::string LignePosition(const TPosition& Position, bool Dessus, char Separateur) {
    std::string ligne = Dessus ? "Cf au-dessus de Cg sur " : "Cf au-dessous de Cg sur ";
    const std::vector<TIntervalle>& morceaux = Dessus ? Position.Dessus : Position.Dessous;
    if (morceaux.empty()) {
        return ligne + Vide;
    }
    for (std::size_t i = 0; i < morceaux.size(); ++i) {
        ligne += (i > 0 ? Union : "") + TexteIntervalle(morceaux[i], Separateur);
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
    return texte + LignePosition(Position, true, Separateur) + '\n' +
           LignePosition(Position, false, Separateur) + '\n';
}
