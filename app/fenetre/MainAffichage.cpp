// The window's view commands: the Affichage menu (frame dialog, initial frame, zoom, pointer
// coordinates, classroom look, full screen, reset), M placed by the mouse and the keys of the
// plane, and the settings kept between runs.
#include "app/fenetre/DialogueRepere.h"
#include "app/fenetre/Main.h"
#include "app/modele/Apparence.h"
#include "app/modele/Reglages.h"
#include "platform/Conversion.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QSignalBlocker>

#include <cstdlib>

namespace {

// Width of the right panel in the window's own look (as Main.ui lays it out), and what the
// classroom look adds to it for the values written twice as large.
constexpr int LargeurPanneau = 170;
constexpr int ElargissementClasse = 170;

QAction* Action(QMenu* menu, const char* nom, const QString& texte,
                const QList<QKeySequence>& raccourcis, bool cochable = false) {
    auto* action = menu->addAction(texte);
    action->setObjectName(QString::fromLatin1(nom));
    action->setShortcuts(raccourcis);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setCheckable(cochable);
    return action;
}

} // namespace

void TFormMain::CreeMenuAffichage() {
    // The plane takes the keys by a click and by Tab, last in the chain.
    NaloPlan1->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(cbTgCalculee, NaloPlan1);

    QMenu* menu = mnAffichage;
    connect(Action(menu, "mnRepere", QStringLiteral("&Rep\u00E8re\u2026"),
                   {QKeySequence(Qt::CTRL | Qt::Key_R)}),
            &QAction::triggered, this, &TFormMain::mnRepereClick);
    connect(Action(menu, "mnRepereInitial", QStringLiteral("Rep\u00E8re &initial"),
                   {QKeySequence(Qt::CTRL | Qt::Key_0)}),
            &QAction::triggered, this, &TFormMain::mnRepereInitialClick);
    connect(Action(menu, "mnZoomAvant", QStringLiteral("Zoom a&vant"),
                   {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}),
            &QAction::triggered, this, &TFormMain::mnZoomAvantClick);
    connect(Action(menu, "mnZoomArriere", QStringLiteral("Zoom a&rri\u00E8re"),
                   {QKeySequence(Qt::CTRL | Qt::Key_Minus)}),
            &QAction::triggered, this, &TFormMain::mnZoomArriereClick);
    menu->addSeparator();
    FActionCoordonnees =
        Action(menu, "mnCoordonnees", QStringLiteral("&Coordonn\u00E9es du pointeur"), {}, true);
    connect(FActionCoordonnees, &QAction::triggered, this, &TFormMain::mnCoordonneesClick);
    FActionModeClasse = Action(menu, "mnModeClasse", QStringLiteral("Mode &classe"),
                               {QKeySequence(Qt::Key_F5)}, true);
    connect(FActionModeClasse, &QAction::triggered, this, &TFormMain::mnModeClasseClick);
    FActionPleinEcran = Action(menu, "mnPleinEcran", QStringLiteral("&Plein \u00E9cran"),
                               {QKeySequence(Qt::Key_F11)}, true);
    connect(FActionPleinEcran, &QAction::triggered, this, &TFormMain::mnPleinEcranClick);
    menu->addSeparator();
    connect(Action(menu, "mnReinitialiser", QStringLiteral("&R\u00E9initialiser l'affichage"), {}),
            &QAction::triggered, this, &TFormMain::mnReinitialiserClick);

    connect(NaloPlan1, &TNaloPlan::PointDemande, this, &TFormMain::NaloPlan1PointDemande);
    connect(NaloPlan1, &TNaloPlan::PointDecale, this, &TFormMain::NaloPlan1PointDecale);
}

void TFormMain::mnRepereClick() {
    TDialogueRepere dialogue(*NaloPlan1, this);
    dialogue.exec();
}

void TFormMain::mnRepereInitialClick() {
    AppliqueRepere(*NaloPlan1, RepereInitial());
}

void TFormMain::mnZoomAvantClick() {
    NaloPlan1->ZoomeCentre(TNaloPlan::FacteurZoom);
}

void TFormMain::mnZoomArriereClick() {
    NaloPlan1->ZoomeCentre(1.0 / TNaloPlan::FacteurZoom);
}

void TFormMain::mnCoordonneesClick() {
    NaloPlan1->SetOpCoord(FActionCoordonnees->isChecked());
}

void TFormMain::mnModeClasseClick() {
    AppliqueModeClasse(FActionModeClasse->isChecked());
}

void TFormMain::mnPleinEcranClick() {
    if (FActionPleinEcran->isChecked()) {
        showFullScreen();
    } else {
        showNormal();
    }
}

void TFormMain::mnReinitialiserClick() {
    if (isFullScreen()) {
        FActionPleinEcran->setChecked(false);
        showNormal();
    }
    AppliqueModeClasse(false);
    FActionCoordonnees->setChecked(false);
    NaloPlan1->SetOpCoord(false);
    AppliqueRepere(*NaloPlan1, RepereInitial());
    EffaceReglages();
}

void TFormMain::AppliqueModeClasse(bool classe) {
    {
        const QSignalBlocker bloque(FActionModeClasse);
        FActionModeClasse->setChecked(classe);
    }
    if (NaloPlan1->ModeClasse() == classe) {
        return;
    }
    NaloPlan1->SetModeClasse(classe);
    FSession->SetApparence(classe ? ApparenceClasse() : ApparenceClassique());
    // The values of the right panel (every "lbl" label there) twice as large, and the panel
    // and its value boxes widened by as much as the window, so the plane keeps its size.
    for (QLabel* libelle : Panel3->findChildren<QLabel*>()) {
        const int hauteur = std::abs(libelle->property("FontHeight").toInt());
        if (!libelle->objectName().startsWith(QLatin1String("lbl")) || hauteur == 0) {
            continue;
        }
        QFont police = libelle->font();
        police.setPixelSize(classe ? 2 * hauteur : hauteur);
        libelle->setFont(police);
        if (libelle->property("AutoSize").toBool()) {
            libelle->adjustSize();
        }
        libelle->raise(); // over the boxes it now reaches
    }
    const int ajout = classe ? ElargissementClasse : -ElargissementClasse;
    // Room for the larger values: f(xM) a little higher, the box of f'(xM) and its equation taller
    // and the picture below it lower; the boxes of the values as wide as the panel.
    const int sens = classe ? 1 : -1;
    struct TDecalage {
        QWidget* Controle;
        int Dy, Dl, Dh;
    };
    // The equation's line goes under the larger f'(xM) and takes the panel's new width.
    const TDecalage decalages[] = {{lblFxM, -6, 0, 0},
                                   {Bevel2, 0, ElargissementClasse, 0},
                                   {Bevel4, 0, ElargissementClasse, 30},
                                   {lblEquation, 16, ElargissementClasse, 14},
                                   {Bevel1, 30, 0, 0},
                                   {Image1, 30, 0, 0}};
    for (const TDecalage& d : decalages) {
        const QRect g = d.Controle->geometry();
        d.Controle->setGeometry(g.x(), g.y() + sens * d.Dy, g.width() + sens * d.Dl,
                                g.height() + sens * d.Dh);
    }
    const int largeur = LargeurPanneau + (classe ? ElargissementClasse : 0);
    Panel3->setMinimumWidth(largeur);
    Panel3->setMaximumWidth(largeur);
    if (!isMaximized() && !isFullScreen()) {
        resize(width() + ajout, height());
    }
    // Only a repaint: the look changes, not the formula (nothing is compiled here, not even at
    // start-up before FormShow).
    FSession->DemandeRepeinte();
    NaloPlan1->Rafraichit();
}

void TFormMain::NaloPlan1PointDemande(double x) {
    FSession->SetxM(x);
    editXm->setText(QString::fromStdString(FSession->TexteXm()));
    Redessiner();
}

void TFormMain::NaloPlan1PointDecale(double delta) {
    editXm->setText(QString::fromStdString(FSession->DecaleXm(delta)));
    Redessiner();
}

TReglages TFormMain::ReglagesActuels() const {
    TReglages r;
    r.Geometrie = saveGeometry();
    r.Formule = editFonc->text();
    r.TexteXm = editXm->text();
    r.Tangente = cbTgCalculee->isChecked();
    r.Repere = RepereDe(*NaloPlan1);
    r.ModeClasse = NaloPlan1->ModeClasse();
    r.Coordonnees = NaloPlan1->OpCoord();
    CompleteReglagesDeuxFonctions(r);
    return r;
}

void TFormMain::RestaureReglages(const TReglages& r) {
    if (r.Geometrie) {
        restoreGeometry(*r.Geometrie);
        const QSignalBlocker bloque(FActionPleinEcran);
        FActionPleinEcran->setChecked(isFullScreen());
    }
    if (r.Formule) {
        editFonc->setText(r.Formule->left(LongueurMaxTexte));
    }
    if (r.TexteXm) {
        // The window writes xM again at its start: a saved text that is not a number is ignored.
        const TConversionReel lu = ConvertitReel(r.TexteXm->left(LongueurMaxTexte).toStdString());
        if (lu.Position == 0) {
            FSession->SetxM(lu.Valeur);
        }
    }
    if (r.Tangente) {
        const QSignalBlocker bloque(cbTgCalculee);
        cbTgCalculee->setChecked(*r.Tangente);
        FSession->SetTangente(*r.Tangente);
    }
    if (r.Repere) {
        AppliqueRepere(*NaloPlan1, *r.Repere);
    }
    if (r.Coordonnees) {
        FActionCoordonnees->setChecked(*r.Coordonnees);
        NaloPlan1->SetOpCoord(*r.Coordonnees);
    }
    // The parameters before anything compiles f.
    AppliqueReglagesDeuxFonctions(r);
    if (r.ModeClasse) {
        AppliqueModeClasse(*r.ModeClasse);
    }
}

void TFormMain::closeEvent(QCloseEvent* event) {
    TReglages r = ReglagesActuels();
    // The geometry of the window's own look, out of full screen: the classroom look widens the
    // window again when it comes back.
    if (isFullScreen()) {
        showNormal();
    }
    if (NaloPlan1->ModeClasse()) {
        AppliqueModeClasse(false);
    }
    r.Geometrie = saveGeometry();
    EcritReglages(r);
    QMainWindow::closeEvent(event);
}
