#include "app/modele/FonctionCompilee.h"

#include "engine/Moteur.h"

#include <utility>

TFonctionCompilee::TFonctionCompilee(std::shared_ptr<TTableSymboles> Table,
                                     const TExpression& Arbre)
    : FTable(std::move(Table)), FX(&ChercheSymbole("X", FTable.get())->Valeur),
      FEtudiee(Arbre, FX) {}

TFonctionCompilee::~TFonctionCompilee() = default;
