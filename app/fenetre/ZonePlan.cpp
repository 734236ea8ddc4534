#include "app/fenetre/ZonePlan.h"

#include "app/dessin/Libelles.h"
#include "app/dessin/PlanFenetre.h"
#include "plane/NaloSPC.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cstdint>
#include <utility>

namespace {

// What a painting of the plane shows of the model.
constexpr std::uint32_t ChangeScene = ChangeListe | ChangeCompilation | ChangeParametres |
                                      ChangeValeurs | ChangeXm | ChangeFonctionM | ChangeTangente |
                                      ChangeAffichage | ChangeStyle | ChangeChoixEtude;
// What the intersections depend on.
constexpr std::uint32_t ChangeIntersections = ChangeListe | ChangeCompilation | ChangeParametres |
                                              ChangeValeurs | ChangeRepere | ChangeStyle |
                                              ChangeChoixEtude | ChangeMouvement;

// What the description of the plane speaks of.
constexpr std::uint32_t ChangeDescription = ChangeScene | ChangeRepere | ChangeMouvement;

// For a screen reader the plane is a canvas (a drawing the keys act on), not an empty filler.
QAccessibleInterface* FabriqueAccessible(const QString& Classe, QObject* Objet) {
    if (Classe == QLatin1String("TNaloPlan")) {
        if (auto* plan = qobject_cast<TNaloPlan*>(Objet)) {
            return new QAccessibleWidget(plan, QAccessible::Canvas);
        }
    }
    return nullptr;
}

} // namespace

TZonePlan::TZonePlan(TModele& modele, TServiceEtudes& service, QWidget* parent)
    : QFrame(parent), FModele(modele), FService(service),
      FIntersections([this] { MetAJourIntersections(); }, this),
      FDescription([this] { DecritPlan(); }, this) {
    static const bool Inscrite = [] {
        QAccessible::installFactory(&FabriqueAccessible);
        return true;
    }();
    (void)Inscrite;
    setObjectName(QStringLiteral("Panel4"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(1);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    FPlan = new TNaloPlan(this);
    FPlan->setObjectName(QStringLiteral("NaloPlan1"));
    FPlan->setProperty("HelpContext", 1);
    FPlan->setAccessibleName(QStringLiteral("Rep\u00E8re"));
    disposition->addWidget(FPlan);
    resize(LargeurPlanFenetre + 2, HauteurPlanFenetre + 2);
    FPlan->resize(LargeurPlanFenetre, HauteurPlanFenetre);
    RegleNaloPlan1(*FPlan);
    // The plane takes the keys by a click and by Tab.
    FPlan->setFocusPolicy(Qt::StrongFocus);
    FPlan->installEventFilter(this);

    connect(FPlan, &TNaloPlan::OnPaint, this, [this] {
        // Traced when the scene or the frame changed; here only after a resize not seen yet.
        TraceCourbes(FScene, *FPlan);
        DessineScene(*FPlan, FScene);
    });
    connect(FPlan, &TNaloPlan::RepereChange, this, [this] {
        FDepuisPlan = true;
        FModele.SetRepere(RepereDe(*FPlan), FGlisse);
        FDepuisPlan = false;
    });
    connect(FPlan, &TNaloPlan::PointDemande, this, [this](double x) {
        FModele.SetXm(x);
        emit DemandeUtilisateur();
    });
    connect(FPlan, &TNaloPlan::PointDecale, this, [this](double delta) {
        FModele.DecaleXm(delta);
        emit DemandeUtilisateur();
    });
    FAbonnement = FModele.Ecoute([this](const TChangement& c) { Notifie(c); });
    ModeleVersPlan();
    RefaitScene();
    DecritPlan();
}

void TZonePlan::DecritPlan() {
    const QString description =
        QString::fromStdString(DescriptionRepere(FModele, FService.ValeursM()));
    if (FPlan->accessibleDescription() != description) {
        FPlan->setAccessibleDescription(description);
    }
}

TZonePlan::~TZonePlan() {
    FAbonnement.Arrete();
    FPlan->removeEventFilter(this);
    disconnect(FPlan, nullptr, this, nullptr);
}

void TZonePlan::Notifie(const TChangement& c) {
    if (c.Touche(ChangeRepere) && !FDepuisPlan) {
        ModeleVersPlan();
    }
    if (c.Touche(ChangeAffichage)) {
        FPlan->SetModeClasse(FModele.Classe());
        FPlan->SetOpCoord(FModele.Coordonnees());
    }
    if (c.Touche(ChangeScene)) {
        // Cheap: shared compiled functions and the values of M the service keeps.
        RefaitScene();
        FPlan->Rafraichit();
    }
    if (c.Touche(ChangeScene | ChangeRepere)) {
        // The curves' samples and their names, again only when the functions or the frame
        // changed (not for M, a mark, the secant).
        TraceCourbes(FScene, *FPlan);
    }
    if (c.Touche(ChangeIntersections)) {
        FIntersections.Demande(FModele.EnMouvement());
    }
    if (c.Touche(ChangeDescription)) {
        FDescription.Demande(FModele.EnMouvement());
    }
}

void TZonePlan::ModeleVersPlan() {
    if (RepereDe(*FPlan) != FModele.Repere()) {
        AppliqueRepere(*FPlan, FModele.Repere());
    }
    // The plane may have computed bounds of its own (the centred mode, its size).
    PlanVersModele();
}

void TZonePlan::PlanVersModele() {
    FDepuisPlan = true;
    FModele.SetRepere(RepereDe(*FPlan));
    FDepuisPlan = false;
}

void TZonePlan::RefaitScene() {
    TScene scene = SceneDe(FModele, FService);
    scene.Marques = std::move(FScene.Marques);
    scene.Intersections = std::move(FScene.Intersections);
    scene.CouleurIntersections = FScene.CouleurIntersections;
    scene.Secante = FScene.Secante;
    scene.Tracees = std::move(FScene.Tracees);
    FScene = std::move(scene);
}

void TZonePlan::MetAJourIntersections() {
    const std::vector<TPointPlan> avant = FScene.Intersections;
    const QColor couleur = FScene.CouleurIntersections;
    AjouteIntersections(FScene, FModele, FService);
    // The exact points that replace the sampled ones at the end of a motion are mostly drawn on
    // the same pixels: the picture is then the same.
    const auto pixels = [this](const std::vector<TPointPlan>& points) {
        std::vector<std::pair<std::int16_t, std::int16_t>> p(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            FPlan->PlanVersPixel(points[i].x, points[i].y, p[i].first, p[i].second);
        }
        return p;
    };
    if (couleur != FScene.CouleurIntersections || pixels(avant) != pixels(FScene.Intersections)) {
        FPlan->Rafraichit();
    }
}

void TZonePlan::SetMarques(const std::vector<TPointPlan>& points) {
    if (points.empty() && FScene.Marques.empty()) {
        return;
    }
    FScene.Marques = points;
    FPlan->Rafraichit();
}

void TZonePlan::SetSecante(const TSecanteMN& secante) {
    if (!secante.Visible && !FScene.Secante.Visible) {
        return;
    }
    FScene.Secante = secante;
    FPlan->Rafraichit();
}

void TZonePlan::ActualiseMaintenant() {
    FIntersections.Execute();
    FPlan->repaint();
}

bool TZonePlan::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet != FPlan) {
        return QFrame::eventFilter(objet, evenement);
    }
    switch (evenement->type()) {
    case QEvent::MouseButtonPress: {
        const auto bouton = static_cast<QMouseEvent*>(evenement)->button();
        FGlisse = FGlisse || bouton == Qt::RightButton || bouton == Qt::MiddleButton;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto boutons = static_cast<QMouseEvent*>(evenement)->buttons();
        if (FGlisse && (boutons & (Qt::RightButton | Qt::MiddleButton)) == 0) {
            FGlisse = false;
            FModele.FinMouvement();
        }
        break;
    }
    case QEvent::Resize:
        // The plane recomputes its bounds in its own handler, after this filter.
        QTimer::singleShot(0, this, [this] { PlanVersModele(); });
        break;
    default:
        break;
    }
    return QFrame::eventFilter(objet, evenement);
}
