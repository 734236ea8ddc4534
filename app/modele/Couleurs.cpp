/*
 * Gives a function its colour and dash pattern from the rank of its name, converts colours to and
 * from text, and measures contrast to darken a colour until it reads on white. RangDuNom turns a
 * name into one rank that indexes the colour table and also becomes a TTrait, so NomsFonctions,
 * TTrait and both tables must keep the same order. Darkening tries factors through Multipliee and
 * judges each with Contraste, which rests on Luminance and Lineaire. The tables are constant, so
 * calls may come in any order.
 */
#include "app/modele/Couleurs.h"

#include "engine/Entier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

constexpr TCouleur Blanc{255, 255, 255};

constexpr double Longs[] = {7, 3};
constexpr double Points[] = {1.5, 2.5};
constexpr double TiretPoint[] = {7, 2.5, 1.5, 2.5};
constexpr double Courts[] = {3.5, 3.5};
constexpr double TiretDeuxPoints[] = {7, 2.5, 1.5, 2.5, 1.5, 2.5};
constexpr double LongCourt[] = {11, 3, 4, 3};
constexpr double Espaces[] = {2, 6};

// Tirets is a view of one of the arrays above; they last for the whole program, so the spans
// handed to callers stay valid.
struct TStyleTrait {
    const char* Nom;
    std::span<const double> Tirets;
};

// In the order of TTrait.
const std::array<TStyleTrait, NombreTraits> Traits{{
    {"plein", {}},
    {"tirets longs", Longs},
    {"pointill\xC3\xA9s", Points},
    {"tiret-point", TiretPoint},
    {"tirets courts", Courts},
    {"tiret-deux-points", TiretDeuxPoints},
    {"tiret long et court", LongCourt},
    {"points espac\xC3\xA9s", Espaces},
}};

// Index by the position of the name in NomsFonctions; each name has the line style of its rank.
const std::array<TCouleur, NombreFonctionsMax> Couleurs{{
    {255, 0, 0},        // f
    {0x00, 0x72, 0xB2}, // g, blue
    {0x00, 0x9E, 0x73}, // h, bluish green
    {0xE6, 0x9F, 0x00}, // k, orange
    {0xCC, 0x79, 0xA7}, // l, reddish purple
    {0x56, 0xB4, 0xE9}, // m, sky blue
    {0xD5, 0x5E, 0x00}, // n, vermilion
    {0x00, 0x72, 0xB2}, // p, blue (with sparse dots)
}};
// TraitParDefaut casts a name's rank straight to TTrait, so a name added without its own style
// must stop the build.
static_assert(NombreTraits == NombreFonctionsMax);

// An unknown name falls back to rank 0, that of f. For example 'k' has rank 3: orange, with the
// dash-dot pattern.
std::size_t RangDuNom(char nom) {
    const std::size_t i = std::string_view(NomsFonctions).find(nom);
    return i == std::string_view::npos ? 0 : i;
}

double Lineaire(std::uint8_t composante) {
    const double v = composante / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

TCouleur Multipliee(TCouleur c, double k) {
    const auto fois = [k](std::uint8_t v) { return EntierBorne<std::uint8_t>(std::floor(v * k)); };
    return {fois(c.R), fois(c.G), fois(c.B)};
}

} // namespace

std::string TexteCouleur(TCouleur c) {
    char texte[8];
    std::snprintf(texte, sizeof texte, "#%02x%02x%02x", c.R, c.G, c.B);
    return texte;
}

// The colour is written only once all six digits are read, so a refused text leaves it untouched.
// Capitals are accepted too.
bool LitCouleur(std::string_view texte, TCouleur& couleur) {
    if (texte.size() != 7 || texte[0] != '#') {
        return false;
    }
    std::uint8_t composantes[3];
    for (int i = 0; i < 3; ++i) {
        int valeur = 0;
        for (const char c : texte.substr(1 + 2 * i, 2)) {
            const int chiffre = c >= '0' && c <= '9'   ? c - '0'
                                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                       : -1;
            if (chiffre < 0) {
                return false;
            }
            // For "B2": 11, then 16 * 11 + 2 = 178.
            valeur = 16 * valeur + chiffre;
        }
        composantes[i] = static_cast<std::uint8_t>(valeur);
    }
    couleur = {composantes[0], composantes[1], composantes[2]};
    return true;
}

double Luminance(TCouleur c) {
    return 0.2126 * Lineaire(c.R) + 0.7152 * Lineaire(c.G) + 0.0722 * Lineaire(c.B);
}

double Contraste(TCouleur a, TCouleur b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TCouleur AssombriePourLeBlanc(TCouleur couleur, double minimum) {
    if (Contraste(couleur, Blanc) >= minimum) {
        return couleur;
    }
    // The largest factor, to a thousandth, whose darker colour reaches the contrast; black
    // always does.
    double bas = 0;
    double haut = 1;
    // Ten halvings suffice, since 1 / 1024 is below 1E-3.
    while (haut - bas > 1E-3) {
        const double milieu = (bas + haut) / 2;
        (Contraste(Multipliee(couleur, milieu), Blanc) >= minimum ? bas : haut) = milieu;
    }
    // bas is a factor that passed the test, or 0 for black; haut failed it or was never tried.
    return Multipliee(couleur, bas);
}

TCouleur CouleurParDefaut(char nom) {
    return Couleurs[RangDuNom(nom)];
}

TTrait TraitParDefaut(char nom) {
    return static_cast<TTrait>(RangDuNom(nom));
}

TTirets TiretsDuTrait(TTrait trait) {
    return Traits[static_cast<std::size_t>(trait) % Traits.size()].Tirets;
}

TTirets TiretsDe(char nom) {
    return TiretsDuTrait(TraitParDefaut(nom));
}

const char* NomTrait(TTrait trait) {
    return Traits[static_cast<std::size_t>(trait) % Traits.size()].Nom;
}

std::optional<TTrait> TraitNomme(std::string_view nom) {
    for (std::size_t i = 0; i < Traits.size(); ++i) {
        if (nom == Traits[i].Nom) {
            return static_cast<TTrait>(i);
        }
    }
    return std::nullopt;
}
