/*
 * Turns the live model into a plain session value, decides whether two such values amount to the
 * same session, and checks whether a session can be held. SeanceDe fills what the model lacks with
 * first-start values. MemeSeance compares through RepereSignificatif, so frame values that follow
 * the plane's size don't count. RefusSeance walks a session in a fixed order, leaning on the small
 * validity tests above it, and stops at the first fault with a French sentence. Nothing here keeps
 * state between calls.
 */
#include "app/modele/Seance.h"

#include "engine/Lexique.h"
#include "platform/Cp1252Utf8.h"

#include <algorithm>
#include <cmath>

namespace {

// xM at the first start, and when its box holds no number.
constexpr double XmDeDepart = -4;

// Only A to Z change; other characters pass through. It bridges parameter names, held as capitals,
// and function names, held in lower case.
char Minuscule(char nom) {
    return nom >= 'A' && nom <= 'Z' ? static_cast<char>(nom - 'A' + 'a') : nom;
}

bool EstNomDeFonction(char nom) {
    return nom != 0 && std::string_view(NomsFonctions).find(nom) != std::string_view::npos;
}

std::string Lettre(char nom) {
    return std::string(1, Minuscule(nom));
}

} // namespace

// Only f needs adding here: the other fields take their first-start values from the initialisers
// in the struct.
TSeance::TSeance() {
    Fonctions.push_back({'f', FormuleDeDepart, CouleurParDefaut('f'), TraitParDefaut('f'), true});
}

TSeance SeanceDe(const TModele& modele) {
    TSeance s;
    // The constructor has already put f in the list; without this, f would be there twice.
    s.Fonctions.clear();
    for (const TFonction& f : modele.Fonctions()) {
        s.Fonctions.push_back({f.Nom, f.Saisie, f.Couleur, f.Trait, f.Visible});
    }
    s.Parametres = modele.Parametres().Parametres();
    s.Xm = modele.XmLu() ? modele.Xm() : XmDeDepart;
    const TFonction* surM = modele.Fonction(modele.FonctionMChoisie());
    s.FonctionM = surM != nullptr ? surM->Nom : 'f';
    s.Tangente = modele.Tangente();
    s.Repere = modele.Repere();
    s.RepereConfirme = modele.RepereConfirme();
    s.Classe = modele.Classe();
    s.Etudiee = modele.Etudiee().Nom;
    const auto [a, b] = modele.Comparees();
    s.CompareeA = a != nullptr ? a->Nom : 'f';
    // A null second function becomes 0, the mark RefusSeance accepts as "no second function".
    s.CompareeB = b != nullptr ? b->Nom : 0;
    s.Panneau = modele.Panneau();
    return s;
}

TRepere RepereSignificatif(const TRepere& r) {
    const TRepere depart = RepereDeDepart();
    TRepere s = r;
    switch (r.Repere) {
    // The centred mode resets all four bounds: its own two here, then Xmax and Ymax by falling
    // through. Ortho alone keeps Xmin and Ymin, so two Ortho frames that differ only in Xmax come
    // out equal.
    case TModeRepere::OrthoCentre:
        s.Xmin = depart.Xmin;
        s.Ymin = depart.Ymin;
        [[fallthrough]];
    case TModeRepere::Ortho:
        s.Xmax = depart.Xmax;
        s.Ymax = depart.Ymax;
        break;
    case TModeRepere::Quelconque:
        s.PixelsPourX = depart.PixelsPourX;
        break;
    }
    return s;
}

// Works on copies, so the caller's sessions keep their real bounds. Everything outside the frames
// is compared exactly, xM included: a difference in its last digit makes two sessions differ, and
// a NaN differs even from itself.
bool MemeSeance(const TSeance& a, const TSeance& b) {
    TSeance x = a;
    TSeance y = b;
    for (TSeance* s : {&x, &y}) {
        s->Repere = RepereSignificatif(s->Repere);
        // The confirmed frame is reduced by its own mode, which may not be that of the current
        // frame.
        if (s->RepereConfirme) {
            s->RepereConfirme = RepereSignificatif(*s->RepereConfirme);
        }
    }
    return x == y;
}

// An existing parameter keeps its place and step, and the range given with the new one is ignored.
// With a range of -5 to 5 already there, a value of 8 gives -5 to 8, while a value of 2 leaves the
// range alone.
void DonneParametre(std::vector<TParametre>& parametres, const TParametre& parametre) {
    const auto meme =
        std::find_if(parametres.begin(), parametres.end(),
                     [&parametre](const TParametre& p) { return p.Nom == parametre.Nom; });
    if (meme == parametres.end()) {
        parametres.push_back(parametre);
        return;
    }
    meme->Valeur = parametre.Valeur;
    meme->Minimum = std::min(meme->Minimum, parametre.Valeur);
    meme->Maximum = std::max(meme->Maximum, parametre.Valeur);
}

bool SaisieValide(std::string_view texte) {
    return EstUtf8Valide(texte) && NombreDeCaracteres(texte) <= LongueurMaxTexte;
}

// Tries the parameter on a scratch list, so the rules are those of TListeParametres itself. Each
// step runs only if the previous ones were accepted, and the first refusal is the one returned.
TRefusParametre RefusParametre(const TParametre& p) {
    TListeParametres liste;
    TRefusParametre refus = liste.Ajoute(p.Nom, p.Valeur);
    if (refus == TRefusParametre::Aucun && p.Nom != Majuscule(p.Nom)) {
        refus = TRefusParametre::NomIncorrect; // the list keeps capitals
    }
    if (refus == TRefusParametre::Aucun) {
        refus = liste.SetBornes(p.Nom, p.Minimum, p.Maximum);
    }
    if (refus == TRefusParametre::Aucun) {
        refus = liste.SetPas(p.Nom, p.Pas);
    }
    // Tested on the fields of p, not on what the scratch list holds. With bounds 0 and 5, a value
    // of 7 is refused here. The negated form also refuses a NaN, for which both comparisons are
    // false.
    if (refus == TRefusParametre::Aucun && !(p.Valeur >= p.Minimum && p.Valeur <= p.Maximum)) {
        refus = TRefusParametre::ValeurIncorrecte;
    }
    return refus;
}

bool XmValide(double xm) {
    return std::isfinite(xm);
}

// A negative h is accepted; -0.0 compares equal to 0 and is refused.
bool HValide(double h) {
    return std::isfinite(h) && h != 0;
}

// Equal ends are refused too: 2 to 2 is no interval.
bool IntervalleEtudeValide(const TIntervalleEtude& i) {
    return std::isfinite(i.De) && std::isfinite(i.A) && i.De < i.A;
}

std::optional<std::string> RefusSeance(const TSeance& s) {
    // The test for an empty list must come first, as front() on an empty vector is undefined.
    if (s.Fonctions.empty() || s.Fonctions.front().Nom != 'f') {
        return "la premi\xC3\xA8re fonction doit \xC3\xAAtre f.";
    }
    if (s.Fonctions.size() > NombreFonctionsMax) {
        return MessageRefusFonction(TRefusFonction::Complet, 'g');
    }
    // Exact match on the stored lower-case name; a parameter's capital has to go through Minuscule
    // first.
    const auto nommee = [&s](char nom) {
        return std::any_of(s.Fonctions.begin(), s.Fonctions.end(),
                           [nom](const TSeanceFonction& f) { return f.Nom == nom; });
    };
    for (std::size_t i = 0; i < s.Fonctions.size(); ++i) {
        const TSeanceFonction& f = s.Fonctions[i];
        if (!EstNomDeFonction(f.Nom) || (i > 0 && f.Nom == 'f')) {
            return "la fonction " + Lettre(f.Nom) +
                   "\xE2\x80\xAF: " + MessageRefusFonction(TRefusFonction::NomIncorrect, f.Nom);
        }
        // Looks only at earlier entries, so for f, g, g the fault is raised at the second g.
        for (std::size_t j = 0; j < i; ++j) {
            if (s.Fonctions[j].Nom == f.Nom) {
                return MessageRefusFonction(TRefusFonction::NomPris, f.Nom);
            }
        }
        if (!SaisieValide(f.Saisie)) {
            return "la formule de " + Lettre(f.Nom) +
                   " n'est pas un texte de 255 caract\xC3\xA8res au plus.";
        }
        // An enum can hold a number that matches none of its enumerators, hence the test on the
        // integer. NombreTraits itself is already out of range.
        if (static_cast<int>(f.Trait) >= NombreTraits) {
            return "le trait de " + Lettre(f.Nom) + " est inconnu.";
        }
    }
    if (s.Parametres.size() > NombreParametresMax) {
        return "il y a plus de " + std::to_string(NombreParametresMax) + " param\xC3\xA8tres.";
    }
    for (std::size_t i = 0; i < s.Parametres.size(); ++i) {
        const TParametre& p = s.Parametres[i];
        const std::string nom = "le param\xC3\xA8tre " + Lettre(p.Nom) + "\xE2\x80\xAF: ";
        const TRefusParametre refus = RefusParametre(p);
        // A value outside its bounds gets its own sentence here; the other refusals use the shared
        // messages.
        if (refus != TRefusParametre::Aucun) {
            return nom + (refus == TRefusParametre::ValeurIncorrecte
                              ? std::string("la valeur doit \xC3\xAAtre entre le minimum et le "
                                            "maximum.")
                              : MessageRefus(refus, p.Nom));
        }
        // Parameter K and function k would be the same name in a formula, since typed letters are
        // put in capitals before compiling.
        if (nommee(Minuscule(p.Nom))) {
            return nom + MessageRefus(TRefusParametre::NomDeFonction, p.Nom);
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (s.Parametres[j].Nom == p.Nom) {
                return nom + MessageRefus(TRefusParametre::DejaDeclare, p.Nom);
            }
        }
    }
    if (!XmValide(s.Xm)) {
        return "xM n'est pas un nombre fini.";
    }
    // These three must name a function of the list. With only f and g, an M set on h gives "M est
    // sur h, qui n'est pas une fonction." The literal is cut before "e est" because the hex escape
    // would otherwise take the e as one more digit.
    for (const auto& [nom, role] : {std::pair{s.FonctionM, "M est sur"},
                                    {s.Etudiee, "la fonction \xC3\xA9tudi\xC3\xA9"
                                                "e est"},
                                    {s.CompareeA, "la position compare"}}) {
        if (!nommee(nom)) {
            return std::string(role) + " " + Lettre(nom) + ", qui n'est pas une fonction.";
        }
    }
    // 0 passes, as the second function is optional; when given, it must exist and differ from the
    // first.
    if (s.CompareeB != 0 && (!nommee(s.CompareeB) || s.CompareeB == s.CompareeA)) {
        return "la position compare " + Lettre(s.CompareeB) + ", qui n'est pas une autre fonction.";
    }
    if (!RepereValide(s.Repere) || (s.RepereConfirme && !RepereValide(*s.RepereConfirme))) {
        return "le rep\xC3\xA8re est incorrect (bornes finies et dans l'ordre, \xC3\xA9"
               "chelle et pas positifs).";
    }
    if (static_cast<int>(s.Panneau.Onglet) >= NombreOngletsEtude) {
        return "l'onglet du panneau d'\xC3\xA9tude est inconnu.";
    }
    if (!HValide(s.Panneau.H)) {
        return "h doit \xC3\xAAtre un nombre fini non nul.";
    }
    if (s.Panneau.Intervalle && !IntervalleEtudeValide(*s.Panneau.Intervalle)) {
        return "l'intervalle de l'\xC3\xA9tude doit avoir des bornes finies dans l'ordre.";
    }
    return std::nullopt;
}
