#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string SortieDe(const char* Commande) {
    std::string Sortie;
    FILE* Flux = popen(Commande, "r");
    if (Flux == nullptr)
        return Sortie;
    char Tampon[256];
    while (std::fgets(Tampon, sizeof Tampon, Flux) != nullptr)
        Sortie += Tampon;
    pclose(Flux);
    return Sortie;
}

TEST(Hasard, EveryRunDrawsTheSameSequence) {
    const std::string Premier = SortieDe(KORMALIX_SUITE_HASARD);
    const std::string Second = SortieDe(KORMALIX_SUITE_HASARD);
    ASSERT_FALSE(Premier.empty());
    EXPECT_EQ(Premier, Second);
    std::set<std::string> Distincts;
    std::size_t Debut = 0;
    for (std::size_t Fin; (Fin = Premier.find('\n', Debut)) != std::string::npos; Debut = Fin + 1)
        Distincts.insert(Premier.substr(Debut, Fin - Debut));
    EXPECT_EQ(20u, Distincts.size()); // and it is a sequence, not one value
}

// Evaluated over a run of abscissae, a formula with two HASARD draws in the order of one
// abscissa after the other, its first HASARD before its second: the fresh sequence itself.
TEST(Hasard, ARunOfAbscissaeDrawsInTheOrderOfOneAtATime) {
    const std::string Suite = SortieDe(KORMALIX_SUITE_HASARD);
    const std::string Bloc = SortieDe(KORMALIX_SUITE_HASARD " bloc");
    std::istringstream Tirages(Suite), Lus(Bloc);
    std::string Tirage, Lu;
    int N = 0;
    while (std::getline(Tirages, Tirage) && std::getline(Lus, Lu)) {
        char Attendu[16];
        std::snprintf(Attendu, sizeof Attendu, "%06.0f", std::floor(std::stod(Tirage) * 1e6));
        EXPECT_EQ(Attendu, Lu) << "tirage " << N;
        ++N;
    }
    EXPECT_EQ(20, N);
}

} // namespace
