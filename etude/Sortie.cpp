#include "etude/Sortie.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr char Zeros[] = "z\xC3\xA9ros";
constexpr char NonDefinie[] = "non d\xC3\xA9"
                              "finie sur";
constexpr char Oscillations[] = "trop d'oscillations";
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

std::string LigneAbscisses(const TTableau& Tableau, char Separateur) {
    std::vector<std::string> cellules;
    for (std::size_t i = 0; i < Tableau.Abscisses.size(); ++i) {
        if (i > 0) {
            cellules.emplace_back();
        }
        cellules.push_back(TexteForme(Tableau.Abscisses[i], Separateur));
    }
    return LigneGrille("x", cellules);
}

std::string Grille(const TTableau& Tableau, char Separateur) {
    std::string texte = LigneAbscisses(Tableau, Separateur);
    for (const TLigneTableau& ligne : Tableau.Lignes) {
        std::vector<std::string> cellules;
        for (const TCellule& cellule : ligne.Cellules) {
            cellules.push_back(TexteCellule(cellule, Separateur));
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
            const std::string valeur = Maths(cellule.Valeur, Separateur);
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
        return TexteForme(Cellule.Valeur, Separateur);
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

std::string TexteIntervalle(const TIntervalle& Intervalle, char Separateur) {
    return (Intervalle.DeInclus ? "[" : "]") + TexteForme(Intervalle.De, Separateur) + " ; " +
           TexteForme(Intervalle.A, Separateur) + (Intervalle.AInclus ? "]" : "[");
}

std::string TexteEtude(const TEtude& Etude, char Separateur, std::string_view Derivee) {
    std::string parties;
    for (const TIntervalle& partie : Etude.Indefinie) {
        parties += (parties.empty() ? " " : Union) + TexteIntervalle(partie, Separateur);
    }
    if (!Etude.Definie) {
        return NonDefinie + parties + '\n';
    }
    if (Etude.Oscillations) {
        return std::string(Oscillations) + '\n';
    }
    std::vector<std::string> zeros;
    for (const TForme& zero : Etude.Zeros) {
        zeros.push_back(TexteForme(zero, Separateur));
    }
    std::string texte = LigneGrille(Zeros, zeros);
    for (const TExtremum& extremum : Etude.Extremums) {
        texte +=
            LigneGrille(extremum.Maximum ? "maximum" : "minimum",
                        {TexteForme(extremum.X, Separateur), TexteForme(extremum.Y, Separateur)});
    }
    if (!parties.empty()) {
        texte += NonDefinie + parties + '\n';
    }
    texte += "signes\n" + Grille(Etude.Signes, Separateur);
    if (!Derivee.empty()) {
        texte += LigneGrille(MotDerivee, {std::string(Derivee)});
    }
    texte += "variations\n" + Grille(Etude.Variations, Separateur);
    return texte;
}

std::string LatexEtude(const TEtude& Etude, char Separateur) {
    if (!Etude.Definie || Etude.Oscillations || Etude.Variations.Lignes.size() < 2) {
        return "";
    }
    std::string code = "\\begin{tikzpicture}\n" + TabInit(Etude.Signes, Separateur) +
                       TabLine(Etude.Signes.Lignes[0]) + "\\end{tikzpicture}\n\n";
    code += "\\begin{tikzpicture}\n" + TabInit(Etude.Variations, Separateur) +
            TabLine(Etude.Variations.Lignes[0]) + TabVar(Etude.Variations.Lignes[1], Separateur) +
            "\\end{tikzpicture}\n";
    return code;
}
