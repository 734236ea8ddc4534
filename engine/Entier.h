#pragma once
// A real converted to an integer type with a result for every value: converting a double whose
// whole part lies outside the type's range (or NaN) is undefined behaviour in C++, so every such
// conversion in the program goes through EntierBorne or ArrondiBorne.
//
// - inside the range: the value truncated towards 0, as static_cast does (-0.0 gives 0);
// - beyond it, infinities included: the nearest bound of the type;
// - NaN: SiNaN, 0 unless the caller says otherwise (a count or a position usually has a better
//   answer, such as its minimum).
//
// Header only, without state or dependency: the one header of the engine that every folder of
// the program may include.

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

template <typename T>
concept EntierConvertible = std::integral<T> && !std::same_as<std::remove_cv_t<T>, bool>;

template <EntierConvertible T, std::floating_point R>
constexpr T EntierBorne(R Valeur, T SiNaN = T{0}) noexcept {
    if (Valeur != Valeur) {
        return SiNaN;
    }
    // Both bounds are exact in any floating type: -2^digits (or 0) and 2^digits, one past the
    // largest value (whose own conversion may round up, as 2^63 - 1 does to a double).
    constexpr R Bas = static_cast<R>(std::numeric_limits<T>::min());
    constexpr R Haut = static_cast<R>(std::numeric_limits<T>::max() / 2 + 1) * R{2};
    if (Valeur >= Haut) {
        return std::numeric_limits<T>::max();
    }
    if (Valeur <= Bas) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(Valeur);
}

// The nearest integer, halves away from 0 (as std::lround and qRound), then as EntierBorne.
// From the whole part and the exact remainder: some C libraries' round (Windows') add 0.5 and
// give 1 for 0.49999999999999994.
template <EntierConvertible T, std::floating_point R>
T ArrondiBorne(R Valeur, T SiNaN = T{0}) noexcept {
    const R Entier = std::trunc(Valeur);
    const R Proche =
        std::fabs(Valeur - Entier) >= R{0.5} ? Entier + std::copysign(R{1}, Valeur) : Entier;
    return EntierBorne<T>(Proche, SiNaN);
}
