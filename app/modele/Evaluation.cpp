/*
 * Turns a typed formula into the compiler's bytes, and evaluates a compiled tree by writing X in
 * its table, reading the value, then asking for the failure flag.
 */
#include "app/modele/Evaluation.h"

#include "engine/Moteur.h"
#include "platform/Cp1252Utf8.h"

std::string PrepareFormule(std::string_view utf8) {
    std::string octets = Utf8VersCp1252(utf8);
    // One byte a character by now, so the cut splits none.
    if (octets.size() > LongueurMaxTexte) {
        octets.resize(LongueurMaxTexte);
    }
    for (char& c : octets) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return octets;
}

TEvaluation EvalueEn(const TExpression& expr, TTableSymboles& table, double x) {
    DefinitVariable("X", x, &table);
    const double y = expr.Valeur();
    if (ErreurCalcul()) {
        return {ValeurEchec, false};
    }
    return {y, true};
}

std::optional<double> DeriveeEn(const TExpression& expr, TTableSymboles& table, double x) {
    const TEvaluation plus = EvalueEn(expr, table, x + DemiPasDerivee);
    // Both points go through the table's X, which is left at x - h.
    const TEvaluation moins = EvalueEn(expr, table, x - DemiPasDerivee);
    if (!plus.Reussie || !moins.Reussie) {
        return std::nullopt;
    }
    return (plus.Valeur - moins.Valeur) * FacteurDerivee;
}
