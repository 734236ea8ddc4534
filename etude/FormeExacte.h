#pragma once
// The display form of a value of the study: the first that matches of a short decimal, a
// fraction, a multiple of a square root, a multiple of pi, (p ± q√r)/s, k·eⁿ and ln(p/q);
// otherwise an approximate decimal. The forms are recognised from continued fractions (of v,
// v², v/π, v/eⁿ, eᵛ), so a value costs a few hundred operations at most.

#include <cstdint>
#include <string>
#include <unordered_map>

enum class TGenreForme : std::uint8_t {
    Decimal,
    Fraction,
    Racine,
    Pi,
    RacineSomme,
    Exponentielle,
    Logarithme,
    Infini,
    Approchee,
    SansLimite // f has no limit there (an end at infinity where it oscillates)
};

struct TForme {
    TGenreForme Genre = TGenreForme::Decimal;
    // The value the form stands for (the nearest double of the exact number when exact).
    double Valeur = 0;
    bool Negatif = false;
    // Fraction: P / Q. Racine: P * sqrt(B) / Q. Pi: P * pi / Q. RacineSomme: (P + C * sqrt(B)) /
    // Q, P and C signed. Exponentielle: P * e^N / Q, N in [-3 ; 3] and not 0. Logarithme:
    // ln(P / Q), P > Q (Negatif: -ln(P / Q)). Unused otherwise.
    int P = 0;
    int Q = 1;
    int B = 0;
    int C = 0;
    int N = 0;

    bool Approchee() const { return Genre == TGenreForme::Approchee; }
    bool operator==(const TForme&) const = default;
};

// How close a value must be to an exact form to take it: 1E-12 * |v|, and a non-zero value
// is never taken for 0.
double ToleranceForme(double Valeur);

// The form of Valeur (infinite values give Infini).
TForme FormeDe(double Valeur);
// The same with a wider tolerance (at least ToleranceForme): the simplest number a value known
// only within Tolerance stands for (a limit estimated from a sequence, a double root located
// where f' is flat); 0 when 0 lies within the tolerance.
TForme FormeProche(double Valeur, double Tolerance);
// The simplest number a limit known only within a wide Tolerance stands for (one read from a
// sequence that settles slowly, or within a large rounding): 0, a whole number, one or two
// places, an exact form whose denominator is small beside the tolerance (e, 2/3, π/2), else as
// FormeProche.
TForme FormeLimite(double Valeur, double Tolerance);
TForme FormeInfinie(bool Negatif);
// "pas de limite" (its value is a NaN).
TForme FormeSansLimite();

// FormeDe for one study: each value's form is computed once.
class TMemoFormes {
public:
    const TForme& De(double Valeur);

private:
    std::unordered_map<double, TForme> FFormes;
};

// "2", "-1.25" (Separateur as decimal separator), "1/3", "-√3", "2√3/9", "-3π/4", "2-√3",
// "(1+√5)/2", "e", "2/e²", "ln(3/2)", "+∞", "pas de limite", and for an approximate value its
// decimal with at most 6 places. UTF-8.
std::string TexteForme(const TForme& Forme, char Separateur);
// The same, an approximate value written with Chiffres significant digits at least (to tell
// apart two abscissae whose usual texts are alike).
std::string TexteForme(const TForme& Forme, char Separateur, int Chiffres);
// The same as LaTeX math ("\frac{2\sqrt{3}}{9}", "-\infty", "\mathrm{e}^{2}", "\ln 2"), an
// approximate value preceded by "\approx"; a comma separator is written "{,}".
std::string LatexForme(const TForme& Forme, char Separateur);

// A number as the formula language writes it: no more digits than the double carries (15
// significant), at most 6 decimal places; below 1E-6 or from 1E15 in magnitude, at most 6
// significant digits with an upper-case E and no '+' ("-2.5E-8", "1E308"). Never "0" for a
// value that is not 0, never "-0".
std::string TexteNombre(double Valeur, char Separateur);
// The shortest text, written as above (fixed below 1E15 and from 1E-6, E notation otherwise),
// that reads back as exactly this double: "0.1", "1E-7", "100000000000000100".
std::string TexteNombreExact(double Valeur, char Separateur);
