/*
 * Evaluates one or several compiled formulas at many abscissae, in blocks where possible and
 * otherwise one abscissa at a time, giving a value and an error code for each. ValeursEn and
 * TPlanBloc get a program from Construit, which walks the trees through TConstructeurBloc, assigns
 * registers and table places, and turns each step into an instruction. The free Evalue picks the
 * route and cuts the blocks; the member Evalue runs the instructions, then sends marked lanes back
 * to the trees. CodeCalcul is shared by all of this and must be zero when a block starts. A
 * program keeps pointers to its trees and variables, which must outlive it.
 */
#include "engine/Bloc.h"

#include "engine/Calcul.h"
#include "engine/ProgrammeBloc.h"
#include "engine/Regles.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <tuple>

// The program is a list of steps over registers of TailleBloc doubles, built from the trees
// with their common sub-trees merged (same routine, same operands; a sum or a product whatever
// the order of its operands, which IEEE arithmetic allows). Each step runs over the lanes of a
// block without guards, computing what the guarded routine computes, in the same order.
//
// Why a clean lane has the guarded result, bit for bit: every guarded routine succeeds exactly
// where its operands and its result are finite (or, for the calls kept whole, where it leaves
// CodeCalcul clear), and then gives what the unguarded step gives. So a lane is clean for a tree
// when every value of the tree's steps is finite there and no call failed. Most steps carry a
// non-finite operand into their result (+, -, ×, products of a power, the dividend, SIN, COS,
// LN, RAC, ENT...): a non-finite value reaches the tree's result through them, which is
// checked. The others may hide it (EXP(-inf) is 0, x / inf is 0, ARCTAN, a zero or negative
// exponent, the calls kept whole): their operand is checked where it enters them. A lane that a
// check finds not clean is evaluated again through Valeur, which gives its exact value and code.

struct TEtatBloc {
    // Indexed by the places held in S, A and B of an instruction. An entry points either to a
    // whole block of lanes or to a single double, and only the choice of kernel tells which.
    double* const* Table;
    // One word per lane, where bit K set means that tree K must be evaluated again there.
    std::uint64_t* Mauvaises;
    // The union of the bits set in any lane of this block, so that a tree with no marked lane
    // skips the scan.
    std::uint64_t MauvaisBloc;
};

using TNoyau = void (*)(const TInstructionBloc&, TEtatBloc&, int);

// One step ready to run. A and B are places in the table like S; an operand that the step does not
// have is left at place 0, which its kernel does not read.
struct TInstructionBloc {
    TNoyau Noyau = nullptr;
    int S = 0; // where the value goes in the table
    int A = 0;
    int B = 0;
    int N = 0;
    TFonctionReelle F = nullptr;
    TOperationReelle Op = nullptr;
    std::uint64_t Masque = 0; // the trees this step's value belongs to
};

namespace {

// ---------------------------------------------------------------------------------------------
// The steps

void Marque(TEtatBloc& E, int I, std::uint64_t Masque) {
    // Bits are only added during a block. A lane marked by an early step stays marked even if
    // later steps turn its value into a finite one.
    E.Mauvaises[I] |= Masque;
    E.MauvaisBloc |= Masque;
}

struct Plus {
    static double F(double A, double B) { return A + B; }
};
struct Moins {
    static double F(double A, double B) { return A - B; }
};
struct Fois {
    static double F(double A, double B) { return A * B; }
};
struct Divise {
    static double F(double A, double B) { return A / B; }
};

// TA and TB say whether each operand is a full block or one double. A scalar must be read through
// its first element only, since nothing of the operand follows it. The __restrict on S holds
// because the register allocation never gives a step a register it reads; A and B may be the same
// array, as in X*X, since neither is written.
template <class O, bool TA, bool TB> void Binaire(const TInstructionBloc& I, TEtatBloc& E, int N) {
    const double* __restrict A = E.Table[I.A];
    const double* __restrict B = E.Table[I.B];
    double* __restrict S = E.Table[I.S];
    if constexpr (TA && TB) {
        for (int K = 0; K < N; ++K)
            S[K] = O::F(A[K], B[K]);
    } else if constexpr (TA) {
        const double Vb = *B;
        for (int K = 0; K < N; ++K)
            S[K] = O::F(A[K], Vb);
    } else if constexpr (TB) {
        const double Va = *A;
        for (int K = 0; K < N; ++K)
            S[K] = O::F(Va, B[K]);
    } else {
        // Two scalars, such as a sum of two variables other than the abscissa: one computation
        // fills the block, as the value cannot vary from lane to lane.
        const double V = O::F(*A, *B);
        for (int K = 0; K < N; ++K)
            S[K] = V;
    }
}

// The unguarded part of each routine, as Calcul writes it.
struct OpposeB {
    static double F(double A) { return -A; }
};
struct CarreB {
    static double F(double A) { return A * A; }
};
struct AbsB {
    static double F(double A) { return std::fabs(A); }
};
struct EntB {
    // Rounds towards minus infinity: -2.5 truncates to -2, which is neither equal to A nor from a
    // positive A, so the result is -3. For -2.0 the truncation equals A and is kept. A NaN fails
    // both tests and stays a NaN through the subtraction.
    static double F(double A) {
        const double T = std::trunc(A);
        return (A >= 0.0 || A == T) ? T : T - 1.0;
    }
};
struct FracB {
    // Keeps the sign of A: -2.5 gives -0.5. An infinite A gives inf - inf, a NaN, so the failure
    // remains visible to a later check.
    static double F(double A) { return A - std::trunc(A); }
};
struct SinB {
    static double F(double A) { return std::sin(A); }
};
struct CosB {
    static double F(double A) { return std::cos(A); }
};
struct ExpB {
    static double F(double A) { return std::exp(A); }
};
struct LnB {
    static double F(double A) { return std::log(A); }
};
struct RacB {
    static double F(double A) { return std::sqrt(A); }
};
struct ArctanB {
    static double F(double A) { return std::atan(A); }
};
struct SigneB {
    static double F(double A) { return SigneStrictBrut(A); }
};
struct DeriveeArctanB {
    static double F(double A) { return DeriveeARCTANBrute(A); }
};

// Reads a full block, so its operand must never be a scalar place; the builder's Un guarantees
// that by spreading scalars first.
template <class O> void Unaire(const TInstructionBloc& I, TEtatBloc& E, int N) {
    const double* __restrict A = E.Table[I.A];
    double* __restrict S = E.Table[I.S];
    for (int K = 0; K < N; ++K)
        S[K] = O::F(A[K]);
}

// A^M by the products of PuissanceEntiere (1·A is A).
template <int M> void PuissanceFixe(const TInstructionBloc& I, TEtatBloc& E, int N) {
    const double* __restrict A = E.Table[I.A];
    double* __restrict S = E.Table[I.S];
    for (int K = 0; K < N; ++K) {
        const double V = A[K];
        // Starting from V rather than 1 means M - 1 products: for M = 3 and V = 2, P goes 2, 4, 8.
        // The products stay in this order because regrouping them could round differently.
        double P = V;
        for (int J = 1; J < M; ++J)
            P *= V;
        S[K] = P;
    }
}

// The same products with the exponent read from the instruction, used from 9 upwards. N is at
// least 1 here, since the builder handles exponent 0 separately and takes the absolute value of a
// negative one.
void PuissanceLongue(const TInstructionBloc& I, TEtatBloc& E, int N) {
    const double* __restrict A = E.Table[I.A];
    double* __restrict S = E.Table[I.S];
    for (int K = 0; K < N; ++K) {
        const double V = A[K];
        double P = V;
        for (int J = 1; J < I.N; ++J)
            P *= V;
        S[K] = P;
    }
}

// A^0.
void FaitUn(const TInstructionBloc& I, TEtatBloc& E, int N) {
    for (int K = 0; K < N; ++K)
        E.Table[I.S][K] = 1.0;
}

void Diffuse(const TInstructionBloc& I, TEtatBloc& E, int N) {
    // Read again at each block from the variable's own address or the constant's copy, so a
    // program sees a variable's current value without being rebuilt.
    const double V = *E.Table[I.A];
    for (int K = 0; K < N; ++K)
        E.Table[I.S][K] = V;
}

// A routine kept whole: its own guards, lane by lane, with the code read after each call.
void Appel(const TInstructionBloc& I, TEtatBloc& E, int N) {
    const double* A = E.Table[I.A];
    for (int K = 0; K < N; ++K) {
        const double V = A[K];
        // The routine is not called on a non-finite operand. The 0.0 written instead is only a
        // filler: being finite, it would pass every later check, so the mark is what gets the lane
        // evaluated again.
        if (!std::isfinite(V)) {
            E.Table[I.S][K] = 0.0;
            Marque(E, K, I.Masque);
            continue;
        }
        E.Table[I.S][K] = I.F(V);
        // Relies on the code being zero before the call. It is cleared after a failure, or else
        // every following lane would be marked as well.
        if (CodeCalcul != 0) {
            CodeCalcul = 0;
            Marque(E, K, I.Masque);
        }
    }
}

void AppelOperation(const TInstructionBloc& I, TEtatBloc& E, int N) {
    const double* A = E.Table[I.A];
    const double* B = E.Table[I.B];
    for (int K = 0; K < N; ++K) {
        const double Va = A[K], Vb = B[K];
        // Either operand is enough to reject the lane, as the operation might hide a non-finite
        // value in a finite result.
        if (!std::isfinite(Va) || !std::isfinite(Vb)) {
            E.Table[I.S][K] = 0.0;
            Marque(E, K, I.Masque);
            continue;
        }
        E.Table[I.S][K] = I.Op(Va, Vb);
        if (CodeCalcul != 0) {
            CodeCalcul = 0;
            Marque(E, K, I.Masque);
        }
    }
}

// The lanes where a value is not finite. First the whole block at once: the exponent field of a
// non-finite double is all ones, and adding one to it carries into the sign bit.
void Verifie(const TInstructionBloc& I, TEtatBloc& E, int N) {
    constexpr std::uint64_t Exposant = 0x7FF0000000000000ull, Unite = 0x0010000000000000ull;
    const double* A = E.Table[I.A];
    std::uint64_t Ou = 0;
    for (int K = 0; K < N; ++K) {
        std::uint64_t Bits;
        // The sign bit is masked out before the addition, so negative values do not trigger the
        // test. The largest finite exponent field gives 0x7FE0... + 0x0010... = 0x7FF0..., with
        // bit 63 clear; an infinity or a NaN gives 0x8000..., with it set. The loop has no branch,
        // and one OR sums up the block.
        std::memcpy(&Bits, A + K, sizeof Bits);
        Ou |= (Bits & Exposant) + Unite;
    }
    if ((Ou >> 63) == 0) [[likely]]
        return;
    // Reached only when at least one lane is not finite; this second pass finds which ones.
    for (int K = 0; K < N; ++K)
        if (!std::isfinite(A[K]))
            Marque(E, K, I.Masque);
}

// ---------------------------------------------------------------------------------------------
// Building the program

enum class TCodeBloc : std::uint8_t {
    // These numbers are part of the merging key in Calcul, which adds them to the kind times 256,
    // so there must be fewer than 256 of them. A new code also needs a case in Noyau, which
    // otherwise falls through to AppelOperation.
    Somme,
    Difference,
    Produit,
    Quotient,
    Oppose,
    Carre,
    Abs,
    Ent,
    Frac,
    Sin,
    Cos,
    Exp,
    Ln,
    Rac,
    Arctan,
    Signe,
    DeriveeArctan,
    Puissance,
    Un,
    Diffuse,
    Appel,
    AppelOperation,
};

// X and Calcul have one value per lane; Constante and Variable have a single one for the whole
// block.
enum class TGenreValeur : std::uint8_t { X, Constante, Variable, Calcul };

// A node of the merged graph. A and B are indices in the builder's Valeurs, or -1 when absent, and
// are smaller than the index of the value itself because operands are entered first.
struct TValeurBloc {
    TGenreValeur Genre;
    TCodeBloc Code = TCodeBloc::Somme;
    int A = -1;
    int B = -1;
    int N = 0;
    TFonctionReelle F = nullptr;
    TOperationReelle Op = nullptr;
    double Constante = 0.0;
    const double* Adresse = nullptr;
    std::uint64_t Masque = 0;
    bool Verifiee = false;
    bool Directe = false; // a tree's result, written where the caller wants it
    // Set last, once the number of registers is known. Until then only indices in Valeurs identify
    // a value.
    int Place = -1;       // in the table of operands
    bool Tableau() const { return Genre == TGenreValeur::X || Genre == TGenreValeur::Calcul; }
};

struct TEtape {
    bool Verification; // else the computation of the value
    int Valeur;
};

} // namespace

// Turns trees into a list of distinct values and the order in which to compute and check them.
// Noeud returns the index of a node's value, and every route to a new value passes through
// Cherche, which merges duplicates. Verifie and Marque are called on the roots after all the trees
// have been walked.
struct TConstructeurBloc {
    // The abscissa is value 0 from the start. It is not in Index; Variable recognises it by its
    // address.
    explicit TConstructeurBloc(const double* X) : FX(X) { Valeurs.push_back({TGenreValeur::X}); }

    const double* FX;
    std::vector<TValeurBloc> Valeurs;
    std::vector<TEtape> Etapes;
    // From kind and code, operands, exponent, and constant bits or address, to the index in
    // Valeurs.
    std::map<std::tuple<int, int, int, int, std::uint64_t>, int> Index;
    // Once set it stays set, and Construit then gives up the block program for all the trees
    // together.
    bool Echec = false;

    int Cherche(std::tuple<int, int, int, int, std::uint64_t> Cle, const TValeurBloc& V) {
        // The index is inserted before the value is pushed, so Valeurs.size() is exactly the place
        // the new value takes. A key already present leaves the map alone and gives the earlier
        // index.
        const auto [It, Nouvelle] = Index.emplace(Cle, static_cast<int>(Valeurs.size()));
        if (Nouvelle) {
            Valeurs.push_back(V);
            // Only computed values need a step. Their operands were entered earlier, so the steps
            // are already in an order that can be executed.
            if (V.Genre == TGenreValeur::Calcul)
                Etapes.push_back({false, It->second});
        }
        return It->second;
    }

    int Constante(double C) {
        // Scalars are skipped by Verifie, so a non-finite constant must be refused here or no step
        // would detect it.
        if (!std::isfinite(C))
            Echec = true;
        std::uint64_t Bits;
        // Keyed by bit pattern rather than by comparison: 0.0 and -0.0 compare equal but must not
        // be merged, since 1/x tells them apart.
        std::memcpy(&Bits, &C, sizeof Bits);
        TValeurBloc V{TGenreValeur::Constante};
        V.Constante = C;
        return Cherche({static_cast<int>(TGenreValeur::Constante), 0, 0, 0, Bits}, V);
    }

    int Variable(const double* Adresse) {
        if (Adresse == FX)
            return 0;
        TValeurBloc V{TGenreValeur::Variable};
        V.Adresse = Adresse;
        return Cherche({static_cast<int>(TGenreValeur::Variable), 0, 0, 0,
                        reinterpret_cast<std::uintptr_t>(Adresse)},
                       V);
    }

    int Calcul(TCodeBloc Code, int A, int B = -1, int N = 0, TFonctionReelle F = nullptr,
               TOperationReelle Op = nullptr) {
        if ((Code == TCodeBloc::Somme || Code == TCodeBloc::Produit) && B < A)
            std::swap(A, B); // a + b and b + a are the same double
        TValeurBloc V{TGenreValeur::Calcul, Code, A, B, N, F, Op};
        // The routine's address distinguishes steps that share the code Appel or AppelOperation;
        // without it, two different functions of the same argument would be merged.
        const std::uint64_t Routine = F != nullptr    ? reinterpret_cast<std::uintptr_t>(F)
                                      : Op != nullptr ? reinterpret_cast<std::uintptr_t>(Op)
                                                      : 0;
        return Cherche({static_cast<int>(TGenreValeur::Calcul) * 256 + static_cast<int>(Code), A, B,
                        N, Routine},
                       V);
    }

    // A value in every lane: a scalar operand spread over a register.
    int Tableau(int V) { return Valeurs[V].Tableau() ? V : Calcul(TCodeBloc::Diffuse, V); }

    int Un(TCodeBloc Code, int A) { return Calcul(Code, Tableau(A)); }

    // Asks for V to be checked here, where it enters a step that may hide a non-finite value.
    void Verifie(int V) {
        // Scalars need no check in the lanes: constants were tested on entry and variables are
        // tested by VariablesFinies before each run. A value already checked is not checked twice,
        // as the marks it left cover every tree it belongs to.
        if (!Valeurs[V].Tableau() || Valeurs[V].Verifiee)
            return;
        Valeurs[V].Verifiee = true;
        Etapes.push_back({true, V});
    }

    int Noeud(const TExpression& E) {
        // After a failure 0 is returned, which is still a valid index, so callers up the recursion
        // can go on using it until Construit reads Echec.
        if (Echec)
            return 0;
        switch (E.Nature) {
        case TNatureNoeud::Constante:
            return Constante(static_cast<const TExprConstante&>(E).Nombre);
        case TNatureNoeud::Variable:
            return Variable(static_cast<const TExprVariable&>(E).Adresse);
        case TNatureNoeud::Fonction:
        case TNatureNoeud::Operation:
            break;
        }
        // A folded sub-tree enters as one constant and its children are not visited, so it costs
        // no step.
        if (E.EstPliee())
            return Constante(E.ValeurPliee());
        if (E.Nature == TNatureNoeud::Fonction)
            return Fonction(static_cast<const TExprFonction&>(E));
        return Operation(static_cast<const TExprOperation&>(E));
    }

    int Fonction(const TExprFonction& E) {
        const TExpression* U = E.Fils(1);
        const TFonctionReelle F = E.Fonction;
        // Steps with the same routine and operand are merged, which would give two separate HASARD
        // calls the same number. A tree that contains one is therefore left to Valeur.
        if (U == nullptr || F == &HASARD) {
            Echec = true;
            return 0;
        }
        const int A = Noeud(*U);
        if (F == &::Oppose)
            return Un(TCodeBloc::Oppose, A);
        if (F == &CAR)
            return Un(TCodeBloc::Carre, A);
        if (F == &ABS)
            return Un(TCodeBloc::Abs, A);
        if (F == &ENT)
            return Un(TCodeBloc::Ent, A);
        if (F == &FRAC)
            return Un(TCodeBloc::Frac, A);
        if (F == &SIN)
            return Un(TCodeBloc::Sin, A);
        if (F == &COS)
            return Un(TCodeBloc::Cos, A);
        if (F == &LN)
            return Un(TCodeBloc::Ln, A);
        if (F == &RAC)
            return Un(TCodeBloc::Rac, A);
        if (F == &EXP) {
            Verifie(A); // EXP(-inf) is 0
            return Un(TCodeBloc::Exp, A);
        }
        if (F == &ARCTAN) {
            Verifie(A); // ARCTAN(inf) is pi/2
            return Un(TCodeBloc::Arctan, A);
        }
        // Factors of the derivative's rules: each checks its argument (the sign of inf is 1).
        if (F == &SigneStrict) {
            Verifie(A);
            return Un(TCodeBloc::Signe, A);
        }
        if (F == &DeriveeARCTAN) {
            Verifie(A);
            return Un(TCodeBloc::DeriveeArctan, A);
        }
        // The others whole, TAN among them: the compiler may take its SIN and COS together.
        return Calcul(TCodeBloc::Appel, Tableau(A), -1, 0, F);
    }

    int Operation(const TExprOperation& E) {
        const TExpression* U = E.Fils(1);
        const TExpression* V = E.Fils(2);
        if (U == nullptr || V == nullptr) {
            Echec = true;
            return 0;
        }
        const TOperationReelle Op = E.Operation;
        // The exponent is read from what the tree has already settled, so V is not walked in this
        // branch.
        if (TLecteurArbre::PuissanceConstante(E)) {
            const int A = Noeud(*U);
            const int Exposant = TLecteurArbre::Exposant(E);
            if (Exposant == PasExposantEntier) {
                // EXP(Produit(B, LN(A)))
                const int P =
                    Calcul(TCodeBloc::Produit, Constante(TLecteurArbre::ValeurExposant(E)),
                           Un(TCodeBloc::Ln, A));
                // For a base of 0 and an exponent of 0.5, LN gives -inf, the product is -inf and
                // EXP would return a clean 0. The check on the product marks the lane before that
                // happens.
                Verifie(P);
                return Un(TCodeBloc::Exp, P);
            }
            if (Exposant == 0) {
                // A^0 is 1 whatever A: A is checked, and the 1 depends on it.
                Verifie(A);
                return Un(TCodeBloc::Un, A);
            }
            // The power is computed for the positive exponent, then inverted if needed: A^-2 at A
            // = 4 gives P = 16, then 1 / 16 = 0.0625. A^2 and A^-2 in the same trees share the
            // step for P.
            const int M = Exposant < 0 ? -Exposant : Exposant;
            const int P = Calcul(TCodeBloc::Puissance, Tableau(A), -1, M);
            if (Exposant > 0)
                return P;
            Verifie(P); // 1 / inf is 0
            return Calcul(TCodeBloc::Quotient, Constante(1.0), P);
        }
        const int A = Noeud(*U);
        const int B = Noeud(*V);
        if (Op == &::Somme)
            return Calcul(TCodeBloc::Somme, A, B);
        if (Op == &::Difference)
            return Calcul(TCodeBloc::Difference, A, B);
        if (Op == &::Produit)
            return Calcul(TCodeBloc::Produit, A, B);
        if (Op == &::Quotient) {
            Verifie(B); // x / inf is 0
            return Calcul(TCodeBloc::Quotient, A, B);
        }
        // The kernel for kept operations reads both operands lane by lane, so scalars are spread
        // first, unlike for the four arithmetic operations.
        return Calcul(TCodeBloc::AppelOperation, Tableau(A), Tableau(B), 0, nullptr, Op);
    }

    // The trees each value belongs to.
    void Marque(int V, std::uint64_t Bit) {
        TValeurBloc& Valeur = Valeurs[V];
        // A value reached twice from one tree is walked only once, so merged sub-trees do not
        // multiply the work.
        if ((Valeur.Masque & Bit) != 0)
            return;
        Valeur.Masque |= Bit;
        if (Valeur.Genre != TGenreValeur::Calcul)
            return;
        if (Valeur.A >= 0)
            Marque(Valeur.A, Bit);
        if (Valeur.B >= 0)
            Marque(Valeur.B, Bit);
    }
};

namespace {

// Turns the two run-time flags into one of the four compiled loops, so the choice is made once per
// program rather than in each lane.
template <class O> TNoyau ChoixBinaire(bool TA, bool TB) {
    if (TA)
        return TB ? &Binaire<O, true, true> : &Binaire<O, true, false>;
    return TB ? &Binaire<O, false, true> : &Binaire<O, false, false>;
}

TNoyau ChoixPuissance(int M) {
    switch (M) {
    case 1:
        return &PuissanceFixe<1>;
    case 2:
        return &PuissanceFixe<2>;
    case 3:
        return &PuissanceFixe<3>;
    case 4:
        return &PuissanceFixe<4>;
    case 5:
        return &PuissanceFixe<5>;
    case 6:
        return &PuissanceFixe<6>;
    case 7:
        return &PuissanceFixe<7>;
    case 8:
        return &PuissanceFixe<8>;
    default:
        return &PuissanceLongue;
    }
}

// TA and TB matter only to the four arithmetic codes. For the others the builder has already made
// each operand a full block.
TNoyau Noyau(const TValeurBloc& V, bool TA, bool TB) {
    switch (V.Code) {
    case TCodeBloc::Somme:
        return ChoixBinaire<Plus>(TA, TB);
    case TCodeBloc::Difference:
        return ChoixBinaire<Moins>(TA, TB);
    case TCodeBloc::Produit:
        return ChoixBinaire<Fois>(TA, TB);
    case TCodeBloc::Quotient:
        return ChoixBinaire<Divise>(TA, TB);
    case TCodeBloc::Oppose:
        return &Unaire<OpposeB>;
    case TCodeBloc::Carre:
        return &Unaire<CarreB>;
    case TCodeBloc::Abs:
        return &Unaire<AbsB>;
    case TCodeBloc::Ent:
        return &Unaire<EntB>;
    case TCodeBloc::Frac:
        return &Unaire<FracB>;
    case TCodeBloc::Sin:
        return &Unaire<SinB>;
    case TCodeBloc::Cos:
        return &Unaire<CosB>;
    case TCodeBloc::Exp:
        return &Unaire<ExpB>;
    case TCodeBloc::Ln:
        return &Unaire<LnB>;
    case TCodeBloc::Rac:
        return &Unaire<RacB>;
    case TCodeBloc::Arctan:
        return &Unaire<ArctanB>;
    case TCodeBloc::Signe:
        return &Unaire<SigneB>;
    case TCodeBloc::DeriveeArctan:
        return &Unaire<DeriveeArctanB>;
    case TCodeBloc::Puissance:
        return ChoixPuissance(V.N);
    case TCodeBloc::Un:
        return &FaitUn;
    case TCodeBloc::Diffuse:
        return &Diffuse;
    case TCodeBloc::Appel:
        return &Appel;
    case TCodeBloc::AppelOperation:
        break;
    }
    return &AppelOperation;
}

} // namespace

TProgrammeBloc::~TProgrammeBloc() = default;

// Defined here because the tree's header only declares TProgrammeBloc, and delete needs the
// complete type.
void TDetruitProgramme::operator()(TProgrammeBloc* P) const {
    delete P;
}

PProgrammeBloc TProgrammeBloc::Construit(std::span<const TExpression* const> Arbres,
                                         const double* X) {
    try {
        PProgrammeBloc P(new TProgrammeBloc);
        // Set before any early return, so that a tree which cannot be run in blocks still has a
        // program for this X, and ValeursEn does not try to build it again at each call.
        P->FX = X;
        for (const TExpression* A : Arbres)
            P->FRacines.push_back({A, 0, false, false});
        // Each tree takes one bit of a 64-bit mask, so MaxArbres must not exceed 64.
        if (Arbres.empty() || Arbres.size() > MaxArbres || X == nullptr)
            return P;
        TConstructeurBloc C(X);
        std::vector<int> Racines;
        for (const TExpression* A : Arbres)
            Racines.push_back(C.Noeud(*A));
        if (C.Echec)
            return P;
        // Each tree's result is checked; then the trees each value belongs to.
        for (const int R : Racines)
            C.Verifie(R);
        // Done after all the checks have been added and before the instructions copy the masks.
        // Merged values collect the bits of every tree that uses them.
        for (std::size_t K = 0; K < Racines.size(); ++K)
            C.Marque(Racines[K], std::uint64_t{1} << K);

        // Registers: the last step that reads each value, the trees' results kept to the end.
        std::vector<TValeurBloc>& V = C.Valeurs;
        std::vector<int> DerniereLecture(V.size(), -1);
        for (std::size_t E = 0; E < C.Etapes.size(); ++E) {
            const TEtape& Etape = C.Etapes[E];
            const TValeurBloc& Valeur = V[Etape.Valeur];
            // A check is a read too: the register must still hold the value when the check runs.
            if (Etape.Verification) {
                DerniereLecture[Etape.Valeur] = static_cast<int>(E);
                continue;
            }
            for (const int O : {Valeur.A, Valeur.B})
                if (O >= 0)
                    DerniereLecture[O] = static_cast<int>(E);
        }
        // A result may also serve as an operand of another tree, but its last use is the final
        // copy, after every step.
        for (const int R : Racines)
            DerniereLecture[R] = INT_MAX;
        std::vector<int> Registre(V.size(), -1);
        std::vector<int> Libres;
        int NbRegistres = 0;
        const auto Libere = [&](int Valeur, int E) {
            // Only computed values own a register; the abscissae, constants and variables are read
            // where they lie.
            if (V[Valeur].Genre == TGenreValeur::Calcul && DerniereLecture[Valeur] == E)
                Libres.push_back(Registre[Valeur]);
        };
        for (std::size_t E = 0; E < C.Etapes.size(); ++E) {
            const TEtape& Etape = C.Etapes[E];
            const int I = static_cast<int>(E);
            if (Etape.Verification) {
                Libere(Etape.Valeur, I);
                continue;
            }
            // A new register before the operands' are given back: no step writes what it reads.
            if (Libres.empty()) {
                Registre[Etape.Valeur] = NbRegistres++;
            } else {
                Registre[Etape.Valeur] = Libres.back();
                Libres.pop_back();
            }
            const TValeurBloc& Valeur = V[Etape.Valeur];
            if (Valeur.A >= 0)
                Libere(Valeur.A, I);
            // For U * U the same register would otherwise be released twice, and two later values
            // would then be given it at once.
            if (Valeur.B >= 0 && Valeur.B != Valeur.A)
                Libere(Valeur.B, I);
            if (DerniereLecture[Etape.Valeur] < I)
                Libres.push_back(Registre[Etape.Valeur]); // never read
        }

        // The table of operands: the abscissae, the registers, the trees' results written
        // straight into the caller's arrays (the first tree of each value), the constants, the
        // variables.
        int Place = 1 + NbRegistres;
        for (std::size_t K = 0; K < V.size(); ++K)
            if (V[K].Genre == TGenreValeur::Calcul)
                V[K].Place = 1 + Registre[K];
        // When two trees have merged into the same value, only the first is direct; the other is
        // copied from it after the run. A root that is the abscissa, a constant or a variable is
        // not direct either.
        for (std::size_t K = 0; K < Racines.size(); ++K) {
            TValeurBloc& Valeur = V[Racines[K]];
            P->FRacines[K].Directe = Valeur.Genre == TGenreValeur::Calcul && !Valeur.Directe;
            if (P->FRacines[K].Directe) {
                Valeur.Directe = true;
                Valeur.Place = Place++;
            }
        }
        for (TValeurBloc& Valeur : V) {
            switch (Valeur.Genre) {
            case TGenreValeur::X:
                Valeur.Place = 0;
                break;
            case TGenreValeur::Calcul:
                break;
            case TGenreValeur::Constante:
                Valeur.Place = Place++;
                P->FConstantes.push_back(Valeur.Constante);
                break;
            case TGenreValeur::Variable:
                Valeur.Place = Place++;
                P->FVariables.push_back(Valeur.Adresse);
                break;
            }
        }
        P->FMemoire.assign(static_cast<std::size_t>(NbRegistres) * TailleBloc, 0.0);
        P->FTable.assign(static_cast<std::size_t>(Place), nullptr);
        for (int R = 0; R < NbRegistres; ++R)
            P->FTable[1 + R] = P->FMemoire.data() + static_cast<std::size_t>(R) * TailleBloc;
        // Pointers into FConstantes are taken only once it is complete, since a later push_back
        // could move its elements. The two counters work because this loop visits the values in
        // the same order as the one that filled the vectors.
        std::size_t Constante = 0, Variable = 0;
        for (const TValeurBloc& Valeur : V) {
            // Never written: constants and variables are only read.
            if (Valeur.Genre == TGenreValeur::Constante)
                P->FTable[Valeur.Place] = &P->FConstantes[Constante++];
            else if (Valeur.Genre == TGenreValeur::Variable)
                P->FTable[Valeur.Place] = const_cast<double*>(P->FVariables[Variable++]);
        }

        for (const TEtape& Etape : C.Etapes) {
            const TValeurBloc& Valeur = V[Etape.Valeur];
            TInstructionBloc I;
            I.Masque = Valeur.Masque;
            if (Etape.Verification) {
                I.Noyau = &Verifie;
                I.A = Valeur.Place;
            } else {
                const bool TA = Valeur.A >= 0 && V[Valeur.A].Tableau();
                const bool TB = Valeur.B >= 0 && V[Valeur.B].Tableau();
                I.Noyau = Noyau(Valeur, TA, TB);
                I.S = Valeur.Place;
                I.A = Valeur.A >= 0 ? V[Valeur.A].Place : 0;
                I.B = Valeur.B >= 0 ? V[Valeur.B].Place : 0;
                I.N = Valeur.N;
                I.F = Valeur.F;
                I.Op = Valeur.Op;
            }
            P->FInstructions.push_back(I);
        }
        for (std::size_t K = 0; K < Racines.size(); ++K) {
            const TValeurBloc& Valeur = V[Racines[K]];
            P->FRacines[K].Place = Valeur.Place;
            P->FRacines[K].Tableau = Valeur.Tableau();
        }
        P->FMauvaises.assign(TailleBloc, 0);
        // Cleared only here, when the whole program is ready; each early return above leaves the
        // flag as it was, and Evalue consults it before using blocks.
        P->FUnAUn = false;
        return P;
    } catch (const std::bad_alloc&) {
        // Running out of memory is not reported as a failure: callers accept a null program and
        // evaluate one abscissa at a time.
        return nullptr;
    }
}

bool TProgrammeBloc::VariablesFinies() const {
    // Variables are shared by all the lanes and have no checking step, so one that is not finite
    // sends the whole call to the one-at-a-time route, where Valeur gives the codes.
    for (const double* V : FVariables)
        if (!std::isfinite(*V))
            return false;
    return true;
}

void TProgrammeBloc::Evalue(const double* Abscisses, int N, std::span<double* const> Valeurs,
                            std::span<std::uint8_t* const> Codes, double* X) const {
    // The table, the registers and the marks belong to the program and are rewritten even though
    // the method is const, so two evaluations of one program must not overlap.
    FTable[0] = const_cast<double*>(Abscisses); // only read
    for (std::size_t K = 0; K < FRacines.size(); ++K)
        if (FRacines[K].Directe)
            FTable[FRacines[K].Place] = Valeurs[K];
    TEtatBloc E{FTable.data(), FMauvaises.data(), 0};
    for (const TInstructionBloc& I : FInstructions)
        I.Noyau(I, E, N);
    // Starts only after every step has run: a direct result may be an operand of another tree, and
    // correcting it earlier would change what that tree reads.
    for (std::size_t K = 0; K < FRacines.size(); ++K) {
        const TRacine& R = FRacines[K];
        double* V = Valeurs[K];
        std::uint8_t* C = Codes[K];
        const double* Source = FTable[R.Place];
        // Three cases: a direct result is already in place, another block value is copied, and a
        // constant or variable is spread over the lanes.
        if (R.Tableau && !R.Directe)
            std::memcpy(V, Source, static_cast<std::size_t>(N) * sizeof(double));
        else if (!R.Tableau)
            std::fill(V, V + N, *Source);
        std::memset(C, 0, static_cast<std::size_t>(N));
        const std::uint64_t Bit = std::uint64_t{1} << K;
        if ((E.MauvaisBloc & Bit) == 0)
            continue;
        for (int I = 0; I < N; ++I) {
            if ((FMauvaises[I] & Bit) == 0)
                continue;
            *X = Abscisses[I];
            CodeCalcul = 0;
            V[I] = R.Arbre->Valeur();
            C[I] = static_cast<std::uint8_t>(CodeCalcul);
            // Left at zero for the next block, whose kept routines take any non-zero code as their
            // own failure.
            CodeCalcul = 0;
        }
    }
    // The marks persist between calls, so they must be cleared for the next block. Only the first
    // N lanes can have been marked.
    if (E.MauvaisBloc != 0)
        std::fill(FMauvaises.begin(), FMauvaises.begin() + N, 0);
}

// ---------------------------------------------------------------------------------------------
// The entry points

namespace {

constexpr std::size_t MaxArbres = TProgrammeBloc::MaxArbres;

void Evalue(const TProgrammeBloc* P, std::span<const TExpression* const> Arbres, double* X,
            std::span<const double> Abscisses, std::span<double* const> Valeurs,
            std::span<std::uint8_t* const> Codes) {
    CodeCalcul = 0;
    const std::size_t N = Abscisses.size();
    // Values written over their own abscissae go one at a time, which reads each first.
    bool Recouvrement = false;
    // Two half-open ranges meet when each starts before the other ends; an output that starts
    // exactly where the abscissae end does not count as overlapping.
    for (double* V : Valeurs)
        Recouvrement = Recouvrement || (V < Abscisses.data() + N && Abscisses.data() < V + N);
    // The program reads its abscissae from the block instead of *X, so it is valid only for the
    // address it was built with. Any condition that fails leads to the plain loop, which needs no
    // program.
    const bool EnBlocs = P != nullptr && !P->UnAUn() && P->X() == X && X != nullptr &&
                         N >= static_cast<std::size_t>(TProgrammeBloc::SeuilBloc) &&
                         !Recouvrement && P->VariablesFinies();
    if (!EnBlocs) {
        for (std::size_t I = 0; I < N; ++I) {
            if (X != nullptr)
                *X = Abscisses[I];
            // The code is cleared before each tree, so that one formula's failure is not
            // attributed to the next.
            for (std::size_t K = 0; K < Arbres.size(); ++K) {
                CodeCalcul = 0;
                Valeurs[K][I] = Arbres[K]->Valeur();
                Codes[K][I] = static_cast<std::uint8_t>(CodeCalcul);
            }
        }
    } else {
        double* V[MaxArbres];
        std::uint8_t* C[MaxArbres];
        const std::size_t NbArbres = Arbres.size();
        for (std::size_t Debut = 0; Debut < N; Debut += TProgrammeBloc::TailleBloc) {
            // The last block may be short: with one abscissa more than TailleBloc, the second
            // block has a single lane.
            const int Taille =
                static_cast<int>(std::min<std::size_t>(TProgrammeBloc::TailleBloc, N - Debut));
            for (std::size_t K = 0; K < NbArbres; ++K) {
                V[K] = Valeurs[K] + Debut;
                C[K] = Codes[K] + Debut;
            }
            P->Evalue(Abscisses.data() + Debut, Taille, {V, NbArbres}, {C, NbArbres}, X);
        }
    }
    // Blocks write *X only for lanes evaluated again; this leaves it at the last abscissa, as the
    // plain loop does.
    if (X != nullptr && N > 0)
        *X = Abscisses[N - 1];
    CodeCalcul = 0;
}

} // namespace

void ValeursEn(const TExpression& F, double* X, std::span<const double> Abscisses,
               std::span<double> Valeurs, std::span<std::uint8_t> Codes) {
    // The shortest of the three spans decides; anything beyond it in the others is left untouched.
    const std::size_t N = std::min({Abscisses.size(), Valeurs.size(), Codes.size()});
    PProgrammeBloc& Programme = TLecteurArbre::Programme(F);
    const TExpression* const Arbres[] = {&F};
    // The program is kept with the tree and built only for a run long enough for blocks, or when X
    // has changed since. A null left by a failed allocation is tried again at the next long call.
    if (N >= static_cast<std::size_t>(TProgrammeBloc::SeuilBloc) && X != nullptr &&
        (!Programme || Programme->X() != X))
        Programme = TProgrammeBloc::Construit(Arbres, X);
    double* const V[] = {Valeurs.data()};
    std::uint8_t* const C[] = {Codes.data()};
    Evalue(Programme.get(), Arbres, X, Abscisses.first(N), V, C);
}

// The program is built once and not rebuilt by this class, so the trees must remain alive and
// unchanged as long as the plan is used.
TPlanBloc::TPlanBloc(std::span<const TExpression* const> Arbres, double* X)
    : FArbres(Arbres.begin(), Arbres.end()), FX(X),
      FProgramme(TProgrammeBloc::Construit(Arbres, X)) {}

TPlanBloc::~TPlanBloc() = default;

void TPlanBloc::ValeursEn(std::span<const double> Abscisses,
                          std::span<const std::span<double>> Valeurs,
                          std::span<const std::span<std::uint8_t>> Codes) const {
    std::size_t N = Abscisses.size();
    const std::size_t NbArbres = FArbres.size();
    // With too few output arrays nothing is written at all, not even for the trees that do have
    // one.
    if (Valeurs.size() < NbArbres || Codes.size() < NbArbres)
        return;
    for (std::size_t K = 0; K < NbArbres; ++K)
        N = std::min({N, Valeurs[K].size(), Codes[K].size()});
    const auto Pour = [&](std::span<double*> V, std::span<std::uint8_t*> C) {
        for (std::size_t K = 0; K < NbArbres; ++K) {
            V[K] = Valeurs[K].data();
            C[K] = Codes[K].data();
        }
        Evalue(FProgramme.get(), FArbres, FX, Abscisses.first(N), V, C);
    };
    if (NbArbres <= MaxArbres) {
        double* V[MaxArbres];
        std::uint8_t* C[MaxArbres];
        Pour({V, NbArbres}, {C, NbArbres});
    } else {
        // Past MaxArbres the plain loop is used: Construit returns before clearing FUnAUn, so the
        // fixed arrays of the block route are not reached with this many trees.
        std::vector<double*> V(NbArbres);
        std::vector<std::uint8_t*> C(NbArbres);
        Pour(V, C);
    }
}
