#pragma once
// What the window draws over the plane at each painting: the curve of f, the cross at M and,
// on request, the tangent at M. Shared by the window and by the headless rendering, so that
// both draw with the same code.

#include "app/modele/Apparence.h"
#include "etude/NombreDerive.h"

#include <optional>

class TNaloPlan;
class TExpression;
class TTableSymboles;

struct TResultatDessin {
    std::optional<double> FxM;     // f(xM), when M was drawn
    std::optional<double> Derivee; // f'(xM), when the tangent was drawn
    // What f'(xM) is, when the tangent was asked for and M could be placed (xM read): the
    // tangent is drawn exactly where it has a value (Genre Derivable).
    std::optional<TNombreDerive> NombreDerive;
};

// Draws into Plan's bitmap (call it from the plane's OnPaint). Expr null: draws nothing.
// xM empty (its text is not a number): the curve only, without M and tangent. Colours, widths
// and marks come from Apparence.
TResultatDessin DessineCourbe(TNaloPlan& Plan, TExpression* Expr, TTableSymboles& Table,
                              std::optional<double> xM, bool Tangente,
                              const TApparence& Apparence = ApparenceClassique());

// The second function and its point: the curve of Expr alone in Couleur, with the clipping and
// jump marks of f's curve; M (and the tangent) on the curve of Expr, as DessineCourbe draws them.
class QColor;
void DessineCourbeDe(TNaloPlan& Plan, const TExpression& Expr, TTableSymboles& Table,
                     const QColor& Couleur, const TApparence& Apparence = ApparenceClassique());
TResultatDessin DessinePointM(TNaloPlan& Plan, const TExpression& Expr, TTableSymboles& Table,
                              std::optional<double> xM, bool Tangente,
                              const TApparence& Apparence = ApparenceClassique());
