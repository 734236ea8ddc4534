/*
 * Checks the path of a typed formula from the keyboard to a value: decimal commas become points,
 * and unknown words made of declared parameter letters become products. The rewritten text is then
 * compiled against a symbol table and evaluated. A parameter list supplies both the letters for
 * the rewriting and the table for the compiling, so the two have to come from the same state of
 * the list. Each rewritten character keeps the 1-based place of the typed character it came from,
 * which lets an error found in the rewritten text be shown in the typed one. The slider positions,
 * the offer to create parameters and the command-line option are checked on the same rules.
 */
#include "app/modele/Saisie.h"

#include "engine/Moteur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Compiles Texte against Table and gives its value at x, or NaN with the compile message.
struct TCompilation {
    // NaN when the compilation failed. NaN equals nothing, itself included, so a test that
    // compares this value can't pass by accident on a formula that did not compile.
    double Valeur;
    // Empty when the formula compiled.
    std::string Message;
};

// X has to be in Table before the call, because the compiler looks names up while it compiles and
// X is given its value here only afterwards. The free tests define X as 0 for that reason; the
// fixture gets it with its table.
TCompilation CompileEtEvalue(const std::string& Texte, TTableSymboles& Table, double x) {
    const std::unique_ptr<TExpression> expr = Compile(Texte, &Table);
    if (!expr) {
        return {std::nan(""), MessageErreur()};
    }
    // Set after Compile and before Valeur: the expression reads the table when it is evaluated, so
    // this x is the one used. X keeps the value in Table after the call.
    DefinitVariable("X", x, &Table);
    return {expr->Valeur(), {}};
}

// ---- The decimal comma

struct TCasVirgule {
    const char* Saisi;
    const char* Attendu;
};

// A comma is replaced by a point byte for byte, so the text keeps its length and its positions.
// "1,2,3" gives "1.2,3": the first comma ends the integer part 1, while the second comes after the
// fraction 2 and stays for the compiler to refuse.
TEST(VirguleDecimale, SeulLaVirguleEntreLaPartieEntiereEtUnChiffreDevientUnPoint) {
    const TCasVirgule cas[] = {
        {"-0,2x\xB2+8", "-0.2x\xB2+8"},
        {"2,5", "2.5"},
        {"(1,5)", "(1.5)"},
        {"f(2,5)", "f(2.5)"},
        {"1,2,3", "1.2,3"},     // the second comma follows a fraction: kept
        {"1.2,3", "1.2,3"},     // already a fraction
        {"2,5E3", "2.5E3"},     // the exponent after a decimal comma
        {"1E2,5", "1E2,5"},     // after an exponent: kept
        {"1e2,5", "1e2,5"},     // small e is an exponent too
        {"x2,5", "x2,5"},       // the digits of a name
        {"f(2, 5)", "f(2, 5)"}, // not between two digits
        {"2 ,5", "2 ,5"},
        {"2,x", "2,x"},
        {",5", ",5"},
        {"2,", "2,"},
        {"0,5+1,25x", "0.5+1.25x"},
        {"2.5", "2.5"},
        {"", ""},
    };
    for (const TCasVirgule& c : cas) {
        EXPECT_EQ(VirguleDecimale(c.Saisi), c.Attendu) << c.Saisi;
    }
}

TEST(VirguleDecimale, LaFormuleCompileCommeAvecLePointEtLaVirguleRestanteResteUneErreur) {
    std::unique_ptr<TTableSymboles> table = CreeTable();
    // Declared before the preparation and the compilation, so that X is a known name in both.
    DefinitVariable("X", 0, table.get());
    // At x = -4 the square applies to X alone: -0.2 * 16 + 8 = 4.8.
    EXPECT_DOUBLE_EQ(
        CompileEtEvalue(PrepareSaisie("-0,2X\xB2+8", "", table.get()).Texte, *table, -4).Valeur,
        -0.2 * 16 + 8);
    // The text that reaches the compiler is "1.2,3". The comma left in it is reported as an
    // unknown word, not skipped.
    EXPECT_EQ(CompileEtEvalue(PrepareSaisie("1,2,3", "", table.get()).Texte, *table, 0).Message,
              "Mot inconnu.");
    // The space after the comma keeps it from being a decimal one, so the two numbers are not
    // merged into 2.5 and the formula fails.
    EXPECT_EQ(CompileEtEvalue(PrepareSaisie("SIN(2, 5)", "", table.get()).Texte, *table, 0).Message,
              "Mot inconnu.");
}

TEST(LitReelSaisi, LaVirguleEtLePointSeLisentPareil) {
    struct TCas {
        const char* Texte;
        double Valeur;
        // 0 when the whole text was read as a number, otherwise the 1-based place where reading
        // stopped. For "1,2,3" it is 4, the second comma; for "2," it is 2, the comma that no
        // digit follows.
        std::size_t Position;
    };
    const TCas cas[] = {
        {"2,5", 2.5, 0}, {" -0,5", -0.5, 0}, {"2.5", 2.5, 0}, {"1,5e3", 1500, 0}, {"-4", -4, 0},
        {"1,2,3", 0, 4}, {",5", 0, 1},       {"2,", 0, 2},    {"2,5x", 0, 4},
    };
    for (const TCas& c : cas) {
        const TConversionReel lu = LitReelSaisi(c.Texte);
        EXPECT_EQ(lu.Position, c.Position) << c.Texte;
        // On failure only the position is compared; the 0 written as the value in those rows is a
        // filler.
        if (c.Position == 0) {
            EXPECT_DOUBLE_EQ(lu.Valeur, c.Valeur) << c.Texte;
        }
    }
}

// ---- Parameters next to x

// A table with X and the given parameters, as the session builds it.
class Parametres : public ::testing::Test {
protected:
    // Fills the list first and builds the table last, since the table holds the parameters known
    // when it is created. ASSERT needs a function returning void and leaves only this function:
    // after a failure here the body of the test still runs.
    void Declare(std::initializer_list<std::pair<char, double>> Valeurs) {
        for (const auto& [nom, valeur] : Valeurs) {
            ASSERT_EQ(Liste.Ajoute(nom, valeur), TRefusParametre::Aucun);
        }
        Table = Liste.CreeTableParametres();
        ASSERT_NE(Table, nullptr);
    }
    // Letters and table both come from Liste, so a letter that may be split off is also a name the
    // compiler will find.
    TFormulePreparee Prepare(const std::string& Texte) {
        return PrepareSaisie(Texte, Liste.Lettres(), Table.get());
    }

    // Gives the letters in upper case, whatever the case they were added in.
    TListeParametres Liste;
    // Compiled expressions read their variables here, so it has to outlive them. It is null until
    // Declare has run.
    std::unique_ptr<TTableSymboles> Table;
};

// The table is asked before the letters: a word it knows stays whole, and only an unknown word
// made entirely of parameter letters and X, with at least one parameter, is split.
TEST_F(Parametres, UnNomInconnuFaitDeParametresEtDeXDevientLeurProduit) {
    // Only the letters count here, not the values. P and I, C and H, and A, B and S are declared
    // together so that PI, CH and ABS could each be spelled with parameters, which puts the
    // priority of the table to the test.
    Declare({{'a', 2}, {'b', -1}, {'c', 3}, {'p', 1}, {'i', 1}, {'h', 1}, {'s', 1}});
    const TCasVirgule cas[] = {
        {"AX", "A*X"},
        {"BX", "B*X"},
        {"AX\xB2+BX+C", "A*X\xB2+B*X+C"},
        {"AXB", "A*X*B"},
        {"XA", "X*A"},
        {"2AX", "2A*X"},        // the number ends before the name
        {"AB(X+1)", "AB(X+1)"}, // a function call is never split
        {"AB (X+1)", "AB (X+1)"},
        {"ABS", "ABS"},   // the table's function, though A, B and S are parameters
        {"PI", "PI"},     // the table's constant, though P and I are parameters
        {"PIX", "P*I*X"}, // unknown: a product
        {"SIN(AX)", "SIN(A*X)"},
        {"CH", "CH"},   // a function of the table (its '(' is missing: reported as such)
        {"XX", "XX"},   // no parameter letter in it
        {"AXY", "AXY"}, // Y is not declared
        {"AX2", "AX2"}, // a digit: not a product of letters
        {"A X", "A X"},
        {"0,5AX", "0.5A*X"},
        {"2E3AX", "2E3A*X"}, // the E of the exponent is not part of the name
    };
    for (const TCasVirgule& c : cas) {
        const TFormulePreparee formule = Prepare(c.Saisi);
        EXPECT_EQ(formule.Texte, c.Attendu) << c.Saisi;
        // One origin for each rewritten character, inserted '*' included; PlageSaisie needs the
        // two to stay in step.
        EXPECT_EQ(formule.Origines.size(), formule.Texte.size()) << c.Saisi;
        EXPECT_FALSE(formule.TropLongue);
    }
}

// Folding serves to recognise a letter; it does not alter the text handed on.
TEST_F(Parametres, LesPetitesLettresEtLesAccentsSontPliesCommeLeCompilateurLesPlie) {
    Declare({{'a', 2}});
    // "àx" folds to AX in the compiler: split as well; the typed bytes are kept.
    EXPECT_EQ(Prepare("ax").Texte, "a*x");
    EXPECT_EQ(Prepare("\xE0x").Texte, "\xE0*x");
}

TEST_F(Parametres, LaFormuleReecriteSeCalculeAvecLesValeursDesParametres) {
    Declare({{'a', 2}, {'b', -1}, {'c', 3}});
    const TFormulePreparee formule = Prepare("AX\xB2+BX+C");
    // A*X\xB2+B*X+C at x = 2, with a = 2, b = -1 and c = 3: 8 - 2 + 3 = 9.
    EXPECT_DOUBLE_EQ(CompileEtEvalue(formule.Texte, *Table, 2).Valeur, 2 * 4 - 2 + 3);
    EXPECT_DOUBLE_EQ(CompileEtEvalue(Prepare("AXB").Texte, *Table, 5).Valeur, 2 * 5 * -1);
    // Both rewritings in one text: "-0,5AX" becomes "-0.5A*X", which is -3 at x = 3.
    EXPECT_DOUBLE_EQ(CompileEtEvalue(Prepare("-0,5AX").Texte, *Table, 3).Valeur, -0.5 * 2 * 3);
}

TEST_F(Parametres, PiResteLaConstanteQuandPEtISontDesParametres) {
    // With 10 for each, a PI wrongly split would give 100, far from the constant. PIX is unknown
    // to the table, so it does become 10 * 10 * 2 = 200.
    Declare({{'p', 10}, {'i', 10}});
    EXPECT_DOUBLE_EQ(CompileEtEvalue(Prepare("PI").Texte, *Table, 0).Valeur, 3.141592653589793);
    EXPECT_DOUBLE_EQ(CompileEtEvalue(Prepare("PIX").Texte, *Table, 2).Valeur, 200);
}

// With no letters nothing is inserted, and a comma becomes a point in place, so character i of the
// result comes from typed position i + 1.
TEST(PrepareSaisie, SansParametreLeTexteNeChangePasEtSesPositionsSontCellesTapees) {
    std::unique_ptr<TTableSymboles> table = CreeTable();
    DefinitVariable("X", 0, table.get());
    for (const char* texte : {"AX+BX", "PIX", "SINX", "X\xB2-1", "2,5X"}) {
        const TFormulePreparee formule = PrepareSaisie(texte, "", table.get());
        EXPECT_EQ(formule.Texte, VirguleDecimale(texte)) << texte;
        for (std::size_t i = 0; i < formule.Origines.size(); ++i) {
            EXPECT_EQ(formule.Origines[i], i + 1) << texte;
        }
    }
    // X and E are never parameter letters, even when handed as such.
    EXPECT_EQ(PrepareSaisie("EX", "EX", table.get()).Texte, "EX");
}

// The limit is checked after the '*' are inserted. A text they push past 255 is flagged and
// returned whole, so the caller has to look at TropLongue before compiling it.
TEST(PrepareSaisie, PlusDe255CaracteresApresLesProduitsEstSignaleEtLeTexteGardeEntier) {
    const std::string juste = "AX+" + std::string(251, '1'); // 254 typed, 255 rewritten
    const std::string trop = "AX+" + std::string(252, '1');  // 255 typed, 256 rewritten
    // The table may be null: no name is then looked up, and the letters alone decide the split.
    EXPECT_FALSE(PrepareSaisie(juste, "A", nullptr).TropLongue);
    const TFormulePreparee formule = PrepareSaisie(trop, "A", nullptr);
    EXPECT_TRUE(formule.TropLongue);
    EXPECT_EQ(formule.Texte.size(), 256U);
    EXPECT_EQ(formule.Texte.substr(0, 4), "A*X+");
    // Typed beyond 255 characters: cut as Compile cuts it, not an overflow of the products.
    const TFormulePreparee long_ = PrepareSaisie(std::string(300, '1'), "A", nullptr);
    // The 300 typed characters are cut to 255 before the products are looked for. None is added
    // here, so the result stays at 255 and the flag stays down.
    EXPECT_EQ(long_.LongueurSaisie, 255U);
    EXPECT_EQ(long_.Texte.size(), 255U);
    EXPECT_FALSE(long_.TropLongue);
    // The literals are broken after some accents because a \x escape takes in every hexadecimal
    // digit that follows: in "\xA9crits" the c would become part of the escape.
    EXPECT_EQ(MessageFormuleTropLongue(),
              "Formule trop longue\xE2\x80\xAF: avec les produits \xC3\xA9"
              "crits (a*x), elle d\xC3\xA9"
              "passe 255 caract\xC3\xA8"
              "res.");
}

TEST(PrepareSaisie, SurDesTextesQuelconquesLaCarteRenvoieChaqueCaractereASaPlace) {
    // Texts drawn from the characters that matter to the rules: removing the '*' put between
    // letters gives back the text with its decimal commas, and every character maps to the
    // typed character it came from.
    const std::string alphabet = "AXBPIEKS2,.(+*\xB2 )";
    // A fixed seed gives the same 2000 texts on each run, so a failure can be reproduced.
    std::uint32_t graine = 12345;
    auto tire = [&] {
        // Unsigned arithmetic wraps around on overflow, which this generator relies on.
        graine = graine * 1103515245U + 12345U;
        // The high bits are used because the low bits of such a generator repeat after very few
        // draws.
        return (graine >> 16) % alphabet.size();
    };
    std::unique_ptr<TTableSymboles> table = CreeTable();
    DefinitVariable("X", 0, table.get());
    int decoupees = 0;
    for (int essai = 0; essai < 2000; ++essai) {
        std::string tape;
        // From 0 to 11 characters, so the empty text is drawn too and the 255 limit is never
        // reached.
        const std::size_t longueur = tire() % 12;
        for (std::size_t i = 0; i < longueur; ++i) {
            tape += alphabet[tire()];
        }
        // S and E are in the alphabet but not among the letters, so words that must stay whole are
        // drawn as well as words to split.
        const TFormulePreparee formule = PrepareSaisie(tape, "ABPIK", table.get());
        const std::string virgules = VirguleDecimale(tape);
        ASSERT_EQ(formule.Origines.size(), formule.Texte.size()) << tape;
        std::string sansProduits;
        for (std::size_t i = 0; i < formule.Texte.size(); ++i) {
            const std::size_t origine = formule.Origines[i];
            ASSERT_GE(origine, 1U) << tape;
            ASSERT_LE(origine, tape.size()) << tape;
            if (i > 0) {
                // Equal neighbours are allowed, since an inserted '*' shares its origin with the
                // letter after it. "AX" gives "A*X" with origins 1, 2, 2.
                ASSERT_GE(origine, formule.Origines[i - 1]) << tape;
            }
            // The shared origin is what tells an inserted '*' from a typed one, which has a place
            // of its own.
            const bool insere = i + 1 < formule.Texte.size() && formule.Texte[i] == '*' &&
                                formule.Origines[i + 1] == origine;
            if (!insere) {
                // Indexing by a typed position works because VirguleDecimale keeps the length of
                // the text.
                ASSERT_EQ(formule.Texte[i], virgules[origine - 1]) << tape;
                sansProduits += formule.Texte[i];
            }
        }
        // Together with the checks in the loop, this shows that no typed character is lost,
        // repeated or moved.
        EXPECT_EQ(sansProduits, virgules) << tape;
        decoupees += formule.Texte.size() > tape.size() ? 1 : 0;
    }
    // Without a minimum number of split texts, the loop could pass on draws where nothing was
    // rewritten.
    EXPECT_GT(decoupees, 100); // the draw does reach the splitting
}

// ---- The error position brought back to the typed text

TEST(PlageSaisie, UnePositionDuTexteCompileDesigneLesCaracteresTapes) {
    // Typed "AX\xB2+BX+C+SINX" with A, B, C declared: "A*X\xB2+B*X+C+SINX".
    const std::string tape = "AX\xB2+BX+C+SINX";
    const TFormulePreparee formule = PrepareSaisie(tape, "ABC", nullptr);
    ASSERT_EQ(formule.Texte, "A*X\xB2+B*X+C+SINX");
    struct TCas {
        // The place and length in the rewritten text, counted from 1, as the compiler would report
        // them.
        std::size_t Position, Longueur;
        // The expected place in the typed text, also counted from 1. A position past the end gives
        // 14 for these 13 typed characters, with length 0.
        std::size_t Debut, LongueurTapee;
        const char* Quoi;
    };
    const TCas cas[] = {
        {12, 4, 10, 4, "the unknown word after the split names"},
        {1, 1, 1, 1, "the first letter of a split name"},
        {3, 1, 2, 1, "the X inside a split name"},
        {1, 3, 1, 2, "a split name whole"},
        {2, 1, 2, 1, "a '*' alone: the letter after it"},
        {1, 2, 1, 1, "a run ending on a '*': the letter before it"},
        {6, 3, 5, 2, "the second split name"},
        {10, 1, 8, 1, "a letter after two splits"},
        {16, 1, 14, 0, "past the end: the end of the typed text"},
        {15, 9, 13, 1, "a run cut at the end of the text"},
    };
    for (const TCas& c : cas) {
        const TPlageSaisie plage = PlageSaisie(formule, c.Position, c.Longueur);
        EXPECT_EQ(plage.Debut, c.Debut) << c.Quoi;
        EXPECT_EQ(plage.Longueur, c.LongueurTapee) << c.Quoi;
    }
    const TPlageSaisie mot = PlageSaisie(formule, 12, 4);
    // Positions count from 1 and substr from 0, hence the - 1.
    EXPECT_EQ(tape.substr(mot.Debut - 1, mot.Longueur), "SINX");
}

TEST_F(Parametres, LErreurDuCompilateurRetombeSurLeMotTape) {
    // The unknown word is found by the compiler in the rewritten text; its place in that text
    // is looked up here, since the compiler reports it in the rewritten text.
    Declare({{'a', 1}, {'b', 1}});
    const std::string tape = "ax\xB2+bx+sinx";
    const TFormulePreparee formule = Prepare(tape);
    EXPECT_EQ(CompileEtEvalue(formule.Texte, *Table, 0).Message, "Mot inconnu.");
    // find counts from 0, hence the + 1. The word is at 10 in "a*x\xB2+b*x+sinx" and has to come
    // back to 8 in the typed text.
    const std::size_t position = formule.Texte.find("sinx") + 1;
    const TPlageSaisie plage = PlageSaisie(formule, position, 4);
    EXPECT_EQ(tape.substr(plage.Debut - 1, plage.Longueur), "sinx");
}

// ---- The offer after "Mot inconnu."

TEST(ParametresAOffrir, LesLettresQuiRendraientLeMotValide) {
    std::unique_ptr<TTableSymboles> table = CreeTable();
    DefinitVariable("X", 0, table.get());
    // A is in the table but not among the declared letters of the first case, and it is still
    // offered: Declares tells what is declared, not the table.
    DefinitVariable("A", 0, table.get());
    struct TCas {
        const char* Mot;
        const char* Declares;
        const char* Offertes;
    };
    const TCas cas[] = {
        {"AX", "", "A"},   {"ax", "", "A"},    {"BX", "A", "B"}, {"AB", "", "AB"},
        {"BAX", "A", "B"}, {"CBA", "", "ABC"}, {"MXM", "", "M"}, {"KX", "K", ""},
        {"XX", "", ""},    {"EX", "", ""},     {"AEX", "", ""},  {"\xE9X", "", ""},
        {"SINX", "", ""},  {"PIX", "", ""},    {"LNX", "", ""},  {"EXPX", "", ""},
        {"SIN", "", ""},   {"AX2", "", ""},    {"", "", ""},     {"A,", "", ""},
    };
    for (const TCas& c : cas) {
        EXPECT_EQ(ParametresAOffrir(c.Mot, c.Declares, table.get()), c.Offertes) << c.Mot;
    }
}

// The word at the given position decides whether there is an offer at all; the rest of the formula
// then adds its own missing letters, here B and C to the A of the first word.
TEST(ParametresAOffrir, SurLaFormuleToutesLesLettresDuneFois) {
    std::unique_ptr<TTableSymboles> table = CreeTable();
    DefinitVariable("X", 0, table.get());
    const TFormulePreparee formule = PrepareSaisie("AX\xB2+BX+C", "", table.get());
    EXPECT_EQ(ParametresAOffrirFormule(formule, 1, 2, "", table.get()), "ABC");
    // An unknown word that no parameter mends: nothing, whatever the rest holds.
    const TFormulePreparee sinus = PrepareSaisie("SINX+AX", "", table.get());
    EXPECT_EQ(ParametresAOffrirFormule(sinus, 1, 4, "", table.get()), "");
    // A function call: nothing.
    const TFormulePreparee appel = PrepareSaisie("AX(2)+BX", "", table.get());
    EXPECT_EQ(ParametresAOffrirFormule(appel, 1, 2, "", table.get()), "");
    // After a declared A: the rest of the formula.
    const TFormulePreparee suite = PrepareSaisie("AX+BX+KX", "A", table.get());
    ASSERT_EQ(suite.Texte, "A*X+BX+KX");
    // The position is one in the rewritten text: BX is at 5 in "A*X+BX+KX", against 4 as typed. A
    // is already declared, so only B and K are left to offer.
    EXPECT_EQ(ParametresAOffrirFormule(suite, 5, 2, "A", table.get()), "BK");
    // Positions start at 1, so 0 designates no word; neither does 40, past the end. Both give an
    // empty offer.
    EXPECT_EQ(ParametresAOffrirFormule(suite, 0, 2, "A", table.get()), "");
    EXPECT_EQ(ParametresAOffrirFormule(suite, 40, 2, "A", table.get()), "");
}

// Letters are shown in lower case and in the order given, with commas between them and "et" before
// the last. One letter takes the singular, and none gives an empty text.
TEST(TexteCreerParametres, LesTextesDuBouton) {
    EXPECT_EQ(TexteCreerParametres(""), "");
    EXPECT_EQ(TexteCreerParametres("A"), "Cr\xC3\xA9"
                                         "er le param\xC3\xA8"
                                         "tre a");
    EXPECT_EQ(TexteCreerParametres("AB"), "Cr\xC3\xA9"
                                          "er les param\xC3\xA8"
                                          "tres a et b");
    EXPECT_EQ(TexteCreerParametres("ABC"), "Cr\xC3\xA9"
                                           "er les param\xC3\xA8"
                                           "tres a, b et c");
    EXPECT_EQ(TexteCreerParametres("abkm"), "Cr\xC3\xA9"
                                            "er les param\xC3\xA8"
                                            "tres a, b, k et m");
}

// The word is folded first, so a small e or an accented one brings the advice as well.
TEST(ConseilExponentielle, SeulementQuandLeMotContientE) {
    const std::string conseil = "Pour l'exponentielle, \xC3\xA9"
                                "crivez EXP(x).";
    EXPECT_EQ(ConseilExponentielle("EX"), conseil);
    EXPECT_EQ(ConseilExponentielle("E"), conseil);
    EXPECT_EQ(ConseilExponentielle("ex"), conseil);
    EXPECT_EQ(ConseilExponentielle("\xE9X"), conseil);
    EXPECT_EQ(ConseilExponentielle("AX"), "");
    EXPECT_EQ(ConseilExponentielle(""), "");
}

// ---- The list of parameters

TEST(TListeParametres, AjoutAvecLesValeursParDefautEtRefus) {
    TListeParametres liste;
    EXPECT_EQ(liste.Ajoute('a'), TRefusParametre::Aucun);
    const TParametre* a = liste.Cherche('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Nom, 'A');
    EXPECT_EQ(a->Valeur, 1);
    EXPECT_EQ(a->Minimum, -5);
    EXPECT_EQ(a->Maximum, 5);
    EXPECT_EQ(a->Pas, 0.1);
    // Each refusal has its own code and leaves the list as it was: at the end Lettres gives "AM",
    // without the B whose value was infinite.
    EXPECT_EQ(liste.Ajoute('A'), TRefusParametre::DejaDeclare);
    EXPECT_EQ(liste.Ajoute('x'), TRefusParametre::NomVariable);
    EXPECT_EQ(liste.Ajoute('E'), TRefusParametre::NomExponentielle);
    EXPECT_EQ(liste.Ajoute('\xE9'), TRefusParametre::NomExponentielle);
    EXPECT_EQ(liste.Ajoute('1'), TRefusParametre::NomIncorrect);
    EXPECT_EQ(liste.Ajoute('b', std::numeric_limits<double>::infinity()),
              TRefusParametre::ValeurIncorrecte);
    // A value beyond the default range widens it.
    EXPECT_EQ(liste.Ajoute('m', 12), TRefusParametre::Aucun);
    EXPECT_EQ(liste.Cherche('m')->Minimum, -5);
    EXPECT_EQ(liste.Cherche('m')->Maximum, 12);
    EXPECT_EQ(liste.Cherche('m')->Valeur, 12);
    EXPECT_EQ(liste.Lettres(), "AM");
}

// The slider's positions fall on the step, written with its decimals; a range too long for the
// slider takes several steps a position, one beyond the doubles equal parts.
TEST(PositionsParametre, LesValeursTombentSurLePas) {
    struct TCas {
        TParametre P;
        int Positions;
        int Position;
        double Valeur;
    } const cas[] = {
        {{'A', 1, -5, 5, 0.1}, 100, 83, 3.3},
        {{'A', 1, -5, 5, 0.1}, 100, 0, -5},
        {{'A', 1, -5, 5, 0.1}, 100, 100, 5},
        {{'A', 1, -5, 5, 0.1}, 100, 51, 0.1},
        {{'A', 1, -5, 5, 0.3}, 34, 33, 4.9},
        {{'A', 1, -5, 5, 0.3}, 34, 34, 5},
        {{'A', 1, 0.05, 1, 0.1}, 10, 1, 0.15},
        {{'A', 1, 0, 1, 1E-5}, 10000, 1, 1E-4},
        {{'A', 1, 0, 1, 1E-5}, 10000, 9999, 0.9999},
        {{'A', 1, 0, 1, 3}, 1, 1, 1},
        {{'A', 1, -1E308, 1E308, 0.1}, 10000, 5000, 0},
        {{'A', 1, -1E308, 1E308, 0.1}, 10000, 10000, 1E308},
    };
    for (const TCas& c : cas) {
        const std::string quoi = std::to_string(c.P.Minimum) + ".." + std::to_string(c.P.Maximum) +
                                 " pas " + std::to_string(c.P.Pas) + " position " +
                                 std::to_string(c.Position);
        EXPECT_EQ(PositionsParametre(c.P), c.Positions) << quoi;
        // Exact equality is meant: -5 + 51 * 0.1 computed in doubles is not exactly 0.1, so the
        // value has to be rounded to the decimals of the step.
        EXPECT_EQ(ValeurALaPosition(c.P, c.Position), c.Valeur) << quoi;
        // The way back has to give the same position, otherwise the slider would shift when set
        // from its own value.
        EXPECT_EQ(PositionDeLaValeur(c.P, c.Valeur), c.Position) << quoi;
    }
    // A value between two positions goes to the nearer one; outside the range, to its end.
    const TParametre p{'A', 1, -5, 5, 0.1};
    // (3.34 + 5) / 0.1 is 83.4, which goes to 83; 3.36 gives 83.6 and goes to 84.
    EXPECT_EQ(PositionDeLaValeur(p, 3.34), 83);
    EXPECT_EQ(PositionDeLaValeur(p, 3.36), 84);
    EXPECT_EQ(PositionDeLaValeur(p, -7), 0);
    EXPECT_EQ(PositionDeLaValeur(p, 7), 100);
    // Every position of a whole range: on the step, increasing, within the range.
    double avant = -6;
    for (int k = 0; k <= 100; ++k) {
        const double v = ValeurALaPosition(p, k);
        EXPECT_GT(v, avant) << k;
        EXPECT_NEAR(v, -5 + k * 0.1, 1e-12) << k;
        EXPECT_EQ(PositionDeLaValeur(p, v), k);
        avant = v;
    }
}

// A setter that refuses leaves the parameter untouched, which is why the old value is read again
// after each kind of refusal.
TEST(TListeParametres, ValeurRameneeDansLesBornesBornesEtPasVerifies) {
    TListeParametres liste;
    ASSERT_EQ(liste.Ajoute('k'), TRefusParametre::Aucun);
    // A finite value outside the range is brought to the nearer bound and accepted, unlike Ajoute,
    // which widens the range instead.
    EXPECT_EQ(liste.SetValeur('k', 7), TRefusParametre::Aucun);
    EXPECT_EQ(liste.Cherche('k')->Valeur, 5);
    EXPECT_EQ(liste.SetValeur('k', -2.5), TRefusParametre::Aucun);
    EXPECT_EQ(liste.Cherche('k')->Valeur, -2.5);
    EXPECT_EQ(liste.SetValeur('k', std::nan("")), TRefusParametre::ValeurIncorrecte);
    EXPECT_EQ(liste.Cherche('k')->Valeur, -2.5);

    // The minimum has to be strictly below the maximum; equal bounds are refused too.
    EXPECT_EQ(liste.SetBornes('k', 1, 1), TRefusParametre::BornesIncorrectes);
    EXPECT_EQ(liste.SetBornes('k', 2, 1), TRefusParametre::BornesIncorrectes);
    EXPECT_EQ(liste.SetBornes('k', std::nan(""), 1), TRefusParametre::BornesIncorrectes);
    EXPECT_EQ(liste.Cherche('k')->Minimum, -5);
    EXPECT_EQ(liste.SetBornes('k', 0, 10), TRefusParametre::Aucun);
    EXPECT_EQ(liste.Cherche('k')->Valeur, 0); // clamped into the new range
    EXPECT_EQ(liste.Cherche('k')->Maximum, 10);

    // A step has to be finite and above zero.
    EXPECT_EQ(liste.SetPas('k', 0), TRefusParametre::PasIncorrect);
    EXPECT_EQ(liste.SetPas('k', -0.1), TRefusParametre::PasIncorrect);
    EXPECT_EQ(liste.SetPas('k', std::numeric_limits<double>::infinity()),
              TRefusParametre::PasIncorrect);
    EXPECT_EQ(liste.SetPas('k', 0.5), TRefusParametre::Aucun);
    EXPECT_EQ(liste.Cherche('k')->Pas, 0.5);

    EXPECT_EQ(liste.SetValeur('q', 1), TRefusParametre::Inconnu);
    EXPECT_EQ(liste.SetBornes('q', 0, 1), TRefusParametre::Inconnu);
    EXPECT_EQ(liste.SetPas('q', 1), TRefusParametre::Inconnu);
    EXPECT_EQ(liste.Retire('q'), TRefusParametre::Inconnu);
    EXPECT_EQ(MessageRefus(TRefusParametre::Aucun), "");
    EXPECT_EQ(MessageRefus(TRefusParametre::BornesIncorrectes), "Le minimum doit \xC3\xAA"
                                                                "tre inf\xC3\xA9"
                                                                "rieur au maximum.");
}

// Changing a value and removing a parameter differ: a new value can be written into the existing
// table, while a removed name disappears only with a new table.
TEST(TListeParametres, RetirerUnParametreDemandeUneNouvelleTableOuIlEstInconnu) {
    TListeParametres liste;
    ASSERT_EQ(liste.Ajoute('a', 2), TRefusParametre::Aucun);
    ASSERT_EQ(liste.Ajoute('b', 3), TRefusParametre::Aucun);
    std::unique_ptr<TTableSymboles> table = liste.CreeTableParametres();
    ASSERT_NE(table, nullptr);
    EXPECT_DOUBLE_EQ(
        CompileEtEvalue(PrepareSaisie("AX+B", liste.Lettres(), table.get()).Texte, *table, 4)
            .Valeur,
        11);

    // A slider move writes into the same table: the compiled formula follows.
    const std::unique_ptr<TExpression> expr =
        Compile(PrepareSaisie("AX+B", liste.Lettres(), table.get()).Texte, table.get());
    ASSERT_NE(expr, nullptr);
    ASSERT_EQ(liste.SetValeur('a', -1), TRefusParametre::Aucun);
    // SetValeur changes the list alone; this call carries the values into the table that the
    // compiled expression reads. Without it the formula would still use a = 2.
    liste.DefinitValeurs(*table);
    DefinitVariable("X", 4, table.get());
    EXPECT_DOUBLE_EQ(expr->Valeur(), -1 * 4 + 3);

    EXPECT_EQ(liste.Retire('a'), TRefusParametre::Aucun);
    EXPECT_EQ(liste.Lettres(), "B");
    // Replaces the table expr was compiled against, so expr must not be evaluated from here on.
    table = liste.CreeTableParametres();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CherchePlie("A", table.get()), nullptr);
    ASSERT_NE(CherchePlie("B", table.get()), nullptr);
    EXPECT_EQ(CherchePlie("B", table.get())->Valeur, 3);
    ASSERT_NE(CherchePlie("SIN", table.get()), nullptr);
    const TFormulePreparee formule = PrepareSaisie("AX+B", liste.Lettres(), table.get());
    // A is no longer among the letters, so AX is not split and the compiler meets it as an unknown
    // word.
    EXPECT_EQ(formule.Texte, "AX+B");
    EXPECT_EQ(CompileEtEvalue(formule.Texte, *table, 0).Message, "Mot inconnu.");
}

// ---- The --param option

TEST(LitOptionParametre, LettreValeurOuErreurEnFrancais) {
    struct TCas {
        const char* Texte;
        // The letter in upper case, or 0 when the option is refused.
        char Nom;
        double Valeur;
        // Empty on success. The cases follow the order of the text: a missing '=', then a name
        // that is not one letter, then the reserved x and e, then the number, which takes a comma
        // or a point.
        const char* Erreur;
    };
    const TCas cas[] = {
        {"a=2", 'A', 2, ""},
        {"B=-1", 'B', -1, ""},
        {"a=2,5", 'A', 2.5, ""},
        {"k=0.25", 'K', 0.25, ""},
        {"m=1e3", 'M', 1000, ""},
        {"a2", 0, 0,
         "--param attend lettre=valeur\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF"
         "a2\xE2\x80\xAF\xC2\xBB"},
        {"ab=2", 0, 0,
         "nom de param\xC3\xA8"
         "tre incorrect pour --param\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF"
         "ab\xE2\x80\xAF\xC2\xBB (une seule lettre)"},
        {"=2", 0, 0,
         "nom de param\xC3\xA8"
         "tre incorrect pour --param\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF\xE2\x80\xAF\xC2\xBB (une "
         "seule lettre)"},
        {"1=2", 0, 0,
         "nom de param\xC3\xA8"
         "tre incorrect pour --param\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF"
         "1\xE2\x80\xAF\xC2\xBB (une seule lettre)"},
        {"x=2", 0, 0,
         "--param\xE2\x80\xAF: x est la variable, pas un param\xC3\xA8"
         "tre"},
        {"E=2", 0, 0,
         "--param\xE2\x80\xAF: e ne peut pas \xC3\xAA"
         "tre un param\xC3\xA8"
         "tre (pour l'exponentielle, \xC3\xA9"
         "crivez EXP(x))"},
        {"a=", 0, 0,
         "nombre incorrect pour --param a\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF\xE2\x80\xAF\xC2\xBB"},
        {"a=2,5,1", 0, 0,
         "nombre incorrect pour --param a\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF"
         "2,5,1\xE2\x80\xAF\xC2\xBB"},
        {"a=b", 0, 0,
         "nombre incorrect pour --param a\xE2\x80\xAF: \xC2\xAB\xE2\x80\xAF"
         "b\xE2\x80\xAF\xC2\xBB"},
    };
    for (const TCas& c : cas) {
        const TOptionParametre option = LitOptionParametre(c.Texte);
        EXPECT_EQ(option.Erreur, c.Erreur) << c.Texte;
        EXPECT_EQ(option.Nom, c.Nom) << c.Texte;
        // The value is compared only for an accepted option.
        if (c.Nom != 0) {
            EXPECT_DOUBLE_EQ(option.Valeur, c.Valeur) << c.Texte;
        }
    }
}

} // namespace
