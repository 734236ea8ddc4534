/*
 * Sets a plane to the window's design, and carries a frame between a plane and a TRepere. RepereDe
 * reads what AppliqueRepere writes. Modes, grids and axes cross by plain casts, so the
 * enumerations on both sides must keep matching values.
 */
#include "app/dessin/PlanFenetre.h"

#include "plane/NaloSPC.h"

#include <QColor>
#include <QFont>

void RegleNaloPlan1(TNaloPlan& plan) {
    plan.SetGrilleCouleur(QColor(128, 128, 128));
    plan.SetAxes(TNaloPlan::AxeXY);
    plan.SetAxesGradu(TNaloPlan::GraduXY);
    plan.SetGrilleStyle(TNaloPlan::GrilleRien);
    plan.SetRepere(TNaloPlan::RepereOrthoCentre);
    plan.SetOpCoord(false);
    // These bounds agree with the scale below and the designed size: 22.5 units at 20 pixels make
    // 450, and 18 make 360.
    plan.SetXmin(-11.25);
    plan.SetXmax(11.25);
    plan.SetYmin(-9);
    plan.SetYmax(9);
    plan.SetPasGradu(2);
    plan.SetPixelsPourX(20);
    plan.SetPixelsPourY(20);
    plan.SetFleche(3);
    plan.SetPosPointAuto(true);
    plan.SetColor(QColor(192, 192, 192));
    QFont police(QStringLiteral("Courier New"));
    police.setBold(true);
    police.setPixelSize(11);
    plan.SetFont(police);
}

TRepere RepereDe(const TNaloPlan& Plan) {
    TRepere R;
    R.Repere = static_cast<TModeRepere>(Plan.Repere());
    R.Xmin = Plan.Xmin();
    R.Xmax = Plan.Xmax();
    R.Ymin = Plan.Ymin();
    R.Ymax = Plan.Ymax();
    R.PixelsPourX = Plan.PixelsPourX();
    R.PasGradu = Plan.PasGradu();
    // Left empty when the plane has no Y step of its own, so that applying the frame again does
    // not create one.
    if (Plan.PasGraduYPropre()) {
        R.PasGraduY = Plan.PasGraduY();
    }
    R.Grille = static_cast<TGrilleRepere>(Plan.GrilleStyle());
    R.Axes = static_cast<TAxesRepere>(Plan.Axes());
    return R;
}

bool AppliqueRepere(TNaloPlan& Plan, const TRepere& R) {
    // Read before the mode changes, since a refused window must restore it.
    const TRepere Avant = RepereDe(Plan);
    Plan.SetRepere(static_cast<TNaloPlan::TOptionRepere>(R.Repere));
    // In the orthonormal modes the bounds are checked by the same setters, then the scale sets
    // the rest (Xmax and Ymax in RepereOrtho, the whole window in RepereOrthoCentre).
    if (!Plan.AppliqueFenetre(R.Xmin, R.Xmax, R.Ymin, R.Ymax)) {
        Plan.SetRepere(static_cast<TNaloPlan::TOptionRepere>(Avant.Repere));
        return false;
    }
    if (R.Repere != TModeRepere::Quelconque) {
        Plan.SetPixelsPourX(R.PixelsPourX);
    }
    Plan.SetPasGradu(R.PasGradu);
    // Called even without a Y step, with -1, to replace one set by an earlier frame.
    Plan.SetPasGraduY(R.PasGraduY.value_or(-1.0));
    Plan.SetGrilleStyle(static_cast<TNaloPlan::TOptionGrille>(R.Grille));
    Plan.SetAxes(static_cast<TNaloPlan::TOptionAxes>(R.Axes));
    return true;
}
