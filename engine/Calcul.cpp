#include "engine/Calcul.h"

#include <cstdint>

std::uint16_t CodeCalcul = 0;

double EchecQuotient(double A, double B) {
    if (std::isnan(A) || std::isnan(B))
        return EchecCalcul(CalculOperationInvalide);
    if (std::isinf(A) || std::isinf(B))
        return EchecCalcul(CalculDepassement);
    if (B == 0.0)
        return EchecCalcul(A == 0.0 ? CalculOperationInvalide : CalculDivisionParZero);
    return EchecCalcul(CalculDepassement);
}

double Puissance(double A, double B) {
    const int N = ExposantEntier(B);
    if (N != PasExposantEntier) {
        // The products run only while no failure is recorded.
        if (CodeCalcul != 0)
            return 0.0;
        return PuissanceEntiere(A, N);
    }
    return EXP(Produit(B, LN(A)));
}

double FRAC(double X) {
    if (!std::isfinite(X))
        return EchecNonFini(X);
    return X - std::trunc(X);
}

double ENT(double X) {
    if (!std::isfinite(X))
        return EchecNonFini(X);
    const double T = std::trunc(X);
    return (X >= 0.0 || X == T) ? T : T - 1.0;
}

namespace {

// splitmix64 from a fixed seed: the same sequence at every run.
std::uint64_t EtatHasard = 0x4B6F726D616C6978ull;

double TirageHasard() {
    std::uint64_t Z = (EtatHasard += 0x9E3779B97F4A7C15ull);
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
    Z ^= Z >> 31;
    return static_cast<double>(Z >> 11) * 0x1.0p-53; // 53 random bits: [0, 1)
}

// Guards a one-argument step: a non-finite argument fails before the computation.
inline bool ArgumentFini(double X) {
    if (std::isfinite(X)) [[likely]]
        return true;
    EchecNonFini(X);
    return false;
}

inline double ResultatGarde(double R) {
    if (std::isfinite(R)) [[likely]]
        return R;
    return EchecNonFini(R);
}

} // namespace

double HASARD(double X) {
    return Produit(X, TirageHasard());
}

double ARRONDI(double X) {
    // Halves go to the even neighbour; computed by hand so that the rounding mode is not read.
    if (!(std::fabs(X) < 2147483649.0))
        return EchecCalcul(CalculOperationInvalide);
    double R = std::trunc(X);
    const double Reste = X - R; // exact for |X| < 2^52
    const double Sens = X < 0.0 ? -1.0 : 1.0;
    if (std::fabs(Reste) > 0.5 || (std::fabs(Reste) == 0.5 && std::fmod(R, 2.0) != 0.0))
        R += Sens;
    if (R < -2147483648.0 || R > 2147483647.0)
        return EchecCalcul(CalculOperationInvalide);
    return static_cast<double>(static_cast<std::int32_t>(R));
}

double RAC(double X) {
    if (!ArgumentFini(X))
        return 0.0;
    return ResultatGarde(std::sqrt(X));
}

double SIN(double X) {
    if (!ArgumentFini(X))
        return 0.0;
    return ResultatGarde(std::sin(X));
}

double COS(double X) {
    if (!ArgumentFini(X))
        return 0.0;
    return ResultatGarde(std::cos(X));
}

double ARCTAN(double X) {
    if (!ArgumentFini(X))
        return 0.0;
    return ResultatGarde(std::atan(X));
}

double EXP(double X) {
    if (!ArgumentFini(X))
        return 0.0;
    return ResultatGarde(std::exp(X));
}

double LN(double X) {
    if (!ArgumentFini(X))
        return 0.0;
    if (X <= 0.0)
        return EchecCalcul(CalculOperationInvalide);
    return ResultatGarde(std::log(X));
}

namespace {
constexpr double Pi = 3.141592653589793;
constexpr double DemiPi = 1.5707963267948966;
} // namespace

// The composed functions chain guarded steps: a failing step's 0.0 flows on into the next
// ones, which may fail in turn and overwrite the code.
//
// Some compositions fail where an intermediate leaves the double range although the value is
// finite (SH(710): e^710 overflows). The composition is kept wherever it succeeds; where it
// failed from a clean code in that zone only, the value is computed another guarded way, and
// a value itself beyond the range still fails with code 3.
//
// Near 0, SH, TH, ARGSH and ARGTH cancel: e^x - e^-x, or a logarithm of a number close to 1,
// loses the digits of a small x (SH(1E-13) came out 2.4E-4 too small, ARGTH(6.6E-19) as 0).
// Wherever |x| < 1 they take libm's sinh, tanh, asinh and atanh; elsewhere they keep their bits.

namespace {

// True, with the failure cleared, when the composition just made from a clean code (Propre)
// failed at a finite X where Zone says an intermediate went out of range.
bool Reprend(bool Propre, double X, bool Zone) {
    if (!Propre || CodeCalcul == 0 || !std::isfinite(X) || !Zone)
        return false;
    CodeCalcul = 0;
    return true;
}

// Beyond this, e^|x| overflows (e^709.78... is the largest double).
constexpr double ExposantMax = 709.0;

// Beyond this, x² overflows.
bool CarreHors(double X) {
    return !std::isfinite(X * X);
}

// Whether X lies where the composition cancels, |X| < 1 (false for a NaN).
bool PresDeZero(double X) {
    return std::fabs(X) < 1.0;
}

} // namespace

double TAN(double X) {
    return Quotient(SIN(X), COS(X));
}

double SH(double X) {
    if (PresDeZero(X))
        return std::sinh(X);
    const bool Propre = CodeCalcul == 0;
    const double R = Quotient(Difference(EXP(X), EXP(-X)), 2.0);
    if (Reprend(Propre, X, std::fabs(X) > ExposantMax))
        return ResultatGarde(std::sinh(X));
    return R;
}

double CH(double X) {
    const bool Propre = CodeCalcul == 0;
    const double R = Quotient(Somme(EXP(X), EXP(-X)), 2.0);
    if (Reprend(Propre, X, std::fabs(X) > ExposantMax))
        return ResultatGarde(std::cosh(X));
    return R;
}

double TH(double X) {
    if (PresDeZero(X))
        return std::tanh(X);
    const bool Propre = CodeCalcul == 0;
    const double R = Quotient(Difference(EXP(X), EXP(-X)), Somme(EXP(X), EXP(-X)));
    if (Reprend(Propre, X, std::fabs(X) > ExposantMax))
        return ResultatGarde(std::tanh(X));
    return R;
}

double LOG(double X) {
    return Quotient(LN(X), LN(10.0));
}

double ARCSIN(double X) {
    if (X == 1.0)
        return DemiPi;
    if (X == -1.0)
        return -DemiPi;
    return ARCTAN(Quotient(X, RAC(Difference(1.0, CAR(X)))));
}

double ARCCOS(double X) {
    if (X == 0.0)
        return DemiPi;
    const bool Propre = CodeCalcul == 0;
    const double T = ARCTAN(Quotient(RAC(Difference(1.0, CAR(X))), X));
    const double R = X < 0.0 ? Somme(Pi, T) : T;
    // Inside (-1, 1) only the quotient can fail: by overflow, for a subnormal X.
    if (Reprend(Propre, X, std::fabs(X) < 1.0))
        return ResultatGarde(std::acos(X));
    return R;
}

double ARGSH(double X) {
    if (PresDeZero(X))
        return std::asinh(X);
    const bool Propre = CodeCalcul == 0;
    const double S = RAC(Somme(CAR(X), 1.0));
    const double R = X >= 0.0 ? LN(Somme(X, S)) : -LN(Difference(S, X));
    if (Reprend(Propre, X, CarreHors(X)))
        return ResultatGarde(std::asinh(X));
    return R;
}

double ARGCH(double X) {
    const bool Propre = CodeCalcul == 0;
    const double R = LN(Somme(X, RAC(Difference(CAR(X), 1.0))));
    if (Reprend(Propre, X, X > 1.0 && CarreHors(X)))
        return ResultatGarde(std::acosh(X));
    return R;
}

double ARGTH(double X) {
    if (PresDeZero(X))
        return std::atanh(X);
    return Produit(0.5, LN(Quotient(Somme(1.0, X), Difference(1.0, X))));
}
