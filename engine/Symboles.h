#pragma once
// The table of names: named constants, variables and functions of one real, in 26 lists by
// initial letter, each kept in insertion order. Names are significant to 20 characters.

#include "engine/Calcul.h"
#include "engine/Lexique.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

constexpr std::size_t LongueurMaxNom = 20;

enum TGenreSymbole : std::uint8_t {
    GenreConstante = 1,
    GenreVariable = 2,
    GenreFonction = 3,
};

// The payload of an entry, as handed to AjouteSymbole.
union TContenuSymbole {
    double Valeur;
    TFonctionReelle Fonction;
};

struct TSymbole {
    std::string Nom;                   // in capitals, at most 20 characters
    std::unique_ptr<TSymbole> Suivant; // next entry with the same initial letter
    TGenreSymbole Genre = GenreConstante;
    union {
        double Valeur = 0.0; // constants and variables
        TFonctionReelle Fonction;
    };
};

class TTableSymboles {
public:
    TTableSymboles() = default;
    TTableSymboles(const TTableSymboles&) = delete;
    TTableSymboles& operator=(const TTableSymboles&) = delete;
    virtual ~TTableSymboles();

    // Head of the list of each letter A to Z.
    std::array<std::unique_ptr<TSymbole>, 26> Listes;
};

// An empty table with the first 14 built-in names; null if memory ran out.
std::unique_ptr<TTableSymboles> CreeTableBase();
// CreeTableBase plus the hyperbolic functions, EXP, LN and LOG: all 23 built-in names.
std::unique_ptr<TTableSymboles> CreeTable();

// Appends an entry; false if the name does not begin with a letter once folded, the kind is
// not one of the three, the table is null or memory ran out. Does not look for duplicates.
bool AjouteSymbole(std::string_view Nom, TGenreSymbole Genre, TContenuSymbole Contenu,
                   TTableSymboles* Table);

void DefinitConstante(std::string_view Nom, double Valeur, TTableSymboles* Table);
void DefinitFonction(std::string_view Nom, TFonctionReelle Fonction, TTableSymboles* Table);
// First entry whose name equals Nom cut to 20 characters and folded, or null.
inline TSymbole* CherchePlie(std::string_view Nom, const TTableSymboles* Table) {
    // Runs before every evaluation: folds while it compares, without copying the name.
    const std::size_t Longueur = Nom.size() < LongueurMaxNom ? Nom.size() : LongueurMaxNom;
    if (Table == nullptr || Longueur == 0)
        return nullptr;
    const char Initiale = Majuscule(Nom[0]);
    if (Initiale < 'A' || Initiale > 'Z')
        return nullptr;
    for (TSymbole* Entree = Table->Listes[Initiale - 'A'].get(); Entree != nullptr;
         Entree = Entree->Suivant.get()) {
        if (Entree->Nom.size() != Longueur)
            continue;
        std::size_t I = 1;
        while (I < Longueur && Entree->Nom[I] == Majuscule(Nom[I]))
            ++I;
        if (I == Longueur)
            return Entree;
    }
    return nullptr;
}

// Sets the value of the entry of that name, turning it into a variable, or adds a variable.
// Allocates nothing when the entry exists.
inline void DefinitVariable(std::string_view Nom, double Valeur, TTableSymboles* Table) {
    if (TSymbole* Entree = CherchePlie(Nom, Table)) {
        Entree->Genre = GenreVariable;
        Entree->Valeur = Valeur;
        return;
    }
    AjouteSymbole(Nom, GenreVariable, TContenuSymbole{.Valeur = Valeur}, Table);
}

// First entry of that name (already in capitals; cut to 20 characters), or null.
TSymbole* ChercheSymbole(std::string_view Nom, const TTableSymboles* Table);
