#pragma once
// Evaluating a compiled formula as the window does: f at an abscissa with its failure flag, and
// the symmetric difference quotient (the tests' oracle for f'(x)). Plain C++.

#include <optional>
#include <string>
#include <string_view>

class TExpression;
class TTableSymboles;

// The value that stands for f where its evaluation failed.
inline constexpr double ValeurEchec = 88888888;
// Half-step h of the derivative, and 1 / (2h).
inline constexpr double DemiPasDerivee = 5E-8;
inline constexpr double FacteurDerivee = 10000000;

// The text the compiler receives for a formula typed in UTF-8: Windows-1252 bytes (a character
// outside the code page becomes a byte the compiler rejects), cut to LongueurMaxTexte (255)
// characters, the longest text a box reads, a to z upper-cased (accented letters are left to the
// compiler's own folding).
std::string PrepareFormule(std::string_view Utf8);

struct TEvaluation {
    double Valeur; // ValeurEchec when the evaluation failed
    bool Reussie;
};

// Sets X to x in Table, evaluates Expr, and asks whether that evaluation failed.
TEvaluation EvalueEn(const TExpression& Expr, TTableSymboles& Table, double x);

// (f(x + h) - f(x - h)) * 10^7 with h = 5E-8, f(x + h) first; nothing when either fails. Not what
// the window shows (the exact derivative, etude/NombreDerive.h): kept as the oracle the exact
// derivative is checked against.
std::optional<double> DeriveeEn(const TExpression& Expr, TTableSymboles& Table, double x);
