// Set-up shared by the engine's and the study's tests and the benchmarks: a fresh table with X,
// as the window sets it up, and X's address; the error codes cleared on entry and on exit.
#pragma once

#include "engine/Moteur.h"

#include <memory>

struct TTableX {
    TTableX() {
        CodeErreur = 0;
        CodeCalcul = 0;
        Table = CreeTable();
        DefinitVariable("X", 0.0, Table.get());
        X = &CherchePlie("X", Table.get())->Valeur;
    }
    ~TTableX() {
        CodeErreur = 0;
        CodeCalcul = 0;
    }
    TTableX(const TTableX&) = delete;
    TTableX& operator=(const TTableX&) = delete;

    std::unique_ptr<TTableSymboles> Table;
    double* X = nullptr;
};
