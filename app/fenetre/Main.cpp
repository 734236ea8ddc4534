#include "app/fenetre/Main.h"

#include "app/dessin/PlanFenetre.h"
#include "app/fenetre/DialogueRepere.h"
#include "app/fenetre/DockEtude.h"
#include "app/fenetre/FichierReglages.h"
#include "app/fenetre/ListeFonctions.h"
#include "app/fenetre/PanneauParametres.h"
#include "app/fenetre/Tabulation.h"
#include "app/fenetre/ZoneFormule.h"
#include "app/fenetre/ZoneM.h"
#include "app/fenetre/ZonePlan.h"
#include "plane/NaloSPC.h"
#include "platform/Aide.h"
#include "platform/BoiteMessage.h"
#include "platform/EcritureFichier.h"
#include "platform/SpinButton.h"
#include "ui_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int LargeurClient = 622;
constexpr int HauteurClient = 404;

// The points of the study panel that the plane marks (those where the function is defined).
std::vector<TPointPlan> PointsDe(const QList<TPointRemarquable>& points) {
    std::vector<TPointPlan> plan;
    for (const TPointRemarquable& point : points) {
        if (point.y) {
            plan.push_back({point.x, *point.y});
        }
    }
    return plan;
}

} // namespace

// The resources are compiled into this static library: register them before the first use.
static void InitialiseRessources() {
    static const bool faite = [] {
        Q_INIT_RESOURCE(kormalix);
        return true;
    }();
    (void)faite;
}

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent), FUi(std::make_unique<Ui::FormMain>()) {
    InitialiseRessources();
    FUi->setupUi(this);
    CreeParties();
    AppliquePolices();
    CreeMenus();
    resize(LargeurClient, HauteurClient + FUi->MainMenu->sizeHint().height());
    if (const QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }
    FAbonnement = FModele.Ecoute([this](const TChangement& c) { Notifie(c); });
    RestaureReglages(LitReglages());
}

TFormMain::~TFormMain() {
    // The parts read the model: they go first, before the members.
    FAbonnement.Arrete();
    FEnDestruction = true;
    delete FDockEtude;
    FDockEtude = nullptr;
    delete takeCentralWidget();
}

void TFormMain::CreeParties() {
    FZonePlan = new TZonePlan(FModele, FService, FUi->centralwidget);
    FZoneM = new TZoneM(FModele, FService, FUi->centralwidget);
    FZoneFormule = new TZoneFormule(FModele, FUi->centralwidget);
    FUi->dispositionFenetre->addWidget(FZonePlan, 0, 0);
    FUi->dispositionFenetre->addWidget(FZoneM, 0, 1);
    FUi->dispositionFenetre->addWidget(FZoneFormule, 1, 0, 1, 2);
    // The plane last in the chain of Tab.
    QWidget::setTabOrder(FZoneFormule->editFonc(), FZoneFormule->boutonTracer());
    QWidget::setTabOrder(FZoneFormule->boutonTracer(), FZoneM->editXm());
    QWidget::setTabOrder(FZoneM->editXm(), FZoneM->spinXm());
    QWidget::setTabOrder(FZoneM->spinXm(), FZoneM->cbTgCalculee());
    QWidget::setTabOrder(FZoneM->cbTgCalculee(), &FZonePlan->Plan());

    // On the right of the plane; hidden, a dock takes no room, so the window starts as designed.
    FDockEtude = new TDockEtude(FModele, FService, this);
    addDockWidget(Qt::RightDockWidgetArea, FDockEtude);
    FDockEtude->hide();

    connect(FZoneM, &TZoneM::DemandeUtilisateur, this, &TFormMain::DemandeUtilisateur);
    connect(FZonePlan, &TZonePlan::DemandeUtilisateur, this, &TFormMain::DemandeUtilisateur);
    connect(FZoneM, &TZoneM::LargeurChangee, this, [this](int ecart) {
        // The plane keeps its size: the window widens by what the M zone takes, and moves left
        // as far as needed to stay on the screen.
        if (isMaximized() || isFullScreen()) {
            return;
        }
        resize(width() + ecart, height());
        const QScreen* ecran = screen();
        const int depasse =
            ecran != nullptr ? frameGeometry().right() - ecran->availableGeometry().right() : 0;
        if (depasse > 0 && isVisible()) {
            move(std::max(ecran->availableGeometry().left(), x() - depasse), y());
        }
    });
    connect(FZoneFormule, &TZoneFormule::MessageImminent, this, &TFormMain::AvantMessage);
    connect(FZoneFormule, &TZoneFormule::ParametresCrees, this, &TFormMain::MontreEtude);
    TListeFonctions& liste = FDockEtude->ListeFonctions();
    connect(&liste, &TListeFonctions::MessageImminent, this, &TFormMain::AvantMessage);
    connect(&liste, &TListeFonctions::ParametresCrees, this, &TFormMain::MontreEtude);
    connect(&FDockEtude->PanneauParametres(), &TPanneauParametres::ParametreRetire, this,
            &TFormMain::ApresRetraitParametre);
    connect(FDockEtude, &TDockEtude::DemandePointM, this, [this](double x) {
        FModele.SetXm(x);
        DemandeUtilisateur();
    });
    connect(FDockEtude, &TDockEtude::MarquesDemandees, this,
            [this](const QList<TPointRemarquable>& points) {
                FZonePlan->SetMarques(PointsDe(points));
            });
    connect(FDockEtude, &TDockEtude::SecanteChangee, FZonePlan, &TZonePlan::SetSecante);
}

TNaloPlan* TFormMain::NaloPlan1() const {
    return &FZonePlan->Plan();
}

void TFormMain::AppliquePolices() {
    // The stored description gives font heights in pixels (negative, as "FontHeight") and the
    // text colour ("FontColor"); parents come before their children in this list.
    QList<QWidget*> controles = findChildren<QWidget*>();
    controles.prepend(this);
    for (QWidget* controle : controles) {
        const QVariant hauteur = controle->property("FontHeight");
        if (hauteur.isValid()) {
            QFont police = controle->font();
            police.setPixelSize(std::abs(hauteur.toInt()));
            controle->setFont(police);
        }
        const QVariant couleur = controle->property("FontColor");
        if (couleur.isValid()) {
            QPalette palette = controle->palette();
            palette.setColor(QPalette::WindowText, couleur.value<QColor>());
            palette.setColor(QPalette::Text, couleur.value<QColor>());
            controle->setPalette(palette);
        }
    }
}

void TFormMain::CreeMenus() {
    Ui::FormMain& ui = *FUi;
    connect(ui.mnEnregistrer, &QAction::triggered, this, &TFormMain::Enregistre);
    // Ctrl+Q as on every desktop; Alt+X as the program always had.
    ui.mnQuitter->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_X)});
    connect(ui.mnQuitter, &QAction::triggered, this, &QWidget::close);
    connect(ui.mnHelp, &QAction::triggered, this, [] { AideSommaire(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &TFormMain::AideControleActif);
    DefinitAide(this, QStringLiteral(":/aide"));

    QAction* etude = FDockEtude->toggleViewAction(); // "&Étude de la fonction", F4
    ui.mnAffichage->insertAction(ui.mnRepere, etude);
    connect(etude, &QAction::triggered, this, &TFormMain::EtudeAfficheeParUtilisateur);
    ui.mnZoomAvant->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(ui.mnRepere, &QAction::triggered, this, &TFormMain::Repere);
    // The teacher's frame, else the one the window started with; the first start's frame apart.
    connect(ui.mnRepereInitial, &QAction::triggered, this,
            [this] { FModele.SetRepere(FModele.RepereConfirme().value_or(FRepereDemarrage)); });
    connect(ui.mnRepereDepart, &QAction::triggered, this,
            [this] { FModele.SetRepere(RepereDeDepart()); });
    connect(ui.mnZoomAvant, &QAction::triggered, this,
            [this] { NaloPlan1()->ZoomeCentre(TNaloPlan::FacteurZoom); });
    connect(ui.mnZoomArriere, &QAction::triggered, this,
            [this] { NaloPlan1()->ZoomeCentre(1.0 / TNaloPlan::FacteurZoom); });
    connect(ui.mnCoordonnees, &QAction::triggered, this,
            [this](bool coche) { FModele.SetCoordonnees(coche); });
    connect(ui.mnModeClasse, &QAction::triggered, this,
            [this](bool coche) { FModele.SetClasse(coche); });
    connect(ui.mnPleinEcran, &QAction::triggered, this, &TFormMain::PleinEcran);
    connect(ui.mnReinitialiser, &QAction::triggered, this, &TFormMain::Reinitialise);
}

void TFormMain::Notifie(const TChangement& c) {
    if (c.Touche(ChangeAffichage)) {
        const QSignalBlocker bloqueClasse(FUi->mnModeClasse);
        FUi->mnModeClasse->setChecked(FModele.Classe());
        const QSignalBlocker bloqueCoordonnees(FUi->mnCoordonnees);
        FUi->mnCoordonnees->setChecked(FModele.Coordonnees());
    }
}

QList<QWidget*> TFormMain::OrdreTabulation() const {
    QList<QWidget*> ordre{FZoneFormule->editFonc(), FZoneFormule->boutonTracer(),
                          FZoneM->editXm(),         FZoneM->spinXm(),
                          FZoneM->cbTgCalculee(),   &FZonePlan->Plan()};
    if (FDockEtude->isVisible() && !FDockEtude->isFloating()) {
        ordre << FDockEtude->OrdreTabulation();
    }
    return ordre;
}

bool TFormMain::focusNextPrevChild(bool suivant) {
    // While the parts are destroyed, Qt moves the focus off a hidden control by the plain chain.
    if (FEnDestruction) {
        return QMainWindow::focusNextPrevChild(suivant);
    }
    return FocusSuivant(OrdreTabulation(), suivant) || QMainWindow::focusNextPrevChild(suivant);
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) {
        // The first painting shows f as the box holds it; typing straight away edits it.
        FZoneFormule->Trace();
        FZoneFormule->editFonc()->setFocus();
    }
}

void TFormMain::DemandeUtilisateur() {
    FZoneM->Actualise();
    NaloPlan1()->Rafraichit();
    if (!FModele.F().Compilee) {
        FZoneFormule->Trace();
    } else if (!FModele.XmLu()) {
        FZoneM->SignaleXm();
    }
}

void TFormMain::AvantMessage() {
    FZoneM->ActualiseMaintenant();
    FZonePlan->ActualiseMaintenant();
}

void TFormMain::ApresRetraitParametre() {
    // A formula that still uses it fails as when it was first typed.
    if (!FModele.F().Resultat.Reussie()) {
        FZoneFormule->SignaleErreur();
        return;
    }
    for (const TFonction& fonction : FModele.Fonctions()) {
        if (!fonction.Resultat.Reussie()) {
            FDockEtude->ListeFonctions().SignaleErreur(fonction.Id);
            return;
        }
    }
}

void TFormMain::MontreEtude() {
    if (!FDockEtude->isVisible()) {
        FDockEtude->show();
        EtudeAfficheeParUtilisateur(true);
    }
}

void TFormMain::EtudeAfficheeParUtilisateur(bool visible) {
    // Shown beside the plane, the panel widens the window rather than narrowing the plane, and
    // makes it as tall as the panel's controls need, as far as the screen allows; hidden again,
    // the window takes back its size.
    if (isMaximized() || isFullScreen() || FDockEtude->isFloating()) {
        return;
    }
    if (!visible) {
        // Once the panel has left the layout, which holds the window at its size until then.
        const QSize taille(FLargeurAvantEtude, FHauteurAvantEtude);
        FLargeurAvantEtude = 0;
        FHauteurAvantEtude = 0;
        if (taille.width() > 0) {
            QMetaObject::invokeMethod(
                this,
                [this, taille] {
                    resize(taille.width(), taille.height() > 0 ? taille.height() : height());
                },
                Qt::QueuedConnection);
        }
        return;
    }
    FLargeurAvantEtude = width();
    FHauteurAvantEtude = height();
    int ajout = LargeurAjouteeParEtude();
    int hauteur = std::max(height(), minimumSizeHint().height());
    const QScreen* ecran = screen();
    if (ecran == nullptr) {
        resize(width() + ajout, hauteur);
        return;
    }
    const QRect disponible = ecran->availableGeometry();
    const QSize cadre = frameGeometry().size() - size();
    ajout = std::clamp(disponible.width() - frameGeometry().width(), 0, ajout);
    hauteur = std::min(hauteur, disponible.height() - cadre.height());
    resize(width() + ajout, std::max(hauteur, height()));
    // Moved left and up as far as needed to stay on the screen.
    const int depasse = frameGeometry().right() - disponible.right();
    const int dessous = frameGeometry().bottom() - disponible.bottom();
    if (depasse > 0 || dessous > 0) {
        move(x() - std::max(depasse, 0), y() - std::max(dessous, 0));
    }
}

int TFormMain::LargeurAjouteeParEtude() const {
    return FDockEtude->sizeHint().width() +
           style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
}

void TFormMain::Repere() {
    TDialogueRepere dialogue(*NaloPlan1(), this);
    const bool confirme = dialogue.exec() == QDialog::Accepted;
    FZonePlan->PlanVersModele();
    if (confirme) {
        FModele.SetRepereConfirme(FModele.Repere());
    }
}

void TFormMain::PleinEcran(bool plein) {
    if (plein) {
        showFullScreen();
    } else {
        showNormal();
    }
}

void TFormMain::Reinitialise() {
    if (isFullScreen()) {
        FUi->mnPleinEcran->setChecked(false);
        showNormal();
    }
    FModele.SetClasse(false);
    FModele.SetCoordonnees(false);
    FModele.SetRepere(RepereDeDepart());
    FModele.SetRepereConfirme(std::nullopt);
    FRepereDemarrage = RepereDeDepart();
    EffaceReglages();
}

void TFormMain::AideControleActif() {
    const QWidget* actif = QApplication::focusWidget();
    // The study panel is the window's own, docked or floating.
    const bool dansFenetre = actif != nullptr && (isAncestorOf(actif) || actif == FDockEtude ||
                                                  FDockEtude->isAncestorOf(actif));
    const int contexte = ContexteAide(dansFenetre ? actif : this);
    AideContexte(contexte != 0 ? contexte : 1);
}

bool TFormMain::EnregistreImage(const QString& chemin, QString* raison) {
    // Encoded in memory, then written beside the target and renamed over it: a failed save
    // leaves the old file as it was.
    const std::optional<std::string> erreur =
        EcritImage(NaloPlan1()->Bitmap(), QFile::encodeName(chemin).toStdString(), "png");
    if (raison != nullptr) {
        *raison = erreur ? QString::fromStdString(*erreur) : QString();
    }
    return !erreur;
}

bool TFormMain::EnregistreImageAvecMessage(const QString& chemin) {
    QString raison;
    if (EnregistreImage(chemin, &raison)) {
        return true;
    }
    MessageAvertissement(
        QStringLiteral("Impossible d'enregistrer l'image dans \u00AB\u202F%1\u202F\u00BB\u202F: %2")
            .arg(chemin, raison));
    return false;
}

void TFormMain::Enregistre() {
    QString chemin = QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer l'image"),
                                                  QStringLiteral("kormalix.png"),
                                                  QStringLiteral("Images PNG (*.png)"));
    if (chemin.isEmpty()) {
        return;
    }
    if (!chemin.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        chemin += QStringLiteral(".png");
    }
    EnregistreImageAvecMessage(chemin);
}

TReglages TFormMain::ReglagesActuels() const {
    TReglages r = ReglagesDe(FModele);
    r.Geometrie = saveGeometry().toStdString();
    r.EtudeOuverte = FDockEtude->isVisible();
    return r;
}

void TFormMain::RestaureReglages(const TReglages& r) {
    if (r.Geometrie) {
        restoreGeometry(QByteArray::fromStdString(*r.Geometrie));
        const QSignalBlocker bloque(FUi->mnPleinEcran);
        FUi->mnPleinEcran->setChecked(isFullScreen());
    }
    AppliqueReglages(FModele, r);
    FRepereDemarrage = FModele.Repere();
    if (r.EtudeOuverte.value_or(false) && !FDockEtude->isVisible()) {
        if (r.Geometrie) {
            // The saved geometry holds the panel already: the window keeps its width, and takes
            // back what the panel adds when it is hidden.
            FDockEtude->show();
            FLargeurAvantEtude = std::max(0, width() - LargeurAjouteeParEtude());
            FHauteurAvantEtude = 0;
        } else {
            MontreEtude();
        }
    }
}

void TFormMain::closeEvent(QCloseEvent* event) {
    TReglages r = ReglagesActuels();
    // The geometry of the window's own look, out of full screen: the classroom look widens the
    // window again when it comes back.
    if (isFullScreen()) {
        showNormal();
    }
    FModele.SetClasse(false);
    r.Geometrie = saveGeometry().toStdString();
    EcritReglages(r);
    QMainWindow::closeEvent(event);
}
