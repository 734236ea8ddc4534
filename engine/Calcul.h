#pragma once
// Guarded arithmetic: every step that could fault gives 0.0 and records why in CodeCalcul
// instead of letting a NaN or an infinity go on. Nothing here touches the floating-point
// environment; faults are detected from the operands and the result.

#include <cmath>
#include <cstdint>

using TFonctionReelle = double (*)(double);
using TOperationReelle = double (*)(double, double);

// 0 = no failure, 1 = invalid operation, 2 = division by zero, 3 = overflow, 4 = underflow
// (never set: a result too small for a double silently becomes a subnormal or zero).
extern std::uint16_t CodeCalcul;

enum : std::uint16_t {
    CalculOperationInvalide = 1,
    CalculDivisionParZero = 2,
    CalculDepassement = 3,
    CalculSousDepassement = 4,
};

// True if an evaluation failed since the last call; always clears CodeCalcul.
inline bool ErreurCalcul() {
    const bool Echec = CodeCalcul != 0;
    CodeCalcul = 0;
    return Echec;
}

// Records a failure and gives the conventional 0.0.
inline double EchecCalcul(std::uint16_t Code) {
    CodeCalcul = Code;
    return 0.0;
}

// Failure for a non-finite value: a NaN is an invalid operation, an infinity an overflow.
inline double EchecNonFini(double Valeur) {
    return EchecCalcul(std::isnan(Valeur) ? CalculOperationInvalide : CalculDepassement);
}

// For +, - and *, a finite result implies finite operands, so testing the result is enough.
inline double Somme(double A, double B) {
    const double R = A + B;
    if (std::isfinite(R)) [[likely]]
        return R;
    return EchecNonFini(R);
}

inline double Difference(double A, double B) {
    const double R = A - B;
    if (std::isfinite(R)) [[likely]]
        return R;
    return EchecNonFini(R);
}

inline double Produit(double A, double B) {
    const double R = A * B;
    if (std::isfinite(R)) [[likely]]
        return R;
    return EchecNonFini(R);
}

double EchecQuotient(double A, double B);

inline double Quotient(double A, double B) {
    const double R = A / B;
    // x / inf is finite, so the divisor needs its own test.
    if (std::isfinite(R) && std::isfinite(B)) [[likely]]
        return R;
    return EchecQuotient(A, B);
}

// Unguarded in principle (they cannot fault on a finite argument); a non-finite argument,
// only possible through a variable, fails like the other steps.
inline double Oppose(double X) {
    if (std::isfinite(X)) [[likely]]
        return -X;
    return EchecNonFini(X);
}

inline double ABS(double X) {
    if (std::isfinite(X)) [[likely]]
        return std::fabs(X);
    return EchecNonFini(X);
}

inline double CAR(double X) {
    const double R = X * X;
    if (std::isfinite(R)) [[likely]]
        return R;
    return EchecNonFini(R);
}

// A^N for a whole N with |N| < 100 by |N| successive products, then 1/d for N <= 0.
// Expects CodeCalcul to be 0 on entry (the tree only calls it then). One test at the end
// gives the code a test after each product would: from a finite A, the first product that
// overflows gives an infinity that the next ones keep (A is not 0 then), so the code is 3
// either way; a NaN or an infinite A makes every product, and the last, fail alike.
inline double PuissanceEntiere(double A, int N) {
    double D = 1.0;
    const int M = N < 0 ? -N : N;
    for (int I = 0; I < M; ++I)
        D *= A;
    if (!std::isfinite(D)) [[unlikely]]
        return EchecNonFini(D);
    return N > 0 ? D : Quotient(1.0, D);
}

// The whole exponent that Puissance handles by products, or PasExposantEntier.
constexpr int PasExposantEntier = 1000;
inline int ExposantEntier(double B) {
    if (std::fabs(B) < 100.0 && B == std::trunc(B))
        return static_cast<int>(B);
    return PasExposantEntier;
}

double Puissance(double A, double B);

double FRAC(double X);
double ENT(double X);
double HASARD(double X);
double ARRONDI(double X);
double RAC(double X);
double SIN(double X);
double COS(double X);
double TAN(double X);
double ARCSIN(double X);
double ARCCOS(double X);
double ARCTAN(double X);
double ARGSH(double X);
double ARGCH(double X);
double ARGTH(double X);
double EXP(double X);
double LN(double X);
double LOG(double X);
double SH(double X);
double CH(double X);
double TH(double X);
