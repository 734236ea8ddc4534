#include "etude/Sortie.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr char Zeros[] = "z\xC3\xA9ros";
constexpr char NonDefinie[] = "non d\xC3\xA9"
                              "finie sur";
constexpr char NonDefinieEn[] = "non d\xC3\xA9"
                                "finie en";
constexpr char PointsIsoles[] = "points isol\xC3\xA9s";
constexpr char DefinieSeulement[] = "d\xC3\xA9"
                                    "finie seulement en";
constexpr char Oscillations[] = "trop d'oscillations";
constexpr char DonnezUnIntervalle[] = " : donnez un intervalle";
constexpr char MotDerivee[] = "d\xC3\xA9riv\xC3\xA9"
                              "e";
constexpr char Union[] = " \xE2\x88\xAA ";

std::string LigneGrille(const std::string& Nom, const std::vector<std::string>& Cellules) {
    std::string ligne = Nom;
    for (const std::string& cellule : Cellules) {
        ligne += '\t' + cellule;
    }
    return ligne + '\n';
}

// The texts of the abscissae of a study: two different abscissae never alike (an approximate
// one takes more digits until it differs from its neighbours).
class TAbscisses {
public:
    TAbscisses(const TEtude& Etude, char Separateur) : FSeparateur(Separateur) {
        std::vector<TForme> formes;
        auto ajoute = [&](const std::vector<TForme>& Liste) {
            formes.insert(formes.end(), Liste.begin(), Liste.end());
        };
        ajoute(Etude.Zeros);
        ajoute(Etude.Interdites);
        ajoute(Etude.Isolees);
        ajoute(Etude.Signes.Abscisses);
        ajoute(Etude.Variations.Abscisses);
        for (const TExtremum& e : Etude.Extremums) {
            formes.push_back(e.X);
        }
        for (const std::vector<TIntervalle>* liste :
             {&Etude.ZerosIntervalles, &Etude.Indefinie, &Etude.Domaine}) {
            for (const TIntervalle& i : *liste) {
                formes.push_back(i.De);
                formes.push_back(i.A);
            }
        }
        std::erase_if(formes, [](const TForme& F) { return std::isnan(F.Valeur); });
        std::sort(formes.begin(), formes.end(),
                  [](const TForme& P, const TForme& Q) { return P.Valeur < Q.Valeur; });
        formes.erase(
            std::unique(formes.begin(), formes.end(),
                        [](const TForme& P, const TForme& Q) { return P.Valeur == Q.Valeur; }),
            formes.end());
        std::vector<int> chiffres(formes.size(), 6);
        std::vector<std::string> textes(formes.size());
        for (std::size_t i = 0; i < formes.size(); ++i) {
            textes[i] = TexteForme(formes[i], Separateur);
        }
        // Every text written by more than one abscissa: its approximate ones take one more
        // digit, until no two are alike.
        for (int passe = 0; passe < 12; ++passe) {
            std::map<std::string, int> comptes;
            for (const std::string& texte : textes) {
                ++comptes[texte];
            }
            bool pareils = false;
            for (std::size_t i = 0; i < formes.size(); ++i) {
                if (comptes[textes[i]] > 1 && formes[i].Approchee() && chiffres[i] < 17) {
                    pareils = true;
                    textes[i] = TexteForme(formes[i], Separateur, ++chiffres[i]);
                }
            }
            if (!pareils) {
                break;
            }
        }
        for (std::size_t i = 0; i < formes.size(); ++i) {
            FTextes[formes[i].Valeur] = textes[i];
        }
    }

    std::string operator()(const TForme& Forme) const {
        const auto t = FTextes.find(Forme.Valeur);
        return t != FTextes.end() ? t->second : TexteForme(Forme, FSeparateur);
    }

private:
    char FSeparateur;
    std::map<double, std::string> FTextes;
};

std::string LigneAbscisses(const TTableau& Tableau, const TAbscisses& Abscisse) {
    std::vector<std::string> cellules;
    for (std::size_t i = 0; i < Tableau.Abscisses.size(); ++i) {
        if (i > 0) {
            cellules.emplace_back();
        }
        cellules.push_back(Abscisse(Tableau.Abscisses[i]));
    }
    return LigneGrille("x", cellules);
}

std::string Grille(const TTableau& Tableau, char Separateur, const TAbscisses& Abscisse) {
    std::string texte = LigneAbscisses(Tableau, Abscisse);
    for (const TLigneTableau& ligne : Tableau.Lignes) {
        std::vector<std::string> cellules;
        for (std::size_t i = 0; i < ligne.Cellules.size(); ++i) {
            cellules.push_back(TexteCellule(ligne, i, Separateur));
        }
        texte += LigneGrille(ligne.Nom, cellules);
    }
    return texte;
}

std::string Maths(const TForme& Forme, char Separateur) {
    return "$" + LatexForme(Forme, Separateur) + "$";
}

// The code of one abscissa or interval of \tkzTabLine.
std::string CodeLigne(const TCellule& Cellule, bool Abscisse) {
    switch (Cellule.Genre) {
    case TGenreCellule::Zero:
        return Abscisse ? "z" : "$0$";
    case TGenreCellule::Barre:
        return "d";
    case TGenreCellule::Plus:
        return "+";
    case TGenreCellule::Moins:
        return "-";
    case TGenreCellule::Hachure:
        return "h";
    default:
        return "";
    }
}

std::string TabLine(const TLigneTableau& Ligne) {
    std::string code = "\\tkzTabLine{";
    for (std::size_t i = 0; i < Ligne.Cellules.size(); ++i) {
        code += (i > 0 ? ", " : "") + CodeLigne(Ligne.Cellules[i], i % 2 == 0);
    }
    return code + "}\n";
}

std::string TabInit(const TTableau& Tableau, char Separateur) {
    std::string code = "\\tkzTabInit[espcl=2]{$x$ / 1";
    for (const TLigneTableau& ligne : Tableau.Lignes) {
        code += ", $" + ligne.Nom + "$ / " +
                (ligne.Nom == "f(x)" && Tableau.Lignes.size() > 1 ? "2" : "1");
    }
    code += "}{";
    for (std::size_t i = 0; i < Tableau.Abscisses.size(); ++i) {
        code += (i > 0 ? ", " : "") + Maths(Tableau.Abscisses[i], Separateur);
    }
    return code + "}\n";
}

// The height ('+' top, '-' bottom) an arrow asks for at its left end (Depart) or right end; 0
// for a constant arrow or none.
char Hauteur(const TCellule* Fleche, bool Depart) {
    if (Fleche == nullptr) {
        return 0;
    }
    if (Fleche->Genre == TGenreCellule::Monte) {
        return Depart ? '-' : '+';
    }
    if (Fleche->Genre == TGenreCellule::Descend) {
        return Depart ? '+' : '-';
    }
    return 0;
}

std::string TabVar(const TLigneTableau& Ligne, char Separateur) {
    const std::vector<TCellule>& c = Ligne.Cellules;
    const std::size_t colonnes = (c.size() + 1) / 2;
    std::string code = "\\tkzTabVar{";
    std::string images;
    char precedente = '-';
    for (std::size_t j = 0; j < colonnes; ++j) {
        const TCellule& cellule = c[2 * j];
        const TCellule* gauche = j > 0 ? &c[2 * j - 1] : nullptr;
        const TCellule* droite = j + 1 < colonnes ? &c[2 * j + 1] : nullptr;
        const bool hachureAvant = gauche && gauche->Genre == TGenreCellule::Hachure;
        const bool hachureApres = droite && droite->Genre == TGenreCellule::Hachure;
        char hg = hachureAvant ? 0 : Hauteur(gauche, false);
        char hd = hachureApres ? 0 : Hauteur(droite, true);
        if (hg == 0 && gauche && !hachureAvant) {
            hg = precedente; // a constant arrow stays level
        }
        if (hd == 0 && droite && !hachureApres) {
            hd = hg != 0 ? hg : '+';
        }
        std::string element;
        if (cellule.Genre == TGenreCellule::Limites) {
            std::string droiteTexte = LatexForme(cellule.Droite, Separateur);
            if (cellule.Au) {
                droiteTexte += "\\;(" + LatexForme(*cellule.Au, Separateur) + ")";
            }
            element = std::string(1, hg ? hg : '+') + "D" + (hd ? hd : '+') + "/ " +
                      Maths(cellule.Valeur, Separateur) + " / $" + droiteTexte + "$";
            precedente = hd ? hd : '+';
        } else {
            std::string valeur = Maths(cellule.Valeur, Separateur);
            if (cellule.Au) {
                // An end where f jumps: the limit from inside, then the value.
                valeur = "$" + LatexForme(cellule.Valeur, Separateur) + "\\;(" +
                         LatexForme(*cellule.Au, Separateur) + ")$";
            }
            const bool premiere = gauche == nullptr || hachureAvant;
            const bool derniere = droite == nullptr || hachureApres;
            char h = hg ? hg : hd ? hd : '+';
            if (cellule.Limite && premiere) {
                h = hd ? hd : '+';
                element = std::string("D") + h + "/ / " + valeur;
            } else if (cellule.Limite && derniere) {
                element = std::string(1, h) + "D" + (hachureApres ? "H" : "") + "/ " + valeur;
            } else if (hg && hd && hg != hd) {
                // Between two arrows of the same direction: on the arrow itself.
                element = "R/";
                images += "\\tkzTabIma{" + std::to_string(j) + "}{" + std::to_string(j + 2) + "}{" +
                          std::to_string(j + 1) + "}{" + valeur + "}\n";
                h = hd;
            } else {
                element = std::string(1, h) + (hachureApres ? "H" : "") + "/ " + valeur;
            }
            precedente = h;
        }
        code += (j > 0 ? ", " : "") + element;
    }
    return code + "}\n" + images;
}

} // namespace

std::string TexteCellule(const TCellule& Cellule, char Separateur) {
    switch (Cellule.Genre) {
    case TGenreCellule::Vide:
    case TGenreCellule::Hachure:
        return "";
    case TGenreCellule::Zero:
        return "0";
    case TGenreCellule::Barre:
        return "||";
    case TGenreCellule::Plus:
        return "+";
    case TGenreCellule::Moins:
        return "-";
    case TGenreCellule::Monte:
        return "\xE2\x86\x97";
    case TGenreCellule::Descend:
        return "\xE2\x86\x98";
    case TGenreCellule::Constante:
        return "\xE2\x86\x92";
    case TGenreCellule::Valeur:
        return TexteForme(Cellule.Valeur, Separateur) +
               (Cellule.Au ? " (" + TexteForme(*Cellule.Au, Separateur) + ")" : "");
    case TGenreCellule::Limites: {
        std::string texte =
            TexteForme(Cellule.Valeur, Separateur) + "||" + TexteForme(Cellule.Droite, Separateur);
        if (Cellule.Au) {
            texte += " (" + TexteForme(*Cellule.Au, Separateur) + ")";
        }
        return texte;
    }
    }
    return "";
}

TBarreLimite CoteBarre(const TLigneTableau& Ligne, std::size_t I) {
    const std::vector<TCellule>& c = Ligne.Cellules;
    if (I >= c.size() || c[I].Genre != TGenreCellule::Valeur || !c[I].Limite) {
        return TBarreLimite::Aucune;
    }
    const bool debut = I == 0 || c[I - 1].Genre == TGenreCellule::Hachure;
    return debut ? TBarreLimite::Avant : TBarreLimite::Apres;
}

std::string TexteCellule(const TLigneTableau& Ligne, std::size_t I, char Separateur) {
    const std::string texte = TexteCellule(Ligne.Cellules[I], Separateur);
    switch (CoteBarre(Ligne, I)) {
    case TBarreLimite::Avant:
        return "||" + texte;
    case TBarreLimite::Apres:
        return texte + "||";
    case TBarreLimite::Aucune:
        break;
    }
    return texte;
}

std::string TexteIntervalle(const TIntervalle& Intervalle, char Separateur) {
    return (Intervalle.DeInclus ? "[" : "]") + TexteForme(Intervalle.De, Separateur) + " ; " +
           TexteForme(Intervalle.A, Separateur) + (Intervalle.AInclus ? "]" : "[");
}

namespace {

std::string Intervalle(const TIntervalle& I, const TAbscisses& Abscisse) {
    return (I.DeInclus ? "[" : "]") + Abscisse(I.De) + " ; " + Abscisse(I.A) +
           (I.AInclus ? "]" : "[");
}

std::string Parties(const std::vector<TIntervalle>& Liste, const TAbscisses& Abscisse) {
    std::string parties;
    for (const TIntervalle& partie : Liste) {
        parties += (parties.empty() ? " " : Union) + Intervalle(partie, Abscisse);
    }
    return parties;
}

std::vector<std::string> Points(const std::vector<TForme>& Liste, const TAbscisses& Abscisse) {
    std::vector<std::string> points;
    for (const TForme& x : Liste) {
        points.push_back(Abscisse(x));
    }
    return points;
}

} // namespace

std::string MessageOscillations(const TEtude& Etude) {
    const bool infini = std::isinf(Etude.A) || std::isinf(Etude.B);
    return std::string(Oscillations) + (infini ? DonnezUnIntervalle : "");
}

std::string TexteEtude(const TEtude& Etude, char Separateur, std::string_view Derivee) {
    const TAbscisses abscisse(Etude, Separateur);
    if (!Etude.Definie) {
        return NonDefinie + Parties(Etude.Indefinie, abscisse) + '\n';
    }
    if (Etude.Oscillations) {
        return MessageOscillations(Etude) + '\n';
    }
    // The zeros in order, single ones and intervals.
    std::vector<std::pair<double, std::string>> zeros;
    for (const TForme& zero : Etude.Zeros) {
        zeros.emplace_back(zero.Valeur, abscisse(zero));
    }
    for (const TIntervalle& zero : Etude.ZerosIntervalles) {
        zeros.emplace_back(zero.De.Valeur, Intervalle(zero, abscisse));
    }
    std::stable_sort(zeros.begin(), zeros.end(),
                     [](const auto& P, const auto& Q) { return P.first < Q.first; });
    std::vector<std::string> textes;
    for (const auto& zero : zeros) {
        textes.push_back(zero.second);
    }
    std::string texte = LigneGrille(Zeros, textes);
    for (const TExtremum& extremum : Etude.Extremums) {
        texte += LigneGrille(extremum.Maximum ? "maximum" : "minimum",
                             {abscisse(extremum.X), TexteForme(extremum.Y, Separateur)});
    }
    if (!Etude.Indefinie.empty()) {
        texte += NonDefinie + Parties(Etude.Indefinie, abscisse) + '\n';
    }
    if (!Etude.Interdites.empty()) {
        texte += LigneGrille(NonDefinieEn, Points(Etude.Interdites, abscisse));
    }
    if (Etude.Domaine.empty()) {
        return texte + LigneGrille(DefinieSeulement, Points(Etude.Isolees, abscisse));
    }
    if (!Etude.Isolees.empty()) {
        texte += LigneGrille(PointsIsoles, Points(Etude.Isolees, abscisse));
    }
    texte += "signes\n" + Grille(Etude.Signes, Separateur, abscisse);
    if (!Derivee.empty()) {
        texte += LigneGrille(MotDerivee, {std::string(Derivee)});
    }
    texte += "variations\n" + Grille(Etude.Variations, Separateur, abscisse);
    return texte;
}

std::string LatexEtude(const TEtude& Etude, char Separateur) {
    // Where there is no table, the line that says why, as a LaTeX comment.
    if (!Etude.Definie || (Etude.Domaine.empty() && !Etude.Oscillations)) {
        std::string commentaire;
        for (const char c : TexteEtude(Etude, Separateur)) {
            commentaire += c;
        }
        std::string code;
        std::size_t debut = 0;
        while (debut < commentaire.size()) {
            const std::size_t fin = commentaire.find('\n', debut);
            std::string ligne = commentaire.substr(debut, fin - debut);
            for (char& c : ligne) {
                c = c == '\t' ? ' ' : c;
            }
            code += "% " + ligne + '\n';
            debut = fin == std::string::npos ? commentaire.size() : fin + 1;
        }
        return code;
    }
    if (Etude.Oscillations || Etude.Variations.Lignes.size() < 2) {
        return "% " + MessageOscillations(Etude) + '\n';
    }
    std::string code = "\\begin{tikzpicture}\n" + TabInit(Etude.Signes, Separateur) +
                       TabLine(Etude.Signes.Lignes[0]) + "\\end{tikzpicture}\n\n";
    code += "\\begin{tikzpicture}\n" + TabInit(Etude.Variations, Separateur) +
            TabLine(Etude.Variations.Lignes[0]) + TabVar(Etude.Variations.Lignes[1], Separateur) +
            "\\end{tikzpicture}\n";
    return code;
}
