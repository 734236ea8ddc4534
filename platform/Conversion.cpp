/*
 * Turns text into reals and reals into text without regard to the locale's decimal sign. Reading
 * takes two passes: a hand-written scan checks the grammar and finds the first wrong character,
 * then from_chars computes the value of text already known to be well formed. Writing relies on
 * to_chars. VirguleEnPoint is a separate step that the reader does not call, so a text with
 * decimal commas has to go through it first.
 */
#include "platform/Conversion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// Advances i over digits and tells whether there was at least one.
bool SauteChiffres(std::string_view texte, std::size_t& i) {
    const std::size_t debut = i;
    while (i < texte.size() && std::isdigit(static_cast<unsigned char>(texte[i])) != 0) {
        ++i;
    }
    return i > debut;
}

// The index counts from 0 and the reported position from 1, so a failure can never be mistaken for
// the 0 of success: "12a" stops at index 2 and gives 3.
TConversionReel Echec(std::size_t indice) {
    return {0.0, indice + 1};
}

// For a well-formed number that from_chars finds out of range: whether it is too small (it
// then reads as zero) rather than too large. The magnitude is about 10^(exponent + number of
// integer digits after the leading zeros), or below 1 when only the fraction has digits.
bool EstSousLimite(std::string_view nombre) {
    long long exposant = 0;
    const std::size_t e = nombre.find_first_of("Ee");
    if (e != std::string_view::npos) {
        std::size_t i = e + 1;
        const bool negatif = i < nombre.size() && nombre[i] == '-';
        if (i < nombre.size() && (nombre[i] == '+' || nombre[i] == '-')) {
            ++i;
        }
        for (; i < nombre.size(); ++i) {
            // The cap keeps a very long exponent from overflowing while staying far beyond a
            // double's range.
            exposant = std::min(exposant * 10 + (nombre[i] - '0'), 1'000'000LL);
        }
        exposant = negatif ? -exposant : exposant;
        nombre = nombre.substr(0, e);
    }
    const std::size_t premier = nombre.find_first_of("123456789");
    const std::size_t point = std::min(nombre.find('.'), nombre.size());
    if (premier == std::string_view::npos) {
        return true;
    }
    // A minus sign in front does not matter, since only the distance from first non-zero digit to
    // point counts. "123e-400" gives 3 - 400 = -397, too small; "123e400" gives 403, too large.
    const long long chiffresEntiers = premier < point ? static_cast<long long>(point - premier) : 0;
    return exposant + chiffresEntiers <= 0;
}

} // namespace

TConversionReel ConvertitReel(std::string_view texte) {
    std::size_t i = 0;
    while (i < texte.size() && texte[i] == ' ') {
        ++i;
    }
    const std::size_t debutNombre = i;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        ++i;
    }
    if (!SauteChiffres(texte, i)) {
        return Echec(i);
    }
    if (i < texte.size() && texte[i] == '.') {
        ++i;
        // The result is ignored because digits after the point are optional: "5." is accepted,
        // while ".5" has already failed at position 1.
        SauteChiffres(texte, i);
    }
    if (i < texte.size() && (texte[i] == 'E' || texte[i] == 'e')) {
        ++i;
        if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
            ++i;
        }
        if (!SauteChiffres(texte, i)) {
            return Echec(i);
        }
    }
    if (i < texte.size()) {
        return Echec(i);
    }
    // from_chars takes no leading '+'.
    const std::size_t debut = texte[debutNombre] == '+' ? debutNombre + 1 : debutNombre;
    double valeur = 0.0;
    const auto [fin, erreur] =
        std::from_chars(texte.data() + debut, texte.data() + texte.size(), valeur);
    if (erreur == std::errc::result_out_of_range && EstSousLimite(texte.substr(debut))) {
        return {texte[debutNombre] == '-' ? -0.0 : 0.0, 0};
    }
    // An overflow such as "1e400" has no single wrong character, so the position is that of the
    // number's start, sign included.
    if (erreur != std::errc() || fin != texte.data() + texte.size() || !std::isfinite(valeur)) {
        return Echec(debutNombre);
    }
    return {valeur, 0};
}

std::string EcritReel(double valeur, int decimales) {
    if (!std::isfinite(valeur)) {
        return std::isnan(valeur) ? "Nan" : (valeur > 0 ? "+Inf" : "-Inf");
    }
    // The largest double has 309 integer digits; with sign and point, 89 decimals still fit.
    // Beyond the buffer, to_chars fails and the result is empty.
    std::array<char, 400> tampon{};
    const auto [fin, erreur] = std::to_chars(tampon.data(), tampon.data() + tampon.size(), valeur,
                                             std::chars_format::fixed, decimales);
    if (erreur != std::errc()) {
        return {};
    }
    std::string texte(tampon.data(), fin);
    // With two decimals -0.004 comes out as "-0.00" and loses its sign; "-0.01" contains another
    // digit and keeps it.
    if (texte.front() == '-' && texte.find_first_not_of("-0.") == std::string::npos) {
        texte.erase(0, 1);
    }
    return texte;
}

std::string VirguleEnPoint(std::string_view Texte) {
    std::string resultat(Texte);
    // Starting at 1 and testing i + 1 guarantees both neighbours exist, and avoids subtracting
    // from the size of an empty text.
    for (std::size_t i = 1; i + 1 < resultat.size(); ++i) {
        if (resultat[i] == ',' && std::isdigit(static_cast<unsigned char>(resultat[i - 1])) != 0 &&
            std::isdigit(static_cast<unsigned char>(resultat[i + 1])) != 0) {
            resultat[i] = '.';
        }
    }
    return resultat;
}
