/*
 * Finds the sub-expressions whose value can make a formula undefined or not smooth, and does the
 * arithmetic on the levels they must avoid. CollecteGardes walks f, then its derivative, and its
 * guards point into those trees, which must outlive them. CopieForcee then rebuilds f for one
 * guard with the argument pinned to a level, recognising it through MemeArbre and not by address.
 * The level functions need only a kind and a number: infinite families are lattices described by
 * EstReseau, finite ones are lists from Liste.
 */
#include "etude/Gardes.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <span>

namespace {

using PExpression = std::unique_ptr<TExpression>;

// The variable is recognised by the address it reads, so one bound to another address counts as
// constant here.
bool DependDe(const TExpression& E, const double* X) {
    if (E.Nature == TNatureNoeud::Variable) {
        return static_cast<const TExprVariable&>(E).Adresse == X;
    }
    for (std::uint8_t i = 1; i <= E.NbFils; ++i) {
        if (const TExpression* fils = E.Fils(i); fils && DependDe(*fils, X)) {
            return true;
        }
    }
    return false;
}

// A null operand answers false, which does not mean that it depends on x.
bool EstConstante(const TExpression* E, const double* X) {
    return E != nullptr && !DependDe(*E, X);
}

// u without the constant factors, signs, roots and absolute values around it, which do not move
// its zeros: 2x, -x, x/3, RAC(x) and ABS(x) have the zeros of x (the derivative of RAC(u)
// divides by RAC(u)).
const TExpression* SansFacteurConstant(const TExpression* U, const double* X) {
    // Each turn peels one layer: -(3 * RAC(x)) loses Oppose, then the factor 3, then RAC, leaving
    // x. If U depends on x on entry, what is kept still does, since only constants are dropped.
    for (;;) {
        if (U->Nature == TNatureNoeud::Fonction && U->Fils(1)) {
            const TFonctionReelle g = static_cast<const TExprFonction&>(*U).Fonction;
            if (g == &Oppose || g == &RAC || g == &ABS) {
                U = U->Fils(1);
                continue;
            }
        }
        if (U->Nature != TNatureNoeud::Operation || !U->Fils(1) || !U->Fils(2)) {
            return U;
        }
        // A constant numerator stays: x/3 has the zeros of x, but 1/x does not.
        const TOperationReelle op = static_cast<const TExprOperation&>(*U).Operation;
        if (op == &Produit && EstConstante(U->Fils(1), X)) {
            U = U->Fils(2);
        } else if ((op == &Produit || op == &Quotient) && EstConstante(U->Fils(2), X)) {
            U = U->Fils(1);
        } else {
            return U;
        }
    }
}

struct TCollecte {
    const double* X;
    std::vector<TGarde> Gardes;

    void Ajoute(TGenreGarde Genre, const TExpression* U, const TExpression& Noeud) {
        if (U == nullptr || !DependDe(*U, X)) {
            return;
        }
        // Only zeros survive the stripping: 2x reaches ±1 elsewhere than x does, so ARCSIN(2x)
        // keeps its whole argument. Stripping before the duplicate test lets LN(2x) and 1/x share
        // one guard on x.
        if (Genre == TGenreGarde::Zero) {
            U = SansFacteurConstant(U, X);
        }
        for (const TGarde& g : Gardes) {
            if (g.Genre == Genre && MemeArbre(*g.Argument, *U)) {
                return;
            }
        }
        Gardes.push_back({Genre, U, &Noeud});
    }

    // Children come before their parent, so guards of inner operations are recorded ahead of those
    // of the operation around them.
    void Parcourt(const TExpression& E) {
        for (std::uint8_t i = 1; i <= E.NbFils; ++i) {
            if (const TExpression* fils = E.Fils(i)) {
                Parcourt(*fils);
            }
        }
        if (E.Nature == TNatureNoeud::Fonction) {
            Fonction(static_cast<const TExprFonction&>(E));
        } else if (E.Nature == TNatureNoeud::Operation) {
            Operation(static_cast<const TExprOperation&>(E));
        }
    }

    void Fonction(const TExprFonction& E) {
        const TFonctionReelle g = E.Fonction;
        const TExpression* u = E.Fils(1);
        if (g == &LN || g == &LOG || g == &RAC || g == &ABS) {
            Ajoute(TGenreGarde::Zero, u, E);
        } else if (g == &ARCSIN || g == &ARCCOS || g == &ARGTH) {
            Ajoute(TGenreGarde::PlusMoinsUn, u, E);
        } else if (g == &ARGCH) {
            Ajoute(TGenreGarde::Un, u, E);
        } else if (g == &ENT || g == &FRAC) {
            Ajoute(TGenreGarde::Entiers, u, E);
        } else if (g == &ARRONDI) {
            Ajoute(TGenreGarde::Demis, u, E);
        } else if (g == &TAN) {
            Ajoute(TGenreGarde::Tangente, u, E);
        }
    }

    void Operation(const TExprOperation& E) {
        const TExpression* u = E.Fils(1);
        const TExpression* v = E.Fils(2);
        if (u == nullptr || v == nullptr) {
            return;
        }
        if (E.Operation == &Quotient) {
            Ajoute(TGenreGarde::Zero, v, E);
            return;
        }
        if (E.Operation != &Puissance) {
            return;
        }
        // Only a constant node takes this branch: 2 gives no guard, -1 or 0.5 guards u at zero. An
        // exponent held as a sub-tree, such as 1/3, goes on to the general rules below.
        if (v->Nature == TNatureNoeud::Constante) {
            // A whole exponent is a product, or a quotient when negative; any other exponent
            // leaves u^v defined only where u > 0.
            const double n = static_cast<const TExprConstante&>(*v).Nombre;
            if (ExposantEntier(n) == PasExposantEntier || n < 0) {
                Ajoute(TGenreGarde::Zero, u, E);
            }
            return;
        }
        if (!EstConstante(u, X)) {
            Ajoute(TGenreGarde::Zero, u, E);
        }
        // A negative base takes only whole exponents: defined at isolated points.
        bool negative = false;
        // The base can be evaluated now because it does not depend on x. CodeCalcul is cleared
        // first so that an earlier error is not blamed on it; a base that fails to compute is not
        // taken as negative.
        if (EstConstante(u, X)) {
            CodeCalcul = 0;
            const double base = u->Valeur();
            negative = !ErreurCalcul() && base < 0;
        }
        // So 2^x gets no guard, (-2)^x guards x at the whole numbers, and x^x gets both kinds. If
        // v does not depend on x, Ajoute drops the request.
        if (!EstConstante(u, X) || negative) {
            Ajoute(TGenreGarde::Entiers, v, E);
        }
    }
};

// A node is tested before its children, so a match is replaced whole. Every occurrence is
// replaced, not just the one under the guarded operation: in x * LN(x) both x must stand at the
// same level. The copy keeps the address Niveau, which must stay valid as long as the copy is
// evaluated.
PExpression Copie(const TExpression& E, const TGarde& Garde, const double* Niveau) {
    // The poles are not doubles, so no value of *Niveau could put TAN exactly on one. The argument
    // is therefore left alone elsewhere, and only its TAN becomes 1/0.
    if (Garde.Genre == TGenreGarde::Tangente && E.Nature == TNatureNoeud::Fonction &&
        static_cast<const TExprFonction&>(E).Fonction == &TAN && E.Fils(1) &&
        MemeArbre(*E.Fils(1), *Garde.Argument)) {
        // TAN exactly at a pole: a node that always fails.
        auto echec = std::make_unique<TExprOperation>(&Quotient);
        echec->PlaceFils(1, std::make_unique<TExprConstante>(1.0));
        echec->PlaceFils(2, std::make_unique<TExprConstante>(0.0));
        return echec;
    }
    if (Garde.Genre != TGenreGarde::Tangente && MemeArbre(E, *Garde.Argument)) {
        return std::make_unique<TExprVariable>(Niveau);
    }
    switch (E.Nature) {
    case TNatureNoeud::Constante:
        return std::make_unique<TExprConstante>(static_cast<const TExprConstante&>(E).Nombre);
    case TNatureNoeud::Variable:
        return std::make_unique<TExprVariable>(static_cast<const TExprVariable&>(E).Adresse);
    case TNatureNoeud::Fonction: {
        auto noeud = std::make_unique<TExprFonction>(static_cast<const TExprFonction&>(E).Fonction);
        if (const TExpression* fils = E.Fils(1)) {
            noeud->PlaceFils(1, Copie(*fils, Garde, Niveau));
        }
        return noeud;
    }
    case TNatureNoeud::Operation:
        break;
    }
    auto noeud = std::make_unique<TExprOperation>(static_cast<const TExprOperation&>(E).Operation);
    for (std::uint8_t i = 1; i <= 2; ++i) {
        if (const TExpression* fils = E.Fils(i)) {
            noeud->PlaceFils(i, Copie(*fils, Garde, Niveau));
        }
    }
    return noeud;
}

// A lattice of levels Base + k * Periode.
struct TReseau {
    double Base, Periode;
};

// On false, Reseau is left untouched. The index k may be negative: for Demis, k = -1 is the level
// -0.5.
bool EstReseau(TGenreGarde Genre, TReseau& Reseau) {
    switch (Genre) {
    case TGenreGarde::Entiers:
        Reseau = {0, 1};
        return true;
    case TGenreGarde::Demis:
        Reseau = {0.5, 1};
        return true;
    case TGenreGarde::Tangente:
        Reseau = {std::numbers::pi / 2, std::numbers::pi};
        return true;
    default:
        return false;
    }
}

// The finite levels of the other guards.
std::span<const double> Liste(TGenreGarde Genre) {
    static constexpr double zero[] = {0.0};
    static constexpr double plusMoinsUn[] = {-1.0, 1.0};
    static constexpr double un[] = {1.0};
    switch (Genre) {
    case TGenreGarde::Zero:
        return zero;
    case TGenreGarde::PlusMoinsUn:
        return plusMoinsUn;
    // Lattice kinds would also land here, so callers ask EstReseau first.
    default:
        return un;
    }
}

} // namespace

// The comparison is structural, not algebraic: x+1 and 1+x differ. Constants compare with ==, so 0
// and -0 match, and a NaN constant matches only when both sides are the same node.
bool MemeArbre(const TExpression& A, const TExpression& B) {
    if (&A == &B) {
        return true;
    }
    if (A.Nature != B.Nature || A.NbFils != B.NbFils) {
        return false;
    }
    switch (A.Nature) {
    case TNatureNoeud::Constante:
        return static_cast<const TExprConstante&>(A).Nombre ==
               static_cast<const TExprConstante&>(B).Nombre;
    case TNatureNoeud::Variable:
        return static_cast<const TExprVariable&>(A).Adresse ==
               static_cast<const TExprVariable&>(B).Adresse;
    case TNatureNoeud::Fonction:
        if (static_cast<const TExprFonction&>(A).Fonction !=
            static_cast<const TExprFonction&>(B).Fonction) {
            return false;
        }
        break;
    case TNatureNoeud::Operation:
        if (static_cast<const TExprOperation&>(A).Operation !=
            static_cast<const TExprOperation&>(B).Operation) {
            return false;
        }
        break;
    }
    for (std::uint8_t i = 1; i <= A.NbFils; ++i) {
        const TExpression* a = A.Fils(i);
        const TExpression* b = B.Fils(i);
        if ((a == nullptr) != (b == nullptr) || (a && !MemeArbre(*a, *b))) {
            return false;
        }
    }
    return true;
}

// D is walked second, so an argument found in both trees keeps its pointers into F.
std::vector<TGarde> CollecteGardes(const TExpression& F, const TExpression* D, const double* X) {
    TCollecte collecte{X, {}};
    collecte.Parcourt(F);
    if (D != nullptr) {
        collecte.Parcourt(*D);
    }
    return collecte.Gardes;
}

std::unique_ptr<TExpression> CopieForcee(const TExpression& F, const TGarde& Garde,
                                         const double* Niveau) {
    try {
        return Copie(F, Garde, Niveau);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool EstNiveau(TGenreGarde Genre, double U) {
    switch (Genre) {
    case TGenreGarde::Zero:
        return U == 0;
    case TGenreGarde::PlusMoinsUn:
        return std::abs(U) == 1;
    case TGenreGarde::Un:
        return U == 1;
    case TGenreGarde::Entiers:
        // An infinite U equals its own floor and would otherwise pass for a whole number.
        return std::isfinite(U) && U == std::floor(U);
    case TGenreGarde::Demis:
        return std::isfinite(U) && U - std::floor(U) == 0.5;
    case TGenreGarde::Tangente:
        return false; // π/2 + kπ is no double
    }
    return false;
}

// For Demis and U = 2.2 the index is round(1.7) = 2, hence the level 2.5. For PlusMoinsUn, 0 is
// equally far from both levels and gives 1.
double NiveauProche(TGenreGarde Genre, double U) {
    TReseau r{};
    if (EstReseau(Genre, r)) {
        return r.Base + std::round((U - r.Base) / r.Periode) * r.Periode;
    }
    return Genre == TGenreGarde::PlusMoinsUn && U < 0 ? -1.0 : Liste(Genre).back();
}

std::vector<double> NiveauxEntre(TGenreGarde Genre, double U1, double U2, std::size_t Max,
                                 bool& Trop) {
    Trop = false;
    std::vector<double> niveaux;
    const double bas = std::min(U1, U2), haut = std::max(U1, U2);
    TReseau r{};
    if (EstReseau(Genre, r)) {
        // First index strictly above bas and last strictly below haut: for Entiers between 1 and 3
        // both are 2, so the ends are left out.
        const double premier = std::floor((bas - r.Base) / r.Periode) + 1;
        const double dernier = std::ceil((haut - r.Base) / r.Periode) - 1;
        // The count is dernier - premier + 1, so exactly Max levels still pass. The negated test
        // also stops on NaN indices, with Trop left false.
        if (!(dernier - premier < static_cast<double>(Max))) {
            Trop = dernier >= premier;
            return niveaux;
        }
        for (double k = premier; k <= dernier; ++k) {
            const double niveau = r.Base + k * r.Periode;
            // The level is recomputed with rounding, so it is checked again against the bounds.
            if (niveau > bas && niveau < haut) {
                niveaux.push_back(niveau);
            }
        }
    } else {
        for (const double niveau : Liste(Genre)) {
            if (niveau > bas && niveau < haut) {
                niveaux.push_back(niveau);
            }
        }
    }
    if (U1 > U2) {
        std::reverse(niveaux.begin(), niveaux.end());
    }
    return niveaux;
}

namespace {

// Where U stands among the levels: twice the number of levels below it, plus one unless it is
// at a level itself.
double Rang(TGenreGarde Genre, double U) {
    // Ranks serve only to be compared for equality: for PlusMoinsUn, the values -2, -1, 0, 1 and 2
    // rank 1, 0, 3, 2 and 5, distinct but not increasing.
    const double a = EstNiveau(Genre, U) ? 0 : 1;
    TReseau r{};
    if (EstReseau(Genre, r)) {
        const double k = std::floor((U - r.Base) / r.Periode);
        // At a level of the lattice, floor gives the level's own index.
        return 2 * k + (EstNiveau(Genre, U) ? 0 : 1);
    }
    double dessous = 0;
    for (const double niveau : Liste(Genre)) {
        dessous += niveau < U;
    }
    return 2 * dessous + a;
}

} // namespace

// Unlike NiveauxEntre, this also notices an end sitting on a level: for Entiers, 2 and 2.5 rank 4
// and 5, so the answer is true with no level strictly between them. For Tangente, where EstNiveau
// is always false, only a crossing counts.
bool NiveauEntre(TGenreGarde Genre, double U1, double U2) {
    return Rang(Genre, U1) != Rang(Genre, U2);
}
