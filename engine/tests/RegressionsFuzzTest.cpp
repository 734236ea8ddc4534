// Inputs that once broke a contract under the fuzzer, kept as named cases, and the seed corpus.
#include "fuzz/ExerceMoteur.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* Exerce(const std::string& Octets) {
    return ExerceMoteur(reinterpret_cast<const std::uint8_t*>(Octets.data()), Octets.size());
}

struct TTrouvaille {
    const char* Nom;
    std::string Octets;
};

void PrintTo(const TTrouvaille& Cas, std::ostream* Flux) {
    *Flux << Cas.Nom;
}

class Trouvailles : public ::testing::TestWithParam<TTrouvaille> {};

TEST_P(Trouvailles, KeepTheEngineContracts) {
    const char* Faute = Exerce(GetParam().Octets);
    EXPECT_EQ(nullptr, Faute) << Faute;
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, Trouvailles,
    ::testing::Values(
        // Inputs at the limits: deep nesting, long chains, NUL and high bytes. A finding of the
        // fuzzer goes here too, named after the contract it broke.
        TTrouvaille{"ParenthesesProfondes", std::string(255, '(')},
        TTrouvaille{"MoinsEnCascade", std::string(255, '-') + "X"},
        TTrouvaille{"PuissancesEnCascade", "X" + std::string(127, '^') + "2"},
        TTrouvaille{"OctetsNuls", std::string(8, '\0')},
        TTrouvaille{"OctetsHauts", "\xFF\xB2\xE9\x80"},
        // A non-finite X came out of a formula that is X alone with no failure.
        TTrouvaille{"VariableSeuleNonFinie", " x"}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

TEST(Corpus, EverySeedKeepsTheEngineContracts) {
    std::size_t Nombre = 0;
    for (const auto& Fichier : std::filesystem::directory_iterator(KORMALIX_CORPUS_FUZZ)) {
        std::ifstream Flux(Fichier.path(), std::ios::binary);
        const std::string Octets((std::istreambuf_iterator<char>(Flux)),
                                 std::istreambuf_iterator<char>());
        const char* Faute = Exerce(Octets);
        EXPECT_EQ(nullptr, Faute) << Fichier.path() << " : " << Faute;
        ++Nombre;
    }
    EXPECT_GT(Nombre, 0u);
}

} // namespace
