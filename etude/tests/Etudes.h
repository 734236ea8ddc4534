#pragma once
// A formula compiled as the window compiles it, with its exact derivative, for the tests.

#include "engine/Moteur.h"
#include "etude/Fonction.h"

#include <memory>
#include <string>

class TFormuleEtudiee {
public:
    explicit TFormuleEtudiee(const std::string& Texte) : FTable(CreeTable()) {
        DefinitVariable("X", 0.0, FTable.get());
        FX = &CherchePlie("X", FTable.get())->Valeur;
        const std::unique_ptr<TExpression> arbre = Compile(Texte, FTable.get());
        Compilee = arbre != nullptr && CodeErreur == 0;
        if (!Compilee) {
            MessageErreur(); // reads and clears the code, or the next compilation fails too
        }
        const std::unique_ptr<TExpression> zero = Compilee ? nullptr : Compile("0", FTable.get());
        FFonction = std::make_unique<TFonctionEtudiee>(Compilee ? *arbre : *zero, FX);
    }
    const TFonctionEtudiee& Fonction() const { return *FFonction; }
    bool Compilee = false;

private:
    std::unique_ptr<TTableSymboles> FTable;
    double* FX = nullptr;
    std::unique_ptr<TFonctionEtudiee> FFonction;
};
