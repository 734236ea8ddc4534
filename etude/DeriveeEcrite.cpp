/*
 * Derives an expression tree by rules that follow the engine's own and returns the result as text.
 * TDerivateur walks the tree with D, which yields a symbolic expression plus, where the engine
 * would hold a constant node, its double; Convertit copies the sub-trees that the rules quote.
 * EcritDerivee then looks for failing nodes, simplifies, and has Texte write the result and
 * compile it back, with the unsimplified form as a second try. Evaluating constant parts goes
 * through the global CodeCalcul, which is cleared on the way and restored at the end.
 */
#include "etude/DeriveeEcrite.h"

#include "etude/Symbolique.h"

#include <cmath>
#include <new>
#include <optional>

namespace {

using namespace symbolique;

// Matched with ==, so a constant node holding exactly this double is read as π, however it came to
// be there.
constexpr double ValeurPi = 3.141592653589793;

// The name of a built-in, or of a variable, as the table holds it.
const TSymbole* Entree(const TTableSymboles& Table, auto&& Cherche) {
    // A linear scan over every chain, because the callers search by function pointer or by address
    // of a value and not by name. The first match wins.
    for (const auto& Tete : Table.Listes)
        for (const TSymbole* S = Tete.get(); S != nullptr; S = S->Suivant.get())
            if (Cherche(*S))
                return S;
    return nullptr;
}

// Thrown when a node cannot be written at all: a function or variable absent from the table, or an
// unknown operation in a copied part. This differs from Echec(), an expression that stands for a
// value the engine fails to compute; EcritDerivee turns the one into an empty result and the other
// into NonDerivable.
struct TIllisible {};

// Keeps the table by reference and x as an address, so both must outlive it.
class TDerivateur {
public:
    TDerivateur(const double* X, const TTableSymboles& Table) : FX(X), FTable(Table) {}

    // The derivative as the engine builds it: E, and the value of the node when the engine's
    // tree is a constant node there (its rules drop a factor multiplied by that constant 0).
    struct TD {
        TExpr E;
        // Steers the folding rules below. It is set only where the engine's tree would hold a
        // constant node: an expression that merely has a constant value, such as 2+3 copied from
        // F, leaves it empty and is not folded.
        std::optional<double> Litteral;
    };

    TD D(const TExpression& N);

private:
    // Only compared with the addresses in the variable nodes, not read through: the value of x
    // plays no part here.
    const double* FX;
    const TTableSymboles& FTable;

    // Goes back from the function pointer to the name under which the table holds it, so the text
    // uses a name that Compile can find again.
    std::string NomFonction(TFonctionReelle F) const {
        const TSymbole* S = Entree(
            FTable, [&](const TSymbole& S) { return S.Genre == GenreFonction && S.Fonction == F; });
        if (S == nullptr)
            throw TIllisible{};
        return S->Nom;
    }

    TExpr AppelDe(TFonctionReelle F, TExpr U) const {
        return Appel(F, NomFonction(F), std::move(U));
    }

    // Counts every variable, not just x: a parameter's value may change, so a part that contains
    // one must not be evaluated now.
    static bool DependDeVariables(const TExpression& N) {
        if (N.Nature == TNatureNoeud::Variable)
            return true;
        for (std::uint8_t I = 1; I <= N.NbFils; ++I)
            if (const TExpression* F = N.Fils(I); F && DependDeVariables(*F))
                return true;
        return false;
    }

    // Whether N is made of numbers and operations only (no variable, π or function but the
    // sign and the square): its value is then a number, written as one.
    static bool NombresSeuls(const TExpression& N) {
        // 2^0.5 qualifies; RAC(2) does not, and so keeps its written form rather than becoming a
        // decimal.
        switch (N.Nature) {
        case TNatureNoeud::Variable:
            return false;
        case TNatureNoeud::Constante:
            return static_cast<const TExprConstante&>(N).Nombre != ValeurPi;
        case TNatureNoeud::Fonction: {
            const TFonctionReelle F = static_cast<const TExprFonction&>(N).Fonction;
            if (F != &::Oppose && F != &CAR)
                return false;
            break;
        }
        case TNatureNoeud::Operation:
            break;
        }
        for (std::uint8_t I = 1; I <= N.NbFils; ++I)
            if (const TExpression* F = N.Fils(I); F && !NombresSeuls(*F))
                return false;
        return true;
    }

    // The exponent the engine reads: the number the text writes when it falls in the same
    // class (whole below 100, or not), else the engine's own double.
    static TNombre ExposantMoteur(double Moteur, const TNombre& Exact) {
        // The class of the exponent decides how the engine computes the power, so the engine's
        // double is asked first: 3.0 gives the whole number 3.
        if (ExposantEntier(Moteur) != PasExposantEntier)
            return {static_cast<long>(Moteur), false};
        // Neither number is whole: the exact one reads better. For 0.1+0.2 the double is
        // 0.30000000000000004, and an exact 3/10 is written instead.
        if (ExposantEntier(VersDouble(Exact.Valeur)) == PasExposantEntier)
            return Exact;
        // The exact number is in the whole class but the engine's double is not. Writing the exact
        // one would change the kind of power, so the double is kept.
        return DepuisDouble(Moteur);
    }

public:
    // A sub-tree of F as an expression (the copy the engine's rules evaluate).
    TExpr Convertit(const TExpression& N) {
        // Variable-free parts are evaluated once here, so that one that fails becomes Echec()
        // before any rule quotes it. A lone constant needs no such test.
        if (N.Nature != TNatureNoeud::Constante && !DependDeVariables(N)) {
            // A part made of numbers alone that the engine cannot compute (1E200^2) fails at
            // every evaluation.
            CodeCalcul = 0;
            // CodeCalcul was cleared just before, so ErreurCalcul reports on this evaluation and
            // not on an earlier one.
            const double Moteur = N.Valeur();
            if (ErreurCalcul())
                return Echec();
            // One too large to write exactly is written as the engine's double.
            if (NombresSeuls(N)) {
                // The node version is called since Convertit would come back here with the same N
                // without end. The children still pass through Convertit, each with its own
                // evaluation.
                TExpr Exact = ConvertitNoeud(N);
                return Exact->Genre == TGenre::Nombre ? Exact : Nombre(DepuisDouble(Moteur));
            }
        }
        return ConvertitNoeud(N);
    }

private:
    // Converts one node and hands its children to Convertit, which is what catches failing
    // constant parts at every depth.
    TExpr ConvertitNoeud(const TExpression& N) {
        switch (N.Nature) {
        case TNatureNoeud::Constante: {
            const double V = static_cast<const TExprConstante&>(N).Nombre;
            return V == ValeurPi ? Pi() : Nombre(DepuisDouble(V));
        }
        case TNatureNoeud::Variable: {
            const double* A = static_cast<const TExprVariable&>(N).Adresse;
            if (A == FX)
                return Variable();
            // A parameter is recognised by the address of its value inside the table entry, so F
            // must have been compiled against this very table.
            const TSymbole* S = Entree(FTable, [&](const TSymbole& S) {
                return S.Genre == GenreVariable && &S.Valeur == A;
            });
            if (S == nullptr)
                throw TIllisible{};
            return Parametre(A, S->Nom);
        }
        case TNatureNoeud::Fonction: {
            const TFonctionReelle F = static_cast<const TExprFonction&>(N).Fonction;
            const TExpression* U = N.Fils(1);
            if (U == nullptr)
                return Echec();
            TExpr A = Convertit(*U);
            // The sign and the square become symbolic operations instead of calls by name, so they
            // can combine with the sums and powers around them.
            if (F == &::Oppose)
                return symbolique::Oppose(A);
            if (F == &CAR)
                return Eleve(A, {2, false});
            return AppelDe(F, A);
        }
        case TNatureNoeud::Operation:
            break;
        }
        const TOperationReelle Op = static_cast<const TExprOperation&>(N).Operation;
        const TExpression* U = N.Fils(1);
        const TExpression* V = N.Fils(2);
        if (U == nullptr || V == nullptr)
            return Echec();
        if (Op == &::Somme)
            return symbolique::Plus(Convertit(*U), Convertit(*V), true);
        if (Op == &Difference)
            return symbolique::Moins(Convertit(*U), Convertit(*V), true);
        if (Op == &::Produit)
            return symbolique::Fois(Convertit(*U), Convertit(*V));
        if (Op == &Quotient)
            return symbolique::Divise(Convertit(*U), Convertit(*V));
        if (Op != &::Puissance)
            throw TIllisible{};
        TExpr Exposant = Convertit(*V);
        // The second test catches an exponent made of numbers that came back as Echec():
        // evaluating it again fails again, and the whole power becomes Echec(). For x^(1/2) the
        // double is 0.5, not whole, so the exact 1/2 is kept.
        if (Exposant->Genre == TGenre::Nombre || NombresSeuls(*V)) {
            // The engine computes the exponent in doubles: its class is that of its double.
            CodeCalcul = 0;
            const double Moteur = V->Valeur();
            if (ErreurCalcul())
                return Echec();
            return Eleve(Convertit(*U), ExposantMoteur(Moteur, Exposant->Genre == TGenre::Nombre
                                                                   ? Exposant->Nombre
                                                                   : DepuisDouble(Moteur)));
        }
        // The exponent holds a variable, π or a function here, so it has no number to classify.
        return Puissance(Convertit(*U), Exposant);
    }

private:
    // A zero double always comes with the expression 0, even when the exact value is not: 1E-200
    // times 1E-200 underflows to 0 in the engine, and the text must say 0 too.
    static TD Lit(double V, TExpr E) { return {V == 0.0 ? Entier(0) : std::move(E), V}; }
    // Without a literal none of the folding rules applies to this operand, whatever its value.
    static TD Non(TExpr E) { return {std::move(E), std::nullopt}; }
    static bool Vaut(const TD& A, double V) { return A.Litteral && *A.Litteral == V; }
    static bool Constants(const TD& A, const TD& B) { return A.Litteral && B.Litteral; }
    // A constant folded only where the double is finite; otherwise the engine keeps a node that
    // fails at every evaluation.
    static TD Plie(double R, TExpr E) {
        // 1E200 times 1E200 overflows to infinity, so the product becomes Echec() although it
        // could be written exactly.
        return std::isfinite(R) ? Lit(R, std::move(E)) : Non(Echec());
    }

    TD Copie(const TExpression& N) {
        // The node's own nature decides, not its value: only a constant node carries a literal.
        if (N.Nature == TNatureNoeud::Constante)
            return Lit(static_cast<const TExprConstante&>(N).Nombre, Convertit(N));
        return Non(Convertit(N));
    }

    // The building blocks of the engine's derivative, with the same constant folding.
    static TD Plus(TD A, TD B) {
        if (Vaut(A, 0.0))
            return B;
        if (Vaut(B, 0.0))
            return A;
        if (Constants(A, B))
            return Plie(*A.Litteral + *B.Litteral, symbolique::Plus(A.E, B.E));
        return Non(symbolique::Plus(A.E, B.E));
    }
    static TD Oppose(TD A) {
        if (A.Litteral)
            return Lit(-*A.Litteral, symbolique::Oppose(A.E));
        return Non(symbolique::Oppose(A.E));
    }
    static TD Moins(TD A, TD B) {
        // B is tested first so that 0 - 0 gives A as it stands and not the opposite of a zero.
        if (Vaut(B, 0.0))
            return A;
        if (Vaut(A, 0.0))
            return Oppose(B);
        if (Constants(A, B))
            return Plie(*A.Litteral - *B.Litteral, symbolique::Moins(A.E, B.E));
        return Non(symbolique::Moins(A.E, B.E));
    }
    static TD Fois(TD A, TD B) {
        // A literal 0 discards the other factor even if that one contains Echec(), so its failure
        // disappears with it. A factor that is zero without being a literal does not do this.
        if (Vaut(A, 0.0) || Vaut(B, 0.0))
            return Lit(0.0, Entier(0));
        if (Vaut(A, 1.0))
            return B;
        if (Vaut(B, 1.0))
            return A;
        if (Vaut(A, -1.0))
            return Oppose(B);
        if (Vaut(B, -1.0))
            return Oppose(A);
        if (Constants(A, B))
            return Plie(*A.Litteral * *B.Litteral, symbolique::Fois(A.E, B.E));
        return Non(symbolique::Fois(A.E, B.E));
    }
    static TD Divise(TD A, TD B) {
        if (Vaut(B, 1.0))
            return A;
        // 0/B is dropped only for a nonzero literal B. In the derivative of a^x, a being another
        // variable, the term 0/a is passed on to symbolique::Divise, because it has no value at a
        // = 0.
        if (Vaut(A, 0.0) && B.Litteral && *B.Litteral != 0.0)
            return Lit(0.0, Entier(0));
        if (Constants(A, B) && *B.Litteral != 0.0)
            return Plie(*A.Litteral / *B.Litteral, symbolique::Divise(A.E, B.E));
        if (Constants(A, B))
            return Non(Echec()); // a constant divided by 0
        return Non(symbolique::Divise(A.E, B.E));
    }

    TD DeriveFonction(const TExprFonction& N);
    TD DeriveOperation(const TExprOperation& N);
    TD DerivePuissance(const TExprOperation& E, const TExpression& U, const TExpression& V, TD DU,
                       TD DV);
};

TDerivateur::TD TDerivateur::D(const TExpression& N) {
    // Variables other than x are constants for the derivation. They give a literal 0, which lets
    // Fois and Plus drop whole terms.
    switch (N.Nature) {
    case TNatureNoeud::Constante:
        return Lit(0.0, Entier(0));
    case TNatureNoeud::Variable:
        return static_cast<const TExprVariable&>(N).Adresse == FX ? Lit(1.0, Entier(1))
                                                                  : Lit(0.0, Entier(0));
    case TNatureNoeud::Fonction:
        return DeriveFonction(static_cast<const TExprFonction&>(N));
    case TNatureNoeud::Operation:
        break;
    }
    return DeriveOperation(static_cast<const TExprOperation&>(N));
}

// g(u)' = g'(u)·u', each g'(u) written with the built-ins so that it fails where the engine's
// rule does: ABS(u)/u fails at 0, 0/FRAC(u) at the whole numbers, 1/(2RAC(u)) where u ≤ 0.
TDerivateur::TD TDerivateur::DeriveFonction(const TExprFonction& N) {
    const TFonctionReelle G = N.Fonction;
    const TExpression* Arg = N.Fils(1);
    // HASARD is refused before its argument is looked at, so even HASARD of a constant gives
    // Echec().
    if (Arg == nullptr || G == &HASARD)
        return Non(Echec());
    TD DU = D(*Arg);
    if (G == &::Oppose)
        return Oppose(DU);
    // An argument without x ends here, before any factor is built: ENT(a) derives to 0 and not to
    // 0/FRAC(a), which would fail for whole a. From here on u' is not a literal 0.
    if (Vaut(DU, 0.0))
        return DU;
    const TExpr U = Convertit(*Arg);
    const TNombre Demi{{1, 2}, false};
    auto UnMoinsCarre = [&] { return symbolique::Moins(Entier(1), Eleve(U, {2, false})); };
    TExpr Facteur;
    if (G == &CAR) {
        Facteur = symbolique::Fois(Entier(2), U);
    } else if (G == &ABS) {
        Facteur = symbolique::Divise(AppelDe(&ABS, U), U);
    } else if (G == &ENT) {
        // 0 between the whole numbers, undefined at them.
        Facteur = Produit({0, false}, {{AppelDe(&FRAC, U), {-1, false}}});
    } else if (G == &FRAC) {
        // 1, undefined at the whole numbers but 0: FRAC(u) + ENT(1/(1+|u|)) vanishes exactly
        // there.
        const TExpr Zero = symbolique::Plus(
            AppelDe(&FRAC, U),
            AppelDe(&ENT,
                    symbolique::Divise(Entier(1), symbolique::Plus(Entier(1), AppelDe(&ABS, U)))));
        // At u = 2 the sum is 0 + ENT(1/3) = 0 and its inverse fails; at u = 0 it is 0 + ENT(1) =
        // 1, so the factor is 1.
        Facteur = symbolique::Plus(Entier(1), Produit({0, false}, {{Zero, {-1, false}}}));
    } else if (G == &ARRONDI) {
        // 0, undefined at the halves (|ARRONDI(u) - u| = 1/2 exactly there) and where ARRONDI
        // is.
        const TExpr Ecart = AppelDe(&ABS, symbolique::Moins(AppelDe(&ARRONDI, U), U));
        // At u = 2.5 the distance to the rounded value is 1/2 and the inverse of 0 fails; at u =
        // 2.3 it is 0.3, and 0 times the inverse of -0.2 gives 0.
        Facteur =
            Produit({0, false}, {{symbolique::Moins(Ecart, Nombre({{1, 2}, true})), {-1, false}}});
    } else if (G == &RAC) {
        Facteur = Produit(Demi, {{AppelDe(&RAC, U), {-1, false}}});
    } else if (G == &EXP) {
        Facteur = AppelDe(&EXP, U);
    } else if (G == &LN) {
        // Returned as the quotient u'/u, without passing through the common product at the end.
        return Divise(DU, Copie(*Arg));
    } else if (G == &LOG) {
        // The second factor carries both forms: the double of ln 10 for the folding rules and
        // LN(10) for the text.
        return Divise(DU, Fois(Copie(*Arg), Lit(std::log(10.0), AppelDe(&LN, Entier(10)))));
    } else if (G == &SIN) {
        Facteur = AppelDe(&COS, U);
    } else if (G == &COS) {
        return Oppose(Fois(Non(AppelDe(&SIN, U)), DU));
    } else if (G == &TAN) {
        Facteur = Eleve(AppelDe(&COS, U), {-2, false});
    } else if (G == &ARCSIN) {
        Facteur = Eleve(AppelDe(&RAC, UnMoinsCarre()), {-1, false});
    } else if (G == &ARCCOS) {
        Facteur = symbolique::Oppose(Eleve(AppelDe(&RAC, UnMoinsCarre()), {-1, false}));
    } else if (G == &ARCTAN) {
        Facteur = Eleve(symbolique::Plus(Eleve(U, {2, false}), Entier(1)), {-1, false});
    } else if (G == &SH) {
        Facteur = AppelDe(&CH, U);
    } else if (G == &CH) {
        Facteur = AppelDe(&SH, U);
    } else if (G == &TH) {
        Facteur = Eleve(AppelDe(&CH, U), {-2, false});
    } else if (G == &ARGSH) {
        Facteur =
            Eleve(AppelDe(&RAC, symbolique::Plus(Eleve(U, {2, false}), Entier(1))), {-1, false});
    } else if (G == &ARGCH) {
        // 1/√(u²-1) where u > 1 only: the product of two roots is undefined below 1.
        Facteur =
            symbolique::Fois(Eleve(AppelDe(&RAC, symbolique::Moins(U, Entier(1))), {-1, false}),
                             Eleve(AppelDe(&RAC, symbolique::Plus(U, Entier(1))), {-1, false}));
    } else if (G == &ARGTH) {
        // 1/(1-u²) where |u| < 1 only.
        Facteur = Eleve(AppelDe(&RAC, UnMoinsCarre()), {-2, false});
    } else {
        // Reached only when u' is not a literal 0: an unknown function of a constant has already
        // given 0.
        return Non(Echec());
    }
    // The factor has no literal, so only u' can simplify the product: u' = 1 leaves the factor
    // alone, u' = -1 gives its opposite.
    return Fois(Non(Facteur), DU);
}

TDerivateur::TD TDerivateur::DerivePuissance(const TExprOperation& E, const TExpression& U,
                                             const TExpression& V, TD DU, TD DV) {
    // DV is a literal 0 in this branch and is not used.
    if (V.Nature == TNatureNoeud::Constante) {
        // N·U^(N-1)·U'.
        const double N = static_cast<const TExprConstante&>(V).Nombre;
        if (N == 0.0)
            return Lit(0.0, Entier(0));
        if (N == ValeurPi) // PI·U^(PI-1)·U'
            return Fois(Fois(Lit(N, Pi()), Non(symbolique::Puissance(
                                               Convertit(U), symbolique::Moins(Pi(), Entier(1))))),
                        DU);
        // 1 is subtracted below from this exact number and not from the double, so that 0.5 gives
        // the exponent -1/2 as a fraction.
        const TNombre Exact = DepuisDouble(N);
        TD Facteur;
        // N is at the edge of the whole class and N-1 falls outside it. U^N/U keeps the power in
        // the class of the original one.
        if (ExposantEntier(N) != PasExposantEntier &&
            ExposantEntier(N - 1.0) == PasExposantEntier) {
            Facteur = Divise(Copie(E), Copie(U));
        } else if (N - 1.0 == 0.0) {
            // With N = 1 the products at the end reduce to U' itself.
            Facteur = Lit(1.0, Entier(1));
        } else if (N - 1.0 == 1.0) {
            // With N = 2 the result is 2·U·U', with no power of 1 written.
            Facteur = Copie(U);
        } else {
            const TNombre Moins1{Exact.Valeur - 1, Exact.Decimal};
            // The engine's N-1 chooses the class, the exact one the writing: N = 3 gives 3·U^2·U'.
            Facteur = Non(Eleve(Convertit(U), ExposantMoteur(N - 1.0, Moins1)));
        }
        return Fois(Fois(Lit(N, Nombre(Exact)), Facteur), DU);
    }
    // U^V·(V'·LN(U) + V·U'/U); for a constant U only the first term.
    TD Terme;
    if (U.Nature == TNatureNoeud::Constante) {
        const double A = static_cast<const TExprConstante&>(U).Nombre;
        // For 2^x the term is LN(2). For 1^x the logarithm is a literal 0, which makes the whole
        // derivative 0. A constant A ≤ 0 gives Echec(), and V' cannot be a literal 0 here to drop
        // it, since DeriveOperation has already returned in that case.
        const TD LnA = A > 0.0 ? Lit(std::log(A), AppelDe(&LN, Convertit(U))) : Non(Echec());
        Terme = Fois(DV, LnA);
    } else {
        Terme =
            Plus(Fois(DV, Non(AppelDe(&LN, Convertit(U)))), Fois(Copie(V), Divise(DU, Copie(U))));
    }
    // E is the power itself, copied from F rather than rebuilt from U and V.
    return Fois(Copie(E), Terme);
}

TDerivateur::TD TDerivateur::DeriveOperation(const TExprOperation& N) {
    const TExpression* U = N.Fils(1);
    const TExpression* V = N.Fils(2);
    if (U == nullptr || V == nullptr)
        return Non(Echec());
    const TOperationReelle Op = N.Operation;
    TD DU = D(*U);
    TD DV = D(*V);
    const bool Connue = Op == &::Somme || Op == &Difference || Op == &::Produit ||
                        Op == &Quotient || Op == &::Puissance;
    // Tested before the shortcut for constant operands: unlike an unknown function, an unknown
    // operation fails even when both derivatives are 0.
    if (!Connue)
        return Non(Echec());
    // An operation without x gives a literal 0 before its operands are converted, and
    // DerivePuissance can rely on one of the two derivatives not being a literal 0.
    if (Vaut(DU, 0.0) && Vaut(DV, 0.0))
        return Lit(0.0, Entier(0));
    if (Op == &::Somme)
        return Plus(DU, DV);
    if (Op == &Difference)
        return Moins(DU, DV);
    if (Op == &::Produit)
        return Plus(Fois(DU, Copie(*V)), Fois(Copie(*U), DV));
    if (Op == &Quotient) {
        // The denominator does not depend on x: x/3 gives 1/3 instead of a form over V².
        if (Vaut(DV, 0.0))
            return Divise(DU, Copie(*V));
        // The engine writes (U' - (U/V)·V')/V, evaluating U, V, U' and V' and failing where
        // V = 0; so does (U'·V - U·V')/V², the form a class writes.
        const TExpr Uc = Convertit(*U), Vc = Convertit(*V);
        const TExpr Carre = Eleve(Vc, {-2, false});
        const TExpr Produit2 = symbolique::Fois(Uc, DV.E);
        // With U' = 0 the numerator is written without its vanishing first product: for 1/x it is
        // -(1·1), and the result is -x^-2.
        const TExpr Numerateur = Vaut(DU, 0.0)
                                     ? symbolique::Oppose(Produit2)
                                     : symbolique::Moins(symbolique::Fois(DU.E, Vc), Produit2);
        return Non(symbolique::Fois(Numerateur, Carre));
    }
    return DerivePuissance(N, *U, *V, std::move(DU), std::move(DV));
}

// The text, with its check: it must compile against the table once every product is written.
std::optional<std::string> Texte(const TExpr& E, const TTableSymboles& Table, char Separateur) {
    // Two writings of one expression: this one is for the reader, with the separator asked for;
    // the next, always with a point and with every product written, is only for compiling.
    const std::string Joli = Ecrit(E, {Separateur == ',' ? ',' : '.', false, &Table});
    const std::string Explicite = Ecrit(E, {'.', true, &Table});
    // A longer text, or an error code already set on entry, skips the check, and the readable text
    // is returned without it.
    if (Explicite.size() <= LongueurMaxTexte && CodeErreur == 0) {
        // The tree serves only as proof that the text compiles and is freed at the end of the
        // block. Compile takes a non-const table, hence the cast.
        const std::unique_ptr<TExpression> Arbre =
            Compile(Explicite, const_cast<TTableSymboles*>(&Table));
        if (CodeErreur != 0) {
            MessageErreur();
            return std::nullopt;
        }
        if (!Arbre)
            return std::nullopt;
    }
    return Joli;
}

} // namespace

// X must be the address that the nodes of F hold for x; with another address x would count as a
// parameter and derive to 0.
TDeriveeEcrite EcritDerivee(const TExpression& F, const double* X, const TTableSymboles& Table,
                            char Separateur) {
    // Conversions clear CodeCalcul and evaluate parts of F, so the caller's code is put aside
    // first.
    const std::uint16_t Calcul = CodeCalcul;
    TDeriveeEcrite R;
    try {
        TDerivateur Derivateur(X, Table);
        const TExpr Brute = Derivateur.D(F).E;
        // Tested on the raw derivative, so that no simplification can remove a failing node before
        // it is seen.
        if (ContientEchec(Brute)) {
            R.Genre = TGenreDeriveeEcrite::NonDerivable;
        } else if (auto T = Texte(Simplifie(Brute), Table, Separateur)) {
            R = {TGenreDeriveeEcrite::Formule, *T};
        } else if (auto T2 = Texte(Brute, Table, Separateur)) {
            // Second try, when the simplified text does not compile. If this one fails too, R
            // keeps its default value.
            R = {TGenreDeriveeEcrite::Formule, *T2};
        }
    } catch (const TIllisible&) {
        R = {};
    } catch (const std::bad_alloc&) {
        R = {};
    }
    // Placed after the handlers, so the code is also restored when one of them has run.
    CodeCalcul = Calcul;
    return R;
}
