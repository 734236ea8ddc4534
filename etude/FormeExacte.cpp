#include "etude/FormeExacte.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int NumerateurMax = 10000;
constexpr int DenominateurMax = 1000;
constexpr int RacineMax = 99;
constexpr int PiMax = 12;

bool Proche(double Valeur, double Candidat) {
    return std::abs(Valeur - Candidat) <= ToleranceForme(Valeur);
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
        for (int b = 2; b <= RacineMax; ++b) {
            Valeur[b] = std::sqrt(static_cast<double>(b));
            SansCarre[b] = ::SansCarre(b);
        }
    }
};

// At most 6 decimal places, trailing zeros dropped, no sign on a value that rounds to 0.
std::string Decimal(double Valeur, char Separateur) {
    if (!std::isfinite(Valeur) || std::abs(Valeur) >= 9E12) {
        char tampon[32];
        const auto fin = std::to_chars(tampon, tampon + sizeof tampon, Valeur);
        std::string texte(tampon, fin.ptr);
        const std::size_t point = texte.find('.');
        if (point != std::string::npos) {
            texte[point] = Separateur;
        }
        return texte;
    }
    const std::int64_t millioniemes = std::llround(Valeur * 1E6);
    const std::uint64_t absolu =
        static_cast<std::uint64_t>(millioniemes < 0 ? -millioniemes : millioniemes);
    std::string texte = (millioniemes < 0 ? "-" : "") + std::to_string(absolu / 1000000);
    std::string decimales = std::to_string(absolu % 1000000);
    decimales.insert(0, 6 - decimales.size(), '0');
    while (!decimales.empty() && decimales.back() == '0') {
        decimales.pop_back();
    }
    if (!decimales.empty()) {
        texte += Separateur + decimales;
    }
    return texte;
}

std::string Entier(int N) {
    return std::to_string(N);
}

} // namespace

double ToleranceForme(double Valeur) {
    return 1E-12 * std::max(1.0, std::abs(Valeur));
}

TForme FormeInfinie(bool Negatif) {
    TForme forme;
    forme.Genre = TGenreForme::Infini;
    forme.Negatif = Negatif;
    forme.Valeur = Negatif ? -HUGE_VAL : HUGE_VAL;
    return forme;
}

TForme FormeDe(double Valeur) {
    if (std::isinf(Valeur)) {
        return FormeInfinie(Valeur < 0);
    }
    TForme forme;
    forme.Negatif = Valeur < 0;
    const double absolue = std::abs(Valeur);
    if (std::isfinite(absolue) && absolue < 1E15) {
        const double arrondi = std::round(Valeur * 1E6) / 1E6;
        if (Proche(Valeur, arrondi)) {
            forme.Valeur = arrondi == 0 ? 0.0 : arrondi;
            forme.Negatif = forme.Valeur < 0;
            return forme;
        }
    } else {
        forme.Valeur = Valeur;
        return forme;
    }
    for (int q = 2; q <= DenominateurMax; ++q) {
        const double p = std::round(absolue * q);
        if (p <= NumerateurMax && p >= 1 && Proche(absolue, p / q)) {
            forme.Genre = TGenreForme::Fraction;
            forme.P = static_cast<int>(p);
            forme.Q = q;
            forme.Valeur = (forme.Negatif ? -p : p) / q;
            return forme;
        }
    }
    static const TRacines racines;
    for (int c = 1; c <= RacineMax; ++c) {
        for (int b = 2; b <= RacineMax; ++b) {
            if (!racines.SansCarre[b]) {
                continue;
            }
            const double a = std::round(absolue * c / racines.Valeur[b]);
            if (a >= 1 && a <= RacineMax && Proche(absolue, a * racines.Valeur[b] / c)) {
                forme.Genre = TGenreForme::Racine;
                forme.P = static_cast<int>(a);
                forme.B = b;
                forme.Q = c;
                const double v = a * racines.Valeur[b] / c;
                forme.Valeur = forme.Negatif ? -v : v;
                return forme;
            }
        }
    }
    for (int q = 1; q <= PiMax; ++q) {
        const double k = std::round(absolue * q / std::numbers::pi);
        if (k >= 1 && k <= PiMax && Proche(absolue, k * std::numbers::pi / q)) {
            forme.Genre = TGenreForme::Pi;
            forme.P = static_cast<int>(k);
            forme.Q = q;
            const double v = k * std::numbers::pi / q;
            forme.Valeur = forme.Negatif ? -v : v;
            return forme;
        }
    }
    forme.Genre = TGenreForme::Approchee;
    forme.Valeur = Valeur;
    return forme;
}

std::string TexteForme(const TForme& Forme, char Separateur) {
    const std::string signe = Forme.Negatif ? "-" : "";
    const std::string quotient = Forme.Q == 1 ? "" : "/" + Entier(Forme.Q);
    switch (Forme.Genre) {
    case TGenreForme::Decimal:
    case TGenreForme::Approchee:
        return Decimal(Forme.Valeur, Separateur);
    case TGenreForme::Fraction:
        return signe + Entier(Forme.P) + quotient;
    case TGenreForme::Racine:
        return signe + (Forme.P == 1 ? "" : Entier(Forme.P)) + "\xE2\x88\x9A" + Entier(Forme.B) +
               quotient;
    case TGenreForme::Pi:
        return signe + (Forme.P == 1 ? "" : Entier(Forme.P)) + "\xCF\x80" + quotient;
    case TGenreForme::Infini:
        return (Forme.Negatif ? "-" : "+") + std::string("\xE2\x88\x9E");
    }
    return {};
}

std::string LatexForme(const TForme& Forme, char Separateur) {
    const std::string signe = Forme.Negatif ? "-" : "";
    auto quotient = [&](const std::string& Numerateur) {
        return Forme.Q == 1 ? signe + Numerateur
                            : signe + "\\frac{" + Numerateur + "}{" + Entier(Forme.Q) + "}";
    };
    auto decimal = [&](double Valeur) {
        std::string texte = Decimal(Valeur, Separateur);
        if (Separateur == ',') {
            const std::size_t virgule = texte.find(',');
            if (virgule != std::string::npos) {
                texte.replace(virgule, 1, "{,}");
            }
        }
        return texte;
    };
    const std::string facteur = Forme.P == 1 ? "" : Entier(Forme.P);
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
    case TGenreForme::Infini:
        return Forme.Negatif ? "-\\infty" : "+\\infty";
    }
    return {};
}
