/*
 * Copies a UTF-8 text from left to right, writing U+202F in place of a space that follows « or
 * stands before ; : ! ? or ». The space helper returns a byte length, which serves both as the
 * test and as the step over the input. A flag carries a « just copied to the next step.
 */
#include "platform/Typographie.h"

namespace {

constexpr std::string_view Insecable = "\xC2\xA0";
constexpr std::string_view Ouvrant = "\xC2\xAB";
constexpr std::string_view Fermant = "\xC2\xBB";

// The length of the space at Texte[i] (1 for U+0020, 2 for U+00A0), 0 when there is none.
std::size_t Espace(std::string_view texte, std::size_t i) {
    if (i < texte.size() && texte[i] == ' ') {
        return 1;
    }
    return texte.substr(i, Insecable.size()) == Insecable ? Insecable.size() : 0;
}

bool Ponctuation(std::string_view texte, std::size_t i) {
    if (i >= texte.size()) {
        return false;
    }
    const char c = texte[i];
    return c == ';' || c == ':' || c == '!' || c == '?' ||
           texte.substr(i, Fermant.size()) == Fermant;
}

} // namespace

std::string EspacesFines(std::string_view texte) {
    std::string resultat;
    resultat.reserve(texte.size() + 8);
    bool apresOuvrant = false;
    for (std::size_t i = 0; i < texte.size();) {
        const std::size_t espace = Espace(texte, i);
        if (espace > 0 && (apresOuvrant || Ponctuation(texte, i + espace))) {
            resultat += EspaceFine;
            i += espace;
            // One space after « uses up the flag: a second one stays as it is unless punctuation
            // follows it.
            apresOuvrant = false;
            continue;
        }
        apresOuvrant = texte.substr(i, Ouvrant.size()) == Ouvrant;
        const std::size_t longueur = apresOuvrant ? Ouvrant.size() : 1;
        resultat.append(texte.substr(i, longueur));
        i += longueur;
    }
    return resultat;
}
