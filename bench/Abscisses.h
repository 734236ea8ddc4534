#pragma once
// The abscissae the engine's benchmarks sweep: 2001 points over [-10, 10], computed once.

constexpr int NbAbscisses = 2001;

struct TAbscisses {
    double X[NbAbscisses];
    TAbscisses() {
        for (int I = 0; I < NbAbscisses; ++I)
            X[I] = -10.0 + 20.0 * I / (NbAbscisses - 1);
    }
};
inline const TAbscisses Abscisses;
