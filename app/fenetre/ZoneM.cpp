#include "app/fenetre/ZoneM.h"

#include "app/dessin/Libelles.h"
#include "app/modele/Etudes.h"
#include "platform/BoiteMessage.h"
#include "platform/Regional.h"
#include "platform/SpinButton.h"
#include "platform/Typographie.h"
#include "ui_ZoneM.h"

#include <QFontMetrics>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

constexpr double PasXm = 0.05;
// What the zone shows of the model.
constexpr std::uint32_t ChangeValeursM = ChangeCompilation | ChangeParametres | ChangeValeurs |
                                         ChangeXm | ChangeFonctionM | ChangeTangente | ChangeListe |
                                         ChangeMouvement;
// The widest value the classroom look must hold whole: a tangent's equation with six decimals.
const QString ReferenceLargeur = QStringLiteral("y = -0,888889x + 88,888889");

// A label that sizes itself to its text follows each new caption. The labels are the texts of
// --image, written here with the spaces of French typography.
void Ecrit(QLabel* libelle, const std::string& texte) {
    const QString nouveau = QString::fromStdString(EspacesFines(texte));
    if (libelle->text() == nouveau) {
        return;
    }
    libelle->setText(nouveau);
    if (libelle->property("AutoSize").toBool()) {
        libelle->adjustSize();
    }
}

// The labels of values (their names begin with "lbl"), which the classroom look enlarges.
bool EstValeur(const QLabel* libelle) {
    return libelle->objectName().startsWith(QLatin1String("lbl"));
}

} // namespace

TZoneM::TZoneM(TModele& modele, TServiceEtudes& service, QWidget* parent)
    : QFrame(parent), FModele(modele), FService(service), FUi(std::make_unique<Ui::ZoneM>()),
      FLibelles([this] { EcritLibelles(); }, this) {
    FUi->setupUi(this);
    // Names for a screen reader: the box and the arrows by their captions.
    FUi->panelXm->setBuddy(FUi->editXm);
    FUi->editXm->setAccessibleName(QStringLiteral("xM"));
    FUi->editXm->setAccessibleDescription(QStringLiteral("Abscisse du point M"));
    FUi->Label3->setBuddy(FUi->spinXm);
    FUi->spinXm->setAccessibleName(QStringLiteral("Modification de xM"));
    FUi->spinXm->setAccessibleDescription(
        QStringLiteral("Les fl\u00E8ches haut et bas d\u00E9placent M de 0") +
        QChar(SeparateurDecimal()) + QStringLiteral("05"));
    FUi->Image1->setAccessibleName(QStringLiteral("Illustration"));
    for (QWidget* controle : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        FDessin.push_back({controle, controle->geometry()});
    }
    connect(FUi->editXm, &QLineEdit::textEdited, this, [this](const QString& texte) {
        FDepuisBoite = true;
        FModele.SetTexteXm(texte.toStdString());
        FDepuisBoite = false;
    });
    connect(FUi->editXm, &QLineEdit::returnPressed, this, &TZoneM::DemandeUtilisateur);
    connect(FUi->spinXm, &TSpinButton::UpClick, this, [this] {
        FModele.DecaleXm(PasXm);
        emit DemandeUtilisateur();
    });
    connect(FUi->spinXm, &TSpinButton::DownClick, this, [this] {
        FModele.DecaleXm(-PasXm);
        emit DemandeUtilisateur();
    });
    connect(FUi->cbTgCalculee, &QCheckBox::toggled, this, [this](bool coche) {
        FModele.SetTangente(coche);
        if (!coche) {
            // At once, before the repaint.
            Ecrit(FUi->lblTgCalculee, PourLaFonction(TexteDeriveeEfface, FModele.FonctionM().Nom));
            Ecrit(FUi->lblEquation, {});
        }
        emit DemandeUtilisateur();
    });
    FAbonnement = FModele.Ecoute([this](const TChangement& c) { Notifie(c); });
    EcritXm();
}

TZoneM::~TZoneM() {
    FAbonnement.Arrete();
    FUi->editXm->disconnect(this);
}

QLineEdit* TZoneM::editXm() const {
    return FUi->editXm;
}
TSpinButton* TZoneM::spinXm() const {
    return FUi->spinXm;
}
QCheckBox* TZoneM::cbTgCalculee() const {
    return FUi->cbTgCalculee;
}
QLabel* TZoneM::lblFxM() const {
    return FUi->lblFxM;
}
QLabel* TZoneM::lblTgCalculee() const {
    return FUi->lblTgCalculee;
}
QLabel* TZoneM::lblEquation() const {
    return FUi->lblEquation;
}
QLabel* TZoneM::Image1() const {
    return FUi->Image1;
}
QFrame* TZoneM::Bevel(int numero) const {
    QFrame* const bevels[] = {FUi->Bevel1, FUi->Bevel2, FUi->Bevel3, FUi->Bevel4};
    return numero >= 1 && numero <= 4 ? bevels[numero - 1] : nullptr;
}

void TZoneM::Notifie(const TChangement& c) {
    if (c.Touche(ChangeXm) && !FDepuisBoite) {
        EcritXm();
    }
    if (c.Touche(ChangeTangente) && FUi->cbTgCalculee->isChecked() != FModele.Tangente()) {
        // The model's value (the settings): not a click of the user.
        const QSignalBlocker bloque(FUi->cbTgCalculee);
        FUi->cbTgCalculee->setChecked(FModele.Tangente());
    }
    if (c.Touche(ChangeAffichage) && FModele.Classe() != FClasse) {
        AppliqueClasse(FModele.Classe());
    }
    if (c.Touche(ChangeValeursM)) {
        FLibelles.Demande(FModele.EnMouvement());
    }
}

void TZoneM::EcritXm() {
    // The box shows the model's xM, unless what it holds already reads as that value.
    const QString texte = FUi->editXm->text();
    const TConversionReel lu = LitReelSaisi(texte.toStdString());
    if (FModele.XmLu() && (lu.Position != 0 || lu.Valeur != FModele.Xm())) {
        FUi->editXm->setText(QString::fromStdString(FModele.TexteXm(SeparateurDecimal())));
    }
}

void TZoneM::Actualise() {
    FLibelles.Demande(FModele.EnMouvement());
}

void TZoneM::ActualiseMaintenant() {
    FLibelles.Execute();
}

void TZoneM::EcritLibelles() {
    const TFonction& fonction = FModele.FonctionM();
    const TValeursM& valeurs = FService.ValeursM();
    const TLibellesPeinture libelles = LibellesM(valeurs, FModele.Xm(), fonction.Nom);
    Ecrit(FUi->lblFxM, libelles.FxM);
    const std::optional<TNombreDerive>& nombre = valeurs.Derivee;
    if (valeurs.Place && nombre && nombre->Gauche && nombre->Droite) {
        // The zone is too narrow for the one-sided limits after "non dérivable": they go on the
        // line below, where the equation of a tangent would be.
        const std::string court =
            TexteNombreDerive({nombre->Genre, nombre->Valeur, {}, {}}, fonction.Nom);
        Ecrit(FUi->lblTgCalculee, court);
        Ecrit(FUi->lblEquation, libelles.Derivee->substr(court.size() + 1));
        return;
    }
    if (libelles.Derivee) {
        Ecrit(FUi->lblTgCalculee, *libelles.Derivee);
    } else {
        // The box unticked: the label keeps its caption, for the function M is on.
        std::string texte = FUi->lblTgCalculee->text().toStdString();
        if (!texte.empty()) {
            texte[0] = fonction.Nom;
            Ecrit(FUi->lblTgCalculee, texte);
        }
    }
    Ecrit(FUi->lblEquation, libelles.Equation);
}

void TZoneM::SignaleXm() {
    if (FMessageEnAttente) {
        return;
    }
    FMessageEnAttente = true;
    // After the repaint and the labels it follows.
    QMetaObject::invokeMethod(
        this,
        [this] {
            ShowMessage(QString::fromUtf8(" Mauvaise \xC3\xA9"
                                          "criture de xM "));
            FMessageEnAttente = false;
        },
        Qt::QueuedConnection);
}

void TZoneM::AppliqueClasse(bool classe) {
    FClasse = classe;
    // The values twice as large.
    for (QLabel* libelle : findChildren<QLabel*>()) {
        const int hauteur = std::abs(libelle->property("FontHeight").toInt());
        if (!EstValeur(libelle) || hauteur == 0) {
            continue;
        }
        QFont police = libelle->font();
        police.setPixelSize(classe ? 2 * hauteur : hauteur);
        libelle->setFont(police);
    }
    for (const TPlace& place : FDessin) {
        place.Controle->setGeometry(place.Geometrie);
    }
    const int avant = FElargissement;
    FElargissement = 0;
    if (classe) {
        DisposeClasse();
    }
    for (QLabel* libelle : findChildren<QLabel*>()) {
        if (EstValeur(libelle)) {
            if (libelle->property("AutoSize").toBool()) {
                libelle->adjustSize();
            }
            libelle->raise();
        }
    }
    setMinimumWidth(minimumWidth() - avant + FElargissement);
    setMaximumWidth(maximumWidth() - avant + FElargissement);
    if (FElargissement != avant) {
        emit LargeurChangee(FElargissement - avant);
    }
}

void TZoneM::DisposeClasse() {
    // From the designed places: the insets of the frames stay, what follows a value is moved by
    // the height of the larger font, and the width grows to hold the widest value whole.
    const QFontMetrics grands(FUi->lblFxM->font());
    const int hauteur = grands.height();
    const QRect editXm = FUi->editXm->geometry();
    const QRect bevel2 = FUi->Bevel2->geometry();
    const QRect bevel3 = FUi->Bevel3->geometry();
    const QRect bevel4 = FUi->Bevel4->geometry();
    const QRect equation = FUi->lblEquation->geometry();
    const int marge = width() - (equation.x() + equation.width()); // right of the values
    const int largeurValeurs = grands.horizontalAdvance(ReferenceLargeur);
    FElargissement = std::max(0, equation.x() + largeurValeurs + marge - width());
    const int cadres = bevel2.width() + FElargissement;

    // The frame of xM: the box, f(xM) under it, then the frame of the spin button.
    const int yFxM = editXm.bottom() + 1;
    FUi->lblFxM->move(FUi->lblFxM->x(), yFxM);
    const int decalage3 = yFxM + hauteur + 1 - bevel3.y();
    for (QWidget* dans : std::initializer_list<QWidget*>{FUi->Bevel3, FUi->spinXm, FUi->Label3}) {
        dans->move(dans->x(), dans->y() + decalage3);
    }
    FUi->Bevel2->setGeometry(bevel2.x(), bevel2.y(), cadres, bevel2.height() + decalage3);

    // The frame of the tangent: the box, f'(xM), its equation, each a line of the larger font.
    const int decalage4 = decalage3;
    for (QWidget* dans : std::initializer_list<QWidget*>{FUi->cbTgCalculee, FUi->lblTgCalculee}) {
        dans->move(dans->x(), dans->y() + decalage4);
    }
    const int yDerivee = FUi->lblTgCalculee->y();
    FUi->lblEquation->setGeometry(equation.x(), yDerivee + hauteur, largeurValeurs, hauteur);
    const int basDessin = bevel4.bottom() - equation.bottom(); // below the equation
    const int bas4 = yDerivee + 2 * hauteur + basDessin;
    FUi->Bevel4->setGeometry(bevel4.x(), bevel4.y() + decalage4, cadres,
                             bas4 - (bevel4.y() + decalage4));

    // The picture below, as far under the tangent's frame as designed.
    const int decalage1 = FUi->Bevel4->geometry().bottom() - bevel4.bottom();
    for (QWidget* dans : std::initializer_list<QWidget*>{FUi->Bevel1, FUi->Image1}) {
        dans->move(dans->x(), dans->y() + decalage1);
    }
}
