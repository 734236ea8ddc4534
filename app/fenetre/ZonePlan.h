#pragma once
// The plane of the window, NaloPlan1 in its sunken frame, as a view of the session model: it
// draws a snapshot of the model (TScene, with the curves' samples and names made for the frame
// when the functions or the frame change) at each painting asked for, keeps the plane's frame and
// the model's in step (the mouse, the keys and a resize change the plane; the settings, the dialog
// and Ctrl+0 change the model), turns a click or the keys into a new xM, and tells the model
// when a drag moves the plane (what depends on the frame is then refreshed at most once a frame,
// exactly when the motion stops; a notch of the wheel is a change of its own). The intersections of
// the two compared functions are asked of the study service outside any painting.

#include "app/dessin/Scene.h"
#include "app/fenetre/Cadence.h"
#include "app/modele/Modele.h"

#include <QFrame>

#include <vector>

class TNaloPlan;
class TServiceEtudes;

class TZonePlan : public QFrame {
    Q_OBJECT

public:
    TZonePlan(TModele& Modele, TServiceEtudes& Service, QWidget* Parent = nullptr);
    ~TZonePlan() override;

    TNaloPlan& Plan() const { return *FPlan; }
    // What the next painting draws.
    const TScene& Scene() const { return FScene; }
    // The intersections marked on the plane.
    const std::vector<TPointPlan>& Intersections() const { return FScene.Intersections; }

    // The marks of the study panel and its secant.
    void SetMarques(const std::vector<TPointPlan>& Points);
    void SetSecante(const TSecanteMN& Secante);
    // The plane's frame into the model (after the dialog changed the plane).
    void PlanVersModele();
    // Runs the update asked for and repaints now (before a modal box).
    void ActualiseMaintenant();

signals:
    // The user asked for M or a repaint (a click, the keys): the window's rule about a formula
    // not compiled or an xM not read applies.
    void DemandeUtilisateur();

protected:
    bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
    void Notifie(const TChangement& Changement);
    void ModeleVersPlan();
    void RefaitScene();
    void MetAJourIntersections();
    // The plane's accessible description: the curves, the window and M.
    void DecritPlan();

    TModele& FModele;
    TServiceEtudes& FService;
    TNaloPlan* FPlan;
    TScene FScene;
    TCadence FIntersections;
    TCadence FDescription;
    bool FGlisse = false;     // a right or middle drag moves the plane
    bool FDepuisPlan = false; // the model takes the plane's frame: nothing to apply back
    TModele::TAbonnement FAbonnement;
};
