/*
 * Turns a session into JSON text and back, and carries that text to and from disk. Writing builds
 * the string by hand, which fixes the order of the keys and the line breaks. Reading lets Qt parse
 * the JSON, then takes the values through TObjet, which checks keys and types, and through the
 * range checks of the model. The first fault throws a TRefus from whatever depth; LitTexteSeance
 * catches it and makes it a French message, so callers see a result with either a session or an
 * error.
 */
#include "app/seance/FichierSeance.h"

#include "platform/Cp1252Utf8.h"
#include "platform/EcritureFichier.h"
#include "systeme/Lecture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// --- The names the file gives to the values of the enumerations, in their order

constexpr const char* NomsModes[] = {"fen\xC3\xAAtre quelconque", "orthonorm\xC3\xA9",
                                     "orthonorm\xC3\xA9 centr\xC3\xA9"};
// These arrays are indexed by the enumerator's value when writing, and the index found is cast
// back when reading, so an enumerator added or moved needs the same change here. Changing a text
// makes Parmi refuse the files that hold the old one.
constexpr const char* NomsGrilles[] = {"aucune", "points", "trame"};
constexpr const char* NomsAxes[] = {"aucun", "axe des x", "axe des y", "les deux"};
constexpr const char* NomsOnglets[] = {"valeurs", "points remarquables", "signes et variations",
                                       "s\xC3\251cante"}; // octal: "\xA9c" would be one escape

// --- Writing

std::string Chaine(std::string_view texte) {
    static constexpr char Hexa[] = "0123456789abcdef";
    std::string json = "\"";
    for (const char c : texte) {
        // Taken as unsigned because the bytes of accented letters (0x80 and above) are negative
        // where char is signed, and would then pass for control characters in the test below 0x20.
        // They are copied as they stand.
        const auto o = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\t':
            json += "\\t";
            break;
        case '\r':
            json += "\\r";
            break;
        default:
            if (o < 0x20) {
                // The remaining control characters take the four-digit form: byte 0x1B gives 001b
                // after the u, with 1 from the high half and b from the low half.
                json += "\\u00";
                json.push_back(Hexa[o >> 4]);
                json.push_back(Hexa[o & 0xF]);
            } else {
                json.push_back(c);
            }
        }
    }
    return json + "\"";
}

// JSON has no literal for an infinity, so "-inf" and "+inf" go between quotes, and TObjet::Reel
// takes them back as texts. Finite numbers stay bare.
std::string Nombre(double v) {
    const std::string texte = NombreJson(v);
    return std::isinf(v) ? Chaine(texte) : texte;
}

std::string Booleen(bool v) {
    return v ? "true" : "false";
}

std::string Nom(char nom) {
    return Chaine(std::string(1, nom));
}

// Parameters have capital names in the model and small ones in the file: 'A' is written "a", and
// LitParametre turns it back. Other characters pass unchanged.
char Minuscule(char nom) {
    return nom >= 'A' && nom <= 'Z' ? static_cast<char>(nom - 'A' + 'a') : nom;
}

// "{"cle": valeur, ...}" on one line, or with Retrait one key a line, indented two more.
std::string Objet(std::initializer_list<std::pair<const char*, std::string>> champs,
                  std::optional<std::string> retrait = std::nullopt) {
    std::string json = "{";
    bool premier = true;
    for (const auto& [cle, valeur] : champs) {
        json += premier ? "" : ",";
        // Without Retrait, a space follows each comma but not the opening brace. With a Retrait of
        // two spaces, the keys stand four spaces in and the closing brace two.
        json += !retrait ? (premier ? "" : " ") : "\n" + *retrait + "  ";
        // The value goes in untouched, so callers must hand over finished JSON, from Chaine,
        // Nombre or another Objet for instance; only the key is quoted here.
        json += Chaine(cle) + ": " + valeur;
        premier = false;
    }
    return json + (retrait ? "\n" + *retrait : "") + "}";
}

// A missing graduationY is written null instead of being left out, because the reader demands that
// each key be present. The enumerations index the name tables without a bounds check, so they must
// hold declared enumerators.
std::string Repere(const TRepere& r) {
    return Objet({{"mode", Chaine(NomsModes[static_cast<int>(r.Repere)])},
                  {"xmin", Nombre(r.Xmin)},
                  {"xmax", Nombre(r.Xmax)},
                  {"ymin", Nombre(r.Ymin)},
                  {"ymax", Nombre(r.Ymax)},
                  {"pixelsParUnite", Nombre(r.PixelsPourX)},
                  {"graduation", Nombre(r.PasGradu)},
                  {"graduationY", r.PasGraduY ? Nombre(*r.PasGraduY) : "null"},
                  {"grille", Chaine(NomsGrilles[static_cast<int>(r.Grille)])},
                  {"axes", Chaine(NomsAxes[static_cast<int>(r.Axes)])}},
                 "  ");
}

// Calls ecrit on each element for its JSON text, one element a line. The four spaces and the final
// two are fixed for a list directly under a key of the root, as TexteSeance uses it.
template <class T, class F> std::string Liste(const std::vector<T>& elements, F ecrit) {
    if (elements.empty()) {
        return "[]";
    }
    std::string json = "[";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        json += (i == 0 ? "\n    " : ",\n    ") + ecrit(elements[i]);
    }
    return json + "\n  ]";
}

// --- Reading

// A sentence of the model as the end of one of the file's: its first word in small letters (not
// a name: "M", "JSON").
std::string SansMajuscule(std::string texte) {
    // Both first bytes must be plain letters, a capital then a small one: "Plus de" becomes "plus
    // de", while an empty text or one that opens with an accented letter is returned as it is.
    if (texte.size() >= 2 && texte[0] >= 'A' && texte[0] <= 'Z' && texte[1] >= 'a' &&
        texte[1] <= 'z') {
        texte[0] = static_cast<char>(texte[0] - 'A' + 'a');
    }
    return texte;
}

// The first fault found in the file: the reason, after "n'est pas une séance Kormalix : ".
struct TRefus {
    std::string Raison;
};

// Ends the reading at once, so only one fault is reported per attempt. Since it never returns, the
// code after a failed check can rely on the value being good.
[[noreturn]] void Refuse(std::string raison) {
    throw TRefus{std::move(raison)};
}

// French quotation marks with a narrow no-break space (U+202F) on the inner side of each, spelled
// as UTF-8 bytes.
std::string Guillemets(const std::string& texte) {
    return "\xC2\xAB\xE2\x80\xAF" + texte + "\xE2\x80\xAF\xC2\xBB";
}

std::string Texte(const QString& texte) {
    return texte.toStdString();
}

// An object of the file whose keys are exactly Cles, read under its path ("repere").
class TObjet {
public:
    // The shape is settled before a value is asked for: it is an object, the expected keys are all
    // there, and there are no others. The accessors below can therefore take the presence of a key
    // for granted, but a wrong type is found only when the value is read.
    TObjet(const QJsonValue& valeur, std::string chemin, std::initializer_list<const char*> cles)
        : FChemin(std::move(chemin)) {
        if (!valeur.isObject()) {
            Refuse(Guillemets(FChemin) + " doit \xC3\xAAtre un objet");
        }
        FObjet = valeur.toObject();
        // Missing keys are looked for before unknown ones, so a file with "couleurs" in place of
        // "couleur" is told that couleur is missing, not that couleurs is unknown.
        for (const char* cle : cles) {
            if (!FObjet.contains(QLatin1String(cle))) {
                Refuse("il manque la cl\xC3\xA9 " + Guillemets(Sous(cle)));
            }
        }
        for (auto i = FObjet.begin(); i != FObjet.end(); ++i) {
            bool connue = false;
            for (const char* cle : cles) {
                connue = connue || i.key() == QLatin1String(cle);
            }
            if (!connue) {
                Refuse("la cl\xC3\xA9 " + Guillemets(Sous(Texte(i.key()))) + " est inconnue");
            }
        }
    }

    // Path "repere" and key "xmin" give "repere.xmin". The root has an empty path, and its keys
    // are named alone.
    std::string Sous(const std::string& cle) const {
        return FChemin.empty() ? cle : FChemin + "." + cle;
    }
    QJsonValue Valeur(const char* cle) const { return FObjet.value(QLatin1String(cle)); }
    // True for a null written in the file. A key left out would give an undefined value instead,
    // but the constructor has already refused that.
    bool EstNul(const char* cle) const { return Valeur(cle).isNull(); }

    [[noreturn]] void MauvaisType(const char* cle, const char* type) const {
        Refuse(Guillemets(Sous(cle)) + " doit \xC3\xAAtre " + type);
    }
    // The reason follows a colon, so a capital at its start is lowered; a full stop at its end is
    // taken off later by PasUneSeance.
    [[noreturn]] void HorsLimites(const char* cle, std::string raison) const {
        raison = SansMajuscule(std::move(raison));
        Refuse(Guillemets(Sous(cle)) + " est hors des limites\xE2\x80\xAF: " + raison);
    }

    // Reads a text, whereas the free Chaine above writes one. Inside the class the member hides
    // the free function of the same name, and the same goes for Booleen and Liste.
    std::string Chaine(const char* cle) const {
        const QJsonValue v = Valeur(cle);
        if (!v.isString()) {
            MauvaisType(cle, "un texte");
        }
        return Texte(v.toString());
    }
    // A number, or "-inf" / "+inf".
    double Reel(const char* cle) const {
        // Infinities are accepted for any number here, so each caller has to apply its own range
        // check after reading.
        const QJsonValue v = Valeur(cle);
        if (v.isString() && (v.toString() == "-inf" || v.toString() == "+inf")) {
            return v.toString() == "-inf" ? -std::numeric_limits<double>::infinity()
                                          : std::numeric_limits<double>::infinity();
        }
        // A double that is not finite is refused, which leaves the two texts above as the only way
        // to obtain an infinity.
        if (!v.isDouble() || !std::isfinite(v.toDouble())) {
            MauvaisType(cle, "un nombre");
        }
        return v.toDouble();
    }
    bool Booleen(const char* cle) const {
        const QJsonValue v = Valeur(cle);
        if (!v.isBool()) {
            MauvaisType(cle, "vrai ou faux (true, false)");
        }
        return v.toBool();
    }
    // Checks that the value is a list and nothing about its length or its elements, which the
    // caller must test.
    QJsonArray Liste(const char* cle) const {
        const QJsonValue v = Valeur(cle);
        if (!v.isArray()) {
            MauvaisType(cle, "une liste");
        }
        return v.toArray();
    }
    // One letter, small.
    char Lettre(const char* cle) const {
        // The size is counted in bytes, so an accented letter, two bytes in UTF-8, is refused like
        // an empty text or a capital.
        const std::string nom = Chaine(cle);
        if (nom.size() != 1 || nom[0] < 'a' || nom[0] > 'z') {
            MauvaisType(cle, "une lettre minuscule");
        }
        return nom[0];
    }
    // One of Noms, as its index.
    template <std::size_t N> int Parmi(const char* cle, const char* const (&noms)[N]) const {
        // The comparison is exact, accents and case included, and N comes from the array, so a
        // longer table needs no change here.
        const std::string nom = Chaine(cle);
        for (std::size_t i = 0; i < N; ++i) {
            if (nom == noms[i]) {
                return static_cast<int>(i);
            }
        }
        std::string liste;
        for (std::size_t i = 0; i < N; ++i) {
            // Joins the choices as a sentence would: for three names, the second is preceded by a
            // comma and the third by " ou ", as in aucune, points ou trame between quotation
            // marks.
            liste += (i == 0 ? "" : i + 1 == N ? " ou " : ", ") + Guillemets(noms[i]);
        }
        Refuse(Guillemets(Sous(cle)) + " doit \xC3\xAAtre " + liste);
    }

private:
    std::string FChemin;
    QJsonObject FObjet;
};

// Counts from 1 for the person reading the message: index 0 of fonctions is named "fonctions[1]".
std::string Element(const char* liste, qsizetype i) {
    return std::string(liste) + "[" + std::to_string(i + 1) + "]";
}

TSeanceFonction LitFonction(const QJsonValue& valeur, const std::string& chemin) {
    const TObjet o(valeur, chemin, {"nom", "formule", "couleur", "trait", "affichee"});
    TSeanceFonction f;
    f.Nom = o.Lettre("nom");
    // Lettre has only established a letter from a to z; the name must also be among those of
    // NomsFonctions.
    if (std::string_view(NomsFonctions).find(f.Nom) == std::string_view::npos) {
        o.HorsLimites("nom", MessageRefusFonction(TRefusFonction::NomIncorrect, f.Nom));
    }
    f.Saisie = o.Chaine("formule");
    if (!SaisieValide(f.Saisie)) {
        o.HorsLimites("formule", "plus de 255 caract\xC3\xA8res");
    }
    if (!LitCouleur(o.Chaine("couleur"), f.Couleur)) {
        o.MauvaisType("couleur", "une couleur #rrvvbb");
    }
    const std::optional<TTrait> trait = TraitNomme(o.Chaine("trait"));
    // The accepted names are listed from the enumeration itself, so the message follows
    // NombreTraits and NomTrait without a second table to keep up.
    if (!trait) {
        std::string noms;
        for (int i = 0; i < NombreTraits; ++i) {
            noms += (i == 0 ? "" : ", ") + Guillemets(NomTrait(static_cast<TTrait>(i)));
        }
        // The pointer from c_str() lasts until the end of this statement, which is long enough:
        // MauvaisType copies the text into its own message before it throws.
        o.MauvaisType("trait", ("l'un de " + noms).c_str());
    }
    f.Trait = *trait;
    f.Visible = o.Booleen("affichee");
    return f;
}

TParametre LitParametre(const QJsonValue& valeur, const std::string& chemin) {
    const TObjet o(valeur, chemin, {"nom", "valeur", "min", "max", "pas"});
    // A braced list is evaluated from left to right, so when several values have a wrong type the
    // first in this order is reported. The letter goes back to the capital of the model: 'b' - 'a'
    // + 'A' is 'B'.
    TParametre p{static_cast<char>(o.Lettre("nom") - 'a' + 'A'), o.Reel("valeur"), o.Reel("min"),
                 o.Reel("max"), o.Reel("pas")};
    const TRefusParametre refus = RefusParametre(p);
    if (refus != TRefusParametre::Aucun) {
        // The refusal covers the parameter as a whole, so a key is chosen to point at: wrong
        // bounds are shown on "max", and a refusal that is not about bounds, step or value falls
        // on "nom".
        const char* cle = refus == TRefusParametre::BornesIncorrectes  ? "max"
                          : refus == TRefusParametre::PasIncorrect     ? "pas"
                          : refus == TRefusParametre::ValeurIncorrecte ? "valeur"
                                                                       : "nom";
        o.HorsLimites(cle, refus == TRefusParametre::ValeurIncorrecte
                               ? std::string("la valeur doit \xC3\xAAtre entre le minimum et le "
                                             "maximum")
                               : MessageRefus(refus, p.Nom));
    }
    return p;
}

TRepere LitRepere(const QJsonValue& valeur, const std::string& chemin) {
    const TObjet o(valeur, chemin,
                   {"mode", "xmin", "xmax", "ymin", "ymax", "pixelsParUnite", "graduation",
                    "graduationY", "grille", "axes"});
    TRepere r;
    r.Repere = static_cast<TModeRepere>(o.Parmi("mode", NomsModes));
    r.Xmin = o.Reel("xmin");
    r.Xmax = o.Reel("xmax");
    r.Ymin = o.Reel("ymin");
    r.Ymax = o.Reel("ymax");
    r.PixelsPourX = o.Reel("pixelsParUnite");
    r.PasGradu = o.Reel("graduation");
    // Counterpart of the null that Repere writes: PasGraduY is then left as a new TRepere has it,
    // and a number sets it.
    if (!o.EstNul("graduationY")) {
        r.PasGraduY = o.Reel("graduationY");
    }
    r.Grille = static_cast<TGrilleRepere>(o.Parmi("grille", NomsGrilles));
    r.Axes = static_cast<TAxesRepere>(o.Parmi("axes", NomsAxes));
    // Tested once the fields are all filled, since the rule compares them with one another. The
    // message therefore names the whole frame and not one key.
    if (!RepereValide(r)) {
        Refuse(Guillemets(chemin) +
               " est hors des limites\xE2\x80\xAF: des bornes finies et dans l'ordre (xmin < xmax, "
               "ymin < ymax), une \xC3\xA9"
               "chelle positive, des graduations positives ou nulles");
    }
    return r;
}

TSeance LitObjetSeance(const QJsonObject& racine) {
    // "format" and "version" are listed so that they do not count as unknown; LitTexteSeance has
    // checked their values before calling. The path is empty, as this is the root.
    const TObjet o(racine, {},
                   {"format", "version", "fonctions", "parametres", "repere", "repereConfirme",
                    "pointM", "affichage", "etude"});
    TSeance s;
    // The functions of the file are appended below, so whatever a new TSeance starts with must go
    // first.
    s.Fonctions.clear();
    const QJsonArray fonctions = o.Liste("fonctions");
    // The number is tested before an element is read, so an overlong list is refused for its
    // length and not for a fault in one of its functions.
    if (fonctions.isEmpty() || fonctions.size() > static_cast<qsizetype>(NombreFonctionsMax)) {
        o.HorsLimites("fonctions", "de 1 \xC3\xA0 " + std::to_string(NombreFonctionsMax) +
                                       " fonctions, f la premi\xC3\xA8re");
    }
    for (qsizetype i = 0; i < fonctions.size(); ++i) {
        s.Fonctions.push_back(LitFonction(fonctions[i], Element("fonctions", i)));
    }
    const QJsonArray parametres = o.Liste("parametres");
    if (parametres.size() > static_cast<qsizetype>(NombreParametresMax)) {
        o.HorsLimites("parametres",
                      "au plus " + std::to_string(NombreParametresMax) + " param\xC3\xA8tres");
    }
    for (qsizetype i = 0; i < parametres.size(); ++i) {
        s.Parametres.push_back(LitParametre(parametres[i], Element("parametres", i)));
    }
    s.Repere = LitRepere(o.Valeur("repere"), "repere");
    // null means that no frame was confirmed; otherwise the object obeys the same rules as
    // "repere", with its own path in the messages.
    if (!o.EstNul("repereConfirme")) {
        s.RepereConfirme = LitRepere(o.Valeur("repereConfirme"), "repereConfirme");
    }
    const TObjet m(o.Valeur("pointM"), "pointM", {"x", "fonction", "tangente"});
    s.Xm = m.Reel("x");
    if (!XmValide(s.Xm)) {
        m.HorsLimites("x", "un nombre fini");
    }
    s.FonctionM = m.Lettre("fonction");
    s.Tangente = m.Booleen("tangente");
    const TObjet a(o.Valeur("affichage"), "affichage", {"classe"});
    s.Classe = a.Booleen("classe");
    const TObjet e(o.Valeur("etude"), "etude",
                   {"ouverte", "onglet", "fonction", "comparees", "intervalle", "h"});
    s.Panneau.Ouvert = e.Booleen("ouverte");
    s.Panneau.Onglet = static_cast<TOngletEtude>(e.Parmi("onglet", NomsOnglets));
    s.Etudiee = e.Lettre("fonction");
    const QJsonArray comparees = e.Liste("comparees");
    // The order of these tests matters: the list is known not to be empty before element 0 is
    // looked at, and to have two elements before element 1 is. The lambda below relies on both
    // being texts.
    if (comparees.isEmpty() || comparees.size() > 2 || !comparees[0].isString() ||
        (comparees.size() == 2 && !comparees[1].isString())) {
        e.MauvaisType("comparees", "une liste d'un ou deux noms de fonctions");
    }
    // Asks for a single byte, not for a letter from a to z as Lettre does.
    const auto nom = [&](qsizetype i) {
        const std::string t = Texte(comparees[i].toString());
        if (t.size() != 1) {
            e.MauvaisType("comparees", "une liste d'un ou deux noms de fonctions");
        }
        return t[0];
    };
    s.CompareeA = nom(0);
    // 0 stands for no second function: ["f"] gives 'f' and 0, ["f", "g"] gives 'f' and 'g'.
    // TexteSeance leaves out a 0 in the same way.
    s.CompareeB = comparees.size() == 2 ? nom(1) : 0;
    if (!e.EstNul("intervalle")) {
        const TObjet i(e.Valeur("intervalle"), "etude.intervalle", {"de", "a"});
        const TIntervalleEtude intervalle{i.Reel("de"), i.Reel("a")};
        if (!IntervalleEtudeValide(intervalle)) {
            e.HorsLimites("intervalle", "deux bornes finies, de < a");
        }
        s.Panneau.Intervalle = intervalle;
    }
    s.Panneau.H = e.Reel("h");
    if (!HValide(s.Panneau.H)) {
        e.HorsLimites("h", "un nombre fini non nul");
    }
    // What relates values to one another: names present and apart, letters not shared.
    if (const std::optional<std::string> refus = RefusSeance(s)) {
        // No key is named, as the fault lies between several values. The model's sentence is
        // passed on whole, and PasUneSeance fits it into the message.
        Refuse(*refus);
    }
    return s;
}

// French words for the parser's faults.
std::string RaisonJson(QJsonParseError::ParseError erreur) {
    // There is no default case: NoError and a value not listed here both come to the general words
    // after the switch.
    switch (erreur) {
    case QJsonParseError::UnterminatedObject:
        return "un objet n'est pas ferm\xC3\xA9";
    case QJsonParseError::MissingNameSeparator:
        return "il manque \xC2\xAB\xE2\x80\xAF:\xE2\x80\xAF\xC2\xBB apr\xC3\xA8s un nom";
    case QJsonParseError::UnterminatedArray:
        // The literal is cut before the e because a hexadecimal escape takes in all the
        // hexadecimal digits that follow it. The c further down is set apart for the same reason.
        return "une liste n'est pas ferm\xC3\xA9"
               "e";
    case QJsonParseError::MissingValueSeparator:
        return "il manque une virgule entre deux valeurs";
    case QJsonParseError::IllegalValue:
        return "valeur incorrecte";
    case QJsonParseError::TerminationByNumber:
        return "le texte s'arr\xC3\xAAte sur un nombre";
    case QJsonParseError::IllegalNumber:
        return "nombre incorrect";
    case QJsonParseError::IllegalEscapeSequence:
        return "\xC3\xA9"
               "chappement incorrect";
    case QJsonParseError::IllegalUTF8String:
        return "texte qui n'est pas de l'UTF-8";
    case QJsonParseError::UnterminatedString:
        return "un texte n'est pas ferm\xC3\xA9";
    case QJsonParseError::MissingObject:
        return "un objet est attendu";
    case QJsonParseError::DeepNesting:
        return "imbrication trop profonde";
    case QJsonParseError::DocumentTooLarge:
        return "document trop grand";
    case QJsonParseError::GarbageAtEnd:
        return "du texte suit la fin";
    case QJsonParseError::NoError:
        break;
    }
    return "JSON incorrect";
}

QString PasUneSeance(const QString& nom, std::string raison) {
    // The reasons of the model are sentences of their own: one sentence here.
    if (!raison.empty() && raison.back() == '.') {
        // The message below ends with its own full stop, and keeping this one would print two.
        raison.pop_back();
    }
    raison = SansMajuscule(std::move(raison));
    // Both texts go through a single call of arg, so a "%2" that happens to be in the file's name
    // is not taken for the place of the reason.
    return QStringLiteral(
               "\u00AB\u202F%1\u202F\u00BB n'est pas une s\u00E9ance Kormalix\u202F: %2.")
        .arg(nom, QString::fromStdString(raison));
}

} // namespace

std::string NombreJson(double v) {
    if (std::isinf(v)) {
        return v < 0 ? "-inf" : "+inf";
    }
    // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so
    // the buffer cannot run out and the error code need not be looked at.
    char texte[32];
    // to_chars ignores the locale, so the decimal mark is a point even on a French system. It
    // writes no final zero byte, hence the string built from the two ends.
    const auto fin = std::to_chars(texte, texte + sizeof texte, v).ptr;
    return std::string(texte, fin);
}

// The keys written here must be exactly those that LitObjetSeance and the functions it calls
// expect: one added, renamed or dropped on this side alone makes the reader refuse the files.
std::string TexteSeance(const TSeance& s) {
    const auto fonction = [](const TSeanceFonction& f) {
        return Objet({{"nom", Nom(f.Nom)},
                      {"formule", Chaine(f.Saisie)},
                      {"couleur", Chaine(TexteCouleur(f.Couleur))},
                      {"trait", Chaine(NomTrait(f.Trait))},
                      {"affichee", Booleen(f.Visible)}});
    };
    const auto parametre = [](const TParametre& p) {
        return Objet({{"nom", Nom(Minuscule(p.Nom))},
                      {"valeur", Nombre(p.Valeur)},
                      {"min", Nombre(p.Minimum)},
                      {"max", Nombre(p.Maximum)},
                      {"pas", Nombre(p.Pas)}});
    };
    const TPanneauEtude& e = s.Panneau;
    // Assembled by hand because Liste would spread it over several lines; a CompareeB of 0 adds
    // nothing, which gives a list of one name.
    const std::string comparees =
        "[" + Nom(s.CompareeA) + (s.CompareeB != 0 ? ", " + Nom(s.CompareeB) : "") + "]";
    const std::string intervalle =
        e.Intervalle ? Objet({{"de", Nombre(e.Intervalle->De)}, {"a", Nombre(e.Intervalle->A)}})
                     : "null";
    // The format and the version on the first line, where a reader of the first bytes finds them.
    std::string json = "{" + Chaine("format") + ": " + Chaine(FormatSeance) + ", " +
                       Chaine("version") + ": " + std::to_string(VersionSeance);
    // Each call starts with the comma that closes the line before. The first line already holds
    // the format and the version and ends without one, so no special case is needed for the first
    // key.
    const auto ajoute = [&json](const char* cle, const std::string& valeur) {
        json += ",\n  " + Chaine(cle) + ": " + valeur;
    };
    ajoute("fonctions", Liste(s.Fonctions, fonction));
    ajoute("parametres", Liste(s.Parametres, parametre));
    ajoute("repere", Repere(s.Repere));
    ajoute("repereConfirme", s.RepereConfirme ? Repere(*s.RepereConfirme) : "null");
    ajoute("pointM", Objet({{"x", Nombre(s.Xm)},
                            {"fonction", Nom(s.FonctionM)},
                            {"tangente", Booleen(s.Tangente)}}));
    ajoute("affichage", Objet({{"classe", Booleen(s.Classe)}}));
    // The retrait spreads the panel over several lines, one key each, while the interval inside it
    // stays on one line, having been built without a retrait.
    ajoute("etude", Objet({{"ouverte", Booleen(e.Ouvert)},
                           {"onglet", Chaine(NomsOnglets[static_cast<int>(e.Onglet)])},
                           {"fonction", Nom(s.Etudiee)},
                           {"comparees", comparees},
                           {"intervalle", intervalle},
                           {"h", Nombre(e.H)}},
                          "  "));
    return json + "\n}\n";
}

TLectureSeance LitTexteSeance(std::string_view texte, const QString& nom) {
    TLectureSeance lecture;
    // Tested before Qt sees the bytes, so that such a text gets this plain message and not one
    // about a position in the JSON.
    if (!EstUtf8Valide(texte)) {
        lecture.Erreur = PasUneSeance(nom, "le texte n'est pas de l'UTF-8");
        return lecture;
    }
    QJsonParseError erreur{};
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(texte.data(), static_cast<qsizetype>(texte.size())), &erreur);
    if (erreur.error != QJsonParseError::NoError) {
        lecture.Erreur = PasUneSeance(nom, "JSON incorrect au caract\xC3\xA8re " +
                                               std::to_string(erreur.offset + 1) + " (" +
                                               RaisonJson(erreur.error) + ")");
        return lecture;
    }
    const QJsonObject racine = document.object();
    // A list as the root and a missing key both end here: object() then gives an empty object and
    // value() an undefined value, which is not equal to the mark.
    if (!document.isObject() || racine.value("format") != QLatin1String(FormatSeance)) {
        lecture.Erreur = PasUneSeance(nom, "il n'a pas la marque \"format\": \"" +
                                               std::string(FormatSeance) + "\"");
        return lecture;
    }
    const QJsonValue version = racine.value("version");
    const double v = version.toDouble(0);
    if (!version.isDouble() || v != std::floor(v) || v < 1 || v > 1E9) {
        lecture.Erreur = PasUneSeance(
            nom, "\xC2\xAB\xE2\x80\xAFversion\xE2\x80\xAF\xC2\xBB doit \xC3\xAAtre un entier "
                 "positif");
        return lecture;
    }
    // Judged before the other keys are looked at: a later format may have keys unknown here, and
    // its user should learn that the program is older, not that a key is wrong.
    if (v > VersionSeance) {
        lecture.Erreur =
            QStringLiteral(
                "\u00AB\u202F%1\u202F\u00BB a \u00E9t\u00E9 enregistr\u00E9 par une version plus "
                "r\u00E9cente de Kormalix (format de s\u00E9ance %2)\u202F; cette version "
                "lit le format %3.")
                .arg(nom)
                .arg(static_cast<long long>(v))
                .arg(VersionSeance);
        return lecture;
    }
    try {
        // The session is assigned only if the call returns, so a refusal halfway leaves Seance
        // empty and sets the message alone.
        lecture.Seance = LitObjetSeance(racine);
    } catch (const TRefus& refus) {
        lecture.Erreur = PasUneSeance(nom, refus.Raison);
    }
    return lecture;
}

TLectureSeance LitFichierSeance(const QString& chemin) {
    // The path serves twice: converted for the system to open the file, and unchanged to name it
    // in the messages.
    return LitFichierSeance(CheminSysteme(chemin), chemin);
}

TLectureSeance LitFichierSeance(const std::string& octets, const QString& chemin) {
    const TLectureFichier fichier = LitFichier(octets, TailleSeanceMax);
    // The two failures are tested before Octets is used. One that cannot be read gets the reader's
    // own reason, one over the limit is described as not being a session.
    if (fichier.Raison) {
        TLectureSeance lecture;
        lecture.Erreur =
            QStringLiteral("\u00AB\u202F%1\u202F\u00BB ne peut pas \u00EAtre ouvert\u202F: %2.")
                .arg(chemin, QString::fromStdString(*fichier.Raison));
        return lecture;
    }
    if (fichier.TropGros) {
        TLectureSeance lecture;
        lecture.Erreur = PasUneSeance(chemin, "le fichier d\xC3\xA9passe 1 Mo");
        return lecture;
    }
    return LitTexteSeance(fichier.Octets, chemin);
}

std::optional<std::string> EcritFichierSeance(const QString& chemin, const TSeance& seance) {
    // The whole text is built in memory before the writer is called, and the writer's result is
    // returned as it is.
    return EcritFichier(CheminSysteme(chemin), TexteSeance(seance));
}
