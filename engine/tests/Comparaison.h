#pragma once
// Comparison of reals for the engine tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Obtenu equals Attendu within a relative tolerance (and an optional absolute one, for values
// near zero). A NaN obtained where a number was expected fails; two equal infinities pass.
inline ::testing::AssertionResult PresqueEgal(double Attendu, double Obtenu,
                                              double Relative = 1e-12, double Absolue = 0.0) {
    if (std::isnan(Attendu) || std::isnan(Obtenu)) {
        if (std::isnan(Attendu) && std::isnan(Obtenu))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "NaN inattendu : attendu " << Attendu << ", obtenu " << Obtenu;
    }
    if (Attendu == Obtenu)
        return ::testing::AssertionSuccess();
    const double Ecart = std::fabs(Attendu - Obtenu);
    const double Echelle = std::max(std::fabs(Attendu), std::fabs(Obtenu));
    if (std::isfinite(Ecart) && (Ecart <= Relative * Echelle || Ecart <= Absolue))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "attendu " << Attendu << ", obtenu " << Obtenu << " (ecart " << Ecart
           << ", tolerance relative " << Relative << ", absolue " << Absolue << ")";
}
