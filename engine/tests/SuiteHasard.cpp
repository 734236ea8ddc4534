// Prints the first draws of HASARD in a fresh process: 20 calls of HASARD(1), or, with the
// argument "bloc", the draws of the two HASARD of one formula taken by ValeursEn over 10
// abscissae, each written as its first six decimals, in the order of the values.
#include "engine/Moteur.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "bloc") == 0) {
        auto Table = CreeTable();
        DefinitVariable("X", 0.0, Table.get());
        auto F = Compile("ENT(HASARD(1)*1E6)*1E6+ENT(HASARD(X)*1E6)", Table.get());
        if (!F)
            return 1;
        const std::vector<double> Abscisses(10, 1.0);
        std::vector<double> Valeurs(10);
        std::vector<std::uint8_t> Codes(10);
        ValeursEn(*F, &CherchePlie("X", Table.get())->Valeur, Abscisses, Valeurs, Codes);
        for (const double V : Valeurs)
            std::printf("%06.0f\n%06.0f\n", std::floor(V / 1e6), std::fmod(V, 1e6));
        return 0;
    }
    for (int I = 0; I < 20; ++I)
        std::printf("%.17g\n", HASARD(1.0));
    return 0;
}
