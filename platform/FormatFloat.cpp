#include "platform/FormatFloat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

namespace {

constexpr double LimiteExposant = 1e18;

enum class TGenre { Zero, Diese, Point, Litteral };

struct TJeton {
    TGenre Genre;
    std::string Texte; // literal text
};

std::vector<std::string_view> Sections(std::string_view Format) {
    std::vector<std::string_view> Resultat;
    std::size_t Debut = 0;
    char Guillemet = 0;
    for (std::size_t i = 0; i < Format.size(); ++i) {
        const char c = Format[i];
        if (Guillemet != 0) {
            if (c == Guillemet) {
                Guillemet = 0;
            }
        } else if (c == '\'' || c == '"') {
            Guillemet = c;
        } else if (c == ';') {
            Resultat.push_back(Format.substr(Debut, i - Debut));
            Debut = i + 1;
        }
    }
    Resultat.push_back(Format.substr(Debut));
    return Resultat;
}

std::vector<TJeton> Analyse(std::string_view Section) {
    std::vector<TJeton> Jetons;
    bool PointVu = false;
    auto Litteral = [&Jetons](std::string_view Texte) {
        if (!Jetons.empty() && Jetons.back().Genre == TGenre::Litteral) {
            Jetons.back().Texte.append(Texte);
        } else {
            Jetons.push_back({TGenre::Litteral, std::string(Texte)});
        }
    };
    for (std::size_t i = 0; i < Section.size(); ++i) {
        const char c = Section[i];
        if (c == '0') {
            Jetons.push_back({TGenre::Zero, {}});
        } else if (c == '#') {
            Jetons.push_back({TGenre::Diese, {}});
        } else if (c == '.' && !PointVu) {
            PointVu = true;
            Jetons.push_back({TGenre::Point, {}});
        } else if (c == '\'' || c == '"') {
            const std::size_t Fin = Section.find(c, i + 1);
            const std::size_t Bout = (Fin == std::string_view::npos) ? Section.size() : Fin;
            Litteral(Section.substr(i + 1, Bout - i - 1));
            i = Bout;
        } else {
            Litteral(Section.substr(i, 1));
        }
    }
    return Jetons;
}

// Adds one unit in the last place of a string of digits (with at most one '.').
void Incremente(std::string& Chiffres) {
    for (std::size_t i = Chiffres.size(); i-- > 0;) {
        if (Chiffres[i] == '.') {
            continue;
        }
        if (Chiffres[i] != '9') {
            ++Chiffres[i];
            return;
        }
        Chiffres[i] = '0';
    }
    Chiffres.insert(Chiffres.begin(), '1');
}

// True when Valeur (>= 0, finite) lies exactly halfway between two multiples of 10^-Decimales:
// with Valeur = m * 2^e, m odd, that is e = -(Decimales + 1).
bool EstMilieuExact(double Valeur, int Decimales) {
    // Valeur * 2^(Decimales + 1), exact, is then an odd whole number (below 2^53: above it, every
    // double is even).
    const double Demis = std::ldexp(Valeur, Decimales + 1);
    return Demis < 9007199254740992.0 && Demis == std::trunc(Demis) &&
           (static_cast<std::int64_t>(Demis) & 1) != 0;
}

// |Valeur| rounded to Decimales decimals, as "123.456" (or "123" without decimals).
std::string Arrondi(double Valeur, int Decimales) {
    std::array<char, 1400> Tampon; // written by to_chars only up to Fin
    const bool Milieu = EstMilieuExact(Valeur, Decimales);
    const int Precision = Milieu ? Decimales + 1 : Decimales;
    const auto [Fin, Erreur] = std::to_chars(Tampon.data(), Tampon.data() + Tampon.size(), Valeur,
                                             std::chars_format::fixed, Precision);
    if (Erreur != std::errc()) {
        return "0";
    }
    std::string Chiffres(Tampon.data(), Fin);
    if (Milieu) {
        Chiffres.pop_back(); // the final 5
        if (!Chiffres.empty() && Chiffres.back() == '.') {
            Chiffres.pop_back();
        }
        Incremente(Chiffres);
    }
    return Chiffres;
}

// The separator, a Latin-1 character, appended in UTF-8.
void AjouteSeparateur(std::string& Texte, char Separateur) {
    const auto Code = static_cast<unsigned char>(Separateur);
    if (Code < 0x80) {
        Texte += Separateur;
        return;
    }
    Texte += static_cast<char>(0xC0 | (Code >> 6));
    Texte += static_cast<char>(0x80 | (Code & 0x3F));
}

std::string PlusCourt(double Valeur, std::chars_format Forme, char Separateur) {
    std::array<char, 64> Tampon{};
    const auto [Fin, Erreur] =
        std::to_chars(Tampon.data(), Tampon.data() + Tampon.size(), Valeur, Forme);
    const std::string_view Lu =
        (Erreur == std::errc()) ? std::string_view(Tampon.data(), Fin - Tampon.data()) : "0";
    std::string Texte;
    for (const char c : Lu) {
        if (c == 'e') {
            Texte += 'E';
        } else if (c == '.') {
            AjouteSeparateur(Texte, Separateur);
        } else {
            Texte += c;
        }
    }
    return Texte;
}

struct TSection {
    std::vector<TJeton> Jetons;
    // One '0' place, the point and decimal places only ("0.######", "0.00"): written by
    // AjouteSimple without the general walk.
    bool Simple = false;
    int PlacesEntieres = 0;   // digit places before the point
    int MinimumEntier = 0;    // places from the first '0' before the point up to the point
    int Decimales = 0;        // digit places after the point
    int MinimumDecimales = 0; // up to the last '0' after the point
    std::size_t DebutNombre = 0;
    std::size_t FinNombre = 0; // one past the last digit place
    bool AvecPlaces = false;
};

TSection Prepare(std::string_view Texte) {
    TSection S;
    S.Jetons = Analyse(Texte);
    bool ApresPoint = false;
    bool ZeroVu = false;
    bool DebutTrouve = false;
    for (std::size_t i = 0; i < S.Jetons.size(); ++i) {
        const TGenre g = S.Jetons[i].Genre;
        if (g == TGenre::Litteral) {
            continue;
        }
        if (!DebutTrouve) {
            S.DebutNombre = i;
            DebutTrouve = true;
        }
        if (g == TGenre::Point) {
            ApresPoint = true;
            continue;
        }
        S.AvecPlaces = true;
        S.FinNombre = i + 1;
        if (ApresPoint) {
            ++S.Decimales;
            if (g == TGenre::Zero) {
                S.MinimumDecimales = S.Decimales;
            }
        } else {
            ++S.PlacesEntieres;
            if (g == TGenre::Zero) {
                ZeroVu = true;
            }
            if (ZeroVu) {
                ++S.MinimumEntier;
            }
        }
    }
    S.Simple = S.Jetons.size() >= 3 && S.Jetons.size() <= 20 && S.Jetons[0].Genre == TGenre::Zero &&
               S.Jetons[1].Genre == TGenre::Point &&
               std::all_of(S.Jetons.begin() + 2, S.Jetons.end(), [](const TJeton& J) {
                   return J.Genre == TGenre::Zero || J.Genre == TGenre::Diese;
               });
    return S;
}

std::string Litteraux(const TSection& S, std::size_t Debut, std::size_t Fin) {
    std::string Texte;
    for (std::size_t i = Debut; i < Fin && i < S.Jetons.size(); ++i) {
        if (S.Jetons[i].Genre == TGenre::Litteral) {
            Texte += S.Jetons[i].Texte;
        }
    }
    return Texte;
}

// Writes through S, which has digit places, the digits Chiffres of a value below the exponent
// limit rounded to the section's decimals (as Arrondi gives them).
std::string EcritChiffres(const TSection& S, const std::string& Chiffres, bool Moins,
                          char Separateur) {
    const std::string Signe = Moins ? "-" : "";
    const std::size_t Point = Chiffres.find('.');
    std::string Entier = Chiffres.substr(0, Point);
    std::string Fraction =
        (Point == std::string::npos) ? std::string() : Chiffres.substr(Point + 1);
    if (Entier == "0") {
        Entier.clear();
    }
    while (static_cast<int>(Entier.size()) < S.MinimumEntier) {
        Entier.insert(Entier.begin(), '0');
    }
    while (static_cast<int>(Fraction.size()) > S.MinimumDecimales && !Fraction.empty() &&
           Fraction.back() == '0') {
        Fraction.pop_back();
    }
    if (Entier.empty() && Fraction.empty()) {
        Entier.push_back('0'); // never a number without any digit
    }

    std::string Texte;
    const auto NombreEntier = static_cast<std::ptrdiff_t>(Entier.size());
    // Index in Entier of the digit of the first integer place (earlier digits go there too).
    std::ptrdiff_t Suivant = NombreEntier - S.PlacesEntieres;
    bool PremierePlace = true;
    bool EntierEcrit = false;
    std::size_t Decimale = 0;
    auto EcritEntierRestant = [&]() {
        if (!EntierEcrit) {
            Texte += Entier;
            EntierEcrit = true;
        }
    };
    bool ApresPoint = false;
    for (std::size_t i = 0; i < S.Jetons.size(); ++i) {
        const TJeton& J = S.Jetons[i];
        if (i == S.DebutNombre) {
            Texte += Signe;
        }
        switch (J.Genre) {
        case TGenre::Litteral:
            Texte += J.Texte;
            break;
        case TGenre::Zero:
        case TGenre::Diese:
            if (!ApresPoint) {
                if (PremierePlace && Suivant > 0) {
                    Texte.append(Entier, 0, static_cast<std::size_t>(Suivant));
                }
                PremierePlace = false;
                if (Suivant >= 0 && Suivant < NombreEntier) {
                    Texte += Entier[static_cast<std::size_t>(Suivant)];
                }
                ++Suivant;
                EntierEcrit = true;
            } else {
                if (Decimale < Fraction.size()) {
                    Texte += Fraction[Decimale];
                }
                ++Decimale;
            }
            break;
        case TGenre::Point:
            if (S.PlacesEntieres == 0) {
                EcritEntierRestant();
            }
            ApresPoint = true;
            if (!Fraction.empty()) {
                AjouteSeparateur(Texte, Separateur);
            }
            break;
        }
    }
    return Texte;
}

// Writes Absolue (>= 0, finite) through S.
std::string Ecrit(const TSection& S, double Absolue, bool Moins, char Separateur) {
    if (!S.AvecPlaces) {
        return Litteraux(S, 0, S.Jetons.size());
    }
    if (Absolue >= LimiteExposant) {
        return Litteraux(S, 0, S.DebutNombre) + (Moins ? "-" : "") +
               PlusCourt(Absolue, std::chars_format::scientific, Separateur) +
               Litteraux(S, S.FinNombre, S.Jetons.size());
    }
    return EcritChiffres(S, Arrondi(Absolue, S.Decimales), Moins, Separateur);
}

bool EstZero(const std::string& Chiffres) {
    return Chiffres.find_first_not_of("0.") == std::string::npos;
}

// A picture split into its sections; the last one used is kept, since callers format many values
// with one picture.
struct TImage {
    TSection Positive;
    std::optional<TSection> Negative; // absent or empty: the first section with a '-'
    std::optional<TSection> Zero;
};

const TImage& ImageDe(std::string_view Format) {
    thread_local std::string Derniere;
    thread_local TImage Image;
    thread_local bool Prete = false;
    if (!Prete || Format != Derniere) {
        const std::vector<std::string_view> Textes = Sections(Format);
        Image.Positive = Prepare(Textes[0]);
        Image.Negative.reset();
        Image.Zero.reset();
        if (Textes.size() > 1 && !Textes[1].empty()) {
            Image.Negative = Prepare(Textes[1]);
        }
        if (Textes.size() > 2 && !Textes[2].empty()) {
            Image.Zero = Prepare(Textes[2]);
        }
        Derniere.assign(Format);
        Prete = true;
    }
    return Image;
}

// Appends Valeur written through a simple section, the only one of its picture: what the
// general walk writes, from the same rounding, without building any string on the way.
void AjouteSimple(std::string& Texte, const TSection& S, double Valeur, char Separateur) {
    const double Absolue = std::fabs(Valeur);
    // Up to 18 digits before the point and 18 after it, one more for a half, and in front a
    // spare place for a carry.
    std::array<char, 48> Tampon;
    const char* Premier = Tampon.data() + 1;
    char* Fin = Tampon.data() + 1;
    if (Absolue != 0.0) {
        const bool Milieu = EstMilieuExact(Absolue, S.Decimales);
        Fin = std::to_chars(Fin, Tampon.data() + Tampon.size(), Absolue, std::chars_format::fixed,
                            Milieu ? S.Decimales + 1 : S.Decimales)
                  .ptr;
        if (Milieu) {
            --Fin; // the final 5, rounded away from zero
            char* C = Fin;
            while (--C >= Premier) {
                if (*C == '.')
                    continue;
                if (*C != '9') {
                    ++*C;
                    break;
                }
                *C = '0';
            }
            if (C < Premier) {
                Tampon[0] = '1'; // carried out of the first digit
                Premier = Tampon.data();
            }
        }
    }
    const char* Point = std::find(Premier, static_cast<const char*>(Fin), '.');
    const char* FinFraction = Fin;
    const char* MinimumFraction = Point == Fin ? Fin : Point + 1 + S.MinimumDecimales;
    while (FinFraction > MinimumFraction && FinFraction[-1] == '0')
        --FinFraction;
    const bool Nul = std::all_of(Premier, static_cast<const char*>(Fin),
                                 [](char C) { return C == '0' || C == '.'; });
    if (Nul) {
        // Zero, or rounded to zero: written as zero, without sign.
        Texte += '0';
        if (S.MinimumDecimales > 0) {
            AjouteSeparateur(Texte, Separateur);
            Texte.append(static_cast<std::size_t>(S.MinimumDecimales), '0');
        }
        return;
    }
    if (Valeur < 0.0)
        Texte += '-';
    Texte.append(Premier, static_cast<std::size_t>(Point - Premier));
    if (FinFraction > Point + 1) {
        AjouteSeparateur(Texte, Separateur);
        Texte.append(Point + 1, static_cast<std::size_t>(FinFraction - Point - 1));
    }
}

std::string FormatGeneral(std::string_view Format, double Valeur, char Separateur) {
    if (std::isnan(Valeur)) {
        return "NAN";
    }
    if (std::isinf(Valeur)) {
        return Valeur > 0 ? "INF" : "-INF";
    }
    if (Format.empty()) {
        return PlusCourt(Valeur == 0.0 ? 0.0 : Valeur, std::chars_format::general, Separateur);
    }
    const TImage& Image = ImageDe(Format);
    const double Absolue = std::fabs(Valeur);
    const bool Negatif = Valeur < 0.0;
    const bool AvecNegative = Image.Negative.has_value();
    const TSection& Choisie = (Negatif && AvecNegative) ? *Image.Negative : Image.Positive;
    const bool Moins = Negatif && !AvecNegative;
    const TSection& PourZero = Image.Zero ? *Image.Zero : Image.Positive;
    if (Absolue == 0.0) {
        return Ecrit(PourZero, 0.0, false, Separateur);
    }
    if (!Choisie.AvecPlaces || Absolue >= LimiteExposant) {
        return Ecrit(Choisie, Absolue, Moins, Separateur);
    }
    // Rounded once, both to tell a value that rounds to zero and to write it.
    const std::string Chiffres = Arrondi(Absolue, Choisie.Decimales);
    if (EstZero(Chiffres)) {
        return Ecrit(PourZero, 0.0, false, Separateur);
    }
    return EcritChiffres(Choisie, Chiffres, Moins, Separateur);
}

} // namespace

void AjouteFormatFloat(std::string& Texte, std::string_view Format, double Valeur,
                       char Separateur) {
    if (std::isfinite(Valeur) && !Format.empty()) {
        const TImage& Image = ImageDe(Format);
        if (Image.Positive.Simple && !Image.Negative && !Image.Zero &&
            std::fabs(Valeur) < LimiteExposant) {
            AjouteSimple(Texte, Image.Positive, Valeur, Separateur);
            return;
        }
    }
    Texte += FormatGeneral(Format, Valeur, Separateur);
}

std::string FormatFloat(std::string_view Format, double Valeur, char Separateur) {
    std::string Texte;
    AjouteFormatFloat(Texte, Format, Valeur, Separateur);
    return Texte;
}
