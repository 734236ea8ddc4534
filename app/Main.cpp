/*
 * Runs the main window: it compiles the typed formula, has the plane repaint, and fills the value
 * labels from what the painting computed. Buttons, keys and spin arrows do not draw; they change
 * the state and ask NaloPlan1 to refresh, and NaloPlan1Paint then reads the text of editXm and
 * draws through DessineCourbe. Expr, Table and xM are shared by these handlers, and painting does
 * nothing while Expr is empty. FDemandes counts the redraws asked for by the user, so that a wrong
 * xM is reported once per request and not at each repaint.
 */
#include "app/Main.h"

#include "app/Dessin.h"
#include "app/Evaluation.h"
#include "app/Libelles.h"
#include "engine/Moteur.h"
#include "platform/Aide.h"
#include "platform/BoiteMessage.h"
#include "platform/Conversion.h"
#include "platform/Cp1252.h"
#include "platform/EcritureFichier.h"
#include "platform/Regional.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <bit>
#include <cstdlib>

namespace {

constexpr int LargeurClient = 622;
constexpr int HauteurClient = 404;
constexpr double PasXm = 0.05;

// Qt reports the keypad's Enter apart from the main Return key, so both are tested.
bool EstEntree(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// A label that sizes itself to its text follows each new caption.
void EcritLibelle(QLabel* libelle, const QString& nouveau) {
    // Painting calls this each time, so an unchanged caption is left alone and causes no new
    // layout or repaint.
    if (libelle->text() == nouveau) {
        return;
    }
    libelle->setText(nouveau);
    if (libelle->property("AutoSize").toBool()) {
        libelle->adjustSize();
    }
}

} // namespace

// The resources are compiled into this static library: register them before the first use.
static void InitialiseRessources() {
    // The static's initialiser runs once, however many windows are built. The function stays
    // outside the unnamed namespace because Q_INIT_RESOURCE must be used at global scope.
    static const bool faite = [] {
        Q_INIT_RESOURCE(kormalix);
        return true;
    }();
    (void)faite;
}

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
    // The order matters: resources are registered before setupUi can use them, and FormCreate
    // needs the widgets that setupUi creates.
    InitialiseRessources();
    setupUi(this);
    FormCreate();
}

TFormMain::~TFormMain() {
    FormDestroy();
}

void TFormMain::FormCreate() {
    Table = CreeTable();
    DefinitVariable("X", 0, Table.get());
    Expr.reset();
    TexteFonc.clear();
    xM = -4;

    // Fonts are set before resizing because the menu bar's height hint depends on its font. That
    // height is added so the client area keeps its 404 pixels.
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

    // For measuring the start-up time only.
    const char* quitter = std::getenv("KORMALIX_QUITTER_APRES_PEINTURE");
    FQuitterApresPeinture = quitter != nullptr && std::string(quitter) == "1";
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
            // Qt wants a positive pixel size, so a stored -13 becomes 13.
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
            // Labels take their text colour from WindowText and edit boxes from Text, so both
            // roles are set.
            palette.setColor(QPalette::WindowText, couleur.value<QColor>());
            palette.setColor(QPalette::Text, couleur.value<QColor>());
            controle->setPalette(palette);
        }
    }
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for instance after a minimised window
    // is restored; they must not reset xM's text or compile again.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TFormMain::FormShow() {
    editXm->setText(QString::fromStdString(EcritReel(xM)));
    boutonTracerClick();
    boutonTracer->setFocus();
}

void TFormMain::FormDestroy() {
    // The expression was compiled against the table, so it is released first.
    Expr.reset();
    Table.reset();
}

void TFormMain::boutonTracerClick() {
    Expr.reset();
    TexteFonc.clear();
    TexteFonc = PrepareFormule(editFonc->text());
    Expr = Compile(TexteFonc, Table.get());
    if (CodeErreur != 0) {
        const std::string message = MessageErreur();
        Expr.reset();
        TexteFonc.clear();
        // Expr is already empty here, so a repaint while the box is open returns at once instead
        // of drawing a refused formula.
        MessageAvertissement(DepuisCp1252("  " + message + "  "));
        return;
    }
    // Compilation can end with neither an error nor an expression; nothing is drawn then and no
    // message appears.
    if (!Expr) {
        TexteFonc.clear();
        return;
    }
    ++FDemandes;
    NaloPlan1->Rafraichit();
}

void TFormMain::Redessiner() {
    // A compiled formula is reused as it is, so an edit of editFonc not yet confirmed has no
    // effect here. Without one, the text is compiled again, which may show its error again.
    if (Expr) {
        ++FDemandes;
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
    xM = xM + PasXm;
    // The painting reads xM back from this text, so it must be written before the redraw. From -4,
    // one click up gives -3.95.
    editXm->setText(QString::fromStdString(EcritReel(xM)));
    Redessiner();
}

void TFormMain::spinXmDownClick() {
    xM = xM - PasXm;
    editXm->setText(QString::fromStdString(EcritReel(xM)));
    Redessiner();
}

void TFormMain::cbTgCalculeeClick() {
    // Only unticking clears the caption; after ticking, the next painting writes the new value.
    if (!cbTgCalculee->isChecked()) {
        EcritLibelle(lblTgCalculee, DepuisCp1252(TexteDeriveeEfface));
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
    // With no focused control, or one in another window, the help context is looked up from the
    // window itself; a context of 0 falls back to topic 1.
    const int contexte = ContexteAide(actif != nullptr && isAncestorOf(actif) ? actif : this);
    AideContexte(contexte != 0 ? contexte : 1);
}

void TFormMain::NaloPlan1Paint(QObject*) {
    if (!Expr) {
        return;
    }
    const QString texteXm = editXm->text();
    // The conversion is kept with the text it came from, so repaints with unchanged text skip it.
    if (!FLectureXm || texteXm != FLectureXm->Texte) {
        std::string texte = VersCp1252(texteXm);
        if (texte.size() > LongueurTexteMax) {
            texte.resize(LongueurTexteMax);
        }
        FLectureXm = TLectureXm{texteXm, ConvertitReel(texte)};
    }
    const TConversionReel& lu = FLectureXm->Lu;
    // xM takes the value even when the reading failed, and the spin arrows then step from it.
    xM = lu.Valeur;
    // Position 0 means the whole text was read as a number. Otherwise no abscissa is passed, and
    // the curve is drawn without M or tangent.
    const std::optional<double> abscisse =
        lu.Position == 0 ? std::optional<double>(lu.Valeur) : std::nullopt;

    const TResultatDessin resultat =
        DessineCourbe(*NaloPlan1, Expr.get(), *Table, abscisse, cbTgCalculee->isChecked());

    if (!abscisse) {
        // A repaint with the same request and text stays silent. Clicking boutonTracer again
        // raises FDemandes, so the same wrong text is reported once more.
        if (!FMessageEnAttente && (FDemandes != FDemandeSignalee || texteXm != FTexteSignale)) {
            FMessageEnAttente = true;
            FDemandeSignalee = FDemandes;
            FTexteSignale = texteXm;
            // The call is queued so that the message box opens after painting has ended; a box
            // opened here would run events inside the paint handler.
            QMetaObject::invokeMethod(this, &TFormMain::AfficheMessageXm, Qt::QueuedConnection);
        }
    }
    // Where f has no value at M, the label keeps its previous caption; the same holds for the
    // derivative below.
    if (resultat.FxM) {
        EcritLibelle(lblFxM, TexteValeur(FTexteFxM, *resultat.FxM, TexteFxM));
    }
    if (resultat.Derivee) {
        EcritLibelle(lblTgCalculee, TexteValeur(FTexteDerivee, *resultat.Derivee, TexteDerivee));
    }
    if (FQuitterApresPeinture) {
        // Cleared at once so that later repaints do not queue another close.
        FQuitterApresPeinture = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

const QString& TFormMain::TexteValeur(TTexteValeur& Cache, double Valeur,
                                      std::string (*Ecrit)(double)) {
    // Comparing bits tells 0 from -0 and lets a NaN match itself, which == would not. The returned
    // reference points into the cache and changes when that cache is next refilled.
    const std::uint64_t Bits = std::bit_cast<std::uint64_t>(Valeur);
    const char Separateur = SeparateurDecimal();
    if (!Cache.Ecrit || Cache.Separateur != Separateur || Cache.Bits != Bits) {
        Cache.Texte = DepuisCp1252(Ecrit(Valeur));
        Cache.Ecrit = true;
        Cache.Bits = Bits;
        Cache.Separateur = Separateur;
    }
    return Cache.Texte;
}

void TFormMain::AfficheMessageXm() {
    ShowMessage(DepuisCp1252(" Mauvaise \xE9"
                             "criture de xM "));
    // Cleared only after ShowMessage returns, so repaints before that queue no second box.
    FMessageEnAttente = false;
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
    // The two-argument arg replaces both markers in one pass, so a path that itself contains %2 is
    // left intact.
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
    // The test ignores case: "courbe.PNG" is kept, while "courbe.jpg" becomes "courbe.jpg.png".
    if (!chemin.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        chemin += QStringLiteral(".png");
    }
    EnregistreImageAvecMessage(chemin);
}
