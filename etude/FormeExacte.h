#pragma once
// The display form of a value of the study: the first that matches of a short decimal, a
// fraction, a multiple of a square root, a multiple of pi; otherwise an approximate decimal.

#include <cstdint>
#include <string>

enum class TGenreForme : std::uint8_t { Decimal, Fraction, Racine, Pi, Infini, Approchee };

struct TForme {
    TGenreForme Genre = TGenreForme::Decimal;
    // The value the form stands for (the nearest double of the exact number when exact).
    double Valeur = 0;
    bool Negatif = false;
    // Fraction: P / Q. Racine: P * sqrt(B) / Q. Pi: P * pi / Q. Unused otherwise.
    int P = 0;
    int Q = 1;
    int B = 0;

    bool Approchee() const { return Genre == TGenreForme::Approchee; }
    bool operator==(const TForme&) const = default;
};

// How close a value must be to an exact form to take it: 1E-12 * max(1, |v|).
double ToleranceForme(double Valeur);

// The form of Valeur (infinite values give Infini).
TForme FormeDe(double Valeur);
TForme FormeInfinie(bool Negatif);

// "2", "-1.25" (Separateur as decimal separator), "1/3", "-√3", "2√3/9", "-3π/4", "+∞", and
// for an approximate value its decimal with at most 6 places. UTF-8.
std::string TexteForme(const TForme& Forme, char Separateur);
// The same as LaTeX math ("\frac{2\sqrt{3}}{9}", "-\infty"), an approximate value preceded by
// "\approx"; a comma separator is written "{,}".
std::string LatexForme(const TForme& Forme, char Separateur);
