#include "etude/NombreDerive.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Steps h = h0, h0/2, ..., from about |x|/64 (at least 1/64) down to 2^-19 of that: small
// enough for the limit, large enough that the rounding of f stays far below the 6 decimals
// shown. Powers of two, so that x + h - x is h itself wherever x allows it.
constexpr int NbPas = 20;

double PasInitial(double X) {
    const double Echelle = std::max(1.0, std::fabs(X));
    return std::ldexp(1.0, std::ilogb(Echelle) - 6);
}

// Agreement asked of an estimate: relative to the limit itself, and to what the rounding of f
// over the smallest steps can reach.
struct TTolerance {
    double Base;
    double Pour(double Valeur) const { return 1e-7 * std::max(Base, std::fabs(Valeur)); }
};

constexpr double Infini = std::numeric_limits<double>::infinity();

// Richardson's table for a quotient D(h) = L + c1·h + c2·h² + ... over halved steps: each
// column removes one power of h. The entry whose two neighbours agree best is kept.
std::optional<double> Extrapole(const double* D, int N, TTolerance T) {
    constexpr int Colonnes = 6;
    double Table[NbPas][Colonnes];
    double Meilleur = 0.0, Ecart = Infini;
    for (int I = 0; I < N; ++I) {
        Table[I][0] = D[I];
        if (I > 1 && D[I] == D[I - 1] && D[I] == D[I - 2] && Ecart > 0.0) {
            Meilleur = D[I]; // exact quotients (a straight line on this side)
            Ecart = 0.0;
        }
        for (int J = 1; J <= std::min(I, Colonnes - 1); ++J) {
            const double Facteur = std::ldexp(1.0, J) - 1.0;
            Table[I][J] = Table[I][J - 1] + (Table[I][J - 1] - Table[I - 1][J - 1]) / Facteur;
            const double E = std::max(std::fabs(Table[I][J] - Table[I][J - 1]),
                                      std::fabs(Table[I][J] - Table[I - 1][J - 1]));
            if (E < Ecart) {
                Ecart = E;
                Meilleur = Table[I][J];
            }
        }
    }
    if (std::isfinite(Meilleur) && Ecart <= T.Pour(Meilleur))
        return Meilleur;
    return std::nullopt;
}

// A quotient that converges like a power of h that is not whole (x·√x at 0 gives √h):
// successive differences shrink by a steady ratio r < 1, and the geometric tail they leave is
// added (Aitken's process). Two successive estimates must agree.
std::optional<double> Accelere(const double* D, int N, TTolerance T) {
    double Meilleur = 0.0, Ecart = Infini;
    // The previous estimate, NaN when there is none (a plain double: GCC 12 at -O3 warns of an
    // uninitialised std::optional here).
    double Precedent = std::numeric_limits<double>::quiet_NaN();
    for (int I = 2; I < N; ++I) {
        const double D1 = D[I - 1] - D[I - 2], D2 = D[I] - D[I - 1];
        const double R = D2 / D1;
        if (!(R > 0.0 && R < 0.9)) {
            Precedent = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        const double A = D[I] + D2 * R / (1.0 - R);
        if (!std::isnan(Precedent) && std::fabs(A - Precedent) < Ecart) {
            Ecart = std::fabs(A - Precedent);
            Meilleur = A;
        }
        Precedent = A;
    }
    if (std::isfinite(Meilleur) && Ecart <= T.Pour(Meilleur))
        return Meilleur;
    return std::nullopt;
}

bool Egales(double A, double B) {
    return std::fabs(A - B) <= 1e-6 * std::max({1.0, std::fabs(A), std::fabs(B)});
}

// Halves H until no guard of F reaches a level between x + Sens·H·2^-(NbPas-1) and x + Sens·H:
// the quotients then never reach across a jump, a corner or a forbidden value near x, however
// large the first step (ENT(x) at -36901.77 is constant over 0.77 on its right, not over 576).
double PasSansFranchir(const TFonctionEtudiee& F, double x, int Sens, double H) {
    for (int k = 0; k < 60; ++k) {
        bool franchit = false;
        for (std::size_t i = 0; i < F.NombreGardes() && !franchit; ++i) {
            const std::optional<double> loin = F.ArgumentGarde(i, x + Sens * H);
            const std::optional<double> pres =
                F.ArgumentGarde(i, x + Sens * std::ldexp(H, 1 - NbPas));
            franchit = loin.has_value() != pres.has_value() ||
                       (loin && NiveauEntre(F.Garde(i).Genre, *loin, *pres));
        }
        if (!franchit)
            break;
        H /= 2;
    }
    return H;
}

} // namespace

TCote LimiteLaterale(const TFonctionEtudiee& F, double x, int Sens) {
    TCote Cote;
    const std::optional<double> Fx = F.Valeur(x);
    if (!Fx)
        return Cote;
    // The quotients of the last run of steps where f is defined: a step that leaves the
    // domain (or crosses a point where f is undefined) starts the run again.
    double D[NbPas];
    int N = 0;
    bool Fini = true;
    double H = PasSansFranchir(F, x, Sens, PasInitial(x));
    for (int K = 0; K < NbPas; ++K, H /= 2) {
        const double Xh = x + Sens * H;
        const std::optional<double> Fh = F.Valeur(Xh);
        if (!Fh) {
            N = 0;
            Fini = true;
            continue;
        }
        const double Q = (*Fh - *Fx) / (Xh - x);
        Fini = Fini && std::isfinite(Q);
        D[N++] = Q;
    }
    // Too short a run near x: f is undefined on this side.
    if (N < 4)
        return Cote;
    Cote.Present = true;
    if (!Fini)
        return Cote;
    const TTolerance T{std::max(1.0, std::fabs(*Fx) / std::max(1.0, std::fabs(x)))};
    Cote.Limite = Extrapole(D, N, T);
    if (!Cote.Limite)
        Cote.Limite = Accelere(D, N, T);
    return Cote;
}

TNombreDerive NombreDeriveParLimites(const TFonctionEtudiee& F, double x) {
    TNombreDerive N;
    if (!F.Valeur(x))
        return N; // Indefini
    N.Genre = TGenreNombreDerive::NonDerivable;
    if (ContientHasard(F.Arbre()))
        return N;
    const TCote G = LimiteLaterale(F, x, -1), D = LimiteLaterale(F, x, +1);
    std::optional<double> Valeur;
    if (G.Present && D.Present) {
        if (G.Limite && D.Limite && Egales(*G.Limite, *D.Limite))
            Valeur = (*G.Limite + *D.Limite) / 2;
    } else if (G.Present) {
        Valeur = G.Limite;
    } else if (D.Present) {
        Valeur = D.Limite;
    }
    if (Valeur) {
        N.Genre = TGenreNombreDerive::Derivable;
        N.Valeur = *Valeur;
    } else if (G.Limite && D.Limite) {
        N.Gauche = G.Limite;
        N.Droite = D.Limite;
    }
    return N;
}

TNombreDerive NombreDerive(const TFonctionEtudiee& F, double x) {
    if (!F.Valeur(x))
        return {}; // Indefini
    if (ContientHasard(F.Arbre()))
        return {TGenreNombreDerive::NonDerivable, 0.0, {}, {}};
    if (const std::optional<double> Exacte = F.Derivee(x))
        return {TGenreNombreDerive::Derivable, *Exacte, {}, {}};
    return NombreDeriveParLimites(F, x);
}

std::string MotsNombreDerive(const TNombreDerive& N,
                             const std::function<std::string(double)>& Ecrit) {
    switch (N.Genre) {
    case TGenreNombreDerive::Indefini:
        return "ind\xE9"
               "fini";
    case TGenreNombreDerive::Derivable:
        return Ecrit(N.Valeur);
    case TGenreNombreDerive::NonDerivable:
        break;
    }
    std::string Mots = "non d\xE9rivable";
    if (N.Gauche && N.Droite)
        Mots += " (\xE0 gauche " + Ecrit(*N.Gauche) + " ; \xE0 droite " + Ecrit(*N.Droite) + ")";
    return Mots;
}
