#include "engine/Derivee.h"

#include "engine/Regles.h"

#include <cmath>
#include <new>

namespace {

using PExpression = std::unique_ptr<TExpression>;

// The factors g'(u) of the chain rule that are not built from other nodes. Each is guarded
// like a built-in: a non-finite argument fails, and so does a point where g has no
// derivative, even where g itself is defined.

bool ArgumentFini(double X) {
    if (std::isfinite(X)) [[likely]]
        return true;
    EchecNonFini(X);
    return false;
}

double Garde(double R) {
    if (std::isfinite(R)) [[likely]]
        return R;
    return EchecNonFini(R);
}

} // namespace

double SigneStrict(double U) {
    if (!ArgumentFini(U))
        return 0.0;
    if (U == 0.0)
        return EchecCalcul(CalculOperationInvalide);
    return SigneStrictBrut(U);
}

double DeriveeARCTAN(double U) {
    if (!ArgumentFini(U))
        return 0.0;
    return DeriveeARCTANBrute(U);
}

namespace {

// Derivative of ENT: 0 between the whole numbers, none at them.
double ZeroHorsEntiers(double U) {
    if (!ArgumentFini(U))
        return 0.0;
    if (U == std::trunc(U))
        return EchecCalcul(CalculOperationInvalide);
    return 0.0;
}

// Derivative of FRAC: 1, except at the non-zero whole numbers where it jumps (FRAC keeps the
// sign of its argument, so it is continuous through 0).
double UnHorsEntiersNonNuls(double U) {
    if (!ArgumentFini(U))
        return 0.0;
    if (U != 0.0 && U == std::trunc(U))
        return EchecCalcul(CalculOperationInvalide);
    return 1.0;
}

// Derivative of ARRONDI: 0, except at the halves where it jumps, and outside its range.
double ZeroHorsDemis(double U) {
    if (!(std::fabs(U) < 2147483649.0))
        return EchecCalcul(CalculOperationInvalide);
    if (std::fabs(U - std::trunc(U)) == 0.5)
        return EchecCalcul(CalculOperationInvalide);
    return 0.0;
}

// Derivative of HASARD, and of anything without a rule.
double SansDerivee(double) {
    return EchecCalcul(CalculOperationInvalide);
}

double DeriveeTAN(double U) {
    if (!ArgumentFini(U))
        return 0.0;
    const double C = std::cos(U);
    return Quotient(1.0, C * C);
}

double DeriveeARCSIN(double U) {
    if (!ArgumentFini(U))
        return 0.0;
    if (!(std::fabs(U) < 1.0))
        return EchecCalcul(std::fabs(U) == 1.0 ? CalculDivisionParZero : CalculOperationInvalide);
    return Garde(1.0 / std::sqrt((1.0 - U) * (1.0 + U)));
}

double DeriveeARCCOS(double U) {
    return -DeriveeARCSIN(U);
}

double DeriveeARGSH(double U) {
    if (!ArgumentFini(U))
        return 0.0;
    if (std::fabs(U) > GrandArgument)
        return 1.0 / std::fabs(U);
    return 1.0 / std::sqrt(1.0 + U * U);
}

double DeriveeARGCH(double U) {
    if (!ArgumentFini(U))
        return 0.0;
    if (!(U > 1.0))
        return EchecCalcul(U == 1.0 ? CalculDivisionParZero : CalculOperationInvalide);
    if (U > GrandArgument)
        return 1.0 / U;
    return Garde(1.0 / std::sqrt((U - 1.0) * (U + 1.0)));
}

double DeriveeARGTH(double U) {
    if (!ArgumentFini(U))
        return 0.0;
    if (!(std::fabs(U) < 1.0))
        return EchecCalcul(std::fabs(U) == 1.0 ? CalculDivisionParZero : CalculOperationInvalide);
    return Garde(1.0 / ((1.0 - U) * (1.0 + U)));
}

// 1 / ch²: where ch overflows the value is below the smallest double, so 0.
double DeriveeTH(double U) {
    if (!ArgumentFini(U))
        return 0.0;
    const double C = std::cosh(U);
    return 1.0 / (C * C);
}

// Building blocks that simplify as they build, so that the trees stay small: constants are
// folded where the guarded step would succeed, 0 and 1 are dropped where they change nothing.

bool EstConstante(const TExpression& E, double V) {
    return E.Nature == TNatureNoeud::Constante && static_cast<const TExprConstante&>(E).Nombre == V;
}

double NombreDe(const TExpression& E) {
    return static_cast<const TExprConstante&>(E).Nombre;
}

bool SontConstantes(const TExpression& A, const TExpression& B) {
    return A.Nature == TNatureNoeud::Constante && B.Nature == TNatureNoeud::Constante;
}

PExpression Constante(double V) {
    return std::make_unique<TExprConstante>(V);
}

PExpression Operation(TOperationReelle Op, PExpression A, PExpression B) {
    auto Noeud = std::make_unique<TExprOperation>(Op);
    Noeud->PlaceFils(1, std::move(A));
    Noeud->PlaceFils(2, std::move(B));
    return Noeud;
}

PExpression Fonction(TFonctionReelle F, PExpression A) {
    auto Noeud = std::make_unique<TExprFonction>(F);
    Noeud->PlaceFils(1, std::move(A));
    return Noeud;
}

// A folded constant only where the plain operation gives a finite value: otherwise the node
// stays, to fail at each evaluation as the formula would.
PExpression Plie(TOperationReelle Op, double R, PExpression A, PExpression B) {
    if (std::isfinite(R))
        return Constante(R);
    return Operation(Op, std::move(A), std::move(B));
}

PExpression Plus(PExpression A, PExpression B) {
    if (EstConstante(*A, 0.0))
        return B;
    if (EstConstante(*B, 0.0))
        return A;
    if (SontConstantes(*A, *B)) {
        const double R = NombreDe(*A) + NombreDe(*B);
        return Plie(Somme, R, std::move(A), std::move(B));
    }
    return Operation(Somme, std::move(A), std::move(B));
}

PExpression Oppose(PExpression A) {
    if (A->Nature == TNatureNoeud::Constante)
        return Constante(-NombreDe(*A));
    return Fonction(::Oppose, std::move(A));
}

PExpression Moins(PExpression A, PExpression B) {
    if (EstConstante(*B, 0.0))
        return A;
    if (EstConstante(*A, 0.0))
        return Oppose(std::move(B));
    if (SontConstantes(*A, *B)) {
        const double R = NombreDe(*A) - NombreDe(*B);
        return Plie(Difference, R, std::move(A), std::move(B));
    }
    return Operation(Difference, std::move(A), std::move(B));
}

PExpression Fois(PExpression A, PExpression B) {
    if (EstConstante(*A, 0.0) || EstConstante(*B, 0.0))
        return Constante(0.0);
    if (EstConstante(*A, 1.0))
        return B;
    if (EstConstante(*B, 1.0))
        return A;
    if (EstConstante(*A, -1.0))
        return Oppose(std::move(B));
    if (EstConstante(*B, -1.0))
        return Oppose(std::move(A));
    if (SontConstantes(*A, *B)) {
        const double R = NombreDe(*A) * NombreDe(*B);
        return Plie(Produit, R, std::move(A), std::move(B));
    }
    return Operation(Produit, std::move(A), std::move(B));
}

PExpression Divise(PExpression A, PExpression B) {
    if (EstConstante(*B, 1.0))
        return A;
    if (EstConstante(*A, 0.0) && B->Nature == TNatureNoeud::Constante && NombreDe(*B) != 0.0)
        return Constante(0.0);
    if (SontConstantes(*A, *B) && NombreDe(*B) != 0.0) {
        const double R = NombreDe(*A) / NombreDe(*B);
        return Plie(Quotient, R, std::move(A), std::move(B));
    }
    return Operation(Quotient, std::move(A), std::move(B));
}

// U^N for a constant N, through the same Puissance as the formula.
PExpression Puissance(PExpression U, double N) {
    if (N == 0.0)
        return Constante(1.0);
    if (N == 1.0)
        return U;
    return Operation(::Puissance, std::move(U), Constante(N));
}

PExpression Copie(const TExpression& E) {
    switch (E.Nature) {
    case TNatureNoeud::Constante:
        return Constante(NombreDe(E));
    case TNatureNoeud::Variable:
        return std::make_unique<TExprVariable>(static_cast<const TExprVariable&>(E).Adresse);
    case TNatureNoeud::Fonction: {
        auto Noeud = std::make_unique<TExprFonction>(static_cast<const TExprFonction&>(E).Fonction);
        if (const TExpression* Fils = E.Fils(1))
            Noeud->PlaceFils(1, Copie(*Fils));
        return Noeud;
    }
    case TNatureNoeud::Operation:
        break;
    }
    auto Noeud = std::make_unique<TExprOperation>(static_cast<const TExprOperation&>(E).Operation);
    for (std::uint8_t I = 1; I <= 2; ++I)
        if (const TExpression* Fils = E.Fils(I))
            Noeud->PlaceFils(I, Copie(*Fils));
    return Noeud;
}

// A node that fails at every evaluation once its argument is evaluated.
PExpression Echec(const TExpression* Argument) {
    return Fonction(SansDerivee, Argument ? Copie(*Argument) : Constante(0.0));
}

PExpression D(const TExpression& E, const double* X);

// Derivative of a built-in call g(U): g'(U)·U'.
PExpression DeriveFonction(const TExprFonction& E, const double* X) {
    const TFonctionReelle G = E.Fonction;
    const TExpression* U = E.Fils(1);
    if (U == nullptr || G == &HASARD)
        return Echec(U);
    PExpression DU = D(*U, X);
    if (G == &::Oppose)
        return Oppose(std::move(DU));
    if (EstConstante(*DU, 0.0))
        return DU; // g of a constant is a constant
    // The factor g'(U), then the chain rule.
    PExpression Facteur;
    if (G == &CAR)
        Facteur = Fois(Constante(2.0), Copie(*U));
    else if (G == &ABS)
        Facteur = Fonction(SigneStrict, Copie(*U));
    else if (G == &ENT)
        Facteur = Fonction(ZeroHorsEntiers, Copie(*U));
    else if (G == &FRAC)
        Facteur = Fonction(UnHorsEntiersNonNuls, Copie(*U));
    else if (G == &ARRONDI)
        Facteur = Fonction(ZeroHorsDemis, Copie(*U));
    else if (G == &RAC)
        // 0.5 / RAC(U): the formula's own RAC(U), computed once beside f; it fails where
        // 0.5 / sqrt(U) would (code 2 at 0, code 1 below), with the same bits elsewhere.
        Facteur = Divise(Constante(0.5), Copie(E));
    else if (G == &EXP)
        Facteur = Copie(E);
    else if (G == &LN)
        return Divise(std::move(DU), Copie(*U));
    else if (G == &LOG)
        return Divise(std::move(DU), Fois(Copie(*U), Constante(std::log(10.0))));
    else if (G == &SIN)
        Facteur = Fonction(COS, Copie(*U));
    else if (G == &COS)
        return Oppose(Fois(Fonction(SIN, Copie(*U)), std::move(DU)));
    else if (G == &TAN)
        Facteur = Fonction(DeriveeTAN, Copie(*U));
    else if (G == &ARCSIN)
        Facteur = Fonction(DeriveeARCSIN, Copie(*U));
    else if (G == &ARCCOS)
        Facteur = Fonction(DeriveeARCCOS, Copie(*U));
    else if (G == &ARCTAN)
        Facteur = Fonction(DeriveeARCTAN, Copie(*U));
    else if (G == &SH)
        Facteur = Fonction(CH, Copie(*U));
    else if (G == &CH)
        Facteur = Fonction(SH, Copie(*U));
    else if (G == &TH)
        Facteur = Fonction(DeriveeTH, Copie(*U));
    else if (G == &ARGSH)
        Facteur = Fonction(DeriveeARGSH, Copie(*U));
    else if (G == &ARGCH)
        Facteur = Fonction(DeriveeARGCH, Copie(*U));
    else if (G == &ARGTH)
        Facteur = Fonction(DeriveeARGTH, Copie(*U));
    else
        return Echec(U);
    return Fois(std::move(Facteur), std::move(DU));
}

// Derivative of U^V.
PExpression DerivePuissance(const TExprOperation& E, const TExpression& U, const TExpression& V,
                            PExpression DU, PExpression DV) {
    if (V.Nature == TNatureNoeud::Constante) {
        // N·U^(N-1)·U', with U^(N-1) computed the way U^N is: by products for a whole N, so
        // that x^2 at 0 or (-2)^3 keep a derivative. For N = -99, N - 1 would leave the
        // products: U^N / U instead.
        const double N = NombreDe(V);
        if (N == 0.0)
            return Constante(0.0);
        PExpression Facteur;
        if (ExposantEntier(N) != PasExposantEntier && ExposantEntier(N - 1.0) == PasExposantEntier)
            Facteur = Divise(Copie(E), Copie(U));
        else
            Facteur = Puissance(Copie(U), N - 1.0);
        return Fois(Fois(Constante(N), std::move(Facteur)), std::move(DU));
    }
    // U^V·(V'·ln U + V·U'/U); for a constant U only the first term.
    PExpression Terme;
    if (U.Nature == TNatureNoeud::Constante) {
        const double A = NombreDe(U);
        PExpression LnA = A > 0.0 ? Constante(std::log(A)) : Fonction(LN, Constante(A));
        Terme = Fois(std::move(DV), std::move(LnA));
    } else {
        Terme = Plus(Fois(std::move(DV), Fonction(LN, Copie(U))),
                     Fois(Copie(V), Divise(std::move(DU), Copie(U))));
    }
    return Fois(Copie(E), std::move(Terme));
}

PExpression DeriveOperation(const TExprOperation& E, const double* X) {
    const TExpression* U = E.Fils(1);
    const TExpression* V = E.Fils(2);
    if (U == nullptr || V == nullptr)
        return Echec(nullptr);
    const TOperationReelle Op = E.Operation;
    PExpression DU = D(*U, X);
    PExpression DV = D(*V, X);
    const bool U0 = EstConstante(*DU, 0.0), V0 = EstConstante(*DV, 0.0);
    const bool Connue = Op == &Somme || Op == &Difference || Op == &Produit || Op == &Quotient ||
                        Op == &::Puissance;
    if (!Connue)
        return Echec(&E);
    if (U0 && V0)
        return Constante(0.0);
    if (Op == &Somme)
        return Plus(std::move(DU), std::move(DV));
    if (Op == &Difference)
        return Moins(std::move(DU), std::move(DV));
    if (Op == &Produit)
        return Plus(Fois(std::move(DU), Copie(*V)), Fois(Copie(*U), std::move(DV)));
    if (Op == &Quotient) {
        // (U' - (U/V)·V') / V: no V², which could overflow or vanish where U/V is finite.
        if (V0)
            return Divise(std::move(DU), Copie(*V));
        return Divise(Moins(std::move(DU), Fois(Copie(E), std::move(DV))), Copie(*V));
    }
    return DerivePuissance(E, *U, *V, std::move(DU), std::move(DV));
}

PExpression D(const TExpression& E, const double* X) {
    switch (E.Nature) {
    case TNatureNoeud::Constante:
        return Constante(0.0);
    case TNatureNoeud::Variable:
        return Constante(static_cast<const TExprVariable&>(E).Adresse == X ? 1.0 : 0.0);
    case TNatureNoeud::Fonction:
        return DeriveFonction(static_cast<const TExprFonction&>(E), X);
    case TNatureNoeud::Operation:
        break;
    }
    return DeriveOperation(static_cast<const TExprOperation&>(E), X);
}

} // namespace

std::unique_ptr<TExpression> CopieArbre(const TExpression& F) {
    try {
        return Copie(F);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::unique_ptr<TExpression> Derive(const TExpression& F, const double* X) {
    try {
        return D(F, X);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool ContientHasard(const TExpression& F) {
    if (F.Nature == TNatureNoeud::Fonction &&
        static_cast<const TExprFonction&>(F).Fonction == &HASARD)
        return true;
    for (std::uint8_t I = 1; I <= F.NbFils; ++I)
        if (const TExpression* Fils = F.Fils(I); Fils && ContientHasard(*Fils))
            return true;
    return false;
}
