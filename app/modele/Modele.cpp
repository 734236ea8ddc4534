/*
 * Holds the session: the functions, the parameters and their table of names, M, the frame and the
 * choices of the study panel. A setter refuses a bad value, returns silently when nothing changes,
 * stores, and then tells the listeners what changed. Whatever alters what the functions compute
 * also raises the revision before the notice, so that a listener asking for results sees the old
 * ones as stale. A change in the set of parameters builds a new table and compiles the functions
 * against it, while a change of value only writes into the present one. The first function of the
 * list is f, which is never removed or renamed and to which missing choices fall back.
 */
#include "app/modele/Modele.h"

#include "app/modele/Evaluation.h"
#include "app/modele/Seance.h"
#include "engine/Moteur.h"
#include "etude/Facteurs.h"
#include "platform/Conversion.h"
#include "platform/Cp1252Utf8.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>
#include <string_view>
#include <utility>

// The registered listeners, held by the model and only observed by the subscriptions. Numbers
// start at 1, so that 0 marks a subscription that holds nothing.
struct TModele::TAbonnement::TListe {
    struct TEntree {
        std::uint64_t Numero;
        // Shared, so that the copy Notifie makes keeps a listener alive during its own call even
        // if it unregisters itself there.
        std::shared_ptr<std::function<void(const TChangement&)>> Auditeur;
    };
    std::vector<TEntree> Entrees;
    std::uint64_t Prochain = 1;
};

namespace {

// The typed text as the box holds it: at most 255 characters.
std::string Coupee(std::string texte) {
    // Characters are counted by their first byte, so the cut never falls inside one: "é" moves i
    // by 2 and the count by 1. A stray byte counts as one character, and the minimum stops a
    // sequence cut short at the end of the text.
    std::size_t i = 0;
    std::size_t caracteres = 0;
    while (i < texte.size() && caracteres < LongueurMaxTexte) {
        const auto o = static_cast<unsigned char>(texte[i]);
        std::size_t longueur = o < 0x80 ? 1 : o >= 0xF0 ? 4 : o >= 0xE0 ? 3 : o >= 0xC0 ? 2 : 1;
        i += std::min(longueur, texte.size() - i);
        ++caracteres;
    }
    texte.resize(i);
    return texte;
}

bool EstBlanc(std::string_view texte) {
    // True of an empty text as well.
    return texte.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

char Capitale(char nom) {
    return nom >= 'a' && nom <= 'z' ? static_cast<char>(nom - 'a' + 'A') : nom;
}

char Minuscule(char nom) {
    return nom >= 'A' && nom <= 'Z' ? static_cast<char>(nom - 'A' + 'a') : nom;
}

// The factors of a compiled formula for the rows of its tableau de signes, each named by the
// characters typed for it (the positions of the prepared text lead back to them).
std::vector<TFacteurNomme> FacteursNommes(const std::string& saisie,
                                          const TFormulePreparee& formule, TTableSymboles& table) {
    std::vector<TFacteurNomme> nommes;
    const double* x = &ChercheSymbole("X", &table)->Valeur;
    const std::string tape = Utf8VersCp1252(saisie); // one byte a typed character
    // Debut and Fin count from 1 in the prepared text, Fin being just past the factor, and
    // Origines gives the typed position, also from 1. With Debut = 1 and Fin = 4, the entries 0
    // and 2 are read; if they hold 2 and 5, the name is the 4 typed characters from index 1.
    for (TFacteurFormule& facteur : FacteursFormule(formule.Texte, table, x)) {
        if (facteur.Debut < 1 || facteur.Fin <= facteur.Debut ||
            facteur.Fin - 1 > formule.Origines.size()) {
            // One factor that cannot be placed gives up all of them, rather than leaving an
            // incomplete product in the table of signs.
            return {};
        }
        const std::size_t de = formule.Origines[facteur.Debut - 1];
        const std::size_t a = formule.Origines[facteur.Fin - 2];
        if (de < 1 || a < de || a > tape.size()) {
            return {};
        }
        nommes.push_back({NomFacteur(Cp1252VersUtf8(tape.substr(de - 1, a - de + 1))),
                          std::move(facteur.Arbre)});
    }
    return nommes;
}

} // namespace

std::string MessageRefusFonction(TRefusFonction refus, char nom) {
    // The engine holds names as capitals, the user reads them in lower case.
    const std::string lettre(1, Minuscule(nom));
    switch (refus) {
    case TRefusFonction::Aucun:
        return {};
    case TRefusFonction::Complet:
        return "Il y a d\xC3\xA9j\xC3\xA0 " + std::to_string(NombreFonctionsMax) + " fonctions.";
    case TRefusFonction::PlusDeNom:
        return "Les noms g, h, k, l, m, n et p sont tous pris.";
    case TRefusFonction::NomIncorrect:
        return "Une fonction s'appelle g, h, k, l, m, n ou p.";
    case TRefusFonction::NomPris:
        return lettre + " est d\xC3\xA9j\xC3\xA0 le nom d'une fonction.";
    case TRefusFonction::NomParametre:
        return lettre + " est un param\xC3\xA8tre.";
    case TRefusFonction::Inconnue:
        return "Cette fonction n'existe pas.";
    }
    return {};
}

std::string MessageNomDeFonction(char nom) {
    return MessageRefus(TRefusParametre::NomDeFonction, nom);
}

std::string TexteErreurLigneDeCommande(const TResultatCompilation& resultat) {
    std::string texte = resultat.Message;
    std::string conseil = resultat.Conseil;
    // Advice may hold several lines, joined with line feeds by Compile; the command line shows
    // one.
    std::replace(conseil.begin(), conseil.end(), '\n', ' ');
    if (!conseil.empty()) {
        texte += ' ' + conseil;
    }
    const std::string& lettres = resultat.ParametresOfferts;
    // The letters "AB" give " --param a=VALEUR --param b=VALEUR", closed by a full stop.
    if (!lettres.empty()) {
        texte += lettres.size() == 1 ? " Donnez sa valeur\xE2\x80\xAF:"
                                     : " Donnez leurs valeurs\xE2\x80\xAF:";
        for (const char lettre : lettres) {
            texte += " --param ";
            texte += static_cast<char>(std::tolower(static_cast<unsigned char>(lettre)));
            texte += "=VALEUR";
        }
        texte += '.';
    }
    return texte;
}

// --- Listeners

TModele::TAbonnement::TAbonnement(TAbonnement&& autre) noexcept
    : FListe(std::move(autre.FListe)), FNumero(autre.FNumero) {
    // The source gives up its number along with the list, so its destructor unregisters nothing.
    autre.FNumero = 0;
}

TModele::TAbonnement& TModele::TAbonnement::operator=(TAbonnement&& autre) noexcept {
    if (this != &autre) {
        // The present subscription ends first; once its number is overwritten nothing could remove
        // its listener any more. The test against this keeps a self-assignment from ending the
        // very subscription it should keep.
        Arrete();
        FListe = std::move(autre.FListe);
        FNumero = autre.FNumero;
        autre.FNumero = 0;
    }
    return *this;
}

TModele::TAbonnement::~TAbonnement() {
    Arrete();
}

void TModele::TAbonnement::Arrete() {
    // The list is gone when the model was destroyed first, and there is then nothing to remove.
    // Calling this twice is harmless, as the link is dropped below.
    if (const std::shared_ptr<TListe> liste = FListe.lock()) {
        std::erase_if(liste->Entrees,
                      [this](const TListe::TEntree& e) { return e.Numero == FNumero; });
    }
    FListe.reset();
    FNumero = 0;
}

// The listener is called for as long as the returned subscription lives: a caller that ignores the
// result unregisters it at once.
TModele::TAbonnement TModele::Ecoute(std::function<void(const TChangement&)> auditeur) {
    TAbonnement abonnement;
    abonnement.FNumero = FAuditeurs->Prochain++;
    abonnement.FListe = FAuditeurs;
    FAuditeurs->Entrees.push_back(
        {abonnement.FNumero,
         std::make_shared<std::function<void(const TChangement&)>>(std::move(auditeur))});
    return abonnement;
}

void TModele::Notifie(std::uint32_t quoi, TIdFonction fonction) {
    const TChangement changement{quoi, fonction};
    // A copy: a listener may unregister itself or another one meanwhile.
    const std::vector<TAbonnement::TListe::TEntree> entrees = FAuditeurs->Entrees;
    for (const TAbonnement::TListe::TEntree& entree : entrees) {
        // Looked up again before each call, because an earlier listener of this same round may
        // have removed this one. A listener added meanwhile is not in the copy and hears only of
        // later changes.
        const bool encore = std::any_of(
            FAuditeurs->Entrees.begin(), FAuditeurs->Entrees.end(),
            [&](const TAbonnement::TListe::TEntree& e) { return e.Numero == entree.Numero; });
        if (encore) {
            (*entree.Auditeur)(changement);
        }
    }
}

// --- The session

TModele::TModele() : FAuditeurs(std::make_shared<TAbonnement::TListe>()) {
    // The table comes first, since every compile reads it.
    FTable = std::shared_ptr<TTableSymboles>(FParametres.CreeTableParametres());
    if (!FTable) {
        throw std::bad_alloc();
    }
    TFonction f;
    f.Id = FProchainId++;
    f.Nom = 'f';
    // Only the typed text is set: Tracee stays empty and nothing is compiled until Trace is
    // called.
    f.Saisie = FormuleDeDepart;
    f.Couleur = CouleurParDefaut('f');
    f.Trait = TraitParDefaut('f');
    FFonctions.push_back(std::move(f));
}

TModele::~TModele() = default;

// The pointer leads into FFonctions, so adding or removing a function can make it invalid; the id
// is what may be kept.
TFonction* TModele::Cherche(TIdFonction id) {
    const auto trouvee = std::find_if(FFonctions.begin(), FFonctions.end(),
                                      [id](const TFonction& f) { return f.Id == id; });
    return trouvee == FFonctions.end() ? nullptr : &*trouvee;
}

const TFonction* TModele::Fonction(TIdFonction id) const {
    return const_cast<TModele*>(this)->Cherche(id);
}

const TFonction* TModele::FonctionNommee(char nom) const {
    // Names are stored in lower case, so either case finds the function, including the capital of
    // a parameter.
    const char petite = Minuscule(nom);
    const auto trouvee = std::find_if(FFonctions.begin(), FFonctions.end(),
                                      [petite](const TFonction& f) { return f.Nom == petite; });
    return trouvee == FFonctions.end() ? nullptr : &*trouvee;
}

std::string TModele::LettresFonctions() const {
    std::string lettres;
    for (const TFonction& f : FFonctions) {
        lettres += Capitale(f.Nom);
    }
    return lettres;
}

TResultatCompilation TModele::Compile(const std::string& saisie, bool videAccepte,
                                      std::string& texteMoteur,
                                      std::shared_ptr<const TFonctionCompilee>& compilee) {
    // Cleared before anything else, so that each failure below leaves the function without a tree
    // instead of with the former one.
    texteMoteur.clear();
    compilee.reset();
    // A blank box that is allowed is no error: the result is empty and there is no tree, so the
    // function draws nothing.
    if (videAccepte && EstBlanc(saisie)) {
        return {};
    }
    const std::string lettres = FParametres.Lettres();
    const TFormulePreparee formule = PrepareSaisie(PrepareFormule(saisie), lettres, FTable.get());
    if (formule.TropLongue) {
        TResultatCompilation resultat;
        resultat.Code = CodeFormuleTropLongue;
        resultat.Message = MessageFormuleTropLongue();
        resultat.Plage = {1, formule.LongueurSaisie};
        return resultat;
    }
    // The engine reports through globals (CodeErreur, PositionErreur, LongueurErreur). They are
    // read here before another call to the engine can change them.
    std::unique_ptr<TExpression> arbre = ::Compile(formule.Texte, FTable.get());
    if (CodeErreur != 0) {
        TResultatCompilation resultat;
        resultat.Code = CodeErreur;
        // The engine's place is in the prepared text; it is brought back to the typed one, which
        // is what the user sees.
        resultat.Plage = PlageSaisie(formule, PositionErreur, LongueurErreur);
        if (resultat.Code == ErreurMotInconnu && PositionErreur > 0) {
            resultat.ParametresOfferts = ParametresAOffrirFormule(
                formule, PositionErreur, LongueurErreur > 0 ? LongueurErreur : 1, lettres,
                FTable.get(), LettresFonctions());
            // The word as typed, one byte a character in the engine's code page.
            const std::string tape = PrepareFormule(saisie);
            // Should Debut be 0, the subtraction wraps to the largest size and the minimum gives
            // the end of the text, hence an empty word instead of an exception.
            const std::string mot = tape.substr(std::min(resultat.Plage.Debut - 1, tape.size()),
                                                resultat.Plage.Longueur);
            for (const std::string& conseil :
                 {ConseilExponentielle(mot),
                  ConseilNomDeFonction(mot, LettresFonctions(), FTable.get()),
                  ConseilPuissance(saisie, resultat.Plage)}) {
                if (!conseil.empty()) {
                    resultat.Conseil += (resultat.Conseil.empty() ? "" : "\n") + conseil;
                }
            }
        }
        // MessageErreur clears the code (the place stays): later compiles start clean.
        resultat.Message = Cp1252VersUtf8(MessageErreur());
        return resultat;
    }
    if (!arbre) {
        // No tree without a code: memory ran out, said as the engine says it.
        SignaleErreur(ErreurMemoire, 0, 0);
        return {ErreurMemoire, Cp1252VersUtf8(MessageErreur()), {0, 0}, {}, {}};
    }
    texteMoteur = formule.Texte;
    // The compiled function shares the table, so it can outlive the model's own use of it.
    compilee = std::make_shared<const TFonctionCompilee>(FTable, *arbre,
                                                         FacteursNommes(saisie, formule, *FTable));
    return {};
}

void TModele::CompileFonction(TFonction& fonction) {
    // f is known by its address at the head of the list, and it alone may not be blank. A function
    // compiled before it joins the list therefore counts as another one.
    fonction.Resultat = Compile(fonction.Tracee, &fonction != &FFonctions.front(),
                                fonction.TexteMoteur, fonction.Compilee);
}

const TResultatCompilation& TModele::Trace(TIdFonction id) {
    TFonction* fonction = Cherche(id);
    if (fonction == nullptr) {
        static const TResultatCompilation inconnue{};
        return inconnue;
    }
    // Saisie is what the box holds, Tracee what was last compiled; they differ while the user
    // types and meet here.
    fonction->Tracee = fonction->Saisie;
    CompileFonction(*fonction);
    ++FRevision;
    Notifie(ChangeCompilation, id);
    // The reference is to the function's own field, so it lasts no longer than the function stays
    // in place in the list.
    return fonction->Resultat;
}

const TResultatCompilation& TModele::Trace(TIdFonction id, std::string saisie) {
    TFonction* fonction = Cherche(id);
    if (fonction != nullptr) {
        fonction->Saisie = Coupee(std::move(saisie));
    }
    return Trace(id);
}

void TModele::SetSaisie(TIdFonction id, std::string saisie) {
    TFonction* fonction = Cherche(id);
    saisie = Coupee(std::move(saisie));
    if (fonction == nullptr || fonction->Saisie == saisie) {
        return;
    }
    // Nothing is compiled and the revision stays: the curve remains that of Tracee until Trace is
    // called.
    fonction->Saisie = std::move(saisie);
    Notifie(ChangeSaisie, id);
}

TRefusFonction TModele::AjouteFonction(std::string saisie, char nom, TIdFonction* id) {
    if (FFonctions.size() >= NombreFonctionsMax) {
        return TRefusFonction::Complet;
    }
    // The first letter of the list is skipped, so it can be neither given nor chosen here.
    const std::string_view noms(NomsFonctions + 1);
    if (nom == 0) {
        // A letter names a function or a parameter, never both, so a free one must be absent from
        // the two lists.
        const auto libre = std::find_if(noms.begin(), noms.end(), [this](char n) {
            return FonctionNommee(n) == nullptr && FParametres.Cherche(Capitale(n)) == nullptr;
        });
        if (libre == noms.end()) {
            return TRefusFonction::PlusDeNom;
        }
        nom = *libre;
    }
    nom = Minuscule(nom);
    if (noms.find(nom) == std::string_view::npos) {
        return TRefusFonction::NomIncorrect;
    }
    if (FonctionNommee(nom) != nullptr) {
        return TRefusFonction::NomPris;
    }
    if (FParametres.Cherche(Capitale(nom)) != nullptr) {
        return TRefusFonction::NomParametre;
    }
    TFonction fonction;
    fonction.Id = FProchainId++;
    fonction.Nom = nom;
    fonction.Saisie = Coupee(std::move(saisie));
    fonction.Tracee = fonction.Saisie;
    fonction.Couleur = CouleurParDefaut(nom);
    fonction.Trait = TraitParDefaut(nom);
    // A formula that does not compile is no refusal: the function joins the list all the same,
    // with its error in Resultat.
    CompileFonction(fonction);
    if (id != nullptr) {
        *id = fonction.Id;
    }
    // Noted now, because the function is moved from on the next step.
    const TIdFonction nouvel = fonction.Id;
    FFonctions.push_back(std::move(fonction));
    ++FRevision;
    Notifie(ChangeListe | ChangeCompilation, nouvel);
    return TRefusFonction::Aucun;
}

TRefusFonction TModele::RetireFonction(TIdFonction id) {
    const TFonction* fonction = Fonction(id);
    // f answers as an unknown function does: it cannot be removed.
    if (fonction == nullptr || fonction == &FFonctions.front()) {
        return TRefusFonction::Inconnue;
    }
    std::erase_if(FFonctions, [id](const TFonction& f) { return f.Id == id; });
    // Choices that pointed at the removed function return to 0, which the getters read as the
    // default.
    for (TIdFonction* choix : {&FIdM, &FIdEtudiee, &FIdCompareeA, &FIdCompareeB}) {
        if (*choix == id) {
            *choix = 0;
        }
    }
    ++FRevision;
    Notifie(ChangeListe, id);
    return TRefusFonction::Aucun;
}

TRefusFonction TModele::RenommeFonction(TIdFonction id, char nom) {
    TFonction* fonction = Cherche(id);
    if (fonction == nullptr || fonction == &FFonctions.front()) {
        return TRefusFonction::Inconnue;
    }
    nom = Minuscule(nom);
    // Its own name is accepted before the tests below, which would otherwise find it taken by the
    // function itself.
    if (fonction->Nom == nom) {
        return TRefusFonction::Aucun;
    }
    if (std::string_view(NomsFonctions + 1).find(nom) == std::string_view::npos) {
        return TRefusFonction::NomIncorrect;
    }
    if (FonctionNommee(nom) != nullptr) {
        return TRefusFonction::NomPris;
    }
    if (FParametres.Cherche(Capitale(nom)) != nullptr) {
        return TRefusFonction::NomParametre;
    }
    fonction->Nom = nom;
    // Default looks go with the letter, so they follow the new name; a look the user chose stays.
    if (!fonction->CouleurChoisie) {
        fonction->Couleur = CouleurParDefaut(nom);
    }
    if (!fonction->TraitChoisi) {
        fonction->Trait = TraitParDefaut(nom);
    }
    // A name is not part of what the tree computes: nothing is compiled again.
    Notifie(ChangeListe | ChangeStyle, id);
    return TRefusFonction::Aucun;
}

void TModele::SetVisible(TIdFonction id, bool visible) {
    TFonction* fonction = Cherche(id);
    if (fonction == nullptr || fonction->Visible == visible) {
        return;
    }
    fonction->Visible = visible;
    Notifie(ChangeStyle, id);
}

void TModele::SetCouleur(TIdFonction id, TCouleur couleur) {
    TFonction* fonction = Cherche(id);
    // Choosing the colour already shown by default still counts: it becomes a chosen one and will
    // survive a change of name.
    if (fonction == nullptr || (fonction->CouleurChoisie && fonction->Couleur == couleur)) {
        return;
    }
    fonction->Couleur = couleur;
    fonction->CouleurChoisie = true;
    Notifie(ChangeStyle, id);
}

void TModele::OublieCouleur(TIdFonction id) {
    TFonction* fonction = Cherche(id);
    if (fonction == nullptr || !fonction->CouleurChoisie) {
        return;
    }
    fonction->Couleur = CouleurParDefaut(fonction->Nom);
    fonction->CouleurChoisie = false;
    Notifie(ChangeStyle, id);
}

void TModele::SetTrait(TIdFonction id, TTrait trait) {
    // The bound also stops a value that was cast from a number outside the enumeration.
    TFonction* fonction = Cherche(id);
    if (fonction == nullptr || static_cast<int>(trait) >= NombreTraits ||
        (fonction->TraitChoisi && fonction->Trait == trait)) {
        return;
    }
    fonction->Trait = trait;
    fonction->TraitChoisi = true;
    Notifie(ChangeStyle, id);
}

// --- Parameters

bool TModele::RefaitTable() {
    std::shared_ptr<TTableSymboles> table(FParametres.CreeTableParametres());
    // Nothing has been touched yet, so the caller can go back to its former parameters.
    if (!table) {
        return false;
    }
    // The functions compiled so far keep the old table alive for whoever still holds them.
    FTable = std::move(table);
    for (TFonction& fonction : FFonctions) {
        // f without a traced text is left as it is, since it has not been asked for yet. The
        // others are compiled even when empty, which they are allowed to be.
        if (!fonction.Tracee.empty() || &fonction != &FFonctions.front()) {
            CompileFonction(fonction);
        }
    }
    ++FRevision;
    return true;
}

TRefusParametre TModele::AjouteParametre(char nom, double valeur) {
    TParametre parametre{Capitale(nom)};
    // A list of its own, used only to obtain the default range and step for this value. If it
    // refuses, the raw parameter goes on and the other overload reports the reason.
    TListeParametres liste;
    // The list's defaults, the range widened to hold a value given here.
    if (liste.Ajoute(nom, valeur) == TRefusParametre::Aucun) {
        parametre = liste.Parametres().front();
    } else {
        parametre.Valeur = valeur;
    }
    return AjouteParametre(parametre);
}

TRefusParametre TModele::AjouteParametre(const TParametre& p) {
    if (FonctionNommee(p.Nom) != nullptr) {
        return TRefusParametre::NomDeFonction;
    }
    // Worked out on a copy: a refusal at any step leaves the session's parameters untouched.
    TListeParametres liste = FParametres;
    TRefusParametre refus = liste.Ajoute(p.Nom, p.Valeur);
    if (refus == TRefusParametre::Aucun) {
        refus = liste.SetBornes(p.Nom, p.Minimum, p.Maximum);
    }
    if (refus == TRefusParametre::Aucun) {
        refus = liste.SetPas(p.Nom, p.Pas);
    }
    if (refus == TRefusParametre::Aucun) {
        // The value first went in under the default range and step; it is given again under the
        // final ones.
        refus = liste.SetValeur(p.Nom, p.Valeur);
    }
    if (refus != TRefusParametre::Aucun) {
        return refus;
    }
    return PrendParametres(std::move(liste));
}

TRefusParametre TModele::AjouteParametres(std::string_view lettres) {
    // All the letters or none: the copy is dropped at the first refusal, and the functions are
    // compiled once for the whole set.
    TListeParametres liste = FParametres;
    for (const char lettre : lettres) {
        if (FonctionNommee(lettre) != nullptr) {
            return TRefusParametre::NomDeFonction;
        }
        const TRefusParametre refus = liste.Ajoute(lettre);
        if (refus != TRefusParametre::Aucun) {
            return refus;
        }
    }
    if (lettres.empty()) {
        return TRefusParametre::Aucun;
    }
    return PrendParametres(std::move(liste));
}

TRefusParametre TModele::RetireParametre(char nom) {
    TListeParametres liste = FParametres;
    const TRefusParametre refus = liste.Retire(nom);
    if (refus != TRefusParametre::Aucun) {
        return refus;
    }
    // Formulas that used the letter are compiled again without it, and each result says what
    // became of them.
    return PrendParametres(std::move(liste));
}

TRefusParametre TModele::PrendParametres(TListeParametres liste) {
    TListeParametres avant = std::move(FParametres);
    // In place before the table is rebuilt, because RefaitTable reads FParametres; the former list
    // is put back if that fails.
    FParametres = std::move(liste);
    if (!RefaitTable()) {
        FParametres = std::move(avant);
        return TRefusParametre::ValeurIncorrecte; // memory ran out: nothing changed
    }
    Notifie(ChangeParametres | ChangeCompilation);
    return TRefusParametre::Aucun;
}

TRefusParametre TModele::SetValeurParametre(char nom, double valeur, bool enMouvement) {
    const TParametre* avant = FParametres.Cherche(nom);
    // Copied now, as the pointer may show the new value after the change.
    const double ancienne = avant != nullptr ? avant->Valeur : 0;
    const TRefusParametre refus = FParametres.SetValeur(nom, valeur);
    if (refus != TRefusParametre::Aucun) {
        return refus;
    }
    // True only for the first move of a motion. For a slider dragged through 1, 2 and 3, the first
    // step tells ChangeMouvement along with ChangeValeurs, the next two ChangeValeurs alone, until
    // FinMouvement.
    const bool mouvement = enMouvement && !FEnMouvement;
    FEnMouvement = FEnMouvement || enMouvement;
    // An unchanged value is still announced when it starts a motion, since the listeners must
    // learn of that.
    if (FParametres.Cherche(nom)->Valeur == ancienne && !mouvement) {
        return refus;
    }
    // The trees read the values in the table, so writing them there is enough and nothing is
    // compiled. The revision still rises, because the results kept by the study service depend on
    // them.
    FParametres.DefinitValeurs(*FTable);
    ++FRevision;
    Notifie(ChangeValeurs | (mouvement ? ChangeMouvement : 0u));
    return refus;
}

TRefusParametre TModele::SetBornesParametre(char nom, double minimum, double maximum) {
    const TRefusParametre refus = FParametres.SetBornes(nom, minimum, maximum);
    if (refus == TRefusParametre::Aucun) {
        // The values are written again in case the new range moved one of them.
        FParametres.DefinitValeurs(*FTable);
        ++FRevision;
        Notifie(ChangeValeurs);
    }
    return refus;
}

TRefusParametre TModele::SetPasParametre(char nom, double pas) {
    const TRefusParametre refus = FParametres.SetPas(nom, pas);
    if (refus == TRefusParametre::Aucun) {
        // The step changes nothing that a function computes, hence no new revision.
        Notifie(ChangeValeurs);
    }
    return refus;
}

// --- M, the tangent, the frame, the look

void TModele::SetXm(double valeur) {
    // The same number is still a change if the text before it could not be read: M can now be
    // placed.
    if (valeur == FXm && FXmLu) {
        return;
    }
    FXm = valeur;
    FXmLu = true;
    Notifie(ChangeXm);
}

void TModele::SetTexteXm(std::string_view texte) {
    // A number is plain ASCII: any other character is wrong in every encoding.
    const TConversionReel lu =
        LitReelSaisi(texte.substr(0, std::min(texte.size(), LongueurMaxTexte)));
    // A position of 0 means the whole text was read as a number. Otherwise the value is stored all
    // the same, but FXmLu says that M has no place.
    const bool nombre = lu.Position == 0;
    if (lu.Valeur == FXm && nombre == FXmLu) {
        return;
    }
    FXm = lu.Valeur;
    FXmLu = nombre;
    Notifie(ChangeXm);
}

void TModele::DecaleXm(double pas) {
    // Starts from the stored value even after a text that could not be read, and SetXm makes it a
    // readable one again.
    SetXm(FXm + pas);
}

std::string TModele::TexteXm(char Separateur) const {
    std::string texte = EcritReel(FXm);
    std::replace(texte.begin(), texte.end(), '.', Separateur);
    return texte;
}

const TFonction& TModele::FonctionM() const {
    // On a function that draws nothing (an empty box, a failed compile), M is on f.
    const TFonction* fonction = Fonction(FIdM);
    // FIdM is kept, so M goes back to its function as soon as that one compiles.
    return fonction != nullptr && fonction->Compilee ? *fonction : F();
}

void TModele::SetFonctionM(TIdFonction id) {
    if (Fonction(id) == nullptr || FIdM == id) {
        return;
    }
    FIdM = id;
    Notifie(ChangeFonctionM, id);
}

void TModele::SetTangente(bool valeur) {
    if (FTangente == valeur) {
        return;
    }
    FTangente = valeur;
    Notifie(ChangeTangente);
}

void TModele::SetRepere(const TRepere& repere, bool enMouvement) {
    const bool mouvement = enMouvement && !FEnMouvement;
    // An invalid frame is refused even when it would start a motion; an unchanged one passes in
    // that case, so that the start is told.
    if (!RepereValide(repere) || (repere == FRepere && !mouvement)) {
        return;
    }
    FEnMouvement = FEnMouvement || enMouvement;
    FRepere = repere;
    Notifie(ChangeRepere | (mouvement ? ChangeMouvement : 0u));
}

void TModele::SetRepereConfirme(const std::optional<TRepere>& repere) {
    // No frame at all is accepted, and clears the one held.
    if ((repere && !RepereValide(*repere)) || repere == FRepereConfirme) {
        return;
    }
    FRepereConfirme = repere;
    Notifie(ChangeRepere);
}

void TModele::FinMouvement() {
    // May be called after any gesture: without a motion under way it tells nothing, otherwise the
    // listeners hear once that it stopped.
    if (!FEnMouvement) {
        return;
    }
    FEnMouvement = false;
    Notifie(ChangeMouvement);
}

void TModele::SetClasse(bool valeur) {
    if (FClasse == valeur) {
        return;
    }
    FClasse = valeur;
    Notifie(ChangeAffichage);
}

void TModele::SetCoordonnees(bool valeur) {
    if (FCoordonnees == valeur) {
        return;
    }
    FCoordonnees = valeur;
    Notifie(ChangeAffichage);
}

// --- The study panel's choices

const TFonction& TModele::Etudiee() const {
    const TFonction* fonction = Fonction(FIdEtudiee);
    return fonction != nullptr ? *fonction : F();
}

void TModele::SetEtudiee(TIdFonction id) {
    // Compared with the function in force, not with the stored id: choosing f while the default
    // already gives it is no change.
    if (Fonction(id) == nullptr || Etudiee().Id == id) {
        return;
    }
    FIdEtudiee = id;
    Notifie(ChangeChoixEtude, id);
}

std::pair<const TFonction*, const TFonction*> TModele::Comparees() const {
    const TFonction* a = Fonction(FIdCompareeA);
    const TFonction* b = Fonction(FIdCompareeB);
    if (a == nullptr) {
        a = &F();
    }
    // B falls back to the first function other than A, also when both are the same. With f, g, h
    // and no choice the pair is f, g; with A = g alone it is g, f. With a single function B is
    // null, which callers must expect.
    if (b == nullptr || b == a) {
        b = nullptr;
        for (const TFonction& fonction : FFonctions) {
            if (&fonction != a) {
                b = &fonction;
                break;
            }
        }
    }
    return {a, b};
}

void TModele::SetComparees(TIdFonction a, TIdFonction b) {
    if (Fonction(a) == nullptr || Fonction(b) == nullptr || a == b ||
        (FIdCompareeA == a && FIdCompareeB == b)) {
        return;
    }
    FIdCompareeA = a;
    FIdCompareeB = b;
    Notifie(ChangeChoixEtude);
}

void TModele::SetPanneauOuvert(bool ouvert) {
    if (FPanneau.Ouvert == ouvert) {
        return;
    }
    FPanneau.Ouvert = ouvert;
    Notifie(ChangePanneau);
}

void TModele::SetOngletEtude(TOngletEtude onglet) {
    if (FPanneau.Onglet == onglet || static_cast<int>(onglet) >= NombreOngletsEtude) {
        return;
    }
    FPanneau.Onglet = onglet;
    Notifie(ChangePanneau);
}

void TModele::SetIntervalleEtude(const std::optional<TIntervalleEtude>& intervalle) {
    if ((intervalle && !IntervalleEtudeValide(*intervalle)) || FPanneau.Intervalle == intervalle) {
        return;
    }
    FPanneau.Intervalle = intervalle;
    Notifie(ChangePanneau);
}

void TModele::SetH(double h) {
    if (!HValide(h) || FPanneau.H == h) {
        return;
    }
    FPanneau.H = h;
    Notifie(ChangePanneau);
}

// --- The whole session

bool TModele::PrendSeance(const TSeance& s) {
    // Both failures come before the first change to a member, so a false leaves the present
    // session whole.
    if (RefusSeance(s)) {
        return false;
    }
    TListeParametres liste;
    for (const TParametre& p : s.Parametres) {
        liste.Ajoute(p.Nom, p.Valeur);
        liste.SetBornes(p.Nom, p.Minimum, p.Maximum);
        liste.SetPas(p.Nom, p.Pas);
        liste.SetValeur(p.Nom, p.Valeur);
    }
    std::shared_ptr<TTableSymboles> table(liste.CreeTableParametres());
    if (!table) {
        return false;
    }
    FParametres = std::move(liste);
    FTable = std::move(table);
    // The functions of the new session get fresh ids, so an id kept from the former one finds
    // nothing rather than another function.
    FFonctions.clear();
    const auto idDe = [this](char nom) {
        const TFonction* f = FonctionNommee(nom);
        return f != nullptr ? f->Id : TIdFonction{0};
    };
    for (const TSeanceFonction& sf : s.Fonctions) {
        TFonction f;
        f.Id = FProchainId++;
        f.Nom = sf.Nom;
        f.Saisie = sf.Saisie;
        f.Tracee = sf.Saisie;
        f.Couleur = sf.Couleur;
        // The session holds the look but not whether it was chosen; that is deduced from its
        // differing from the default. A chosen colour equal to the default thus comes back as a
        // default one.
        f.CouleurChoisie = sf.Couleur != CouleurParDefaut(sf.Nom);
        f.Trait = sf.Trait;
        f.TraitChoisi = sf.Trait != TraitParDefaut(sf.Nom);
        f.Visible = sf.Visible;
        FFonctions.push_back(std::move(f));
    }
    // Compiled only once all are in the list: CompileFonction knows f by its being first, and the
    // advice on errors needs every name.
    for (TFonction& f : FFonctions) {
        CompileFonction(f);
    }
    FXm = s.Xm;
    FXmLu = true;
    // Looked up by name now that the list is filled. f is kept as 0, the default, and a name not
    // found gives 0 too.
    FIdM = s.FonctionM == 'f' ? 0 : idDe(s.FonctionM);
    FTangente = s.Tangente;
    FRepere = s.Repere;
    FRepereConfirme = s.RepereConfirme;
    FEnMouvement = false;
    FClasse = s.Classe;
    FIdEtudiee = s.Etudiee == 'f' ? 0 : idDe(s.Etudiee);
    FIdCompareeA = idDe(s.CompareeA);
    FIdCompareeB = s.CompareeB != 0 ? idDe(s.CompareeB) : 0;
    if (FIdCompareeB == 0) {
        FIdCompareeA = 0; // the default pair: f and the first other function
    }
    FPanneau = s.Panneau;
    ++FRevision;
    // A single notice for everything, sent once the whole state is in place, so that no listener
    // sees half of two sessions.
    Notifie(ChangeSeance | ChangeSaisie | ChangeListe | ChangeCompilation | ChangeParametres |
            ChangeValeurs | ChangeXm | ChangeFonctionM | ChangeTangente | ChangeRepere |
            ChangeAffichage | ChangeStyle | ChangeChoixEtude | ChangeMouvement | ChangePanneau);
    return true;
}

// Infinite and NaN values fail the first tests. The widths are tested too, because two finite
// bounds can overflow: from -1E308 to 1E308 the difference is infinite. A graduation step of 0 is
// accepted, while the pixels for x must be above 0.
bool RepereValide(const TRepere& r) {
    const auto fini = [](double v) { return std::isfinite(v); };
    return r.Repere <= TModeRepere::OrthoCentre && r.Grille <= TGrilleRepere::Trame &&
           r.Axes <= TAxesRepere::XY && fini(r.Xmin) && fini(r.Xmax) && fini(r.Ymin) &&
           fini(r.Ymax) && r.Xmin < r.Xmax && r.Ymin < r.Ymax && fini(r.Xmax - r.Xmin) &&
           fini(r.Ymax - r.Ymin) && fini(r.PixelsPourX) && r.PixelsPourX > 0.0 &&
           fini(r.PasGradu) && r.PasGradu >= 0.0 &&
           (!r.PasGraduY || (fini(*r.PasGraduY) && *r.PasGraduY >= 0.0));
}
