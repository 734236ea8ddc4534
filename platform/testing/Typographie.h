// The French rule of spaces as the tests check it, written apart from the code that applies it:
// every place of a UTF-8 text where an ordinary or no-break space stands before ; : ! ? or inside
// « », or where « » lack their narrow no-break space (U+202F).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The faults of Texte, each as a short excerpt around it; empty when the text keeps the rule.
inline std::vector<std::string> FautesTypographiques(std::string_view Texte) {
    const std::string_view fine = "\xE2\x80\xAF";
    const std::string_view ouvrant = "\xC2\xAB";
    const std::string_view fermant = "\xC2\xBB";
    std::vector<std::string> fautes;
    const auto extrait = [&](std::size_t i) {
        const std::size_t debut = i > 12 ? i - 12 : 0;
        return std::string(Texte.substr(debut, 28));
    };
    for (std::size_t i = 0; i < Texte.size(); ++i) {
        const char c = Texte[i];
        if (c == ';' || c == ':' || c == '!' || c == '?') {
            const bool avantEspace =
                (i >= 1 && Texte[i - 1] == ' ') || (i >= 2 && Texte.substr(i - 2, 2) == "\xC2\xA0");
            if (avantEspace) {
                fautes.push_back(extrait(i));
            }
        } else if (Texte.substr(i, 2) == ouvrant) {
            if (Texte.substr(i + 2, 3) != fine) {
                fautes.push_back(extrait(i));
            }
        } else if (Texte.substr(i, 2) == fermant) {
            if (i < 3 || Texte.substr(i - 3, 3) != fine) {
                fautes.push_back(extrait(i));
            }
        }
    }
    return fautes;
}
