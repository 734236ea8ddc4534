/*
 * Builds the study functions of a formula and of its factors, all reading one X in the shared
 * table.
 */
#include "app/modele/FonctionCompilee.h"

#include "engine/Moteur.h"

#include <utility>

TFonctionCompilee::TFonctionCompilee(std::shared_ptr<TTableSymboles> Table,
                                     const TExpression& Arbre, std::vector<TFacteurNomme> Facteurs)
    : FTable(std::move(Table)), FX(&ChercheSymbole("X", FTable.get())->Valeur),
      FEtudiee(Arbre, FX) {
    for (TFacteurNomme& facteur : Facteurs) {
        // The factor's tree dies with Facteurs; the study function works on its copy.
        FFacteurs.push_back(
            {std::move(facteur.Nom), std::make_unique<TFonctionEtudiee>(*facteur.Arbre, FX)});
    }
}

TFonctionCompilee::~TFonctionCompilee() = default;
