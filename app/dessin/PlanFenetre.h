#pragma once
// The designed settings of the window's plane NaloPlan1, shared by the window and the headless
// picture so that both draw on the same plane, and the frame of the session on that plane.

#include "app/modele/Repere.h"

class TNaloPlan;

// Designed size of NaloPlan1, in pixels.
inline constexpr int LargeurPlanFenetre = 450;
inline constexpr int HauteurPlanFenetre = 360;

// Applies the settings in their stored order (grid, axes, bounds, scale, colours, font) to a
// plane of the designed size; resize it afterwards.
void RegleNaloPlan1(TNaloPlan& Plan);

// The plane's frame now.
TRepere RepereDe(const TNaloPlan& Plan);
// Applies the frame through the plane's setters: the mode first, then the window or the scale,
// the steps, the grid and the axes. A refused bound shows the plane's message, the plane goes back
// to its previous mode and window, and the result is false.
bool AppliqueRepere(TNaloPlan& Plan, const TRepere& Repere);
