/*
 * Builds the two value captions from a fixed prefix and a number, with the decimal separator
 * looked up at each call.
 */
#include "app/Libelles.h"

#include "platform/FormatFloat.h"
#include "platform/Regional.h"

namespace {
constexpr const char* FormatValeur = "0.######";
}

std::string TexteFxM(double valeur) {
    return "f(xM)= " + FormatFloat(FormatValeur, valeur, SeparateurDecimal());
}

std::string TexteDerivee(double valeur) {
    return "f'(xM)= " + FormatFloat(FormatValeur, valeur, SeparateurDecimal());
}
