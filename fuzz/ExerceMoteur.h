#pragma once
// What the fuzzer does with one input, shared with the regression tests: compile the bytes
// against a table holding X, evaluate the tree and its derivative at a few abscissas, one at a
// time and over one run, and check the engine's contracts. Gives null, or what went wrong.

#include "engine/Moteur.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>

inline const char* ExerceMoteur(const std::uint8_t* Octets, std::size_t Taille) {
    static const std::unique_ptr<TTableSymboles> Table = [] {
        auto T = CreeTable();
        DefinitVariable("X", 0.0, T.get());
        return T;
    }();
    CodeErreur = 0;
    CodeCalcul = 0;
    const std::string_view Texte(reinterpret_cast<const char*>(Octets), Taille);
    const std::unique_ptr<TExpression> Arbre = Compile(Texte, Table.get());
    if ((Arbre != nullptr) != (CodeErreur == 0))
        return "Compile: un arbre et un code d'erreur, ou ni l'un ni l'autre";
    if (!Arbre) {
        const std::uint8_t Code = CodeErreur;
        if (Code < 4 || Code > 8 || Code == 5)
            return "Compile: code d'erreur hors de ceux que l'analyse produit";
        const std::size_t Lu = Taille < LongueurMaxTexte ? Taille : LongueurMaxTexte;
        if (PositionErreur < 1 || PositionErreur + LongueurErreur > Lu + 1 ||
            (LongueurErreur == 0) != (PositionErreur == Lu + 1))
            return "Compile: place de l'erreur hors du texte";
        if (MessageErreur().empty() || CodeErreur != 0)
            return "MessageErreur: message vide ou code non remis a zero";
        return nullptr;
    }
    const std::unique_ptr<TExpression> Derivee =
        Derive(*Arbre, &CherchePlie("X", Table.get())->Valeur);
    if (!Derivee)
        return "Derive: pas d'arbre sans manque de memoire";
    // The non-finite abscissas check that such a value never comes out without a failure.
    constexpr double Infini = std::numeric_limits<double>::infinity();
    constexpr std::size_t N = 15;
    const double Abscisses[N] = {-10.0,
                                 -2.5,
                                 -1.0,
                                 -0.5,
                                 0.0,
                                 0.5,
                                 1.0,
                                 2.0,
                                 3.75,
                                 10.0,
                                 1e10,
                                 -1e300,
                                 std::numeric_limits<double>::quiet_NaN(),
                                 Infini,
                                 -Infini};
    double UnAUn[2][N];
    std::uint8_t CodesUnAUn[2][N];
    for (std::size_t I = 0; I < N; ++I) {
        DefinitVariable("X", Abscisses[I], Table.get());
        for (int K = 0; K < 2; ++K) {
            const TExpression* E = K == 0 ? Arbre.get() : Derivee.get();
            const double V = E->Valeur();
            const std::uint16_t Code = CodeCalcul;
            if (Code > 3)
                return "Valeur: code de calcul inattendu";
            if (ErreurCalcul() != (Code != 0) || CodeCalcul != 0)
                return "ErreurCalcul: ne rend pas ou ne remet pas le code";
            if (Code == 0 && !std::isfinite(V))
                return "Valeur: resultat non fini sans echec";
            UnAUn[K][I] = V;
            CodesUnAUn[K][I] = static_cast<std::uint8_t>(Code);
        }
    }
    // Over a run, the block path gives the same bits and codes, for each tree alone and for both
    // through one plan; HASARD goes on drawing, so its values differ from one run to the next.
    if (ContientHasard(*Arbre))
        return nullptr;
    double* const X = &CherchePlie("X", Table.get())->Valeur;
    double Valeurs[2][N], DeuxArbres[2][N];
    std::uint8_t Codes[2][N], CodesDeux[2][N];
    ValeursEn(*Arbre, X, Abscisses, Valeurs[0], Codes[0]);
    ValeursEn(*Derivee, X, Abscisses, Valeurs[1], Codes[1]);
    const TExpression* const Arbres[] = {Arbre.get(), Derivee.get()};
    const TPlanBloc Plan(Arbres, X);
    const std::span<double> V[] = {DeuxArbres[0], DeuxArbres[1]};
    const std::span<std::uint8_t> C[] = {CodesDeux[0], CodesDeux[1]};
    Plan.ValeursEn(Abscisses, V, C);
    if (CodeCalcul != 0)
        return "ValeursEn: CodeCalcul laisse pose";
    const auto MemesBits = [](double A, double B) {
        return (std::isnan(A) && std::isnan(B)) || std::memcmp(&A, &B, sizeof A) == 0;
    };
    for (int K = 0; K < 2; ++K)
        for (std::size_t I = 0; I < N; ++I) {
            if (!MemesBits(UnAUn[K][I], Valeurs[K][I]) || CodesUnAUn[K][I] != Codes[K][I])
                return "ValeursEn: autre valeur ou autre code qu'une a une";
            if (!MemesBits(UnAUn[K][I], DeuxArbres[K][I]) || CodesUnAUn[K][I] != CodesDeux[K][I])
                return "TPlanBloc: autre valeur ou autre code qu'une a une";
        }
    return nullptr;
}
