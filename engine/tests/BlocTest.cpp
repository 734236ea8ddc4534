// Evaluation over runs of abscissae and the shortcuts of the one-at-a-time evaluation, held to
// the evaluator the engine had before them (EvaluationReference.h): the same bits and the same
// codes for every formula of the fuzzer's corpus, for hand-picked formulas at the edges of the
// guards and for random formulas, at random abscissae with NaN and infinities among them, for
// each formula and its derivative, alone and together.
#include "EvaluationReference.h"
#include "TableX.h"
#include "engine/Moteur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

std::string Texte(double X) {
    char Tampon[40];
    std::snprintf(Tampon, sizeof Tampon, "%.17g", X);
    return Tampon;
}

// Abscissae where the guards have something to say (NaN, infinities, zeros, the ends of the
// domains, whole numbers and halves, overflows), then random ones over every binary exponent
// and over [-10, 10]: a few hundred, so that every block size and partial block is met.
std::vector<double> Abscisses(std::mt19937_64& Hasard) {
    std::vector<double> A = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.5,
                             -0.5,
                             2.0,
                             -2.0,
                             3.0,
                             10.0,
                             -10.0,
                             1e-300,
                             -1e-300,
                             4.9e-324,
                             1e300,
                             -1e300,
                             1e154,
                             1e200,
                             709.5,
                             -709.5,
                             711.0,
                             2147483649.0,
                             -2147483649.5,
                             NaN,
                             Inf,
                             -Inf,
                             1.5707963267948966,
                             3.141592653589793,
                             0.999999,
                             -0.999999};
    std::uniform_real_distribution<double> Uniforme(-10.0, 10.0);
    std::uniform_int_distribution<int> Exposant(-1074, 1023);
    std::uniform_real_distribution<double> Mantisse(1.0, 2.0);
    std::uniform_int_distribution<int> Choix(0, 9);
    while (A.size() < 300) {
        const int C = Choix(Hasard);
        if (C < 5)
            A.push_back(Uniforme(Hasard));
        else if (C < 8)
            A.push_back((C % 2 ? -1 : 1) * std::ldexp(Mantisse(Hasard), Exposant(Hasard)));
        else if (C == 8)
            A.push_back(std::round(Uniforme(Hasard) * 2.0) / 2.0);
        else
            A.push_back(A[Hasard() % 30]); // the special ones again, in other blocks
    }
    return A;
}

// Random formulas over the whole language, their structure set by parentheses.
class TGenerateur {
public:
    explicit TGenerateur(std::mt19937_64& H) : FHasard(H) {}

    std::string Formule(int Profondeur) {
        if (Profondeur == 0 || Tire(10) < 2)
            return Atome();
        const std::string A = Formule(Profondeur - 1);
        switch (Tire(12)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            static const char* const Ops[] = {"+", "-", "*", "/", "^"};
            return "(" + A + ")" + Ops[Tire(5)] + "(" + Formule(Profondeur - 1) + ")";
        }
        case 4:
            return "(" + A + ")^" + Exposant();
        case 5:
            return "(" + A + ")\xB2";
        case 6:
            return "-(" + A + ")";
        case 7:
            return Atome() + "*(" + A + ")^" + Exposant() + "+" + Atome();
        default: {
            static const char* const Fonctions[] = {
                "FRAC",  "ENT", "ABS",    "ARRONDI", "RAC",    "CAR",   "SIN",
                "COS",   "TAN", "ARCSIN", "ARCCOS",  "ARCTAN", "ARGSH", "ARGCH",
                "ARGTH", "EXP", "LN",     "LOG",     "SH",     "CH",    "TH"};
            return std::string(Fonctions[Tire(std::size(Fonctions))]) + "(" + A + ")";
        }
        }
    }

private:
    std::size_t Tire(std::size_t N) { return FHasard() % N; }
    std::string Atome() {
        static const char* const Atomes[] = {"X",   "X",   "X",    "0",  "1",      "2",
                                             "0.5", "3.7", "100",  "PI", "1E-300", "1E300",
                                             "7",   "0.2", "1E-5", "2X", "-X",     "X\xB2"};
        return Atomes[Tire(std::size(Atomes))];
    }
    std::string Exposant() {
        static const char* const Exposants[] = {"0",  "1",  "2",  "3",   "5",    "8",  "9",  "-1",
                                                "-2", "-4", "-5", "0.5", "-0.5", "99", "2.5"};
        return Exposants[Tire(std::size(Exposants))];
    }
    std::mt19937_64& FHasard;
};

class Bloc : public ::testing::Test {
protected:
    TTableX T;

    // Every evaluation of E at the abscissae against the reference: Valeur one at a time,
    // ValeursEn, and Autre evaluated with it through one plan. Stops at the first difference.
    ::testing::AssertionResult Compare(const std::string& Formule, const TExpression& E,
                                       const TExpression* Autre, const std::vector<double>& A) {
        const std::size_t N = A.size();
        std::vector<double> Attendu(N), Valeurs(N), ValeursPlan(N), AutresPlan(N), AttenduAutre(N);
        std::vector<std::uint8_t> CodesAttendus(N), Codes(N), CodesPlan(N), CodesAutresPlan(N),
            CodesAttendusAutre(N);
        for (std::size_t I = 0; I < N; ++I) {
            *T.X = A[I];
            CodeCalcul = 0;
            Attendu[I] = Reference::Valeur(E);
            CodesAttendus[I] = static_cast<std::uint8_t>(CodeCalcul);
            if (Autre != nullptr) {
                CodeCalcul = 0;
                AttenduAutre[I] = Reference::Valeur(*Autre);
                CodesAttendusAutre[I] = static_cast<std::uint8_t>(CodeCalcul);
            }
            CodeCalcul = 0;
            const double V = E.Valeur();
            const std::uint16_t Code = CodeCalcul;
            CodeCalcul = 0;
            if (!Reference::MemesBits(Attendu[I], V) || Code != CodesAttendus[I])
                return ::testing::AssertionFailure()
                       << Formule << " en " << Texte(A[I]) << " : Valeur " << Texte(V) << " (code "
                       << Code << "), attendu " << Texte(Attendu[I]) << " (code "
                       << int{CodesAttendus[I]} << ")";
        }
        CodeCalcul = 7; // a code left set is cleared first
        ValeursEn(E, T.X, A, Valeurs, Codes);
        if (CodeCalcul != 0)
            return ::testing::AssertionFailure() << Formule << " : CodeCalcul laissé posé";
        if (N > 0 && !Reference::MemesBits(*T.X, A.back()))
            return ::testing::AssertionFailure()
                   << Formule << " : X n'est pas la dernière abscisse";
        std::vector<const TExpression*> Arbres = {&E};
        if (Autre != nullptr)
            Arbres.push_back(Autre);
        const TPlanBloc Plan(Arbres, T.X);
        const std::span<double> V[] = {ValeursPlan, AutresPlan};
        const std::span<std::uint8_t> C[] = {CodesPlan, CodesAutresPlan};
        Plan.ValeursEn(A, std::span(V, Arbres.size()), std::span(C, Arbres.size()));
        for (std::size_t I = 0; I < N; ++I) {
            const auto Ecart = [&](const char* Chemin, double Obtenu, int Code, double Voulu,
                                   int CodeVoulu) {
                return ::testing::AssertionFailure()
                       << Formule << " en " << Texte(A[I]) << " : " << Chemin << " "
                       << Texte(Obtenu) << " (code " << Code << "), attendu " << Texte(Voulu)
                       << " (code " << CodeVoulu << ")";
            };
            if (!Reference::MemesBits(Attendu[I], Valeurs[I]) || Codes[I] != CodesAttendus[I])
                return Ecart("ValeursEn", Valeurs[I], Codes[I], Attendu[I], CodesAttendus[I]);
            if (!Reference::MemesBits(Attendu[I], ValeursPlan[I]) ||
                CodesPlan[I] != CodesAttendus[I])
                return Ecart("plan", ValeursPlan[I], CodesPlan[I], Attendu[I], CodesAttendus[I]);
            if (Autre != nullptr && (!Reference::MemesBits(AttenduAutre[I], AutresPlan[I]) ||
                                     CodesAutresPlan[I] != CodesAttendusAutre[I]))
                return Ecart("plan, second arbre", AutresPlan[I], CodesAutresPlan[I],
                             AttenduAutre[I], CodesAttendusAutre[I]);
        }
        return ::testing::AssertionSuccess();
    }

    // The formula, its derivative, and both together.
    void CompareFormule(const std::string& Formule, const std::vector<double>& A) {
        const std::unique_ptr<TExpression> F = Compile(Formule, T.Table.get());
        if (!F) {
            MessageErreur();
            return;
        }
        ++Compilees;
        if (ContientHasard(*F))
            return; // its draws go on from one evaluation to the next: HasardTest.cpp
        const std::unique_ptr<TExpression> DF = Derive(*F, T.X);
        ASSERT_NE(nullptr, DF);
        ASSERT_TRUE(Compare(Formule, *F, DF.get(), A));
        ASSERT_TRUE(Compare("(" + Formule + ")'", *DF, nullptr, A));
    }

    int Compilees = 0;
};

TEST_F(Bloc, TheFuzzCorpusGivesTheReferenceBitsAndCodes) {
    std::mt19937_64 Hasard(21);
    const std::vector<double> A = Abscisses(Hasard);
    for (const auto& Fichier : std::filesystem::directory_iterator(KORMALIX_CORPUS_FUZZ)) {
        std::ifstream Flux(Fichier.path(), std::ios::binary);
        const std::string Octets((std::istreambuf_iterator<char>(Flux)),
                                 std::istreambuf_iterator<char>());
        CompareFormule(Octets, A);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(Compilees, 15);
}

// Shapes the shortcuts recognise and the edges of their guards: folded constants (and constant
// parts that fail, kept where they fail), simple powers and products in place, unrolled
// exponents of each sign, quotients by a value that may vanish or overflow, the routines kept
// whole, parameters.
TEST_F(Bloc, FormulasAtTheEdgesOfTheShortcutsGiveTheReferenceBitsAndCodes) {
    DefinitVariable("A", 2.5, T.Table.get());
    const char* const Formules[] = {
        "-0.2x\xB2+8",
        "2X^3-3X^2+X-5",
        "X^5-3X^2+1",
        "SIN(X)/X",
        "EXP(-X)*COS(5X)",
        "ABS(X-1)+ENT(X)",
        "SIN(X)*EXP(-X^2/20)",
        "(X+1)(X-1)/(X^2+1)",
        "LN(ABS(X)+1)*ARCTAN(X)",
        "-X",
        "--X",
        "-X^2",
        "-(X^3)*2",
        "2*(-X^2)",
        "X^0",
        "(LN(X))^0",
        "X^-1",
        "X^-4",
        "X^-5",
        "X^99",
        "X^-99",
        "X^9",
        "X^0.5",
        "X^-0.5",
        "X^(1/2)",
        "X^(-2)",
        "X^(1+1)",
        "X^(2-2)",
        "X^A",
        "A^X",
        "X^X",
        "2^X",
        "1/X",
        "1/(X*X)",
        "X/X",
        "0/X",
        "X/(1E-300*X)",
        "1E300*X*X",
        "1E300X+1E300X",
        "X+1/0",
        "LN(-1)*X",
        "X*0",
        "EXP(X)-EXP(X)",
        "EXP(-X^2)",
        "EXP(X^2)",
        "ARCTAN(X^2)",
        "ARCTAN(1/X)",
        "TAN(X)",
        "TAN(X)*SIN(X)",
        "LOG(X)",
        "LOG(X)^0.5",
        "SH(X)/X",
        "TH(X)/X",
        "ARGSH(X)/X",
        "ARGTH(X)/X",
        "CH(X)",
        "ARGCH(X)",
        "ARCSIN(X)+ARCCOS(X)",
        "ARRONDI(X*1E9)",
        "FRAC(X)*ENT(-X)",
        "RAC(X)",
        "RAC(-X)",
        "RAC(X^2+1)",
        "A*X\xB2+A",
        "A",
        "X",
        "PI",
        "2PI",
        "SIN(A)",
        "(X+A)(X-A)",
        "(X\xB2)\xB2",
        "CAR(CAR(X))+X",
        "1/(X-0.5)-1/(X+0.5)",
        "SIN(1/X)",
        "X^3^2",
    };
    std::mt19937_64 Hasard(24);
    const std::vector<double> A = Abscisses(Hasard);
    for (const char* Formule : Formules) {
        CompareFormule(Formule, A);
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(static_cast<int>(std::size(Formules)), Compilees);
}

TEST_F(Bloc, RandomFormulasGiveTheReferenceBitsAndCodes) {
    std::mt19937_64 Hasard(2121);
    TGenerateur Generateur(Hasard);
    const std::vector<double> A = Abscisses(Hasard);
    for (int I = 0; I < 1500; ++I) {
        CompareFormule(Generateur.Formule(4), A);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(Compilees, 1000);
}

// Runs of every length around the block size and the threshold, each value at its own place.
TEST_F(Bloc, EveryLengthOfRunKeepsEachValueInItsPlace) {
    const auto F = Compile("1/(X-3)+X\xB2", T.Table.get());
    ASSERT_NE(nullptr, F);
    for (std::size_t N : {0u, 1u, 7u, 8u, 9u, 127u, 128u, 129u, 255u, 256u, 300u}) {
        std::vector<double> A(N), V(N, -1.0);
        std::vector<std::uint8_t> C(N, 9);
        for (std::size_t I = 0; I < N; ++I)
            A[I] = static_cast<double>(I) / 2.0;
        ValeursEn(*F, T.X, A, V, C);
        for (std::size_t I = 0; I < N; ++I) {
            const double X = A[I];
            if (X == 3.0) {
                EXPECT_EQ(2, C[I]) << N; // division by zero
                EXPECT_EQ(0.0, V[I]);
            } else {
                EXPECT_EQ(0, C[I]) << N << " " << X;
                EXPECT_EQ(1 / (X - 3) + X * X, V[I]) << N << " " << X;
            }
        }
    }
    // Spans of unequal sizes: the shortest one decides.
    std::vector<double> A(20, 1.0), V(10);
    std::vector<std::uint8_t> C(30);
    ValeursEn(*F, T.X, A, V, C);
    EXPECT_EQ(0.5, V[9]);
}

// A change below the root, once the tree was folded and its program built, is seen by both
// evaluations.
TEST_F(Bloc, AChangeBelowTheRootRebuildsFoldingAndProgram) {
    auto E = Compile("2*(3+1)+X", T.Table.get());
    ASSERT_NE(nullptr, E);
    EXPECT_TRUE(E->Fils(1)->EstPliee());
    EXPECT_EQ(8.0, E->Fils(1)->ValeurPliee());
    std::vector<double> A(16, 1.0), V(16);
    std::vector<std::uint8_t> C(16);
    ValeursEn(*E, T.X, A, V, C);
    EXPECT_EQ(9.0, V[0]);
    E->Fils(1)->Fils(2)->PlaceFils(1, std::make_unique<TExprVariable>(T.X)); // 2*(X+1)+X
    EXPECT_FALSE(E->Fils(1)->EstPliee());
    ValeursEn(*E, T.X, A, V, C);
    EXPECT_EQ(5.0, V[15]);
    *T.X = 1.0;
    EXPECT_EQ(5.0, E->Valeur());
    E->Fils(1)->Fils(2)->PlaceFils(1, std::make_unique<TExprConstante>(0.0)); // 2*(0+1)+X
    EXPECT_TRUE(E->Fils(1)->EstPliee());
    ValeursEn(*E, T.X, A, V, C);
    EXPECT_EQ(3.0, V[3]);
}

// A constant part that fails is not folded: it fails at each evaluation, with its own code.
TEST_F(Bloc, AFailingConstantPartIsKeptWhereItFails) {
    auto E = Compile("X+LN(0-1)", T.Table.get());
    ASSERT_NE(nullptr, E);
    EXPECT_FALSE(E->Fils(2)->EstPliee());
    EXPECT_TRUE(E->Fils(2)->Fils(1)->EstPliee()); // 0-1
    std::vector<double> A(12, 2.0), V(12);
    std::vector<std::uint8_t> C(12);
    ValeursEn(*E, T.X, A, V, C);
    for (std::size_t I = 0; I < A.size(); ++I) {
        EXPECT_EQ(CalculOperationInvalide, C[I]);
        EXPECT_EQ(0.0, V[I]);
    }
}

} // namespace
