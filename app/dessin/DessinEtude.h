#pragma once
// What the study panel adds over the curve while one of its tabs asks for it: a ring at each
// remarkable point, and the secant (MN) with its point N.

#include "app/fenetre/DockEtude.h"

#include <QList>

class TNaloPlan;
struct TApparence;

// Radius of the ring at a remarkable point, in pixels: wider than the marks at the ends of a
// jump and not filled, so the curve stays visible through it.
inline constexpr int RayonMarqueEtude = 4;

// Draws into Plan's bitmap after the curve (from its OnPaint): a ring in the curve's colour at
// each point of Marques where f is defined, then, when Secante is visible, the line (MN) and a
// dot at N in the secant's colour.
void DessineEtude(TNaloPlan& Plan, const TApparence& Apparence,
                  const QList<TPointRemarquable>& Marques, const TSecanteMN& Secante);
