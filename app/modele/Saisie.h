#pragma once
// What the user types, made ready for the compiler: the decimal comma, parameters written next
// to x ("ax+b" is a*x+b), the error position brought back to the typed characters, the offer to
// create the parameters of an unknown word, the list of parameters with their table, and the
// --param option. Plain C++, shared by the window, the command line and the study.
//
// Formula texts are Windows-1252 bytes, one per character (as PrepareFormule gives them), and
// positions are numbered from 1 like the compiler's. The French texts given here are UTF-8.

#include "platform/Conversion.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TTableSymboles;

// ---- The decimal comma

// Texte with each decimal comma turned into a point. A comma is decimal when it comes right
// after the integer digits of a number (not after the digits of a name, of a fraction or of an
// exponent) and a digit follows it: "-0,2x²+8" gives "-0.2x²+8", "(1,5)" "(1.5)", "f(2,5)"
// "f(2.5)". In "1,2,3" only the first comma is decimal: "1.2,3", whose second comma the compiler
// then reports where it was typed. Any other comma is kept ("f(2, 5)", "2,x", ",5"). The length
// does not change, so every position stays the typed one.
std::string VirguleDecimale(std::string_view Texte);

// A real typed in a box or an option (xM, a parameter's value): ConvertitReel after
// VirguleDecimale, so "2,5" and "2.5" both read 2.5.
TConversionReel LitReelSaisi(std::string_view Texte);

// ---- Parameters next to x

// Whether C (a letter, small, capital or a small accented one) may name a parameter: any letter
// but X and E.
bool EstLettreParametre(char C);

struct TFormulePreparee {
    std::string Texte; // what Compile receives
    // Origines[i]: the position in the typed text of the character at position i + 1 of Texte.
    // A '*' put between two letters of a name has the position of the letter after it.
    std::vector<std::size_t> Origines;
    std::size_t LongueurSaisie = 0; // typed characters read (at most 255)
    // Texte has become longer than what Compile reads: compiling it would silently drop its end,
    // so the caller refuses it with MessageFormuleTropLongue() instead.
    bool TropLongue = false;
};

// The typed formula made ready for Compile. Only its first 255 characters are read, as Compile
// would. Decimal commas become points (VirguleDecimale); then a name that Table does not know,
// made only of letters of Parametres (the declared parameter letters, either case) and X, with
// at least one parameter letter, and not followed by '(' (a function call), becomes the product
// of its letters: with A, B, C declared, "AX²+BX+C" gives "A*X²+B*X+C" and "AXB" "A*X*B". A name
// Table knows stays whole (PI stays the constant even when P and I are parameters), and so does
// every name when no parameter is declared. Table may be null (then no name is known).
TFormulePreparee PrepareSaisie(std::string_view Texte, std::string_view Parametres,
                               const TTableSymboles* Table);

// A run of typed characters: the first one (from 1) and how many.
struct TPlageSaisie {
    std::size_t Debut;
    std::size_t Longueur;
    bool operator==(const TPlageSaisie&) const = default;
};

// The typed characters behind Longueur characters of Formule.Texte from Position (a compiler
// error position; Longueur is the unknown word's length for "Mot inconnu.", else 1). A run within
// or across a split name covers the typed letters it came from; a position past the end gives the
// end of the typed text (LongueurSaisie + 1, length 0), where the window puts the caret.
TPlageSaisie PlageSaisie(const TFormulePreparee& Formule, std::size_t Position,
                         std::size_t Longueur);

// The warning shown instead of compiling a formula whose products made it too long.
std::string MessageFormuleTropLongue();

// ---- The offer after "Mot inconnu."

// The letters (capitals, alphabetical) that, declared as new parameters, would make the word Mot
// valid: Mot is made only of letters, Table does not know it, it holds no E (never offered) nor
// a letter of Fonctions (the names of the functions, which no parameter may take) and it does not
// begin with a name Table knows ("SINX", "PIX" or "LNX" are a forgotten parenthesis or space, not
// products); X and the letters of Parametres are not offered. Empty when none.
std::string ParametresAOffrir(std::string_view Mot, std::string_view Parametres,
                              const TTableSymboles* Table, std::string_view Fonctions = {});

// The same for an unknown word that the compiler reported in Formule (Position, Longueur as in
// PlageSaisie): nothing when that word is a function call ("AX(2)"); otherwise, when the word
// itself has letters to offer, the letters to offer over every name of the formula, so that
// "ax²+bx+c" offers a, b and c at once.
std::string ParametresAOffrirFormule(const TFormulePreparee& Formule, std::size_t Position,
                                     std::size_t Longueur, std::string_view Parametres,
                                     const TTableSymboles* Table, std::string_view Fonctions = {});

// The second button of the warning box: "Créer le paramètre a", "Créer les paramètres a et b",
// "Créer les paramètres a, b et c"; empty for no letter.
std::string TexteCreerParametres(std::string_view Lettres);

// "Pour l'exponentielle, écrivez EXP(x)." when Mot holds an E (or a small e, plain or accented),
// else empty: the line the warning box adds under its message.
std::string ConseilExponentielle(std::string_view Mot);
// "Pour une puissance, écrivez x^N." when the typed characters of Plage (in the UTF-8 text
// Saisie, counted in characters) begin with a superscript digit other than the square's and the
// cube's, N being the run of superscript digits typed there ("x⁴" gives x^4, "x¹⁰" x^10); else
// empty: the line the warning box adds under "Mot inconnu." then.
std::string ConseilPuissance(std::string_view Saisie, TPlageSaisie Plage);
// "g est le nom d'une fonction." for the first letter of Mot that names a function (Fonctions:
// their names, either case) when Mot could be a product of letters (as for the offer), else
// empty: the line the warning box adds for "gx".
std::string ConseilNomDeFonction(std::string_view Mot, std::string_view Fonctions,
                                 const TTableSymboles* Table);

// ---- The list of parameters

struct TParametre {
    char Nom; // a capital, never X or E
    double Valeur = 1;
    double Minimum = -5;
    double Maximum = 5;
    double Pas = 0.1;

    bool operator==(const TParametre&) const = default;
};

// ---- A parameter's values on its step

// Slider positions between a parameter's minimum and maximum, at most this many.
inline constexpr int PositionsCurseurMax = 10000;

// The slider of a parameter: positions 0 to PositionsParametre(P), position k at
// Minimum + k × Pas (a position spans several steps when the range holds more than
// PositionsCurseurMax of them), the last one at Maximum whether or not the range is a whole number
// of steps. Values are written with the decimals of Minimum and Pas ("3.3", not
// 3.3000000000000007). A range too wide for its step to count (beyond 10^15 steps, or beyond the
// doubles) is cut into PositionsCurseurMax equal parts.
int PositionsParametre(const TParametre& P);
double ValeurALaPosition(const TParametre& P, int Position);
// The position nearest to Valeur (0 below the range, the last above it).
int PositionDeLaValeur(const TParametre& P, double Valeur);

enum class TRefusParametre {
    Aucun,
    NomIncorrect,      // not one letter
    NomVariable,       // X
    NomExponentielle,  // E
    DejaDeclare,       // added twice
    Inconnu,           // not in the list
    BornesIncorrectes, // minimum not below maximum, or not finite
    PasIncorrect,      // not above zero, or not finite
    ValeurIncorrecte,  // not finite
    NomDeFonction,     // a function has that name
};

// The French sentence for a refusal; empty for Aucun.
std::string MessageRefus(TRefusParametre Refus);
// The same naming the letter where it helps: "g est le nom d'une fonction.".
std::string MessageRefus(TRefusParametre Refus, char Nom);

// The parameters in the order they were added. Names are given in either case.
class TListeParametres {
public:
    // A new parameter with the defaults; a value outside -5..5 widens that range to hold it (the
    // range is the slider's, and a value given on the command line must be kept).
    TRefusParametre Ajoute(char Nom, double Valeur = 1);
    TRefusParametre Retire(char Nom);
    // The value is clamped into Minimum..Maximum (the slider cannot go beyond).
    TRefusParametre SetValeur(char Nom, double Valeur);
    // Minimum below Maximum, both finite; the value is clamped into the new range.
    TRefusParametre SetBornes(char Nom, double Minimum, double Maximum);
    TRefusParametre SetPas(char Nom, double Pas);

    const TParametre* Cherche(char Nom) const;
    const std::vector<TParametre>& Parametres() const { return FParametres; }
    // The declared letters, capitals in the order of addition: the Parametres of PrepareSaisie.
    std::string Lettres() const;

    // A fresh table: CreeTable, X at 0, then each parameter at its value. A table never loses an
    // entry, so removing a parameter means building a new one; compiled formulas point into the
    // table they were compiled against, so f and g are compiled again against this one. Null
    // when memory ran out.
    std::unique_ptr<TTableSymboles> CreeTableParametres() const;
    // Writes the current values into Table, whose entries already exist (a slider move): no new
    // table, nothing to recompile.
    void DefinitValeurs(TTableSymboles& Table) const;

private:
    TParametre* FCherche(char Nom);
    std::vector<TParametre> FParametres;
};

// ---- The --param option

struct TOptionParametre {
    char Nom = 0;       // a capital on success
    double Valeur = 0;  // on success
    std::string Erreur; // the French error (UTF-8), empty on success
};

// Reads the value of one --param: a letter, '=', a real ("a=2", "b=-1", "a=2,5" with the comma).
TOptionParametre LitOptionParametre(std::string_view Texte);
