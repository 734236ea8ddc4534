/*
 * Evaluates a formula and its derivative at chosen abscissae, turning the engine's global error
 * code into nullopt or a code per point. An evaluation writes the abscissa through the shared
 * pointer FX and then walks a tree that reads it, so the write must come first. The constructor
 * derives, classifies and collects guards from its own copy of the formula. The forced variants
 * read a second shared cell, FNiveau. Const methods therefore still change state, and calls on one
 * object must not overlap.
 */
#include "etude/Fonction.h"

#include <algorithm>
#include <new>

namespace {

// Whether E reads x only inside ENT and ARRONDI: constant between their jumps.
bool ConstanteParMorceaux(const TExpression& E, const double* X) {
    switch (E.Nature) {
    case TNatureNoeud::Constante:
        return true;
    case TNatureNoeud::Variable:
        return static_cast<const TExprVariable&>(E).Adresse != X;
    case TNatureNoeud::Fonction: {
        const TFonctionReelle g = static_cast<const TExprFonction&>(E).Fonction;
        // The argument is not examined: whatever x does inside, as in ENT(x*x), the result only
        // moves by jumps.
        if (g == &ENT || g == &ARRONDI)
            return true;
        if (g == &HASARD)
            return false;
        break;
    }
    case TNatureNoeud::Operation:
        break;
    }
    // Children are numbered from 1, so the bound is inclusive; one child that varies with x
    // outside a rounding makes the whole node vary.
    for (std::uint8_t I = 1; I <= E.NbFils; ++I)
        if (const TExpression* Fils = E.Fils(I); Fils != nullptr && !ConstanteParMorceaux(*Fils, X))
            return false;
    return true;
}

} // namespace

TFonctionEtudiee::TFonctionEtudiee(const TExpression& F, double* X) : FArbre(CopieArbre(F)), FX(X) {
    if (!FArbre)
        throw std::bad_alloc();
    FDerivee = Derive(*FArbre, X);
    FDeriveeNulle = FDerivee && ConstanteParMorceaux(*FArbre, X);
    for (const TGarde& garde : CollecteGardes(*FArbre, FDerivee.get(), X)) {
        TGardeEtudiee g{garde, CopieForcee(*FArbre, garde, FNiveau.get()), nullptr};
        // Without a derivative g.D stays null, and DeriveeForcee then answers nullopt.
        if (FDerivee)
            g.D = CopieForcee(*FDerivee, garde, FNiveau.get());
        FGardes.push_back(std::move(g));
    }
}

std::optional<double> TFonctionEtudiee::Evalue(const TExpression& E) {
    CodeCalcul = 0; // a failure left by someone else must not stop this evaluation
    const double V = E.Valeur();
    if (ErreurCalcul())
        return std::nullopt;
    return V;
}

std::optional<double> TFonctionEtudiee::Valeur(double x) const {
    *FX = x;
    return Evalue(*FArbre);
}

std::optional<double> TFonctionEtudiee::Derivee(double x) const {
    // The rules may drop a factor that is undefined where f is: a derivative exists only
    // where f does.
    if (!FDerivee || !Valeur(x))
        return std::nullopt;
    // *FX already holds x, set by the call to Valeur just above.
    return Evalue(*FDerivee);
}

void TFonctionEtudiee::Valeurs(std::span<const double> x, std::span<double> Valeurs,
                               std::span<std::uint8_t> Codes) const {
    ValeursEn(*FArbre, FX, x, Valeurs, Codes);
}

void TFonctionEtudiee::ValeursEtDerivees(std::span<const double> x, std::span<double> Valeurs,
                                         std::span<std::uint8_t> Codes, std::span<double> Derivees,
                                         std::span<std::uint8_t> CodesDerivees) const {
    const std::size_t N =
        std::min({x.size(), Valeurs.size(), Codes.size(), Derivees.size(), CodesDerivees.size()});
    if (!FDerivee) {
        ValeursEn(*FArbre, FX, x.first(N), Valeurs, Codes);
        std::fill_n(Derivees.begin(), N, 0.0);
        std::fill_n(CodesDerivees.begin(), N, std::uint8_t{CalculOperationInvalide});
    } else {
        // Built on the first call that needs it; the trees and FX do not change afterwards, so
        // later calls can reuse it.
        if (!FPlan) {
            const TExpression* const Arbres[] = {FArbre.get(), FDerivee.get()};
            FPlan = std::make_unique<TPlanBloc>(Arbres, FX);
        }
        const std::span<double> V[] = {Valeurs.first(N), Derivees.first(N)};
        const std::span<std::uint8_t> C[] = {Codes.first(N), CodesDerivees.first(N)};
        FPlan->ValeursEn(x.first(N), V, C);
    }
    // Done last so that f's failure code replaces whatever the derivative got, even
    // CalculOperationInvalide.
    for (std::size_t I = 0; I < N; ++I)
        if (Codes[I] != 0)
            CodesDerivees[I] = Codes[I];
}

TSondage TFonctionEtudiee::SondeValeur(double x) const {
    return Sonde(*FArbre, FX, x);
}

TSondage TFonctionEtudiee::SondeDerivee(double x) const {
    if (FDeriveeNulle) {
        // What the probe finds: 0 from exact zeros, no error, where f' is defined.
        TSondage Nulle;
        Nulle.Definie = Derivee(x).has_value();
        return Nulle;
    }
    if (!FDerivee)
        return {};
    return Sonde(*FDerivee, FX, x);
}

std::optional<double> TFonctionEtudiee::ArgumentGarde(std::size_t I, double x) const {
    *FX = x;
    return Evalue(*FGardes[I].Garde.Argument);
}

TSondage TFonctionEtudiee::SondeArgument(std::size_t I, double x) const {
    return Sonde(*FGardes[I].Garde.Argument, FX, x);
}

std::optional<double> TFonctionEtudiee::ValeurForcee(std::size_t I, double x, double Niveau) const {
    const TGardeEtudiee& g = FGardes[I];
    // Without a forced copy the plain value is the fallback, and Niveau is ignored.
    if (!g.F)
        return Valeur(x);
    *FX = x;
    *FNiveau = Niveau;
    return Evalue(*g.F);
}

std::optional<double> TFonctionEtudiee::DeriveeForcee(std::size_t I, double x,
                                                      double Niveau) const {
    const TGardeEtudiee& g = FGardes[I];
    // f' is asked only where f, forced to the same level, is defined. That check may fall back to
    // Valeur, which leaves *FNiveau alone, so both cells are set again below.
    if (!g.D || !ValeurForcee(I, x, Niveau))
        return std::nullopt;
    *FX = x;
    *FNiveau = Niveau;
    return Evalue(*g.D);
}
