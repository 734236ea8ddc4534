// libFuzzer entry point for f'(x) written out: for any formula that compiles (with a parameter
// A declared), writing its derivative must neither crash nor leak, and a text that fits in a
// formula must compile again through the input's preparation.
#include "app/modele/Saisie.h"
#include "engine/Moteur.h"
#include "etude/DeriveeEcrite.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Octets, std::size_t Taille) {
    static const std::unique_ptr<TTableSymboles> Table = [] {
        TListeParametres Parametres;
        Parametres.Ajoute('A', 1.5);
        return Parametres.CreeTableParametres();
    }();
    CodeErreur = 0;
    CodeCalcul = 0;
    const std::string_view Texte(reinterpret_cast<const char*>(Octets), Taille);
    const TFormulePreparee Formule = PrepareSaisie(Texte, "A", Table.get());
    if (Formule.TropLongue)
        return 0;
    const std::unique_ptr<TExpression> Arbre = Compile(Formule.Texte, Table.get());
    if (!Arbre) {
        MessageErreur();
        return 0;
    }
    const TDeriveeEcrite Derivee =
        EcritDerivee(*Arbre, &CherchePlie("X", Table.get())->Valeur, *Table, ',');
    if (CodeErreur != 0) {
        std::fprintf(stderr, "EcritDerivee: code d'erreur laisse\n");
        std::abort();
    }
    if (Derivee.Genre != TGenreDeriveeEcrite::Formule || Derivee.Texte.size() > LongueurMaxTexte)
        return 0;
    const TFormulePreparee Retour = PrepareSaisie(Derivee.Texte, "A", Table.get());
    const std::unique_ptr<TExpression> ArbreRetour =
        Retour.TropLongue ? nullptr : Compile(Retour.Texte, Table.get());
    if (!ArbreRetour && !Retour.TropLongue) {
        std::fprintf(stderr, "la derivee ecrite ne se compile pas : %s\n", Derivee.Texte.c_str());
        std::abort();
    }
    return 0;
}
