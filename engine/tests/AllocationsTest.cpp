// Counts the allocations of the engine through a replaced global operator new, and makes
// them fail on demand. Its own executable, so that the replacement touches nothing else.
#include "engine/Moteur.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

namespace {

long Allocations = 0;
// Once it reaches 0 it stays there, so every later allocation fails too until a test sets it back
// to -1. With 2, two allocations succeed and the third and following ones fail.
long EchecApres = -1; // fail the allocation after this many more; -1: never

void* Alloue(std::size_t Taille) {
    ++Allocations;
    if (EchecApres == 0)
        return nullptr;
    if (EchecApres > 0)
        --EchecApres;
    // malloc(0) may return null, which the callers above would take for exhausted memory.
    return std::malloc(Taille == 0 ? 1 : Taille);
}

} // namespace

void* operator new(std::size_t Taille) {
    if (void* P = Alloue(Taille))
        return P;
    throw std::bad_alloc();
}
// Goes through the single-object form, so an array request is counted once.
void* operator new[](std::size_t Taille) {
    return operator new(Taille);
}
void* operator new(std::size_t Taille, const std::nothrow_t&) noexcept {
    return Alloue(Taille);
}
void* operator new[](std::size_t Taille, const std::nothrow_t&) noexcept {
    return Alloue(Taille);
}
// Memory comes from malloc, so each replaced form of delete must hand it to free.
void operator delete(void* P) noexcept {
    std::free(P);
}
void operator delete[](void* P) noexcept {
    std::free(P);
}
void operator delete(void* P, std::size_t) noexcept {
    std::free(P);
}
void operator delete[](void* P, std::size_t) noexcept {
    std::free(P);
}
void operator delete(void* P, const std::nothrow_t&) noexcept {
    std::free(P);
}
void operator delete[](void* P, const std::nothrow_t&) noexcept {
    std::free(P);
}

namespace {

class Allocation : public ::testing::Test {
protected:
    void SetUp() override {
        CodeErreur = 0;
        CodeCalcul = 0;
        EchecApres = -1;
    }
    // An ASSERT leaves the test at once, so the reset is repeated here to keep forced failures and
    // error codes out of what runs next.
    void TearDown() override {
        EchecApres = -1;
        CodeErreur = 0;
        CodeCalcul = 0;
    }
};

TEST_F(Allocation, EvaluationRoundsAllocateNothing) {
    auto Table = CreeTable();
    DefinitVariable("X", 0.0, Table.get());
    const char* const Formules[] = {"-0.2x\xB2+8",
                                    "SIN(X)*COS(X)",
                                    "1/X",
                                    "RAC(X^2+1)",
                                    "EXP(-X^2/2)",
                                    "2X^3-3X^2+X-5",
                                    "(X+1)(X-1)/(X^2+1)",
                                    "LN(ABS(X)+1)*ARCTAN(X)",
                                    "HASARD(X)+ARRONDI(X)",
                                    "X^X+TAN(X)+ARGCH(X)+LOG(X)",
                                    "X^0.5+1/(X-X)"};
    for (const char* F : Formules) {
        auto E = Compile(F, Table.get());
        ASSERT_NE(nullptr, E) << F;
        // Taken after Compile, whose allocations are allowed; only the 2001 rounds below must
        // leave the count unchanged. They cover -10 to 10, and 1/X meets X = 0 at I = 1000.
        const long Avant = Allocations;
        double Somme = 0;
        for (int I = 0; I <= 2000; ++I) {
            DefinitVariable("X", -10.0 + I * 0.01, Table.get());
            const double V = E->Valeur();
            if (!ErreurCalcul())
                Somme += V;
        }
        EXPECT_EQ(Avant, Allocations) << F;
        EXPECT_TRUE(std::isfinite(Somme)) << F;
    }
}

TEST_F(Allocation, CompileReportsMemoryExhaustionAndLeaksNothing) {
    auto Table = CreeTable();
    DefinitVariable("X", 0.0, Table.get());
    const std::string Texte = "LN(ABS(X)+1)*ARCTAN(X) + ABCDEFGHIJKLMNOPQRSTUVWXYZ*0";
    DefinitVariable("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1.0, Table.get());
    bool Reussi = false;
    // Each round lets K allocations through and fails the next, so the failure point moves one
    // step further each time until Compile succeeds. The bound of 1000 only ends the loop if that
    // never happens.
    for (long K = 0; K < 1000 && !Reussi; ++K) {
        EchecApres = K;
        auto E = Compile(Texte, Table.get());
        // Restored before the checks, because reporting a failed check may itself allocate.
        EchecApres = -1;
        if (E) {
            EXPECT_EQ(0, CodeErreur);
            Reussi = true;
        } else {
            EXPECT_EQ(ErreurMemoire, CodeErreur) << "echec apres " << K;
            // MessageErreur also resets the code to 0, so the next round starts without an old
            // error.
            EXPECT_EQ("M\xE9moire insuffisante.", MessageErreur());
        }
    }
    EXPECT_TRUE(Reussi);
}

TEST_F(Allocation, DerivativeReportsMemoryExhaustionAndLeaksNothing) {
    auto Table = CreeTable();
    DefinitVariable("X", 0.0, Table.get());
    const double* X = &CherchePlie("X", Table.get())->Valeur;
    auto F = Compile("LN(ABS(X)+1)*ARCTAN(X)/X^X+SIN(X)^2", Table.get());
    ASSERT_NE(nullptr, F);
    bool Reussi = false;
    for (long K = 0; K < 1000 && !Reussi; ++K) {
        EchecApres = K;
        // Both calls draw on the same K allocations: the loop ends only when K covers the
        // derivative and the copy together. On the way there, each must answer a shortage with
        // null, since an escaping bad_alloc would fail the test.
        auto DF = Derive(*F, X);
        auto Copie = CopieArbre(*F);
        EchecApres = -1;
        Reussi = DF != nullptr && Copie != nullptr;
    }
    EXPECT_TRUE(Reussi);
}

// The block path builds its program once per tree, then allocates nothing; without memory for
// that program it still gives every value, one at a time.
TEST_F(Allocation, BlockRunsAllocateOnlyTheProgramOnceAndSurviveWithoutIt) {
    auto Table = CreeTable();
    DefinitVariable("X", 0.0, Table.get());
    double* X = &CherchePlie("X", Table.get())->Valeur;
    // Static arrays: a vector's storage would itself go through the replaced operator new.
    static double A[2001], V[2001];
    static std::uint8_t C[2001];
    for (int I = 0; I <= 2000; ++I)
        A[I] = -10.0 + I * 0.01;
    for (const char* F : {"2X^3-3X^2+X-5", "LN(ABS(X)+1)*ARCTAN(X)", "HASARD(X)+X", "1/X"}) {
        auto E = Compile(F, Table.get());
        ASSERT_NE(nullptr, E) << F;
        // This first run may allocate the program; the count is taken after it, so the two repeats
        // must add nothing.
        ValeursEn(*E, X, A, V, C);
        const long Avant = Allocations;
        ValeursEn(*E, X, A, V, C);
        ValeursEn(*E, X, A, V, C);
        EXPECT_EQ(Avant, Allocations) << F;
    }
    auto E = Compile("SIN(X)*X+1", Table.get());
    ASSERT_NE(nullptr, E);
    // The same tree serves every K, so a run that could not build the program is followed by
    // another attempt with one more allocation allowed.
    for (long K = 0; K < 40; ++K) {
        EchecApres = K;
        ValeursEn(*E, X, A, V, C);
        EchecApres = -1;
        for (int I = 0; I <= 2000; I += 100) {
            ASSERT_EQ(0, C[I]) << K;
            // An exact comparison, without tolerance: the values must match whether or not the
            // program could be built.
            ASSERT_EQ(std::sin(A[I]) * A[I] + 1, V[I]) << K;
        }
    }
}

// Whether a partly built table leaks only shows under the sanitizer build.
TEST_F(Allocation, TableCreationSurvivesMemoryExhaustionLeakFreeUnderSanitizer) {
    EchecApres = 0;
    EXPECT_EQ(nullptr, CreeTable());
    EchecApres = -1;
    // From K = 1 the table object itself gets its memory, hence the non-null check. At 1 every
    // name fails and the table is empty; a full one takes at least 24 allocations, the table and
    // its 23 entries.
    for (long K = 1; K < 200; ++K) {
        EchecApres = K;
        auto Table = CreeTable(); // some names may be missing, nothing may crash or leak
        EchecApres = -1;
        ASSERT_NE(nullptr, Table);
        DefinitVariable("X", 1.0, Table.get());
    }
}

} // namespace
