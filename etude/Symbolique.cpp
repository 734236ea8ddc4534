/*
 * Builds symbolic expressions of one variable as trees of immutable, shared nodes with exact
 * rational numbers, and turns them back into text. The parser-level helpers (Fois, Plus, Divise,
 * Eleve) go through Produit and Somme, which flatten, merge and sort their operands, so that equal
 * expressions tend to reach the same shape and Compare can match them. A rewriting that could
 * change where the expression is defined is first tested on lists of conditions: Domaine computes
 * them and keeps them in the node, and MemeDomaine compares them through Implique. Simplifie then
 * rebuilds a whole tree, giving each part the conditions its neighbours already impose. Ecrit goes
 * the other way with TEcrivain, choosing order, signs and separators so that the text stays in the
 * formula language.
 */
#include "etude/Symbolique.h"

#include "engine/Symboles.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace symbolique {

namespace {

using boost::multiprecision::cpp_int;

// ---- Numbers

cpp_int Num(const TRationnel& Q) {
    return boost::multiprecision::numerator(Q);
}
cpp_int Den(const TRationnel& Q) {
    return boost::multiprecision::denominator(Q);
}
bool EstEntier(const TRationnel& Q) {
    return Den(Q) == 1;
}

// Integers below 2^53 are held exactly by a double, so two of them convert without loss and their
// quotient is rounded only once.
const cpp_int Limite53 = cpp_int(1) << 53;

// N ≤ 0 gives 1, so callers with a negative power pass its opposite and divide.
cpp_int Puissance10(int N) {
    cpp_int R = 1;
    for (int I = 0; I < N; ++I)
        R *= 10;
    return R;
}

// A positive decimal D·10^E, D without trailing zeros.
struct TDecimal {
    // The digits are an integer without point or sign: 1500 is "15" with Exposant 2, and 0.05 is
    // "5" with Exposant -2.
    std::string Chiffres;
    int Exposant = 0;
};

TDecimal SansZeros(TDecimal D) {
    // One digit is kept whatever it is, so zero stays "0" and the text is not emptied. Each zero
    // removed is paid back in the exponent, which leaves the value unchanged.
    while (D.Chiffres.size() > 1 && D.Chiffres.back() == '0') {
        D.Chiffres.pop_back();
        ++D.Exposant;
    }
    return D;
}

TDecimal Decimal(const cpp_int& Mantisse, int Exposant) {
    return SansZeros({Mantisse.str(), Exposant});
}

// The shortest decimal that reads back as V (V > 0 and finite).
TDecimal DecimalDouble(double V) {
    std::array<char, 64> Tampon{};
    const auto R = std::to_chars(Tampon.data(), Tampon.data() + Tampon.size(), V,
                                 std::chars_format::scientific);
    const std::string Texte(Tampon.data(), R.ptr);
    const std::size_t PosE = Texte.find('e');
    std::string Chiffres;
    // Dropping the point turns the mantissa into an integer; the exponent computed below makes up
    // for the shift.
    for (std::size_t I = 0; I < PosE; ++I)
        if (Texte[I] != '.')
            Chiffres += Texte[I];
    // For 0.00125 the text is "1.25e-03": the digits are "125" and the exponent read is -3, so the
    // result is -3 - 3 + 1 = -5, and 125·10^-5 is the value again.
    const int Exposant = std::atoi(Texte.c_str() + PosE + 1);
    return SansZeros({Chiffres, Exposant - static_cast<int>(Chiffres.size()) + 1});
}

// Whether D is 2^A·5^B, a decimal's denominator; Puissance: the places it needs, max(A, B).
bool DenominateurDecimal(cpp_int D, int& Puissance) {
    // D must not be 0, or the first loop would not end; the denominator of a rational is at least
    // 1. For 40 = 2^3·5, A = 3 and B = 1, so three places are needed: 1/40 = 0.025.
    int A = 0, B = 0;
    while (D % 2 == 0) {
        D /= 2;
        ++A;
    }
    while (D % 5 == 0) {
        D /= 5;
        ++B;
    }
    Puissance = std::max(A, B);
    return D == 1;
}

// |Q| as an exact decimal, when its denominator allows it.
bool DecimalExact(const TRationnel& Q, TDecimal& D) {
    int K = 0;
    if (!DenominateurDecimal(Den(Q), K))
        return false;
    const cpp_int P = abs(Num(Q));
    if (P == 0) {
        D = {"0", 0};
        return true;
    }
    // 10^K is a multiple of the denominator, so the integer division leaves no remainder. For
    // 3/40, K = 3 and 3·1000/40 = 75, hence 75·10^-3 = 0.075.
    D = Decimal(P * Puissance10(K) / Den(Q), -K);
    return true;
}

// from_chars ignores the locale, so the text must use a point and a plain "e" exponent, as
// TexteScientifique writes it.
double LitDouble(const std::string& Texte) {
    double V = 0.0;
    std::from_chars(Texte.data(), Texte.data() + Texte.size(), V);
    return V;
}

std::string TexteScientifique(const TDecimal& D) {
    return D.Chiffres + "e" + std::to_string(D.Exposant);
}

// The text of a positive decimal in the formula language: plain between 1E-6 and 1E15, else
// with an exponent ("1.5E-7", "1E20").
std::string EcritDecimal(const TDecimal& D, char Separateur) {
    const int N = static_cast<int>(D.Chiffres.size());
    // "15" with Exposant 2 gives 2 - 1 + 2 = 3, as 1500 has its first digit in the thousands.
    const int Tete = N - 1 + D.Exposant; // the power of ten of the first digit
    std::string T;
    if (Tete >= -6 && Tete < 15) {
        if (D.Exposant >= 0) {
            T = D.Chiffres + std::string(static_cast<std::size_t>(D.Exposant), '0');
        } else if (Tete >= 0) {
            // The point falls inside the digits: "1234" with Exposant -2 has Tete 1, so two digits
            // go before it, giving 12.34.
            T = D.Chiffres.substr(0, static_cast<std::size_t>(Tete + 1)) + Separateur +
                D.Chiffres.substr(static_cast<std::size_t>(Tete + 1));
        } else {
            // The value is below 1: "5" with Exposant -3 has Tete -3, so two zeros follow the
            // point, giving 0.005.
            T = std::string("0") + Separateur +
                std::string(static_cast<std::size_t>(-Tete - 1), '0') + D.Chiffres;
        }
        return T;
    }
    // One digit stays before the separator, so the written exponent is Tete and not Exposant: "15"
    // with Exposant -8 has Tete -7 and becomes 1.5E-7.
    T = D.Chiffres.substr(0, 1);
    if (N > 1)
        T += Separateur + D.Chiffres.substr(1);
    return T + "E" + std::to_string(Tete);
}

// Most significant digits a number keeps in the text; beyond, the double is written instead.
constexpr std::size_t ChiffresMax = 17;

// |N| as text: Numerateur alone, or Numerateur / Denominateur for a fraction.
struct TTexteNombre {
    std::string Numerateur;
    // Empty when the number is not written as a fraction; callers test this to decide on
    // parentheses or a denominator.
    std::string Denominateur;
};

// The sign is dropped here and must be written by the caller. The Decimal mark decides between two
// exact forms: 1/10 marked Decimal gives "0.1", unmarked it gives "1" over "10". A marked 1/3 has
// no finite decimal and stays a fraction.
TTexteNombre EcritNombreAbs(const TNombre& N, char Separateur) {
    const TRationnel Q = abs(N.Valeur);
    TDecimal D;
    if (EstEntier(Q) || (N.Decimal && DecimalExact(Q, D))) {
        // For a whole number the test above stops before DecimalExact has filled D, so D is set
        // here.
        if (EstEntier(Q))
            D = Decimal(Num(Q), 0);
        if (D.Chiffres.size() <= ChiffresMax)
            return {EcritDecimal(D, Separateur), {}};
    } else if (Num(Q) < Limite53 && Den(Q) < Limite53) {
        return {EcritDecimal(Decimal(Num(Q), 0), Separateur),
                EcritDecimal(Decimal(Den(Q), 0), Separateur)};
    }
    const double V = VersDouble(Q);
    if (!std::isfinite(V))
        return {"1E999", {}}; // beyond the doubles: a text that does not compile
    // The digits are no longer exact from here on: this is the shortest decimal of the nearest
    // double.
    return {EcritDecimal(DecimalDouble(V), Separateur), {}};
}

// ---- Classes of exponents

bool ClasseEntiere(const TNombre& Q) {
    // The engine's own rule decides what counts as a whole exponent, and a whole number may still
    // fall outside it. The conditions on the base depend on the answer, so code that changes an
    // exponent must ask again. Callers also rely on it before converting an exponent to long.
    return ExposantEntier(VersDouble(Q.Valeur)) != PasExposantEntier;
}

// ---- Nodes

TExpr Noeud(TNoeud N) {
    // The node is const from here on, which lets several trees share it; only its stored
    // conditions are filled in later, by Domaine.
    return std::make_shared<const TNoeud>(std::move(N));
}

TNoeud Vide(TGenre Genre) {
    TNoeud N;
    N.Genre = Genre;
    return N;
}

TNombre Un() {
    return {1, false};
}

TNombre Produit2(const TNombre& A, const TNombre& B) {
    // The Decimal mark spreads to the result, so 0.5·3 is written 1.5 rather than 3/2.
    return {A.Valeur * B.Valeur, A.Decimal || B.Decimal};
}

TNombre Somme2(const TNombre& A, const TNombre& B) {
    return {A.Valeur + B.Valeur, A.Decimal || B.Decimal};
}

bool ContientX(const TExpr& E) {
    if (E->Genre == TGenre::Variable)
        return true;
    for (const TExpr& F : E->Fils)
        if (ContientX(F))
            return true;
    // A product keeps its operands in Facteurs and the other kinds keep theirs in Fils, so both
    // lists are searched. The exponents of factors are plain numbers and cannot hold x.
    for (const TFacteur& F : E->Facteurs)
        if (ContientX(F.Base))
            return true;
    return false;
}

// The order of factors in a product, which is also the order they are written in: numbers,
// π, parameters, x, sums, powers, functions of x, functions of constants.
int Rang(const TExpr& E) {
    switch (E->Genre) {
    case TGenre::Nombre:
        return 0;
    case TGenre::Pi:
        return 1;
    case TGenre::Parametre:
        return 2;
    case TGenre::Variable:
        return 3;
    case TGenre::Somme:
        return 4;
    case TGenre::Produit:
        return 5;
    case TGenre::Puissance:
        // A constant power shares rank 8 with a constant call, so Compare needs its second test,
        // on Genre, to tell them apart.
        return ContientX(E) ? 6 : 8;
    case TGenre::Appel:
        return ContientX(E) ? 7 : 8;
    case TGenre::Echec:
        return 9;
    }
    return 9;
}

int CompareRationnels(const TRationnel& A, const TRationnel& B) {
    return A < B ? -1 : (B < A ? 1 : 0);
}

} // namespace

// The result must be the double the engine would get, so each branch rounds once at most: whole
// numbers convert exactly, decimals are parsed from their digits, and small fractions take one
// division.
double VersDouble(const TRationnel& Valeur) {
    const cpp_int N = Num(Valeur), D = Den(Valeur);
    if (D == 1 && abs(N) < Limite53)
        return N.convert_to<double>();
    TDecimal Dec;
    const bool Negatif = N < 0;
    double V;
    if (DecimalExact(Valeur, Dec)) {
        // Parsing "1e-1" gives the same double as a typed 0.1.
        V = LitDouble(TexteScientifique(Dec));
    } else if (abs(N) < Limite53 && D < Limite53) {
        return N.convert_to<double>() / D.convert_to<double>();
    } else {
        // |N/D| ≈ M·10^-K with about 30 significant digits, enough for the nearest double.
        const cpp_int P = abs(N);
        // K brings the quotient to about 30 digits: with 40 digits in P and 20 in D, K = 30 - 40 +
        // 20 = 10, and P·10^10/D has 30 or 31 digits.
        const int K = 30 - static_cast<int>(P.str().size()) + static_cast<int>(D.str().size());
        const cpp_int M = K >= 0 ? P * Puissance10(K) / D : P / (D * Puissance10(-K));
        V = LitDouble(M.str() + "e" + std::to_string(-K));
    }
    // The decimal and long-fraction branches worked on the absolute value, so the sign returns
    // here; the earlier returns kept it.
    return Negatif ? -V : V;
}

TNombre DepuisDouble(double Valeur) {
    // Zero, NaN and the infinities become the number 0, so a caller that has to tell them apart
    // must test beforehand.
    if (Valeur == 0.0 || !std::isfinite(Valeur))
        return {0, false};
    // Going through the shortest decimal makes 0.1 the rational 1/10, and not the long binary
    // fraction the double really holds.
    const TDecimal D = DecimalDouble(std::fabs(Valeur));
    // cpp_int would read a leading 0 as an octal prefix; the first digit of a non-zero number in
    // scientific form is never 0.
    TRationnel Q(cpp_int(D.Chiffres));
    if (D.Exposant >= 0)
        Q *= Puissance10(D.Exposant);
    else
        Q /= Puissance10(-D.Exposant);
    if (Valeur < 0)
        Q = -Q;
    return {Q, !EstEntier(Q)};
}

// ---- Order and equality

int Compare(const TExpr& A, const TExpr& B) {
    // Gives a total order on structure, used to sort factors, find equal bases and collect like
    // terms; 0 means the same expression. The Decimal and Saisie marks take no part, so 0.5 and
    // 1/2 are equal. Shared nodes are settled at once by their address.
    if (A == B)
        return 0;
    const int RA = Rang(A), RB = Rang(B);
    if (RA != RB)
        return RA < RB ? -1 : 1;
    if (A->Genre != B->Genre)
        return A->Genre < B->Genre ? -1 : 1;
    switch (A->Genre) {
    case TGenre::Nombre:
        return CompareRationnels(A->Nombre.Valeur, B->Nombre.Valeur);
    case TGenre::Variable:
    case TGenre::Pi:
    case TGenre::Echec:
        return 0;
    case TGenre::Parametre:
        // Two parameters with one name but different addresses remain distinct. std::less gives a
        // consistent order for unrelated pointers, which a bare < does not promise.
        if (A->Nom != B->Nom)
            return A->Nom < B->Nom ? -1 : 1;
        return A->Adresse == B->Adresse
                   ? 0
                   : (std::less<const double*>()(A->Adresse, B->Adresse) ? -1 : 1);
    case TGenre::Appel:
        // The function is identified by its name alone, so one name must always go with one
        // function; the argument is compared below.
        if (A->Nom != B->Nom)
            return A->Nom < B->Nom ? -1 : 1;
        break;
    case TGenre::Produit: {
        // The comparison goes place by place and so needs both lists sorted, as NoeudProduit
        // leaves them. The coefficient comes last: 2x and 3x differ only there.
        const std::size_t N = std::min(A->Facteurs.size(), B->Facteurs.size());
        for (std::size_t I = 0; I < N; ++I) {
            if (const int C = Compare(A->Facteurs[I].Base, B->Facteurs[I].Base))
                return C;
            if (const int C = CompareRationnels(A->Facteurs[I].Exposant.Valeur,
                                                B->Facteurs[I].Exposant.Valeur))
                return C;
        }
        if (A->Facteurs.size() != B->Facteurs.size())
            return A->Facteurs.size() < B->Facteurs.size() ? -1 : 1;
        return CompareRationnels(A->Nombre.Valeur, B->Nombre.Valeur);
    }
    case TGenre::Somme:
    case TGenre::Puissance:
        break;
    }
    const std::size_t N = std::min(A->Fils.size(), B->Fils.size());
    // Children are compared in their stored order. Somme sorts its terms, so a+b and b+a give the
    // same result; in a power the base comes before the exponent.
    for (std::size_t I = 0; I < N; ++I)
        if (const int C = Compare(A->Fils[I], B->Fils[I]))
            return C;
    if (A->Fils.size() != B->Fils.size())
        return A->Fils.size() < B->Fils.size() ? -1 : 1;
    return 0;
}

bool Egales(const TExpr& A, const TExpr& B) {
    return Compare(A, B) == 0;
}

bool ContientEchec(const TExpr& E) {
    if (E->Genre == TGenre::Echec)
        return true;
    for (const TExpr& F : E->Fils)
        if (ContientEchec(F))
            return true;
    for (const TFacteur& F : E->Facteurs)
        if (ContientEchec(F.Base))
            return true;
    return false;
}

// ---- Conditions

namespace {

bool MemeAtome(const TAtome& A, const TAtome& B) {
    // A Jamais atom has no subject, so it must be recognised before Egales looks at the subjects.
    return A.Condition == B.Condition &&
           (A.Condition == TCondition::Jamais || Egales(A.Sujet, B.Sujet));
}

void Ajoute(TDomaine& D, const TAtome& A) {
    // Keeps D free of duplicates, in order of first arrival.
    for (const TAtome& B : D)
        if (MemeAtome(A, B))
            return;
    D.push_back(A);
}

void AjouteTout(TDomaine& D, const TDomaine& Autres) {
    for (const TAtome& A : Autres)
        Ajoute(D, A);
}

// The condition that holds nowhere; its subject is null and must not be read.
TAtome Jamais() {
    return {TCondition::Jamais, nullptr};
}

// The term T with its coefficient multiplied by K (K ≠ 0), keeping the normal form.
TExpr Multiplie(const TExpr& T, const TNombre& K) {
    // The term itself comes back, without a new node.
    if (K.Valeur == 1)
        return T;
    if (T->Genre == TGenre::Nombre) {
        TNoeud N = Vide(TGenre::Nombre);
        N.Nombre = Produit2(T->Nombre, K);
        return Noeud(std::move(N));
    }
    TNoeud N = Vide(TGenre::Produit);
    if (T->Genre == TGenre::Produit) {
        N.Nombre = Produit2(T->Nombre, K);
        N.Facteurs = T->Facteurs;
    } else {
        N.Nombre = K;
        // The term becomes one factor as it is, so a sum is not multiplied out: x+1 times 3 gives
        // 3·(x+1).
        N.Facteurs = {{T, Un()}};
    }
    // A lone factor with coefficient 1 and power 1 must not stay wrapped, or it would not compare
    // equal to its base: 2x times 1/2 has to give the node x.
    if (N.Nombre.Valeur == 1 && N.Facteurs.size() == 1 && N.Facteurs[0].Exposant.Valeur == 1)
        return N.Facteurs[0].Base;
    return Noeud(std::move(N));
}

TRationnel CoefficientDe(const TExpr& T) {
    if (T->Genre == TGenre::Nombre)
        return T->Nombre.Valeur;
    if (T->Genre == TGenre::Produit)
        return T->Nombre.Valeur;
    return 1;
}

// The coefficient of the first term of S that is not zero; 0 when all are.
TRationnel Tete(const TExpr& S) {
    // Terms such as 0·LN(x) may stand in a sum just for their conditions; dividing by their
    // coefficient would be a division by zero.
    for (const TExpr& T : S->Fils)
        if (CoefficientDe(T) != 0)
            return CoefficientDe(T);
    return 0;
}

// S divided by K (every term), K ≠ 0.
TExpr SommeDivisee(const TExpr& S, const TRationnel& K) {
    TNoeud N = Vide(TGenre::Somme);
    for (const TExpr& T : S->Fils)
        N.Fils.push_back(Multiplie(T, {1 / K, false}));
    return Noeud(std::move(N));
}

// Declared early because NormalisePositif turns the condition on an even power into a condition on
// its base.
void NormaliseNonNul(const TExpr& V, TDomaine& D);

// Sujet > 0 (Strict) or Sujet ≥ 0, normalised: positive factors divided out.
void NormalisePositif(const TExpr& V, bool Strict, TDomaine& D) {
    // Equivalent conditions must end as the same atom, since later tests look for equal atoms and
    // do no algebra. Only the absolute value of the leading coefficient is divided out, because
    // the sign matters here: 2x-4 > 0 becomes x-2 > 0, and -2x+4 > 0 becomes -x+2 > 0.
    const TCondition C = Strict ? TCondition::Positif : TCondition::PositifOuNul;
    switch (V->Genre) {
    case TGenre::Nombre:
        // A constant adds nothing when it satisfies the condition and Jamais when it does not.
        if (Strict ? !(V->Nombre.Valeur > 0) : V->Nombre.Valeur < 0)
            Ajoute(D, Jamais());
        return;
    case TGenre::Pi:
        return;
    case TGenre::Produit: {
        const TRationnel K = V->Nombre.Valeur;
        // 0·u is zero wherever u is defined: never strictly positive, always ≥ 0. The conditions
        // of u itself come from Domaine.
        if (K == 0) {
            if (Strict)
                Ajoute(D, Jamais());
            return;
        }
        // A negative coefficient must not take this path, as -x² ≥ 0 does not hold everywhere.
        if (K > 0 && V->Facteurs.size() == 1) {
            const TFacteur& F = V->Facteurs[0];
            if (EstEntier(F.Exposant.Valeur) && F.Exposant.Valeur > 0 &&
                ClasseEntiere(F.Exposant) && Num(F.Exposant.Valeur) % 2 == 0) {
                // u^(2k) > 0 means u ≠ 0; u^(2k) ≥ 0 always.
                if (Strict)
                    NormaliseNonNul(F.Base, D);
                return;
            }
        }
        Ajoute(D, {C, Multiplie(V, {1 / abs(K), false})});
        return;
    }
    case TGenre::Somme: {
        const TRationnel K = Tete(V);
        if (K == 0) {
            if (Strict)
                Ajoute(D, Jamais());
            return;
        }
        // Dividing by the absolute value keeps the direction of the inequality.
        Ajoute(D, {C, SommeDivisee(V, abs(K))});
        return;
    }
    default:
        Ajoute(D, {C, V});
    }
}

void NormaliseNonNul(const TExpr& V, TDomaine& D) {
    // A product is split into one condition for each factor that can vanish, so x²(x+1) ≠ 0 gives
    // x ≠ 0 and x+1 ≠ 0. The sign plays no part, so a sum is divided by its signed leading
    // coefficient: -2x+4 and x-2 give the same atom.
    switch (V->Genre) {
    case TGenre::Nombre:
        if (V->Nombre.Valeur == 0)
            Ajoute(D, Jamais());
        return;
    case TGenre::Pi:
        return;
    case TGenre::Produit:
        if (V->Nombre.Valeur == 0) {
            Ajoute(D, Jamais());
            return;
        }
        // A quotient is zero only where its numerator is; a real power only where its base,
        // which its own condition already keeps positive.
        for (const TFacteur& F : V->Facteurs)
            if (F.Exposant.Valeur > 0 && ClasseEntiere(F.Exposant))
                NormaliseNonNul(F.Base, D);
        return;
    case TGenre::Somme: {
        const TRationnel K = Tete(V);
        if (K == 0)
            Ajoute(D, Jamais());
        else
            Ajoute(D, {TCondition::NonNul, SommeDivisee(V, K)});
        return;
    }
    default:
        Ajoute(D, {TCondition::NonNul, V});
    }
}

// What Base^Exposant adds to the conditions of Base.
void ImposePuissance(const TExpr& Base, const TNombre& Exposant, TDomaine& D) {
    // The two tests add up: x^-1 asks for x ≠ 0, x^(1/2) for x > 0, and x^(-1/2) for both. A real
    // power excludes 0 even when its exponent is positive.
    if (Exposant.Valeur < 0)
        NormaliseNonNul(Base, D);
    if (!ClasseEntiere(Exposant))
        NormalisePositif(Base, true, D);
}

// What a built-in adds to the conditions of its argument.
void ImposeAppel(TFonctionReelle F, const TExpr& U, TDomaine& D) {
    // Functions are recognised by address, and one not listed here adds no condition. A new
    // built-in with a restricted domain needs its line, or simplification could drop the points
    // where it is undefined.
    if (F == &LN || F == &LOG)
        NormalisePositif(U, true, D);
    else if (F == &RAC)
        NormalisePositif(U, false, D);
    else if (F == &ARCSIN || F == &ARCCOS)
        Ajoute(D, {TCondition::Unite, U});
    else if (F == &ARGTH)
        Ajoute(D, {TCondition::UniteOuverte, U});
    else if (F == &ARGCH)
        Ajoute(D, {TCondition::AuMoinsUn, U});
    else if (F == &ARRONDI)
        Ajoute(D, {TCondition::Arrondi, U});
}

TDomaine CalculeDomaine(const TExpr& E) {
    // Collects the conditions of the operands, then those the node itself adds. Numbers, π, x and
    // parameters have none.
    TDomaine D;
    switch (E->Genre) {
    case TGenre::Echec:
        Ajoute(D, Jamais());
        break;
    case TGenre::Somme:
        for (const TExpr& T : E->Fils)
            AjouteTout(D, Domaine(T));
        break;
    case TGenre::Produit:
        for (const TFacteur& F : E->Facteurs) {
            AjouteTout(D, Domaine(F.Base));
            ImposePuissance(F.Base, F.Exposant, D);
        }
        break;
    case TGenre::Appel:
        AjouteTout(D, Domaine(E->Fils[0]));
        // The conditions of the argument alone are not enough: LN(RAC(x)) needs x ≥ 0 from the
        // inner call and RAC(x) > 0 from the outer one.
        ImposeAppel(E->Fonction, E->Fils[0], D);
        break;
    case TGenre::Puissance: {
        AjouteTout(D, Domaine(E->Fils[0]));
        AjouteTout(D, Domaine(E->Fils[1]));
        // A copy names the power, so that the node's conditions never hold the node itself.
        TNoeud Copie = *E;
        Copie.FDomaine = nullptr;
        Ajoute(D, {TCondition::Puissance, Noeud(std::move(Copie))});
        break;
    }
    default:
        break;
    }
    return D;
}

// Premisses with what follows from each of them directly.
TDomaine Fermeture(const TDomaine& P) {
    // The loop reads P while C grows, so the copy must be separate. Only one step is taken: what
    // follows from an added atom is not sought.
    TDomaine C = P;
    for (const TAtome& A : P) {
        switch (A.Condition) {
        case TCondition::Positif:
            Ajoute(C, {TCondition::PositifOuNul, A.Sujet});
            // Goes through the normaliser, so that the atom has the same form as the ones it will
            // be compared with: 2x-4 ≠ 0 would not be found as x-2 ≠ 0.
            NormaliseNonNul(A.Sujet, C);
            break;
        case TCondition::UniteOuverte:
            Ajoute(C, {TCondition::Unite, A.Sujet});
            break;
        case TCondition::AuMoinsUn:
            // A value of at least 1 cannot be zero.
            NormaliseNonNul(A.Sujet, C);
            break;
        default:
            break;
        }
    }
    return C;
}

bool Contient(const TDomaine& C, const TAtome& A) {
    for (const TAtome& B : C)
        if (MemeAtome(A, B))
            return true;
    return false;
}

bool ContientTout(const TDomaine& C, const TDomaine& Atomes) {
    // An empty list of conditions is always satisfied.
    for (const TAtome& A : Atomes)
        if (!Contient(C, A))
            return false;
    return true;
}

bool Suit(const TDomaine& C, const TAtome& A) {
    // The answer true is a proof; false only means that these few rules found none. A caller then
    // gives up a rewriting that might have been valid, but does not change a domain.
    if (Contient(C, A))
        return true;
    switch (A.Condition) {
    case TCondition::Positif: {
        // u ≥ 0 and u ≠ 0.
        TDomaine NonNul;
        // The subject may split into several conditions, or none, so they are gathered in a list
        // and looked up together.
        NormaliseNonNul(A.Sujet, NonNul);
        return Contient(C, {TCondition::PositifOuNul, A.Sujet}) && ContientTout(C, NonNul);
    }
    case TCondition::NonNul:
        if (A.Sujet->Genre == TGenre::Appel && A.Sujet->Fonction == &RAC) {
            // RAC(u) ≠ 0 where u > 0.
            TDomaine Positif;
            NormalisePositif(A.Sujet->Fils[0], true, Positif);
            return ContientTout(C, Positif);
        }
        return false;
    default:
        return false;
    }
}

} // namespace

const TDomaine& Domaine(const TExpr& E) {
    // Computed on the first request and then kept, which holds good because the node does not
    // change. The reference returned lives no longer than the node.
    if (!E->FDomaine)
        E->FDomaine = std::make_shared<const TDomaine>(CalculeDomaine(E));
    return *E->FDomaine;
}

bool Implique(const TDomaine& Premisses, const TDomaine& Conclusions) {
    const TDomaine C = Fermeture(Premisses);
    // Premises that hold nowhere imply anything: with no point left, no conclusion can be broken.
    if (Contient(C, Jamais()))
        return true;
    for (const TAtome& A : Conclusions)
        if (!Suit(C, A))
            return false;
    return true;
}

namespace {

// The conditions of a factor in a product.
TDomaine DomaineFacteur(const TFacteur& F) {
    // For LN(x)^-1 this gives x > 0 from the base and LN(x) ≠ 0 from the power.
    TDomaine D = Domaine(F.Base);
    ImposePuissance(F.Base, F.Exposant, D);
    return D;
}

// Whether replacing the parts whose conditions are Avant by parts whose conditions are Apres
// keeps the conditions of the whole, given those of the rest (Contexte).
bool MemeDomaine(const TDomaine& Contexte, const TDomaine& Avant, const TDomaine& Apres) {
    // Checks both directions, so that a rewriting neither adds points nor loses any. Turning
    // x·(1/x) into 1 drops x ≠ 0: refused with an empty Contexte, accepted beside LN(x), whose x >
    // 0 already implies it.
    TDomaine A = Contexte, B = Contexte;
    AjouteTout(A, Apres);
    AjouteTout(B, Avant);
    return Implique(A, Avant) && Implique(B, Apres);
}

} // namespace

// ---- Builders

TExpr Nombre(const TNombre& N) {
    TNoeud E = Vide(TGenre::Nombre);
    E.Nombre = N;
    return Noeud(std::move(E));
}

TExpr Entier(long N) {
    return Nombre({N, false});
}

TExpr Variable() {
    // One node serves the whole program, so comparing two x ends at the address test.
    static const TExpr X = Noeud(Vide(TGenre::Variable));
    return X;
}

TExpr Parametre(const double* Adresse, std::string Nom) {
    TNoeud E = Vide(TGenre::Parametre);
    // The address is kept and the value is not read, so no simplification here depends on the
    // parameter's current value.
    E.Adresse = Adresse;
    E.Nom = std::move(Nom);
    return Noeud(std::move(E));
}

TExpr Pi() {
    static const TExpr P = Noeud(Vide(TGenre::Pi));
    return P;
}

TExpr Echec() {
    static const TExpr E = Noeud(Vide(TGenre::Echec));
    return E;
}

TExpr Appel(TFonctionReelle Fonction, std::string Nom, TExpr Argument) {
    // A failed argument stands for the whole call, so the failure moves up without growing a tree
    // around it.
    if (Argument->Genre == TGenre::Echec)
        return Argument;
    TNoeud E = Vide(TGenre::Appel);
    E.Fonction = Fonction;
    E.Nom = std::move(Nom);
    E.Fils = {std::move(Argument)};
    return Noeud(std::move(E));
}

TExpr Puissance(TExpr Base, TExpr Exposant) {
    if (Base->Genre == TGenre::Echec || Exposant->Genre == TGenre::Echec)
        return Echec();
    // A numeric exponent is turned into a factor of a product. Nodes of genre Puissance therefore
    // hold only other exponents, as in 2^x, and the code on products need not look for x² in two
    // forms.
    if (Exposant->Genre == TGenre::Nombre)
        return Eleve(std::move(Base), Exposant->Nombre);
    TNoeud E = Vide(TGenre::Puissance);
    E.Fils = {std::move(Base), std::move(Exposant)};
    return Noeud(std::move(E));
}

TExpr Eleve(TExpr Base, const TNombre& Exposant, const TDomaine& Contexte) {
    // A product of one factor gets the folding of Produit: 2^3 becomes 8, and x^1 becomes x.
    return Produit(Un(), {{std::move(Base), Exposant}}, Contexte);
}

namespace {

// Whether Q^N stays a number of a reasonable size: beyond, it is far outside the doubles and
// is left as a power for the engine to fail on.
bool PuissancePliable(const TRationnel& Q, long N) {
    // Must come first, since msb has no answer for 0. These bases also stay small at any power.
    if (Q == 0 || abs(Q) == 1)
        return true;
    // An upper bound on the bits of numerator and denominator together: for 2 it is 1 + 0 + 2 = 3,
    // so 2^50 counts as 150 and is folded.
    const std::size_t Bits = msb(abs(Num(Q))) + msb(Den(Q)) + 2;
    return Bits * static_cast<std::size_t>(std::labs(N)) <= 4096;
}

TRationnel PuissanceRationnelle(const TRationnel& Q, long N) {
    TRationnel R = 1;
    // N = 0 gives 1. For a negative N the inverse is taken at the end, so Q must not be 0.
    for (long I = 0; I < std::labs(N); ++I)
        R *= Q;
    return N < 0 ? 1 / R : R;
}

bool EstBaseMonome(const TExpr& B) {
    return B->Genre == TGenre::Variable || B->Genre == TGenre::Parametre || B->Genre == TGenre::Pi;
}

// Whether T is x, a parameter or π to a whole power, a number, or a product of those.
bool EstMonome(const TExpr& T) {
    if (T->Genre == TGenre::Nombre || EstBaseMonome(T))
        return true;
    if (T->Genre != TGenre::Produit)
        return false;
    // Negative, fractional and real-class powers are refused, so 1/x is no monomial and is sorted
    // after the polynomial terms of a sum.
    for (const TFacteur& F : T->Facteurs)
        if (!EstBaseMonome(F.Base) || !EstEntier(F.Exposant.Valeur) || F.Exposant.Valeur < 0 ||
            !ClasseEntiere(F.Exposant))
            return false;
    return true;
}

// A polynomial: monomials and sums of monomials to whole powers, multiplied.
bool EstPolynome(const TExpr& T) {
    if (EstMonome(T))
        return true;
    auto SommePolynome = [](const TExpr& S) {
        if (S->Genre != TGenre::Somme)
            return false;
        for (const TExpr& U : S->Fils)
            if (!EstMonome(U))
                return false;
        return true;
    };
    if (SommePolynome(T))
        return true;
    if (T->Genre != TGenre::Produit)
        return false;
    for (const TFacteur& F : T->Facteurs) {
        // Developpe uses the exponent of a sum as a number of multiplications, so it has to be
        // whole and positive here. 2x(x+1)² passes, x·LN(x) does not.
        const bool Entier =
            EstEntier(F.Exposant.Valeur) && F.Exposant.Valeur > 0 && ClasseEntiere(F.Exposant);
        if (!Entier || !(EstBaseMonome(F.Base) || SommePolynome(F.Base)))
            return false;
    }
    return true;
}

int DegreEnX(const TExpr& T) {
    if (T->Genre == TGenre::Variable)
        return 1;
    // Only x counts: ax² has degree 2 here and 3 in DegreTotal.
    int D = 0;
    if (T->Genre == TGenre::Produit)
        for (const TFacteur& F : T->Facteurs)
            if (F.Base->Genre == TGenre::Variable && EstEntier(F.Exposant.Valeur))
                D += static_cast<int>(Num(F.Exposant.Valeur));
    return D;
}

// The degree of a monomial in x and the parameters together.
int DegreTotal(const TExpr& T) {
    if (T->Genre == TGenre::Variable || T->Genre == TGenre::Parametre)
        return 1;
    int D = 0;
    if (T->Genre == TGenre::Produit)
        for (const TFacteur& F : T->Facteurs)
            if (F.Base->Genre != TGenre::Pi && EstEntier(F.Exposant.Valeur))
                D += static_cast<int>(Num(F.Exposant.Valeur));
    return D;
}

// The monomial of a term without its coefficient, as factors (empty for a number).
std::vector<TFacteur> FacteursDe(const TExpr& T) {
    // Splits a term, together with CoefficientNombre: 3x² gives the factor x² and the coefficient
    // 3, and LN(x) gives itself to the power 1 with coefficient 1. NoeudProduit puts the two parts
    // together again.
    if (T->Genre == TGenre::Nombre)
        return {};
    if (T->Genre == TGenre::Produit)
        return T->Facteurs;
    return {{T, Un()}};
}

TNombre CoefficientNombre(const TExpr& T) {
    if (T->Genre == TGenre::Nombre || T->Genre == TGenre::Produit)
        return T->Nombre;
    return Un();
}

int CompareFacteurs(const std::vector<TFacteur>& A, const std::vector<TFacteur>& B) {
    // Coefficients are left out, so 0 means like terms, which Collecte may add up.
    const std::size_t N = std::min(A.size(), B.size());
    for (std::size_t I = 0; I < N; ++I) {
        if (const int C = Compare(A[I].Base, B[I].Base))
            return C;
        if (const int C = CompareRationnels(A[I].Exposant.Valeur, B[I].Exposant.Valeur))
            return C;
    }
    if (A.size() != B.size())
        return A.size() < B.size() ? -1 : 1;
    return 0;
}

// The order of the terms of a sum: the polynomial terms by decreasing degree, then the others.
bool AvantTerme(const TExpr& A, const TExpr& B) {
    // Each test is reached only on a tie in the one before, which keeps this a strict order as
    // std::sort requires.
    const bool PA = EstMonome(A), PB = EstMonome(B);
    if (PA != PB)
        return PA;
    if (PA) {
        // x first, then the parameters: "ax²+bx+c", "a+1".
        const int DA = DegreEnX(A), DB = DegreEnX(B);
        if (DA != DB)
            return DA > DB;
        const int TA = DegreTotal(A), TB = DegreTotal(B);
        if (TA != TB)
            return TA > TB;
    }
    const int C = CompareFacteurs(FacteursDe(A), FacteursDe(B));
    if (C != 0)
        return C < 0;
    return CoefficientNombre(A).Valeur < CoefficientNombre(B).Valeur;
}

TExpr NoeudProduit(const TNombre& Coefficient, std::vector<TFacteur> Facteurs) {
    // Assembles and sorts but merges nothing, so it asks for no domain check; x and 1/x may stand
    // side by side. With coefficient 0 the factors are kept too, and it is Produit that decides
    // which of them can go.
    if (Facteurs.empty())
        return Nombre(Coefficient);
    if (Coefficient.Valeur == 1 && Facteurs.size() == 1 && Facteurs[0].Exposant.Valeur == 1)
        return Facteurs[0].Base;
    std::sort(Facteurs.begin(), Facteurs.end(), [](const TFacteur& A, const TFacteur& B) {
        const int C = Compare(A.Base, B.Base);
        return C != 0 ? C < 0 : A.Exposant.Valeur < B.Exposant.Valeur;
    });
    TNoeud E = Vide(TGenre::Produit);
    E.Nombre = Coefficient;
    E.Facteurs = std::move(Facteurs);
    return Noeud(std::move(E));
}

TDomaine DomaineFacteurs(const std::vector<TFacteur>& F, std::size_t Sauf) {
    // Sauf is the index to leave out; with F.size() none would be.
    TDomaine D;
    for (std::size_t I = 0; I < F.size(); ++I)
        if (I != Sauf)
            AjouteTout(D, DomaineFacteur(F[I]));
    return D;
}

// Adds Base^Exposant to the flat list of a product, multiplying out numbers and products.
bool Deplie(const TExpr& Base, const TNombre& Exposant, TNombre& Coefficient,
            std::vector<TFacteur>& Facteurs) {
    // The result false means the product is defined nowhere, and the caller gives up Coefficient
    // and Facteurs, which may already be partly changed.
    if (Base->Genre == TGenre::Echec)
        return false;
    if (Base->Genre == TGenre::Nombre) {
        const TRationnel& V = Base->Nombre.Valeur;
        if (ClasseEntiere(Exposant)) {
            const long N = static_cast<long>(Num(Exposant.Valeur));
            if (V == 0 && N < 0)
                return false; // 1/0
            if (PuissancePliable(V, N)) {
                Coefficient =
                    Produit2(Coefficient, {PuissanceRationnelle(V, N), Base->Nombre.Decimal});
                return true;
            }
            // Too large to compute, so it stays as a factor with its numeric base.
            Facteurs.push_back({Base, Exposant});
            return true;
        }
        // A real power needs a positive base. 2^(1/2) stays unevaluated as a factor, so the
        // expression remains exact.
        if (!(V > 0))
            return false; // LN of a number that is not positive
        Facteurs.push_back({Base, Exposant});
        return true;
    }
    if (Base->Genre == TGenre::Produit) {
        // A nested product at power 1 is merged into this one, factor by factor, with the powers
        // unchanged and so with the same conditions.
        if (Exposant.Valeur == 1) {
            Coefficient = Produit2(Coefficient, Base->Nombre);
            for (const TFacteur& F : Base->Facteurs)
                if (!Deplie(F.Base, F.Exposant, Coefficient, Facteurs))
                    return false;
            return true;
        }
        if (ClasseEntiere(Exposant)) {
            // (c·u^a)^n as c^n·u^(a·n), where the conditions stay the same.
            const long N = static_cast<long>(Num(Exposant.Valeur));
            const TRationnel& C = Base->Nombre.Valeur;
            if (!(C == 0 && N < 0) && PuissancePliable(C, N)) {
                std::vector<TFacteur> Eleves;
                // (2x)^3 becomes 8·x^3, as neither form has conditions. (x^(1/2))^2 stays: the
                // base asks for x > 0, while x alone would be defined everywhere.
                TDomaine Avant = Domaine(Base), Apres;
                ImposePuissance(Base, Exposant, Avant);
                for (const TFacteur& F : Base->Facteurs) {
                    Eleves.push_back({F.Base, Produit2(F.Exposant, Exposant)});
                    AjouteTout(Apres, DomaineFacteur(Eleves.back()));
                }
                if (MemeDomaine({}, Avant, Apres)) {
                    Coefficient =
                        Produit2(Coefficient, {PuissanceRationnelle(C, N), Base->Nombre.Decimal});
                    // Goes through Deplie again because a factor may itself be a number or a
                    // product.
                    for (const TFacteur& F : Eleves)
                        if (!Deplie(F.Base, F.Exposant, Coefficient, Facteurs))
                            return false;
                    return true;
                }
            }
        }
    }
    Facteurs.push_back({Base, Exposant});
    return true;
}

// Merges the powers of one base; Groupe holds the indices of that base's factors in F.
void FusionneBase(std::vector<TFacteur>& F, const std::vector<std::size_t>& Groupe,
                  const TDomaine& Contexte, std::vector<bool>& Retire) {
    const TExpr& Base = F[Groupe[0]].Base;
    // Conditions of the surroundings and of the other bases, without the factors already removed.
    // Retire only marks factors instead of erasing them, so the indices in Groupe stay valid.
    TDomaine Reste = Contexte;
    for (std::size_t I = 0; I < F.size(); ++I)
        if (!Retire[I] && std::find(Groupe.begin(), Groupe.end(), I) == Groupe.end())
            AjouteTout(Reste, DomaineFacteur(F[I]));
    // Tries to replace the given powers by their sum and changes nothing if the domain would move.
    // x²·x³ becomes x^5, but x³·(1/x) stays unless x ≠ 0 is known from elsewhere.
    auto Essaie = [&](const std::vector<std::size_t>& Indices) {
        if (Indices.empty())
            return;
        TNombre Total{0, false};
        TDomaine Avant;
        for (std::size_t I : Indices) {
            Total = Somme2(Total, F[I].Exposant);
            AjouteTout(Avant, DomaineFacteur(F[I]));
        }
        // A single power has nothing to merge with, except u^0, which may still disappear.
        if (Indices.size() == 1 && Total.Valeur != 0)
            return;
        // With a total of 0 the base vanishes and leaves no condition behind.
        TDomaine Apres;
        if (Total.Valeur != 0)
            Apres = DomaineFacteur({Base, Total});
        // The other powers of the base stay: their conditions belong to the rest.
        TDomaine Contexte2 = Reste;
        for (std::size_t I : Groupe)
            if (!Retire[I] && std::find(Indices.begin(), Indices.end(), I) == Indices.end())
                AjouteTout(Contexte2, DomaineFacteur(F[I]));
        if (!MemeDomaine(Contexte2, Avant, Apres))
            return;
        for (std::size_t I : Indices)
            Retire[I] = true;
        // The first factor carries the sum of the exponents and the others stay marked; with a
        // total of 0 none comes back.
        if (Total.Valeur != 0) {
            Retire[Indices[0]] = false;
            F[Indices[0]].Exposant = Total;
        }
    };
    Essaie(Groupe);
    // A successful merge marks at least one factor, so none marked means that the whole group was
    // refused.
    if (std::none_of(Groupe.begin(), Groupe.end(), [&](std::size_t I) { return Retire[I]; }) &&
        Groupe.size() > 1) {
        // By sign and class: x·x², 1/x·1/x², but x^99·x stays (x^100 is a real power).
        for (int Classe = 0; Classe < 4; ++Classe) {
            std::vector<std::size_t> Sous;
            for (std::size_t I : Groupe) {
                if (Retire[I])
                    continue;
                // Classes 0 and 1 are whole exponents, positive then not, and 2 and 3 the real
                // ones. In x²·x·x^-1·x^-2 the whole group is refused, but classes 0 and 1 give x³
                // and x^-3.
                const int C =
                    (F[I].Exposant.Valeur > 0 ? 0 : 1) + (ClasseEntiere(F[I].Exposant) ? 0 : 2);
                if (C == Classe)
                    Sous.push_back(I);
            }
            Essaie(Sous);
        }
    }
}

} // namespace

// The steps depend on their order: flattening first, then sorting by base so that equal bases are
// neighbours, then merging, then the cases of coefficients 0 and -1. Contexte holds conditions
// already imposed by the surroundings; the result may omit them, so it is equal to the product
// only where they hold.
TExpr Produit(TNombre Coefficient, std::vector<TFacteur> Facteurs, const TDomaine& Contexte) {
    std::vector<TFacteur> F;
    for (const TFacteur& Facteur : Facteurs)
        if (!Deplie(Facteur.Base, Facteur.Exposant, Coefficient, F))
            return Echec();
    // Powers of the same base.
    std::sort(F.begin(), F.end(),
              [](const TFacteur& A, const TFacteur& B) { return Compare(A.Base, B.Base) < 0; });
    std::vector<bool> Retire(F.size(), false);
    for (std::size_t I = 0; I < F.size();) {
        std::size_t J = I;
        std::vector<std::size_t> Groupe;
        while (J < F.size() && Egales(F[J].Base, F[I].Base))
            Groupe.push_back(J++);
        // A lone factor needs work only at power 0, where it may reduce to 1.
        if (Groupe.size() > 1 || F[I].Exposant.Valeur == 0)
            FusionneBase(F, Groupe, Contexte, Retire);
        I = J;
    }
    std::vector<TFacteur> G;
    for (std::size_t I = 0; I < F.size(); ++I)
        if (!Retire[I])
            G.push_back(F[I]);
    // 0·u: u stays only for its conditions.
    if (Coefficient.Valeur == 0) {
        for (std::size_t I = 0; I < G.size();) {
            TDomaine Reste = Contexte;
            AjouteTout(Reste, DomaineFacteurs(G, I));
            if (Implique(Reste, DomaineFacteur(G[I])))
                G.erase(G.begin() + static_cast<std::ptrdiff_t>(I));
            else
                ++I;
        }
        Coefficient.Decimal = false;
    }
    // -(u+v) as -u-v.
    if (Coefficient.Valeur == -1 && G.size() == 1 && G[0].Base->Genre == TGenre::Somme &&
        G[0].Exposant.Valeur == 1) {
        // Only -1 goes inside; 2(x+1) keeps its factor.
        std::vector<TExpr> Termes;
        for (const TExpr& T : G[0].Base->Fils)
            Termes.push_back(Multiplie(T, {-1, false}));
        return Somme(std::move(Termes), Contexte);
    }
    return NoeudProduit(Coefficient, std::move(G));
}

namespace {

// The terms of a sum with like terms collected; a collection to 0 keeps what the context does
// not already impose.
std::vector<TExpr> Collecte(const std::vector<TExpr>& Termes, const TDomaine& Contexte) {
    struct TGroupe {
        std::vector<TFacteur> Monome;
        TNombre Coefficient{0, false};
        bool Plusieurs = false;
    };
    std::vector<TGroupe> Groupes;
    for (const TExpr& T : Termes) {
        // Like terms have the same factors and so the same conditions, which is why adding their
        // coefficients needs no domain check: 3x+2-x gives the groups x with 2 and the empty
        // monomial with 2.
        std::vector<TFacteur> M = FacteursDe(T);
        auto G = std::find_if(Groupes.begin(), Groupes.end(),
                              [&](const TGroupe& G) { return CompareFacteurs(G.Monome, M) == 0; });
        if (G == Groupes.end()) {
            Groupes.push_back({std::move(M), CoefficientNombre(T), false});
        } else {
            G->Coefficient = Somme2(G->Coefficient, CoefficientNombre(T));
            G->Plusieurs = true;
        }
    }
    std::vector<TExpr> R;
    for (const TGroupe& G : Groupes)
        R.push_back(NoeudProduit(G.Coefficient, G.Monome));
    // The zeros, each in the context of the other terms.
    for (std::size_t I = 0; I < R.size();) {
        if (CoefficientDe(R[I]) != 0) {
            ++I;
            continue;
        }
        // In 1/x-1/x+LN(x) the zero can go, since x > 0 implies x ≠ 0. In LN(x)-LN(x)+x nothing
        // else asks for x > 0, so 0·LN(x) stays.
        TDomaine Reste = Contexte;
        for (std::size_t J = 0; J < R.size(); ++J)
            if (J != I)
                AjouteTout(Reste, Domaine(R[J]));
        const TExpr Zero = Produit({0, false}, FacteursDe(R[I]), Reste);
        // The last term is kept even when it is 0, so x-x gives 0 and not an empty list.
        if (Zero->Genre == TGenre::Nombre && R.size() > 1) {
            R.erase(R.begin() + static_cast<std::ptrdiff_t>(I));
        } else {
            R[I] = Zero;
            ++I;
        }
    }
    return R;
}

// Flattens nested sums and distributes a number over a sum.
void AplatitTerme(const TExpr& T, std::vector<TExpr>& R) {
    if (T->Genre == TGenre::Somme) {
        for (const TExpr& U : T->Fils)
            AplatitTerme(U, R);
        return;
    }
    if (T->Genre == TGenre::Produit && T->Facteurs.size() == 1 &&
        T->Facteurs[0].Base->Genre == TGenre::Somme && T->Facteurs[0].Exposant.Valeur == 1) {
        // 3(x+1) gives 3x and 3, each flattened again in case it is a sum in turn. With another
        // factor or a higher power the term stays whole for Developpe.
        for (const TExpr& U : T->Facteurs[0].Base->Fils)
            AplatitTerme(Multiplie(U, T->Nombre), R);
        return;
    }
    R.push_back(T);
}

// The product of polynomial terms as a list of monomials, or nothing when too large.
constexpr std::size_t TermesMaxDeveloppement = 40;

bool Developpe(const TExpr& T, std::vector<TExpr>& R) {
    // Starts from the coefficient and multiplies by one factor at a time. For 2x(x+1) the list
    // goes from 2 to 2x, then to 2x² and 2x.
    std::vector<TExpr> Courant{Nombre(CoefficientNombre(T))};
    for (const TFacteur& F : FacteursDe(T)) {
        std::vector<TExpr> Termes;
        long N = 1;
        if (F.Base->Genre == TGenre::Somme) {
            Termes = F.Base->Fils;
            N = static_cast<long>(Num(F.Exposant.Valeur));
        } else {
            Termes = {NoeudProduit(Un(), {F})};
        }
        for (long K = 0; K < N; ++K) {
            std::vector<TExpr> Suivant;
            for (const TExpr& A : Courant)
                for (const TExpr& B : Termes)
                    Suivant.push_back(Produit(Un(), {{A, Un()}, {B, Un()}}));
            // Like terms are not collected on the way, so the count is of raw products: (x+1)^5
            // has 32 and passes, (x+1)^6 has 64 and does not. R is untouched in that case.
            if (Suivant.size() > TermesMaxDeveloppement)
                return false;
            Courant = std::move(Suivant);
        }
    }
    R.insert(R.end(), Courant.begin(), Courant.end());
    return true;
}

bool FacteurCommunPossible(const TFacteur& F) {
    switch (F.Base->Genre) {
    case TGenre::Somme:
    case TGenre::Appel:
    case TGenre::Puissance:
        return true;
    default:
        // x, parameters, π and numbers are not taken out as positive powers, so x²+x is not turned
        // into x(x+1).
        return F.Exposant.Valeur < 0; // a common denominator
    }
}

// The place in F of the first power of Base with the sign of Exposant, or F.size().
std::size_t PremierePuissance(const std::vector<TFacteur>& F, const TExpr& Base,
                              const TRationnel& Exposant) {
    // The sign has to agree because a base can appear both above and below the fraction bar;
    // F.size() means not found.
    for (std::size_t I = 0; I < F.size(); ++I)
        if ((F[I].Exposant.Valeur > 0) == (Exposant > 0) && Egales(F[I].Base, Base))
            return I;
    return F.size();
}

// The factors common to every term (sums, functions, powers, and a denominator written the
// same in every term), each with the power they all share; empty when none. A base counts by
// its first power of each sign (x·(1/x) keeps both when its x ≠ 0 is needed).
std::vector<TFacteur> FacteursCommuns(const std::vector<TExpr>& Termes) {
    std::vector<TFacteur> Communs;
    // Termes must not be empty. Whatever is common to all terms is also in the first, so only its
    // factors are candidates.
    const std::vector<TFacteur> Premier = FacteursDe(Termes[0]);
    for (std::size_t K = 0; K < Premier.size(); ++K) {
        const TFacteur& F = Premier[K];
        if (!FacteurCommunPossible(F) || PremierePuissance(Premier, F.Base, F.Exposant.Valeur) != K)
            continue;
        // Positive powers fall to the smallest one found: (x+1)³ and (x+1)² share (x+1)². Negative
        // ones must be identical, so 1/x+1/x² has no common factor.
        TNombre Exposant = F.Exposant;
        bool Partout = true;
        for (std::size_t I = 1; I < Termes.size() && Partout; ++I) {
            const std::vector<TFacteur> G = FacteursDe(Termes[I]);
            const std::size_t J = PremierePuissance(G, F.Base, F.Exposant.Valeur);
            if (J == G.size())
                Partout = false;
            else if (F.Exposant.Valeur > 0)
                Exposant = G[J].Exposant.Valeur < Exposant.Valeur ? G[J].Exposant : Exposant;
            else
                Partout = G[J].Exposant.Valeur == F.Exposant.Valeur;
        }
        if (Partout)
            Communs.push_back({F.Base, Exposant});
    }
    return Communs;
}

// The term T with the powers Communs taken out of its factors (T holds each of them).
TExpr SansFacteurs(const TExpr& T, const std::vector<TFacteur>& Communs) {
    std::vector<TFacteur> F = FacteursDe(T);
    for (const TFacteur& C : Communs) {
        const std::size_t J = PremierePuissance(F, C.Base, C.Exposant.Valeur);
        // Taking (x+1)² out of (x+1)³ leaves power 1, and a power of 0 removes the factor. No
        // domain check is made here: Somme compares the conditions once the factored form is
        // complete.
        F[J].Exposant = {F[J].Exposant.Valeur - C.Exposant.Valeur,
                         F[J].Exposant.Decimal || C.Exposant.Decimal};
        if (F[J].Exposant.Valeur == 0)
            F.erase(F.begin() + static_cast<std::ptrdiff_t>(J));
    }
    return NoeudProduit(CoefficientNombre(T), std::move(F));
}

} // namespace

// Flattens and collects, then tries a common factor, then expands polynomials, and finally sorts.
// Factoring comes before expansion, so x·EXP(x)+EXP(x) returns as EXP(x)(x+1) without reaching the
// later steps.
TExpr Somme(std::vector<TExpr> Termes, const TDomaine& Contexte, bool Saisie) {
    std::vector<TExpr> Plats;
    for (const TExpr& T : Termes) {
        if (T->Genre == TGenre::Echec)
            return T;
        AplatitTerme(T, Plats);
    }
    std::vector<TExpr> R = Collecte(Plats, Contexte);
    if (R.size() > 1) {
        const std::vector<TFacteur> Communs = FacteursCommuns(R);
        if (!Communs.empty()) {
            std::vector<TExpr> Reduits;
            for (const TExpr& T : R)
                Reduits.push_back(SansFacteurs(T, Communs));
            // The remaining sum is multiplied by the common factors, so it may rely on their
            // conditions and drop its own copies.
            TDomaine Dedans = Contexte;
            for (const TFacteur& C : Communs)
                AjouteTout(Dedans, DomaineFacteur(C));
            std::vector<TFacteur> F = Communs;
            F.push_back({Somme(std::move(Reduits), Dedans), Un()});
            TExpr Factorise = Produit(Un(), std::move(F), Contexte);
            TDomaine Avant;
            for (const TExpr& T : R)
                AjouteTout(Avant, Domaine(T));
            // If the factored form would be defined at other points, it is dropped and R goes on
            // as it was.
            if (MemeDomaine(Contexte, Avant, Domaine(Factorise)))
                return Factorise;
        }
        // Polynomial products multiplied out and collected again: 2x(x+1)-x² becomes x²+2x,
        // but (x+1)²+1 in the formula stays as typed.
        bool Developpable = false;
        for (const TExpr& T : R)
            Developpable = Developpable || (EstPolynome(T) && !EstMonome(T));
        if (Developpable && !Saisie) {
            std::vector<TExpr> D;
            bool Possible = true;
            for (const TExpr& T : R) {
                // Once one term proves too large, the later ones are not expanded and D is
                // abandoned as a whole, leaving R as it was.
                if (EstPolynome(T) && !EstMonome(T))
                    Possible = Possible && Developpe(T, D);
                else
                    D.push_back(T);
            }
            if (Possible) {
                std::vector<TExpr> Plats2;
                for (const TExpr& T : D)
                    AplatitTerme(T, Plats2);
                // Collecting again is what lets expanded terms cancel: 2x²+2x-x² becomes x²+2x.
                R = Collecte(Plats2, Contexte);
            }
        }
    }
    // Reached when the caller gave no terms: an empty sum is 0.
    if (R.empty())
        return Entier(0);
    if (R.size() == 1)
        return R[0];
    // The fixed order lets Compare recognise equal sums by going through their terms in parallel.
    std::sort(R.begin(), R.end(), AvantTerme);
    TNoeud E = Vide(TGenre::Somme);
    E.Fils = std::move(R);
    // Remembered in the node so that Refait passes it on, and Simplifie does not expand what was
    // typed either.
    E.Saisie = Saisie;
    return Noeud(std::move(E));
}

TExpr Fois(TExpr A, TExpr B) {
    return Produit(Un(), {{std::move(A), Un()}, {std::move(B), Un()}});
}

TExpr Plus(TExpr A, TExpr B, bool Saisie) {
    // The empty context assumes nothing about the surroundings; only Simplifie brings them in.
    return Somme({std::move(A), std::move(B)}, {}, Saisie);
}

TExpr Oppose(TExpr A) {
    return Produit({-1, false}, {{std::move(A), Un()}});
}

TExpr Moins(TExpr A, TExpr B, bool Saisie) {
    // Subtraction is adding the opposite, so like terms are collected in one place only.
    return Somme({std::move(A), Oppose(std::move(B))}, {}, Saisie);
}

TExpr Divise(TExpr A, TExpr B) {
    // The power -1 brings the condition that B is not zero; a B that is the number 0 gives Echec.
    return Produit(Un(), {{std::move(A), Un()}, {std::move(B), {-1, false}}});
}

// ---- Simplification in context

namespace {

// Rebuilds from the leaves up with the same builders, now knowing what the rest of the expression
// imposes. Without that context x·(1/x) beside LN(x) could not become 1.
TExpr Refait(const TExpr& E, const TDomaine& Contexte) {
    switch (E->Genre) {
    case TGenre::Appel:
        return Appel(E->Fonction, E->Nom, Refait(E->Fils[0], Contexte));
    case TGenre::Puissance: {
        TDomaine CB = Contexte;
        AjouteTout(CB, Domaine(E->Fils[1]));
        const TExpr B = Refait(E->Fils[0], CB);
        TDomaine CE = Contexte;
        // Uses the rebuilt base, not the former one: if base and exponent each dropped a condition
        // because the other had it, the condition would be lost.
        AjouteTout(CE, Domaine(B));
        return Puissance(B, Refait(E->Fils[1], CE));
    }
    case TGenre::Somme: {
        std::vector<TExpr> T = E->Fils;
        for (std::size_t I = 0; I < T.size(); ++I) {
            TDomaine C = Contexte;
            for (std::size_t J = 0; J < T.size(); ++J)
                if (J != I)
                    AjouteTout(C, Domaine(T[J]));
            // Written back at once, so the next terms see what this one still imposes after its
            // own simplification.
            T[I] = Refait(T[I], C);
        }
        return Somme(std::move(T), Contexte, E->Saisie);
    }
    case TGenre::Produit: {
        std::vector<TFacteur> F = E->Facteurs;
        for (std::size_t I = 0; I < F.size(); ++I) {
            TDomaine C = Contexte;
            AjouteTout(C, DomaineFacteurs(F, I));
            // Same rule as for sums: replaced in place before the next factor's context is built.
            F[I].Base = Refait(F[I].Base, C);
        }
        return Produit(E->Nombre, std::move(F), Contexte);
    }
    default:
        return E;
    }
}

} // namespace

TExpr Simplifie(const TExpr& E) {
    TExpr Courant = E;
    // One pass can remove a term or condition that opens the way for another, so passes go on
    // until nothing changes. After six the last result is returned, even if another pass would
    // still change it.
    for (int Passe = 0; Passe < 6; ++Passe) {
        TExpr Suivant = Refait(Courant, {});
        if (Egales(Suivant, Courant))
            return Suivant;
        Courant = std::move(Suivant);
    }
    return Courant;
}

// ---- Text

namespace {

// The superscript two as a single Latin-1 byte, which lets Joint recognise it by looking at the
// last char of the text.
constexpr char Carre = '\xB2';

bool EstLettre(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}
bool EstChiffreTexte(char C) {
    // Both separators count as part of a number, whichever one the writing uses.
    return (C >= '0' && C <= '9') || C == '.' || C == ',';
}

// One factor of a product as written, and whether it is a single letter that may run on with
// the letters before it ("ax"), with its power after it.
struct TMorceau {
    std::string Texte;
    char Lettre = 0; // the capital of a lone letter (x or a parameter), else 0
};

// Expression leads to Terme, Facteur and Base, and Base comes back to Expression inside
// parentheses. The class only keeps a reference to the writing options, which must outlive it.
// Explicite options give a point as separator, a * between factors and ^2 for squares.
class TEcrivain {
public:
    explicit TEcrivain(const TEcriture& E) : FE(E) {}

    std::string Expression(const TExpr& E) {
        if (E->Genre == TGenre::Somme)
            return SommeTexte(E);
        bool Negatif = false;
        const std::string T = Terme(E, Negatif);
        return (Negatif ? "-" : "") + T;
    }

private:
    const TEcriture& FE;

    char Separateur() const { return FE.Explicite ? '.' : FE.Separateur; }

    std::string NombreTexte(const TNombre& N, bool& Fraction) {
        // The sign is not in the text. Fraction tells the caller that "2/3" may need parentheses.
        const TTexteNombre T = EcritNombreAbs(N, Separateur());
        Fraction = !T.Denominateur.empty();
        return Fraction ? T.Numerateur + "/" + T.Denominateur : T.Numerateur;
    }

    // Chooses an order for reading only; the stored order of the terms, which Compare relies on,
    // does not change.
    std::string SommeTexte(const TExpr& S) {
        struct TTermeEcrit {
            std::string Texte;
            bool Negatif;
            std::size_t Facteurs;
            bool Zero; // 0·u, there for where u fails: written last
        };
        // The polynomial part in decreasing powers, and the other terms, shortest first.
        std::vector<TTermeEcrit> Polynome, Autres;
        for (const TExpr& T : S->Fils) {
            bool Negatif = false;
            std::string Texte = Terme(T, Negatif);
            TTermeEcrit Ecrit{std::move(Texte), Negatif, FacteursDe(T).size(),
                              CoefficientDe(T) == 0};
            (EstMonome(T) ? Polynome : Autres).push_back(std::move(Ecrit));
        }
        // The sort must be stable so that terms with the same number of factors stay in their
        // stored order.
        std::stable_sort(
            Autres.begin(), Autres.end(),
            [](const TTermeEcrit& A, const TTermeEcrit& B) { return A.Facteurs < B.Facteurs; });
        if (!Autres.empty()) {
            const auto Positif = std::find_if(Autres.begin(), Autres.end(),
                                              [](const TTermeEcrit& T) { return !T.Negatif; });
            // Avoids opening on a minus sign: -COS(x) and SIN(x) become "SIN(x)-COS(x)". With no
            // positive term the order stays.
            if (Positif != Autres.end())
                std::rotate(Autres.begin(), Positif, Autres.end());
        }
        // "LN(x)+1" and "SIN(1/x)-COS(1/x)/x", but "1-LN(x)": the other terms first when they
        // open on a plus sign.
        std::vector<TTermeEcrit> Termes;
        const bool AutresDabord = !Autres.empty() && !Autres.front().Negatif;
        for (auto* Bloc :
             AutresDabord ? std::array{&Autres, &Polynome} : std::array{&Polynome, &Autres})
            Termes.insert(Termes.end(), Bloc->begin(), Bloc->end());
        // "1-x", "4x-4x²" rather than "-x+1", "-4x²+4x".
        if (Termes.size() == 2 && Termes[0].Negatif && !Termes[1].Negatif)
            std::swap(Termes[0], Termes[1]);
        // Comes last so that the earlier choices cannot put a zero term in front: x and 0·LN(x)
        // give "x+0*LN(x)".
        std::stable_partition(Termes.begin(), Termes.end(),
                              [](const TTermeEcrit& T) { return !T.Zero; });
        std::string R;
        for (std::size_t I = 0; I < Termes.size(); ++I) {
            if (Termes[I].Negatif)
                R += '-';
            else if (I > 0)
                R += '+';
            R += Termes[I].Texte;
        }
        return R;
    }

    // A term without its sign.
    std::string Terme(const TExpr& T, bool& Negatif) {
        if (T->Genre == TGenre::Nombre) {
            Negatif = T->Nombre.Valeur < 0;
            bool Fraction = false;
            return NombreTexte(T->Nombre, Fraction);
        }
        if (T->Genre != TGenre::Produit) {
            Negatif = false;
            return Facteur({T, Un()}).Texte;
        }
        Negatif = T->Nombre.Valeur < 0;
        std::vector<TMorceau> Haut, Bas;
        // A fractional coefficient is divided between the two sides of the bar: (2/3)·x puts 2
        // above and 3 below, giving "2x/3".
        const TTexteNombre C = EcritNombreAbs(T->Nombre, Separateur());
        std::vector<TFacteur> Numerateur, Denominateur;
        for (const TFacteur& F : T->Facteurs) {
            // The sign of the exponent is already expressed by the place under the bar, so
            // Exposant receives a positive number.
            if (F.Exposant.Valeur < 0)
                Denominateur.push_back({F.Base, {-F.Exposant.Valeur, F.Exposant.Decimal}});
            else
                Numerateur.push_back(F);
        }
        // A coefficient 1 is left out unless nothing else stands above the bar, as in "1/x".
        if (C.Numerateur != "1" || Numerateur.empty())
            Haut.push_back({C.Numerateur, 0});
        for (const TFacteur& F : Numerateur)
            Haut.push_back(Facteur(F));
        if (!C.Denominateur.empty())
            Bas.push_back({C.Denominateur, 0});
        for (const TFacteur& F : Denominateur)
            Bas.push_back(Facteur(F));
        // 0·u, kept for where u fails: "0*LN(x)", "0/x".
        std::string R = T->Nombre.Valeur == 0 && !Numerateur.empty()
                            ? "0*" + Joint({Haut.begin() + 1, Haut.end()})
                            : Joint(Haut);
        // One piece below needs no parentheses, as in "2x/3"; with several, "1/(3x)" keeps x from
        // being read as a numerator.
        if (!Bas.empty())
            R += Bas.size() == 1 ? "/" + Bas[0].Texte : "/(" + Joint(Bas) + ")";
        return R;
    }

    // Whether the input splits the letters Mot, written together, into their product: a word
    // of parameters and x with a parameter in it ("AX", not "XX"), that is no known name
    // ("CH").
    bool Separable(const std::string& Mot) const {
        if (Mot.find_first_not_of('X') == std::string::npos)
            return false;
        return FE.Table == nullptr || CherchePlie(Mot, FE.Table) == nullptr;
    }

    // The factors of a product side by side: "2ax²", "x LN(x)", "2 EXP(x)", "x^3 EXP(x)".
    std::string Joint(const std::vector<TMorceau>& Morceaux) {
        // A separator is added only where the bare text would be read differently. For 2, a and
        // x²: "a" follows the coefficient directly, then AX is a word the input can split, so the
        // result is "2ax²".
        std::string R;
        std::string Suite;          // the run of letters that ends R, when it may go on
        bool PremierNombre = false; // R is the coefficient alone
        for (const TMorceau& M : Morceaux) {
            if (R.empty()) {
                PremierNombre = EstChiffreTexte(M.Texte.front());
                R = M.Texte;
                Suite = M.Lettre ? std::string(1, M.Lettre) : "";
                // Letters after a power cannot be read as part of the word before it, so the run
                // is over.
                if (M.Lettre && M.Texte.size() > 1)
                    Suite.clear();
                continue;
            }
            const char Fin = R.back();
            const char Debut = M.Texte.front();
            std::string Joint;
            if (FE.Explicite) {
                Joint = "*";
            } else if (EstChiffreTexte(Debut)) {
                Joint = "*";
            } else if (EstChiffreTexte(Fin)) {
                // "2x", "2 EXP(x)" (2E would open a number's exponent), "x^3 EXP(x)".
                if (Debut == 'E' || !PremierNombre)
                    Joint = " ";
            } else if (Fin == Carre && EstLettre(Debut)) {
                Joint = " "; // "3x² COS(x^3)"
            } else if (EstLettre(Fin)) {
                if (Debut == '(') {
                    // The input reads "ax(" as a call of a function AX.
                    if (Suite.size() >= 2)
                        Joint = "*";
                } else if (!(M.Lettre && !Suite.empty() && Separable(Suite + M.Lettre))) {
                    // Two letters that do not form a separable word need a space, as do a letter
                    // and a function name: "x LN(x)".
                    Joint = " ";
                }
            }
            // Evaluated before R is extended, since it depends on the previous last character and
            // on having added nothing between the letters.
            const bool Continue = Joint.empty() && M.Lettre && EstLettre(Fin) && !Suite.empty();
            R += Joint + M.Texte;
            PremierNombre = false;
            if (Continue)
                Suite += M.Lettre;
            else
                Suite = M.Lettre ? std::string(1, M.Lettre) : "";
            if (M.Lettre && M.Texte.size() > 1)
                Suite.clear(); // a power ends the run
        }
        return R;
    }

    std::string Exposant(const TNombre& Q) {
        // Q must be positive, as NombreTexte drops the sign; Terme sees to that by moving negative
        // powers below the bar.
        if (Q.Valeur == 2 && !FE.Explicite)
            return std::string(1, Carre);
        bool Fraction = false;
        const std::string T = NombreTexte(Q, Fraction);
        return "^" + (Fraction ? "(" + T + ")" : T);
    }

    // A base as a factor of the language: letters, calls and numbers as they are, others in
    // parentheses.
    std::string Base(const TExpr& B, bool Eleve) {
        // Eleve tells that a power will follow, so that a base which is itself a power gets
        // parentheses: (2^x)^3.
        switch (B->Genre) {
        case TGenre::Variable:
            return "x";
        case TGenre::Pi:
            return "PI";
        case TGenre::Parametre:
            return Lettre(B) ? std::string(1, static_cast<char>(B->Nom[0] - 'A' + 'a')) : B->Nom;
        case TGenre::Appel:
            return B->Nom + "(" + Expression(B->Fils[0]) + ")";
        case TGenre::Nombre: {
            bool Fraction = false;
            const std::string T = NombreTexte(B->Nombre, Fraction);
            // Without the parentheses a power would apply to only part of the number, as in -2^x
            // or 1/2^x.
            return Fraction || B->Nombre.Valeur < 0 ? "(" + T + ")" : T;
        }
        case TGenre::Puissance: {
            std::string T = Base(B->Fils[0], true) + "^" + ExposantGeneral(B->Fils[1]);
            return Eleve ? "(" + T + ")" : T;
        }
        default:
            // Sums and products come here: the power in (2x)^(1/2) must cover the whole product.
            return "(" + Expression(B) + ")";
        }
    }

    std::string ExposantGeneral(const TExpr& E) {
        // A single name or call can follow ^ directly, as in 2^x; anything else gets parentheses,
        // as in 2^(x+1).
        switch (E->Genre) {
        case TGenre::Variable:
        case TGenre::Pi:
        case TGenre::Parametre:
        case TGenre::Appel:
            return Base(E, false);
        default:
            return "(" + Expression(E) + ")";
        }
    }

    static bool Lettre(const TExpr& B) {
        // Parameter names are held in capitals; a longer name such as one of two letters cannot
        // run on with its neighbours.
        return B->Genre == TGenre::Variable ||
               (B->Genre == TGenre::Parametre && B->Nom.size() == 1 && B->Nom[0] >= 'A' &&
                B->Nom[0] <= 'Z');
    }

    TMorceau Facteur(const TFacteur& F) {
        const bool Un = F.Exposant.Valeur == 1;
        TMorceau M{Base(F.Base, !Un) + (Un ? "" : Exposant(F.Exposant)), 0};
        // The capital is what Joint adds to its run of letters, the form in which Separable looks
        // the word up in the table of names.
        if (Lettre(F.Base))
            M.Lettre = F.Base->Genre == TGenre::Variable ? 'X' : F.Base->Nom[0];
        return M;
    }
};

} // namespace

std::string Ecrit(const TExpr& E, const TEcriture& Ecriture) {
    TEcrivain W(Ecriture);
    return W.Expression(E);
}

} // namespace symbolique
