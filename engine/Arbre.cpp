#include "engine/Arbre.h"

#include "engine/Lexique.h"

#include <new>

// Evaluation. Each operation or function node holds a function made for its routine
// and for which of its children are leaves (constants and variables, read through FFeuilles
// with no call); other children are called through their own such function.
//
// Only the entry through the virtual Valeur checks CodeCalcul first: under a failure left from
// an earlier evaluation it gives 0.0 at once, which is what evaluating the first slot and then
// checking would give, since nothing below would call a routine while the code is set. Inside,
// a node is entered only with a clear code, and only a node child can set it, so the code is
// checked after those children only.

struct TEvaluateur {
    enum class TRoutine : std::uint8_t {
        Autre,
        Somme,
        Difference,
        Produit,
        Quotient,
        PuissanceEntiere, // constant whole exponent below 100 in magnitude
        PuissanceReelle,  // any other constant exponent
        Oppose,
        Carre,
    };

    static double Fils(const TExpression& N, int I) {
        const TExpression& F = *N.FSlots[I];
        return F.FEvaluation(F);
    }

    template <TRoutine R> static double Applique(const TExpression& N, double A, double B) {
        if constexpr (R == TRoutine::Somme)
            return Somme(A, B);
        else if constexpr (R == TRoutine::Difference)
            return Difference(A, B);
        else if constexpr (R == TRoutine::Produit)
            return Produit(A, B);
        else if constexpr (R == TRoutine::Quotient)
            return Quotient(A, B);
        else
            return static_cast<const TExprOperation&>(N).Operation(A, B);
    }

    template <TRoutine R, bool FeuilleG, bool FeuilleD>
    static double Operation(const TExpression& N) {
        double A;
        if constexpr (FeuilleG) {
            A = *N.FFeuilles[0];
        } else {
            A = Fils(N, 0);
            if (CodeCalcul != 0)
                return 0.0;
        }
        if constexpr (R == TRoutine::PuissanceEntiere) {
            return PuissanceEntiere(
                A, static_cast<const TExprConstante&>(*N.FSlots[1]).ExposantEntier);
        } else if constexpr (R == TRoutine::PuissanceReelle) {
            return EXP(Produit(*N.FFeuilles[1], LN(A)));
        } else {
            double B;
            if constexpr (FeuilleD) {
                B = *N.FFeuilles[1];
            } else {
                B = Fils(N, 1);
                if (CodeCalcul != 0)
                    return 0.0;
            }
            return Applique<R>(N, A, B);
        }
    }

    template <TRoutine R, bool Feuille> static double Fonction(const TExpression& N) {
        double A;
        if constexpr (Feuille) {
            A = *N.FFeuilles[0];
        } else {
            A = Fils(N, 0);
            if (CodeCalcul != 0)
                return 0.0;
        }
        if constexpr (R == TRoutine::Oppose)
            return Oppose(A);
        else if constexpr (R == TRoutine::Carre)
            return CAR(A);
        else
            return static_cast<const TExprFonction&>(N).Fonction(A);
    }

    static double Constante(const TExpression& N) {
        return static_cast<const TExprConstante&>(N).Nombre;
    }
    static double Variable(const TExpression& N) {
        return *static_cast<const TExprVariable&>(N).Adresse;
    }
    // A node with an empty slot (only possible in a tree built by hand).
    static double Incomplet(const TExpression&) { return EchecCalcul(CalculOperationInvalide); }

    template <TRoutine R> static TExpression::TEvaluation ChoixOperation(bool G, bool D) {
        if (G)
            return D ? &Operation<R, true, true> : &Operation<R, true, false>;
        return D ? &Operation<R, false, true> : &Operation<R, false, false>;
    }

    template <TRoutine R> static TExpression::TEvaluation ChoixFonction(bool F) {
        return F ? &Fonction<R, true> : &Fonction<R, false>;
    }

    static TExpression::TEvaluation Choix(const TExpression& N) {
        const bool G = N.FFeuilles[0] != nullptr, D = N.FFeuilles[1] != nullptr;
        switch (N.Nature) {
        case TNatureNoeud::Constante:
            return &Constante;
        case TNatureNoeud::Variable:
            return &Variable;
        case TNatureNoeud::Fonction: {
            if (!N.FSlots[0])
                return &Incomplet;
            const TFonctionReelle F = static_cast<const TExprFonction&>(N).Fonction;
            if (F == &::Oppose)
                return ChoixFonction<TRoutine::Oppose>(G);
            if (F == &CAR)
                return ChoixFonction<TRoutine::Carre>(G);
            return ChoixFonction<TRoutine::Autre>(G);
        }
        case TNatureNoeud::Operation:
            break;
        }
        if (!N.FSlots[0] || !N.FSlots[1])
            return &Incomplet;
        const TOperationReelle Op = static_cast<const TExprOperation&>(N).Operation;
        if (Op == &::Somme)
            return ChoixOperation<TRoutine::Somme>(G, D);
        if (Op == &::Difference)
            return ChoixOperation<TRoutine::Difference>(G, D);
        if (Op == &::Produit)
            return ChoixOperation<TRoutine::Produit>(G, D);
        if (Op == &::Quotient)
            return ChoixOperation<TRoutine::Quotient>(G, D);
        if (Op == &::Puissance && N.FSlots[1]->Nature == TNatureNoeud::Constante) {
            // Settled once: whether the constant exponent takes the products.
            if (static_cast<const TExprConstante&>(*N.FSlots[1]).ExposantEntier !=
                PasExposantEntier)
                return ChoixOperation<TRoutine::PuissanceEntiere>(G, true);
            return ChoixOperation<TRoutine::PuissanceReelle>(G, true);
        }
        return ChoixOperation<TRoutine::Autre>(G, D);
    }

    static void PlaceFils(TExpression& N, std::uint8_t I, std::unique_ptr<TExpression> Noeud) {
        const double* Feuille = nullptr;
        if (Noeud && Noeud->Nature == TNatureNoeud::Constante)
            Feuille = &static_cast<const TExprConstante&>(*Noeud).Nombre;
        else if (Noeud && Noeud->Nature == TNatureNoeud::Variable)
            Feuille = static_cast<const TExprVariable&>(*Noeud).Adresse;
        N.FSlots[I - 1] = std::move(Noeud);
        N.FFeuilles[I - 1] = Feuille;
        N.FEvaluation = Choix(N);
    }

    static double Entree(const TExpression& N) {
        if (CodeCalcul != 0)
            return 0.0;
        return N.FEvaluation(N);
    }

    static void Initialise(TExpression& N) { N.FEvaluation = Choix(N); }
};

void TExpression::PlaceFils(std::uint8_t I, std::unique_ptr<TExpression> Noeud) {
    if (I >= 1 && I <= NbFils)
        TEvaluateur::PlaceFils(*this, I, std::move(Noeud));
}

TExprConstante::TExprConstante(double Nombre)
    : TExpression(0, TNatureNoeud::Constante), Nombre(Nombre),
      ExposantEntier(::ExposantEntier(Nombre)) {
    TEvaluateur::Initialise(*this);
}

TExprVariable::TExprVariable(const double* Adresse)
    : TExpression(0, TNatureNoeud::Variable), Adresse(Adresse) {
    TEvaluateur::Initialise(*this);
}

TExprFonction::TExprFonction(TFonctionReelle Fonction)
    : TExpression(1, TNatureNoeud::Fonction), Fonction(Fonction) {
    TEvaluateur::Initialise(*this);
}

TExprOperation::TExprOperation(TOperationReelle Operation)
    : TExpression(2, TNatureNoeud::Operation), Operation(Operation) {
    TEvaluateur::Initialise(*this);
}

double TExprFonction::Valeur() const {
    return TEvaluateur::Entree(*this);
}

double TExprOperation::Valeur() const {
    return TEvaluateur::Entree(*this);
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

// An error at the character at Position (none past the end of the text).
void SignaleEn(std::uint8_t Code, std::string_view Texte, std::size_t Position) {
    SignaleErreur(Code, Position, Position <= Texte.size() ? 1 : 0);
}

PExpression LitNom(std::string_view Texte, std::size_t& Position, TTableSymboles* Table) {
    const std::size_t Debut = Position;
    const std::string Nom = LitIdentificateur(Texte, Position);
    const TSymbole* Entree =
        Table != nullptr && Nom.size() <= LongueurMaxJeton ? ChercheSymbole(Nom, Table) : nullptr;
    if (Entree == nullptr) {
        SignaleErreur(ErreurMotInconnu, Debut, Position - Debut);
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
        SignaleErreur(ErreurMotInconnu, Debut, Position - Debut);
        return nullptr;
    }
    SauteBlancs(Texte, Position);
    if (CaractereEn(Texte, Position) != '(') {
        SignaleEn(ErreurParentheses, Texte, Position);
        return nullptr;
    }
    ++Position;
    PExpression Argument = LitSomme(Texte, Position, Table);
    if (!Argument)
        return nullptr; // keeps the argument's code
    SauteBlancs(Texte, Position);
    if (CaractereEn(Texte, Position) != ')') {
        SignaleEn(ErreurParentheses, Texte, Position);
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
        SignaleEn(ErreurExpressionAttendue, Texte, Position);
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
            SignaleEn(ErreurParentheses, Texte, Position);
    } else if (EstChiffre(C)) {
        const double Nombre = LitNombre(Texte, Position);
        if (CodeErreur == 0)
            Resultat = std::make_unique<TExprConstante>(Nombre);
    } else if (EstCapitale(C)) {
        Resultat = LitNom(Texte, Position, Table);
    } else {
        SignaleEn(ErreurMotInconnu, Texte, Position);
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
            SignaleEn(CaractereEn(Plie, Position) == ')' ? ErreurParentheses : ErreurMotInconnu,
                      Plie, Position);
            return nullptr;
        }
        return Arbre;
    } catch (const std::bad_alloc&) {
        // Whatever was built is already destroyed by the unwinding.
        SignaleErreur(ErreurMemoire, 0, 0);
        return nullptr;
    }
}
