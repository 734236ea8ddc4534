/*
 * Turns the kept settings into short texts stored under slash-separated keys, and back. Reading
 * passes one TLecteur from function to function: it counts the lookups and raises a shared damage
 * flag when a value is refused, while the caller falls back on a default. Order matters there,
 * since parameters come before functions and functions before the keys that name one, each step
 * being checked against the session filled so far. Writing empties the store first, then lays down
 * the same keys the readers look for, so a key changed on one side must change on the other. The
 * schema is not a hand-kept list: it comes from running the writer on two sample sessions into a
 * store held in memory.
 */
#include "app/modele/Reglages.h"

#include "app/modele/Ini.h"
#include "app/modele/Modele.h"
#include "engine/Lexique.h"
#include "platform/Conversion.h"
#include "platform/Cp1252Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace {

// --- Texts of the values

std::string Texte(double v) {
    // Without a format or precision, to_chars gives the shortest text that reads back as the same
    // double, whatever the locale: 0.1 becomes "0.1". That text has at most 24 characters, so 32
    // are enough and the error code is not looked at.
    char texte[32];
    const auto fin = std::to_chars(texte, texte + sizeof texte, v).ptr;
    return std::string(texte, fin);
}

// An int passed to Texte would be ambiguous between this overload and the one for double, which is
// why the callers use std::to_string for integers.
std::string Texte(bool v) {
    return v ? "true" : "false";
}

std::optional<double> Reel(const std::string& texte) {
    const TConversionReel lu = ConvertitReel(texte);
    // A Position other than 0 counts as a refusal. Infinities and NaN are refused here too, so the
    // range checks further on compare finite numbers only.
    if (lu.Position != 0 || !std::isfinite(lu.Valeur)) {
        return std::nullopt;
    }
    return lu.Valeur;
}

std::optional<int> Entier(const std::string& texte) {
    int v = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
    // from_chars stops at the first character it cannot use, so the end is compared as well:
    // "12px" yields 12 but is refused. An empty text, a leading space or a leading "+" is refused,
    // as is a number too large for an int.
    if (erreur != std::errc() || fin != texte.data() + texte.size()) {
        return std::nullopt;
    }
    return v;
}

// The match is exact, in step with what Texte(bool) writes: "True" or "1" gives nothing, which
// Valeur then reports as damage.
std::optional<bool> Booleen(const std::string& texte) {
    if (texte == "true") {
        return true;
    }
    if (texte == "false") {
        return false;
    }
    return std::nullopt;
}

char Minuscule(char nom) {
    return nom >= 'A' && nom <= 'Z' ? static_cast<char>(nom - 'A' + 'a') : nom;
}

// Entries are numbered from 1: CleDe("fonctions", 2, "nom") gives "fonctions/2/nom".
std::string CleDe(const std::string& groupe, int i, const char* champ) {
    return groupe + "/" + std::to_string(i) + "/" + champ;
}

// --- Reading, one key at a time: a key present whose value is refused marks the file damaged.

class TLecteur {
public:
    // Both arguments are kept by reference, so the store and the report must outlive the reader.
    TLecteur(const TMagasinReglages& Magasin, TBilanReglages& Bilan)
        : FMagasin(Magasin), FBilan(Bilan) {}

    std::optional<std::string> Texte(const std::string& cle) {
        // Counted before the lookup, so a missing key counts as much as a present one.
        ++FBilan.Lectures;
        return FMagasin.Lit(cle);
    }
    std::optional<std::string> Octets(const std::string& cle) {
        ++FBilan.Lectures;
        return FMagasin.LitOctets(cle);
    }
    void Abime() { FBilan.Abime = true; }

    // The value of Cle as Lire reads it, when Accepte takes it; a value present but refused is
    // dropped, and said so.
    template <class T>
    std::optional<T> Valeur(const std::string& cle,
                            const std::function<std::optional<T>(const std::string&)>& lire,
                            const std::function<bool(const T&)>& accepte = {}) {
        const std::optional<std::string> texte = Texte(cle);
        // A missing key is no damage: the caller gets nothing and the flag stays as it was. Only a
        // text that is there and refused reaches Abime below.
        if (!texte) {
            return std::nullopt;
        }
        std::optional<T> v = lire(*texte);
        // The parse result is tested before it is dereferenced, and an empty accepte means that
        // every parsed value will do; calling an empty std::function would throw.
        if (!v || (accepte && !accepte(*v))) {
            Abime();
            return std::nullopt;
        }
        return v;
    }
    // The leading :: reaches the free parser, which the member of the same name hides inside the
    // class.
    std::optional<bool> Booleen(const std::string& cle) { return Valeur<bool>(cle, ::Booleen); }
    std::optional<double> Reel(const std::string& cle,
                               const std::function<bool(const double&)>& accepte = {}) {
        return Valeur<double>(cle, ::Reel, accepte);
    }
    // Both ends are included, and a number outside them is dropped and flagged rather than brought
    // back into the range.
    std::optional<int> Entier(const std::string& cle, int minimum, int maximum) {
        return Valeur<int>(cle, ::Entier,
                           [=](const int& v) { return v >= minimum && v <= maximum; });
    }
    // A text as the boxes hold it.
    std::optional<std::string> Saisie(const std::string& cle) {
        // The first function lets every text through, so SaisieValide alone decides.
        return Valeur<std::string>(
            cle, [](const std::string& t) { return std::optional<std::string>(t); },
            [](const std::string& t) { return SaisieValide(t); });
    }

    // The count of a list, capped at Maximum: a count that is not one, or beyond, is ignored
    // (the entries are then looked for up to Maximum). Complet: the count could be trusted.
    int Taille(const std::string& groupe, int maximum, bool& complet) {
        complet = true;
        const std::optional<std::string> texte = Texte(groupe + "/size");
        // No count means an empty list, not a damaged one: complet stays true and no entry is
        // looked for.
        if (!texte) {
            return 0;
        }
        const std::optional<int> n = ::Entier(*texte);
        // With a maximum of 8, "3" gives 3, while "9", "-1" and "abc" all give 8 with complet set
        // to false. The number of lookups thus stays bounded whatever the text says.
        if (n && *n >= 0 && *n <= maximum) {
            return *n;
        }
        Abime();
        complet = false;
        return maximum;
    }

private:
    const TMagasinReglages& FMagasin;
    TBilanReglages& FBilan;
};

// --- The frame: the first start's, each key read over it, the whole then checked

struct TCleRepere {
    const char* Nom;
    double TRepere::*Reel; // null: an enumeration, from 0 to Maximum
    int Maximum;
    // Strict counts only when Positif is true; for a real, Maximum is not read.
    bool Positif; // a real above 0 (Strict) or not below
    bool Strict;
};

// LitRepere and EcritRepere both walk this table, so a new real needs only a row. A new
// enumeration also needs its own branch in both, because any name other than "mode" and "grille"
// is taken as the axes. The vertical graduation step is optional, not a plain double member, and
// is handled apart.
const TCleRepere ClesRepere[] = {
    {"mode", nullptr, 2, false, false},
    {"xmin", &TRepere::Xmin, 0, false, false},
    {"xmax", &TRepere::Xmax, 0, false, false},
    {"ymin", &TRepere::Ymin, 0, false, false},
    {"ymax", &TRepere::Ymax, 0, false, false},
    {"pixelsPourX", &TRepere::PixelsPourX, 0, true, true},
    {"pasGradu", &TRepere::PasGradu, 0, true, false},
    {"grille", nullptr, 2, false, false},
    {"axes", nullptr, 3, false, false},
};

std::optional<TRepere> LitRepere(TLecteur& l, const std::string& groupe) {
    // Starting from a full frame lets a missing or refused key keep a usable value while the
    // others are still taken.
    TRepere r = RepereDeDepart();
    bool present = false;
    for (const TCleRepere& cle : ClesRepere) {
        const std::string nom = groupe + "/" + cle.Nom;
        if (cle.Reel != nullptr) {
            const auto accepte = [&cle](const double& v) {
                // So pixelsPourX refuses 0, pasGradu accepts it, and xmin takes any finite number,
                // negative ones included.
                return !cle.Positif || (cle.Strict ? v > 0 : v >= 0);
            };
            if (const std::optional<double> v = l.Reel(nom, accepte)) {
                r.*cle.Reel = *v;
                present = true;
            }
            continue;
        }
        // The cast to the enumeration further down relies on this range check, so Maximum must
        // stay the last value of the enumeration.
        const std::optional<int> v = l.Entier(nom, 0, cle.Maximum);
        if (!v) {
            continue;
        }
        present = true;
        const std::string_view champ = cle.Nom;
        if (champ == "mode") {
            r.Repere = static_cast<TModeRepere>(*v);
        } else if (champ == "grille") {
            r.Grille = static_cast<TGrilleRepere>(*v);
        } else {
            r.Axes = static_cast<TAxesRepere>(*v);
        }
    }
    if (const std::optional<double> v =
            l.Reel(groupe + "/pasGraduY", [](const double& v) { return v >= 0; })) {
        r.PasGraduY = *v;
        present = true;
    }
    // Nothing usable was found, which differs from a frame equal to the default: LitSeance then
    // leaves the confirmed frame empty instead of inventing one.
    if (!present) {
        return std::nullopt;
    }
    // Values that pass one by one may not go together, such as a lower bound and an upper bound
    // read from separate keys. The whole frame is then given up, not just one key.
    if (!RepereValide(r)) {
        l.Abime();
        return std::nullopt;
    }
    return r;
}

void EcritRepere(const TRepere& r, const std::string& groupe, TMagasinReglages& m) {
    for (const TCleRepere& cle : ClesRepere) {
        const std::string nom = groupe + "/" + cle.Nom;
        const std::string_view champ = cle.Nom;
        if (cle.Reel != nullptr) {
            m.Ecrit(nom, Texte(r.*cle.Reel));
        } else {
            const int v = champ == "mode"     ? static_cast<int>(r.Repere)
                          : champ == "grille" ? static_cast<int>(r.Grille)
                                              : static_cast<int>(r.Axes);
            m.Ecrit(nom, std::to_string(v));
        }
    }
    // An unset step leaves no key at all, rather than a text that would stand for "none".
    if (r.PasGraduY) {
        m.Ecrit(groupe + "/pasGraduY", Texte(*r.PasGraduY));
    }
}

// --- The lists: "groupe/size", then "groupe/1/champ", "groupe/2/champ"...

constexpr char CleGeometrie[] = "fenetre/geometrie";

// The saved parameters, each as the panel would take it: a letter given once, not f, the list's
// defaults for a missing or refused bound or step, the value clamped into its
// range.
std::vector<TParametre> LitParametres(TLecteur& l) {
    bool complet = true;
    // The count only limits the loop; each entry must still prove itself, and a refused one does
    // not stop those after it.
    const int n = l.Taille("parametres", static_cast<int>(NombreParametresMax), complet);
    TListeParametres liste;
    for (int i = 1; i <= n; ++i) {
        const std::optional<std::string> nom = l.Texte(CleDe("parametres", i, "nom"));
        const std::optional<double> valeur = l.Reel(CleDe("parametres", i, "valeur"));
        if (!nom) {
            // With a trusted count, an entry without a name is a hole in the list and so damage.
            // With an untrusted one the loop runs up to the maximum, where missing entries are
            // expected.
            if (complet) {
                l.Abime();
            }
            continue;
        }
        // f always exists; a further function of the same name gives way when read.
        const char lettre = nom->size() == 1 ? Majuscule((*nom)[0]) : '\0';
        // The order of the tests matters: the value must exist before it is dereferenced, and
        // Ajoute, which changes the list, runs only once the other two have passed.
        if (!valeur || lettre == 'F' || liste.Ajoute(lettre, *valeur) != TRefusParametre::Aucun) {
            l.Abime();
            continue;
        }
        const std::optional<double> minimum = l.Reel(CleDe("parametres", i, "min"));
        const std::optional<double> maximum = l.Reel(CleDe("parametres", i, "max"));
        // The bounds go in as a pair. If only one is usable it is ignored and flagged; if both are
        // missing, the list's own bounds stay and nothing is flagged.
        if (minimum && maximum &&
            liste.SetBornes(lettre, *minimum, *maximum) != TRefusParametre::Aucun) {
            l.Abime();
        } else if (minimum.has_value() != maximum.has_value()) {
            l.Abime();
        }
        if (const std::optional<double> pas = l.Reel(CleDe("parametres", i, "pas"))) {
            if (liste.SetPas(lettre, *pas) != TRefusParametre::Aucun) {
                l.Abime();
            }
        }
        // Set again once the bounds and step are in place, since Ajoute received the value before
        // the saved range was known.
        liste.SetValeur(lettre, *valeur);
    }
    return liste.Parametres();
}

// The bounds are written together, as LitParametres needs both to use either. The letter goes out
// in lower case and is raised again on reading.
void EcritParametres(const std::vector<TParametre>& parametres, TMagasinReglages& m) {
    m.Ecrit("parametres/size", std::to_string(parametres.size()));
    for (std::size_t k = 0; k < parametres.size(); ++k) {
        const TParametre& p = parametres[k];
        const int i = static_cast<int>(k) + 1;
        m.Ecrit(CleDe("parametres", i, "nom"), std::string(1, Minuscule(p.Nom)));
        m.Ecrit(CleDe("parametres", i, "valeur"), Texte(p.Valeur));
        m.Ecrit(CleDe("parametres", i, "min"), Texte(p.Minimum));
        m.Ecrit(CleDe("parametres", i, "max"), Texte(p.Maximum));
        m.Ecrit(CleDe("parametres", i, "pas"), Texte(p.Pas));
    }
}

// The colour, line style and visibility of a function under Prefixe ("fenetre/",
// "fonctions/2/"), each over the defaults of its name.
void LitStyle(TLecteur& l, const std::string& prefixe, TSeanceFonction& f) {
    // f.Nom must be set before the call, because the default colour and line style are looked up
    // from it.
    f.Couleur = CouleurParDefaut(f.Nom);
    f.Trait = TraitParDefaut(f.Nom);
    const auto couleur = [](const std::string& texte) {
        TCouleur lue;
        return LitCouleur(texte, lue) ? std::optional<TCouleur>(lue) : std::nullopt;
    };
    if (const std::optional<TCouleur> c = l.Valeur<TCouleur>(prefixe + "couleur", couleur)) {
        f.Couleur = *c;
    }
    const auto trait = [](const std::string& texte) { return TraitNomme(texte); };
    if (const std::optional<TTrait> t = l.Valeur<TTrait>(prefixe + "trait", trait)) {
        f.Trait = *t;
    }
    // A function whose key is missing or refused is shown, so a bad value cannot hide a curve.
    f.Visible = l.Booleen(prefixe + "visible").value_or(true);
}

void EcritStyle(const TSeanceFonction& f, const std::string& prefixe, TMagasinReglages& m) {
    // Colour and line style only when chosen: a renamed function takes those of its new name.
    if (f.Couleur != CouleurParDefaut(f.Nom)) {
        m.Ecrit(prefixe + "couleur", TexteCouleur(f.Couleur));
    }
    if (f.Trait != TraitParDefaut(f.Nom)) {
        m.Ecrit(prefixe + "trait", NomTrait(f.Trait));
    }
    // Written even when true, unlike the two above. Their missing keys lose nothing, as LitStyle
    // starts from the same defaults.
    m.Ecrit(prefixe + "visible", Texte(f.Visible));
}

// The further functions: each a name of g h k l m n p given once that no parameter uses, and a
// text as the boxes hold it. Without the list, the g of older settings.
void LitFonctions(TLecteur& l, TSeance& s) {
    // Tests against the session as it stands at the call, so a name taken by an earlier entry is
    // refused to a later one. Parameter letters are lowered before the comparison because the
    // session holds them in upper case.
    const auto libre = [&s](char nom) {
        const bool fonction = std::any_of(s.Fonctions.begin(), s.Fonctions.end(),
                                          [nom](const TSeanceFonction& f) { return f.Nom == nom; });
        const bool parametre =
            std::any_of(s.Parametres.begin(), s.Parametres.end(),
                        [nom](const TParametre& p) { return Minuscule(p.Nom) == nom; });
        // The + 1 skips the first name of NomsFonctions, which no entry of the list may therefore
        // take.
        return std::string_view(NomsFonctions + 1).find(nom) != std::string_view::npos &&
               !fonction && !parametre;
    };
    bool complet = true;
    // One less than the maximum, because the function at the front of the session is stored under
    // "fenetre/" and not in this list.
    const int n = l.Taille("fonctions", static_cast<int>(NombreFonctionsMax) - 1, complet);
    for (int i = 1; i <= n; ++i) {
        const std::optional<std::string> nom = l.Texte(CleDe("fonctions", i, "nom"));
        const std::optional<std::string> formule = l.Saisie(CleDe("fonctions", i, "formule"));
        // An entry missing altogether is passed over only when the count was not trusted; with
        // just one of its two keys present it goes on to be refused below.
        if (!nom && !formule && !complet) {
            continue;
        }
        // The size is checked before the first character is read, and the formula must have passed
        // Saisie; an entry failing any of these tests is dropped whole.
        if (!nom || nom->size() != 1 || !formule || !libre((*nom)[0])) {
            l.Abime();
            continue;
        }
        TSeanceFonction f;
        f.Nom = (*nom)[0];
        f.Saisie = *formule;
        LitStyle(l, "fonctions/" + std::to_string(i) + "/", f);
        s.Fonctions.push_back(std::move(f));
    }
    // The list is written beside g's own key, which older settings hold alone.
    if (s.Fonctions.size() == 1) {
        // Reached when no entry was kept, whether the list was missing, empty or refused
        // throughout. An empty text here is ignored without being flagged.
        const std::optional<std::string> g = l.Saisie("fenetre/g");
        if (g && !g->empty() && libre('g')) {
            // This key has no style keys beside it, so the defaults for g are used and the curve
            // is shown.
            s.Fonctions.push_back({'g', *g, CouleurParDefaut('g'), TraitParDefaut('g'), true});
        }
    }
}

// The name of a function of S at Cle, when it is one.
std::optional<char> LitNom(TLecteur& l, const std::string& cle, const TSeance& s) {
    // The functions must already be in s: the name "k" is refused and flagged when the session has
    // no function k. A text longer than one character fails earlier, in the parser.
    return l.Valeur<char>(
        cle,
        [](const std::string& t) {
            return t.size() == 1 ? std::optional<char>(t[0]) : std::optional<char>();
        },
        [&s](const char& nom) {
            return std::any_of(s.Fonctions.begin(), s.Fonctions.end(),
                               [nom](const TSeanceFonction& f) { return f.Nom == nom; });
        });
}

void LitEtude(TLecteur& l, TSeance& s) {
    TPanneauEtude& p = s.Panneau;
    // The fallbacks here are the values s already holds, so a bad key leaves its field as TSeance
    // set it up.
    p.Ouvert = l.Booleen("etude/ouvert").value_or(p.Ouvert);
    if (const std::optional<int> onglet = l.Entier("etude/onglet", 0, NombreOngletsEtude - 1)) {
        p.Onglet = static_cast<TOngletEtude>(*onglet);
    }
    const std::optional<double> de = l.Reel("etude/de");
    const std::optional<double> a = l.Reel("etude/a");
    // The two ends are judged together. A lone end, or a pair that IntervalleEtudeValide refuses,
    // leaves the interval untouched and is flagged; no end at all is not.
    if (de && a && IntervalleEtudeValide({*de, *a})) {
        p.Intervalle = TIntervalleEtude{*de, *a};
    } else if (de || a) {
        l.Abime();
    }
    p.H = l.Reel("etude/h", [](const double& h) { return HValide(h); }).value_or(p.H);
    s.Etudiee = LitNom(l, "etude/fonction", s).value_or(s.Etudiee);
    const std::optional<char> a1 = LitNom(l, "etude/positionA", s);
    const std::optional<char> b1 = LitNom(l, "etude/positionB", s);
    // A comparison needs two different functions: "f" with "g" is taken, while "f" with "f" or "f"
    // alone is dropped and flagged, and neither field changes.
    if (a1 && b1 && *a1 != *b1) {
        s.CompareeA = *a1;
        s.CompareeB = *b1;
    } else if (a1 || b1) {
        l.Abime();
    }
}

TSeance LitSeance(TLecteur& l) {
    TSeance s;
    // The parameters first: no function may take their letters.
    s.Parametres = LitParametres(l);
    TSeanceFonction& f = s.Fonctions.front();
    // The front function already exists in a new TSeance, so its formula and style are read over
    // it instead of being appended.
    f.Saisie = l.Saisie("fenetre/formule").value_or(f.Saisie);
    LitStyle(l, "fenetre/", s.Fonctions.front());
    LitFonctions(l, s);
    s.Xm = l.Reel("fenetre/xM").value_or(s.Xm);
    s.Tangente = l.Booleen("fenetre/tangente").value_or(s.Tangente);
    // Comes after LitFonctions, since the point may sit on any function just read, not only on the
    // front one.
    s.FonctionM = LitNom(l, "fenetre/pointM", s).value_or(s.FonctionM);
    s.Repere = LitRepere(l, "repere").value_or(s.Repere);
    // No value_or here, unlike the line before: without a usable frame the confirmed one stays
    // empty.
    s.RepereConfirme = LitRepere(l, "repereConfirme");
    s.Classe = l.Booleen("affichage/classe").value_or(s.Classe);
    LitEtude(l, s);
    if (RefusSeance(s)) {
        // Each value was checked on its own; what is left cannot be refused. Should it be, the
        // first start rather than a session the model would not take.
        l.Abime();
        return TSeance{};
    }
    return s;
}

void EcritSeance(const TSeance& s, TMagasinReglages& m) {
    const TSeanceFonction& f = s.Fonctions.front();
    m.Ecrit("fenetre/formule", f.Saisie);
    EcritStyle(f, "fenetre/", m);
    m.Ecrit("fenetre/xM", Texte(s.Xm));
    m.Ecrit("fenetre/tangente", Texte(s.Tangente));
    m.Ecrit("fenetre/pointM", std::string(1, s.FonctionM));
    EcritRepere(s.Repere, "repere", m);
    if (s.RepereConfirme) {
        EcritRepere(*s.RepereConfirme, "repereConfirme", m);
    }
    m.Ecrit("affichage/classe", Texte(s.Classe));
    // The front function is left out of the count. Starting the loop at 1 then makes the index
    // equal the key number, so Fonctions[1] goes to "fonctions/1/".
    m.Ecrit("fonctions/size", std::to_string(s.Fonctions.size() - 1));
    for (std::size_t k = 1; k < s.Fonctions.size(); ++k) {
        const TSeanceFonction& g = s.Fonctions[k];
        const int i = static_cast<int>(k);
        m.Ecrit(CleDe("fonctions", i, "nom"), std::string(1, g.Nom));
        m.Ecrit(CleDe("fonctions", i, "formule"), g.Saisie);
        EcritStyle(g, "fonctions/" + std::to_string(i) + "/", m);
        if (g.Nom == 'g') {
            m.Ecrit("fenetre/g", g.Saisie); // where older settings look for g
        }
    }
    EcritParametres(s.Parametres, m);
    const TPanneauEtude& p = s.Panneau;
    m.Ecrit("etude/ouvert", Texte(p.Ouvert));
    m.Ecrit("etude/onglet", std::to_string(static_cast<int>(p.Onglet)));
    if (p.Intervalle) {
        m.Ecrit("etude/de", Texte(p.Intervalle->De));
        m.Ecrit("etude/a", Texte(p.Intervalle->A));
    }
    m.Ecrit("etude/h", Texte(p.H));
    m.Ecrit("etude/fonction", std::string(1, s.Etudiee));
    // Zero in CompareeB means that no pair is chosen; neither key is then written, since LitEtude
    // would flag one without the other.
    if (s.CompareeB != 0) {
        m.Ecrit("etude/positionA", std::string(1, s.CompareeA));
        m.Ecrit("etude/positionB", std::string(1, s.CompareeB));
    }
}

std::vector<std::string> LitRecents(TLecteur& l) {
    bool complet = true;
    const int n = l.Taille("recents", static_cast<int>(NombreRecentsMax), complet);
    std::vector<std::string> recents;
    for (int i = 1; i <= n; ++i) {
        const std::optional<std::string> chemin = l.Valeur<std::string>(
            CleDe("recents", i, "chemin"),
            [](const std::string& t) { return std::optional<std::string>(t); },
            [&recents](const std::string& t) {
                // The limit is in bytes, not characters. A path already kept is refused and flags
                // the file, so the first occurrence keeps its place.
                return !t.empty() && t.size() <= 4096 && EstUtf8Valide(t) &&
                       std::find(recents.begin(), recents.end(), t) == recents.end();
            });
        // Refused or missing entries leave no gap: if the second of three is dropped, the third
        // becomes the second. Unlike the other lists, a missing entry is not flagged here even
        // under a trusted count.
        if (chemin) {
            recents.push_back(*chemin);
        }
    }
    return recents;
}

// A file in memory, for the defaults.
class TMagasinMemoire : public TMagasinReglages {
public:
    std::optional<std::string> Lit(const std::string& cle) const override {
        const auto trouve = FCles.find(cle);
        return trouve == FCles.end() ? std::nullopt : std::optional<std::string>(trouve->second);
    }
    // Texts and bytes share one map, so a key written either way can be read the other way.
    std::optional<std::string> LitOctets(const std::string& cle) const override { return Lit(cle); }
    void Ecrit(const std::string& cle, const std::string& texte) override { FCles[cle] = texte; }
    void EcritOctets(const std::string& cle, const std::string& octets) override {
        FCles[cle] = octets;
    }
    void Efface() override { FCles.clear(); }
    // Schema reads this directly; the map keeps the keys sorted, which fixes the order in which it
    // lists them.
    std::map<std::string, std::string> FCles;
};

} // namespace

TReglages ReglagesDe(const TModele& modele) {
    TReglages r;
    r.Coordonnees = modele.Coordonnees();
    r.Seance = SeanceDe(modele);
    return r;
}

void AppliqueReglages(TModele& modele, const TReglages& r) {
    modele.PrendSeance(r.Seance);
    // Left unset, the model keeps the setting it already has.
    if (r.Coordonnees) {
        modele.SetCoordonnees(*r.Coordonnees);
    }
}

TReglages LitReglages(const TMagasinReglages& m, TBilanReglages* bilan) {
    TBilanReglages local;
    // The reader needs a report to write to, so a local one takes its place when the caller gives
    // none.
    TLecteur l(m, bilan != nullptr ? *bilan : local);
    TReglages r;
    // The bytes are taken as they are, with no check and no damage flag from here.
    r.Geometrie = l.Octets(CleGeometrie);
    r.Coordonnees = l.Booleen("affichage/coordonnees");
    r.Seance = LitSeance(l);
    r.Recents = LitRecents(l);
    return r;
}

void EcritReglages(const TReglages& r, TMagasinReglages& m) {
    // Several keys are written only in some cases, so old ones must go first. Otherwise a colour
    // put back to its default would leave its former key behind and be read again. This also
    // removes the saved geometry when r.Geometrie is empty, so a caller starting from ReglagesDe
    // has to fill that in, and the recent paths, beforehand.
    m.Efface();
    if (r.Geometrie) {
        m.EcritOctets(CleGeometrie, *r.Geometrie);
    }
    if (r.Coordonnees) {
        m.Ecrit("affichage/coordonnees", Texte(*r.Coordonnees));
    }
    EcritSeance(r.Seance, m);
    // The count is cut like the loop below: ten paths give a count of 8 and the first 8 paths. A
    // count of 10 would be refused by Taille on the next reading.
    m.Ecrit("recents/size", std::to_string(std::min(r.Recents.size(), NombreRecentsMax)));
    for (std::size_t k = 0; k < r.Recents.size() && k < NombreRecentsMax; ++k) {
        m.Ecrit(CleDe("recents", static_cast<int>(k) + 1, "chemin"), r.Recents[k]);
    }
}

const std::vector<TCleReglage>& Schema() {
    // Built on the first call and shared by later ones, so the reference returned stays valid.
    static const std::vector<TCleReglage> schema = [] {
        // What a first start writes, then the keys of one entry of each list and those written
        // only when set (empty defaults).
        TMagasinMemoire depart;
        TReglages r;
        // Given a value so that the key is written, with "false" as its default.
        r.Coordonnees = false;
        EcritReglages(r, depart);
        TReglages complet = r;
        TSeance& s = complet.Seance;
        // This colour and the line styles below serve only to differ from the defaults, because
        // EcritStyle leaves out a value equal to its default and the key would then be absent from
        // the schema.
        s.Fonctions.front().Couleur = {1, 2, 3};
        s.Fonctions.front().Trait = TTrait::TiretsLongs;
        s.Fonctions.push_back({'g', "", {1, 2, 3}, TTrait::Plein, true});
        s.Parametres = {TParametre{'A'}};
        // Set before the frame is copied into RepereConfirme, so that both groups get their
        // pasGraduY key.
        s.Repere.PasGraduY = s.Repere.PasGradu;
        s.RepereConfirme = s.Repere;
        s.Panneau.Intervalle = TIntervalleEtude{-1, 1};
        s.CompareeB = 'g';
        complet.Recents = {"x"};
        TMagasinMemoire tout;
        EcritReglages(complet, tout);
        // Neither sample has a geometry, so its key is added by hand and appears once.
        std::vector<TCleReglage> cles{{CleGeometrie, {}}};
        for (const auto& [nom, texte] : tout.FCles) {
            const auto trouve = depart.FCles.find(nom);
            // Only names come from the full sample; defaults come from the first-start one. So
            // "recents/size" gets "0" and "recents/1/chemin" an empty text. A new key written
            // under a condition has to be set in the full sample to be listed.
            cles.push_back({nom, trouve != depart.FCles.end() ? trouve->second : std::string()});
        }
        return cles;
    }();
    return schema;
}
