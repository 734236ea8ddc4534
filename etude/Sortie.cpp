/*
 * Turns a finished TEtude into output: tab-separated lines of text, or LaTeX for the tkz-tab
 * package. TexteEtude first builds a TAbscisses, so that an abscissa reads the same wherever the
 * text shows it, then adds zeros, extremums, gaps in the domain and two grids. LatexEtude draws
 * the same two tables through Tableau, and where there is no table it reuses the text as LaTeX
 * comments. In a row of cells, even indices are abscissae and odd indices the intervals between
 * them; the grids, TabLine and TabVar all rely on that alternation. TabLine and TabVar return the
 * room their labels need with their code, and Tableau sets the spacing from it.
 */
#include "etude/Sortie.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr char Zeros[] = "z\xC3\xA9ros";
// The literal is cut after \xA9 because a hexadecimal escape takes every hex digit that follows:
// the f of "finie" would be read as part of the escape. The same cut is needed before the e that
// ends MotDerivee, but not before the r of Zeros.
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

// A tab goes before each cell, even an empty one, so columns keep their place: "x" with "0", ""
// and "1" gives x, tab, 0, two tabs, 1. With no cells the line is the name alone.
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
    // Gathers the abscissae of the whole study before writing any text, since two can look alike
    // even when they come from different lists. FTextes is filled once here and only read
    // afterwards.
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
        // NaN has to go before the sort: it compares false with everything, which breaks the
        // ordering that std::sort and the map require.
        std::erase_if(formes, [](const TForme& F) { return std::isnan(F.Valeur); });
        std::sort(formes.begin(), formes.end(),
                  [](const TForme& P, const TForme& Q) { return P.Valeur < Q.Valeur; });
        // Equal values are neighbours after the sort, so one form per value remains. Without this,
        // an abscissa present in several lists would count as its own twin below and gain digits
        // for nothing.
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
            // Counted afresh in each pass, as the texts changed in the last one. The counts stay
            // fixed during the pass, so both of two twins get a digit, not just the first.
            std::map<std::string, int> comptes;
            for (const std::string& texte : textes) {
                ++comptes[texte];
            }
            bool pareils = false;
            for (std::size_t i = 0; i < formes.size(); ++i) {
                // For example 0.33333331 and 0.33333334 are both 0.333333 at 6 digits and still
                // alike at 7; at 8 they differ and the next pass stops the loop. An exact form
                // keeps its text and only the approximate ones move. The limit of 17 digits is
                // enough to tell any two doubles apart, and going from 6 to 17 takes 11 passes, so
                // the twelfth finds nothing left to lengthen.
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

    // The lookup is by exact equality of doubles, which works because the forms come from the same
    // study that filled the map. A value that was not collected is written with the default
    // digits, with no check that it differs from the others.
    std::string operator()(const TForme& Forme) const {
        const auto t = FTextes.find(Forme.Valeur);
        return t != FTextes.end() ? t->second : TexteForme(Forme, FSeparateur);
    }

private:
    char FSeparateur;
    std::map<double, std::string> FTextes;
};

// Puts an empty cell between two abscissae, so n of them give 2n - 1 cells and each stands above
// its own column in the rows below.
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
            // The overload that takes the row and the index is needed here: whether a limit has
            // its bar before or after it depends on the neighbouring cell.
            cellules.push_back(TexteCellule(ligne, i, Separateur));
        }
        texte += LigneGrille(ligne.Nom, cellules);
    }
    return texte;
}

std::string Maths(const TForme& Forme, char Separateur) {
    return "$" + LatexForme(Forme, Separateur) + "$";
}

// ---- LaTeX: widths

constexpr double PointsParCm = 28.45;
// \linewidth of a standard article at 10 pt (345 pt).
constexpr double LargeurLigneCm = 12.1;

// The width of LaTeX math at 10 pt, in points, from what the output uses: digits, letters,
// signs, \frac, \sqrt, \infty, \pi, \mathrm{e}, \ln, \approx, \cdot, \; and exponents. An
// estimate (within a tenth or so), which the layout pads.
double LargeurMaths(std::string_view L, double Taille = 1) {
    double largeur = 0;
    bool operande = false; // a number or a letter before: a sign after it is binary
    std::size_t i = 0;
    // Reads one TeX argument at j and moves j past it: the inside of a braced group, or a single
    // character without braces, so \frac{1}{2} and \frac12 give the same two arguments. Inner
    // braces are counted, so a nested group stays whole.
    auto groupe = [&](std::size_t& j) -> std::string_view {
        while (j < L.size() && L[j] == ' ') {
            ++j;
        }
        if (j >= L.size()) {
            return {};
        }
        if (L[j] != '{') {
            return L.substr(j++, 1);
        }
        const std::size_t debut = ++j;
        int profondeur = 1;
        while (j < L.size() && profondeur > 0) {
            profondeur += L[j] == '{' ? 1 : L[j] == '}' ? -1 : 0;
            ++j;
        }
        // j is already past the closing brace, hence the 1 taken off the length.
        return L.substr(debut, j - debut - 1);
    };
    while (i < L.size()) {
        const char c = L[i];
        if (c == '\\') {
            std::size_t j = i + 1;
            while (j < L.size() && std::isalpha(static_cast<unsigned char>(L[j]))) {
                ++j;
            }
            if (j == i + 1 && j < L.size()) {
                ++j; // \; \, \{
            }
            const std::string_view nom = L.substr(i + 1, j - i - 1);
            if (nom == "frac") {
                // The two declarations are evaluated from left to right, and each call moves j, so
                // the numerator is read first.
                const std::string_view haut = groupe(j), bas = groupe(j);
                // The wider of the two parts, in the smaller size, plus 2 points for the ends of
                // the bar: \frac{1}{2} gives 0.7 × 5 + 2 = 5.5 points.
                largeur +=
                    std::max(LargeurMaths(haut, 0.7 * Taille), LargeurMaths(bas, 0.7 * Taille)) +
                    2 * Taille;
            } else if (nom == "sqrt") {
                largeur += LargeurMaths(groupe(j), Taille) + 8.5 * Taille;
            } else if (nom == "mathrm" || nom == "left" || nom == "right") {
                // the group, or the delimiter, follows
            } else if (nom == "mbox" || nom == "text") {
                largeur += 4.8 * Taille * static_cast<double>(groupe(j).size());
            } else if (nom == "infty") {
                largeur += 10 * Taille;
            } else if (nom == "approx") {
                largeur += 13.3 * Taille;
            } else if (nom == "cdot") {
                largeur += 7.8 * Taille;
            } else if (nom == "times") {
                largeur += 13.3 * Taille;
            } else if (nom == ";") {
                largeur += 2.8 * Taille;
            } else if (nom == "," || nom == "|") {
                largeur += 1.7 * Taille;
            } else if (nom.size() >= 2) {
                largeur += (5 * static_cast<double>(nom.size()) + 1.7) * Taille; // \ln, \sin
            } else {
                largeur += 5 * Taille;
            }
            // A sign after one of these is an operator and takes more room. Any other command
            // clears the flag, so the minus in \ln -x counts as a plain sign.
            operande = nom == "infty" || nom == "pi" || nom == "frac" || nom == "sqrt";
            i = j;
            continue;
        }
        if (c == '^' || c == '_') {
            std::size_t j = i + 1;
            // An exponent or index is set smaller and leaves operande alone, so the sign after it
            // is still binary: x^{2}-1 counts 5 + 3.5 + 12.2 + 5 = 25.7 points.
            largeur += LargeurMaths(groupe(j), 0.7 * Taille);
            i = j;
            continue;
        }
        // Braces and spaces print nothing in math mode. The braces of {,} are skipped here too,
        // and only the comma is counted.
        if (c == '{' || c == '}' || c == ' ') {
            ++i;
            continue;
        }
        if (c == '-' || c == '+' || c == '=') {
            // A binary sign has space on both sides, a leading one has none: -1 counts 7.8 + 5 =
            // 12.8 points, x-1 counts 5 + 12.2 + 5 = 22.2.
            largeur += (7.8 + (operande ? 4.4 : 0)) * Taille;
            operande = false;
        } else if (c == '(' || c == ')' || c == '|' || c == '[' || c == ']') {
            largeur += 3.9 * Taille;
            operande = c == ')';
        } else if (c == '.' || c == ',' || c == '\'') {
            largeur += 2.8 * Taille;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            largeur += 5 * Taille; // one character written in UTF-8 (counted once)
            while (i + 1 < L.size() && (static_cast<unsigned char>(L[i + 1]) & 0xC0) == 0x80) {
                ++i;
            }
            operande = true;
        } else {
            largeur += (c == 'm' || c == 'w' ? 8.3 : 5) * Taille;
            operande = true;
        }
        ++i;
    }
    return largeur;
}

// The width in cm of a label "$…$" of tkz-tab.
double LargeurCm(const std::string& Etiquette) {
    std::string_view v = Etiquette;
    // The dollars that Maths adds are not printed, so they are taken off before measuring. The
    // size test keeps a lone "$" from matching as both first and last character.
    if (v.size() >= 2 && v.front() == '$' && v.back() == '$') {
        v = v.substr(1, v.size() - 2);
    }
    return LargeurMaths(v) / PointsParCm;
}

// How far the labels of a row reach beside each abscissa (cm), and the room each interval
// needs for what it holds (a sign, an arrow).
struct TEtendues {
    // For n abscissae, Gauche and Droite hold n entries and Intervalle n - 1. Tableau ignores the
    // extents of a row that does not have these sizes.
    std::vector<double> Gauche, Droite, Intervalle;
};

// The code of a row and the room it takes, filled in the same loop so that entry i of the extents
// belongs to the label written for abscissa i.
struct TCodeLigne {
    std::string Code;
    TEtendues Etendues;
};

// ---- LaTeX: rows

// A row name as LaTeX math: f(x), f'(x), or a factor as typed ("(2x-1)²" gives (2x-1)^{2},
// "LN(x)" \ln(x), "RAC(x)" \sqrt{x}, "ABS(u)" |u|).
std::string LatexNom(std::string_view Nom, char Separateur) {
    std::string code;
    for (std::size_t i = 0; i < Nom.size();) {
        const unsigned char c = static_cast<unsigned char>(Nom[i]);
        // The superscripts ² and ³ are two bytes each in UTF-8, so both are tested together and i
        // moves by 2. At the end of the name substr just returns fewer bytes, and no match
        // follows.
        if (Nom.substr(i, 2) == "\xC2\xB2" || Nom.substr(i, 2) == "\xC2\xB3") {
            code += Nom[i + 1] == '\xB2' ? "^{2}" : "^{3}";
            i += 2;
            continue;
        }
        if (std::isalpha(c)) {
            std::size_t j = i;
            std::string mot;
            while (j < Nom.size() && std::isalpha(static_cast<unsigned char>(Nom[j]))) {
                // In capitals for the comparisons only, so "ln", "Ln" and "LN" are the same word;
                // what is written is put back in small letters.
                mot += static_cast<char>(std::toupper(static_cast<unsigned char>(Nom[j])));
                ++j;
            }
            // Looks past spaces for a parenthesis, so "LN (x)" is a call as well. i goes back to j
            // afterwards, and the main loop then writes the space and the parenthesis.
            std::size_t k = j;
            while (k < Nom.size() && Nom[k] == ' ') {
                ++k;
            }
            const bool appel = k < Nom.size() && Nom[k] == '(';
            if (appel && (mot == "RAC" || mot == "ABS")) {
                // The argument between its parentheses.
                std::size_t fin = k + 1;
                for (int profondeur = 1; fin < Nom.size() && profondeur > 0; ++fin) {
                    profondeur += Nom[fin] == '(' ? 1 : Nom[fin] == ')' ? -1 : 0;
                }
                // fin is one past the closing parenthesis, so the argument has fin - k - 2
                // characters: for "RAC(x)", k = 3 and fin = 6 give 1. For "RAC(" the unsigned
                // subtraction wraps to a huge number, which the test turns into an empty argument.
                // The recursion converts what is inside, so RAC(x²) gives \sqrt{x^{2}}.
                const std::string dedans = LatexNom(
                    Nom.substr(k + 1, fin - k - 2 < Nom.size() ? fin - k - 2 : 0), Separateur);
                code += mot == "RAC" ? "\\sqrt{" + dedans + "}" : "\\left|" + dedans + "\\right|";
                i = fin;
                continue;
            }
            if (appel && (mot == "LN" || mot == "EXP" || mot == "SIN" || mot == "COS" ||
                          mot == "TAN" || mot == "LOG")) {
                std::string petit = mot;
                for (char& l : petit) {
                    l = static_cast<char>(std::tolower(static_cast<unsigned char>(l)));
                }
                // A call has a space or a parenthesis after its word, so the command name cannot
                // run into a following letter.
                code += "\\" + petit;
            } else if (mot == "PI") {
                code += "\\pi ";
            } else if (appel || mot.size() > 1) {
                std::string petit = mot;
                for (char& l : petit) {
                    l = static_cast<char>(std::tolower(static_cast<unsigned char>(l)));
                }
                // An unknown function name is set upright so that it does not read as a product of
                // letters. A longer word that is not a call stays as plain letters.
                code += (appel ? "\\mathrm{" : "") + petit + (appel ? "}" : "");
            } else {
                code += static_cast<char>(std::tolower(static_cast<unsigned char>(mot[0])));
            }
            i = j;
            continue;
        }
        if (c == '^' && i + 1 < Nom.size() && Nom[i + 1] == '(') {
            std::size_t fin = i + 2;
            for (int profondeur = 1; fin < Nom.size() && profondeur > 0; ++fin) {
                profondeur += Nom[fin] == '(' ? 1 : Nom[fin] == ')' ? -1 : 0;
            }
            // The parentheses only delimit the exponent, so braces replace them: x^(n+1) becomes
            // x^{n+1}. With i = 1 and fin = 7 the length is 7 - 1 - 3 = 3.
            code += "^{" + LatexNom(Nom.substr(i + 2, fin - i - 3), Separateur) + "}";
            i = fin;
            continue;
        }
        if (c == '^') {
            std::size_t fin = i + 1;
            while (fin < Nom.size() &&
                   (std::isdigit(static_cast<unsigned char>(Nom[fin])) || Nom[fin] == '.' ||
                    Nom[fin] == ',' || (fin == i + 1 && Nom[fin] == '-'))) {
                ++fin;
            }
            // TeX raises only one character after ^ unless there are braces: x^12 has to become
            // x^{12}. A minus is accepted just as the first character, so x^2-1 stops after the 2.
            code += "^{" + std::string(Nom.substr(i + 1, fin - i - 1)) + "}";
            i = fin;
            continue;
        }
        if (c == '*') {
            // The space ends the command name; without it a letter after the sign would join it,
            // as in \timesx.
            code += "\\times ";
        } else if (c == ',' || (c == '.' && Separateur == ',')) {
            // In math mode TeX treats a bare comma as punctuation and adds a space after it, which
            // would split 0,5. The braces prevent this.
            code += "{,}";
        } else if (c == ' ') {
            // Math mode ignores plain spaces, so a typed one has to become an explicit thin space.
            code += "\\,";
        } else if (c < 0x80) {
            code += static_cast<char>(c);
        }
        ++i;
    }
    return code;
}

// The code of one abscissa or interval of \tkzTabLine.
std::string CodeLigne(const TCellule& Cellule, bool Abscisse) {
    switch (Cellule.Genre) {
    case TGenreCellule::Zero:
        // The code z is for an abscissa, where tkz-tab marks the zero on the vertical line. In an
        // interval, where f is 0 all along, the 0 is written as ordinary math.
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

// One list entry per cell, empty ones included, as tkz-tab places them by position: an empty cell,
// minus, zero, plus and an empty cell give \tkzTabLine{, -, z, +, }. Signs are narrow, so their
// extents are fixed amounts and not measured.
TCodeLigne TabLine(const TLigneTableau& Ligne) {
    TCodeLigne ligne;
    ligne.Code = "\\tkzTabLine{";
    for (std::size_t i = 0; i < Ligne.Cellules.size(); ++i) {
        ligne.Code += (i > 0 ? ", " : "") + CodeLigne(Ligne.Cellules[i], i % 2 == 0);
        if (i % 2 == 0) {
            ligne.Etendues.Gauche.push_back(0.15);
            ligne.Etendues.Droite.push_back(0.15);
        } else {
            ligne.Etendues.Intervalle.push_back(0.4);
        }
    }
    ligne.Code += "}\n";
    return ligne;
}

// The height ('+' top, '-' bottom) an arrow asks for at its left end (Depart) or right end; 0
// for a constant arrow or none.
char Hauteur(const TCellule* Fleche, bool Depart) {
    // Null stands for the missing neighbour of the first or last abscissa.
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

// The variations of f: each value at the top or the bottom where its arrows ask for it
// (tkz-tab's +/ and -/), the two limits beside a forbidden value or a jump on either side of its
// double bar (+D-, -D+, +D+…), a single limit beside the bar at an excluded end (D+, -D), a hatched
// part after a value (+H), and a value between two arrows of the same direction on the arrow
// itself (\tkzTabIma).
TCodeLigne TabVar(const TLigneTableau& Ligne, char Separateur) {
    const std::vector<TCellule>& c = Ligne.Cellules;
    // n abscissae and n - 1 intervals make 2n - 1 cells, so this gives n.
    const std::size_t colonnes = (c.size() + 1) / 2;
    TCodeLigne ligne;
    TEtendues& e = ligne.Etendues;
    ligne.Code = "\\tkzTabVar{";
    std::string images;
    // The height at which the previous abscissa left the curve, on the right side of its bar if it
    // had one. Only an arrow that asks for no height of its own uses it.
    char precedente = '-';
    constexpr double Barre = 0.12; // from a double bar to the label beside it
    for (std::size_t j = 0; j < colonnes; ++j) {
        const TCellule& cellule = c[2 * j];
        const TCellule* gauche = j > 0 ? &c[2 * j - 1] : nullptr;
        const TCellule* droite = j + 1 < colonnes ? &c[2 * j + 1] : nullptr;
        const bool hachureAvant = gauche && gauche->Genre == TGenreCellule::Hachure;
        const bool hachureApres = droite && droite->Genre == TGenreCellule::Hachure;
        // hg is the height wanted by the arrow that arrives, hd by the one that leaves, and 0
        // means no demand. A hatched neighbour has no arrow, so it never sets a height.
        char hg = hachureAvant ? 0 : Hauteur(gauche, false);
        char hd = hachureApres ? 0 : Hauteur(droite, true);
        if (hg == 0 && gauche && !hachureAvant) {
            hg = precedente; // a constant arrow stays level
        }
        if (hd == 0 && droite && !hachureApres) {
            // An arrow that asks for nothing, such as a constant one, starts level with the value
            // reached from the left, or at the top when nothing arrives.
            hd = hg != 0 ? hg : '+';
        }
        if (droite != nullptr) {
            const bool fleche = droite->Genre == TGenreCellule::Monte ||
                                droite->Genre == TGenreCellule::Descend ||
                                droite->Genre == TGenreCellule::Constante;
            // An arrow needs more length than an empty or hatched interval to remain visible
            // between two labels.
            e.Intervalle.push_back(fleche ? 0.7 : 0.3);
        }
        std::string element;
        double eg = 0, ed = 0;
        if (cellule.Genre == TGenreCellule::Limites) {
            std::string droiteTexte = LatexForme(cellule.Droite, Separateur);
            if (cellule.Au) {
                droiteTexte += "\\;(" + LatexForme(*cellule.Au, Separateur) + ")";
            }
            const std::string gaucheTexte = Maths(cellule.Valeur, Separateur);
            // For a function like 1/x at 0, falling on both sides, the first arrow ends at the
            // bottom and the second starts at the top. That gives -D+, with the left limit and
            // then the right one.
            element = std::string(1, hg ? hg : '+') + "D" + (hd ? hd : '+') + "/ " + gaucheTexte +
                      " / $" + droiteTexte + "$";
            // Each limit lies wholly on its own side of the double bar, so its full width counts,
            // not half of it as for a centred label.
            eg = LargeurCm(gaucheTexte) + Barre;
            ed = LargeurCm("$" + droiteTexte + "$") + Barre;
            precedente = hd ? hd : '+';
        } else {
            std::string valeur = Maths(cellule.Valeur, Separateur);
            if (cellule.Au) {
                // An end where f jumps: the limit from inside, then the value.
                valeur = "$" + LatexForme(cellule.Valeur, Separateur) + "\\;(" +
                         LatexForme(*cellule.Au, Separateur) + ")$";
            }
            const double l = LargeurCm(valeur);
            eg = ed = l / 2;
            // First or last of its part of the domain, not necessarily of the table: a hatched
            // interval cuts the row into separate parts.
            const bool premiere = gauche == nullptr || hachureAvant;
            const bool derniere = droite == nullptr || hachureApres;
            char h = hg ? hg : hd ? hd : '+';
            if (cellule.Limite && premiere) {
                h = hd ? hd : '+';
                // The bar comes before the value, so the field for the left label is left empty
                // and the whole label extends to the right.
                element = std::string("D") + h + "/ / " + valeur;
                eg = Barre;
                ed = l + Barre;
            } else if (cellule.Limite && derniere) {
                element = std::string(1, h) + "D" + (hachureApres ? "H" : "") + "/ " + valeur;
                eg = l + Barre;
                ed = Barre;
            } else if (hg && hd && hg != hd) {
                // Between two arrows of the same direction: on the arrow itself.
                element = "R/";
                // The arguments are the columns where the arrow starts and ends, then the one
                // where the value goes. tkz-tab counts columns from 1 and j from 0, so j = 1 gives
                // {1}{3}{2}. The value is placed this way because the arriving and leaving arrows
                // ask for opposite heights here.
                images += "\\tkzTabIma{" + std::to_string(j) + "}{" + std::to_string(j + 2) + "}{" +
                          std::to_string(j + 1) + "}{" + valeur + "}\n";
                h = hd;
            } else {
                element = std::string(1, h) + (hachureApres ? "H" : "") + "/ " + valeur;
            }
            precedente = h;
        }
        e.Gauche.push_back(eg);
        e.Droite.push_back(ed);
        ligne.Code += (j > 0 ? ", " : "") + element;
    }
    // \tkzTabIma is a command of its own and cannot stand inside the list, so these wait until
    // \tkzTabVar is closed.
    ligne.Code += "}\n" + images;
    return ligne;
}

// One table in a tikzpicture: the width of the names' column and the space between two
// abscissae from what the rows hold (lgt, espcl, deltacl), so that no two labels meet and no
// label meets an arrow; scaled to the line where it would be wider.
std::string Tableau(const TTableau& T, bool Variations, char Separateur) {
    std::vector<TCodeLigne> lignes;
    for (std::size_t r = 0; r < T.Lignes.size(); ++r) {
        // In the variations table only the last row holds values and arrows; the rows above it
        // hold signs and go through TabLine.
        const bool var = Variations && r + 1 == T.Lignes.size();
        lignes.push_back(var ? TabVar(T.Lignes[r], Separateur) : TabLine(T.Lignes[r]));
    }
    // The x row.
    TEtendues x;
    std::vector<std::string> abscisses;
    for (const TForme& a : T.Abscisses) {
        abscisses.push_back(Maths(a, Separateur));
        const double l = LargeurCm(abscisses.back());
        x.Gauche.push_back(l / 2);
        x.Droite.push_back(l / 2);
    }
    // The test keeps the unsigned 0 - 1 from wrapping when there are no abscissae.
    x.Intervalle.assign(T.Abscisses.size() > 0 ? T.Abscisses.size() - 1 : 0, 0.3);
    const std::size_t n = T.Abscisses.size();
    double espcl = 1.2;
    double bord = 0.5; // deltacl: from the names' column to the first abscissa
    std::vector<const TEtendues*> toutes{&x};
    for (const TCodeLigne& l : lignes) {
        toutes.push_back(&l.Etendues);
    }
    for (const TEtendues* e : toutes) {
        // With n = 0 no row passes this test, so front() and back() below are never called on an
        // empty vector.
        if (e->Gauche.size() != n || e->Droite.size() != n || e->Intervalle.size() + 1 != n) {
            continue;
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // tkz-tab has one spacing for the whole table, so the tightest gap of any row decides.
            // A label reaching 0.4 cm, an arrow of 0.7 and a next label reaching 0.5 need 0.4 +
            // 0.7 + 0.5 + 0.25 = 1.85 cm.
            espcl = std::max(espcl, e->Droite[i] + e->Intervalle[i] + e->Gauche[i + 1] + 0.25);
        }
        // deltacl applies at both ends of the table, so the first label's left half and the last
        // label's right half both count.
        bord = std::max({bord, e->Gauche.front() + 0.2, e->Droite.back() + 0.2});
    }
    double noms = LargeurMaths("x") / PointsParCm;
    std::string init;
    for (std::size_t r = 0; r < T.Lignes.size(); ++r) {
        // These two skip LatexNom, which would take f for an unknown function and set it upright
        // as \mathrm{f}.
        const std::string nom = T.Lignes[r].Nom == "f(x)" || T.Lignes[r].Nom == "f'(x)"
                                    ? T.Lignes[r].Nom
                                    : LatexNom(T.Lignes[r].Nom, Separateur);
        noms = std::max(noms, LargeurMaths(nom) / PointsParCm);
        const bool var = Variations && r + 1 == T.Lignes.size();
        // The row of arrows gets twice the height of the others, to leave space between a value at
        // the top and one at the bottom.
        init += ", $" + nom + "$ / " + (var ? "2" : "1");
    }
    const double lgt = std::max(1.5, noms + 0.8);
    auto cm = [](double V) {
        char tampon[32];
        // Rounded up to a tenth, never down, so that the written length is not shorter than the
        // room computed: 1.85 gives 1.9.
        std::snprintf(tampon, sizeof tampon, "%.1f", std::ceil(V * 10) / 10);
        return std::string(tampon);
    };
    std::string code = "\\begin{tikzpicture}\n\\tkzTabInit[lgt=" + cm(lgt) +
                       ", espcl=" + cm(espcl) + ", deltacl=" + cm(bord) + "]{$x$ / 1" + init + "}{";
    for (std::size_t i = 0; i < n; ++i) {
        code += (i > 0 ? ", " : "") + abscisses[i];
    }
    code += "}\n";
    for (const TCodeLigne& l : lignes) {
        code += l.Code;
    }
    code += "\\end{tikzpicture}";
    // The names' column, a margin at each end and n - 1 gaps. At the minimum sizes, 7 abscissae
    // give 1.5 + 1 + 7.2 = 9.7 cm, just over the 9.68 cm that triggers the scaling code.
    const double largeur = lgt + 2 * bord + espcl * static_cast<double>(n > 0 ? n - 1 : 0);
    if (largeur > 0.8 * LargeurLigneCm) {
        // Scaled down to the line when wider (the width is only estimated here).
        return "% \\resizebox : paquet graphicx (que tikz charge) ; le tableau est r\xC3\xA9"
               "duit \xC3\xA0 la largeur de la ligne s'il la d\xC3\xA9passe.\n"
               "\\noindent\\resizebox{\\ifdim\\width>\\linewidth\\linewidth\\else\\width\\fi}{!}{%"
               "\n" +
               code + "}\n";
    }
    return code + "\n";
}

} // namespace

// The text of a cell on its own. An empty cell and a hatched one both give nothing, and the bar
// beside a single limit is left to the overload that knows the row.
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
        // When f also has a value of its own at the point, it follows the limit in parentheses.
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

// Tells on which side of a single limit the double bar is written. The start of a part is
// recognised as in TabVar, by no cell or a hatched one before it, so text and LaTeX agree. An
// index past the end gives Aucune.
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

// Uses the French notation, where an excluded end has its bracket turned outwards: ]0 ; 1] leaves
// out 0 and keeps 1. The semicolon stays clear of a decimal comma.
std::string TexteIntervalle(const TIntervalle& Intervalle, char Separateur) {
    return (Intervalle.DeInclus ? "[" : "]") + TexteForme(Intervalle.De, Separateur) + " ; " +
           TexteForme(Intervalle.A, Separateur) + (Intervalle.AInclus ? "]" : "[");
}

namespace {

// Same notation as TexteIntervalle, but the ends go through TAbscisses, so they match the texts of
// the grids and keep the extra digits given to close neighbours.
std::string Intervalle(const TIntervalle& I, const TAbscisses& Abscisse) {
    return (I.DeInclus ? "[" : "]") + Abscisse(I.De) + " ; " + Abscisse(I.A) +
           (I.AInclus ? "]" : "[");
}

std::string Parties(const std::vector<TIntervalle>& Liste, const TAbscisses& Abscisse) {
    std::string parties;
    for (const TIntervalle& partie : Liste) {
        // The first part brings its own leading space, so callers append the result directly to
        // their label.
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

// The advice to give an interval appears only when an end of the study is infinite. There is no
// line break at the end; both callers add it.
std::string MessageOscillations(const TEtude& Etude) {
    const bool infini = std::isinf(Etude.A) || std::isinf(Etude.B);
    return std::string(Oscillations) + (infini ? DonnezUnIntervalle : "");
}

std::string TexteEtude(const TEtude& Etude, char Separateur, std::string_view Derivee) {
    // Built before the tests because the very first exit already writes intervals with it.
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
        // An interval of zeros is ordered by its left end, which places it among the single zeros.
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
    // With no interval in the domain there is nothing to tabulate, so the study ends with the list
    // of isolated points and the grids are skipped.
    if (Etude.Domaine.empty()) {
        return texte + LigneGrille(DefinieSeulement, Points(Etude.Isolees, abscisse));
    }
    if (!Etude.Isolees.empty()) {
        texte += LigneGrille(PointsIsoles, Points(Etude.Isolees, abscisse));
    }
    texte += "signes\n" + Grille(Etude.Signes, Separateur, abscisse);
    // The derivative is written only when the caller passes its text, just ahead of the
    // variations.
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
            // If no line break is left, fin is npos: substr then takes the rest, and debut is set
            // to the end to stop the loop.
            const std::size_t fin = commentaire.find('\n', debut);
            std::string ligne = commentaire.substr(debut, fin - debut);
            for (char& c : ligne) {
                c = c == '\t' ? ' ' : c;
            }
            // Each line needs its own %, as a LaTeX comment ends with its line. Tabs become
            // spaces.
            code += "% " + ligne + '\n';
            debut = fin == std::string::npos ? commentaire.size() : fin + 1;
        }
        return code;
    }
    // Reached only when f is defined. A variations table with fewer than two rows is not drawn
    // either and gives the same message.
    if (Etude.Oscillations || Etude.Variations.Lignes.size() < 2) {
        return "% " + MessageOscillations(Etude) + '\n';
    }
    return Tableau(Etude.Signes, false, Separateur) + "\n\\medskip\n\n" +
           Tableau(Etude.Variations, true, Separateur);
}
