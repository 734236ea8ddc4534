#include "engine/Arbre.h"

#include "engine/Lexique.h"
#include "engine/ProgrammeBloc.h"

#include <new>

// Evaluation. Each operation or function node holds a function made for its routine and for
// how it reads each child: a leaf (a constant, a variable or a folded node, read through
// FFeuilles with no call), a simple node (a power of a leaf, a product of a leaf and such a
// power, a sum, difference or product of two leaves: computed in place, see TSimple), or any
// other node, called through its own such function.
//
// Only the entry through the virtual Valeur checks CodeCalcul first: under a failure left from
// an earlier evaluation it gives 0.0 at once, which is what evaluating the first slot and then
// checking would give, since nothing below would call a routine while the code is set. Inside,
// a node is entered only with a clear code, and only a node child can set it, so the code is
// checked after those children only.
//
// Shortcuts keep the bits and the codes of the evaluation guarded at each step (FPasAPas):
// - a simple node and a parent reading simple children compute the operations unguarded, in
//   the same order, and test only the result: for +, - and * (and the products of a power), a
//   finite result implies finite operands, so every guarded step would have succeeded with the
//   same value; a quotient also tests its divisor. Any other result goes through FPasAPas, which
//   then gives the code of the first step that fails. A parent reads simple children in place
//   only where no other child is a node, so that no call is ever made twice.
// - a constant whole exponent takes its products unrolled, in the order of PuissanceEntiere.
// - a folded node gives its value, computed once by FPasAPas from a clear code.
//
// Invariant: a node's FEvaluation, FPasAPas, FFeuilles, FSimple, FExposant and folding depend
// on its nature, its routine and its sub-trees and on nothing else; PlaceFils, the only way to
// change a slot, sets them up again for the node and each node above it.

struct TEvaluateur {
    enum class TRoutine : std::uint8_t {
        Autre,
        Somme,
        Difference,
        Produit,
        Quotient,
        Oppose,
        Carre,
    };
    // How a node reads one of its slots.
    enum class TLecture : std::uint8_t { Feuille, Noeud, Simple };
    using TSimple = TExpression::TSimple;
    using TForme = TSimple::TForme;

    // Largest exponent a simple power takes, and the range of unrolled exponents.
    static constexpr int MaxSimple = 8;
    static constexpr int MinDeroule = -4;
    static constexpr int MaxDeroule = 8;

    static constexpr TLecture SansSimple(TLecture L) {
        return L == TLecture::Simple ? TLecture::Noeud : L;
    }

    static double Fils(const TExpression& N, int I) {
        const TExpression& F = *N.FSlots[I];
        return F.FEvaluation(F);
    }

    // A simple node's value, unguarded: the operations of its guarded steps, in their order.
    static double Brut(const TSimple& S) {
        switch (S.Forme) {
        case TForme::Puissance: {
            const double A = *S.A;
            double P = A; // 1·A, the first product of PuissanceEntiere
            for (int K = 1; K < S.N; ++K)
                P *= A;
            if (S.Oppose)
                P = -P;
            return S.B != nullptr ? *S.B * P : P;
        }
        case TForme::Produit:
            return *S.A * *S.B;
        case TForme::Somme:
            return *S.A + *S.B;
        case TForme::Difference:
            return *S.A - *S.B;
        case TForme::Aucune:
            break;
        }
        return 0.0;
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

    template <TRoutine R> static double Brut(double A, double B) {
        if constexpr (R == TRoutine::Somme)
            return A + B;
        else if constexpr (R == TRoutine::Difference)
            return A - B;
        else if constexpr (R == TRoutine::Produit)
            return A * B;
        else
            return A / B;
    }

    // The operand in slot I read as L, for the unguarded shortcut (no node children then).
    template <TLecture L> static double OperandeBrut(const TExpression& N, int I) {
        if constexpr (L == TLecture::Feuille)
            return *N.FFeuilles[I];
        else
            return Brut(N.FSlots[I]->FSimple);
    }

    template <TRoutine R, TLecture G, TLecture D> static double Operation(const TExpression& N) {
        if constexpr (G == TLecture::Simple || D == TLecture::Simple) {
            // Leaves and simple children only: unguarded, then the result alone tested.
            const double A = OperandeBrut<G>(N, 0);
            const double B = OperandeBrut<D>(N, 1);
            const double Resultat = Brut<R>(A, B);
            if constexpr (R == TRoutine::Quotient) {
                if (std::isfinite(Resultat) && std::isfinite(B)) [[likely]]
                    return Resultat;
            } else {
                if (std::isfinite(Resultat)) [[likely]]
                    return Resultat;
            }
            return N.FPasAPas(N);
        } else {
            double A;
            if constexpr (G == TLecture::Feuille) {
                A = *N.FFeuilles[0];
            } else {
                A = Fils(N, 0);
                if (CodeCalcul != 0)
                    return 0.0;
            }
            double B;
            if constexpr (D == TLecture::Feuille) {
                B = *N.FFeuilles[1];
            } else {
                B = Fils(N, 1);
                if (CodeCalcul != 0)
                    return 0.0;
            }
            return Applique<R>(N, A, B);
        }
    }

    // A^E for a constant whole exponent: PuissanceEntiere with its products unrolled.
    template <int E> static double PuissanceFixe(double A) {
        constexpr int M = E < 0 ? -E : E;
        double D = 1.0;
        if constexpr (M > 0) {
            D = A;
            for (int I = 1; I < M; ++I)
                D *= A;
        }
        if (!std::isfinite(D)) [[unlikely]]
            return EchecNonFini(D);
        if constexpr (E > 0)
            return D;
        else
            return Quotient(1.0, D);
    }

    template <TLecture G> static double Base(const TExpression& N, bool& Echec) {
        if constexpr (G == TLecture::Feuille) {
            return *N.FFeuilles[0];
        } else {
            const double A = Fils(N, 0);
            Echec = CodeCalcul != 0;
            return A;
        }
    }

    template <TLecture G, int E> static double PuissanceDeroulee(const TExpression& N) {
        bool Echec = false;
        const double A = Base<G>(N, Echec);
        if (Echec)
            return 0.0;
        return PuissanceFixe<E>(A);
    }

    template <TLecture G> static double PuissanceEntiere(const TExpression& N) {
        bool Echec = false;
        const double A = Base<G>(N, Echec);
        if (Echec)
            return 0.0;
        return ::PuissanceEntiere(A, N.FExposant);
    }

    template <TLecture G> static double PuissanceReelle(const TExpression& N) {
        bool Echec = false;
        const double A = Base<G>(N, Echec);
        if (Echec)
            return 0.0;
        return EXP(Produit(*N.FFeuilles[1], LN(A)));
    }

    template <TRoutine R, TLecture L> static double Fonction(const TExpression& N) {
        double A;
        if constexpr (L == TLecture::Feuille) {
            A = *N.FFeuilles[0];
        } else if constexpr (L == TLecture::Simple) {
            A = Brut(N.FSlots[0]->FSimple);
            if (!std::isfinite(A)) [[unlikely]]
                return N.FPasAPas(N);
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

    // A simple node on its own: unguarded, else step by step.
    static double EvalueSimple(const TExpression& N) {
        const double R = Brut(N.FSimple);
        if (std::isfinite(R)) [[likely]]
            return R;
        return N.FPasAPas(N);
    }

    static double Constante(const TExpression& N) {
        return static_cast<const TExprConstante&>(N).Nombre;
    }
    static double Variable(const TExpression& N) {
        return *static_cast<const TExprVariable&>(N).Adresse;
    }
    static double Pliee(const TExpression& N) { return N.FValeurPliee; }
    // A node with an empty slot (only possible in a tree built by hand).
    static double Incomplet(const TExpression&) { return EchecCalcul(CalculOperationInvalide); }

    // Where a parent reads this node's value without calling it, or null.
    static const double* Feuille(const TExpression* E) {
        if (E == nullptr)
            return nullptr;
        switch (E->Nature) {
        case TNatureNoeud::Constante:
            return &static_cast<const TExprConstante&>(*E).Nombre;
        case TNatureNoeud::Variable:
            return static_cast<const TExprVariable&>(*E).Adresse;
        default:
            return E->FPliee ? &E->FValeurPliee : nullptr;
        }
    }

    static TLecture Lecture(const TExpression& N, int I) {
        if (N.FFeuilles[I] != nullptr)
            return TLecture::Feuille;
        return N.FSlots[I]->FSimple.Forme != TForme::Aucune ? TLecture::Simple : TLecture::Noeud;
    }

    template <TRoutine R, TLecture G, TLecture D> static TExpression::TEvaluation Operation3() {
        return &Operation<R, G, D>;
    }
    template <TRoutine R, TLecture G> static TExpression::TEvaluation Operation2(TLecture D) {
        switch (D) {
        case TLecture::Feuille:
            return Operation3<R, G, TLecture::Feuille>();
        case TLecture::Noeud:
            return Operation3<R, G, TLecture::Noeud>();
        case TLecture::Simple:
            break;
        }
        return Operation3<R, G, TLecture::Simple>();
    }
    template <TRoutine R> static TExpression::TEvaluation ChoixOperation(TLecture G, TLecture D) {
        switch (G) {
        case TLecture::Feuille:
            return Operation2<R, TLecture::Feuille>(D);
        case TLecture::Noeud:
            return Operation2<R, TLecture::Noeud>(D);
        case TLecture::Simple:
            break;
        }
        return Operation2<R, TLecture::Simple>(D);
    }

    template <TRoutine R> static TExpression::TEvaluation ChoixFonction(TLecture L) {
        switch (L) {
        case TLecture::Feuille:
            return &Fonction<R, TLecture::Feuille>;
        case TLecture::Noeud:
            return &Fonction<R, TLecture::Noeud>;
        case TLecture::Simple:
            break;
        }
        return &Fonction<R, TLecture::Simple>;
    }

    template <TLecture G, int E = MinDeroule>
    static TExpression::TEvaluation ChoixDeroulee(int Exposant) {
        if constexpr (E > MaxDeroule) {
            return &PuissanceEntiere<G>;
        } else {
            if (Exposant == E)
                return &PuissanceDeroulee<G, E>;
            return ChoixDeroulee<G, E + 1>(Exposant);
        }
    }

    static bool EstPuissanceConstante(const TExpression& N) {
        return N.Nature == TNatureNoeud::Operation &&
               static_cast<const TExprOperation&>(N).Operation == &::Puissance && N.FSlots[1] &&
               N.FFeuilles[1] != nullptr && N.FSlots[1]->Nature != TNatureNoeud::Variable;
    }

    // What the node is as a simple node for its parent (Aucune: not one).
    static TSimple Simple(const TExpression& N) {
        TSimple S;
        if (N.FPliee)
            return S;
        const auto Puissance = [&S](const double* Base, int Exposant) {
            S.Forme = TForme::Puissance;
            S.A = Base;
            S.N = static_cast<std::int8_t>(Exposant);
        };
        // A child that is a power of a leaf, without coefficient or sign.
        const auto PuissancePure = [](const TExpression* F) {
            return F != nullptr && F->FSimple.Forme == TForme::Puissance && F->FSimple.B == nullptr;
        };
        if (N.Nature == TNatureNoeud::Fonction && N.FSlots[0]) {
            const TFonctionReelle F = static_cast<const TExprFonction&>(N).Fonction;
            if (F == &CAR && N.FFeuilles[0] != nullptr) {
                Puissance(N.FFeuilles[0], 2);
            } else if (F == &::Oppose && N.FFeuilles[0] != nullptr) {
                Puissance(N.FFeuilles[0], 1);
                S.Oppose = true;
            } else if (F == &::Oppose && PuissancePure(N.FSlots[0].get()) &&
                       !N.FSlots[0]->FSimple.Oppose) {
                S = N.FSlots[0]->FSimple;
                S.Oppose = true;
            }
            return S;
        }
        if (N.Nature != TNatureNoeud::Operation || !N.FSlots[0] || !N.FSlots[1])
            return S;
        const TOperationReelle Op = static_cast<const TExprOperation&>(N).Operation;
        const bool G = N.FFeuilles[0] != nullptr, D = N.FFeuilles[1] != nullptr;
        if (EstPuissanceConstante(N)) {
            if (G && N.FExposant >= 1 && N.FExposant <= MaxSimple)
                Puissance(N.FFeuilles[0], N.FExposant);
        } else if (Op == &Produit) {
            if (G && D) {
                S.Forme = TForme::Produit;
                S.A = N.FFeuilles[0];
                S.B = N.FFeuilles[1];
            } else if (G && PuissancePure(N.FSlots[1].get())) {
                S = N.FSlots[1]->FSimple;
                S.B = N.FFeuilles[0];
            } else if (D && PuissancePure(N.FSlots[0].get())) {
                S = N.FSlots[0]->FSimple;
                S.B = N.FFeuilles[1];
            }
        } else if ((Op == &Somme || Op == &Difference) && G && D) {
            S.Forme = Op == &Somme ? TForme::Somme : TForme::Difference;
            S.A = N.FFeuilles[0];
            S.B = N.FFeuilles[1];
        }
        return S;
    }

    // The step-by-step evaluation (FPasAPas) and the one taking the shortcuts (FEvaluation).
    static void Choix(TExpression& N) {
        N.FPasAPas = N.FEvaluation = nullptr;
        switch (N.Nature) {
        case TNatureNoeud::Constante:
            N.FPasAPas = N.FEvaluation = &Constante;
            return;
        case TNatureNoeud::Variable:
            N.FPasAPas = N.FEvaluation = &Variable;
            return;
        case TNatureNoeud::Fonction: {
            if (!N.FSlots[0]) {
                N.FPasAPas = N.FEvaluation = &Incomplet;
                return;
            }
            const TFonctionReelle F = static_cast<const TExprFonction&>(N).Fonction;
            const TLecture L = Lecture(N, 0);
            TRoutine R = TRoutine::Autre;
            if (F == &::Oppose)
                R = TRoutine::Oppose;
            else if (F == &CAR)
                R = TRoutine::Carre;
            switch (R) {
            case TRoutine::Oppose:
                N.FPasAPas = ChoixFonction<TRoutine::Oppose>(SansSimple(L));
                N.FEvaluation = ChoixFonction<TRoutine::Oppose>(L);
                break;
            case TRoutine::Carre:
                N.FPasAPas = ChoixFonction<TRoutine::Carre>(SansSimple(L));
                N.FEvaluation = ChoixFonction<TRoutine::Carre>(L);
                break;
            default:
                N.FPasAPas = ChoixFonction<TRoutine::Autre>(SansSimple(L));
                N.FEvaluation = ChoixFonction<TRoutine::Autre>(L);
                break;
            }
            return;
        }
        case TNatureNoeud::Operation:
            break;
        }
        if (!N.FSlots[0] || !N.FSlots[1]) {
            N.FPasAPas = N.FEvaluation = &Incomplet;
            return;
        }
        const TOperationReelle Op = static_cast<const TExprOperation&>(N).Operation;
        const TLecture G = Lecture(N, 0), D = Lecture(N, 1);
        const TLecture G1 = SansSimple(G), D1 = SansSimple(D);
        // Simple children are read in place only beside leaves.
        const bool EnPlace = G != TLecture::Noeud && D != TLecture::Noeud;
        const auto Arithmetique = [&]<TRoutine R>() {
            N.FPasAPas = ChoixOperation<R>(G1, D1);
            N.FEvaluation = EnPlace ? ChoixOperation<R>(G, D) : N.FPasAPas;
        };
        if (Op == &::Somme) {
            Arithmetique.template operator()<TRoutine::Somme>();
        } else if (Op == &::Difference) {
            Arithmetique.template operator()<TRoutine::Difference>();
        } else if (Op == &::Produit) {
            Arithmetique.template operator()<TRoutine::Produit>();
        } else if (Op == &::Quotient) {
            Arithmetique.template operator()<TRoutine::Quotient>();
        } else if (EstPuissanceConstante(N)) {
            // Settled once: whether the constant exponent takes the products.
            if (N.FExposant != PasExposantEntier) {
                N.FPasAPas = N.FEvaluation = G1 == TLecture::Feuille
                                                 ? ChoixDeroulee<TLecture::Feuille>(N.FExposant)
                                                 : ChoixDeroulee<TLecture::Noeud>(N.FExposant);
            } else {
                N.FPasAPas = N.FEvaluation = G1 == TLecture::Feuille
                                                 ? &PuissanceReelle<TLecture::Feuille>
                                                 : &PuissanceReelle<TLecture::Noeud>;
            }
        } else {
            N.FPasAPas = N.FEvaluation = ChoixOperation<TRoutine::Autre>(G1, D1);
        }
    }

    // Whether the node may be folded: every slot a constant or a folded node, and no HASARD.
    static bool PliableSiReussie(const TExpression& N) {
        if (N.Nature != TNatureNoeud::Fonction && N.Nature != TNatureNoeud::Operation)
            return false;
        if (N.Nature == TNatureNoeud::Fonction &&
            static_cast<const TExprFonction&>(N).Fonction == &HASARD)
            return false;
        for (int I = 0; I < N.NbFils; ++I) {
            const TExpression* F = N.FSlots[I].get();
            if (F == nullptr || F->Nature == TNatureNoeud::Variable || N.FFeuilles[I] == nullptr)
                return false;
        }
        return true;
    }

    // Sets the node up for what its slots hold now.
    static void Prepare(TExpression& N) {
        for (int I = 0; I < N.NbFils; ++I)
            N.FFeuilles[I] = Feuille(N.FSlots[I].get());
        N.FPliee = false;
        N.FExposant = EstPuissanceConstante(N) ? ::ExposantEntier(*N.FFeuilles[1]) : 0;
        N.FSimple = Simple(N);
        Choix(N);
        bool Feuilles = true;
        for (int I = 0; I < N.NbFils; ++I)
            Feuilles = Feuilles && N.FFeuilles[I] != nullptr;
        if (N.FSimple.Forme != TForme::Aucune && !Feuilles)
            N.FEvaluation = &EvalueSimple; // the power below is computed in place
        if (PliableSiReussie(N)) {
            const std::uint16_t Avant = CodeCalcul;
            CodeCalcul = 0;
            const double V = N.FPasAPas(N);
            if (CodeCalcul == 0 && std::isfinite(V)) {
                N.FPliee = true;
                N.FValeurPliee = V;
                N.FSimple = TSimple{};
                N.FEvaluation = &Pliee;
            }
            CodeCalcul = Avant;
        }
        N.FProgramme.reset();
    }

    static void PlaceFils(TExpression& N, std::uint8_t I, std::unique_ptr<TExpression> Noeud) {
        if (Noeud)
            Noeud->FParent = &N;
        N.FSlots[I - 1] = std::move(Noeud);
        for (TExpression* P = &N; P != nullptr; P = P->FParent)
            Prepare(*P);
    }

    static double Entree(const TExpression& N) {
        if (CodeCalcul != 0)
            return 0.0;
        return N.FEvaluation(N);
    }

    static void Initialise(TExpression& N) { Prepare(N); }
};

TExpression::~TExpression() = default;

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

constexpr char Carre = '\xB2';

} // namespace

// Somme     := Produit { ("+" | "-") Produit }        left to right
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

// Produit   := Puissance { ["*" | "/"] Puissance }    left to right; a factor that follows
//                                                     with no operator is multiplied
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

// Puissance := Facteur { "^" Facteur }                left to right (2^3^2 is 64)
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

// Facteur   := ( "-" Puissance | "(" Somme ")" | Nombre | Nom ) [ "²" ]
// Nom       := Constante | Variable | Fonction "(" Somme ")"
// Blanks may stand between any two tokens.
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

bool TLecteurArbre::PuissanceConstante(const TExpression& N) {
    return TEvaluateur::EstPuissanceConstante(N);
}
