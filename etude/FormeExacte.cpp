/*
 * Recognises a double as a short closed form and writes it as plain text or LaTeX. Forme tries
 * zero, then a rounded decimal, then fractions, roots, multiples of π, sums with a root, multiples
 * of powers of e and logarithms; the first candidate within the tolerance wins. RacineSomme
 * searches a sorted table, while the other searches reduce the value to a ratio and hand it to
 * Convergents. The resulting TForme carries the integers that TexteExacte and LatexForme assemble,
 * so both must agree on where the sign is kept.
 */
#include "etude/FormeExacte.h"

#include "engine/Entier.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The bounds of each form.
constexpr int NumerateurMax = 10000; // p/q
constexpr int DenominateurMax = 1000;
constexpr int RacineMax = 99;            // a√b/c: a, b, c
constexpr int PiMax = 12;                // kπ/q: k, q
constexpr int SommeDenominateurMax = 12; // (p ± q√r)/s: s, q
// Must not exceed RacineMax, since TSommes reads the tables of TRacines up to this index.
constexpr int SommeRacineMax = 50;       // r
constexpr int SommeEntierMax = 99;       // |p|
constexpr int ExpNumerateurMax = 99;     // k·eⁿ, k = p/q
constexpr int ExpDenominateurMax = 12;
// Exposant writes only the powers 2 and 3, so a larger bound would need more superscripts there.
constexpr int ExpPuissanceMax = 3;
constexpr int LnNumerateurMax = 1000; // ln(p/q)
constexpr int LnDenominateurMax = 100;

bool Proche(double Valeur, double Candidat, double Tolerance) {
    return std::abs(Valeur - Candidat) <= Tolerance;
}

bool SansCarre(int N) {
    for (int d = 2; d * d <= N; ++d) {
        if (N % (d * d) == 0) {
            return false;
        }
    }
    return true;
}

struct TRacines {
    std::array<double, RacineMax + 1> Valeur{};
    std::array<bool, RacineMax + 1> SansCarre{};
    TRacines() {
        // Entries 0 and 1 stay at 0 and false: √1 is no root to show, and the loops over b start
        // at 2.
        for (int b = 2; b <= RacineMax; ++b) {
            Valeur[b] = std::sqrt(static_cast<double>(b));
            SansCarre[b] = ::SansCarre(b);
        }
    }
};
const TRacines& Racines() {
    static const TRacines racines;
    return racines;
}

// The convergents h/k of the continued fraction of Y >= 0, in order, while h <= Pmax and
// k <= Qmax; Essai(h, k) is asked of each and the first it accepts is returned.
template <class TEssai>
std::optional<std::pair<long long, long long>> Convergents(double Y, long long Pmax, long long Qmax,
                                                           const TEssai& Essai) {
    // Seeds of the recurrence h = a·h0 + h1, k = a·k0 + k1. For Y = 0.75 the terms a are 0, 1, 3
    // and the convergents 0/1, 1/1, 3/4.
    long long h0 = 1, h1 = 0; // h(n-1), h(n-2)
    long long k0 = 0, k1 = 1;
    double x = Y;
    for (int n = 0; n < 64; ++n) {
        // Written as a negation so that NaN leaves the loop too; below 9E18 the integer part fits
        // a long long.
        if (!(x < 9E18)) {
            break;
        }
        const double entier = std::floor(x);
        const auto a = EntierBorne<long long>(entier);
        // Stops before the products below can overflow. It loses no candidate as long as Pmax >=
        // Qmax, as in the calls here: when h0 is 0, k becomes at least a and would pass Qmax
        // anyway. At n = 0, h is a and k is 1, so there is nothing to overflow.
        if (a > Pmax && n > 0) {
            break;
        }
        const long long h = a * h0 + h1;
        const long long k = a * k0 + k1;
        if (h > Pmax || k > Qmax) {
            break;
        }
        if (Essai(h, k)) {
            return std::pair{h, k};
        }
        const double reste = x - entier;
        if (reste <= 0) {
            break;
        }
        x = 1 / reste;
        h1 = h0;
        h0 = h;
        k1 = k0;
        k0 = k;
    }
    return std::nullopt;
}

long long Pgcd(long long A, long long B) {
    A = std::abs(A);
    B = std::abs(B);
    while (B != 0) {
        A = std::exchange(B, A % B);
    }
    return A;
}

// Valeur rounded to 6 decimal places, or to 6 significant digits below 1E-6 and from 1E15.
double Arrondi(double Valeur) {
    const double a = std::abs(Valeur);
    if (a >= 1E-6 && a < 1E9) {
        return std::round(Valeur * 1E6) / 1E6;
    }
    // Rounding to 6 places would move such a value by at most 5E-7, far less than the relative
    // tolerance of 1E-12 allows (1E-3 at 1E9), so the value stands as its own rounding.
    if (a >= 1E9 && a < 1E15) {
        return Valeur;
    }
    char tampon[32];
    // One digit and five places make 6 significant digits; reading the text back gives the double
    // nearest to that decimal, so 1.2345678E-8 becomes 1.23457E-8.
    const auto fin =
        std::to_chars(tampon, tampon + sizeof tampon, Valeur, std::chars_format::scientific, 5);
    double lu = Valeur;
    std::from_chars(tampon, fin.ptr, lu);
    return lu;
}

// P, Q and B are magnitudes and Negatif carries the sign, except for RacineSomme, where P and C
// have their own signs and Negatif only tells the sign of the whole.
TForme Exacte(TGenreForme Genre, double Valeur, int P, int Q, int B = 0, int C = 0, int N = 0) {
    TForme forme;
    forme.Genre = Genre;
    forme.Valeur = Valeur;
    forme.Negatif = Valeur < 0;
    forme.P = P;
    forme.Q = Q;
    forme.B = B;
    forme.C = C;
    forme.N = N;
    return forme;
}

std::optional<TForme> Fraction(double Valeur, double Tolerance) {
    const double a = std::abs(Valeur);
    // A convergent is in lowest terms, so no reduction is needed. The test refuses zero and the
    // integers: 0.142857142857... goes through 0/1 and stops at 1/7.
    const auto pq = Convergents(a, NumerateurMax, DenominateurMax, [&](long long P, long long Q) {
        return Q >= 2 && P >= 1 && Proche(a, static_cast<double>(P) / Q, Tolerance);
    });
    if (!pq) {
        return std::nullopt;
    }
    // The value is recomputed from the integers, so the form holds p/q itself rather than the
    // input with its error.
    const double v = static_cast<double>(pq->first) / pq->second;
    return Exacte(TGenreForme::Fraction, Valeur < 0 ? -v : v, static_cast<int>(pq->first),
                  static_cast<int>(pq->second));
}

// a√b/c from v² = N/D: v = √(N·D)/D, N·D = k²·b.
std::optional<TForme> Racine(double Valeur, double Tolerance) {
    const double a = std::abs(Valeur);
    const TRacines& racines = Racines();
    std::optional<TForme> trouvee;
    // N can reach a²b and D can reach c², hence the cubed and squared bounds. An error e on v
    // becomes about 2·a·e on v², so the test allows 3·a·Tolerance plus a term for the rounding of
    // the square.
    Convergents(a * a, static_cast<long long>(RacineMax) * RacineMax * RacineMax,
                static_cast<long long>(RacineMax) * RacineMax, [&](long long N, long long D) {
                    // Only the convergent that is v² itself, within the tolerance v² has.
                    if (N < 1 || !Proche(a * a, static_cast<double>(N) / D,
                                         3 * a * Tolerance + 4E-16 * a * a)) {
                        return false;
                    }
                    // Up to about 9.5E9, beyond 32 bits, hence long long. For v = √3/2, v² = 3/4
                    // gives 12 = 2²·3, so b = 3 and k = 2; dividing k and D = 4 by their gcd 2
                    // gives √3/2.
                    const long long produit = N * D;
                    for (int b = 2; b <= RacineMax; ++b) {
                        // Only one square-free b can leave a perfect square, so the first that
                        // does settles the question, and the refusals below return without trying
                        // another.
                        if (!racines.SansCarre[b] || produit % b != 0) {
                            continue;
                        }
                        const long long carre = produit / b;
                        const long long k = std::llround(std::sqrt(static_cast<double>(carre)));
                        if (k * k != carre) {
                            continue;
                        }
                        const long long g = Pgcd(k, D);
                        const long long p = k / g, c = D / g;
                        if (p > RacineMax || c > RacineMax) {
                            return false;
                        }
                        const double v = static_cast<double>(p) * racines.Valeur[b] / c;
                        if (!Proche(a, v, Tolerance)) {
                            return false;
                        }
                        trouvee = Exacte(TGenreForme::Racine, Valeur < 0 ? -v : v,
                                         static_cast<int>(p), static_cast<int>(c), b);
                        return true;
                    }
                    return false;
                });
    return trouvee;
}

std::optional<TForme> Pi(double Valeur, double Tolerance) {
    const double a = std::abs(Valeur);
    // 2π/3 gives the ratio 0.666..., whose convergents are 0/1, 1/1 and 2/3. K >= 1 refuses 0/1,
    // and closeness is measured on the value, not on the ratio.
    const auto kq = Convergents(a / std::numbers::pi, PiMax, PiMax, [&](long long K, long long Q) {
        return K >= 1 && Proche(a, static_cast<double>(K) * std::numbers::pi / Q, Tolerance);
    });
    if (!kq) {
        return std::nullopt;
    }
    const double v = static_cast<double>(kq->first) * std::numbers::pi / kq->second;
    return Exacte(TGenreForme::Pi, Valeur < 0 ? -v : v, static_cast<int>(kq->first),
                  static_cast<int>(kq->second));
}

// The numbers C·√B of the form (P ± C√B)/Q, by their fractional part: Q·v - P = ±C√B asks
// that Q·v have the fractional part of C√B (or of its opposite).
struct TSommes {
    struct TTerme {
        double Partie; // fractional part of C√B
        double Valeur; // C√B
        int C, B;
    };
    std::vector<TTerme> Termes; // sorted by Partie
    TSommes() {
        const TRacines& racines = Racines();
        for (int b = 2; b <= SommeRacineMax; ++b) {
            // √8 would repeat 2√2, already in the list under b = 2 and c = 2.
            if (!racines.SansCarre[b]) {
                continue;
            }
            for (int c = 1; c <= SommeDenominateurMax; ++c) {
                const double v = c * racines.Valeur[b];
                Termes.push_back({v - std::floor(v), v, c, b});
            }
        }
        std::sort(Termes.begin(), Termes.end(),
                  [](const TTerme& P, const TTerme& Q) { return P.Partie < Q.Partie; });
    }
};

std::optional<TForme> RacineSomme(double Valeur, double Tolerance) {
    static const TSommes sommes;
    const std::vector<TSommes::TTerme>& t = sommes.Termes;
    const TRacines& racines = Racines();
    // Going up from q = 1 finds the smallest denominator first, so (1+√5)/2 is met before
    // (2+2√5)/4.
    for (int q = 1; q <= SommeDenominateurMax; ++q) {
        const double w = q * Valeur;
        // A wide first sieve: it grows with q as the error of q·Valeur does, and essaie makes the
        // final test with Tolerance itself.
        const double marge = 8 * q * Tolerance + 1E-12;
        for (const int signe : {1, -1}) {
            // Q·v - P = signe·C√B: the fractional part of signe·Q·v is that of C√B.
            const double ws = signe * w;
            // For (1+√5)/2 at q = 2, w is 3.236...; its fractional part 0.236... is that of √5,
            // and the difference is P = 1.
            const double partie = ws - std::floor(ws);
            auto essaie = [&](std::size_t i) -> std::optional<TForme> {
                const double p = ws - t[i].Valeur; // signe·P
                const double entier = std::round(p);
                // P = 0 is left out because that would be a plain root, which Racine handles.
                if (std::abs(p - entier) > marge || entier == 0 ||
                    std::abs(entier) > SommeEntierMax) {
                    return std::nullopt;
                }
                // Undoes the sign put on w: 3-√2 is found with signe = -1, where ws - √2 = -3 and
                // pe = 3.
                const int pe = EntierBorne<int>(signe * entier);
                const double v = (pe + signe * t[i].C * racines.Valeur[t[i].B]) / q;
                if (!Proche(Valeur, v, Tolerance)) {
                    return std::nullopt;
                }
                return Exacte(TGenreForme::RacineSomme, v, pe, q, t[i].B, signe * t[i].C);
            };
            // The terms whose fractional part is within the margin (around 0 and 1 as well).
            for (const double cible : {partie, partie - 1, partie + 1}) {
                auto i = std::lower_bound(
                    t.begin(), t.end(), cible - marge,
                    [](const TSommes::TTerme& T, double V) { return T.Partie < V; });
                for (; i != t.end() && i->Partie <= cible + marge; ++i) {
                    if (auto forme = essaie(static_cast<std::size_t>(i - t.begin()))) {
                        return forme;
                    }
                }
            }
        }
    }
    return std::nullopt;
}

// k·eⁿ with k = P/Q.
std::optional<TForme> Exponentielle(double Valeur, double Tolerance) {
    const double a = std::abs(Valeur);
    for (int m = 1; m <= 2 * ExpPuissanceMax; ++m) {
        const int n = m % 2 == 1 ? (m + 1) / 2 : -m / 2; // 1, -1, 2, -2, 3, -3
        const double puissance = std::exp(static_cast<double>(n));
        // The ratio to eⁿ is searched as a fraction: 2/e fails for n = 1 and succeeds for n = -1,
        // where the ratio is 2/1.
        const auto pq = Convergents(a / puissance, ExpNumerateurMax, ExpDenominateurMax,
                                    [&](long long P, long long Q) {
                                        return P >= 1 && Proche(a, P * puissance / Q, Tolerance);
                                    });
        if (pq) {
            const double v = static_cast<double>(pq->first) * puissance / pq->second;
            return Exacte(TGenreForme::Exponentielle, Valeur < 0 ? -v : v,
                          static_cast<int>(pq->first), static_cast<int>(pq->second), 0, 0, n);
        }
    }
    return std::nullopt;
}

// ±ln(P/Q) with P > Q: e^|v| = P/Q.
std::optional<TForme> Logarithme(double Valeur, double Tolerance) {
    const double a = std::abs(Valeur);
    // Keeps e^|v| below the largest numerator, which also keeps the exponential from overflowing.
    if (!(a < std::log(static_cast<double>(LnNumerateurMax)))) {
        return std::nullopt;
    }
    const auto pq =
        Convergents(std::exp(a), LnNumerateurMax, LnDenominateurMax, [&](long long P, long long Q) {
            // log1p keeps the digits that a logarithm of P/Q would lose near 1, as for 101/100. P
            // > Q refuses ln(1) = 0; a negative value such as ln(1/2) is found as -ln(2).
            return P > Q && Proche(a, std::log1p(static_cast<double>(P - Q) / Q), Tolerance);
        });
    if (!pq) {
        return std::nullopt;
    }
    const double v = std::log1p(static_cast<double>(pq->first - pq->second) / pq->second);
    return Exacte(TGenreForme::Logarithme, Valeur < 0 ? -v : v, static_cast<int>(pq->first),
                  static_cast<int>(pq->second));
}

TForme Forme(double Valeur, double Tolerance) {
    // Must come first: the tolerance of an infinite value is itself infinite, and the test for
    // zero below would accept it.
    if (std::isinf(Valeur)) {
        return FormeInfinie(Valeur < 0);
    }
    TForme forme;
    forme.Valeur = Valeur;
    forme.Negatif = Valeur < 0;
    if (std::isnan(Valeur)) {
        forme.Genre = TGenreForme::Approchee;
        return forme;
    }
    // A wide tolerance from FormeProche can turn a tiny residue such as -1E-17 into 0; Negatif is
    // cleared so that no minus sign is shown.
    if (Valeur == 0 || std::abs(Valeur) <= Tolerance) {
        forme.Valeur = 0;
        forme.Negatif = false;
        return forme;
    }
    const double arrondi = Arrondi(Valeur);
    // Decimals win over the other forms, so 0.5 stays 0.5 and does not become 1/2.
    if (Proche(Valeur, arrondi, Tolerance)) {
        forme.Valeur = arrondi;
        return forme;
    }
    // The order decides when a wide tolerance lets several forms fit.
    for (auto essai : {Fraction, Racine, Pi, RacineSomme, Exponentielle, Logarithme}) {
        if (const std::optional<TForme> exacte = essai(Valeur, Tolerance)) {
            return *exacte;
        }
    }
    forme.Genre = TGenreForme::Approchee;
    return forme;
}

// Digits of a double: to_chars writes the same in every locale.
std::string Chiffres(double Valeur, std::chars_format Format, int Precision) {
    char tampon[400];
    const auto fin = Precision < 0
                         ? std::to_chars(tampon, tampon + sizeof tampon, Valeur, Format)
                         : std::to_chars(tampon, tampon + sizeof tampon, Valeur, Format, Precision);
    return fin.ec == std::errc() ? std::string(tampon, fin.ptr) : std::string("?");
}

// "1.500" -> "1.5", "2.000" -> "2"; the separator put in place of the point.
std::string SansZerosFinals(std::string Texte, char Separateur) {
    const std::size_t point = Texte.find('.');
    if (point != std::string::npos) {
        while (Texte.back() == '0') {
            Texte.pop_back();
        }
        if (Texte.back() == '.') {
            Texte.pop_back();
        } else {
            Texte[point] = Separateur;
        }
    }
    return Texte;
}

// "-2.50000e-08" -> "-2.5E-8".
std::string NotationE(const std::string& Scientifique, char Separateur) {
    const std::size_t e = Scientifique.find('e');
    if (e == std::string::npos) {
        return Scientifique;
    }
    // atoi takes the sign and leading zeros, and to_string writes no plus: e-08 becomes E-8 and
    // e+15 becomes E15.
    const int exposant = std::atoi(Scientifique.c_str() + e + 1);
    return SansZerosFinals(Scientifique.substr(0, e), Separateur) + 'E' + std::to_string(exposant);
}

bool DomaineE(double Valeur) {
    // The same limits as in Arrondi. 0 is below 1E-6 too, so the callers deal with it beforehand.
    const double a = std::abs(Valeur);
    return a < 1E-6 || a >= 1E15;
}

// A number with at least Significatifs significant digits (6 by the usual rule).
std::string Nombre(double Valeur, char Separateur, int Significatifs) {
    if (Valeur == 0) {
        return "0";
    }
    if (!std::isfinite(Valeur)) {
        return std::isnan(Valeur) ? "?" : Valeur < 0 ? "-\xE2\x88\x9E" : "+\xE2\x88\x9E";
    }
    if (DomaineE(Valeur)) {
        return NotationE(
            Chiffres(Valeur, std::chars_format::scientific, std::min(Significatifs, 17) - 1),
            Separateur);
    }
    // Digits before the point, then at most 6 places and 15 significant digits in all.
    const int entiers =
        std::abs(Valeur) >= 1 ? EntierBorne<int>(std::floor(std::log10(std::abs(Valeur)))) + 1 : 0;
    // 123456789.5 has 9 digits before the point and may keep 6 places; a number with 12 digits
    // there may keep 3.
    int decimales = std::max(0, std::min(6, 15 - entiers));
    if (Significatifs > 6) {
        // premier is the power of ten of the first digit: 0.00123 has -3, so 10 significant digits
        // need 10 - 1 + 3 = 12 places.
        const int premier = EntierBorne<int>(std::floor(std::log10(std::abs(Valeur))));
        decimales = std::max(decimales, std::min(Significatifs, 17) - 1 - premier);
    }
    return SansZerosFinals(Chiffres(Valeur, std::chars_format::fixed, decimales), Separateur);
}

std::string Entier(int N) {
    return std::to_string(N);
}

// ², ³ after e.
std::string Exposant(int N) {
    return N == 2 ? "\xC2\xB2" : N == 3 ? "\xC2\xB3" : "";
}

std::string TexteExacte(const TForme& Forme, char Separateur, int Chiffres) {
    const std::string signe = Forme.Negatif ? "-" : "";
    const std::string quotient = Forme.Q == 1 ? "" : "/" + Entier(Forme.Q);
    const std::string racine = "\xE2\x88\x9A";
    switch (Forme.Genre) {
    case TGenreForme::Decimal:
        return Nombre(Forme.Valeur, Separateur, 6);
    case TGenreForme::Approchee:
        return Nombre(Forme.Valeur, Separateur, Chiffres);
    case TGenreForme::Fraction:
        return signe + Entier(Forme.P) + quotient;
    case TGenreForme::Racine:
        return signe + (Forme.P == 1 ? "" : Entier(Forme.P)) + racine + Entier(Forme.B) + quotient;
    case TGenreForme::Pi:
        return signe + (Forme.P == 1 ? "" : Entier(Forme.P)) + "\xCF\x80" + quotient;
    // signe is not used, because P and C are written with their own signs, as in (-1+√5)/2.
    case TGenreForme::RacineSomme: {
        const int c = std::abs(Forme.C);
        const std::string numerateur = Entier(Forme.P) + (Forme.C < 0 ? "-" : "+") +
                                       (c == 1 ? "" : Entier(c)) + racine + Entier(Forme.B);
        return Forme.Q == 1 ? numerateur : "(" + numerateur + ")" + quotient;
    }
    case TGenreForme::Exponentielle: {
        const std::string e = "e" + Exposant(std::abs(Forme.N));
        if (Forme.N > 0) {
            return signe + (Forme.P == 1 ? "" : Entier(Forme.P)) + e + quotient;
        }
        // A negative power goes under the bar with Q, in parentheses when both are there: P = 3, Q
        // = 2, N = -2 gives 3/(2e²). P is written even when it is 1, as in 1/e.
        return signe + Entier(Forme.P) + "/" + (Forme.Q == 1 ? e : "(" + Entier(Forme.Q) + e + ")");
    }
    case TGenreForme::Logarithme:
        return signe + "ln(" + Entier(Forme.P) + quotient + ")";
    case TGenreForme::Infini:
        return (Forme.Negatif ? "-" : "+") + std::string("\xE2\x88\x9E");
    }
    return {};
}

} // namespace

double ToleranceForme(double Valeur) {
    // Relative, so it scales with the value and is 0 at 0; 1E-12 is several thousand times the
    // relative spacing of doubles, which leaves room for the rounding errors of a computation.
    return 1E-12 * std::abs(Valeur);
}

TForme FormeInfinie(bool Negatif) {
    TForme forme;
    forme.Genre = TGenreForme::Infini;
    forme.Negatif = Negatif;
    forme.Valeur = Negatif ? -HUGE_VAL : HUGE_VAL;
    return forme;
}

TForme FormeDe(double Valeur) {
    return Forme(Valeur, ToleranceForme(Valeur));
}

TForme FormeProche(double Valeur, double Tolerance) {
    // The caller's tolerance can only widen the usual one, never tighten it.
    return Forme(Valeur, std::max(Tolerance, ToleranceForme(Valeur)));
}

// The search runs when a double is first asked for and its result is kept in FFormes; values that
// differ in the last bit have separate entries. The reference points into FFormes.
const TForme& TMemoFormes::De(double Valeur) {
    const auto trouvee = FFormes.find(Valeur);
    if (trouvee != FFormes.end()) {
        return trouvee->second;
    }
    return FFormes.emplace(Valeur, FormeDe(Valeur)).first->second;
}

std::string TexteNombre(double Valeur, char Separateur) {
    return Nombre(Valeur, Separateur, 6);
}

std::string TexteNombreExact(double Valeur, char Separateur) {
    if (Valeur == 0) {
        return "0";
    }
    if (DomaineE(Valeur)) {
        // A precision of -1 asks for the shortest digits that read back as the same double:
        // 0.123456789 keeps its 9 places, where TexteNombre gives 0.123457.
        return NotationE(Chiffres(Valeur, std::chars_format::scientific, -1), Separateur);
    }
    return SansZerosFinals(Chiffres(Valeur, std::chars_format::fixed, -1), Separateur);
}

std::string TexteForme(const TForme& Forme, char Separateur) {
    return TexteExacte(Forme, Separateur, 6);
}

std::string TexteForme(const TForme& Forme, char Separateur, int Chiffres) {
    return TexteExacte(Forme, Separateur, Chiffres);
}

std::string LatexForme(const TForme& Forme, char Separateur) {
    const std::string signe = Forme.Negatif ? "-" : "";
    const std::string q = Entier(Forme.Q);
    auto quotient = [&](const std::string& Numerateur) {
        return Forme.Q == 1 ? signe + Numerateur : signe + "\\frac{" + Numerateur + "}{" + q + "}";
    };
    auto decimal = [&](double Valeur) {
        std::string texte = TexteNombre(Valeur, Separateur);
        // In math mode TeX puts a space after a bare comma, and the braces prevent it.
        if (Separateur == ',') {
            const std::size_t virgule = texte.find(',');
            if (virgule != std::string::npos) {
                texte.replace(virgule, 1, "{,}");
            }
        }
        const std::size_t e = texte.find('E');
        if (e != std::string::npos) {
            const std::string mantisse = texte.substr(0, e);
            const std::string puissance = "10^{" + texte.substr(e + 1) + "}";
            // A mantissa of 1 or -1 is dropped, so 1E-8 is written as the power of ten alone.
            texte = mantisse == "1"    ? puissance
                    : mantisse == "-1" ? "-" + puissance
                                       : mantisse + "\\cdot " + puissance;
        }
        return texte;
    };
    const std::string facteur = Forme.P == 1 ? "" : Entier(Forme.P);
    const std::string e =
        "\\mathrm{e}" + (std::abs(Forme.N) > 1 ? "^{" + Entier(std::abs(Forme.N)) + "}" : "");
    switch (Forme.Genre) {
    case TGenreForme::Decimal:
        return decimal(Forme.Valeur);
    case TGenreForme::Approchee:
        return "\\approx " + decimal(Forme.Valeur);
    case TGenreForme::Fraction:
        return quotient(Entier(Forme.P));
    case TGenreForme::Racine:
        return quotient(facteur + "\\sqrt{" + Entier(Forme.B) + "}");
    case TGenreForme::Pi:
        return quotient(facteur + "\\pi");
    // quotient is avoided here, since it would add the sign of Negatif to those P and C already
    // show: (1-√5)/2 would get a second minus.
    case TGenreForme::RacineSomme: {
        const int c = std::abs(Forme.C);
        const std::string numerateur = Entier(Forme.P) + (Forme.C < 0 ? "-" : "+") +
                                       (c == 1 ? "" : Entier(c)) + "\\sqrt{" + Entier(Forme.B) +
                                       "}";
        return Forme.Q == 1 ? numerateur : "\\frac{" + numerateur + "}{" + q + "}";
    }
    case TGenreForme::Exponentielle:
        if (Forme.N > 0) {
            return quotient(facteur + e);
        }
        // facteur cannot serve as the numerator: for 1/e it is empty.
        return signe + "\\frac{" + Entier(Forme.P) + "}{" + (Forme.Q == 1 ? "" : q) + e + "}";
    case TGenreForme::Logarithme:
        return signe + "\\ln" +
               (Forme.Q == 1 ? " " + Entier(Forme.P)
                             : "\\frac{" + Entier(Forme.P) + "}{" + q + "}");
    case TGenreForme::Infini:
        return Forme.Negatif ? "-\\infty" : "+\\infty";
    }
    return {};
}
