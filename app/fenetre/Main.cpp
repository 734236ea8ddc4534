/*
 * Assembles the main window around one model, FModele, and ties its parts to the menus, session
 * files, exports, printing and settings. Commands change the model, and its notices reach Notifie,
 * which brings the title, the menu ticks and the study panel into line. Image export, printing and
 * copying all draw through PlanImage. FChemin and FReference, the session as last opened, saved or
 * restored, decide whether there are changes to keep; SeanceRemplacee resets them together. The
 * constructor restores the saved settings as its last step, and closeEvent writes them.
 */
#include "app/fenetre/Main.h"

#include "app/dessin/Fiche.h"
#include "app/dessin/PlanFenetre.h"
#include "app/fenetre/DialogueExport.h"
#include "app/fenetre/DialogueRepere.h"
#include "app/fenetre/DockEtude.h"
#include "app/fenetre/FichierReglages.h"
#include "app/fenetre/ListeFonctions.h"
#include "app/fenetre/PanneauParametres.h"
#include "app/fenetre/Tabulation.h"
#include "app/fenetre/ZoneFormule.h"
#include "app/fenetre/ZoneM.h"
#include "app/fenetre/ZonePlan.h"
#include "app/seance/FichierSeance.h"
#include "plane/NaloSPC.h"
#include "platform/Aide.h"
#include "platform/BoiteMessage.h"
#include "platform/EcritureFichier.h"
#include "platform/SpinButton.h"
#include "platform/Utf8.h"
#include "ui_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMarginsF>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr int LargeurClient = 622;
constexpr int HauteurClient = 404;
constexpr double MargeImpressionMm = 10.0;
const char MessageFormatExport[] =
    "format d'image inconnu\xE2\x80\xAF: l'extension doit \xC3\xAAtre png, "
    "svg ou pdf";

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

// The local session file a drag brings, when it brings one.
QString SeanceGlissee(const QMimeData* donnees) {
    // Exactly one file: a drag that brings two sessions gives an empty path, and so is refused.
    if (donnees == nullptr || !donnees->hasUrls() || donnees->urls().size() != 1) {
        return {};
    }
    const QUrl url = donnees->urls().front();
    const QString chemin = url.isLocalFile() ? url.toLocalFile() : QString();
    return chemin.endsWith(QLatin1String(ExtensionSeance), Qt::CaseInsensitive) ? chemin
                                                                                : QString();
}

QString NomDuFichier(const QString& chemin) {
    return QFileInfo(chemin).fileName();
}

} // namespace

// The resources are compiled into this static library: register them before the first use.
static void InitialiseRessources() {
    // The static makes the registration run once, however many windows are made. The function
    // stands outside the unnamed namespace because Q_INIT_RESOURCE cannot be used inside one.
    static const bool faite = [] {
        Q_INIT_RESOURCE(kormalix);
        return true;
    }();
    (void)faite;
}

// The order of the steps matters. The parts must exist before AppliquePolices looks for child
// widgets and before CreeMenus takes the panel's own action. The settings come last, once the
// menus they tick are there and Notifie is listening.
TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent), FUi(std::make_unique<Ui::FormMain>()) {
    InitialiseRessources();
    FUi->setupUi(this);
    CreeParties();
    AppliquePolices();
    CreeMenus();
    // The height of the client area does not count the menu bar, so the bar's height is added.
    resize(LargeurClient, HauteurClient + FUi->MainMenu->sizeHint().height());
    if (const QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }
    FAbonnement = FModele.Ecoute([this](const TChangement& c) { Notifie(c); });
    setAcceptDrops(true);
    RestaureReglages(LitReglages());
}

TFormMain::~TFormMain() {
    // The parts read the model: they go first, before the members.
    FAbonnement.Arrete();
    // Set before the deletions: focusNextPrevChild would otherwise ask OrdreTabulation for
    // controls that are already deleted.
    FEnDestruction = true;
    delete FDockEtude;
    FDockEtude = nullptr;
    // The central widget takes the plane, the M zone and the formula zone with it, while FModele
    // and FService still exist.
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
    // Each call starts from the control where the one before it ended, so these lines form a chain
    // and cannot be reordered. OrdreTabulation lists the same controls in the same order and has
    // to change with them.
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
        // The plane keeps its size: the window widens by what the M zone takes, as far as the
        // screen allows, and moves left as far as needed to stay on it. What the screen had no
        // room for is not taken back when the M zone narrows again.
        if (isMaximized() || isFullScreen()) {
            return;
        }
        const QScreen* ecran = screen();
        if (ecart < 0) {
            // If the M zone asks for 120 pixels and the screen has room for 80, the window widens
            // by 80 and FLargeurRefusee holds 40. When the zone narrows by 120, those 40 are taken
            // off first and the window gives back 80: it is at its first width again.
            const int refuse = std::min(-ecart, FLargeurRefusee);
            FLargeurRefusee -= refuse;
            ecart += refuse;
        } else if (ecran != nullptr) {
            // Never negative, even when the frame is already wider than the screen: the whole
            // request is then refused and noted.
            const int place =
                std::max(0, ecran->availableGeometry().width() - frameGeometry().width());
            FLargeurRefusee += ecart - std::min(ecart, place);
            ecart = std::min(ecart, place);
        }
        resize(width() + ecart, height());
        const int depasse =
            ecran != nullptr ? frameGeometry().right() - ecran->availableGeometry().right() : 0;
        if (depasse > 0 && isVisible()) {
            // The left edge wins: the window is not pushed beyond the left of the screen to bring
            // its right side in.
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
    // A point chosen in the panel moves M, then goes the same way as a request made in the zones,
    // so the display follows at once and an obstacle is reported.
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
    // findChildren does not return the window itself; put in front, it keeps the parents before
    // their children.
    controles.prepend(this);
    for (QWidget* controle : controles) {
        const QVariant hauteur = controle->property("FontHeight");
        if (hauteur.isValid()) {
            QFont police = controle->font();
            // The sign is dropped: a stored height of -13 gives a font of 13 pixels.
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
    connect(ui.mnNouveau, &QAction::triggered, this, &TFormMain::Nouveau);
    connect(ui.mnOuvrir, &QAction::triggered, this, &TFormMain::Ouvre);
    connect(ui.mnEnregistrer, &QAction::triggered, this, &TFormMain::Enregistre);
    // Ctrl+Q as on every desktop; Alt+X as the program always had.
    ui.mnQuitter->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::ALT | Qt::Key_X)});
    connect(ui.mnEnregistrerSous, &QAction::triggered, this, &TFormMain::EnregistreSous);
    connect(ui.mnExporterImage, &QAction::triggered, this, &TFormMain::ExporteImage);
    connect(ui.mnFiche, &QAction::triggered, this, &TFormMain::ExporteFiche);
    connect(ui.mnImprimer, &QAction::triggered, this, &TFormMain::Imprime);
    connect(ui.mnCopierImage, &QAction::triggered, this, &TFormMain::CopieImage);
    ui.mnRecents->setToolTipsVisible(true);
    RemplitRecents();
    connect(ui.mnQuitter, &QAction::triggered, this, &QWidget::close);
    connect(ui.mnHelp, &QAction::triggered, this, [] { AideSommaire(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &TFormMain::AideControleActif);
    DefinitAide(this, QStringLiteral(":/aide"));

    QAction* etude = FDockEtude->toggleViewAction(); // "&Étude de la fonction", F4
    ui.mnAffichage->insertAction(ui.mnRepere, etude);
    // triggered comes only when the action is activated, toggled below from each change of its
    // state. A panel shown by the code therefore reaches the model but does not widen the window
    // by this path; the code that wants it wider calls the method itself.
    connect(etude, &QAction::triggered, this, &TFormMain::EtudeAfficheeParUtilisateur);
    // Shown or hidden by the menu, F4, its own button or an offer: the session keeps it (the
    // action does not follow the window's own hiding at its close).
    connect(etude, &QAction::toggled, this,
            [this](bool ouvert) { FModele.SetPanneauOuvert(ouvert); });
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
    // Installed on the application, because the key events to be caught are sent to the control
    // that has the focus, not to the window.
    qApp->installEventFilter(this);
}

// Before a shortcut fires, Qt offers its keys to the focused control as a ShortcutOverride, and a
// text box may claim them for editing. Stopping that event here gives the window's own actions
// priority over the box.
bool TFormMain::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() != QEvent::ShortcutOverride) {
        return QMainWindow::eventFilter(objet, evenement);
    }
    const auto* controle = qobject_cast<QWidget*>(objet);
    const auto* touche = static_cast<QKeyEvent*>(evenement);
    // Left to the usual course: keys without Ctrl or Alt, which are typing, and controls of other
    // windows such as dialogs. The panel is named apart because it is a window of its own when it
    // floats.
    if (controle == nullptr || (controle->window() != this && controle->window() != FDockEtude) ||
        (touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        return QMainWindow::eventFilter(objet, evenement);
    }
    const QKeySequence sequence(touche->keyCombination());
    // A disabled action does not count: its keys stay with the control.
    for (const QAction* action : findChildren<QAction*>()) {
        if (action->isEnabled() && action->shortcuts().contains(sequence)) {
            return true; // not overridden: the shortcut goes to the action
        }
    }
    return QMainWindow::eventFilter(objet, evenement);
}

void TFormMain::Notifie(const TChangement& c) {
    // The comparison ends the round trip: when the panel's action has itself changed the model,
    // the two already agree and nothing more is done.
    if (c.Touche(ChangePanneau) &&
        FModele.Panneau().Ouvert != FDockEtude->toggleViewAction()->isChecked()) {
        SuitPanneau(isVisible());
    }
    // The title compares whole sessions, so a notice that carries nothing but ChangeMouvement is
    // spared that work.
    if (c.Touche(~std::uint32_t{ChangeMouvement})) {
        MetAJourTitre();
    }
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
    // A hidden panel has nothing to visit, and a floating one is a separate window: its controls
    // join the round only when it is docked and visible.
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
    // The explicit order comes first; Qt's plain chain takes over when FocusSuivant finds no place
    // to go.
    return FocusSuivant(OrdreTabulation(), suivant) || QMainWindow::focusNextPrevChild(suivant);
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. Compiling again and moving the focus would then disturb the user's work.
    if (!event->spontaneous()) {
        // The first painting shows f as the box holds it; typing straight away edits it.
        FZoneFormule->Trace();
        FZoneFormule->editFonc()->setFocus();
    }
}

// Refreshes first, then reports at most one obstacle. A formula not yet compiled goes before an
// unreadable abscissa of M, which is reported only once f is compiled.
void TFormMain::DemandeUtilisateur() {
    FZoneM->Actualise();
    NaloPlan1()->Rafraichit();
    if (!FModele.F().Compilee) {
        FZoneFormule->Trace();
    } else if (!FModele.XmLu()) {
        FZoneM->SignaleXm();
    }
}

// Called before a box opens, so that the two zones seen behind it are up to date while it holds up
// the window.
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
    // Only the first failing function in the list's order gets a box; the others keep their failed
    // result without a message.
    for (const TFonction& fonction : FModele.Fonctions()) {
        if (!fonction.Resultat.Reussie()) {
            FDockEtude->ListeFonctions().SignaleErreur(fonction.Id);
            return;
        }
    }
}

void TFormMain::MontreEtude() {
    if (!FDockEtude->isVisible()) {
        // Showing the panel from the code does not emit the action's triggered signal, so the
        // widening is asked for by hand.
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
        // Zero means that there is no size to give back: hiding twice in a row resizes the window
        // only once. The values are copied into taille first, as the resize runs later.
        FLargeurAvantEtude = 0;
        FHauteurAvantEtude = 0;
        if (taille.width() > 0) {
            QMetaObject::invokeMethod(
                this,
                [this, taille] {
                    // The height is 0 when SuitPanneau opened the panel without widening the
                    // window: only the width is then restored.
                    resize(taille.width(), taille.height() > 0 ? taille.height() : height());
                },
                Qt::QueuedConnection);
        }
        return;
    }
    // Noted before anything is resized; these are the values the hiding gives back.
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
    // What the frame adds around the window: resize takes the inner size, while the screen has to
    // hold the whole frame.
    const QSize cadre = frameGeometry().size() - size();
    // With a frame of 1000 pixels on a screen of 1366, a panel that needs 420 gets the 366 that
    // are left. On a screen of 1920 it gets all 420. A frame wider than the screen gives 0.
    ajout = std::clamp(disponible.width() - frameGeometry().width(), 0, ajout);
    hauteur = std::min(hauteur, disponible.height() - cadre.height());
    // The maximum keeps the window from losing height when it is already taller than the screen
    // allows.
    resize(width() + ajout, std::max(hauteur, height()));
    // Moved left and up as far as needed to stay on the screen.
    const int depasse = frameGeometry().right() - disponible.right();
    const int dessous = frameGeometry().bottom() - disponible.bottom();
    if (depasse > 0 || dessous > 0) {
        // If the window cannot fit, its left and top edges stay on the screen, so its title bar
        // remains within reach.
        move(std::max(disponible.left(), x() - std::max(depasse, 0)),
             std::max(disponible.top(), y() - std::max(dessous, 0)));
    }
}

int TFormMain::LargeurAjouteeParEtude() const {
    // The strip that separates the dock from the central widget takes its width from the window
    // too.
    return FDockEtude->sizeHint().width() +
           style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
}

void TFormMain::Repere() {
    TDialogueRepere dialogue(*NaloPlan1(), this);
    const bool confirme = dialogue.exec() == QDialog::Accepted;
    // The dialog works on the plane, not on the model, so the plane's frame is copied back
    // whatever the answer. It has to happen before SetRepereConfirme, which takes the frame from
    // the model. Only an accepted frame becomes the one "Repère initial" returns to.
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
        // setChecked does not emit triggered, so PleinEcran does not run and the window is put
        // back by the next line.
        FUi->mnPleinEcran->setChecked(false);
        showNormal();
    }
    FModele.SetClasse(false);
    FModele.SetCoordonnees(false);
    FModele.SetRepere(RepereDeDepart());
    FModele.SetRepereConfirme(std::nullopt);
    // With no confirmed frame left, "Repère initial" uses this one: both commands now lead to the
    // same frame.
    FRepereDemarrage = RepereDeDepart();
    // This empties the file at once; closing the window later writes the settings of that moment
    // again.
    if (const std::optional<std::string> raison = EffaceReglages()) {
        MessageAvertissement(QStringLiteral("Les r\u00E9glages n'ont pas pu \u00EAtre "
                                            "effac\u00E9s\u202F: ") +
                             QString::fromStdString(*raison));
    }
}

void TFormMain::AideControleActif() {
    const QWidget* actif = QApplication::focusWidget();
    // The study panel is the window's own, docked or floating.
    const bool dansFenetre = actif != nullptr && (isAncestorOf(actif) || actif == FDockEtude ||
                                                  FDockEtude->isAncestorOf(actif));
    // When the focus is in another window, or nowhere, the help asked for is the window's own. A
    // context of 0 is replaced by 1.
    const int contexte = ContexteAide(dansFenetre ? actif : this);
    AideContexte(contexte != 0 ? contexte : 1);
}

bool TFormMain::EnregistreImage(const QString& chemin, QString* raison) {
    // Encoded in memory, then written beside the target and renamed over it: a failed save
    // leaves the old file as it was.
    const std::optional<std::string> erreur =
        EcritImage(NaloPlan1()->Bitmap(), QFile::encodeName(chemin).toStdString(), "png");
    // Written on success too, as an empty text, so a caller may pass a string that already holds
    // something. Null when the reason is not wanted.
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

void TFormMain::ExporteImage() {
    TDialogueExport dialogue(OptionsImage(), FFormatImage, this);
    if (dialogue.exec() != QDialog::Accepted) {
        return;
    }
    const TOptionsImage options = dialogue.Options();
    const TFormatExport format = dialogue.Format();
    const QString extension = QLatin1String(ExtensionFormat(format));
    QString chemin = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exporter l'image"), QStringLiteral("kormalix.") + extension,
        QStringLiteral("Images %1 (*.%2)").arg(extension.toUpper(), extension));
    if (chemin.isEmpty()) {
        return;
    }
    // The extension typed wins; without one, the format chosen.
    if (!FormatDuChemin(chemin)) {
        // The extension is added, not exchanged: with SVG chosen, a name such as "courbe.v2",
        // whose ending is no known format, becomes "courbe.v2.svg".
        chemin += QLatin1Char('.') + extension;
    }
    // Kept only now that a file is chosen: cancelling either dialog leaves the former options in
    // place. The format kept is the path's, which may differ from the one picked in the dialog.
    SetOptionsImage(options);
    FFormatImage = *FormatDuChemin(chemin);
    QString raison;
    if (!ExporteImageVers(chemin, options, &raison)) {
        MessageAvertissement(
            QStringLiteral(
                "Impossible d'exporter l'image dans \u00AB\u202F%1\u202F\u00BB\u202F: %2")
                .arg(chemin, raison));
    }
}

void TFormMain::SetOptionsImage(const TOptionsImage& Options) {
    FOptionsImage = Options;
    FDockEtude->SetResolutionTableaux(Options.Dpi);
}

TOptionsImage TFormMain::OptionsImage() const {
    // Until options are set, the size is read from the plane at each call and so follows the
    // window when it is resized.
    if (FOptionsImage) {
        return *FOptionsImage;
    }
    TOptionsImage options;
    options.Pixels = NaloPlan1()->size();
    return options;
}

// One builder for the three outputs: same frame, scene, legend and title. The image may carry an
// error instead of a drawing, so each caller tests Erreur() before using it.
std::unique_ptr<TPlanImage> TFormMain::PlanImage(const TOptionsImage& Options) {
    TOptionsImage options = Options;
    // A size in pixels is needed only when the image is not made to scale; an empty one is
    // replaced by the plane's present size.
    if (!options.AEchelle() && options.Pixels.isEmpty()) {
        options.Pixels = NaloPlan1()->size();
    }
    return std::make_unique<TPlanImage>(RepereDe(*NaloPlan1()), FModele.Classe(), options.Pixels,
                                        FZonePlan->Scene(), LegendeImage(FModele, FService),
                                        QStringLiteral("Kormalix\u202F: f(x) = ") +
                                            QString::fromStdString(FModele.F().Saisie),
                                        options);
}

// Shows no box: the outcome is the return value, and the reason goes to Raison when it is given.
// The format comes from the path's extension alone, not from the options.
bool TFormMain::ExporteImageVers(const QString& Chemin, const TOptionsImage& Options,
                                 QString* Raison) {
    const auto echec = [Raison](const QString& Texte) {
        if (Raison != nullptr) {
            *Raison = Texte;
        }
        return false;
    };
    const std::optional<TFormatExport> format = FormatDuChemin(Chemin);
    if (!format) {
        return echec(QString::fromUtf8(MessageFormatExport));
    }
    const std::unique_ptr<TPlanImage> image = PlanImage(Options);
    if (!image->Erreur().isEmpty()) {
        return echec(image->Erreur());
    }
    QByteArray octets;
    if (*format == TFormatExport::Png) {
        const QImage bitmap = image->Image(TailleImageMax);
        if (bitmap.isNull()) {
            return echec(
                QStringLiteral("image trop grande\u202F: plus de %1 pixels de c\u00F4t\u00E9")
                    .arg(TailleImageMax));
        }
        octets = EncodeImage(bitmap, "png");
    } else {
        octets = image->Document(*format == TFormatExport::Svg ? TFormatVectoriel::Svg
                                                               : TFormatVectoriel::Pdf);
    }
    if (octets.isEmpty()) {
        return echec(QStringLiteral("encodage de l'image impossible"));
    }
    // The file is touched only here, with the whole document ready in memory: an unknown format,
    // an oversized image or a failed encoding leaves an existing file as it was.
    const std::optional<std::string> erreur =
        EcritFichier(CheminSysteme(Chemin),
                     std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
    if (erreur) {
        return echec(QString::fromStdString(*erreur));
    }
    return true;
}

// The preview calls this each time it needs the page drawn, so the image is built afresh and
// nothing is kept between calls.
void TFormMain::ImprimeSur(QPrinter& Imprimante) {
    const std::unique_ptr<TPlanImage> image = PlanImage(OptionsImage());
    if (!image->Erreur().isEmpty()) {
        MessageAvertissement(QStringLiteral("Impossible d'imprimer\u202F: ") + image->Erreur());
        return;
    }
    // Coordinates then start at the corner of the paper, not of the printable area, as the
    // centring on paperRect below requires.
    Imprimante.setFullPage(true);
    QPainter peintre;
    if (!peintre.begin(&Imprimante)) {
        MessageAvertissement(
            QStringLiteral("Impossible d'imprimer\u202F: l'imprimante refuse la page"));
        return;
    }
    // Dots per inch to dots per millimetre: at 1200 dpi there are about 47.24, and the margin of
    // 10 mm takes about 472.
    const double pixelsParMm = Imprimante.resolution() / 25.4;
    const QRectF papier = Imprimante.paperRect(QPrinter::DevicePixel);
    const QRectF utile = papier.marginsRemoved(
        QMarginsF(MargeImpressionMm, MargeImpressionMm, MargeImpressionMm, MargeImpressionMm) *
        pixelsParMm);
    QSizeF taille = image->TaillePageMm() * pixelsParMm;
    // At its scale, unless it would leave the margins.
    const double reduction =
        std::min({1.0, utile.width() / taille.width(), utile.height() / taille.height()});
    // A4 leaves 190 by 277 mm between the margins. An image of 380 by 200 mm gets the factor 0.5
    // and prints at 190 by 100; one of 100 by 80 mm keeps 1.0 and its true size. One factor for
    // both sides keeps the proportions.
    taille *= reduction;
    const QRectF cible(papier.center() - QPointF(taille.width(), taille.height()) / 2, taille);
    QFont police = QGuiApplication::font();
    // Fixed in pixels, because a size in points would grow with the printer's resolution. At least
    // 1, since Qt does not accept a pixel size of 0.
    police.setPixelSize(std::max(1, QFontInfo(police).pixelSize()));
    peintre.setFont(police);
    image->Peins(peintre, cible);
    peintre.end();
}

void TFormMain::Imprime() {
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    imprimante.setDocName(QStringLiteral("Kormalix"));
    QPrintPreviewDialog apercu(&imprimante, this);
    apercu.setWindowTitle(QStringLiteral("Aper\u00E7u avant impression"));
    connect(&apercu, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* Imprimante) { ImprimeSur(*Imprimante); });
    apercu.exec();
}

void TFormMain::CopieImage() {
    TOptionsImage options = OptionsImage();
    const std::unique_ptr<TPlanImage> image = PlanImage(options);
    if (!image->Erreur().isEmpty()) {
        MessageAvertissement(QStringLiteral("Impossible de copier l'image\u202F: ") +
                             image->Erreur());
        return;
    }
    // Both forms are made before the clipboard is touched: when one fails, what was copied earlier
    // stays there.
    const QImage bitmap = image->Image(TailleImageMax);
    const QByteArray svg = image->Document(TFormatVectoriel::Svg);
    if (bitmap.isNull() || svg.isEmpty()) {
        MessageAvertissement(
            QStringLiteral("Impossible de copier l'image\u202F: image trop grande"));
        return;
    }
    // One copy in several forms, bitmap, PNG and SVG, from which the receiving program takes the
    // one it knows. The clipboard becomes the owner of this object, so it is not deleted here.
    auto* donnees = new QMimeData;
    donnees->setImageData(bitmap);
    donnees->setData(QStringLiteral("image/png"), EncodeImage(bitmap, "png"));
    donnees->setData(QStringLiteral("image/svg+xml"), svg);
    QApplication::clipboard()->setMimeData(donnees);
}

bool TFormMain::EnregistreFiche(const QString& chemin, QString* raison) {
    TDemandeFiche demande;
    demande.TaillePlan = NaloPlan1()->size();
    const TFiche fiche = FichePdf(FModele, FService, demande, TableauxFiche);
    std::optional<std::string> erreur;
    // An empty document stands for failure, and the sheet's own message becomes the reason; no
    // file is written.
    if (fiche.Document.isEmpty()) {
        erreur = Utf8(fiche.Message);
    } else {
        erreur = EcritFichier(CheminSysteme(chemin),
                              std::string_view(fiche.Document.constData(),
                                               static_cast<std::size_t>(fiche.Document.size())));
    }
    if (raison != nullptr) {
        *raison = erreur ? QString::fromStdString(*erreur) : QString();
    }
    return !erreur;
}

bool TFormMain::EnregistreFicheAvecMessage(const QString& chemin) {
    // The worksheet studies f: without a formula that computes, its message again.
    if (!FModele.F().Resultat.Reussie()) {
        FZoneFormule->SignaleErreur();
        return false;
    }
    QString raison;
    if (EnregistreFiche(chemin, &raison)) {
        return true;
    }
    MessageAvertissement(
        QStringLiteral(
            "Impossible d'enregistrer la fiche dans \u00AB\u202F%1\u202F\u00BB\u202F: %2")
            .arg(chemin, raison));
    return false;
}

void TFormMain::ExporteFiche() {
    // Tested before the file dialog, so the user is not asked for a name in vain.
    // EnregistreFicheAvecMessage tests again because it can be called without passing here.
    if (!FModele.F().Resultat.Reussie()) {
        FZoneFormule->SignaleErreur();
        return;
    }
    QString chemin =
        QFileDialog::getSaveFileName(this, QStringLiteral("Fiche"), QStringLiteral("fiche.pdf"),
                                     QStringLiteral("Documents PDF (*.pdf)"));
    if (chemin.isEmpty()) {
        return;
    }
    if (!chemin.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        chemin += QStringLiteral(".pdf");
    }
    EnregistreFicheAvecMessage(chemin);
}

TReglages TFormMain::ReglagesActuels() const {
    // Everything but the geometry and the recent files comes from the model.
    TReglages r = ReglagesDe(FModele);
    if (FModificationsAbandonnees) {
        r.Seance = FReference; // the user chose not to keep the changes
    }
    r.Geometrie = saveGeometry().toStdString();
    for (const QString& chemin : FRecents) {
        r.Recents.push_back(chemin.toStdString());
    }
    return r;
}

// The geometry is restored and checked against the screen before the model takes its values. The
// reference session and the starting frame are read back from the model afterwards, so a session
// just restored does not count as changed.
void TFormMain::RestaureReglages(const TReglages& r) {
    if (r.Geometrie) {
        restoreGeometry(QByteArray::fromStdString(*r.Geometrie));
        GardeDansLEcran();
        // The tick only reflects the state that restoreGeometry gave the window; nothing must
        // react to it.
        const QSignalBlocker bloque(FUi->mnPleinEcran);
        FUi->mnPleinEcran->setChecked(isFullScreen());
    }
    FRecents.clear();
    for (const std::string& chemin : r.Recents) {
        FRecents << QString::fromStdString(chemin);
    }
    RemplitRecents();
    AppliqueReglages(FModele, r);
    FRepereDemarrage = FModele.Repere();
    // A saved geometry already holds the panel's width; without one, the panel widens the window.
    SuitPanneau(!r.Geometrie);
    FReference = SeanceDe(FModele);
    MetAJourTitre();
}

void TFormMain::GardeDansLEcran() {
    // A saved geometry may come from a larger screen, or be damaged: the window never exceeds
    // the screen it opens on, and stays on it.
    const QScreen* ecran = screen();
    if (ecran == nullptr || isMaximized() || isFullScreen()) {
        return;
    }
    const QRect disponible = ecran->availableGeometry();
    const QSize cadre = frameGeometry().size() - geometry().size();
    const QSize maximum = disponible.size() - cadre;
    if (width() > maximum.width() || height() > maximum.height()) {
        // The minimum size prevails over the screen: on a screen too small for it, the window
        // stays at its minimum.
        resize(std::min(width(), std::max(maximum.width(), minimumWidth())),
               std::min(height(), std::max(maximum.height(), minimumHeight())));
    }
    QRect place = frameGeometry();
    // QRect's right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a
    // window 800 wide may start at 1120 at most and then ends at 1919. The inner maximum keeps the
    // bounds of clamp in order when the window is wider than the screen, and aligns it on the
    // left.
    place.moveLeft(std::clamp(place.left(), disponible.left(),
                              std::max(disponible.left(), disponible.right() - place.width() + 1)));
    place.moveTop(std::clamp(place.top(), disponible.top(),
                             std::max(disponible.top(), disponible.bottom() - place.height() + 1)));
    move(place.topLeft());
}

// Brings the panel into the state the model asks for. elargit tells whether the window changes
// size with it, as after a user's command, or keeps the size it has.
void TFormMain::SuitPanneau(bool elargit) {
    const bool ouvert = FModele.Panneau().Ouvert;
    if (ouvert == FDockEtude->toggleViewAction()->isChecked()) {
        return;
    }
    if (ouvert) {
        FDockEtude->show();
        if (elargit) {
            EtudeAfficheeParUtilisateur(true);
        } else if (!isMaximized() && !isFullScreen() && !FDockEtude->isFloating()) {
            // The window keeps its size, and takes back what the panel adds when it is hidden.
            FLargeurAvantEtude = std::max(0, width() - LargeurAjouteeParEtude());
            // Worked out, not remembered: a window of 1000 pixels whose panel accounts for 380
            // will go back to 620. No earlier height is known, and 0 says so.
            FHauteurAvantEtude = 0;
        }
    } else {
        FDockEtude->hide();
        if (elargit) {
            EtudeAfficheeParUtilisateur(false);
        }
    }
}

// --- Session files

bool TFormMain::SeanceModifiee() const {
    return !MemeSeance(SeanceDe(FModele), FReference);
}

bool TFormMain::SansFichierAvecContenu() const {
    const TSeance depart;
    const TSeance actuelle = SeanceDe(FModele);
    // Only functions and parameters count as content. Without a file, a frame that was moved or a
    // panel that was opened does not lead to a question.
    return actuelle.Fonctions != depart.Fonctions || actuelle.Parametres != depart.Parametres;
}

void TFormMain::MetAJourTitre() {
    if (FChemin.isEmpty()) {
        setWindowTitle(QStringLiteral("Kormalix"));
        // A session without a file carries no mark of change, as there is no saved state to
        // compare it with.
        setWindowModified(false);
        return;
    }
    setWindowTitle(QStringLiteral("Kormalix \u2014 ") + NomDuFichier(FChemin) +
                   QStringLiteral("[*]"));
    // Qt shows the "[*]" of the title as a mark while the window is modified, and removes it
    // otherwise.
    setWindowModified(SeanceModifiee());
}

// The common end of opening, saving and starting anew: the model as it stands becomes the
// reference. The title comes last because it compares the model with that reference. An empty path
// means a session without a file, which does not enter the recent list.
void TFormMain::SeanceRemplacee(const QString& chemin) {
    FChemin = chemin;
    // "Repère initial" without a confirmed frame: the one this session began with.
    FRepereDemarrage = FModele.Repere();
    FReference = SeanceDe(FModele);
    FModificationsAbandonnees = false;
    if (!chemin.isEmpty()) {
        AjouteRecent(chemin);
    }
    MetAJourTitre();
}

void TFormMain::AjouteRecent(const QString& chemin) {
    const QString absolu = QFileInfo(chemin).absoluteFilePath();
    // Removed before it is put in front, so a file is listed once: opening C in the list A, B, C
    // gives C, A, B. The absolute path makes two ways of naming a file compare equal.
    FRecents.removeAll(absolu);
    FRecents.prepend(absolu);
    while (FRecents.size() > static_cast<qsizetype>(NombreRecentsMax)) {
        FRecents.removeLast();
    }
    RemplitRecents();
}

void TFormMain::RemplitRecents() {
    QMenu* menu = FUi->mnRecents;
    menu->clear();
    for (qsizetype i = 0; i < FRecents.size(); ++i) {
        const QString chemin = FRecents[i];
        // The digit after "&" is the entry's key in the menu; an "&" in the file's name is doubled
        // so that it shows as itself. The name is inserted last, so a "%1" in it is not taken for
        // a place to fill.
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            NomDuFichier(chemin).replace(QLatin1Char('&'), QLatin1String("&&"))));
        action->setToolTip(QDir::toNativeSeparators(chemin));
        action->setObjectName(QStringLiteral("mnRecent%1").arg(i + 1));
        connect(action, &QAction::triggered, this, [this, chemin] {
            // Forgotten only when the user agreed to go on, the opening failed and the file no
            // longer exists. A file that is there but cannot be read stays listed.
            if (DemandeEnregistrement() && !OuvreSeance(chemin) && !QFileInfo::exists(chemin)) {
                FRecents.removeAll(chemin); // gone: no use listing it
                RemplitRecents();
            }
        });
    }
    menu->setEnabled(!FRecents.isEmpty());
}

// True means that the caller may replace or leave the session. With a file, any difference from
// the reference raises the question; without one, only functions or parameters do.
bool TFormMain::DemandeEnregistrement() {
    const bool avecFichier = !FChemin.isEmpty();
    if (avecFichier ? !SeanceModifiee() : !SansFichierAvecContenu()) {
        return true;
    }
    const QString question =
        avecFichier
            ? QStringLiteral("Enregistrer les modifications de \u00AB\u202F%1\u202F\u00BB\u202F?")
                  .arg(NomDuFichier(FChemin))
            : QStringLiteral("Enregistrer les modifications de la s\u00E9ance sans nom\u202F?");
    AvantMessage();
    switch (MessageQuestion(question,
                            {QStringLiteral("&Enregistrer"), QStringLiteral("&Ne pas enregistrer"),
                             QStringLiteral("Annuler")})) {
    case 0:
        // Giving up in the file dialog or failing to write returns false as well, so the caller
        // stops and the session stays open.
        return Enregistre();
    case 1:
        return true;
    default:
        return false;
    }
}

bool TFormMain::OuvreSeance(const QString& chemin) {
    // The file is read in full before the model is touched: one that cannot be read leaves the
    // present session, its path and its title as they were.
    const TLectureSeance lecture = LitFichierSeance(chemin);
    if (!lecture.Seance) {
        AvantMessage();
        MessageAvertissement(lecture.Erreur);
        return false;
    }
    if (!FModele.PrendSeance(*lecture.Seance)) {
        MessageAvertissement(
            QStringLiteral("\u00AB\u202F%1\u202F\u00BB ne peut pas \u00EAtre ouvert\u202F: "
                           "m\u00E9moire insuffisante.")
                .arg(chemin));
        return false;
    }
    SeanceRemplacee(chemin);
    // A formula that does not compile opened with its text: its message, as Tracer gives it.
    if (!FModele.F().Resultat.Reussie()) {
        FZoneFormule->SignaleErreur();
    } else {
        // As after the removal of a parameter, one box at most: f's failure first, else the first
        // one in the list.
        for (const TFonction& fonction : FModele.Fonctions()) {
            if (!fonction.Resultat.Reussie()) {
                FDockEtude->ListeFonctions().SignaleErreur(fonction.Id);
                break;
            }
        }
    }
    return true;
}

bool TFormMain::EnregistreSeance(const QString& chemin) {
    if (const std::optional<std::string> raison = EcritFichierSeance(chemin, SeanceDe(FModele))) {
        AvantMessage();
        MessageAvertissement(
            QStringLiteral(
                "Impossible d'enregistrer la s\u00E9ance dans \u00AB\u202F%1\u202F\u00BB\u202F: %2")
                .arg(chemin, QString::fromStdString(*raison)));
        return false;
    }
    // Only after a successful write: a failed "save as" keeps the former path, and the changes
    // still count as unsaved.
    SeanceRemplacee(chemin);
    return true;
}

bool TFormMain::Nouveau() {
    if (!DemandeEnregistrement()) {
        return false;
    }
    // The first start's session in the look the window has: the classroom look and the study
    // panel stay as they are, and so does the window's size.
    TSeance seance;
    seance.Classe = FModele.Classe();
    seance.Panneau.Ouvert = FModele.Panneau().Ouvert;
    // Notices sent during this call still see the former path and reference; the next line resets
    // both.
    FModele.PrendSeance(seance);
    SeanceRemplacee({});
    FZoneFormule->editFonc()->setFocus();
    return true;
}

bool TFormMain::Ouvre() {
    if (!DemandeEnregistrement()) {
        return false;
    }
    const QString dossier = FChemin.isEmpty() ? QString() : QFileInfo(FChemin).path();
    const QString chemin = QFileDialog::getOpenFileName(
        this, QStringLiteral("Ouvrir une s\u00E9ance"), dossier,
        QStringLiteral("S\u00E9ances Kormalix (*.kormalix);;Tous les fichiers (*)"));
    // False both for a cancelled dialog and for a file that could not be opened.
    return !chemin.isEmpty() && OuvreSeance(chemin);
}

bool TFormMain::Enregistre() {
    return FChemin.isEmpty() ? EnregistreSous() : EnregistreSeance(FChemin);
}

bool TFormMain::EnregistreSous() {
    const QString propose = FChemin.isEmpty() ? QStringLiteral("seance.kormalix") : FChemin;
    QString chemin =
        QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer la s\u00E9ance"), propose,
                                     QStringLiteral("S\u00E9ances Kormalix (*.kormalix)"));
    if (chemin.isEmpty()) {
        return false;
    }
    if (!chemin.endsWith(QLatin1String(ExtensionSeance), Qt::CaseInsensitive)) {
        chemin += QLatin1String(ExtensionSeance);
    }
    return EnregistreSeance(chemin);
}

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
    // Without this acceptance Qt would not deliver the drop, so dropEvent normally sees only paths
    // that passed the same test.
    if (!SeanceGlissee(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TFormMain::dropEvent(QDropEvent* event) {
    // The path is taken out now and copied into the delayed call, because the dragged data does
    // not outlive the event.
    const QString chemin = SeanceGlissee(event->mimeData());
    if (chemin.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // After the drop has ended: the question and the messages are boxes of their own.
    QMetaObject::invokeMethod(
        this,
        [this, chemin] {
            if (DemandeEnregistrement()) {
                OuvreSeance(chemin);
            }
        },
        Qt::QueuedConnection);
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // A session without a file raises no question: it goes whole into the settings and comes back
    // at the next start.
    if (!FChemin.isEmpty()) {
        if (!DemandeEnregistrement()) {
            event->ignore();
            return;
        }
        // Still changed after the question: "Ne pas enregistrer", the settings keep the file's.
        FModificationsAbandonnees = SeanceModifiee();
    }
    // Taken before full screen and the classroom look are left below, so the settings keep that
    // look. Only the geometry is then replaced, by that of the ordinary window.
    TReglages r = ReglagesActuels();
    // The geometry of the window's own look, out of full screen: the classroom look widens the
    // window again when it comes back.
    if (isFullScreen()) {
        showNormal();
    }
    FModele.SetClasse(false);
    r.Geometrie = saveGeometry().toStdString();
    // A failure is reported but does not keep the window open.
    if (const std::optional<std::string> raison = EcritReglages(r)) {
        MessageAvertissement(QStringLiteral("Les r\u00E9glages n'ont pas pu \u00EAtre "
                                            "enregistr\u00E9s\u202F: ") +
                             QString::fromStdString(*raison));
    }
    QMainWindow::closeEvent(event);
}
