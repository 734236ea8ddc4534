#include "app/fenetre/ZoneFormule.h"

#include "app/fenetre/ErreurFormule.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The designed zone: 42 pixels high, the label and the box in Courier New 16 pixels bold, the
// box as wide as the window leaves between the label and the button.
constexpr int Hauteur = 42;
constexpr int Haut = 16;
constexpr int Gauche = 8;
constexpr int Droite = 4;
constexpr int Bas = Hauteur - Haut - 22;

QFont PoliceFormule() {
    QFont police(QStringLiteral("Courier New"));
    police.setBold(true);
    return police;
}

// The font's height and colour, applied with the window's others (TFormMain's AppliquePolices).
void Decrit(QWidget* controle, int hauteurPolice) {
    controle->setProperty("FontHeight", -hauteurPolice);
    controle->setProperty("FontColor", QColor(0, 0, 0));
}

} // namespace

TZoneFormule::TZoneFormule(TModele& modele, QWidget* parent)
    : QFrame(parent), FModele(modele), FLibelle(new QLabel(QStringLiteral("f(x)="), this)),
      FEdit(new QLineEdit(this)), FTracer(new QPushButton(QStringLiteral("&Tracer"), this)) {
    setObjectName(QStringLiteral("pnlFx"));
    setFrameShape(QFrame::NoFrame);
    setMinimumHeight(Hauteur);
    setMaximumHeight(Hauteur);
    FLibelle->setObjectName(QStringLiteral("lblFx"));
    FEdit->setObjectName(QStringLiteral("editFonc"));
    FTracer->setObjectName(QStringLiteral("boutonTracer"));
    for (QWidget* controle : {static_cast<QWidget*>(FLibelle), static_cast<QWidget*>(FEdit)}) {
        controle->setFont(PoliceFormule());
        Decrit(controle, 16);
    }
    FEdit->setFrame(false);
    FLibelle->setBuddy(FEdit);
    FEdit->setAccessibleName(QStringLiteral("f(x)"));
    FEdit->setAccessibleDescription(QStringLiteral("Formule de f, trac\u00E9e par Entr\u00E9e"));
    FTracer->setAccessibleName(QStringLiteral("Tracer f"));
    FEdit->setProperty("HelpContext", 70);
    FTracer->setProperty("HelpContext", 1);
    FLibelle->setFixedSize(50, 21);
    FEdit->setFixedHeight(21);
    FTracer->setFixedSize(65, 22);
    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(Gauche, Haut, Droite, Bas);
    rangee->setSpacing(0);
    rangee->addWidget(FLibelle, 0, Qt::AlignTop);
    rangee->addSpacing(10);
    rangee->addWidget(FEdit, 1, Qt::AlignTop);
    rangee->addSpacing(8);
    rangee->addWidget(FTracer, 0, Qt::AlignTop);

    FEdit->setText(QString::fromStdString(FModele.F().Saisie));
    connect(FEdit, &QLineEdit::textChanged, this, [this](const QString& texte) {
        FModele.SetSaisie(FModele.F().Id, texte.toStdString());
    });
    connect(FEdit, &QLineEdit::returnPressed, this, &TZoneFormule::Trace);
    connect(FTracer, &QPushButton::clicked, this, &TZoneFormule::Trace);
    FAbonnement = FModele.Ecoute([this](const TChangement& c) { Notifie(c); });
}

TZoneFormule::~TZoneFormule() {
    FAbonnement.Arrete();
    FEdit->disconnect(this);
}

void TZoneFormule::Notifie(const TChangement& c) {
    // The model's text when it comes from elsewhere (the settings, a session file); a text typed
    // here stays as typed, even beyond the 255 characters the model keeps.
    if (c.Touche(ChangeSaisie | ChangeCompilation) &&
        (c.Fonction == FModele.F().Id || c.Fonction == 0)) {
        const QList<uint> points = FEdit->text().toUcs4();
        const QString lu = QString::fromUcs4(
            reinterpret_cast<const char32_t*>(points.constData()),
            std::min<qsizetype>(points.size(), static_cast<qsizetype>(LongueurMaxTexte)));
        if (lu.toStdString() != FModele.F().Saisie) {
            FEdit->setText(QString::fromStdString(FModele.F().Saisie));
        }
    }
}

void TZoneFormule::Trace() {
    FModele.SetSaisie(FModele.F().Id, FEdit->text().toStdString());
    if (!FModele.Trace(FModele.F().Id).Reussie()) {
        SignaleErreur();
    }
}

void TZoneFormule::SignaleErreur() {
    const TResultatCompilation resultat = FModele.F().Resultat;
    if (resultat.Reussie()) {
        return;
    }
    // The plane shows no curve before the message is read, and the labels no value of a
    // formula that is no longer held.
    emit MessageImminent();
    if (SignaleErreurCompilation(FModele, *FEdit, resultat) == TSuiteErreur::ParametresCrees) {
        emit ParametresCrees();
        // Every formula was compiled again: f may still fail (another word).
        if (!FModele.F().Resultat.Reussie()) {
            SignaleErreur();
        }
    }
}
