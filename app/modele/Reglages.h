#pragma once
// The settings kept between runs, built from the model and applied to it (never read from a
// widget): f, xM, the tangent, the frame and the last one confirmed in the Repère dialog, the
// classroom look, the pointer coordinates, the list of further functions and the parameters,
// plus the window's geometry and whether the study panel was shown. Plain C++.
//
// The file is seen key by key through TMagasinReglages (app/fenetre/FichierReglages.h keeps it
// with QSettings). Schema() names every key once, with its default: the text a first-start
// session gives it. Every field of TReglages is optional: a value never saved, unreadable or
// outside what the model accepts stays empty, and applying the settings leaves that part of the
// model as it is.

#include "app/modele/Couleurs.h"
#include "app/modele/Repere.h"
#include "app/modele/Saisie.h"

#include <optional>
#include <string>
#include <vector>

class TModele;

struct TReglageFonction {
    char Nom = 'g';
    std::string Formule;             // as typed
    std::optional<TCouleur> Couleur; // chosen by the user; empty: the colour of its name
    bool Visible = true;

    bool operator==(const TReglageFonction&) const = default;
};

struct TReglages {
    std::optional<std::string> Geometrie; // QWidget::saveGeometry's bytes
    std::optional<bool> EtudeOuverte;     // the study panel was shown at the end (the window's)
    std::optional<std::string> Formule;   // f as typed
    std::optional<std::string> TexteXm;
    std::optional<bool> Tangente;
    std::optional<TRepere> Repere;
    // The last frame confirmed in the Repère dialog ("Repère initial"); empty when none was.
    std::optional<TRepere> RepereConfirme;
    std::optional<bool> ModeClasse;
    std::optional<bool> Coordonnees;
    // g's text: what settings held before the list of functions; read when the list is absent,
    // and still written beside it.
    std::optional<std::string> FormuleG;
    std::optional<std::vector<TReglageFonction>> Fonctions; // g, h... in their order
    // The parameters in their order; one the list refuses is dropped on reading.
    std::optional<std::vector<TParametre>> Parametres;

    bool operator==(const TReglages&) const = default;
};

// The settings of Modele now (Geometrie and EtudeOuverte are the window's, left empty).
TReglages ReglagesDe(const TModele& Modele);
// Applies what is set to Modele: the parameters first (before anything compiles), then the
// functions and the rest. Nothing is compiled here except the further functions, silently (one
// that no longer compiles is simply not drawn); f's text is set for the window to trace.
void AppliqueReglages(TModele& Modele, const TReglages& Reglages);

// The file, key by key: a text for most keys, bytes for the geometry.
class TMagasinReglages {
public:
    virtual ~TMagasinReglages() = default;
    virtual std::optional<std::string> Lit(const std::string& Cle) const = 0;
    virtual std::optional<std::string> LitOctets(const std::string& Cle) const = 0;
    virtual void Ecrit(const std::string& Cle, const std::string& Texte) = 0;
    virtual void EcritOctets(const std::string& Cle, const std::string& Octets) = 0;
    // Forgets every key.
    virtual void Efface() = 0;
};

TReglages LitReglages(const TMagasinReglages& Magasin);
// Writes the values that are set after forgetting every key.
void EcritReglages(const TReglages& Reglages, TMagasinReglages& Magasin);

// A key of the file and its default, the text a first-start session writes there (empty for the
// geometry, which the window decides). Keys of the lists are given for the first entry
// ("fonctions/1/nom"), with the count ("fonctions/size").
struct TCleReglage {
    std::string Nom;
    std::string Defaut;
};
const std::vector<TCleReglage>& Schema();
