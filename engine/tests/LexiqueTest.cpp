/*
 * Checks the lexical layer of the engine: folding of characters to capitals, access by position,
 * skipping of blanks, reading of numbers and identifiers, and the error messages. Positions count
 * from 1, and the reading functions take theirs by reference and leave it just after what they
 * consumed. Failures travel through the global CodeErreur, which LitNombre sets and MessageErreur
 * turns into text and clears. Since that code is shared by the whole process, the fixtures zero it
 * around each test.
 */
#include "engine/Moteur.h"

#include "Comparaison.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <string_view>

namespace {

class Lexique : public ::testing::Test {
protected:
    // Cleared on both sides: a code left by an earlier test must not be read here, nor one of ours
    // by a later test.
    void SetUp() override { CodeErreur = 0; }
    void TearDown() override { CodeErreur = 0; }
};

TEST_F(Lexique, MajusculeFoldsExactlyTheListedCharacters) {
    // Entree is unsigned so that it compares equal to the int C below; as a signed char, 0xE9
    // would be negative and never match 233.
    struct {
        unsigned char Entree;
        char Sortie;
    } const Plis[] = {{0xE0, 'A'}, {0xE9, 'E'}, {0xE8, 'E'}, {0xEA, 'E'}, {0xEB, 'E'},
                      {0xEE, 'I'}, {0xEF, 'I'}, {0xF4, 'O'}, {0xF6, 'O'}, {0xF9, 'U'},
                      {0xFB, 'U'}, {0xFC, 'U'}, {0xE7, 'C'}};
    // C is an int because an unsigned char would wrap from 255 to 0 and the loop would not end.
    for (int C = 0; C < 256; ++C) {
        char Attendu = static_cast<char>(C);
        if (C >= 'a' && C <= 'z')
            Attendu = static_cast<char>(C - 'a' + 'A');
        for (const auto& P : Plis)
            if (P.Entree == C)
                Attendu = P.Sortie;
        EXPECT_EQ(Attendu, Majuscule(static_cast<char>(C))) << "octet " << C;
    }
    // Spot checks of what stays: â, ä, accented capitals, the square, digits.
    EXPECT_EQ('\xE2', Majuscule('\xE2'));
    EXPECT_EQ('\xE4', Majuscule('\xE4'));
    EXPECT_EQ('\xC9', Majuscule('\xC9'));
    EXPECT_EQ('\xB2', Majuscule('\xB2'));
}

TEST_F(Lexique, CaractereEnGivesZeroOutsideTheText) {
    const std::string_view T = "AB";
    EXPECT_EQ('A', CaractereEn(T, 1));
    EXPECT_EQ('B', CaractereEn(T, 2));
    EXPECT_EQ('\0', CaractereEn(T, 3));
    EXPECT_EQ('\0', CaractereEn(T, 0));
    EXPECT_EQ('\0', CaractereEn("", 1));
}

TEST_F(Lexique, SauteBlancsSkipsSpacesOnly) {
    std::size_t P = 1;
    SauteBlancs("   X", P);
    EXPECT_EQ(4u, P);
    P = 1;
    // A tab is not a blank here, so the position does not move.
    SauteBlancs("\tX", P);
    EXPECT_EQ(1u, P);
    P = 1;
    // With nothing but blanks, the position stops one past the end, 3 for two characters, where
    // CaractereEn gives zero.
    SauteBlancs("  ", P);
    EXPECT_EQ(3u, P);
}

struct TCasNombre {
    const char* Nom;
    std::string_view Texte;
    double Valeur;
    std::uint8_t Code;
    std::size_t Fin; // position after the token
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const TCasNombre& Cas, std::ostream* Flux) {
    *Flux << Cas.Nom;
}

// A separate fixture is needed because Lexique derives from Test, which carries no parameter.
class LitNombreCas : public ::testing::TestWithParam<TCasNombre> {
protected:
    void SetUp() override { CodeErreur = 0; }
    void TearDown() override { CodeErreur = 0; }
};

TEST_P(LitNombreCas, ReadsTheTokenAndStopsAfterIt) {
    const TCasNombre& C = GetParam();
    std::size_t P = 1;
    const double V = LitNombre(C.Texte, P);
    EXPECT_EQ(C.Code, CodeErreur);
    EXPECT_TRUE(PresqueEgal(C.Valeur, V, 1e-15));
    // The position is checked only on success, so the Fin of 0 in the failing cases is a filler;
    // the value is checked either way and must be 0 on failure.
    if (C.Code == 0) {
        EXPECT_EQ(C.Fin, P);
    }
}

// These strings have static storage because the cases keep only a string_view on them, which must
// stay valid until the tests run.
const std::string Chiffres79(79, '1');
const std::string Chiffres80(80, '1');
const std::string Zeros80 = "0." + std::string(77, '0') + "1"; // 80 characters

// Too large is an error and too small is not: 1E400 gives code 8, 1E-400 gives 0 with no code.
// Length is limited as well: 79 characters pass and 80 fail, even when the value, 1E-78 in
// Zeros80, would fit a double.
INSTANTIATE_TEST_SUITE_P(
    Lexique, LitNombreCas,
    ::testing::Values(
        TCasNombre{"Entier", "12", 12, 0, 3}, TCasNombre{"PointFinal", "2.", 2, 0, 3},
        TCasNombre{"Decimal", "2.5E-3", 0.0025, 0, 7}, TCasNombre{"Exposant", "1E5", 1e5, 0, 4},
        TCasNombre{"ExposantPlus", "1E+2", 100, 0, 5}, TCasNombre{"ArretAuBlanc", "2 5", 2, 0, 2},
        TCasNombre{"ArretALaVirgule", "0,5", 0, 0, 2},
        TCasNombre{"ArretAuPointSecond", "1.2.3", 1.2, 0, 4},
        TCasNombre{"ZerosDeTete", "007", 7, 0, 4},
        TCasNombre{"PlusGrandDouble", "1.7976931348623157E308", 1.7976931348623157e308, 0, 23},
        TCasNombre{"Subnormal", "1E-310", 1e-310, 0, 7},
        TCasNombre{"SousLePlusPetitSubnormalVautZero", "1E-400", 0.0, 0, 7},
        TCasNombre{"ExposantNegatifEnorme", "1E-99999999999999999999", 0.0, 0, 24},
        TCasNombre{"ExposantSansChiffre", "2E", 0, 8, 0},
        TCasNombre{"ExposantSigneSansChiffre", "2E+", 0, 8, 0},
        TCasNombre{"ExposantMoinsSansChiffre", "2E-", 0, 8, 0},
        TCasNombre{"ExposantDeEXP", "2EXP(X)", 0, 8, 0}, TCasNombre{"TropGrand", "1E400", 0, 8, 0},
        TCasNombre{"JusteTropGrand", "1.8E308", 0, 8, 0},
        TCasNombre{"ExposantPositifEnorme", "1E99999999999999999999", 0, 8, 0},
        TCasNombre{"SoixanteDixNeufChiffres", Chiffres79, 1.1111111111111111e78, 0, 80},
        TCasNombre{"QuatreVingtsChiffres", Chiffres80, 0, 8, 0},
        TCasNombre{"QuatreVingtsCaracteresPetits", Zeros80, 0, 8, 0}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

TEST_F(Lexique, LitIdentificateurTakesCapitalsAndDigits) {
    std::size_t P = 1;
    EXPECT_EQ("X2", LitIdentificateur("X2+1", P));
    EXPECT_EQ(3u, P);
    P = 1;
    EXPECT_EQ("X", LitIdentificateur("X_2", P));
    EXPECT_EQ(2u, P);
    // Reading starts at the given position, not at the start of the text: SIN fills positions 3 to
    // 5, so P ends at 6.
    P = 3;
    EXPECT_EQ("SIN", LitIdentificateur("2 SIN(X)", P));
    EXPECT_EQ(6u, P);
}

TEST_F(Lexique, MessageErreurGivesTheExactBytesOfEachCode) {
    // The index is the error code. The last literal is cut after \xE9 because the c that follows
    // is a hexadecimal digit and would be taken into the escape.
    const std::string_view Attendus[] = {
        "",
        "Erreur de syntaxe.",
        "Symbole inconnu.",
        "Identificateur d\xE9j\xE0 utilis\xE9.",
        "Expression attendue.",
        "M\xE9moire insuffisante.",
        "Erreur de parenth\xE8ses.",
        "Mot inconnu.",
        "Nombre mal \xE9"
        "crit.",
    };
    for (std::uint8_t Code = 0; Code <= 8; ++Code) {
        CodeErreur = Code;
        EXPECT_EQ(Attendus[Code], MessageErreur()) << "code " << int(Code);
        EXPECT_EQ(0, CodeErreur);
    }
}

TEST_F(Lexique, MessageErreurIsEmptyForUnknownCodesAndResetsThem) {
    // 9 is the first code past the table above and 255 the largest the type can hold.
    for (std::uint8_t Code : {std::uint8_t(9), std::uint8_t(255)}) {
        CodeErreur = Code;
        EXPECT_EQ("", MessageErreur());
        EXPECT_EQ(0, CodeErreur);
    }
}

TEST_F(Lexique, MessageErreurTwiceGivesTheMessageThenNothing) {
    CodeErreur = ErreurParentheses;
    EXPECT_EQ("Erreur de parenth\xE8ses.", MessageErreur());
    EXPECT_EQ("", MessageErreur());
}

} // namespace
