#include "engine/Arbre.h"

#include "engine/Lexique.h"

#include <new>

TExprConstante::TExprConstante(double Nombre)
    : TExpression(0, TNatureNoeud::Constante, nullptr), Nombre(Nombre),
      ExposantEntier(::ExposantEntier(Nombre)) {}

TExprFonction::TExprFonction(TFonctionReelle Fonction)
    : TExpression(1, TNatureNoeud::Fonction, FSlots), Fonction(Fonction),
      FRaccourci(Fonction == &Oppose ? TRaccourci::Oppose
                 : Fonction == &CAR  ? TRaccourci::Carre
                                     : TRaccourci::Aucun) {}

TExprOperation::TExprOperation(TOperationReelle Operation)
    : TExpression(2, TNatureNoeud::Operation, FSlots), Operation(Operation),
      FRaccourci(Operation == &Somme        ? TRaccourci::Somme
                 : Operation == &Difference ? TRaccourci::Difference
                 : Operation == &Produit    ? TRaccourci::Produit
                 : Operation == &Quotient   ? TRaccourci::Quotient
                 : Operation == &Puissance  ? TRaccourci::Puissance
                                            : TRaccourci::Aucun) {}

namespace {

// The value of a child without a virtual call: the classes are final, so the calls below
// are direct. An empty slot (only possible in a tree built by hand) is an invalid operation.
inline double ValeurFils(const TExpression* Fils) {
    if (Fils == nullptr) [[unlikely]]
        return EchecCalcul(CalculOperationInvalide);
    switch (Fils->Nature) {
    case TNatureNoeud::Constante:
        return static_cast<const TExprConstante*>(Fils)->Nombre;
    case TNatureNoeud::Variable:
        return *static_cast<const TExprVariable*>(Fils)->Adresse;
    case TNatureNoeud::Fonction:
        return static_cast<const TExprFonction*>(Fils)->TExprFonction::Valeur();
    case TNatureNoeud::Operation:
        return static_cast<const TExprOperation*>(Fils)->TExprOperation::Valeur();
    }
    return Fils->Valeur();
}

} // namespace

double TExprFonction::Valeur() const {
    const double A = ValeurFils(FSlots[0].get());
    if (CodeCalcul != 0)
        return 0.0;
    switch (FRaccourci) {
    case TRaccourci::Oppose:
        return Oppose(A);
    case TRaccourci::Carre:
        return CAR(A);
    case TRaccourci::Aucun:
        break;
    }
    return Fonction(A);
}

double TExprOperation::Valeur() const {
    const double A = ValeurFils(FSlots[0].get());
    if (CodeCalcul != 0)
        return 0.0;
    const TExpression* Droit = FSlots[1].get();
    if (FRaccourci == TRaccourci::Puissance && Droit != nullptr &&
        Droit->Nature == TNatureNoeud::Constante) {
        // A constant exponent: whether it takes the products was settled when compiling.
        const auto* Exposant = static_cast<const TExprConstante*>(Droit);
        if (Exposant->ExposantEntier != PasExposantEntier)
            return PuissanceEntiere(A, Exposant->ExposantEntier);
        return EXP(Produit(Exposant->Nombre, LN(A)));
    }
    const double B = ValeurFils(Droit);
    if (CodeCalcul != 0)
        return 0.0;
    switch (FRaccourci) {
    case TRaccourci::Somme:
        return Somme(A, B);
    case TRaccourci::Difference:
        return Difference(A, B);
    case TRaccourci::Produit:
        return Produit(A, B);
    case TRaccourci::Quotient:
        return Quotient(A, B);
    case TRaccourci::Puissance:
    case TRaccourci::Aucun:
        break;
    }
    return Operation(A, B);
}

namespace {

using PExpression = std::unique_ptr<TExpression>;

PExpression Operation(TOperationReelle Op, PExpression Gauche, PExpression Droit) {
    auto Noeud = std::make_unique<TExprOperation>(Op);
    Noeud->PlaceFils(1, std::move(Gauche));
    Noeud->PlaceFils(2, std::move(Droit));
    return Noeud;
}

PExpression Fonction(TFonctionReelle F, PExpression Argument) {
    auto Noeud = std::make_unique<TExprFonction>(F);
    Noeud->PlaceFils(1, std::move(Argument));
    return Noeud;
}

bool EstChiffre(char C) {
    return C >= '0' && C <= '9';
}
bool EstCapitale(char C) {
    return C >= 'A' && C <= 'Z';
}

constexpr char Carre = '\xB2';

} // namespace

PExpression LitSomme(std::string_view Texte, std::size_t& Position, TTableSymboles* Table) {
    SauteBlancs(Texte, Position);
    PExpression Arbre = LitProduit(Texte, Position, Table);
    SauteBlancs(Texte, Position);
    for (char C = CaractereEn(Texte, Position); (C == '+' || C == '-') && CodeErreur == 0;
         C = CaractereEn(Texte, Position)) {
        ++Position;
        PExpression Droit = LitProduit(Texte, Position, Table);
        if (CodeErreur != 0)
            break;
        Arbre = Operation(C == '+' ? Somme : Difference, std::move(Arbre), std::move(Droit));
        SauteBlancs(Texte, Position);
    }
    if (CodeErreur != 0)
        return nullptr;
    return Arbre;
}

namespace {

// '*' or '/', or 0 where the product ends. Any other character is an implicit '*': the
// position steps back by one so that the advance past the operator lands on it again.
char OperateurProduit(std::string_view Texte, std::size_t& Position) {
    const char C = CaractereEn(Texte, Position);
    switch (C) {
    case '*':
    case '/':
        return C;
    case '\0':
    case ')':
    case '+':
    case '-':
        return '\0';
    default:
        --Position;
        return '*';
    }
}

} // namespace

PExpression LitProduit(std::string_view Texte, std::size_t& Position, TTableSymboles* Table) {
    PExpression Arbre = LitPuissance(Texte, Position, Table);
    SauteBlancs(Texte, Position);
    for (char Op = OperateurProduit(Texte, Position); Op != '\0' && CodeErreur == 0;
         Op = OperateurProduit(Texte, Position)) {
        ++Position;
        PExpression Droit = LitPuissance(Texte, Position, Table);
        if (CodeErreur != 0)
            break;
        Arbre = Operation(Op == '*' ? Produit : Quotient, std::move(Arbre), std::move(Droit));
        SauteBlancs(Texte, Position);
    }
    if (CodeErreur != 0)
        return nullptr;
    return Arbre;
}

PExpression LitPuissance(std::string_view Texte, std::size_t& Position, TTableSymboles* Table) {
    PExpression Arbre = LitFacteur(Texte, Position, Table);
    SauteBlancs(Texte, Position);
    while (CaractereEn(Texte, Position) == '^' && CodeErreur == 0) {
        ++Position;
        SauteBlancs(Texte, Position);
        PExpression Droit = LitFacteur(Texte, Position, Table);
        if (CodeErreur != 0)
            break;
        Arbre = Operation(Puissance, std::move(Arbre), std::move(Droit));
        SauteBlancs(Texte, Position);
    }
    if (CodeErreur != 0)
        return nullptr;
    return Arbre;
}

namespace {

PExpression LitNom(std::string_view Texte, std::size_t& Position, TTableSymboles* Table) {
    if (Table == nullptr) {
        CodeErreur = ErreurMotInconnu;
        return nullptr;
    }
    const std::string Nom = LitIdentificateur(Texte, Position);
    const TSymbole* Entree = Nom.size() <= LongueurMaxJeton ? ChercheSymbole(Nom, Table) : nullptr;
    if (Entree == nullptr) {
        CodeErreur = ErreurMotInconnu;
        return nullptr;
    }
    switch (Entree->Genre) {
    case GenreConstante:
        return std::make_unique<TExprConstante>(Entree->Valeur);
    case GenreVariable:
        return std::make_unique<TExprVariable>(&Entree->Valeur);
    case GenreFonction:
        break;
    default:
        CodeErreur = ErreurMotInconnu;
        return nullptr;
    }
    SauteBlancs(Texte, Position);
    if (CaractereEn(Texte, Position) != '(') {
        CodeErreur = ErreurParentheses;
        return nullptr;
    }
    ++Position;
    PExpression Argument = LitSomme(Texte, Position, Table);
    if (!Argument)
        return nullptr; // keeps the argument's code
    SauteBlancs(Texte, Position);
    if (CaractereEn(Texte, Position) != ')') {
        CodeErreur = ErreurParentheses;
        return nullptr;
    }
    ++Position;
    return Fonction(Entree->Fonction, std::move(Argument));
}

} // namespace

PExpression LitFacteur(std::string_view Texte, std::size_t& Position, TTableSymboles* Table) {
    SauteBlancs(Texte, Position);
    PExpression Resultat;
    const char C = CaractereEn(Texte, Position);
    if (C == '\0') {
        CodeErreur = ErreurExpressionAttendue;
    } else if (C == '-') {
        ++Position;
        PExpression Operande = LitPuissance(Texte, Position, Table);
        if (CodeErreur == 0)
            Resultat = Fonction(Oppose, std::move(Operande));
    } else if (C == '(') {
        ++Position;
        Resultat = LitSomme(Texte, Position, Table);
        SauteBlancs(Texte, Position);
        // Tested even when the sum failed: a missing ')' then replaces its code.
        if (CaractereEn(Texte, Position) == ')')
            ++Position;
        else
            CodeErreur = ErreurParentheses;
    } else if (EstChiffre(C)) {
        const double Nombre = LitNombre(Texte, Position);
        if (CodeErreur == 0)
            Resultat = std::make_unique<TExprConstante>(Nombre);
    } else if (EstCapitale(C)) {
        Resultat = LitNom(Texte, Position, Table);
    } else {
        CodeErreur = ErreurMotInconnu;
    }
    if (CodeErreur == 0) {
        SauteBlancs(Texte, Position);
        if (CaractereEn(Texte, Position) == Carre) {
            Resultat = Fonction(CAR, std::move(Resultat));
            ++Position;
        }
    }
    return Resultat;
}

std::unique_ptr<TExpression> Compile(std::string_view Texte, TTableSymboles* Table) {
    try {
        std::string Plie(Texte.substr(0, LongueurMaxTexte));
        for (char& C : Plie)
            C = Majuscule(C);
        std::size_t Position = 1;
        PExpression Arbre = LitSomme(Plie, Position, Table);
        if (Arbre && Position <= Plie.size()) {
            // Text left after a complete formula: an unmatched ')' or, after an embedded NUL
            // byte, anything.
            CodeErreur = CaractereEn(Plie, Position) == ')' ? ErreurParentheses : ErreurMotInconnu;
            return nullptr;
        }
        return Arbre;
    } catch (const std::bad_alloc&) {
        // Whatever was built is already destroyed by the unwinding.
        CodeErreur = ErreurMemoire;
        return nullptr;
    }
}
