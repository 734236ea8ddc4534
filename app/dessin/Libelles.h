#pragma once
// The texts of the value labels and of the tangent's equation, shared by the window and the
// command line.

#include "app/modele/Etudes.h"

#include <optional>
#include <string>

// Every label names the function M is on: "f(xM)= ", "g(xM)= "... (Nom, a small letter).

// "f(xM)= " and the value written with "0.######" and the regional decimal separator.
std::string TexteFxM(double Valeur, char Nom = 'f');

// "f'(xM)= " and the value, written the same way.
std::string TexteDerivee(double Valeur, char Nom = 'f');

// What the derivative is at xM: "indéfini", the value, or "non dérivable" followed by
// " (à gauche L ; à droite R)" when both one-sided limits are finite (UTF-8, numbers as above).
std::string MotsDerivee(const TNombreDerive& Nombre);
// "f'(xM)= " and those words.
std::string TexteNombreDerive(const TNombreDerive& Nombre, char Nom = 'f');

// The equation of the line y = Pente·x + Ordonnee: each coefficient rounded to "0.######" first
// and written with Separateur, a zero term dropped, a coefficient of ±1 written ±x, never "-0":
// "y = 1,6x + 11,2", "y = -2x - 1", "y = 3", "y = x", "y = -x + 4", "y = 0".
std::string EquationDroite(double Pente, double Ordonnee, char Separateur);

// The equation of the tangent at (xM, yM) with slope Pente, with the regional separator; written
// y = Pente(x - xM) + yM when its ordinate at the origin lies beyond the doubles.
std::string TexteEquationTangente(double xM, double yM, double Pente);

// The design captions, and the caption of the derivative label when the box is unticked.
inline constexpr const char* TexteFxMInitial = "f(xM)=";
inline constexpr const char* TexteDeriveeInitial = "f'(xM)=";
inline constexpr const char* TexteDeriveeEfface = "f'(xM)= ";
// f(xM) where f is undefined.
inline constexpr const char* TexteFxMIndefini = "f(xM)= ind\xC3\xA9"
                                                "fini";
// One of these texts for the function Nom.
std::string PourLaFonction(const char* Texte, char Nom);

// The label texts for the values of M at xM on the function Nom: when M cannot be placed (xM not
// read as a number, no function) both captions; else f(xM) or "f(xM)= indéfini", the words of
// f'(xM) when the tangent is asked for (nothing: the label keeps its text), and the tangent's
// equation when it is drawn (else empty).
struct TLibellesPeinture {
    std::string FxM;
    std::optional<std::string> Derivee;
    std::string Equation;
};
TLibellesPeinture LibellesM(const TValeursM& Valeurs, double xM, char Nom = 'f');

// The derivative of F written out (EcritDerivee) in UTF-8 with Separateur: the formula, "non
// dérivable" when it exists nowhere, empty when it cannot be written.
std::string TexteDeriveeEcrite(const TExpression& F, const double* X, const TTableSymboles& Table,
                               char Separateur);
// What a screen reader says of the plane, with the regional separator and French typography:
// the curves drawn, the window and M, in one line each: "Courbes : f(x) = -0,2x²+8 ;
// g(x) = x+2." "Fenêtre : x de -11,25 à 11,25, y de -9 à 9." "M sur Cf : x = -4, y = 4,8,
// tangente y = 1,6x + 11,2." (or "M : f n'est pas définie en x = 0." and no line without M).
std::string DescriptionRepere(const TModele& Modele, const TValeursM& ValeursM);
