#include "app/fenetre/Main.h"

#include "app/dessin/PlanFenetre.h"
#include "etude/Fonction.h"
#include "platform/Aide.h"
#include "platform/BoiteMessage.h"
#include "platform/EcritureFichier.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <cstdlib>

namespace {

constexpr int LargeurClient = 622;
constexpr int HauteurClient = 404;
constexpr double PasXm = 0.05;

bool EstEntree(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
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

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
    InitialiseRessources();
    setupUi(this);
    RegleNaloPlan1(*NaloPlan1);
    FormCreate();
    RestaureReglages(LitReglages());
}

TFormMain::~TFormMain() {
    FormDestroy();
}

void TFormMain::FormCreate() {
    FSession = std::make_unique<TSession>();

    AppliquePolices();
    resize(LargeurClient, HauteurClient + MainMenu->sizeHint().height());
    if (const QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }

    connect(boutonTracer, &QPushButton::clicked, this, &TFormMain::boutonTracerClick);
    connect(spinXm, &TSpinButton::UpClick, this, &TFormMain::spinXmUpClick);
    connect(spinXm, &TSpinButton::DownClick, this, &TFormMain::spinXmDownClick);
    connect(cbTgCalculee, &QCheckBox::toggled, this, &TFormMain::cbTgCalculeeClick);
    connect(mnQuitter, &QAction::triggered, this, &TFormMain::mnQuitterClick);
    connect(mnHelp, &QAction::triggered, this, &TFormMain::mnHelpClick);
    connect(mnEnregistrer, &QAction::triggered, this, &TFormMain::mnEnregistrerClick);
    connect(NaloPlan1, &TNaloPlan::OnPaint, this, &TFormMain::NaloPlan1Paint);
    editFonc->installEventFilter(this);
    editXm->installEventFilter(this);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &TFormMain::AideControleActif);
    DefinitAide(this, QStringLiteral(":/aide"));
    CreeDockEtude();
    CreeMenuAffichage();
    InstalleDeuxFonctions();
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
            if (controle == NaloPlan1) {
                NaloPlan1->SetFont(police);
            } else {
                controle->setFont(police);
            }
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

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TFormMain::FormShow() {
    editXm->setText(QString::fromStdString(FSession->TexteXm()));
    boutonTracerClick();
    // Typing straight away edits the formula.
    editFonc->setFocus();
}

void TFormMain::FormDestroy() {
    LacheEtude();
    FSession.reset();
}

void TFormMain::boutonTracerClick() {
    const TResultatCompilation compilation = FSession->Compile(editFonc->text());
    EtudeCompilee();
    if (!compilation.Reussie() && !SignaleErreurFormule(compilation)) {
        return;
    }
    if (FSession->Expr() == nullptr) {
        return;
    }
    MetAJourEtudeDeuxFonctions();
}

void TFormMain::Redessiner() {
    if (FSession->Expr() != nullptr) {
        FSession->DemandeRepeinte();
        NaloPlan1->Rafraichit();
    } else {
        boutonTracerClick();
    }
}

bool TFormMain::eventFilter(QObject* objet, QEvent* event) {
    // The key handlers see the key first; the edit box still receives it.
    if (event->type() == QEvent::KeyPress) {
        const auto& touche = static_cast<const QKeyEvent&>(*event);
        if (objet == editFonc) {
            editFoncKeyDown(touche);
        } else if (objet == editXm) {
            editXmKeyDown(touche);
        }
    }
    return QMainWindow::eventFilter(objet, event);
}

void TFormMain::editFoncKeyDown(const QKeyEvent& event) {
    if (EstEntree(event)) {
        boutonTracerClick();
    }
}

void TFormMain::editXmKeyDown(const QKeyEvent& event) {
    if (EstEntree(event)) {
        Redessiner();
    }
}

void TFormMain::spinXmUpClick() {
    editXm->setText(QString::fromStdString(FSession->DecaleXm(PasXm)));
    Redessiner();
}

void TFormMain::spinXmDownClick() {
    editXm->setText(QString::fromStdString(FSession->DecaleXm(-PasXm)));
    Redessiner();
}

void TFormMain::cbTgCalculeeClick() {
    FSession->SetTangente(cbTgCalculee->isChecked());
    if (!cbTgCalculee->isChecked()) {
        EffaceTangente();
    }
    Redessiner();
}

void TFormMain::mnQuitterClick() {
    close();
}

void TFormMain::mnHelpClick() {
    AideSommaire();
}

void TFormMain::AideControleActif() {
    const QWidget* actif = QApplication::focusWidget();
    // The study panel is the window's own, docked or floating.
    const bool dansFenetre =
        actif != nullptr &&
        (isAncestorOf(actif) ||
         (FDockEtude != nullptr && (actif == FDockEtude || FDockEtude->isAncestorOf(actif))));
    const int contexte = ContexteAide(dansFenetre ? actif : this);
    AideContexte(contexte != 0 ? contexte : 1);
}

void TFormMain::NaloPlan1Paint(QObject*) {
    // No session once FormDestroy ran: a last painting draws the background only.
    if (!FSession || FSession->Expr() == nullptr) {
        return;
    }
    FSession->SetTangente(cbTgCalculee->isChecked());
    const TPeinture& peinture = FSession->Peins(*NaloPlan1, editXm->text());
    // The panel's secant and values follow M on f only.
    PeinsEtude(peinture.XmLu && !peinture.SurG);
    if (peinture.SignaleXm) {
        QMetaObject::invokeMethod(this, &TFormMain::AfficheMessageXm, Qt::QueuedConnection);
    }
    AfficheValeurs(peinture);
    PeintDeuxFonctions(peinture);
}

void TFormMain::AfficheMessageXm() {
    ShowMessage(QString::fromUtf8(" Mauvaise \xC3\xA9"
                                  "criture de xM "));
    if (FSession) {
        FSession->MessageXmFerme();
    }
}

bool TFormMain::EnregistreImage(const QString& chemin, QString* raison) {
    // Encoded in memory, then written beside the target and renamed over it: a failed save
    // leaves the old file as it was.
    const std::optional<std::string> erreur =
        EcritImage(NaloPlan1->Bitmap(), QFile::encodeName(chemin).toStdString(), "png");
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
        QStringLiteral("Impossible d'enregistrer l'image dans \u00AB %1 \u00BB : %2")
            .arg(chemin, raison));
    return false;
}

void TFormMain::mnEnregistrerClick() {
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
