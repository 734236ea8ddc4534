#include "etude/Sonde.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Epsilon = std::numeric_limits<double>::epsilon();
// How many rounding errors of a value still count as that value being 0.
constexpr double MargeArrondi = 4;

std::int8_t SigneDe(double V) {
    return V > 0 ? 1 : V < 0 ? -1 : 0;
}

// Runs one routine of the engine; nothing where it records a failure.
template <class TAppel> bool Appelle(const TAppel& Appel, double& Resultat) {
    CodeCalcul = 0;
    Resultat = Appel();
    return !ErreurCalcul();
}

TSondage Indefinie() {
    return {};
}

// A step's result: the error carried from its operands, plus its own rounding unless the step
// is exact.
TSondage Resultat(double V, double Erreur, std::int8_t Signe, bool Exacte = false) {
    TSondage s;
    s.Definie = true;
    s.Valeur = V;
    s.Erreur = Erreur + (Exacte ? 0.0 : Epsilon / 2 * std::abs(V));
    s.Signe = V != 0 ? SigneDe(V) : Signe;
    return s;
}

// The engine's own functions; any other function in a tree is a rule of the derivative.
bool FonctionDuMoteur(TFonctionReelle G) {
    for (const TFonctionReelle f :
         {&FRAC,  &ENT,   &HASARD, &ARRONDI, &RAC, &SIN, &COS, &TAN, &ARCSIN, &ARCCOS, &ARCTAN,
          &ARGSH, &ARGCH, &ARGTH,  &EXP,     &LN,  &LOG, &SH,  &CH,  &TH,     &CAR}) {
        if (G == f) {
            return true;
        }
    }
    return false;
}

// Whether g gives its result without rounding: the sign, the opposite, the whole and
// fractional parts, and the derivative's rules that give a sign or 0 from an exact argument.
bool SansArrondi(TFonctionReelle G, const TSondage& A, double V) {
    if (G == &ABS || G == &Oppose || G == &ENT || G == &FRAC || G == &ARRONDI) {
        return true;
    }
    return !FonctionDuMoteur(G) && A.Erreur == 0 && (V == 0 || V == 1 || V == -1);
}

TSondage Fonction(const TExprFonction& N, const TSondage& A) {
    const TFonctionReelle g = N.Fonction;
    double v = 0;
    if (!Appelle([&] { return g(A.Valeur); }, v)) {
        return Indefinie();
    }
    // How far g moves over the error of its argument, on the side where it moves least: beside
    // a jump of g the value is that of the side the argument is on.
    double erreur = 0;
    bool premier = true;
    for (const double cote : {-1.0, 1.0}) {
        double w = 0;
        if (A.Erreur > 0 && Appelle([&] { return g(A.Valeur + cote * A.Erreur); }, w)) {
            erreur = premier ? std::abs(w - v) : std::min(erreur, std::abs(w - v));
            premier = false;
        }
    }
    // The hyperbolic functions and their inverses are composed of exponentials and logarithms
    // that cancel near 0: an absolute error of the order of ε there.
    if (g == &SH || g == &TH || g == &ARGSH || g == &ARGTH) {
        erreur += Epsilon * std::max(1.0, std::abs(v));
    }
    std::int8_t signe = 0;
    if (v == 0) {
        if (A.Valeur == 0 && A.Signe != 0) {
            // g of an underflowed argument: g beside 0 on that side.
            double w = 0;
            if (Appelle([&] { return g(A.Signe * std::numeric_limits<double>::denorm_min()); },
                        w)) {
                signe = SigneDe(w);
            }
        } else if (A.Valeur != 0 && (g == &EXP || g == &CAR)) {
            signe = 1; // underflowed
        }
    }
    return Resultat(v, erreur, signe, SansArrondi(g, A, v));
}

// The sign of an underflowed product or quotient of A and B.
std::int8_t SigneProduit(const TSondage& A, const TSondage& B) {
    return static_cast<std::int8_t>(A.Signe * B.Signe);
}

TSondage Operation(const TExprOperation& N, const TSondage& A, const TSondage& B,
                   const TExpression& Exposant) {
    const TOperationReelle op = N.Operation;
    double v = 0;
    const double a = A.Valeur, b = B.Valeur;
    if (op == &Somme || op == &Difference) {
        if (!Appelle([&] { return op(a, b); }, v)) {
            return Indefinie();
        }
        std::int8_t signe = 0;
        const std::int8_t sb = op == &Somme ? B.Signe : static_cast<std::int8_t>(-B.Signe);
        if (v == 0 && a == 0 && b == 0) {
            signe = A.Signe == sb || sb == 0 ? A.Signe : A.Signe == 0 ? sb : 0;
        }
        return Resultat(v, A.Erreur + B.Erreur, signe);
    }
    if (op == &Produit) {
        if (!Appelle([&] { return Produit(a, b); }, v)) {
            return Indefinie();
        }
        const double erreur = std::abs(a) * B.Erreur + std::abs(b) * A.Erreur + A.Erreur * B.Erreur;
        return Resultat(v, erreur, v == 0 ? SigneProduit(A, B) : 0);
    }
    if (op == &Quotient) {
        if (!Appelle([&] { return Quotient(a, b); }, v)) {
            return Indefinie();
        }
        const double erreur = (A.Erreur + std::abs(v) * B.Erreur) / std::abs(b);
        return Resultat(v, std::isfinite(erreur) ? erreur : HUGE_VAL,
                        v == 0 ? SigneProduit(A, B) : 0);
    }
    if (op == &Puissance && Exposant.Nature == TNatureNoeud::Constante) {
        const int n = static_cast<const TExprConstante&>(Exposant).ExposantEntier;
        if (n != PasExposantEntier) {
            if (!Appelle([&] { return PuissanceEntiere(a, n); }, v)) {
                return Indefinie();
            }
            // The error carried from A, and the rounding of each of the |n| products.
            const double erreur = (a != 0 ? std::abs(n * v / a) * A.Erreur : 0.0) +
                                  std::max(0, std::abs(n) - 2) * Epsilon / 2 * std::abs(v);
            const std::int8_t signe =
                n % 2 == 0 ? std::int8_t{1} : A.Signe; // an underflowed A^n keeps A's sign
            return Resultat(v, erreur, v == 0 && A.Signe != 0 && n > 0 ? signe : 0);
        }
        if (!Appelle([&] { return EXP(Produit(b, LN(a))); }, v)) {
            return Indefinie();
        }
        return Resultat(v, std::abs(v * b / a) * A.Erreur, v == 0 ? 1 : 0);
    }
    if (!Appelle([&] { return op(a, b); }, v)) {
        return Indefinie();
    }
    double erreur = 0;
    if (op == &Puissance && a > 0) {
        erreur = std::abs(v) * (std::abs(b / a) * A.Erreur + std::abs(std::log(a)) * B.Erreur);
    }
    return Resultat(v, erreur, v == 0 && a > 0 ? 1 : 0);
}

TSondage Evalue(const TExpression& E, const double* X, double x) {
    switch (E.Nature) {
    case TNatureNoeud::Constante: {
        // A constant with few binary places (2, 0.5) is exactly what was typed.
        const double c = static_cast<const TExprConstante&>(E).Nombre;
        return Resultat(c, 0, 0, std::abs(c) < 1E15 && c * 1024 == std::round(c * 1024));
    }
    case TNatureNoeud::Variable: {
        const TExprVariable& variable = static_cast<const TExprVariable&>(E);
        const double v = variable.Adresse == X ? x : *variable.Adresse;
        if (!std::isfinite(v)) {
            return Indefinie();
        }
        return Resultat(v, 0, 0, true);
    }
    case TNatureNoeud::Fonction: {
        const TExpression* u = E.Fils(1);
        if (u == nullptr) {
            return Indefinie();
        }
        const TSondage a = Evalue(*u, X, x);
        return a.Definie ? Fonction(static_cast<const TExprFonction&>(E), a) : Indefinie();
    }
    case TNatureNoeud::Operation:
        break;
    }
    const TExpression* u = E.Fils(1);
    const TExpression* w = E.Fils(2);
    if (u == nullptr || w == nullptr) {
        return Indefinie();
    }
    const TSondage a = Evalue(*u, X, x);
    if (!a.Definie) {
        return a;
    }
    const TSondage b = Evalue(*w, X, x);
    if (!b.Definie) {
        return b;
    }
    return Operation(static_cast<const TExprOperation&>(E), a, b, *w);
}

} // namespace

bool TSondage::Nulle() const {
    if (!Definie) {
        return false;
    }
    if (Valeur == 0) {
        return Signe == 0;
    }
    return std::abs(Valeur) <= MargeArrondi * Erreur;
}

TSondage Sonde(const TExpression& E, const double* X, double x) {
    CodeCalcul = 0;
    TSondage s = Evalue(E, X, x);
    if (s.Definie) {
        // The rounding of x itself, carried through f by its change to x's neighbours, on the
        // side where it changes least (not across a jump at x).
        // A value that is exactly 0 from exact steps is exact at this double (x - 1 at 1); the
        // rounding of x counts where the value only stands near a root.
        if (x != 0 && s.Valeur != 0) {
            double pente = HUGE_VAL;
            for (const double cote : {-HUGE_VAL, HUGE_VAL}) {
                const TSondage voisin = Evalue(E, X, std::nextafter(x, cote));
                if (voisin.Definie) {
                    pente = std::min(pente, std::abs(voisin.Valeur - s.Valeur) / 2);
                }
            }
            s.Erreur += std::isfinite(pente) ? pente : 0.0;
        }
    }
    CodeCalcul = 0;
    return s;
}
