/*
 * Keeps the named constants, variables and functions in 26 linked lists, one per initial capital,
 * and fills a new table with the built-in names. Additions pass through AjouteSymbole, which cuts
 * and folds the name before choosing its list and appends at the tail, so a lookup walking from
 * the head meets the oldest entry of a name first. The table owns its entries through the chain of
 * Suivant pointers.
 */
#include "engine/Symboles.h"

#include "engine/Lexique.h"

#include <algorithm>
#include <new>

namespace {

std::string_view Coupe(std::string_view Nom) {
    return Nom.substr(0, LongueurMaxNom);
}

// The name cut and folded, without allocating.
struct TNomPlie {
    char Octets[LongueurMaxNom];
    std::size_t Longueur;

    // Only the first Longueur bytes of Octets are set, and Vue points into this object, so the
    // view must not outlive it.
    explicit TNomPlie(std::string_view Nom) : Longueur(std::min(Nom.size(), LongueurMaxNom)) {
        for (std::size_t I = 0; I < Longueur; ++I)
            Octets[I] = Majuscule(Nom[I]);
    }
    std::string_view Vue() const { return {Octets, Longueur}; }
};

// Byte comparison without a library call: names are at most 20 bytes.
bool MemeNom(const std::string& Nom, std::string_view Autre) {
    if (Nom.size() != Autre.size())
        return false;
    for (std::size_t I = 0; I < Autre.size(); ++I)
        if (Nom[I] != Autre[I])
            return false;
    return true;
}

bool CommenceParCapitale(std::string_view Nom) {
    return !Nom.empty() && Nom.front() >= 'A' && Nom.front() <= 'Z';
}

} // namespace

TTableSymboles::~TTableSymboles() {
    // Iteratively, so that a long list does not recurse once per entry.
    for (auto& Tete : Listes) {
        // The move detaches the next entry before the old head is deleted, so each entry dies with
        // an empty Suivant and its destructor goes no deeper.
        while (Tete)
            Tete = std::move(Tete->Suivant);
    }
}

bool AjouteSymbole(std::string_view Nom, TGenreSymbole Genre, TContenuSymbole Contenu,
                   TTableSymboles* Table) {
    const TNomPlie Plie(Nom);
    if (Table == nullptr || !CommenceParCapitale(Plie.Vue()))
        return false;
    if (Genre != GenreConstante && Genre != GenreVariable && Genre != GenreFonction)
        return false;
    try {
        auto Entree = std::make_unique<TSymbole>();
        Entree->Nom = std::string(Plie.Vue());
        Entree->Genre = Genre;
        if (Genre == GenreFonction)
            Entree->Fonction = Contenu.Fonction;
        else
            Entree->Valeur = Contenu.Valeur;
        // The test on the first letter above keeps this index within 0 to 25: SIN goes to list 18.
        // The walk stops at the first empty link, either the head or the last entry's Suivant. A
        // second entry of the same name is linked too, but stays hidden behind the first.
        std::unique_ptr<TSymbole>* Place = &Table->Listes[Plie.Octets[0] - 'A'];
        while (*Place)
            Place = &(*Place)->Suivant;
        *Place = std::move(Entree);
        return true;
    } catch (const std::bad_alloc&) {
        // Linking comes last and cannot throw, so when memory runs out the table is as it was
        // before the call.
        return false;
    }
}

void DefinitConstante(std::string_view Nom, double Valeur, TTableSymboles* Table) {
    AjouteSymbole(Nom, GenreConstante, TContenuSymbole{.Valeur = Valeur}, Table);
}

void DefinitFonction(std::string_view Nom, TFonctionReelle Fonction, TTableSymboles* Table) {
    AjouteSymbole(Nom, GenreFonction, TContenuSymbole{.Fonction = Fonction}, Table);
}

// Cuts the name but does not fold it: a name in small letters gives null here, where CherchePlie
// would find it.
TSymbole* ChercheSymbole(std::string_view Nom, const TTableSymboles* Table) {
    Nom = Coupe(Nom);
    if (Table == nullptr || !CommenceParCapitale(Nom))
        return nullptr;
    for (TSymbole* Entree = Table->Listes[Nom.front() - 'A'].get(); Entree != nullptr;
         Entree = Entree->Suivant.get()) {
        if (MemeNom(Entree->Nom, Nom))
            return Entree;
    }
    return nullptr;
}

namespace {

// Registers functions in the given order.
struct TFonctionDeBase {
    std::string_view Nom;
    TFonctionReelle Fonction;
};

void Enregistre(std::initializer_list<TFonctionDeBase> Fonctions, TTableSymboles* Table) {
    for (const auto& F : Fonctions)
        DefinitFonction(F.Nom, F.Fonction, Table);
}

} // namespace

std::unique_ptr<TTableSymboles> CreeTableBase() {
    // The nothrow form turns a failed allocation into a null result. A failure on a later name is
    // dropped by DefinitConstante and DefinitFonction, so the table comes back without that name.
    std::unique_ptr<TTableSymboles> Table(new (std::nothrow) TTableSymboles);
    if (!Table)
        return nullptr;
    DefinitConstante("PI", 3.141592653589793, Table.get());
    Enregistre({{"FRAC", FRAC},
                {"ENT", ENT},
                {"ABS", ABS},
                {"HASARD", HASARD},
                {"ARRONDI", ARRONDI},
                {"RAC", RAC},
                {"CAR", CAR},
                {"SIN", SIN},
                {"COS", COS},
                {"TAN", TAN},
                {"ARCSIN", ARCSIN},
                {"ARCCOS", ARCCOS},
                {"ARCTAN", ARCTAN}},
               Table.get());
    return Table;
}

std::unique_ptr<TTableSymboles> CreeTable() {
    std::unique_ptr<TTableSymboles> Table = CreeTableBase();
    if (!Table)
        return nullptr;
    Enregistre({{"ARGSH", ARGSH},
                {"ARGCH", ARGCH},
                {"ARGTH", ARGTH},
                {"EXP", EXP},
                {"LN", LN},
                {"LOG", LOG},
                {"SH", SH},
                {"CH", CH},
                {"TH", TH}},
               Table.get());
    return Table;
}
