#include <gtest/gtest.h>

#include <cstdio>
#include <set>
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

} // namespace
