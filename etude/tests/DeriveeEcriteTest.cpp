// f'(x) written out: the forms a class writes, each built-in's rule, the parameters, the places
// where the text must keep a factor for the points where the derivative fails, and the
// conditions the rewrites rely on.
#include "etude/DeriveeEcrite.h"
#include "etude/Symbolique.h"

#include "engine/Moteur.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The texts are written with "~" for the square's byte 0xB2.
std::string Moteur(std::string Texte) {
    for (char& C : Texte)
        if (C == '~')
            C = '\xB2';
    return Texte;
}

struct TCas {
    const char* Formule; // as the compiler reads it (the parameters written as products)
    const char* Derivee;
};

class DeriveeEcrite : public ::testing::Test {
protected:
    void SetUp() override {
        FTable = CreeTable();
        DefinitVariable("X", 0.0, FTable.get());
        for (const char* Nom : {"A", "B", "C", "H"})
            DefinitVariable(Nom, 2.0, FTable.get());
        FX = &CherchePlie("X", FTable.get())->Valeur;
    }

    TDeriveeEcrite Ecrit(const std::string& Formule, char Separateur = '.') {
        const std::unique_ptr<TExpression> F = Compile(Moteur(Formule), FTable.get());
        EXPECT_TRUE(F) << Formule;
        if (!F) {
            MessageErreur();
            return {};
        }
        return EcritDerivee(*F, FX, *FTable, Separateur);
    }

    std::string Texte(const std::string& Formule) {
        const TDeriveeEcrite D = Ecrit(Formule);
        EXPECT_EQ(D.Genre, TGenreDeriveeEcrite::Formule) << Formule;
        return D.Texte;
    }

    void Verifie(std::initializer_list<TCas> Cas) {
        for (const TCas& C : Cas)
            EXPECT_EQ(Texte(C.Formule), Moteur(C.Derivee)) << C.Formule;
    }

    std::unique_ptr<TTableSymboles> FTable;
    double* FX = nullptr;
};

// The forms of the lycée: constants folded, signs merged, polynomials in decreasing powers, a
// quotient over its denominator squared, a common factor taken out.
TEST_F(DeriveeEcrite, CommeEnClasse) {
    Verifie({
        TCas{"x^3-3x", "3x~-3"},
        TCas{"x^4-2x^2", "4x^3-4x"},
        TCas{"-0.2x~+8", "-0.4x"},
        TCas{"x^2/2-3x", "x-3"},
        TCas{"2x^3-3x^2+x-5", "6x~-6x+1"},
        TCas{"3*x^1+0*x+1*5", "3"},
        TCas{"x*(x^2)^1", "3x~"},
        TCas{"x^3/3", "x~"},
        TCas{"1/x", "-1/x~"},
        TCas{"1/(x-3)", "-1/(x-3)~"},
        TCas{"(2x+1)/(x-1)", "-3/(x-1)~"},
        TCas{"(x+1)(x-1)/(x^2+1)", "4x/(x~+1)~"},
        TCas{"x/(x~+1)~", "(1-3x~)/(x~+1)^3"},
        TCas{"ln(x)/x", "(1-LN(x))/x~"},
        TCas{"x ln(x)", "LN(x)+1"},
        TCas{"exp(x)/x", "(x-1)EXP(x)/x~"},
        TCas{"x exp(-x)", "(1-x)EXP(-x)"},
        TCas{"x exp(x)", "(x+1)EXP(x)"},
        TCas{"(x+1)~", "2(x+1)"},
        TCas{"x(x+1)~", "(x+1)(3x+1)"},
        TCas{"(2x-1)^5", "10(2x-1)^4"},
        TCas{"exp(-x^2/2)", "-x EXP(-x~/2)"},
        TCas{"sin(x)cos(x)", "COS(x)~-SIN(x)~"},
        TCas{"x sin(1/x)", "SIN(1/x)-COS(1/x)/x"},
        TCas{"sin(x)/x", "(x COS(x)-SIN(x))/x~"},
        TCas{"x+1/x", "1-1/x~"},
        TCas{"1/x+ln(x)/x", "-LN(x)/x~"},
        TCas{"x rac(x)", "RAC(x)+x/(2RAC(x))"},
        TCas{"x^x", "(LN(x)+1)x^x"},
        TCas{"2^x", "2^x LN(2)"},
        TCas{"x^0.5", "0.5/x^0.5"},
        TCas{"x^(1/3)", "1/(3x^(2/3))"},
        TCas{"x^-3", "-3/x^4"},
        TCas{"x^150", "150x^149"},
        TCas{"pi*x^2", "2PI x"},
        TCas{"sin(2*pi*x)", "2PI COS(2PI x)"},
        TCas{"exp(2x)", "2 EXP(2x)"},
        TCas{"sin(x^3)", "3x~ COS(x^3)"},
        TCas{"sin(x^5)", "5x^4 COS(x^5)"},
        TCas{"log(x)^0.5", "0.5/(x LOG(x)^0.5 LN(10))"},
        TCas{"7", "0"},
        TCas{"x^pi", "PI x^(PI-1)"},
        TCas{"x^(0.5^99^99)", "0/x"}, // the exponent is 0 for the engine
        // Found by the fuzzer: a product whose common factors repeat a base, and two powers
        // of x that stay apart (x^100 would need x > 0), written apart.
        TCas{"(x+0)(x-1)/(x^1+1)(x+1)(x+2)(x-2)+1", "(4x^4+x^3-11x~-4x+4)/(x+1)"},
        TCas{"x^99*x^2", "2x x^99+99x~ x^98"},
    });
}

// Each built-in of x: the derivative written with built-ins failing where the engine's rule
// fails (ABS at 0, ENT and FRAC at their jumps, ARRONDI at the halves, RAC at 0, ARGCH below 1,
// ARGTH outside ]-1 ; 1[).
TEST_F(DeriveeEcrite, ChaqueFonction) {
    Verifie({{"ABS(x)", "ABS(x)/x"},
             {"ENT(x)", "0/FRAC(x)"},
             {"FRAC(x)", "1+0/(ENT(1/(ABS(x)+1))+FRAC(x))"},
             {"ARRONDI(x)", "0/(ABS(ARRONDI(x)-x)-0.5)"},
             {"RAC(x)", "1/(2RAC(x))"},
             {"CAR(x-1)", "2(x-1)"},
             {"EXP(x)", "EXP(x)"},
             {"LN(x)", "1/x"},
             {"LOG(x)", "1/(x LN(10))"},
             {"SIN(x)", "COS(x)"},
             {"COS(x)", "-SIN(x)"},
             {"TAN(x)", "1/COS(x)~"},
             {"ARCSIN(x)", "1/RAC(1-x~)"},
             {"ARCCOS(x)", "-1/RAC(1-x~)"},
             {"ARCTAN(x)", "1/(x~+1)"},
             {"SH(x)", "CH(x)"},
             {"CH(x)", "SH(x)"},
             {"TH(x)", "1/CH(x)~"},
             {"ARGSH(x)", "1/RAC(x~+1)"},
             {"ARGCH(x)", "1/(RAC(x-1)RAC(x+1))"},
             {"ARGTH(x)", "1/RAC(1-x~)~"},
             {"ABS(x~-1)", "2x ABS(x~-1)/(x~-1)"},
             {"x+ENT(x)", "1+0/FRAC(x)"}});
    // HASARD has no derivative anywhere, unless a factor 0 drops it as the engine does.
    EXPECT_EQ(Ecrit("HASARD(x)").Genre, TGenreDeriveeEcrite::NonDerivable);
    EXPECT_EQ(Ecrit("x+HASARD(1)").Genre, TGenreDeriveeEcrite::NonDerivable);
    EXPECT_EQ(Texte("0*HASARD(x)+x"), "1");
    // A constant that overflows makes a node that fails at every evaluation.
    EXPECT_EQ(Ecrit("1E308*x*10").Genre, TGenreDeriveeEcrite::NonDerivable);
}

// No factor is cancelled where the derivative fails: x/x keeps x ≠ 0, LN(x)-LN(x) too; but a
// factor goes where the rest of the text forbids its zeros anyway (x·(1/x) beside LN(x)).
TEST_F(DeriveeEcrite, GardeLesFacteursQuiComptent) {
    Verifie({{"x/x", "0/x~"},
             {"a*x/x", "0/x~"},
             {"ln(x)-ln(x)", "0/x"},
             {"x^2/x", "x~/x~"},
             {"(x^2-1)/(x-1)", "(x~-2x+1)/(x-1)~"},
             {"rac(2x+2)~", "2RAC(2x+2)/RAC(2x+2)"},
             {"ABS(x)*x", "(x/x+1)ABS(x)"},
             {"x^a*x", "(ax/x+1)x^a"},
             {"x^a", "a x^a/x"},
             {"ln(a*x)", "a/(ax)"}});
}

// Parameters stay letters, written as the input splits them: "2ax", "c h" (CH is a function),
// "2ab*(x+1)" (the input reads "ab(" as a call).
TEST_F(DeriveeEcrite, Parametres) {
    Verifie({{"a*x~+b*x+c", "2ax+b"},
             {"exp(a*x)", "a EXP(ax)"},
             {"a^x", "a^x LN(a)"},
             {"x^(a+1)", "(a+1)x^(a+1)/x"},
             {"c*h*x", "c h"},
             {"a*b*(x+1)^2", "2ab*(x+1)"},
             {"(a*x+b)^2", "2a(ax+b)"}});
}

TEST_F(DeriveeEcrite, SeparateurRegional) {
    EXPECT_EQ(Ecrit("-0.2x~+8", ',').Texte, "-0,4x");
    EXPECT_EQ(Ecrit("0.25x^1.5", ',').Texte, "0,375x^0,5");
    EXPECT_EQ(Ecrit("1E-7x~", ',').Texte, "2E-7x");
}

TEST_F(DeriveeEcrite, LaisseLesCodesDuMoteur) {
    CodeCalcul = CalculDepassement;
    Ecrit("ln(x)/x");
    EXPECT_EQ(CodeCalcul, CalculDepassement);
    CodeCalcul = 0;
    EXPECT_EQ(CodeErreur, 0);
}

// The implications the rewrites rely on, each sound: a condition that is not implied stops the
// rewrite, never the reverse.
TEST(SymboliqueConditions, ImplicationsConnues) {
    using namespace symbolique;
    const TExpr X = Variable();
    const TExpr XMoins1 = Moins(X, Entier(1));
    auto D = [](const TExpr& E) { return Domaine(E); };
    // 1/x requires x ≠ 0, LN(x) x > 0, RAC(x) x ≥ 0.
    const TDomaine Inverse = D(Divise(Entier(1), X));
    const TDomaine Ln = D(Appel(&LN, "LN", X));
    const TDomaine Rac = D(Appel(&RAC, "RAC", X));
    EXPECT_TRUE(Implique(Ln, Inverse));
    EXPECT_FALSE(Implique(Inverse, Ln));
    EXPECT_FALSE(Implique(Rac, Inverse));
    TDomaine RacEtInverse = Rac;
    RacEtInverse.insert(RacEtInverse.end(), Inverse.begin(), Inverse.end());
    EXPECT_TRUE(Implique(RacEtInverse, Ln)); // x ≥ 0 and x ≠ 0
    // 1/RAC(x) ≠ 0 needs x > 0.
    EXPECT_TRUE(Implique(Ln, D(Divise(Entier(1), Appel(&RAC, "RAC", X)))));
    // A divisor is known up to a factor: 1/(2x-2) and 1/(x-1)² say the same.
    EXPECT_TRUE(
        Implique(D(Divise(Entier(1), Fois(Entier(2), XMoins1))), D(Eleve(XMoins1, {-2, false}))));
    EXPECT_FALSE(Implique(D(Divise(Entier(1), XMoins1)), Inverse));
    // LN(x²) requires x ≠ 0 only.
    EXPECT_TRUE(Implique(D(Appel(&LN, "LN", Eleve(X, {2, false}))), Inverse));
    EXPECT_FALSE(Implique(D(Appel(&LN, "LN", Eleve(X, {2, false}))), Ln));
    // A real power needs a positive base, a whole one below 100 nothing.
    EXPECT_TRUE(Implique(D(Eleve(X, {{1, 2}, false})), Inverse));
    EXPECT_TRUE(D(Eleve(X, {99, false})).empty());
    EXPECT_TRUE(Implique(D(Eleve(X, {100, false})), Ln));
}

} // namespace
