#pragma once
// What is drawn over the plane for each function: its curve, clipped at the frame and broken at
// jumps, in its colour and dash pattern, and the point M with, on request, its tangent. Shared
// by the window and by the headless picture, so that both draw with the same code. Nothing here
// computes more than the curve's own samples: the values of M come in (app/modele/Etudes.h).

#include "app/dessin/Apparence.h"
#include "etude/Trace.h"

#include <optional>

class QColor;
class QPen;
class TFonctionCompilee;
class TNaloPlan;

// The samples of the curve of Fonction on Plan's frame, one or a few per pixel column (in plane
// units); a plane without columns gets none.
TTraceCourbe EchantillonneCourbeSur(const TNaloPlan& Plan, const TFonctionCompilee& Fonction);
// Draws those samples into Plan's bitmap (from its OnPaint): the pieces, then the marks of the
// jumps' ends.
void DessineTrace(TNaloPlan& Plan, const TTraceCourbe& Trace, const QColor& Couleur,
                  TTirets Tirets = {}, const TApparence& Apparence = ApparenceClassique());
// Both: draws the curve of Fonction and returns its samples.
TTraceCourbe DessineCourbe(TNaloPlan& Plan, const TFonctionCompilee& Fonction,
                           const QColor& Couleur, TTirets Tirets = {},
                           const TApparence& Apparence = ApparenceClassique());

// The line through (x, y) of slope Pente across the frame, with a pen of any width or dashes
// (through a QPainter; antialiased when Lisse): the part of it inside the frame, widened by a few
// pixels so that clamping never bends it.
void TraceDroiteLarge(TNaloPlan& Plan, double x, double y, double Pente, const QPen& Crayon,
                      bool Lisse);

// The cross (or the dot) at M = (x, yM) and, when Pente is given, the tangent through it.
void DessinePointM(TNaloPlan& Plan, double x, double yM, std::optional<double> Pente,
                   const TApparence& Apparence = ApparenceClassique());
