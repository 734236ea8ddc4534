/*
 * Prepares typed formula text for the compiler and keeps the parameters a formula may use. Analyse
 * cuts the text into numbers and names; PrepareSaisie uses that cut to split names into products,
 * then lets TCubes rewrite cubes, while Origines records the typed position behind each character.
 * When compilation reports an error, PlageSaisie goes back through Origines, and the offer and
 * advice functions work from the reported word. TListeParametres holds the letters that drive the
 * splitting, builds the symbol table to compile against, and supplies the ranges that the slider
 * functions cut into positions.
 */
#include "app/modele/Saisie.h"

#include "engine/Entier.h"
#include "engine/Moteur.h"
#include "platform/Cp1252Utf8.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Folds character by character, so the result has the length of the input and an index found in
// one is good in the other.
std::string Plie(std::string_view texte) {
    std::string plie(texte);
    for (char& c : plie) {
        c = Majuscule(c);
    }
    return plie;
}

// A name of the formula: [Debut, Fin) counted from 0, and whether '(' follows it (after blanks),
// which makes it a function call.
struct TNom {
    std::size_t Debut;
    std::size_t Fin;
    bool Appel;
};

// The offsets in Noms serve equally for Texte and for the analysed input, because replacing a
// comma by a point keeps the length.
struct TAnalyse {
    std::string Texte; // decimal commas turned into points
    std::vector<TNom> Noms;
};

// Walks the text with the compiler's own cut into numbers and names (letters fold as it folds
// them, and the E of an exponent belongs to its number), so that the digits of a name or of an
// exponent never take a decimal comma and a name is seen whole.
TAnalyse Analyse(std::string_view texte) {
    TAnalyse analyse{std::string(texte), {}};
    const std::size_t n = texte.size();
    // Gives '\0' past the end, which lets the tests on the next character below do without bounds
    // checks of their own.
    auto plie = [&](std::size_t k) { return k < n ? Majuscule(texte[k]) : '\0'; };
    auto sauteChiffres = [&](std::size_t& k) {
        while (EstChiffre(plie(k))) {
            ++k;
        }
    };
    std::size_t i = 0;
    while (i < n) {
        const char c = plie(i);
        if (EstChiffre(c)) {
            sauteChiffres(i);
            if (plie(i) == '.') {
                ++i;
                sauteChiffres(i);
            } else if (plie(i) == ',' && EstChiffre(plie(i + 1))) {
                // Reached only right after the integer digits, so one number takes one decimal
                // comma at most. In "1,2,3" the first comma becomes a point and the digits after
                // it are skipped; the second comma then meets the last branch and stays.
                analyse.Texte[i] = '.';
                ++i;
                sauteChiffres(i);
            }
            // The exponent has to be consumed with its number: left to the main loop, the E of
            // "2E3" would start the name "E3".
            if (plie(i) == 'E') {
                ++i;
                if (plie(i) == '+' || plie(i) == '-') {
                    ++i;
                }
                sauteChiffres(i);
            }
        } else if (EstCapitale(c)) {
            const std::size_t debut = i;
            ++i;
            while (EstCapitale(plie(i)) || EstChiffre(plie(i))) {
                ++i;
            }
            // j looks past the blanks for '(' without moving i, so the name's end excludes them
            // and the main loop still walks over them.
            std::size_t j = i;
            while (j < n && texte[j] == ' ') {
                ++j;
            }
            analyse.Noms.push_back({debut, i, j < n && texte[j] == '('});
        } else {
            ++i;
        }
    }
    return analyse;
}

// Whether the compiler would find the name (already folded) in Table.
bool EstConnu(std::string_view nom, const TTableSymboles* table) {
    // A name longer than LongueurMaxJeton counts as unknown without being looked up.
    return nom.size() <= LongueurMaxJeton && CherchePlie(nom, table) != nullptr;
}

// The parameter letters of Parametres, folded; X, E and anything else dropped.
std::string LettresDeclarees(std::string_view parametres) {
    std::string lettres;
    for (const char c : parametres) {
        if (EstLettreParametre(c)) {
            lettres += Majuscule(c);
        }
    }
    return lettres;
}

// Expects nom already folded. X alone does not make a name separable: "XX" has no parameter letter
// and stays whole, while "AXX" with A declared is split. A digit stops the split, since it is not
// among lettres. The table is asked last, so a known name such as PI stays whole even when its
// letters are declared.
bool EstSeparable(std::string_view nom, std::string_view lettres, const TTableSymboles* table) {
    bool parametre = false;
    for (const char c : nom) {
        if (c == 'X') {
            continue;
        }
        if (lettres.find(c) == std::string_view::npos) {
            return false;
        }
        parametre = true;
    }
    return parametre && !EstConnu(nom, table);
}

// ---- The cube

constexpr char Carre = '\xB2';
constexpr char Cube = '\xB3';

// The factors of a prepared text as the compiler cuts them, walked forwards: where each one
// begins and ends, so that a '³' after a factor can become "^3" with the factor's binding.
class TCubes {
public:
    // Keeps references to the text and origins of Formule and edits them in place, so Formule must
    // outlive the object.
    TCubes(TFormulePreparee& Formule, const TTableSymboles* Table)
        : FTexte(Formule.Texte), FOrigines(Formule.Origines), FTable(Table) {}

    // FFacteur holds the last complete factor while the walk stands just after it, blanks
    // included, so "x ³" is handled like "x³". An operator, an opening parenthesis or any other
    // sign clears it. The text may grow during the walk, which is why the size is read again at
    // each turn.
    void Ecrit() {
        for (std::size_t i = 0; i < FTexte.size();) {
            const char c = Majuscule(FTexte[i]);
            if (c == ' ') {
                ++i;
            } else if (EstChiffre(c)) {
                const std::size_t debut = i;
                SauteNombre(i);
                FFacteur = {debut, i, false};
            } else if (EstCapitale(c)) {
                const std::size_t debut = i;
                ++i;
                while (i < FTexte.size() &&
                       (EstCapitale(Majuscule(FTexte[i])) || EstChiffre(FTexte[i]))) {
                    ++i;
                }
                // A function's name belongs to the factor its parenthesis closes.
                const std::size_t parenthese = ApresBlancs(i);
                const std::string nom = Plie(std::string_view(FTexte).substr(debut, i - debut));
                const TSymbole* symbole = nom.size() <= LongueurMaxJeton && FTable != nullptr
                                              ? CherchePlie(nom, FTable)
                                              : nullptr;
                // Only a name the table holds as a function joins its parenthesis into one factor.
                // Otherwise the name is a factor by itself and the '(' is met by the main loop as
                // an ordinary parenthesis, so a cube after the ')' applies to the parentheses
                // alone.
                if (parenthese < FTexte.size() && FTexte[parenthese] == '(' && symbole != nullptr &&
                    symbole->Genre == GenreFonction) {
                    // Stores where the name starts rather than the '('. For "SIN(x)³" this is 0,
                    // so the ')' yields the factor [0, 6) and the cube applies to the whole call.
                    // Going on after the '(' keeps it from being pushed a second time.
                    FOuvertes.push_back(debut);
                    i = parenthese + 1;
                    FFacteur.reset();
                } else {
                    FFacteur = {debut, i, false};
                }
            } else if (c == '(') {
                FOuvertes.push_back(i);
                ++i;
                FFacteur.reset();
            } else if (c == ')') {
                // A ')' with no partner closes no factor, so a '³' after it is left as typed.
                if (FOuvertes.empty()) {
                    FFacteur.reset();
                } else {
                    FFacteur = {FOuvertes.back(), i + 1, false};
                    FOuvertes.pop_back();
                }
                ++i;
            } else if (c == Carre) {
                // The '²' stays in the text; marking the factor makes Remplace refuse a '³' that
                // comes after it.
                if (FFacteur) {
                    FFacteur->Eleve = true;
                }
                ++i;
            } else if (c == Cube) {
                // Remplace returns the index after the text it wrote, so the inserted characters
                // are not walked again.
                i = Remplace(i);
            } else {
                ++i;
                FFacteur.reset();
            }
        }
    }

private:
    struct TFacteur {
        std::size_t Debut, Fin; // [Debut, Fin) from 0
        bool Eleve;             // a '²' or '³' already follows it
    };

    std::size_t ApresBlancs(std::size_t i) const {
        while (i < FTexte.size() && FTexte[i] == ' ') {
            ++i;
        }
        return i;
    }

    void SauteChiffres(std::size_t& i) const {
        while (i < FTexte.size() && EstChiffre(FTexte[i])) {
            ++i;
        }
    }

    // As the compiler reads a number: digits, a fraction, an exponent.
    void SauteNombre(std::size_t& i) const {
        SauteChiffres(i);
        // Only the point is looked for: PrepareSaisie has already turned decimal commas into
        // points when this runs.
        if (i < FTexte.size() && FTexte[i] == '.') {
            ++i;
            SauteChiffres(i);
        }
        if (i < FTexte.size() && Majuscule(FTexte[i]) == 'E') {
            ++i;
            if (i < FTexte.size() && (FTexte[i] == '+' || FTexte[i] == '-')) {
                ++i;
            }
            SauteChiffres(i);
        }
    }

    // Text and origins must grow together at the same index, or later positions would be reported
    // against the wrong typed character. Origine is taken by value, so passing an element of
    // FOrigines is fine although the insertion moves that vector.
    void Insere(std::size_t i, std::string_view Texte, std::size_t Origine) {
        FTexte.insert(i, Texte);
        FOrigines.insert(FOrigines.begin() + static_cast<std::ptrdiff_t>(i), Texte.size(), Origine);
    }

    // The '³' at i after the factor read last: "^3", the factor put in parentheses when it is
    // the exponent of a power ("2^x³" is 2^(x^3), as "2^x²" is 2^(x²)). A '³' that follows no
    // factor, or a factor already squared or cubed, or that a '²' or '³' follows, is left for the
    // compiler to report where it was typed. Gives where the walk goes on.
    std::size_t Remplace(std::size_t i) {
        const std::size_t suivant = ApresBlancs(i + 1);
        const bool eleveEnsuite =
            suivant < FTexte.size() && (FTexte[suivant] == Carre || FTexte[suivant] == Cube);
        if (!FFacteur || FFacteur->Eleve || eleveEnsuite) {
            FFacteur.reset();
            return i + 1;
        }
        // The typed position of the '³' goes to everything that replaces it; an error in "^3" is
        // thus reported on the '³' itself.
        const std::size_t origine = FOrigines[i];
        std::size_t avant = FFacteur->Debut;
        // Blanks between '^' and the factor are stepped over, so "2^ x³" counts as an exponent
        // too.
        while (avant > 0 && FTexte[avant - 1] == ' ') {
            --avant;
        }
        const bool exposant = avant > 0 && FTexte[avant - 1] == '^';
        // Traced on "2^x³", where i is 3 and the factor is [2, 3): the '³' becomes '^', "3)" goes
        // in at 4 giving "2^x^3)", then "(" at 2 gives "2^(x^3)". fin goes from 6 to 7, the new
        // length. Writing after the factor first keeps its Debut valid for the second insertion.
        FTexte[i] = '^';
        Insere(i + 1, exposant ? "3)" : "3", origine);
        std::size_t fin = i + (exposant ? 3 : 2);
        if (exposant) {
            // This shifts what lies from Debut onwards. The starts kept in FOuvertes belong to
            // parentheses still open around the factor, so they lie before Debut and need no
            // correction.
            Insere(FFacteur->Debut, "(", FOrigines[FFacteur->Debut]);
            ++fin;
        }
        // The factor now covers the new text, parentheses included, and is marked as raised, so a
        // further power sign is not applied to it.
        FFacteur = TFacteur{FFacteur->Debut, fin, true};
        return fin;
    }

    std::string& FTexte;
    std::vector<std::size_t>& FOrigines;
    const TTableSymboles* FTable;
    std::optional<TFacteur> FFacteur;   // the factor that ends where the walk is
    std::vector<std::size_t> FOuvertes; // where each open parenthesis's factor begins
};

// Texts without a '³' skip the walk and stay as they are.
void EcritCubes(TFormulePreparee& Formule, const TTableSymboles* Table) {
    if (Formule.Texte.find(Cube) != std::string::npos) {
        TCubes(Formule, Table).Ecrit();
    }
}

} // namespace

std::string VirguleDecimale(std::string_view Texte) {
    return Analyse(Texte).Texte;
}

TConversionReel LitReelSaisi(std::string_view Texte) {
    return ConvertitReel(VirguleDecimale(Texte));
}

bool EstLettreParametre(char C) {
    const char c = Majuscule(C);
    return EstCapitale(c) && c != 'X' && c != 'E';
}

// Copies the stretches between names unchanged and decides name by name whether to split. With A
// and B declared, "AXB" gives "A*X*B" with Origines 1, 2, 2, 3, 3. Texte and Origines must keep
// the same length throughout, since PlageSaisie indexes one by positions in the other.
TFormulePreparee PrepareSaisie(std::string_view Texte, std::string_view Parametres,
                               const TTableSymboles* Table) {
    // Cut before analysing, so LongueurSaisie and the positions count only the characters that are
    // read.
    const std::string_view lu = Texte.substr(0, std::min(Texte.size(), LongueurMaxTexte));
    const TAnalyse analyse = Analyse(lu);
    const std::string lettres = LettresDeclarees(Parametres);
    TFormulePreparee formule;
    formule.LongueurSaisie = lu.size();
    // k + 1 turns the index from 0 into the typed position from 1.
    auto copie = [&](std::size_t debut, std::size_t fin) {
        for (std::size_t k = debut; k < fin; ++k) {
            formule.Texte += analyse.Texte[k];
            formule.Origines.push_back(k + 1);
        }
    };
    std::size_t suite = 0;
    for (const TNom& nom : analyse.Noms) {
        copie(suite, nom.Debut);
        const std::string plie = Plie(lu.substr(nom.Debut, nom.Fin - nom.Debut));
        // A name followed by '(' is kept whole even if its letters are all declared.
        if (!nom.Appel && EstSeparable(plie, lettres, Table)) {
            for (std::size_t k = nom.Debut; k < nom.Fin; ++k) {
                if (k > nom.Debut) {
                    formule.Texte += '*';
                    formule.Origines.push_back(k + 1);
                }
                formule.Texte += analyse.Texte[k];
                formule.Origines.push_back(k + 1);
            }
        } else {
            copie(nom.Debut, nom.Fin);
        }
        suite = nom.Fin;
    }
    copie(suite, lu.size());
    // Must come after the split, because the factor of a '³' is then a single letter: "2^AX³" is
    // first "2^A*X³" and ends as "2^A*X^3". Taken earlier, the whole of "AX" would have been the
    // exponent and would have been put in parentheses.
    EcritCubes(formule, Table);
    // Measured last, as both the '*' signs and the cubes lengthen the text.
    formule.TropLongue = formule.Texte.size() > LongueurMaxTexte;
    return formule;
}

// Maps both ends of the run through Origines and counts the typed characters between them, so
// signs that were added do not lengthen the result.
TPlageSaisie PlageSaisie(const TFormulePreparee& Formule, std::size_t Position,
                         std::size_t Longueur) {
    const std::size_t n = Formule.Texte.size();
    if (Position == 0) {
        Position = 1;
    }
    if (Position > n) {
        return {Formule.LongueurSaisie + 1, 0};
    }
    const std::size_t debut = Formule.Origines[Position - 1];
    if (Longueur == 0) {
        return {debut, 0};
    }
    // The end is held to the last character when Longueur runs past the text.
    const std::size_t dernier = std::min(Position + Longueur - 1, n) - 1; // from 0
    std::size_t fin = Formule.Origines[dernier];
    // A run that ends on a '*' put before a letter ends with the letter before it.
    if (dernier + 1 < n && Formule.Origines[dernier + 1] == fin && fin > debut) {
        // For "AXB" prepared as "A*X*B", a run of 2 from position 1 ends on a '*' whose origin is
        // 2, the same as the X after it; fin drops to 1 and only the A is covered. A run that is
        // just the '*' has fin equal to debut and keeps one character, the X.
        --fin;
    }
    return {debut, fin - debut + 1};
}

std::string MessageFormuleTropLongue() {
    // The literals are cut after the escapes because a \x escape takes in every hexadecimal digit
    // that follows: joined to "crits", \xA9 would swallow the c. Keep the cuts when rewording
    // these texts.
    return "Formule trop longue\xE2\x80\xAF: avec les produits \xC3\xA9"
           "crits (a*x), elle d\xC3\xA9"
           "passe 255 caract\xC3\xA8"
           "res.";
}

namespace {

// Whether the folded word could be a product of letters: letters only, and not beginning with a
// name Table knows ("SINX", "PIX" or "LNX" are a forgotten parenthesis or space).
bool PeutEtreUnProduit(std::string_view mot, const TTableSymboles* table) {
    if (mot.empty() ||
        !std::all_of(mot.begin(), mot.end(), [](char c) { return EstCapitale(c); })) {
        return false;
    }
    // Starts at two letters because a single known letter, X or a declared parameter, may well
    // begin a product. The last turn tests the whole word, so a known name is refused as well.
    for (std::size_t longueur = 2; longueur <= mot.size(); ++longueur) {
        if (EstConnu(mot.substr(0, longueur), table)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string ParametresAOffrir(std::string_view Mot, std::string_view Parametres,
                              const TTableSymboles* Table, std::string_view Fonctions) {
    // Nothing is offered if one letter of the word is impossible: creating the others would still
    // leave the word unknown.
    const std::string mot = Plie(Mot);
    if (!PeutEtreUnProduit(mot, Table) || mot.find('E') != std::string::npos ||
        mot.find_first_of(Plie(Fonctions)) != std::string::npos) {
        return {};
    }
    const std::string declarees = LettresDeclarees(Parametres);
    std::string offertes;
    for (const char c : mot) {
        // X and the letters already declared are valid in a product but need no creation, so they
        // are passed over rather than refusing the word.
        if (c != 'X' && declarees.find(c) == std::string::npos) {
            offertes += c;
        }
    }
    // unique removes neighbours only, hence the sort first: "BAB" gives "ABB", then "AB".
    std::sort(offertes.begin(), offertes.end());
    offertes.erase(std::unique(offertes.begin(), offertes.end()), offertes.end());
    return offertes;
}

std::string ParametresAOffrirFormule(const TFormulePreparee& Formule, std::size_t Position,
                                     std::size_t Longueur, std::string_view Parametres,
                                     const TTableSymboles* Table, std::string_view Fonctions) {
    const std::string_view texte = Formule.Texte;
    // Position 0 or one past the end designates no word; the test also protects the subtraction
    // and the substr below.
    if (Position == 0 || Position > texte.size()) {
        return {};
    }
    // The prepared text is analysed again so that the names have offsets in that text, the one
    // Position refers to.
    const TAnalyse analyse = Analyse(texte);
    // The reported position must be the first character of a name; one inside a name or on an
    // operator offers nothing.
    const auto signale = std::find_if(analyse.Noms.begin(), analyse.Noms.end(),
                                      [&](const TNom& nom) { return nom.Debut == Position - 1; });
    if (signale == analyse.Noms.end() || signale->Appel ||
        ParametresAOffrir(texte.substr(Position - 1, Longueur), Parametres, Table, Fonctions)
            .empty()) {
        return {};
    }
    // The reported word only decides whether there is an offer. The letters are then gathered over
    // all names that are not calls: "ax²+bx+c" gives A, B and C in turn, sorted and freed of
    // duplicates below.
    std::string offertes;
    for (const TNom& nom : analyse.Noms) {
        if (!nom.Appel) {
            offertes += ParametresAOffrir(texte.substr(nom.Debut, nom.Fin - nom.Debut), Parametres,
                                          Table, Fonctions);
        }
    }
    std::sort(offertes.begin(), offertes.end());
    offertes.erase(std::unique(offertes.begin(), offertes.end()), offertes.end());
    return offertes;
}

std::string TexteCreerParametres(std::string_view Lettres) {
    if (Lettres.empty()) {
        return {};
    }
    auto minuscule = [](char c) {
        const char plie = Majuscule(c);
        return EstCapitale(plie) ? static_cast<char>(plie - 'A' + 'a') : c;
    };
    // A single letter is treated apart because the loop below puts " et " before the last letter,
    // which would here be the first as well.
    if (Lettres.size() == 1) {
        return std::string("Cr\xC3\xA9"
                           "er le param\xC3\xA8"
                           "tre ") +
               minuscule(Lettres[0]);
    }
    std::string texte = "Cr\xC3\xA9"
                        "er les param\xC3\xA8"
                        "tres ";
    for (std::size_t i = 0; i < Lettres.size(); ++i) {
        // The last letter is tested first, so two letters give "a et b" without a comma and three
        // give "a, b et c".
        if (i + 1 == Lettres.size()) {
            texte += " et ";
        } else if (i > 0) {
            texte += ", ";
        }
        texte += minuscule(Lettres[i]);
    }
    return texte;
}

std::string ConseilExponentielle(std::string_view Mot) {
    if (Plie(Mot).find('E') == std::string::npos) {
        return {};
    }
    return "Pour l'exponentielle, \xC3\xA9"
           "crivez EXP(x).";
}

// The index of a character in Exposants is its digit, which is why the table must stay in order;
// the code points themselves do not follow one another, 1, 2 and 3 lying apart from the rest.
std::string ConseilPuissance(std::string_view Saisie, TPlageSaisie Plage) {
    // The superscript digits 0 to 9.
    constexpr char32_t Exposants[] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074,
                                      0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
    const auto chiffre = [&](char32_t c) -> int {
        const auto trouve = std::find(std::begin(Exposants), std::end(Exposants), c);
        return trouve == std::end(Exposants) ? -1 : static_cast<int>(trouve - Exposants);
    };
    // Plage counts characters while Saisie is UTF-8, so the text is decoded before being indexed.
    const std::u32string points = PointsDeCode(Saisie);
    if (Plage.Debut == 0 || Plage.Debut > points.size()) {
        return {};
    }
    const std::size_t debut = Plage.Debut - 1;
    const int premier = chiffre(points[debut]);
    // Only the first digit is tested against 2 and 3; inside the run they count as digits. "x¹²"
    // with Debut 2 starts on 1 and gives x^12.
    if (premier < 0 || premier == 2 || premier == 3) {
        return {};
    }
    std::string n;
    for (std::size_t i = debut; i < points.size() && chiffre(points[i]) >= 0; ++i) {
        n += static_cast<char>('0' + chiffre(points[i]));
    }
    return "Pour une puissance, \xC3\xA9"
           "crivez x^" +
           n + ".";
}

std::string ConseilNomDeFonction(std::string_view Mot, std::string_view Fonctions,
                                 const TTableSymboles* Table) {
    const std::string mot = Plie(Mot);
    if (!PeutEtreUnProduit(mot, Table)) {
        return {};
    }
    // For "gx" with G among Fonctions, the first match is the G, which MessageRefus writes back as
    // a small letter.
    const std::size_t lettre = mot.find_first_of(Plie(Fonctions));
    return lettre == std::string::npos ? std::string()
                                       : MessageRefus(TRefusParametre::NomDeFonction, mot[lettre]);
}

std::string MessageRefus(TRefusParametre Refus, char Nom) {
    // Only this refusal has a sentence that names the letter; the others go to the overload
    // without a name.
    if (Refus != TRefusParametre::NomDeFonction) {
        return MessageRefus(Refus);
    }
    const char capitale = Majuscule(Nom);
    const char lettre = EstCapitale(capitale) ? static_cast<char>(capitale - 'A' + 'a') : Nom;
    return std::string(1, lettre) + " est le nom d'une fonction.";
}

std::string MessageRefus(TRefusParametre Refus) {
    switch (Refus) {
    case TRefusParametre::Aucun:
        return {};
    case TRefusParametre::NomIncorrect:
        return "Un param\xC3\xA8"
               "tre est une seule lettre.";
    case TRefusParametre::NomVariable:
        return "x est la variable\xE2\x80\xAF: ce ne peut pas \xC3\xAA"
               "tre un param\xC3\xA8"
               "tre.";
    case TRefusParametre::NomExponentielle:
        return "e ne peut pas \xC3\xAA"
               "tre un param\xC3\xA8"
               "tre. Pour l'exponentielle, \xC3\xA9"
               "crivez EXP(x).";
    case TRefusParametre::DejaDeclare:
        return "Ce param\xC3\xA8"
               "tre existe d\xC3\xA9"
               "j\xC3\xA0"
               ".";
    case TRefusParametre::Inconnu:
        return "Ce param\xC3\xA8"
               "tre n'existe pas.";
    case TRefusParametre::BornesIncorrectes:
        return "Le minimum doit \xC3\xAA"
               "tre inf\xC3\xA9"
               "rieur au maximum.";
    case TRefusParametre::PasIncorrect:
        return "Le pas doit \xC3\xAA"
               "tre strictement positif.";
    case TRefusParametre::ValeurIncorrecte:
        return "Valeur incorrecte.";
    case TRefusParametre::NomDeFonction:
        return "Cette lettre est le nom d'une fonction.";
    }
    return {};
}

// Names are stored folded, so folding the one asked for is enough to accept either case. The
// pointer leads into the vector: adding or removing a parameter may invalidate it.
TParametre* TListeParametres::FCherche(char Nom) {
    const char nom = Majuscule(Nom);
    const auto trouve = std::find_if(FParametres.begin(), FParametres.end(),
                                     [&](const TParametre& p) { return p.Nom == nom; });
    return trouve == FParametres.end() ? nullptr : &*trouve;
}

const TParametre* TListeParametres::Cherche(char Nom) const {
    // The const_cast only shares the search: FCherche changes nothing, and the result goes out as
    // a pointer to const.
    return const_cast<TListeParametres*>(this)->FCherche(Nom);
}

// Checks come before any change, so a refusal leaves the list as it was. The refusals keep the
// rules the rest relies on: a capital other than X and E, present once, with a finite value.
TRefusParametre TListeParametres::Ajoute(char Nom, double Valeur) {
    const char nom = Majuscule(Nom);
    if (!EstCapitale(nom)) {
        return TRefusParametre::NomIncorrect;
    }
    if (nom == 'X') {
        return TRefusParametre::NomVariable;
    }
    if (nom == 'E') {
        return TRefusParametre::NomExponentielle;
    }
    if (FCherche(nom) != nullptr) {
        return TRefusParametre::DejaDeclare;
    }
    if (!std::isfinite(Valeur)) {
        return TRefusParametre::ValeurIncorrecte;
    }
    TParametre parametre{nom};
    parametre.Valeur = Valeur;
    // 12 turns the default range into -5..12, and -7 into -7..5. Minimum thus stays below Maximum
    // and the value lies within, as std::clamp needs later.
    parametre.Minimum = std::min(parametre.Minimum, Valeur);
    parametre.Maximum = std::max(parametre.Maximum, Valeur);
    FParametres.push_back(parametre);
    return TRefusParametre::Aucun;
}

TRefusParametre TListeParametres::Retire(char Nom) {
    const TParametre* parametre = FCherche(Nom);
    if (parametre == nullptr) {
        return TRefusParametre::Inconnu;
    }
    FParametres.erase(FParametres.begin() + (parametre - FParametres.data()));
    return TRefusParametre::Aucun;
}

TRefusParametre TListeParametres::SetValeur(char Nom, double Valeur) {
    TParametre* parametre = FCherche(Nom);
    if (parametre == nullptr) {
        return TRefusParametre::Inconnu;
    }
    if (!std::isfinite(Valeur)) {
        return TRefusParametre::ValeurIncorrecte;
    }
    // Clamps to the range in force now, so when both change, SetBornes has to be called first for
    // a value outside the old range to be kept.
    parametre->Valeur = std::clamp(Valeur, parametre->Minimum, parametre->Maximum);
    return TRefusParametre::Aucun;
}

TRefusParametre TListeParametres::SetBornes(char Nom, double Minimum, double Maximum) {
    TParametre* parametre = FCherche(Nom);
    if (parametre == nullptr) {
        return TRefusParametre::Inconnu;
    }
    // Negating the comparison refuses equal bounds along with reversed ones; Decoupe can then
    // divide a range that is above zero.
    if (!std::isfinite(Minimum) || !std::isfinite(Maximum) || !(Minimum < Maximum)) {
        return TRefusParametre::BornesIncorrectes;
    }
    parametre->Minimum = Minimum;
    parametre->Maximum = Maximum;
    parametre->Valeur = std::clamp(parametre->Valeur, Minimum, Maximum);
    return TRefusParametre::Aucun;
}

TRefusParametre TListeParametres::SetPas(char Nom, double Pas) {
    TParametre* parametre = FCherche(Nom);
    if (parametre == nullptr) {
        return TRefusParametre::Inconnu;
    }
    // A step larger than the range is accepted; Decoupe then keeps a single position, from Minimum
    // to Maximum.
    if (!std::isfinite(Pas) || !(Pas > 0)) {
        return TRefusParametre::PasIncorrect;
    }
    parametre->Pas = Pas;
    return TRefusParametre::Aucun;
}

namespace {

// The decimals a number is written with, up to 12: 0.25 has 2, 3 has 0, 1/3 has 12.
int Decimales(long double x) {
    long double p = 1;
    for (int d = 0; d < 12; ++d, p *= 10) {
        const long double v = x * p;
        // A decimal such as 0.1 has no exact binary form, so its product by a power of ten may
        // miss the integer by a little; the tolerance accepts it as whole.
        if (std::fabs(v - std::round(v)) <= 1e-9L * std::max(1.0L, std::fabs(v))) {
            return d;
        }
    }
    return 12;
}

// How a parameter's range is cut: Positions positions of Pas steps each, or equal parts.
struct TDecoupe {
    int Positions = 1;
    long double PasParPosition = 0; // in units of the parameter; 0: equal parts
    int Decimales = 0;
};

// With the default -5..5 and step 0.1 there are 100 steps and as many positions. For 0..5000 at
// 0.1 the 50000 steps exceed the limit, so a position spans 5 steps, 0.5, and there are 10000. For
// 0..1 at 0.3 the 3.33 steps round up to 4 positions, the last one shorter.
TDecoupe Decoupe(const TParametre& p) {
    const long double etendue = static_cast<long double>(p.Maximum) - p.Minimum;
    const long double pas = p.Pas;
    const long double nombre = etendue / pas;
    TDecoupe d;
    // Written as negations so that a NaN or an infinite count also lands here. PasParPosition
    // stays 0, which tells the two conversions below to use equal parts.
    if (!(etendue > 0) || !(pas > 0) || !(nombre <= 1e15L)) {
        d.Positions = PositionsCurseurMax;
        return d;
    }
    // Without the small subtraction, a quotient a hair above a whole number would be rounded up to
    // one step or position too many.
    const long double parPosition = std::max(1.0L, std::ceil(nombre / PositionsCurseurMax - 1e-9L));
    const long double positions = std::ceil(nombre / parPosition - 1e-9L);
    d.Positions = std::clamp(EntierBorne<int>(positions), 1, PositionsCurseurMax);
    d.PasParPosition = parPosition * pas;
    d.Decimales = std::max(Decimales(p.Minimum), Decimales(pas));
    return d;
}

} // namespace

int PositionsParametre(const TParametre& P) {
    return Decoupe(P).Positions;
}

// The ends are returned directly, without arithmetic, so the bounds are reached exactly even when
// the last position is a shorter one.
double ValeurALaPosition(const TParametre& P, int Position) {
    const TDecoupe d = Decoupe(P);
    if (Position <= 0) {
        return P.Minimum;
    }
    if (Position >= d.Positions) {
        return P.Maximum;
    }
    long double v = 0;
    if (d.PasParPosition == 0) {
        const long double t = static_cast<long double>(Position) / d.Positions;
        // Weighting the two bounds avoids computing their difference, which may exceed the doubles
        // for a very wide range.
        v = P.Minimum * (1 - t) + P.Maximum * t;
    } else {
        v = P.Minimum + Position * d.PasParPosition;
        long double echelle = 1;
        for (int k = 0; k < d.Decimales; ++k) {
            echelle *= 10;
        }
        // From -5 by 0.1, position 83 gives about 3.3; scaled by 10 and rounded it is 33, hence
        // 3.3 without stray digits. Above 10^15 the scaled value nears the limit of the integers a
        // double holds exactly, so it is left unrounded.
        if (std::fabs(v * echelle) < 1e15L) {
            v = std::round(v * echelle) / echelle;
        }
    }
    // Rounding to the decimals may step just outside the range; this brings it back.
    return std::clamp(static_cast<double>(v), P.Minimum, P.Maximum);
}

int PositionDeLaValeur(const TParametre& P, double Valeur) {
    const TDecoupe d = Decoupe(P);
    // The negated comparison also sends a NaN to position 0.
    if (!(Valeur > P.Minimum)) {
        return 0;
    }
    if (!(Valeur < P.Maximum)) {
        return d.Positions;
    }
    // Inverts the formula ValeurALaPosition used, with the same choice between equal parts and
    // steps; both call Decoupe, so they agree on the positions.
    const long double depuis = static_cast<long double>(Valeur) - P.Minimum;
    const long double k =
        d.PasParPosition == 0
            ? depuis / (static_cast<long double>(P.Maximum) - P.Minimum) * d.Positions
            : depuis / d.PasParPosition;
    return std::clamp(ArrondiBorne<int>(k), 0, d.Positions);
}

std::string TListeParametres::Lettres() const {
    std::string lettres;
    for (const TParametre& parametre : FParametres) {
        lettres += parametre.Nom;
    }
    return lettres;
}

std::unique_ptr<TTableSymboles> TListeParametres::CreeTableParametres() const {
    std::unique_ptr<TTableSymboles> table = CreeTable();
    if (!table) {
        return nullptr;
    }
    DefinitVariable("X", 0, table.get());
    // The definition's outcome is judged by looking the name up again. On failure the unique_ptr
    // releases the partly filled table and the caller gets null, not a table lacking some
    // parameters.
    if (CherchePlie("X", table.get()) == nullptr) {
        return nullptr;
    }
    for (const TParametre& parametre : FParametres) {
        const char nom[] = {parametre.Nom, '\0'};
        DefinitVariable(nom, parametre.Valeur, table.get());
        if (CherchePlie(nom, table.get()) == nullptr) {
            return nullptr;
        }
    }
    return table;
}

// Meant for a table made by CreeTableParametres from the same letters; after a parameter is added,
// a new table is needed. The outcome is not looked up here, unlike there.
void TListeParametres::DefinitValeurs(TTableSymboles& Table) const {
    for (const TParametre& parametre : FParametres) {
        const char nom[] = {parametre.Nom, '\0'};
        DefinitVariable(nom, parametre.Valeur, &Table);
    }
}

TOptionParametre LitOptionParametre(std::string_view Texte) {
    TOptionParametre option;
    const auto cite = [](std::string_view texte) {
        return "\xC2\xAB\xE2\x80\xAF" + std::string(texte) + "\xE2\x80\xAF\xC2\xBB";
    };
    // The first '=' separates the parts, so a second one stays in the value and is judged by the
    // number reading.
    const std::size_t egal = Texte.find('=');
    if (egal == std::string_view::npos) {
        option.Erreur = "--param attend lettre=valeur\xE2\x80\xAF: " + cite(Texte);
        return option;
    }
    const std::string_view nom = Texte.substr(0, egal);
    const std::string_view valeur = Texte.substr(egal + 1);
    // Tests the character as typed, before folding, so a small accented letter that Majuscule
    // would fold is not taken for a name.
    const bool lettre =
        nom.size() == 1 && ((nom[0] >= 'a' && nom[0] <= 'z') || EstCapitale(nom[0]));
    if (!lettre) {
        option.Erreur = "nom de param\xC3\xA8"
                        "tre incorrect pour --param\xE2\x80\xAF: " +
                        cite(nom) + " (une seule lettre)";
        return option;
    }
    const char capitale = Majuscule(nom[0]);
    if (capitale == 'X') {
        option.Erreur = "--param\xE2\x80\xAF: x est la variable, pas un param\xC3\xA8"
                        "tre";
        return option;
    }
    if (capitale == 'E') {
        option.Erreur = "--param\xE2\x80\xAF: e ne peut pas \xC3\xAA"
                        "tre un param\xC3\xA8"
                        "tre (pour l'exponentielle, \xC3\xA9"
                        "crivez EXP(x))";
        return option;
    }
    const TConversionReel lu = LitReelSaisi(valeur);
    // Position is 0 when the whole value was read; otherwise the typed text is quoted in the
    // error.
    if (lu.Position != 0) {
        option.Erreur =
            "nombre incorrect pour --param " + std::string(nom) + "\xE2\x80\xAF: " + cite(valeur);
        return option;
    }
    // Filled in only once every check has passed, so Nom stays 0 whenever Erreur is set.
    option.Nom = capitale;
    option.Valeur = lu.Valeur;
    return option;
}
