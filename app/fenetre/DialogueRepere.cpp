/*
 * Edits the frame of a plane through text fields and combo boxes. Remplit copies the plane into
 * the fields once, at construction; while the user types, signal handlers adjust the mode and the
 * steps; Applique reads everything into a TRepere and hands it over in one call at the end, so a
 * field that cannot be read leaves the plane untouched. The combo boxes carry their enums by
 * index, so their items must keep the order of those enums.
 */
#include "app/fenetre/DialogueRepere.h"

#include "plane/NaloSPC.h"
#include "platform/Aide.h"
#include "platform/BoiteMessage.h"
#include "platform/Regional.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A bound as the dialog shows it: 15 significant digits, the regional separator.
QString Nombre(double v) {
    // Fifteen digits show 0.1 as "0.1" and not its binary tail. The text is what Applique reads
    // back, so 1/3 returns as 0.333333333333333 even when the field was not touched.
    QString texte = QString::number(v, 'g', 15);
    texte.replace(QLatin1Char('.'), QLatin1Char(SeparateurDecimal()));
    return texte;
}

} // namespace

TDialogueRepere::TDialogueRepere(TNaloPlan& Plan, QWidget* Parent)
    : QDialog(Parent), editXmin(new QLineEdit(this)), editXmax(new QLineEdit(this)),
      editYmin(new QLineEdit(this)), editYmax(new QLineEdit(this)), editPas(new QLineEdit(this)),
      editPasY(new QLineEdit(this)), cbRepere(new QComboBox(this)), cbGrille(new QComboBox(this)),
      cbAxes(new QComboBox(this)),
      boutons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      FPlan(Plan) {
    setWindowTitle(QStringLiteral("Repère"));
    setObjectName(QStringLiteral("DialogueRepere"));
    // Tags the dialog with its help page as a property; keyPressEvent opens the same page directly
    // for F1.
    setProperty(ProprieteContexteAide, ContexteAideRepere);
    editXmin->setObjectName(QStringLiteral("editXmin"));
    editXmax->setObjectName(QStringLiteral("editXmax"));
    editYmin->setObjectName(QStringLiteral("editYmin"));
    editYmax->setObjectName(QStringLiteral("editYmax"));
    editPas->setObjectName(QStringLiteral("editPas"));
    editPasY->setObjectName(QStringLiteral("editPasY"));
    // Shown while the field is empty, which is a valid state for this one: y then has no step of
    // its own.
    editPasY->setPlaceholderText(QStringLiteral("comme sur x"));
    cbRepere->setObjectName(QStringLiteral("cbRepere"));
    cbRepere->addItems({QStringLiteral("fenêtre quelconque"), QStringLiteral("orthonormé"),
                        QStringLiteral("orthonormé centré")});
    cbGrille->setObjectName(QStringLiteral("cbGrille"));
    cbGrille->addItems(
        {QStringLiteral("aucune"), QStringLiteral("points"), QStringLiteral("trame")});
    cbAxes->setObjectName(QStringLiteral("cbAxes"));
    cbAxes->addItems({QStringLiteral("aucun"), QStringLiteral("axe des x"),
                      QStringLiteral("axe des y"), QStringLiteral("les deux")});
    boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Annuler"));

    auto* Formulaire = new QFormLayout;
    Formulaire->addRow(QStringLiteral("&Mode\u202F:"), cbRepere);
    Formulaire->addRow(QStringLiteral("X&min\u202F:"), editXmin);
    Formulaire->addRow(QStringLiteral("X&max\u202F:"), editXmax);
    Formulaire->addRow(QStringLiteral("Y&min\u202F:"), editYmin);
    Formulaire->addRow(QStringLiteral("Y&max\u202F:"), editYmax);
    Formulaire->addRow(QStringLiteral("&Graduation\u202F:"), editPas);
    Formulaire->addRow(QStringLiteral("Graduation sur &y\u202F:"), editPasY);
    Formulaire->addRow(QStringLiteral("G&rille\u202F:"), cbGrille);
    Formulaire->addRow(QStringLiteral("A&xes\u202F:"), cbAxes);
    auto* Colonne = new QVBoxLayout(this);
    Colonne->addLayout(Formulaire);
    Colonne->addWidget(boutons);
    connect(boutons, &QDialogButtonBox::accepted, this, &TDialogueRepere::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &TDialogueRepere::reject);
    Remplit();
    // Every bound can be typed whatever the mode: a value of y, free only in a window of any
    // shape, makes the window such (in the orthonormal mode, Ymin is the free corner and stays).
    const auto quelconque = [this] { cbRepere->setCurrentIndex(TNaloPlan::RepereQcq); };
    connect(editYmax, &QLineEdit::textEdited, this, quelconque);
    connect(editPasY, &QLineEdit::textEdited, this, quelconque);
    connect(editYmin, &QLineEdit::textEdited, this, [this] {
        if (cbRepere->currentIndex() == TNaloPlan::RepereOrthoCentre) {
            cbRepere->setCurrentIndex(TNaloPlan::RepereQcq);
        }
    });
    // New bounds take automatic steps again, unless a step was typed.
    for (QLineEdit* borne : {editXmin, editXmax, editYmin, editYmax}) {
        connect(borne, &QLineEdit::textEdited, this, &TDialogueRepere::BornesModifiees);
    }
    // The flags are never lowered: once a step has been typed, later changes to the bounds leave
    // it alone for the life of the dialog.
    connect(editPas, &QLineEdit::textEdited, this, [this] { FPasTape = true; });
    connect(editPasY, &QLineEdit::textEdited, this, [this] { FPasYTape = true; });
}

QString TDialogueRepere::Automatique() {
    return QStringLiteral("automatique");
}

std::optional<double> TDialogueRepere::LitNombre(const QString& Texte) {
    QString t = Texte.trimmed();
    // Both separators end up as a point, whatever the region: "1,5" and "1.5" give 1.5, while
    // "1,234,5" becomes "1.234.5" and is refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool Lu = false;
    const double v = QLocale::c().toDouble(t, &Lu);
    // The conversion accepts words such as "inf" and "nan", which are no use as a bound or a step.
    if (!Lu || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

void TDialogueRepere::Remplit() {
    editXmin->setText(Nombre(FPlan.Xmin()));
    editXmax->setText(Nombre(FPlan.Xmax()));
    editYmin->setText(Nombre(FPlan.Ymin()));
    editYmax->setText(Nombre(FPlan.Ymax()));
    editPas->setText(Nombre(FPlan.PasGradu()));
    // An empty field stands for a y step that follows x; a number is shown only when the plane has
    // a separate one.
    editPasY->setText(FPlan.PasGraduYPropre() ? Nombre(FPlan.PasGraduY()) : QString());
    cbRepere->setCurrentIndex(FPlan.Repere());
    cbGrille->setCurrentIndex(FPlan.GrilleStyle());
    cbAxes->setCurrentIndex(FPlan.Axes());
}

void TDialogueRepere::BornesModifiees() {
    if (!FPasTape) {
        editPas->setText(Automatique());
    }
    // The step of y its own automatic one, not x's: [-3 ; 3] x [-20 ; 20] needs both.
    if (!FPasYTape) {
        editPasY->setText(Automatique());
    }
}

// On failure the user has already seen the message and the faulty text is selected for retyping,
// so callers only have to give up.
std::optional<double> TDialogueRepere::LitChamp(QLineEdit* Champ, const QString& Nom) {
    const auto v = LitNombre(Champ->text());
    if (!v) {
        ShowMessage(QStringLiteral("La valeur de %1 n'est pas un nombre").arg(Nom));
        Champ->setFocus();
        Champ->selectAll();
    }
    return v;
}

bool TDialogueRepere::Applique() {
    // The fields are read one at a time and the first bad one ends the attempt, so a single
    // message appears per try.
    const auto Xmin = LitChamp(editXmin, QStringLiteral("Xmin"));
    if (!Xmin) {
        return false;
    }
    const auto Xmax = LitChamp(editXmax, QStringLiteral("Xmax"));
    if (!Xmax) {
        return false;
    }
    const auto Ymin = LitChamp(editYmin, QStringLiteral("Ymin"));
    if (!Ymin) {
        return false;
    }
    const auto Mode = static_cast<TNaloPlan::TOptionRepere>(cbRepere->currentIndex());
    // In the orthonormal modes Ymax follows from the scale of x; its field is not read.
    double Ymax = FPlan.Ymax();
    if (Mode == TNaloPlan::RepereQcq) {
        const auto Lu = LitChamp(editYmax, QStringLiteral("Ymax"));
        if (!Lu) {
            return false;
        }
        Ymax = *Lu;
    } else {
        // Keeps the top above the bottom when only Ymin moved: with x on [-3 ; 3], Ymin at 5 and
        // the plane's Ymax at 2, this gives max(2, 5 + 6) = 11.
        Ymax = std::max(Ymax, *Ymin + (*Xmax - *Xmin));
    }
    // A step of 0 stands for "automatique", compared without regard to case or outer spaces. Any
    // other text must be a number, so an empty step of x is refused.
    const auto LitPas = [this](QLineEdit* Champ) -> std::optional<double> {
        if (Champ->text().trimmed().compare(Automatique(), Qt::CaseInsensitive) == 0) {
            return 0.0;
        }
        return LitChamp(Champ, QStringLiteral("la graduation"));
    };
    const auto Pas = LitPas(editPas);
    if (!Pas) {
        return false;
    }
    // Starts from the plane's present frame, so whatever the dialog has no field for keeps its
    // value.
    TRepere R = RepereDe(FPlan);
    R.Repere = static_cast<TModeRepere>(Mode);
    R.Xmin = *Xmin;
    R.Xmax = *Xmax;
    R.Ymin = *Ymin;
    R.Ymax = Ymax;
    // The scale of x in pixels per unit: 600 pixels for [-3 ; 3] give 100. With equal or reversed
    // bounds the division would give an infinite or negative scale, so the old one is kept and the
    // bounds go on to AppliqueRepere as typed.
    if (*Xmax > *Xmin) {
        R.PixelsPourX = FPlan.width() / (*Xmax - *Xmin);
    }
    R.PasGradu = *Pas;
    // Drops the y step copied from the plane. It comes back only in a window of any shape with a
    // filled field; there "automatique" gives 0, which differs from no value at all.
    R.PasGraduY.reset();
    if (Mode == TNaloPlan::RepereQcq && !editPasY->text().trimmed().isEmpty()) {
        const auto PasY = LitPas(editPasY);
        if (!PasY) {
            return false;
        }
        R.PasGraduY = *PasY;
    }
    R.Grille = static_cast<TGrilleRepere>(cbGrille->currentIndex());
    R.Axes = static_cast<TAxesRepere>(cbAxes->currentIndex());
    // A refusal here concerns the frame as a whole, not one known field, so the focus goes back to
    // the first bound.
    if (!AppliqueRepere(FPlan, R)) {
        editXmin->setFocus();
        return false;
    }
    return true;
}

// Reached from the OK button through the connection in the constructor; the dialog closes only if
// the frame was applied.
void TDialogueRepere::accept() {
    if (Applique()) {
        QDialog::accept();
    }
}

void TDialogueRepere::keyPressEvent(QKeyEvent* Event) {
    // Only F1 without modifiers is taken; other keys go to QDialog, which handles Escape and
    // Enter.
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        AideContexte(ContexteAideRepere);
        return;
    }
    QDialog::keyPressEvent(Event);
}
