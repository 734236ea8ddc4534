// Prints the first draws of HASARD in a fresh process.
#include "engine/Moteur.h"

#include <cstdio>

int main() {
    for (int I = 0; I < 20; ++I)
        std::printf("%.17g\n", HASARD(1.0));
    return 0;
}
