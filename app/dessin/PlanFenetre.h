#pragma once
// The designed settings of the window's plane NaloPlan1, shared by the window and the headless
// picture so that both draw on the same plane.

class TNaloPlan;

// Designed size of NaloPlan1, in pixels.
inline constexpr int LargeurPlanFenetre = 450;
inline constexpr int HauteurPlanFenetre = 360;

// Applies the settings in their stored order (grid, axes, bounds, scale, colours, font) to a
// plane of the designed size; resize it afterwards.
void RegleNaloPlan1(TNaloPlan& Plan);
