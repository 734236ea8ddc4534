/*
 * Turns the values at M, the tangent and the frame into the French texts shown or read out to the
 * user. Numbers go through one format, and equations decide on signs, zeros and ones after
 * rounding, so that the text agrees with the digits it shows. LibellesM gives the separate labels,
 * DescriptionRepere a whole description, and both take the tangent's equation from
 * TexteEquationTangente.
 */
#include "app/dessin/Libelles.h"

#include "app/modele/Modele.h"
#include "platform/Cp1252.h"
#include "platform/Cp1252Utf8.h"
#include "platform/FormatFloat.h"
#include "platform/Regional.h"

#include <cmath>

namespace {

constexpr const char* FormatValeur = "0.######";

// Reads the regional separator at each call, so a text follows the setting in force when it is
// made.
std::string Ecrit(double Valeur) {
    return FormatFloat(FormatValeur, Valeur, SeparateurDecimal());
}

// A rounded coefficient: its digits without sign, and its sign; zero once rounded is "0" and
// never negative.
struct TCoefficient {
    std::string Chiffres;
    bool Negatif = false;
    // Meaningful only once the sign has been taken off, as Arrondi does.
    bool Nul() const { return Chiffres == "0"; }
};

TCoefficient Arrondi(double Valeur, char Separateur) {
    TCoefficient c{FormatFloat(FormatValeur, Valeur, Separateur)};
    if (!c.Chiffres.empty() && c.Chiffres.front() == '-') {
        c.Chiffres.erase(0, 1);
        c.Negatif = true;
    }
    // A tiny negative value can round to zero with its sign; dropping it avoids a "- 0" in an
    // equation.
    if (c.Nul()) {
        c.Negatif = false;
    }
    return c;
}

} // namespace

std::string PourLaFonction(const char* texte, char nom) {
    std::string pour(texte);
    // Only the first character is replaced, so the text must begin with the function's letter:
    // with 'g', "f(xM)= " becomes "g(xM)= ".
    pour[0] = nom;
    return pour;
}

std::string TexteFxM(double valeur, char nom) {
    return PourLaFonction("f(xM)= ", nom) + Ecrit(valeur);
}

std::string TexteDerivee(double valeur, char nom) {
    return PourLaFonction("f'(xM)= ", nom) + Ecrit(valeur);
}

std::string MotsDerivee(const TNombreDerive& nombre) {
    // The words are written in the engine's code page; a number is plain ASCII.
    return DepuisCp1252(MotsNombreDerive(nombre, Ecrit)).toStdString();
}

std::string TexteNombreDerive(const TNombreDerive& nombre, char nom) {
    return PourLaFonction("f'(xM)= ", nom) + MotsDerivee(nombre);
}

std::string EquationDroite(double pente, double ordonnee, char separateur) {
    const TCoefficient a = Arrondi(pente, separateur);
    const TCoefficient b = Arrondi(ordonnee, separateur);
    std::string texte = "y = ";
    // The tests use the rounded digits: slope 1 and ordinate -2.5 give "y = x - 2,5" with a comma,
    // and a slope of 0.0000001 counts as zero, leaving "y = " and the ordinate alone.
    if (!a.Nul()) {
        texte += a.Negatif ? "-" : "";
        texte += a.Chiffres == "1" ? "x" : a.Chiffres + "x";
        if (!b.Nul()) {
            texte += (b.Negatif ? " - " : " + ") + b.Chiffres;
        }
        return texte;
    }
    // Reached when the slope is zero; a zero ordinate is written here, as "y = 0", since the right
    // side cannot be empty.
    return texte + (b.Negatif ? "-" : "") + b.Chiffres;
}

std::string TexteEquationTangente(double xM, double yM, double pente) {
    const char separateur = SeparateurDecimal();
    const double ordonnee = yM - pente * xM;
    // A slope and an abscissa of 1e200 each overflow in the product; the form through M needs no
    // such product.
    if (std::isfinite(ordonnee)) {
        return EquationDroite(pente, ordonnee, separateur);
    }
    // An ordinate beyond the doubles: the line through M, y = a(x - xM) + yM.
    const TCoefficient a = Arrondi(pente, separateur);
    const TCoefficient x = Arrondi(xM, separateur);
    const TCoefficient y = Arrondi(yM, separateur);
    std::string texte = "y = ";
    texte += a.Negatif ? "-" : "";
    texte += a.Chiffres == "1" ? "" : a.Chiffres;
    texte += "(x";
    if (!x.Nul()) {
        // The sign is reversed because xM is subtracted: xM = -2 gives "(x + 2)".
        texte += (x.Negatif ? " + " : " - ") + x.Chiffres;
    }
    texte += ")";
    if (!y.Nul()) {
        texte += (y.Negatif ? " - " : " + ") + y.Chiffres;
    }
    return texte;
}

TLibellesPeinture LibellesM(const TValeursM& valeurs, double xM, char nom) {
    TLibellesPeinture libelles;
    // Until M is placed, the labels are the initial ones under the function's name, with no
    // equation.
    if (!valeurs.Place) {
        return {PourLaFonction(TexteFxMInitial, nom), PourLaFonction(TexteDeriveeInitial, nom), {}};
    }
    libelles.FxM = valeurs.y ? TexteFxM(*valeurs.y, nom) : PourLaFonction(TexteFxMIndefini, nom);
    if (valeurs.Derivee) {
        libelles.Derivee = TexteNombreDerive(*valeurs.Derivee, nom);
        // The equation needs a finite derivative and a value at M; in the other cases it stays
        // empty while the derivative's label is still written.
        if (valeurs.Derivee->Genre == TGenreNombreDerive::Derivable && valeurs.y) {
            libelles.Equation = TexteEquationTangente(xM, *valeurs.y, valeurs.Derivee->Valeur);
        }
    }
    return libelles;
}

std::string DescriptionRepere(const TModele& modele, const TValeursM& m) {
    std::string courbes;
    for (const TFonction& f : modele.Fonctions()) {
        // A curve that is hidden or did not compile is left out; if none remains, the text says
        // so.
        if (f.Visible && f.Compilee) {
            courbes += (courbes.empty() ? "" : "\xE2\x80\xAF; ") + std::string(1, f.Nom) +
                       "(x) = " + f.Tracee;
        }
    }
    std::string texte =
        courbes.empty() ? "Aucune courbe." : "Courbes\xE2\x80\xAF: " + courbes + ".";
    const TRepere& r = modele.Repere();
    texte += "\nFen\xC3\xAAtre\xE2\x80\xAF: x de " + Ecrit(r.Xmin) + " \xC3\xA0 " + Ecrit(r.Xmax) +
             ", y de " + Ecrit(r.Ymin) + " \xC3\xA0 " + Ecrit(r.Ymax) + ".";
    const TFonction& surM = modele.FonctionM();
    // M is described only if it is placed and its curve is visible, and the tangent only if it is
    // also switched on and the function is derivable there.
    if (m.Place && surM.Visible) {
        const std::string nom(1, surM.Nom);
        if (m.y) {
            texte += "\nM sur C" + nom + "\xE2\x80\xAF: x = " + Ecrit(modele.Xm()) +
                     ", y = " + Ecrit(*m.y);
            if (modele.Tangente() && m.Derivee &&
                m.Derivee->Genre == TGenreNombreDerive::Derivable) {
                texte +=
                    ", tangente " + TexteEquationTangente(modele.Xm(), *m.y, m.Derivee->Valeur);
            }
            texte += ".";
        } else {
            // The literal is cut after \xA9 because the f of "finie" is a hexadecimal digit and
            // would be read as part of the escape.
            texte += "\nM\xE2\x80\xAF: " + nom +
                     " n'est pas d\xC3\xA9"
                     "finie en x = " +
                     Ecrit(modele.Xm()) + ".";
        }
    }
    return texte;
}
