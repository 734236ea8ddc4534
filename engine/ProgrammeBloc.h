#pragma once
// Inside the engine only: the program that evaluates one or more trees over blocks of
// abscissae (engine/Bloc.cpp), and what it reads of the nodes.

#include "engine/Arbre.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// What the block program reads of a node beyond its public interface.
struct TLecteurArbre {
    // Whether N is a power with a constant or folded exponent, and then its whole exponent (or
    // PasExposantEntier) and its value.
    static bool PuissanceConstante(const TExpression& N);
    static int Exposant(const TExpression& N) { return N.FExposant; }
    static double ValeurExposant(const TExpression& N) { return *N.FFeuilles[1]; }
    static PProgrammeBloc& Programme(const TExpression& N) { return N.FProgramme; }
};

struct TInstructionBloc;
struct TEtatBloc;

class TProgrammeBloc {
public:
    // Abscissae evaluated together; a run shorter than SeuilBloc goes one at a time.
    static constexpr int TailleBloc = 128;
    static constexpr int SeuilBloc = 8;
    static constexpr std::size_t MaxArbres = 64;

    // The program for Arbres over the variable at X; null only if memory ran out. Trees that
    // cannot take the block path (a HASARD, an empty slot, a non-finite constant, more than
    // MaxArbres trees) get a program that evaluates them one abscissa at a time.
    static PProgrammeBloc Construit(std::span<const TExpression* const> Arbres, const double* X);
    ~TProgrammeBloc();
    TProgrammeBloc(const TProgrammeBloc&) = delete;
    TProgrammeBloc& operator=(const TProgrammeBloc&) = delete;

    const double* X() const { return FX; }
    bool UnAUn() const { return FUnAUn; }
    std::size_t NbArbres() const { return FRacines.size(); }
    // False when a variable other than X that the trees read holds a non-finite value: the
    // block path assumes finite operands besides the abscissae.
    bool VariablesFinies() const;
    // Abscisses[0..N), N <= TailleBloc: Valeurs[k][i] and Codes[k][i] for tree k, as the
    // one-at-a-time evaluation gives them; the lanes where any step is not clean are evaluated
    // again one at a time (which writes *X).
    void Evalue(const double* Abscisses, int N, std::span<double* const> Valeurs,
                std::span<std::uint8_t* const> Codes, double* X) const;

private:
    TProgrammeBloc() = default;
    friend struct TConstructeurBloc;

    struct TRacine {
        const TExpression* Arbre;
        int Place;    // where its values are read in FTable
        bool Tableau; // one value per lane, else one for all
        bool Directe; // computed straight into the caller's array
    };

    const double* FX = nullptr;
    bool FUnAUn = true;
    std::vector<TInstructionBloc> FInstructions;
    std::vector<TRacine> FRacines;
    std::vector<double> FConstantes;
    std::vector<const double*> FVariables;
    mutable std::vector<double> FMemoire;          // the registers
    mutable std::vector<double*> FTable;           // [0]: the block's abscissae, then the operands
    mutable std::vector<std::uint64_t> FMauvaises; // by lane, the trees not clean there
};
