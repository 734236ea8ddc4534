#include "app/modele/Reglages.h"

#include "app/modele/Modele.h"
#include "engine/Lexique.h"
#include "platform/Conversion.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace {

// --- Texts of the values

std::string Texte(double v) {
    char texte[32];
    const auto fin = std::to_chars(texte, texte + sizeof texte, v).ptr;
    return std::string(texte, fin);
}

std::string Texte(bool v) {
    return v ? "true" : "false";
}

std::optional<double> Reel(const std::string& texte) {
    const TConversionReel lu = ConvertitReel(texte);
    if (lu.Position != 0 || !std::isfinite(lu.Valeur)) {
        return std::nullopt;
    }
    return lu.Valeur;
}

std::optional<int> Entier(const std::string& texte) {
    int v = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
    if (erreur != std::errc() || fin != texte.data() + texte.size()) {
        return std::nullopt;
    }
    return v;
}

std::optional<bool> Booleen(const std::string& texte) {
    if (texte == "true") {
        return true;
    }
    if (texte == "false") {
        return false;
    }
    return std::nullopt;
}

// --- The keys of one value each

// A key: how its text is read into the settings (false: refused, the value stays unset) and
// written from them (nothing: unset).
struct TCle {
    const char* Nom;
    std::function<bool(const std::string&, TReglages&)> Lit;
    std::function<std::optional<std::string>(const TReglages&)> Ecrit;
};

template <class T> std::optional<std::string> TexteDe(const std::optional<T>& v) {
    return v ? std::optional<std::string>(Texte(*v)) : std::nullopt;
}

TCle CleBooleen(const char* nom, std::optional<bool> TReglages::*champ) {
    return {nom,
            [champ](const std::string& t, TReglages& r) {
                r.*champ = Booleen(t);
                return (r.*champ).has_value();
            },
            [champ](const TReglages& r) { return TexteDe(r.*champ); }};
}

TCle CleTexte(const char* nom, std::optional<std::string> TReglages::*champ) {
    return {nom,
            [champ](const std::string& t, TReglages& r) {
                r.*champ = t;
                return true;
            },
            [champ](const TReglages& r) { return r.*champ; }};
}

const std::vector<TCle>& Cles() {
    static const std::vector<TCle> cles{
        CleTexte("fenetre/formule", &TReglages::Formule),
        {"fenetre/xM",
         [](const std::string& t, TReglages& r) {
             // The window writes xM again at its start: a text that is not a number is ignored.
             if (ConvertitReel(t).Position != 0) {
                 return false;
             }
             r.TexteXm = t;
             return true;
         },
         [](const TReglages& r) { return r.TexteXm; }},
        CleBooleen("fenetre/tangente", &TReglages::Tangente),
        CleBooleen("affichage/classe", &TReglages::ModeClasse),
        CleBooleen("affichage/coordonnees", &TReglages::Coordonnees),
        CleTexte("fenetre/g", &TReglages::FormuleG),
        CleBooleen("fenetre/etude", &TReglages::EtudeOuverte),
    };
    return cles;
}

// --- A frame: ten keys of one group ("repere/mode"...), taken together or not at all

struct TCleRepere {
    const char* Nom;
    bool Entiere; // an enumeration
    double TRepere::*Reel;
};

const TCleRepere ClesRepere[] = {
    {"mode", true, nullptr},
    {"xmin", false, &TRepere::Xmin},
    {"xmax", false, &TRepere::Xmax},
    {"ymin", false, &TRepere::Ymin},
    {"ymax", false, &TRepere::Ymax},
    {"pixelsPourX", false, &TRepere::PixelsPourX},
    {"pasGradu", false, &TRepere::PasGradu},
    {"grille", true, nullptr},
    {"axes", true, nullptr},
};
constexpr char ClePasGraduY[] = "pasGraduY";
// The frame shown, and the last one confirmed in the Repère dialog.
constexpr char GroupeRepere[] = "repere";
constexpr char GroupeRepereConfirme[] = "repereConfirme";

std::string CleRepere(const char* groupe, const char* cle) {
    return std::string(groupe) + "/" + cle;
}

std::optional<TRepere> LitRepere(const TMagasinReglages& m, const char* groupe) {
    TRepere r;
    for (const TCleRepere& cle : ClesRepere) {
        const std::optional<std::string> texte = m.Lit(CleRepere(groupe, cle.Nom));
        if (!texte) {
            return std::nullopt;
        }
        if (cle.Reel != nullptr) {
            const std::optional<double> v = Reel(*texte);
            if (!v) {
                return std::nullopt;
            }
            r.*cle.Reel = *v;
            continue;
        }
        const std::optional<int> v = Entier(*texte);
        const std::string_view nom = cle.Nom;
        const int maximum = nom == "axes" ? 3 : 2;
        if (!v || *v < 0 || *v > maximum) {
            return std::nullopt;
        }
        if (nom == "mode") {
            r.Repere = static_cast<TModeRepere>(*v);
        } else if (nom == "grille") {
            r.Grille = static_cast<TGrilleRepere>(*v);
        } else {
            r.Axes = static_cast<TAxesRepere>(*v);
        }
    }
    if (const std::optional<std::string> texte = m.Lit(CleRepere(groupe, ClePasGraduY))) {
        r.PasGraduY = Reel(*texte);
        if (!r.PasGraduY) {
            return std::nullopt;
        }
    }
    if (!RepereValide(r)) {
        return std::nullopt;
    }
    return r;
}

void EcritRepere(const TRepere& r, const char* groupe, TMagasinReglages& m) {
    for (const TCleRepere& cle : ClesRepere) {
        const std::string_view nom = cle.Nom;
        if (cle.Reel != nullptr) {
            m.Ecrit(CleRepere(groupe, cle.Nom), Texte(r.*cle.Reel));
        } else {
            const int v = nom == "mode"     ? static_cast<int>(r.Repere)
                          : nom == "grille" ? static_cast<int>(r.Grille)
                                            : static_cast<int>(r.Axes);
            m.Ecrit(CleRepere(groupe, cle.Nom), std::to_string(v));
        }
    }
    if (r.PasGraduY) {
        m.Ecrit(CleRepere(groupe, ClePasGraduY), Texte(*r.PasGraduY));
    }
}

// --- The lists: "groupe/size", then "groupe/1/champ", "groupe/2/champ"...

constexpr char CleGeometrie[] = "fenetre/geometrie";
constexpr int NombreListeMax = 1000; // more than the program can create: a damaged count

std::string CleDe(const char* groupe, int i, const char* champ) {
    return std::string(groupe) + "/" + std::to_string(i) + "/" + champ;
}

int Taille(const TMagasinReglages& m, const char* groupe) {
    const std::optional<std::string> texte = m.Lit(std::string(groupe) + "/size");
    const std::optional<int> n = texte ? Entier(*texte) : std::nullopt;
    return n && *n >= 0 && *n <= NombreListeMax ? *n : -1;
}

// The saved parameters, each checked by the list as the window would add it.
std::optional<std::vector<TParametre>> LitParametres(const TMagasinReglages& m) {
    const int n = Taille(m, "parametres");
    if (n < 0) {
        return std::nullopt;
    }
    TListeParametres liste;
    for (int i = 1; i <= n; ++i) {
        const std::optional<std::string> nom = m.Lit(CleDe("parametres", i, "nom"));
        std::optional<double> champs[4];
        const char* noms[] = {"valeur", "min", "max", "pas"};
        bool lus = nom && nom->size() == 1;
        for (int k = 0; k < 4 && lus; ++k) {
            const std::optional<std::string> t = m.Lit(CleDe("parametres", i, noms[k]));
            champs[k] = t ? Reel(*t) : std::nullopt;
            lus = champs[k].has_value();
        }
        if (!lus) {
            continue;
        }
        const char lettre = Majuscule((*nom)[0]);
        if (liste.Ajoute(lettre, *champs[0]) != TRefusParametre::Aucun) {
            continue;
        }
        if (liste.SetBornes(lettre, *champs[1], *champs[2]) != TRefusParametre::Aucun ||
            liste.SetPas(lettre, *champs[3]) != TRefusParametre::Aucun) {
            liste.Retire(lettre);
            continue;
        }
        liste.SetValeur(lettre, *champs[0]);
    }
    return liste.Parametres();
}

void EcritParametres(const std::vector<TParametre>& parametres, TMagasinReglages& m) {
    m.Ecrit("parametres/size", std::to_string(parametres.size()));
    for (std::size_t k = 0; k < parametres.size(); ++k) {
        const TParametre& p = parametres[k];
        const int i = static_cast<int>(k) + 1;
        const char nom =
            p.Nom >= 'A' && p.Nom <= 'Z' ? static_cast<char>(p.Nom - 'A' + 'a') : p.Nom;
        m.Ecrit(CleDe("parametres", i, "nom"), std::string(1, nom));
        m.Ecrit(CleDe("parametres", i, "valeur"), Texte(p.Valeur));
        m.Ecrit(CleDe("parametres", i, "min"), Texte(p.Minimum));
        m.Ecrit(CleDe("parametres", i, "max"), Texte(p.Maximum));
        m.Ecrit(CleDe("parametres", i, "pas"), Texte(p.Pas));
    }
}

std::optional<std::vector<TReglageFonction>> LitFonctions(const TMagasinReglages& m) {
    const int n = Taille(m, "fonctions");
    if (n < 0) {
        return std::nullopt;
    }
    std::vector<TReglageFonction> fonctions;
    for (int i = 1; i <= n && fonctions.size() + 1 < NombreFonctionsMax; ++i) {
        const std::optional<std::string> nom = m.Lit(CleDe("fonctions", i, "nom"));
        const std::optional<std::string> formule = m.Lit(CleDe("fonctions", i, "formule"));
        if (!nom || nom->size() != 1 || !formule) {
            continue;
        }
        TReglageFonction f{(*nom)[0], *formule, std::nullopt, true};
        if (const std::optional<std::string> t = m.Lit(CleDe("fonctions", i, "couleur"))) {
            TCouleur c;
            if (LitCouleur(*t, c)) {
                f.Couleur = c;
            }
        }
        if (const std::optional<std::string> t = m.Lit(CleDe("fonctions", i, "visible"))) {
            f.Visible = Booleen(*t).value_or(true);
        }
        fonctions.push_back(std::move(f));
    }
    return fonctions;
}

void EcritFonctions(const std::vector<TReglageFonction>& fonctions, TMagasinReglages& m) {
    m.Ecrit("fonctions/size", std::to_string(fonctions.size()));
    for (std::size_t k = 0; k < fonctions.size(); ++k) {
        const TReglageFonction& f = fonctions[k];
        const int i = static_cast<int>(k) + 1;
        m.Ecrit(CleDe("fonctions", i, "nom"), std::string(1, f.Nom));
        m.Ecrit(CleDe("fonctions", i, "formule"), f.Formule);
        if (f.Couleur) {
            m.Ecrit(CleDe("fonctions", i, "couleur"), TexteCouleur(*f.Couleur));
        }
        m.Ecrit(CleDe("fonctions", i, "visible"), Texte(f.Visible));
    }
}

// A file in memory, for the defaults.
class TMagasinMemoire : public TMagasinReglages {
public:
    std::optional<std::string> Lit(const std::string& cle) const override {
        const auto trouve = FCles.find(cle);
        return trouve == FCles.end() ? std::nullopt : std::optional<std::string>(trouve->second);
    }
    std::optional<std::string> LitOctets(const std::string& cle) const override { return Lit(cle); }
    void Ecrit(const std::string& cle, const std::string& texte) override { FCles[cle] = texte; }
    void EcritOctets(const std::string& cle, const std::string& octets) override {
        FCles[cle] = octets;
    }
    void Efface() override { FCles.clear(); }
    std::map<std::string, std::string> FCles;
};

} // namespace

TReglages ReglagesDe(const TModele& modele) {
    TReglages r;
    r.Formule = modele.F().Saisie;
    if (modele.XmLu()) {
        r.TexteXm = Texte(modele.Xm());
    }
    r.Tangente = modele.Tangente();
    r.Repere = modele.Repere();
    r.RepereConfirme = modele.RepereConfirme();
    r.ModeClasse = modele.Classe();
    r.Coordonnees = modele.Coordonnees();
    r.Fonctions.emplace();
    for (const TFonction& f : modele.Fonctions()) {
        if (&f == &modele.F()) {
            continue;
        }
        r.Fonctions->push_back(
            {f.Nom, f.Saisie, f.CouleurChoisie ? std::optional<TCouleur>(f.Couleur) : std::nullopt,
             f.Visible});
        if (f.Nom == 'g') {
            r.FormuleG = f.Saisie;
        }
    }
    r.Parametres = modele.Parametres().Parametres();
    return r;
}

void AppliqueReglages(TModele& modele, const TReglages& r) {
    // The parameters before anything compiles a formula that reads them.
    if (r.Parametres) {
        for (const TParametre& p : *r.Parametres) {
            modele.AjouteParametre(p);
        }
    }
    std::vector<TReglageFonction> fonctions;
    if (r.Fonctions) {
        fonctions = *r.Fonctions;
    } else if (r.FormuleG && !r.FormuleG->empty()) {
        fonctions.push_back({'g', *r.FormuleG, std::nullopt, true});
    }
    for (const TReglageFonction& f : fonctions) {
        TIdFonction id = 0;
        if (modele.AjouteFonction(f.Formule, f.Nom, &id) != TRefusFonction::Aucun) {
            continue;
        }
        if (f.Couleur) {
            modele.SetCouleur(id, *f.Couleur);
        }
        modele.SetVisible(id, f.Visible);
    }
    if (r.Formule) {
        modele.SetSaisie(modele.F().Id, *r.Formule);
    }
    if (r.TexteXm) {
        const TConversionReel lu = ConvertitReel(*r.TexteXm);
        if (lu.Position == 0) {
            modele.SetXm(lu.Valeur);
        }
    }
    if (r.Tangente) {
        modele.SetTangente(*r.Tangente);
    }
    if (r.Repere) {
        modele.SetRepere(*r.Repere);
    }
    if (r.RepereConfirme) {
        modele.SetRepereConfirme(r.RepereConfirme);
    }
    if (r.Coordonnees) {
        modele.SetCoordonnees(*r.Coordonnees);
    }
    if (r.ModeClasse) {
        modele.SetClasse(*r.ModeClasse);
    }
}

TReglages LitReglages(const TMagasinReglages& m) {
    TReglages r;
    if (const std::optional<std::string> octets = m.LitOctets(CleGeometrie)) {
        r.Geometrie = *octets;
    }
    for (const TCle& cle : Cles()) {
        if (const std::optional<std::string> texte = m.Lit(cle.Nom)) {
            cle.Lit(*texte, r);
        }
    }
    r.Repere = LitRepere(m, GroupeRepere);
    r.RepereConfirme = LitRepere(m, GroupeRepereConfirme);
    r.Fonctions = LitFonctions(m);
    r.Parametres = LitParametres(m);
    return r;
}

void EcritReglages(const TReglages& r, TMagasinReglages& m) {
    m.Efface();
    if (r.Geometrie) {
        m.EcritOctets(CleGeometrie, *r.Geometrie);
    }
    for (const TCle& cle : Cles()) {
        if (const std::optional<std::string> texte = cle.Ecrit(r)) {
            m.Ecrit(cle.Nom, *texte);
        }
    }
    if (r.Repere) {
        EcritRepere(*r.Repere, GroupeRepere, m);
    }
    if (r.RepereConfirme) {
        EcritRepere(*r.RepereConfirme, GroupeRepereConfirme, m);
    }
    if (r.Fonctions) {
        EcritFonctions(*r.Fonctions, m);
    }
    if (r.Parametres) {
        EcritParametres(*r.Parametres, m);
    }
}

const std::vector<TCleReglage>& Schema() {
    static const std::vector<TCleReglage> schema = [] {
        // What a first start writes, with a function and a parameter to show their keys.
        TModele modele;
        TReglages r = ReglagesDe(modele);
        r.Fonctions = std::vector<TReglageFonction>{{'g', {}, std::nullopt, true}};
        r.FormuleG = "";
        r.Parametres = {TParametre{'A'}};
        r.Repere->PasGraduY = r.Repere->PasGradu;
        // Absent until a frame is confirmed in the dialog: shown with the first-start frame.
        r.RepereConfirme = r.Repere;
        r.EtudeOuverte = false;
        TMagasinMemoire memoire;
        EcritReglages(r, memoire);
        memoire.FCles["fonctions/size"] = "0";
        memoire.FCles["parametres/size"] = "0";
        std::vector<TCleReglage> cles{{CleGeometrie, {}}};
        for (const auto& [nom, texte] : memoire.FCles) {
            cles.push_back({nom, texte});
        }
        cles.push_back({CleDe("fonctions", 1, "couleur"), {}});
        return cles;
    }();
    return schema;
}
