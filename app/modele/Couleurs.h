#pragma once
// The colours and line styles of the functions: f red and solid, then the colours of the
// Okabe-Ito palette, chosen to stay apart for colour-blind readers, each with its own dash
// pattern so that colour is never the only cue. Plain C++.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct TCouleur {
    std::uint8_t R = 0, G = 0, B = 0;

    bool operator==(const TCouleur&) const = default;
};

// "#rrggbb" in small letters; and back, nothing for any other text.
std::string TexteCouleur(TCouleur Couleur);
bool LitCouleur(std::string_view Texte, TCouleur& Couleur);

// The relative luminance of a colour and the contrast ratio of two, as the accessibility
// guidelines define them (1 to 21).
double Luminance(TCouleur Couleur);
double Contraste(TCouleur A, TCouleur B);

// The colour made darker, keeping its hue, until its contrast on white is at least Minimum
// (itself when it already is): how the classroom look writes every curve.
inline constexpr double ContrasteClasse = 4.5;
TCouleur AssombriePourLeBlanc(TCouleur Couleur, double Minimum = ContrasteClasse);

// The dash pattern of a curve: lengths of dash, gap, dash, gap... in widths of the line (the
// unit of a QPen's dash pattern); empty for a solid line.
using TTirets = std::span<const double>;

// The names a function may have, in the order new ones take them: f, then g h k l m n p.
inline constexpr char NomsFonctions[] = "fghklmnp";
inline constexpr std::size_t NombreFonctionsMax = sizeof(NomsFonctions) - 1;

// The line styles, one for each name of NomsFonctions in that order: solid, long dashes, dots,
// dash-dot, short dashes, dash-dot-dot, long and short dashes, sparse dots.
enum class TTrait : std::uint8_t {
    Plein,
    TiretsLongs,
    Pointilles,
    TiretPoint,
    TiretsCourts,
    TiretDeuxPoints,
    TiretLongCourt,
    PointsEspaces,
};
inline constexpr int NombreTraits = 8;
TTirets TiretsDuTrait(TTrait Trait);
// Its French name, as the README's table and the session files write it ("plein", "tirets
// longs", "pointillés", "tiret-point", "tirets courts", "tiret-deux-points", "tiret long et
// court", "points espacés"); and back, nothing for any other text.
const char* NomTrait(TTrait Trait);
std::optional<TTrait> TraitNomme(std::string_view Nom);

// The colour and line style of the function named Nom (one of NomsFonctions): f red (255, 0,
// 0) and solid, then in order blue #0072B2, bluish green #009E73, orange #E69F00, reddish purple
// #CC79A7, sky blue #56B4E9, vermilion #D55E00, and for p the blue again with a pattern of its
// own. Any other name gets f's.
TCouleur CouleurParDefaut(char Nom);
TTrait TraitParDefaut(char Nom);
TTirets TiretsDe(char Nom); // TiretsDuTrait(TraitParDefaut(Nom))
