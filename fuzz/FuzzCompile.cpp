// libFuzzer entry point: any byte string must compile or fail cleanly, and evaluate cleanly.
#include "fuzz/ExerceMoteur.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Octets, std::size_t Taille) {
    if (const char* Faute = ExerceMoteur(Octets, Taille)) {
        std::fprintf(stderr, "%s\n", Faute);
        std::abort();
    }
    return 0;
}
