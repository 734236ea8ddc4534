#pragma once
// A whole session, as a session file (.kormalix) and the settings keep it: the functions (name,
// text as typed, colour, line style, shown or hidden), the parameters, xM and the function M is
// on, the tangent, the frame and the frame last confirmed in the Repère dialog, the classroom
// look, the study panel's choices and state. Not the window's geometry nor the pointer
// coordinates, which belong to the viewer. Plain C++.
//
// The values a session may hold are checked here, once, for every reader: the strict reader of
// session files (app/seance/FichierSeance.h) refuses a file holding anything else; the tolerant
// reader of the settings (app/modele/Reglages.h) drops what is out of range and keeps the rest.

#include "app/modele/Modele.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TSeanceFonction {
    char Nom = 'f';
    std::string Saisie; // as typed
    TCouleur Couleur;
    TTrait Trait = TTrait::Plein;
    bool Visible = true;
    bool operator==(const TSeanceFonction&) const = default;
};

// The session of the first start at construction.
struct TSeance {
    TSeance();
    std::vector<TSeanceFonction> Fonctions; // f first
    std::vector<TParametre> Parametres;     // in their order
    double Xm = -4;
    char FonctionM = 'f'; // the function chosen for M
    bool Tangente = false;
    TRepere Repere;
    std::optional<TRepere> RepereConfirme;
    bool Classe = false;
    char Etudiee = 'f';                  // the function the panel studies
    char CompareeA = 'f', CompareeB = 0; // the two compared; 0: no second function
    TPanneauEtude Panneau;
    bool operator==(const TSeance&) const = default;
};

// The session Modele holds. xM when its box holds no number is the first start's; the two
// functions compared are the ones the panel compares.
TSeance SeanceDe(const TModele& Modele);

// Whether two sessions show the same thing: equal but for the frame's values that its mode
// recomputes from the plane's size (every bound in "orthonormé centré", Xmax and Ymax in
// "orthonormé", the scale in "fenêtre quelconque"). What a window compares to tell a change.
bool MemeSeance(const TSeance& A, const TSeance& B);
// The frame with the values its mode recomputes set to those of RepereDeDepart().
TRepere RepereSignificatif(const TRepere& Repere);

// Adds Parametre to Parametres, or gives its value to the one of that name there, whose range
// widens to hold it (as a new parameter's does) and whose step stays: how an option over a
// session's parameter takes effect.
void DonneParametre(std::vector<TParametre>& Parametres, const TParametre& Parametre);

// --- The values a session may hold

// Every letter but X and E may be a parameter.
inline constexpr std::size_t NombreParametresMax = 24;
// A text as the boxes hold it: valid UTF-8, at most LongueurMaxTexte characters.
bool SaisieValide(std::string_view Texte);
// A parameter as the panel would take it: a capital other than X and E, finite values, Minimum
// below Maximum, a step above 0, the value between the bounds (TRefusParametre::Aucun).
TRefusParametre RefusParametre(const TParametre& Parametre);
bool XmValide(double Xm); // finite
bool HValide(double H);   // finite and not 0, as the h box takes it
// Finite, De below A. (The panel's tables are drawn between finite bounds.)
bool IntervalleEtudeValide(const TIntervalleEtude& Intervalle);

// The French reason why Seance cannot be taken whole, naming the first value at fault
// ("le paramètre a : le pas doit être strictement positif."), nothing when it can: one to
// NombreFonctionsMax functions, f first, the others named among g h k l m n p each once, their
// texts SaisieValide; at most NombreParametresMax parameters, each once, none named like a
// function, each as RefusParametre takes it; xM finite; the functions named for M, the study and
// the comparison present; the frames RepereValide; the panel's tab, h and interval valid.
std::optional<std::string> RefusSeance(const TSeance& Seance);
