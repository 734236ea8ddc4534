/*
 * Checks the formula compiler from both ends: what a text evaluates to, and how a rejected text is
 * reported. Three parameter tables cover values, error codes and error places; the single tests
 * look at tree shape, edits to a compiled tree, variables and failure codes. Two shared codes
 * carry the state: CodeErreur for compiling, cleared by MessageErreur, and CodeCalcul for
 * evaluating, read and cleared by ErreurCalcul. A code left set affects the next call, so tests
 * read or reset it before going on.
 */
#include "engine/Moteur.h"

#include "Comparaison.h"
#include "TableX.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double Pi = 3.141592653589793;

// A table with X, as the window sets it up; codes cleared around each test.
class Formule : public ::testing::Test, protected TTableX {
protected:
    // Value at x, or NaN if the evaluation failed.
    double Vaut(const TExpression& E, double X) {
        // The value is taken before ErreurCalcul is asked, because that call also clears the
        // failure and gives the next evaluation a fresh start.
        DefinitVariable("X", X, Table.get());
        const double V = E.Valeur();
        return ErreurCalcul() ? std::numeric_limits<double>::quiet_NaN() : V;
    }
};

struct TCasValeur {
    const char* Nom;
    std::string Texte;
    double X;
    double Valeur; // NaN: the evaluation must fail
};

void PrintTo(const TCasValeur& Cas, std::ostream* Flux) {
    *Flux << Cas.Nom;
}

class Valeurs : public Formule, public ::testing::WithParamInterface<TCasValeur> {};

TEST_P(Valeurs, CompilesAndEvaluates) {
    const TCasValeur& C = GetParam();
    auto E = Compile(C.Texte, Table.get());
    ASSERT_NE(nullptr, E) << C.Texte << " : " << MessageErreur();
    EXPECT_EQ(0, CodeErreur);
    // For an Echec case, Vaut turns the reported failure into NaN and PresqueEgal accepts NaN
    // against NaN.
    EXPECT_TRUE(PresqueEgal(C.Valeur, Vaut(*E, C.X), 1e-14)) << C.Texte;
}

constexpr double Echec = std::numeric_limits<double>::quiet_NaN();

// The rows fix precedence as much as arithmetic. The postfix ² binds tighter than ^, so 2^3² is
// 2^9 = 512, while ^ itself groups to the left and 2^3^2 is 8^2 = 64. An implicit product ranks
// with division: 1/2x at 6 is (1/2)*6 = 3. A minus applies after the square, so -2² is -4. Only
// the first 255 bytes are compiled: 1+, 252 blanks and 2 fill them, the +3 is dropped and the
// result is 3. The literal for 1é2 is split because the hexadecimal escape would otherwise swallow
// the digit 2.
INSTANTIATE_TEST_SUITE_P(
    Formules, Valeurs,
    ::testing::Values(
        TCasValeur{"DefautEnDeux", "-0.2x\xB2+8", 2, 7.2},
        TCasValeur{"DefautEnZero", "-0.2x\xB2+8", 0, 8},
        TCasValeur{"CarreImplicite", "2x\xB2", 3, 18},
        TCasValeur{"PuissanceImplicite", "2x^2", 3, 18},
        TCasValeur{"ProduitParenthese", "x(x+1)", 3, 12},
        TCasValeur{"NombreParenthese", "2(x+1)", 3, 8},
        TCasValeur{"DeuxParentheses", "(x+1)(x-1)", 3, 8},
        TCasValeur{"BlancEntreNombres", "2 5", 0, 10}, TCasValeur{"MoinsCarre", "-2\xB2", 0, -4},
        TCasValeur{"MoinsPuissance", "-2^2", 0, -4}, TCasValeur{"CarreDuNegatif", "(-2)\xB2", 0, 4},
        TCasValeur{"PuissanceDuNegatif", "(-2)^2", 0, 4},
        TCasValeur{"ExposantNegatif", "2^-1", 0, 0.5},
        TCasValeur{"ExposantCarre", "2^3\xB2", 0, 512},
        TCasValeur{"PuissanceAGauche", "2^3^2", 0, 64}, TCasValeur{"DemiX", "1/2x", 6, 3},
        TCasValeur{"QuotientsAGauche", "8/2/2", 0, 2},
        TCasValeur{"DifferencesAGauche", "2-3-4", 0, -5}, TCasValeur{"FoisMoins", "2*-3", 0, -6},
        TCasValeur{"MoinsMoins", "2--3", 0, 5}, TCasValeur{"DeuxPi", "2PI", 0, 2 * Pi},
        TCasValeur{"PiX", "PI X", 2, 2 * Pi}, TCasValeur{"Sinus", "sin(x)", 1, std::sin(1.0)},
        TCasValeur{"SinusBlancs", "SIN (X)", 1, std::sin(1.0)},
        TCasValeur{"SinusBlancsInternes", "sin( x )", 1, std::sin(1.0)},
        TCasValeur{"SinusAuCarre", "sin(x)\xB2", 1, std::sin(1.0) * std::sin(1.0)},
        TCasValeur{"OpposeCarreAuCarre", "-x\xB2\xB2", 2, 16},
        TCasValeur{"CosinusAccentue", "c\xF4s(x)", 1, std::cos(1.0)},
        TCasValeur{"EAccentueExposant",
                   "1\xE9"
                   "2",
                   0, 100},
        TCasValeur{"InverseEnZero", "1/x", 0, Echec}, TCasValeur{"InverseEnDeux", "1/x", 2, 0.5},
        TCasValeur{"RacineNegative", "RAC(x)", -1, Echec},
        TCasValeur{"ExposantVariable", "2^x", 10, 1024},
        TCasValeur{"ExposantVariableFractionnaire", "4^x", 0.5, 2},
        TCasValeur{"ExposantConstanteFractionnaire", "x^0.5", 4, 2},
        TCasValeur{"ExposantConstanteFractionnaireBaseNegative", "x^0.5", -4, Echec},
        TCasValeur{"ExposantConstanteCentParExp", "x^100", -1, Echec},
        TCasValeur{"ExposantConstanteNegatif", "x^-2", 4, 0.0625},
        TCasValeur{"ExposantConstanteDepasse", "x^3", 1e200, Echec},
        TCasValeur{"ZeroPuissanceZero", "x^0", 0, 1},
        TCasValeur{"NombreSousLePlusPetitDoubleVautZero", "1E-400+x", 2, 2},
        TCasValeur{"NombreSubnormal", "1E-310*1E300", 0, 1e-10},
        TCasValeur{"ExpSousDepasseSansEchec", "EXP(-x^2/2)", 50, 0},
        TCasValeur{"FonctionsImbriquees", "LN(ABS(X)+1)*ARCTAN(X)", -2,
                   std::log(3.0) * std::atan(-2.0)},
        TCasValeur{"Polynome", "2X^3-3X^2+X-5", 2, 1},
        TCasValeur{"TexteDe255Octets", "1" + std::string(254, ' '), 0, 1},
        TCasValeur{"CoupeA255Octets", "1+" + std::string(252, ' ') + "2" + "+3", 0, 3}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

struct TCasErreur {
    const char* Nom;
    std::string Texte;
    std::uint8_t Code;
};

void PrintTo(const TCasErreur& Cas, std::ostream* Flux) {
    *Flux << Cas.Nom;
}

class Erreurs : public Formule, public ::testing::WithParamInterface<TCasErreur> {};

TEST_P(Erreurs, FailWithTheirCode) {
    const TCasErreur& C = GetParam();
    EXPECT_EQ(nullptr, Compile(C.Texte, Table.get())) << C.Texte;
    EXPECT_EQ(C.Code, CodeErreur) << C.Texte;
}

// The same slip can give different codes by context: (2+ ends with 6, as the missing bracket
// replaces the 4 for the missing operand, whereas sin(2+ keeps 4. Strings holding a zero byte are
// built with an explicit length, since construction from a plain literal would stop at that byte;
// one is split in two so that \0 and 3 do not merge into a single octal escape. In the last row 2,
// 253 blanks and + make 255 bytes, so the 3 is cut off and an operand is missing.
INSTANTIATE_TEST_SUITE_P(
    Formules, Erreurs,
    ::testing::Values(
        TCasErreur{"Vide", "", 4}, TCasErreur{"Blancs", "   ", 4}, TCasErreur{"PlusFinal", "2+", 4},
        TCasErreur{"FoisFinal", "3x*", 4}, TCasErreur{"MoinsSeul", "-", 4},
        TCasErreur{"PuissanceFinale", "2^", 4}, TCasErreur{"ParenthesesVides", "()", 7},
        TCasErreur{"ArgumentVide", "sin()", 7}, TCasErreur{"ParentheseNonFermee", "(2", 6},
        TCasErreur{"ParentheseNonFermeeRemplaceLeCode", "(2+", 6},
        TCasErreur{"ArgumentInacheveGardeSonCode", "sin(2+", 4},
        TCasErreur{"ArgumentNonFerme", "sin(2", 6},
        TCasErreur{"FonctionSansParenthese", "sin x", 6},
        TCasErreur{"FonctionAuCarre", "sin\xB2(x)", 6}, TCasErreur{"FonctionEnFin", "sin", 6},
        TCasErreur{"FonctionCollee", "sinx", 7}, TCasErreur{"PlusUnaire", "+3", 7},
        TCasErreur{"PiX", "PIX", 7}, TCasErreur{"XDeux", "x2", 7},
        TCasErreur{"DoubleCarre", "x\xB2\xB2", 7}, TCasErreur{"Virgule", "0,5", 7},
        TCasErreur{"PointInitial", ".5", 7}, TCasErreur{"Tabulation", "2\t3", 7},
        TCasErreur{"AAccentCirconflexe", "\xE2rctan(x)", 7},
        TCasErreur{"ExposantSansChiffre", "2E", 8},
        TCasErreur{"ExposantSigneSansChiffre", "2E+", 8}, TCasErreur{"ExposantDeEXP", "2EXP(X)", 8},
        TCasErreur{"NombreTropGrand", "1E400", 8},
        TCasErreur{"NombreTropLong", std::string(80, '1'), 8},
        TCasErreur{"NomTropLong", std::string(80, 'X'), 7},
        TCasErreur{"ParentheseFermanteEnTrop", "2)+3", 6},
        TCasErreur{"ParentheseFermanteInitiale", ")", 7},
        TCasErreur{"ParentheseFermanteApresBlancs", "x  )", 6},
        TCasErreur{"SuiteApresNul", std::string("2\0+3", 4), 7},
        TCasErreur{"NulApresOperateur",
                   std::string("2+\0"
                               "3",
                               4),
                   4},
        TCasErreur{"CoupeApresLOperateur", "2" + std::string(253, ' ') + "+3", 4}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

// Where the compiler stopped: the character to select in the formula, or the whole word or
// number at fault.
struct TCasPosition {
    const char* Nom;
    std::string Texte;
    std::uint8_t Code;
    // Position counts characters from 1. Longueur is 0 when the text ended too soon, and Position
    // is then one past the last character.
    std::size_t Position, Longueur;
};

void PrintTo(const TCasPosition& Cas, std::ostream* Flux) {
    *Flux << Cas.Nom;
}

class Positions : public Formule, public ::testing::WithParamInterface<TCasPosition> {};

TEST_P(Positions, GiveThePlaceOfTheError) {
    const TCasPosition& C = GetParam();
    // Values that no row expects, so a place left unwritten by the compiler shows up as a
    // mismatch.
    PositionErreur = LongueurErreur = 99;
    EXPECT_EQ(nullptr, Compile(C.Texte, Table.get())) << C.Texte;
    EXPECT_EQ(C.Code, CodeErreur) << C.Texte;
    EXPECT_EQ(C.Position, PositionErreur) << C.Texte;
    EXPECT_EQ(C.Longueur, LongueurErreur) << C.Texte;
    MessageErreur(); // clears the code, keeps the place for the caller
    EXPECT_EQ(C.Position, PositionErreur);
}

// A word or number is reported whole from its first character: in 2 + ab12(x) the name starts at 5
// and is 4 long. In 3*2EXP(X) the number is taken to be 2E, an exponent without digits, hence
// place 3 and length 2. Trailing blanks are passed over, so 3x* followed by two blanks reports 6
// and not 4.
INSTANTIATE_TEST_SUITE_P(
    Formules, Positions,
    ::testing::Values(TCasPosition{"Vide", "", 4, 1, 0}, TCasPosition{"PlusFinal", "2+", 4, 3, 0},
                      TCasPosition{"FoisFinalApresBlancs", "3x*  ", 4, 6, 0},
                      TCasPosition{"ParentheseNonFermee", "(2", 6, 3, 0},
                      TCasPosition{"ParentheseNonFermeeRemplaceLeCode", "(2+", 6, 4, 0},
                      TCasPosition{"ArgumentInacheveGardeSaPlace", "sin(2+", 4, 7, 0},
                      TCasPosition{"ArgumentNonFerme", "sin(2 x", 6, 8, 0},
                      TCasPosition{"FonctionSansParenthese", "sin x", 6, 5, 1},
                      TCasPosition{"FonctionAuCarre", "sin\xB2(x)", 6, 4, 1},
                      TCasPosition{"FonctionEnFin", "sin", 6, 4, 0},
                      TCasPosition{"ParentheseFermanteEnTrop", "2)+3", 6, 2, 1},
                      TCasPosition{"MotColle", "sinx", 7, 1, 4},
                      TCasPosition{"MotDansLaFormule", "1+PIX*2", 7, 3, 3},
                      TCasPosition{"MotAvecChiffres", "2 + ab12(x)", 7, 5, 4},
                      TCasPosition{"MotTropLong", "1+" + std::string(80, 'Z'), 7, 3, 80},
                      TCasPosition{"PlusUnaire", "+3", 7, 1, 1},
                      TCasPosition{"Virgule", "0,5", 7, 2, 1},
                      TCasPosition{"DoubleCarre", "x\xB2\xB2", 7, 3, 1},
                      TCasPosition{"ParenthesesVides", "()", 7, 2, 1},
                      TCasPosition{"AccentNonPlie", "1+\xE2", 7, 3, 1},
                      TCasPosition{"SuiteApresNul", std::string("2\0+3", 4), 7, 2, 1},
                      TCasPosition{"ExposantSansChiffre", "2E", 8, 1, 2},
                      TCasPosition{"ExposantDeEXP", "3*2EXP(X)", 8, 3, 2},
                      TCasPosition{"NombreTropGrand", "x-1E400", 8, 3, 5},
                      TCasPosition{"NombreTropLong", "x+" + std::string(80, '1'), 8, 3, 80}),
    [](const auto& Info) { return std::string(Info.param.Nom); });

TEST_F(Formule, WithoutATableTheWholeNameIsUnknown) {
    EXPECT_EQ(nullptr, Compile("2+xy", nullptr));
    EXPECT_EQ(ErreurMotInconnu, CodeErreur);
    EXPECT_EQ(3u, PositionErreur);
    EXPECT_EQ(2u, LongueurErreur);
}

TEST_F(Formule, NameTokensAreLimitedTo79Characters) {
    // Looked up by its first 20 characters, a longer token would find this name.
    const std::string Nom = "ABCDEFGHIJKLMNOPQRST";
    // The name is exactly 20 characters long; with 59 letters added the token has 79 and still
    // resolves to it, with 60 added it has 80 and is refused.
    DefinitVariable(Nom, 2.0, Table.get());
    auto E = Compile(Nom + std::string(59, 'Z'), Table.get());
    ASSERT_NE(nullptr, E);
    EXPECT_EQ(2.0, E->Valeur());
    EXPECT_EQ(nullptr, Compile(Nom + std::string(60, 'Z'), Table.get()));
    EXPECT_EQ(ErreurMotInconnu, CodeErreur);
}

TEST_F(Formule, NoTableMeansNoNameIsKnown) {
    EXPECT_EQ(nullptr, Compile("x", nullptr));
    EXPECT_EQ(ErreurMotInconnu, CodeErreur);
    // Clears the code of the failed compile by hand; a compile started with it still set would
    // return null.
    CodeErreur = 0;
    auto E = Compile("2+3*4", nullptr);
    ASSERT_NE(nullptr, E);
    EXPECT_EQ(14.0, E->Valeur());
}

TEST_F(Formule, CompileFailsAtOnceUnderAStaleCode) {
    ASSERT_EQ(nullptr, Compile("2+", Table.get()));
    EXPECT_EQ(nullptr, Compile("2", Table.get())); // the code was not read
    EXPECT_EQ(ErreurExpressionAttendue, CodeErreur);
    EXPECT_EQ(nullptr, Compile("zzz", Table.get())); // a later code may replace it
    EXPECT_EQ(ErreurMotInconnu, CodeErreur);
    EXPECT_EQ("Mot inconnu.", MessageErreur());
    EXPECT_NE(nullptr, Compile("2", Table.get()));
}

TEST_F(Formule, DefaultFormulaHasTheDescribedTree) {
    auto E = Compile("-0.2x\xB2+8", Table.get());
    ASSERT_NE(nullptr, E);
    // (-(0.2)) * (x²) + 8
    ASSERT_EQ(TNatureNoeud::Operation, E->Nature);
    // Operators and built-in functions are shared objects known by address, so the node is checked
    // by comparing pointers.
    EXPECT_EQ(&Somme, static_cast<TExprOperation*>(E.get())->Operation);
    ASSERT_EQ(2, E->NbFils);
    const auto* Huit = dynamic_cast<const TExprConstante*>(E->Fils(2));
    ASSERT_NE(nullptr, Huit);
    EXPECT_EQ(8.0, Huit->Nombre);
    const auto* Produit_ = dynamic_cast<const TExprOperation*>(E->Fils(1));
    ASSERT_NE(nullptr, Produit_);
    EXPECT_EQ(&Produit, Produit_->Operation);
    // The minus belongs to the number 0.2 alone, as a function node with one child. The value
    // would be the same if the whole product were negated, so only the shape tells the two apart.
    const auto* Moins = dynamic_cast<const TExprFonction*>(Produit_->Fils(1));
    ASSERT_NE(nullptr, Moins);
    EXPECT_EQ(&Oppose, Moins->Fonction);
    EXPECT_EQ(1, Moins->NbFils);
    const auto* ZeroDeux = dynamic_cast<const TExprConstante*>(Moins->Fils(1));
    ASSERT_NE(nullptr, ZeroDeux);
    EXPECT_EQ(0.2, ZeroDeux->Nombre);
    const auto* Carre = dynamic_cast<const TExprFonction*>(Produit_->Fils(2));
    ASSERT_NE(nullptr, Carre);
    EXPECT_EQ(&CAR, Carre->Fonction);
    const auto* X = dynamic_cast<const TExprVariable*>(Carre->Fils(1));
    ASSERT_NE(nullptr, X);
    // The node keeps the address of the symbol's value, not a copy, which is how later changes to
    // X reach an already compiled tree.
    EXPECT_EQ(&ChercheSymbole("X", Table.get())->Valeur, X->Adresse);
    EXPECT_EQ(0, X->NbFils);
    EXPECT_EQ(nullptr, X->Fils(1));
    EXPECT_EQ(nullptr, E->Fils(3));
}

TEST_F(Formule, PlaceFilsReplacesASubTree) {
    auto E = Compile("x+1", Table.get());
    E->PlaceFils(2, std::make_unique<TExprConstante>(10.0));
    EXPECT_EQ(12.0, Vaut(*E, 2));
    E->PlaceFils(3, std::make_unique<TExprConstante>(5.0)); // no such slot: ignored
    EXPECT_EQ(12.0, Vaut(*E, 2));
    E->PlaceFils(2, nullptr); // an empty slot fails instead of crashing
    EXPECT_TRUE(std::isnan(Vaut(*E, 2)));
    TExprFonction Seule(SIN);
    EXPECT_EQ(0.0, Seule.Valeur());
    EXPECT_TRUE(ErreurCalcul());
    auto Interne = Compile("2*(x+1)", Table.get()); // a change below the root is seen too
    // Child 2 of the product is the sum x+1, and its child 1 is x; after the swap the value is
    // 2*(4+1) = 10 whatever X holds.
    Interne->Fils(2)->PlaceFils(1, std::make_unique<TExprConstante>(4.0));
    EXPECT_EQ(10.0, Vaut(*Interne, 2));
}

TEST_F(Formule, ConstantExponentsFollowTheirReplacement) {
    // The exponent plan lives in the constant node, so replacing it cannot leave a stale plan.
    auto E = Compile("x^2", Table.get());
    EXPECT_EQ(9.0, Vaut(*E, 3));
    // With 0.5 the value must become the square root of 3; keeping the plan for 2 would give 9
    // again.
    E->PlaceFils(2, std::make_unique<TExprConstante>(0.5));
    EXPECT_TRUE(PresqueEgal(std::sqrt(3.0), Vaut(*E, 3)));
    E->PlaceFils(2, Compile("x", Table.get()));
    EXPECT_EQ(27.0, Vaut(*E, 3));
}

TEST_F(Formule, AVariableIsReadAtEachEvaluation) {
    auto E = Compile("1/x", Table.get());
    DefinitVariable("X", 0, Table.get());
    EXPECT_EQ(0.0, E->Valeur());
    EXPECT_TRUE(ErreurCalcul());
    // Upper and lower case name the same symbol, so this writes to the value that the compiled
    // tree reads.
    DefinitVariable("x", 2, Table.get());
    EXPECT_EQ(0.5, E->Valeur());
    EXPECT_FALSE(ErreurCalcul());
}

TEST_F(Formule, AStaleFailureMakesEveryNodeGiveZero) {
    auto E = Compile("x+1", Table.get());
    DefinitVariable("X", 2, Table.get());
    CodeCalcul = CalculDivisionParZero; // left over, not asked for
    // The code set beforehand makes the sum return 0 although x+1 is 3 here; ErreurCalcul then
    // clears it, and the same tree evaluates normally.
    EXPECT_EQ(0.0, E->Valeur());
    EXPECT_TRUE(ErreurCalcul());
    EXPECT_EQ(3.0, E->Valeur());
    EXPECT_FALSE(ErreurCalcul());
}

TEST_F(Formule, ConstantsAreCopiedAtCompileTime) {
    auto Avant = Compile("PI", Table.get());
    // Redefining PI turns it into a variable in the table. The first tree holds its own copy of
    // the number and is unaffected, while the second reads the table.
    DefinitVariable("PI", 3.0, Table.get());
    auto Apres = Compile("PI", Table.get());
    EXPECT_EQ(Pi, Avant->Valeur());
    EXPECT_EQ(3.0, Apres->Valeur());
    EXPECT_EQ(TNatureNoeud::Constante, Avant->Nature);
    EXPECT_EQ(TNatureNoeud::Variable, Apres->Nature);
}

TEST_F(Formule, UserNamesAreUsable) {
    DefinitConstante("k", 3.0, Table.get());
    DefinitFonction(
        "double", [](double V) { return 2 * V; }, Table.get());
    auto E = Compile("DOUBLE(k) + double(1)", Table.get());
    ASSERT_NE(nullptr, E);
    EXPECT_EQ(8.0, E->Valeur());
}

TEST_F(Formule, NonFiniteVariablesFailTheGuardedSteps) {
    auto E = Compile("x+1", Table.get());
    auto F = Compile("SIN(x)", Table.get());
    auto G = Compile("-x", Table.get());
    // An infinite X separates a real failure from mere propagation: x+1 and -x would stay
    // infinite, so a NaN from Vaut means that ErreurCalcul reported something.
    for (double V :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        EXPECT_TRUE(std::isnan(Vaut(*E, V))) << V;
        EXPECT_TRUE(std::isnan(Vaut(*F, V))) << V;
        EXPECT_TRUE(std::isnan(Vaut(*G, V))) << V;
    }
}

TEST_F(Formule, ANonFiniteVariableAloneFailsToo) {
    // No guarded step sees the value when the variable is the whole formula.
    auto E = Compile("x", Table.get());
    auto F = Compile("(x)", Table.get());
    for (double V :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        DefinitVariable("X", V, Table.get());
        for (const TExpression* Arbre : {E.get(), F.get()}) {
            EXPECT_EQ(0.0, Arbre->Valeur()) << V;
            EXPECT_TRUE(ErreurCalcul()) << V;
        }
    }
    EXPECT_EQ(-3.5, Vaut(*E, -3.5));
    CodeCalcul = CalculDivisionParZero; // a stale failure does not hide a finite value
    // X still holds -3.5 from the call before. Unlike the sum in
    // AStaleFailureMakesEveryNodeGiveZero, a variable on its own returns its value even under a
    // stale code, and the failure stays reported.
    EXPECT_EQ(-3.5, E->Valeur());
    EXPECT_TRUE(ErreurCalcul());
}

// A read of the freed table would be a use after free: only the sanitizer build sees it.
TEST_F(Formule, TheTableMayGoBeforeTheTreeUnderSanitizer) {
    // The tree holds addresses into the table, so once the table is gone it may only be destroyed,
    // not evaluated.
    auto E = Compile("x+1", Table.get());
    Table.reset();
    E.reset(); // destroying the tree does not read the table
    SUCCEED();
}

TEST_F(Formule, DeepNestingIsBoundedByTheTextLength) {
    // The third text is exactly 255 bytes, 127 + 1 + 127, and so is compiled in full; the others
    // are longer and get cut at the limit.
    for (const std::string& T :
         {std::string(300, '('), std::string(300, '-'),
          std::string(127, '(') + "1" + std::string(127, ')'), "1" + std::string(300, '\xB2')}) {
        // Some of these texts fail to compile, so the code must be cleared before the next is
        // tried. No result is compared: the test asks only that compiling, evaluating and
        // destroying such trees ends without a crash.
        CodeErreur = 0;
        auto E = Compile(T, Table.get());
        if (E)
            E->Valeur();
        ErreurCalcul();
    }
    CodeErreur = 0;
    // 126 + 1 + 126 + 2 is 255 bytes, so the closing +1 just fits and 4 + 1 gives 5.
    auto E = Compile(std::string(126, '(') + "x" + std::string(126, ')') + "+1", Table.get());
    ASSERT_NE(nullptr, E);
    EXPECT_EQ(5.0, Vaut(*E, 4));
}

} // namespace
