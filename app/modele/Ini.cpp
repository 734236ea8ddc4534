/*
 * Turns the text of a settings file into an ordered list of entries and back. Reading goes line by
 * line: the section gives the prefix of the key, key and value are decoded separately, and an
 * entry goes in only when both succeed. Writing groups the entries by the first part of their key
 * and escapes each value in the form the decoding expects. The entries and the index from key to
 * position change together, and text and bytes are two kinds that do not answer for each other.
 */
#include "app/modele/Ini.h"

#include "platform/Cp1252Utf8.h"

#include <cstdint>

namespace {

bool EstBlanc(char c) {
    return c == ' ' || c == '\t';
}

std::string_view SansBlancs(std::string_view texte) {
    while (!texte.empty() && EstBlanc(texte.front())) {
        texte.remove_prefix(1);
    }
    while (!texte.empty() && EstBlanc(texte.back())) {
        texte.remove_suffix(1);
    }
    return texte;
}

// Gives -1 for a character that is no hexadecimal digit, which the callers use as their test.
int ValeurHexa(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

// A key as written in the file: letters, digits, "_-." and the separators '/' or '\', with
// "%XX" for any other byte (QSettings' escaping); nothing for anything else.
std::optional<std::string> CleLue(std::string_view texte) {
    std::string cle;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '\\' || c == '/') {
            // Both separators become '/', so that "1\nom" in the file and "1/nom" in the program
            // are one key.
            cle.push_back('/');
        } else if (c == '%') {
            // Two digits must follow: "%41" gives 16 * 4 + 1 = 65, 'A', while "%4" is refused.
            if (i + 2 >= texte.size()) {
                return std::nullopt;
            }
            const int h = ValeurHexa(texte[i + 1]);
            const int l = ValeurHexa(texte[i + 2]);
            if (h < 0 || l < 0) {
                return std::nullopt;
            }
            cle.push_back(static_cast<char>(16 * h + l));
            i += 2;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == '.' || c == ' ') {
            cle.push_back(c);
        } else {
            return std::nullopt;
        }
    }
    // Checked on the decoded key, not on the text, since "%XX" can bring in any byte, a separator
    // or a broken UTF-8 sequence included.
    if (cle.empty() || cle.front() == '/' || cle.back() == '/' || !EstUtf8Valide(cle)) {
        return std::nullopt;
    }
    return cle;
}

// A value as QSettings writes it: quotes around what must keep its blanks or its ',' ';' '=';
// "\"", "\\", "\n", "\t", "\r", "\xHHHH" and "\ooo" escapes anywhere; blanks around an unquoted
// part dropped. Gives the characters, or nothing for a value that does not decode (an escape cut
// short, an open quote, a ',' outside quotes: a list, which no key of the program holds).
std::optional<std::u32string> Decode(std::string_view texte) {
    std::u32string caracteres;
    bool guillemets = false;
    std::size_t finSignificative = 0; // past the last character that a trailing blank cannot drop
    for (std::size_t i = 0; i < texte.size();) {
        const char c = texte[i];
        if (c == '"') {
            // A quote only switches the mode, so one value may mix bare and quoted parts. The mark
            // moves at both quotes, which keeps the blanks standing between two such parts.
            guillemets = !guillemets;
            ++i;
            finSignificative = caracteres.size();
            continue;
        }
        if (c == '\\') {
            if (i + 1 >= texte.size()) {
                return std::nullopt;
            }
            const char e = texte[i + 1];
            i += 2;
            char32_t v = 0;
            switch (e) {
            case 'a':
                v = '\a';
                break;
            case 'b':
                v = '\b';
                break;
            case 'f':
                v = '\f';
                break;
            case 'n':
                v = '\n';
                break;
            case 'r':
                v = '\r';
                break;
            case 't':
                v = '\t';
                break;
            case 'v':
                v = '\v';
                break;
            case 'x': {
                // The digits are taken for as long as they follow, and a fifth refuses the value.
                // A plain character that happens to be a hexadecimal digit can therefore not stand
                // right after such an escape; Echappe sees to it.
                int chiffres = 0;
                while (i < texte.size() && ValeurHexa(texte[i]) >= 0) {
                    v = 16 * v + static_cast<char32_t>(ValeurHexa(texte[i]));
                    ++i;
                    if (++chiffres > 4) {
                        return std::nullopt;
                    }
                }
                // No digit at all, or half of a surrogate pair, which is no character by itself.
                if (chiffres == 0 || (v >= 0xD800 && v <= 0xDFFF)) {
                    return std::nullopt;
                }
                break;
            }
            default:
                // Up to three octal digits: "\101" goes through 1, then 8, then 65, 'A'.
                if (e >= '0' && e <= '7') {
                    v = static_cast<char32_t>(e - '0');
                    for (int k = 0; k < 2 && i < texte.size() && texte[i] >= '0' && texte[i] <= '7';
                         ++k, ++i) {
                        v = 8 * v + static_cast<char32_t>(texte[i] - '0');
                    }
                } else {
                    v = static_cast<unsigned char>(e); // "\"", "\\", "\'", "\?" and the like
                    if (v >= 0x80) {
                        return std::nullopt;
                    }
                }
            }
            caracteres.push_back(v);
            finSignificative = caracteres.size();
            continue;
        }
        if (!guillemets && c == ',') {
            return std::nullopt;
        }
        if (!guillemets && EstBlanc(c) && caracteres.empty()) {
            ++i; // a leading blank outside quotes
            continue;
        }
        // One character of the UTF-8 text (checked whole beforehand).
        const auto o = static_cast<unsigned char>(c);
        // The first byte gives the length and the high bits, each following byte six more: C3 A9
        // gives 3, then 3 * 64 + 0x29 = 0xE9. The following bytes are read without a test of the
        // end, so the text must already be known to be valid UTF-8.
        const std::size_t longueur = o < 0x80 ? 1 : o >= 0xF0 ? 4 : o >= 0xE0 ? 3 : 2;
        char32_t v = o < 0x80 ? o : o >= 0xF0 ? (o & 0x07) : o >= 0xE0 ? (o & 0x0F) : (o & 0x1F);
        for (std::size_t k = 1; k < longueur; ++k) {
            v = (v << 6) | (static_cast<unsigned char>(texte[i + k]) & 0x3F);
        }
        i += longueur;
        caracteres.push_back(v);
        // A bare blank is stored but does not move the mark, so it stays only if something
        // follows. With "a " in quotes and two blanks after it, four characters are stored and the
        // mark stays at 2: the quoted blank is kept, the others go.
        if (guillemets || !EstBlanc(c)) {
            finSignificative = caracteres.size();
        }
    }
    if (guillemets) {
        return std::nullopt;
    }
    caracteres.resize(finSignificative);
    return caracteres;
}

struct TValeurDecodee {
    std::string Valeur;
    bool Octets = false;
};

// The value of an entry: a text, "@@…" for a text beginning with '@', or "@ByteArray(…)".
std::optional<TValeurDecodee> Valeur(std::string_view texte) {
    const std::optional<std::u32string> caracteres = Decode(texte);
    if (!caracteres) {
        return std::nullopt;
    }
    const std::u32string& c = *caracteres;
    TValeurDecodee valeur;
    std::size_t debut = 0;
    std::size_t fin = c.size();
    if (!c.empty() && c.front() == U'@') {
        static const std::u32string Octets = U"@ByteArray(";
        // The first '@' is dropped as an escape: "@@x" is the text "@x".
        if (c.size() >= 2 && c[1] == U'@') {
            debut = 1;
        } else if (c.compare(0, Octets.size(), Octets) == 0 && c.back() == U')') {
            // The prefix has 11 characters, so "@ByteArray()" gives debut = fin = 11 and an empty
            // value, which is still of the bytes kind.
            valeur.Octets = true;
            debut = Octets.size();
            fin = c.size() - 1;
        } else {
            return std::nullopt; // a QVariant of another type, or a lone '@'
        }
    }
    for (std::size_t i = debut; i < fin; ++i) {
        if (valeur.Octets) {
            // Each character stands for one byte here, and one above 0xFF cannot.
            if (c[i] > 0xFF) {
                return std::nullopt;
            }
            valeur.Valeur.push_back(static_cast<char>(static_cast<std::uint8_t>(c[i])));
        } else {
            AjouteUtf8(valeur.Valeur, c[i]);
        }
    }
    return valeur;
}

// --- Writing

// Escapes Octets (one character a byte when Brut, else UTF-8 text) as QSettings would read them
// back: control characters, and the bytes beyond ASCII of raw bytes, as "\xHH", a hexadecimal
// digit right after such an escape escaped too.
std::string Echappe(std::string_view octets, bool brut, bool& guillemets) {
    static constexpr char Hexa[] = "0123456789abcdef";
    std::string texte;
    bool apresHexa = false;
    for (const char c : octets) {
        const auto o = static_cast<unsigned char>(c);
        // A digit after an escape would be read as part of it: the bytes 01 61 are written
        // "\x1\x61", because "\x1a" would read back as the single byte 1A.
        const bool hexa =
            (brut && o >= 0x7F) || o < 0x20 || o == 0x7F || (apresHexa && ValeurHexa(c) >= 0);
        apresHexa = false;
        if (c == '"' || c == '\\') {
            texte.push_back('\\');
            texte.push_back(c);
        } else if (c == '\n' && !brut) {
            texte += "\\n";
        } else if (c == '\t' && !brut) {
            texte += "\\t";
        } else if (c == '\r' && !brut) {
            texte += "\\r";
        } else if (hexa) {
            texte += "\\x";
            if (o >= 0x10) {
                texte.push_back(Hexa[o >> 4]);
            }
            texte.push_back(Hexa[o & 0xF]);
            apresHexa = true;
        } else {
            // Only ever set, never cleared, so the caller starts it at false and can add reasons
            // of its own. A bare ',' would make Decode refuse the value.
            guillemets = guillemets || c == ';' || c == ',' || c == '=';
            texte.push_back(c);
        }
    }
    return texte;
}

std::string TexteValeur(const std::string& valeur, bool octets) {
    bool guillemets = false;
    std::string texte;
    if (octets) {
        texte = "@ByteArray(" + Echappe(valeur, true, guillemets) + ")";
    } else {
        // A text "@x" goes out as "@@x"; with a single '@' the reader would take it for a type
        // mark and refuse it.
        texte = (!valeur.empty() && valeur.front() == '@' ? "@" : "") +
                Echappe(valeur, false, guillemets);
        // Outside quotes Decode drops the blanks at both ends. Bytes need no such test, as the
        // prefix and the parenthesis enclose them.
        guillemets = guillemets ||
                     (!valeur.empty() && (EstBlanc(valeur.front()) || EstBlanc(valeur.back())));
    }
    return guillemets ? "\"" + texte + "\"" : texte;
}

} // namespace

// Abime is only ever set to true here, so the caller must start it at false.
TFichierIni TFichierIni::Lit(std::string_view texte, bool& abime) {
    TFichierIni fichier;
    std::string section;
    bool sectionLisible = true;
    while (!texte.empty()) {
        const std::size_t finLigne = texte.find('\n');
        std::string_view ligne = texte.substr(0, finLigne);
        // A last line without a line feed is taken whole and empties the text, which ends the
        // loop.
        texte.remove_prefix(finLigne == std::string_view::npos ? texte.size() : finLigne + 1);
        ++fichier.FLignesLues;
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.remove_suffix(1);
        }
        ligne = SansBlancs(ligne);
        if (ligne.empty() || ligne.front() == ';' || ligne.front() == '#') {
            continue;
        }
        // Decode walks the bytes unchecked, so a line that is not UTF-8 must stop here. If it was
        // a header, its section is closed too; otherwise the entries under it would land in the
        // section before.
        if (!EstUtf8Valide(ligne)) {
            abime = true;
            if (ligne.front() == '[') {
                sectionLisible = false;
            }
            continue;
        }
        if (ligne.front() == '[') {
            const std::optional<std::string> nom =
                ligne.size() >= 3 && ligne.back() == ']'
                    ? CleLue(SansBlancs(ligne.substr(1, ligne.size() - 2)))
                    : std::nullopt;
            // After a header that cannot be read, the entries are dropped until the next one that
            // can.
            sectionLisible = nom.has_value();
            abime = abime || !sectionLisible;
            section = nom.value_or("");
            // The keys of [General] carry no prefix, like those that come before any header; Texte
            // puts them back under that name.
            if (section == "General") {
                section.clear();
            }
            continue;
        }
        // Only the first '=' separates: "a=b=c" is the key "a" with the value "b=c".
        const std::size_t egal = ligne.find('=');
        if (!sectionLisible) {
            abime = true; // an entry of a section whose name was lost
            continue;
        }
        const std::optional<std::string> cle = egal == std::string_view::npos
                                                   ? std::nullopt
                                                   : CleLue(SansBlancs(ligne.substr(0, egal)));
        const std::optional<TValeurDecodee> valeur =
            cle ? Valeur(ligne.substr(egal + 1)) : std::nullopt;
        // One exit for a line without '=', an unreadable key and an unreadable value.
        if (!valeur) {
            abime = true;
            continue;
        }
        fichier.Place(section.empty() ? *cle : section + "/" + *cle, valeur->Valeur,
                      valeur->Octets);
    }
    return fichier;
}

std::string TFichierIni::Texte() const {
    // The sections in the order of their first key, each key under its own.
    std::vector<std::string> sections;
    std::map<std::string, std::string> lignes;
    // Entries of several sections may be interleaved in the list: the map gathers the lines of
    // each section, while the vector remembers the order in which sections first appear.
    for (const TEntree& entree : FEntrees) {
        const std::size_t barre = entree.Cle.find('/');
        const std::string section =
            barre == std::string::npos ? std::string("General") : entree.Cle.substr(0, barre);
        // Only the first '/' splits: "liste/1/nom" goes under [liste] as "1\nom".
        std::string cle = barre == std::string::npos ? entree.Cle : entree.Cle.substr(barre + 1);
        for (char& c : cle) {
            if (c == '/') {
                c = '\\';
            }
        }
        if (!lignes.contains(section)) {
            sections.push_back(section);
        }
        lignes[section] += cle + "=" + TexteValeur(entree.Valeur, entree.Octets) + "\n";
    }
    std::string texte;
    for (const std::string& section : sections) {
        texte += (texte.empty() ? "" : "\n") + std::string("[") + section + "]\n" + lignes[section];
    }
    return texte;
}

// A key already present keeps its place in the order and takes the new value and kind. The index
// holds positions in FEntrees, which stay right because entries are never removed one by one.
void TFichierIni::Place(const std::string& cle, std::string valeur, bool octets) {
    const auto trouvee = FIndex.find(cle);
    if (trouvee != FIndex.end()) {
        FEntrees[trouvee->second].Valeur = std::move(valeur);
        FEntrees[trouvee->second].Octets = octets;
        return;
    }
    FIndex.emplace(cle, FEntrees.size());
    FEntrees.push_back({cle, std::move(valeur), octets});
}

std::optional<std::string> TFichierIni::Lit(const std::string& cle) const {
    const auto trouvee = FIndex.find(cle);
    // An entry of bytes is not given as text; it answers as an absent key does. LitOctets does the
    // reverse.
    if (trouvee == FIndex.end() || FEntrees[trouvee->second].Octets) {
        return std::nullopt;
    }
    return FEntrees[trouvee->second].Valeur;
}

std::optional<std::string> TFichierIni::LitOctets(const std::string& cle) const {
    const auto trouvee = FIndex.find(cle);
    if (trouvee == FIndex.end() || !FEntrees[trouvee->second].Octets) {
        return std::nullopt;
    }
    return FEntrees[trouvee->second].Valeur;
}

void TFichierIni::Ecrit(const std::string& cle, const std::string& texte) {
    Place(cle, texte, false);
}

void TFichierIni::EcritOctets(const std::string& cle, const std::string& octets) {
    Place(cle, octets, true);
}

void TFichierIni::Efface() {
    FEntrees.clear();
    FIndex.clear();
}
