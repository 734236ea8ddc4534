#pragma once
// The settings kept between runs: the last session (app/modele/Seance.h), the window's geometry,
// the pointer coordinates and the recent session files. Built from the model and applied to it
// (never read from a widget). Plain C++.
//
// The file is seen key by key through TMagasinReglages (app/modele/Ini.h gives its text;
// app/fenetre/FichierReglages.h reads and writes it). Every key is read and checked on its own
// (type, finite, range, as app/modele/Seance.h states them): a value that is missing, unreadable
// or out of range keeps the first start's, and only that value is lost; LitReglages says when
// anything was dropped. Counts are capped at what the program can create and the work done does
// not depend on the counts a file claims. Schema() names every key once, with its default: the
// text a first-start session gives it.

#include "app/modele/Seance.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class TModele;

// How many recent session files the Fichier menu lists.
inline constexpr std::size_t NombreRecentsMax = 8;

struct TReglages {
    std::optional<std::string> Geometrie; // QWidget::saveGeometry's bytes
    std::optional<bool> Coordonnees;      // the pointer coordinates
    TSeance Seance;                       // the first start's where nothing was saved
    std::vector<std::string> Recents;     // UTF-8 paths, the latest first
    bool operator==(const TReglages&) const = default;
};

// What reading found besides the values.
struct TBilanReglages {
    bool Abime = false;       // a key held a value that was dropped (or a count out of range)
    std::size_t Lectures = 0; // the keys looked up: bounded, whatever the file claims
};

// The settings of Modele now (Geometrie and Recents are the window's, left empty).
TReglages ReglagesDe(const TModele& Modele);
// Takes the session (TModele::PrendSeance) and the pointer coordinates when set.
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

TReglages LitReglages(const TMagasinReglages& Magasin, TBilanReglages* Bilan = nullptr);
// Writes every value after forgetting every key.
void EcritReglages(const TReglages& Reglages, TMagasinReglages& Magasin);

// A key of the file and its default, the text a first-start session writes there (empty for the
// geometry, which the window decides, and for keys written only when set). Keys of the lists are
// given for the first entry ("fonctions/1/nom"), with the count ("fonctions/size").
struct TCleReglage {
    std::string Nom;
    std::string Defaut;
};
const std::vector<TCleReglage>& Schema();
