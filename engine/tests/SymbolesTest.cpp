/*
 * Checks the symbol table: 26 linked lists, one per first letter, each in order of registration.
 * The functions that add entries fold the name to capitals, while ChercheSymbole takes it as
 * written; both keep only 20 characters. The helpers walk the lists themselves, so the tests can
 * also see entries that a search never reaches. Each test builds its own table, so changes made in
 * one do not show in another.
 */
#include "engine/Moteur.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Lettre must be a capital from A to Z, as it indexes Listes directly. The walk borrows raw
// pointers; the table and each Suivant keep ownership.
std::vector<std::string> NomsDeLaListe(const TTableSymboles& Table, char Lettre) {
    std::vector<std::string> Noms;
    for (const TSymbole* S = Table.Listes[Lettre - 'A'].get(); S != nullptr; S = S->Suivant.get())
        Noms.push_back(S->Nom);
    return Noms;
}

// Counts entries, not distinct names: a name registered twice counts for two.
std::size_t NombreEntrees(const TTableSymboles& Table) {
    std::size_t N = 0;
    for (char L = 'A'; L <= 'Z'; ++L)
        N += NomsDeLaListe(Table, L).size();
    return N;
}

struct TNomDeBase {
    const char* Nom;
    TFonctionReelle Fonction; // null for PI
};

// The order matters: the first 14 rows, PI to ARCTAN, are the names CreeTableBase registers, and a
// test below relies on that split. A new name belongs on its side of it.
const TNomDeBase NomsDeBase[] = {
    {"PI", nullptr},    {"FRAC", FRAC},       {"ENT", ENT},     {"ABS", ABS},
    {"HASARD", HASARD}, {"ARRONDI", ARRONDI}, {"RAC", RAC},     {"CAR", CAR},
    {"SIN", SIN},       {"COS", COS},         {"TAN", TAN},     {"ARCSIN", ARCSIN},
    {"ARCCOS", ARCCOS}, {"ARCTAN", ARCTAN},   {"ARGSH", ARGSH}, {"ARGCH", ARGCH},
    {"ARGTH", ARGTH},   {"EXP", EXP},         {"LN", LN},       {"LOG", LOG},
    {"SH", SH},         {"CH", CH},           {"TH", TH},
};

TEST(Table, CreeTableRegistersThe23BuiltInNamesWithTheirRoutines) {
    auto Table = CreeTable();
    ASSERT_NE(nullptr, Table);
    // The count closes the check: with the searches below it shows that the 23 names are there and
    // nothing else is.
    EXPECT_EQ(23u, NombreEntrees(*Table));
    for (const auto& N : NomsDeBase) {
        const TSymbole* S = ChercheSymbole(N.Nom, Table.get());
        ASSERT_NE(nullptr, S) << N.Nom;
        if (N.Fonction == nullptr) {
            EXPECT_EQ(GenreConstante, S->Genre);
            // Compares the bits of the double nearest to pi, so an error in the last place would
            // fail.
            EXPECT_EQ(0x400921FB54442D18ull, std::bit_cast<std::uint64_t>(S->Valeur));
        } else {
            EXPECT_EQ(GenreFonction, S->Genre) << N.Nom;
            EXPECT_EQ(N.Fonction, S->Fonction) << N.Nom;
        }
    }
}

TEST(Table, CreeTableBaseRegistersOnlyTheFirst14Names) {
    auto Table = CreeTableBase();
    ASSERT_NE(nullptr, Table);
    EXPECT_EQ(14u, NombreEntrees(*Table));
    // One comparison tests both sides: rows 0 to 13 must be found, rows 14 to 22 must not.
    for (std::size_t I = 0; I < std::size(NomsDeBase); ++I)
        EXPECT_EQ(I < 14, ChercheSymbole(NomsDeBase[I].Nom, Table.get()) != nullptr)
            << NomsDeBase[I].Nom;
}

TEST(Table, ListsKeepTheRegistrationOrder) {
    auto Table = CreeTable();
    // New entries go to the end of their list. The extra parentheses keep the commas inside the
    // braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"ABS", "ARRONDI", "ARCSIN", "ARCCOS", "ARCTAN", "ARGSH",
                                        "ARGCH", "ARGTH"}),
              NomsDeLaListe(*Table, 'A'));
    EXPECT_EQ((std::vector<std::string>{"SIN", "SH"}), NomsDeLaListe(*Table, 'S'));
    EXPECT_EQ((std::vector<std::string>{"CAR", "COS", "CH"}), NomsDeLaListe(*Table, 'C'));
    EXPECT_TRUE(NomsDeLaListe(*Table, 'X').empty());
}

TEST(Table, DefinitVariableFoldsItsNameAndUpdatesInPlace) {
    auto Table = CreeTable();
    DefinitVariable("x", 1.5, Table.get());
    TSymbole* X = ChercheSymbole("X", Table.get());
    ASSERT_NE(nullptr, X);
    EXPECT_EQ(GenreVariable, X->Genre);
    EXPECT_EQ(1.5, X->Valeur);
    DefinitVariable("X", -2.0, Table.get());
    // The address must not change on an update, because callers keep pointers into an entry, such
    // as the address of Valeur handed to ValeursEn.
    EXPECT_EQ(X, ChercheSymbole("X", Table.get())); // same entry, same place
    EXPECT_EQ(-2.0, X->Valeur);
    EXPECT_EQ((std::vector<std::string>{"X"}), NomsDeLaListe(*Table, 'X'));

    // Folding comes before the choice of the list: the byte 0xE9 is no index, but its capital E
    // leads to the list that already holds ENT and EXP.
    DefinitVariable("\xE9", 3.0, Table.get()); // é folds to E
    TSymbole* E = ChercheSymbole("E", Table.get());
    ASSERT_NE(nullptr, E);
    EXPECT_EQ(3.0, E->Valeur);
    EXPECT_EQ((std::vector<std::string>{"ENT", "EXP", "E"}), NomsDeLaListe(*Table, 'E'));
}

TEST(Table, NamesAreSignificantTo20Characters) {
    auto Table = CreeTable();
    DefinitVariable("abcdefghijklmnopqrstuvwxy", 7.0, Table.get()); // 25 letters
    const TSymbole* S = ChercheSymbole("ABCDEFGHIJKLMNOPQRST", Table.get());
    ASSERT_NE(nullptr, S);
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRST", S->Nom);
    // The searched name is cut to 20 characters as well, so a longer one with the same beginning
    // finds the entry; the 19 letters tried next are a different name.
    EXPECT_EQ(S, ChercheSymbole("ABCDEFGHIJKLMNOPQRSTZZZ", Table.get()));
    EXPECT_EQ(nullptr, ChercheSymbole("ABCDEFGHIJKLMNOPQRS", Table.get()));
    DefinitVariable("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 8.0, Table.get()); // same 20 first letters
    EXPECT_EQ(8.0, S->Valeur);
    // Eight built-in names start with A, and the one added here makes nine.
    EXPECT_EQ(9u, NomsDeLaListe(*Table, 'A').size()); // no second entry
}

// Only the whole name in capitals matches: a lower-case spelling, a beginning of the name and a
// longer word all fail.
TEST(Table, ChercheSymboleDoesNotFold) {
    auto Table = CreeTable();
    EXPECT_EQ(nullptr, ChercheSymbole("sin", Table.get()));
    EXPECT_EQ(nullptr, ChercheSymbole("SI", Table.get()));
    EXPECT_EQ(nullptr, ChercheSymbole("SINUS", Table.get()));
    EXPECT_NE(nullptr, ChercheSymbole("SIN", Table.get()));
}

TEST(Table, NamesNotStartingWithALetterAreRefused) {
    auto Table = CreeTable();
    const std::size_t Avant = NombreEntrees(*Table);
    // The first character decides after folding. 0xE2 has no capital in Majuscule, so it is no
    // letter, and the leading space of the last name is not skipped.
    for (std::string_view Nom : {"", "1X", "_A", "\xE2x", "\xB2", " X"}) {
        EXPECT_FALSE(AjouteSymbole(Nom, GenreVariable, {.Valeur = 1.0}, Table.get())) << Nom;
        // These three calls report nothing here, so a refusal shows only in the failed search and
        // in the unchanged count after the loop.
        DefinitVariable(Nom, 1.0, Table.get());
        DefinitConstante(Nom, 1.0, Table.get());
        DefinitFonction(Nom, SIN, Table.get());
        EXPECT_EQ(nullptr, ChercheSymbole(Nom, Table.get()));
    }
    EXPECT_EQ(Avant, NombreEntrees(*Table));
    // The literal is cut in two because the a would otherwise be read as part of the hexadecimal
    // escape. The first byte folds to C, so the name is accepted and stored as CA.
    EXPECT_TRUE(AjouteSymbole("\xE7"
                              "a",
                              GenreConstante, {.Valeur = 1.0}, Table.get())); // ça
    EXPECT_NE(nullptr, ChercheSymbole("CA", Table.get()));
}

TEST(Table, UnknownKindsAndNullTablesAreRefused) {
    auto Table = CreeTable();
    // The casts make kinds that AjouteSymbole does not accept, 0 and 4, to show that it checks the
    // kind before adding anything.
    EXPECT_FALSE(AjouteSymbole("Y", static_cast<TGenreSymbole>(0), {.Valeur = 1.0}, Table.get()));
    EXPECT_FALSE(AjouteSymbole("Y", static_cast<TGenreSymbole>(4), {.Valeur = 1.0}, Table.get()));
    EXPECT_EQ(nullptr, ChercheSymbole("Y", Table.get()));
    EXPECT_FALSE(AjouteSymbole("Y", GenreVariable, {.Valeur = 1.0}, nullptr));
    // A null table makes the definition do nothing and the search below find nothing, with no
    // crash in either.
    DefinitVariable("Y", 1.0, nullptr);
    EXPECT_EQ(nullptr, ChercheSymbole("PI", nullptr));
}

// Unlike DefinitVariable, DefinitConstante does not look for an existing entry: it appends
// another. The search stops at the first match, so the older value 1.0 keeps winning and 2.0 is
// reachable only through Suivant.
TEST(Table, ASecondEntryOfANameIsAddedButNeverFound) {
    auto Table = CreeTable();
    DefinitConstante("K", 1.0, Table.get());
    DefinitConstante("k", 2.0, Table.get());
    EXPECT_EQ((std::vector<std::string>{"K", "K"}), NomsDeLaListe(*Table, 'K'));
    EXPECT_EQ(1.0, ChercheSymbole("K", Table.get())->Valeur);
    EXPECT_EQ(1.0, Table->Listes['K' - 'A']->Valeur);
    EXPECT_EQ(2.0, Table->Listes['K' - 'A']->Suivant->Valeur);
}

// The entry found under the name is converted in place, whatever its kind, so the count stays at
// 23 and SIN is no longer a function in this table.
TEST(Table, DefinitVariableTurnsAnyEntryIntoAVariable) {
    auto Table = CreeTable();
    DefinitVariable("sin", 0.25, Table.get());
    const TSymbole* S = ChercheSymbole("SIN", Table.get());
    EXPECT_EQ(GenreVariable, S->Genre);
    EXPECT_EQ(0.25, S->Valeur);
    EXPECT_EQ(23u, NombreEntrees(*Table));
}

} // namespace
