#include "etude/Fonction.h"

#include <new>

TFonctionEtudiee::TFonctionEtudiee(const TExpression& F, double* X) : FArbre(CopieArbre(F)), FX(X) {
    if (!FArbre)
        throw std::bad_alloc();
    FDerivee = Derive(*FArbre, X);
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
    return Evalue(*FDerivee);
}
