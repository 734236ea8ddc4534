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
