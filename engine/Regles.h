#pragma once
// Inside the engine only: the factors g'(u) of the chain rule that the block evaluation computes
// over whole blocks. Each guarded form (Derivee.cpp) is its unguarded form behind its guards;
// the unguarded form gives NaN or an infinity where the guarded one fails from a finite
// argument.

#include <cmath>
#include <limits>

// Beyond this magnitude U*U would overflow; 1 + U*U is then U*U to the last bit.
inline constexpr double GrandArgument = 1e150;

// Derivative of ABS: the sign, with no value at the corner.
inline double SigneStrictBrut(double U) {
    return U > 0.0 ? 1.0 : U < 0.0 ? -1.0 : std::numeric_limits<double>::quiet_NaN();
}
inline double DeriveeARCTANBrute(double U) {
    if (std::fabs(U) > GrandArgument)
        return (1.0 / U) / U;
    return 1.0 / (1.0 + U * U);
}

double SigneStrict(double U);
double DeriveeARCTAN(double U);
