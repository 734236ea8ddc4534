#pragma once
// TModele: the state of one plotting session, apart from any widget and any drawing. Plain C++.
//
// It owns the table of names with the parameters, the list of functions (f first, then up to
// seven of g h k l m n p), each with its text as typed, the text it was compiled from, its
// engine text, its compile result and its compiled form (tree, exact derivative, study function:
// TFonctionCompilee, shared and immutable); the abscissa xM and the function M is on; the tangent
// option; the frame; the look (classroom, pointer coordinates); the study panel's choices (the
// function studied, the two functions compared) and its state (shown or not, the tab, the
// interval typed for the tables, the secant's h); a frame confirmed in the Repère dialog, for
// "Repère initial" to return to.
//
// A whole session (TSeance, app/modele/Seance.h: what a session file and the settings hold)
// replaces the model's at once (PrendSeance) and is read back from it (SeanceDe).
//
// Observing: Ecoute registers a listener, called once for every change with what changed
// (TChangement); listeners must not change the model from inside the call (views coalesce the
// notifications and act later). A listener may unregister at any time, the model may die first.
//
// The window, the picture of the command line, the table of values and the study of the command
// line all drive this model; the study service (app/modele/Etudes.h) computes, beside it, what
// costs.
//
// Texts: every std::string here is UTF-8, except TexteMoteur, the engine's Windows-1252 bytes.
// Names of functions are small letters ("f", "g"); names of parameters are capitals ('A'), as
// the list of parameters keeps them.

#include "app/modele/Couleurs.h"
#include "app/modele/FonctionCompilee.h"
#include "app/modele/Repere.h"
#include "app/modele/Saisie.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TTableSymboles;
struct TSeance;

// The outcome of a compilation: Code is the engine's CodeErreur (0 when it compiled), Message its
// French text (without the blanks the warning box adds), empty when Code is 0. Plage: the typed
// characters at fault (from 1; 0 when none applies, length 0 for a place between characters).
// ParametresOfferts: after "Mot inconnu.", the parameter letters that would make the formula
// valid (capitals, empty when none); Conseil: the lines the warning box adds under the message
// then (about EXP, about a function's name; empty when none).
struct TResultatCompilation {
    int Code = 0;
    std::string Message;
    TPlageSaisie Plage{0, 0};
    std::string ParametresOfferts;
    std::string Conseil;
    bool Reussie() const { return Code == 0; }
    bool operator==(const TResultatCompilation&) const = default;
};

// f at the first start, as typed.
inline constexpr char FormuleDeDepart[] = "-0.2x\xC2\xB2+8";

// The code of a formula refused because its products made it longer than Compile reads.
inline constexpr int CodeFormuleTropLongue = 100;

using TIdFonction = std::uint32_t;

struct TFonction {
    TIdFonction Id = 0;
    char Nom = 'f';
    std::string Saisie;      // the text of its box now
    std::string Tracee;      // the text last compiled ("Tracer")
    std::string TexteMoteur; // the engine's text of Tracee when it compiled, else empty
    TResultatCompilation Resultat;
    std::shared_ptr<const TFonctionCompilee> Compilee; // null: empty text or failed compile
    TCouleur Couleur;
    bool CouleurChoisie = false; // set by the user, else the default of its name
    TTrait Trait = TTrait::Plein;
    bool TraitChoisi = false; // likewise
    bool Visible = true;
};

// The tabs of the study panel, in their order.
enum class TOngletEtude : std::uint8_t { Valeurs, Points, Tableaux, Secante };
inline constexpr int NombreOngletsEtude = 4;

// The interval typed for the tables of the study panel.
struct TIntervalleEtude {
    double De = 0;
    double A = 0;
    bool operator==(const TIntervalleEtude&) const = default;
};

// The study panel as the session keeps it.
struct TPanneauEtude {
    bool Ouvert = false;
    TOngletEtude Onglet = TOngletEtude::Valeurs;
    // The interval of "Signes et variations": ℝ by default, a half-line or one typed; empty: the
    // frame's, followed.
    std::optional<TIntervalleEtude> Intervalle = TIntervalleEtude{
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    double H = 1; // the secant's h
    bool operator==(const TPanneauEtude&) const = default;
};

// What a notification says changed (bits of TChangement::Quoi).
enum TQuoi : std::uint32_t {
    ChangeSaisie = 1u << 0,      // a function's typed text, nothing compiled
    ChangeListe = 1u << 1,       // a function added, removed or renamed
    ChangeCompilation = 1u << 2, // a function compiled (Fonction; 0: all of them, new table)
    ChangeParametres = 1u << 3,  // parameters added or removed: a new table, all recompiled
    ChangeValeurs = 1u << 4,     // a parameter's value, range or step
    ChangeXm = 1u << 5,
    ChangeFonctionM = 1u << 6,
    ChangeTangente = 1u << 7,
    ChangeRepere = 1u << 8,
    ChangeAffichage = 1u << 9, // the classroom look, the pointer coordinates
    ChangeStyle = 1u << 10,    // a function's colour or visibility
    ChangeChoixEtude = 1u << 11,
    ChangeMouvement = 1u << 12, // a slider or a drag started or stopped
    ChangePanneau = 1u << 13,   // the study panel's state (TPanneauEtude)
    ChangeSeance = 1u << 14,    // a whole session taken (PrendSeance), with every other bit
};

struct TChangement {
    std::uint32_t Quoi = 0;
    TIdFonction Fonction = 0; // the function concerned, 0 when several or none
    bool Touche(std::uint32_t Bits) const { return (Quoi & Bits) != 0; }
};

// Why a function cannot be added or renamed.
enum class TRefusFonction {
    Aucun,
    Complet,      // already NombreFonctionsMax functions
    PlusDeNom,    // every free name is a parameter
    NomIncorrect, // not one of g h k l m n p
    NomPris,      // another function has it
    NomParametre, // a parameter has it
    Inconnue,     // no such function (or f, which cannot be removed or renamed)
};

// The French sentence for a refusal about the name Nom ("a est un paramètre."); empty for Aucun.
std::string MessageRefusFonction(TRefusFonction Refus, char Nom);
// "g est le nom d'une fonction." : a parameter refused because a function has that name.
std::string MessageNomDeFonction(char Nom);
// Resultat's message as the command line writes it, where no box offers anything: the advice on
// the same line, then the --param options that would make the formula valid ("Mot inconnu.
// Donnez sa valeur : --param a=VALEUR.").
std::string TexteErreurLigneDeCommande(const TResultatCompilation& Resultat);

class TModele {
public:
    // The first start: f typed "-0.2x²+8" but not compiled yet, xM = -4 on f, no tangent, the
    // initial frame, the classic look, no parameter.
    TModele();
    ~TModele();
    TModele(const TModele&) = delete;
    TModele& operator=(const TModele&) = delete;

    // --- Listeners ---
    class TAbonnement {
    public:
        TAbonnement() = default;
        TAbonnement(TAbonnement&&) noexcept;
        TAbonnement& operator=(TAbonnement&&) noexcept;
        ~TAbonnement();
        void Arrete();

    private:
        friend class TModele;
        struct TListe;
        std::weak_ptr<TListe> FListe;
        std::uint64_t FNumero = 0;
    };
    [[nodiscard]] TAbonnement Ecoute(std::function<void(const TChangement&)> Auditeur);

    // The revision of what the functions compute: it grows at every compile, every new table and
    // every parameter value, so that a result cached with it is stale once it differs.
    std::uint64_t Revision() const { return FRevision; }

    // --- Functions ---
    const std::vector<TFonction>& Fonctions() const { return FFonctions; }
    const TFonction& F() const { return FFonctions.front(); }
    const TFonction* Fonction(TIdFonction Id) const;
    const TFonction* FonctionNommee(char Nom) const;
    // A new function with the next name of g h k l m n p that no function and no parameter uses
    // (or Nom, when given), its text Saisie, compiled at once when the text is not blank.
    TRefusFonction AjouteFonction(std::string Saisie = {}, char Nom = 0, TIdFonction* Id = nullptr);
    // Removes a function other than f; M, the study and the comparison it had go back to f (and
    // the comparison to its first other function).
    TRefusFonction RetireFonction(TIdFonction Id);
    TRefusFonction RenommeFonction(TIdFonction Id, char Nom);
    // The text of its box, as typed (cut to 255 characters); nothing is compiled.
    void SetSaisie(TIdFonction Id, std::string Saisie);
    // Compiles its text as typed (cut to 255 characters, the decimal comma and parameters read,
    // a to z in capitals, then the engine's code page); a blank text of a function other than f
    // compiles to no function and succeeds. On failure no tree is held.
    const TResultatCompilation& Trace(TIdFonction Id);
    // SetSaisie then Trace, as one change.
    const TResultatCompilation& Trace(TIdFonction Id, std::string Saisie);
    void SetVisible(TIdFonction Id, bool Visible);
    void SetCouleur(TIdFonction Id, TCouleur Couleur);
    // The colour of its name again.
    void OublieCouleur(TIdFonction Id);
    void SetTrait(TIdFonction Id, TTrait Trait);

    // --- Parameters ---
    const TListeParametres& Parametres() const { return FParametres; }
    // Adding or removing parameters builds a new table and compiles every function again as last
    // traced; a letter a function uses is refused (TRefusParametre::NomDeFonction).
    TRefusParametre AjouteParametre(char Nom, double Valeur = 1);
    // Several at once (the offer of the warning box), as one change; stops at the first refusal.
    TRefusParametre AjouteParametres(std::string_view Lettres);
    TRefusParametre RetireParametre(char Nom);
    // A new value (clamped into the range) written into the table: nothing is compiled again.
    // EnMouvement: the slider is held or animated (see Mouvement).
    TRefusParametre SetValeurParametre(char Nom, double Valeur, bool EnMouvement = false);
    TRefusParametre SetBornesParametre(char Nom, double Minimum, double Maximum);
    TRefusParametre SetPasParametre(char Nom, double Pas);
    // A parameter with all its values, as the settings keep it (one change).
    TRefusParametre AjouteParametre(const TParametre& Parametre);

    // --- The point M ---
    double Xm() const { return FXm; }
    // Whether the last text given for xM read as a number (M is drawn only then).
    bool XmLu() const { return FXmLu; }
    void SetXm(double Valeur);
    // Reads a typed text (at most 255 characters, a decimal comma between two digits is the
    // point): xM takes the value read, 0 when it is not a number (then XmLu is false).
    void SetTexteXm(std::string_view Texte);
    // xM moved by Pas (the spin button's step, the keys).
    void DecaleXm(double Pas);
    // xM written with two decimals and the decimal separator given, as the box shows it
    // ("-4.00", "-4,00").
    std::string TexteXm(char Separateur = '.') const;
    // The function M is on: the one set (f by default), or f while that one draws nothing.
    const TFonction& FonctionM() const;
    // The function chosen for M (0: f), whether it draws or not.
    TIdFonction FonctionMChoisie() const { return FIdM; }
    void SetFonctionM(TIdFonction Id);

    // --- The tangent ---
    bool Tangente() const { return FTangente; }
    void SetTangente(bool Valeur);

    // --- The frame ---
    const TRepere& Repere() const { return FRepere; }
    // A frame the plane took (RepereValide); EnMouvement: a drag or the wheel is under way.
    void SetRepere(const TRepere& Repere, bool EnMouvement = false);
    // The teacher's frame: the last one confirmed in the Repère dialog, which "Repère initial"
    // gives back; empty until one is confirmed (and after the display is reset). An invalid
    // frame is ignored. Changing it notifies ChangeRepere.
    const std::optional<TRepere>& RepereConfirme() const { return FRepereConfirme; }
    void SetRepereConfirme(const std::optional<TRepere>& Repere);

    // --- Motion ---
    // Whether a slider, an animation or a drag is under way: what depends on the functions is
    // then refreshed cheaply, and exactly once it stops.
    bool EnMouvement() const { return FEnMouvement; }
    void FinMouvement();

    // --- The look ---
    bool Classe() const { return FClasse; }
    void SetClasse(bool Valeur);
    bool Coordonnees() const { return FCoordonnees; }
    void SetCoordonnees(bool Valeur);

    // --- The study panel's choices ---
    // The function studied (f by default) and the two compared (f and the first other
    // function, or the ones chosen); a removed function gives its place back to the default.
    const TFonction& Etudiee() const;
    void SetEtudiee(TIdFonction Id);
    std::pair<const TFonction*, const TFonction*> Comparees() const;
    void SetComparees(TIdFonction A, TIdFonction B);
    // Shown or hidden, the tab, the interval typed, h (values outside PanneauValide's refused).
    const TPanneauEtude& Panneau() const { return FPanneau; }
    void SetPanneauOuvert(bool Ouvert);
    void SetOngletEtude(TOngletEtude Onglet);
    void SetIntervalleEtude(const std::optional<TIntervalleEtude>& Intervalle);
    void SetH(double H);

    // --- The whole session ---
    // Replaces the session by Seance (one notification with ChangeSeance and every other bit):
    // the functions, compiled (a formula that does not compile keeps its text and its message),
    // the parameters, M, the tangent, the frames, the classroom look, the study panel. The
    // pointer coordinates are the viewer's and stay. False, and nothing changed, for a session
    // RefusSeance refuses or when memory runs out.
    bool PrendSeance(const TSeance& Seance);

private:
    TFonction* Cherche(TIdFonction Id);
    TResultatCompilation Compile(const std::string& Saisie, bool VideAccepte,
                                 std::string& TexteMoteur,
                                 std::shared_ptr<const TFonctionCompilee>& Compilee);
    void CompileFonction(TFonction& Fonction);
    // A new table from the parameters, then every function compiled again into it.
    bool RefaitTable();
    // Liste becomes the parameters, with a new table; one change.
    TRefusParametre PrendParametres(TListeParametres Liste);
    std::string LettresFonctions() const; // capitals, for the input rules
    void Notifie(std::uint32_t Quoi, TIdFonction Fonction = 0);

    std::shared_ptr<TAbonnement::TListe> FAuditeurs;
    std::shared_ptr<TTableSymboles> FTable;
    TListeParametres FParametres;
    std::vector<TFonction> FFonctions;
    TIdFonction FProchainId = 1;
    std::uint64_t FRevision = 0;
    double FXm = -4;
    bool FXmLu = true;
    TIdFonction FIdM = 0;
    bool FTangente = false;
    TRepere FRepere;
    std::optional<TRepere> FRepereConfirme;
    bool FEnMouvement = false;
    bool FClasse = false;
    bool FCoordonnees = false;
    TIdFonction FIdEtudiee = 0;
    TIdFonction FIdCompareeA = 0, FIdCompareeB = 0;
    TPanneauEtude FPanneau;
};
