#include "app/fenetre/PanneauParametres.h"

#include "app/fenetre/DockEtude.h"
#include "engine/Entier.h"
#include "platform/Aide.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// A value as the boxes show it: at most 6 decimals, no trailing zeros.
QString Texte(double Valeur) {
    QString texte = QString::number(Valeur, 'f', 6);
    while (texte.contains('.') && (texte.endsWith('0') || texte.endsWith('.'))) {
        texte.chop(1);
    }
    return texte == "-0" ? QStringLiteral("0") : texte;
}

// In halves throughout: the bounds may lie further apart than the largest double, and halving
// changes no bit of the ratios otherwise.
int Positions(const TParametre& P) {
    const double n = (P.Maximum / 2 - P.Minimum / 2) / P.Pas * 2;
    return std::clamp(ArrondiBorne<int>(n), 1, PositionsCurseurMax);
}

// Where V lies between the bounds, from 0 to 1.
double Fraction(double V, const TParametre& P) {
    return (V / 2 - P.Minimum / 2) / (P.Maximum / 2 - P.Minimum / 2);
}

} // namespace

TPanneauParametres::TPanneauParametres(TModele& modele, QWidget* parent)
    : QGroupBox(QStringLiteral("Param\u00E8tres"), parent), FModele(modele),
      FGrille(new QGridLayout(this)), FAnimation(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("panneauParametres"));
    FAnimation->setDuration(DureeAnimationMs);
    setVisible(false);
    FAbonnement = FModele.Ecoute([this](const TChangement& c) { Notifie(c); });
    Reconstruit();
}

TPanneauParametres::~TPanneauParametres() {
    FAbonnement.Arrete();
    FAnimation->stop();
    for (QWidget* controle : FControles) {
        controle->disconnect(this);
    }
}

void TPanneauParametres::Notifie(const TChangement& c) {
    if (c.Touche(ChangeParametres)) {
        Reconstruit();
    } else if (c.Touche(ChangeValeurs)) {
        MontreValeurs();
    }
}

const TLigneParametre* TPanneauParametres::Ligne(char nom) const {
    for (const TLigneParametre& ligne : FLignes) {
        if (ligne.Nom == nom) {
            return &ligne;
        }
    }
    return nullptr;
}

bool TPanneauParametres::Anime() const {
    return FAnimation->state() == QAbstractAnimation::Running;
}

void TPanneauParametres::Reconstruit() {
    FAnimation->stop();
    FAnimation->disconnect(this);
    for (QWidget* controle : FControles) {
        controle->disconnect(this);
        controle->deleteLater();
        controle->hide();
    }
    FControles.clear();
    FLignes.clear();
    const TListeParametres& liste = FModele.Parametres();
    int rang = 0;
    for (const TParametre& p : liste.Parametres()) {
        const char nom = p.Nom;
        const QString lettre = QString(QChar(nom)).toLower();
        auto* libelle = new QLabel(lettre + QStringLiteral(" ="), this);
        TLigneParametre ligne{nom,
                              new QLineEdit(this),
                              new QSlider(Qt::Horizontal, this),
                              new QLineEdit(this),
                              new QLineEdit(this),
                              new QLineEdit(this),
                              new QPushButton(QStringLiteral("Animer"), this),
                              new QPushButton(QStringLiteral("Retirer"), this)};
        auto* lblMin = new QLabel(QStringLiteral("min"), this);
        auto* lblMax = new QLabel(QStringLiteral("max"), this);
        auto* lblPas = new QLabel(QStringLiteral("pas"), this);
        ligne.editValeur->setObjectName("editValeur" + lettre);
        ligne.curseur->setObjectName("curseur" + lettre);
        ligne.boutonRetirer->setToolTip(QStringLiteral("Retirer le param\u00E8tre ") + lettre);
        for (QLineEdit* boite : {ligne.editValeur, ligne.editMin, ligne.editMax, ligne.editPas}) {
            boite->setMaximumWidth(60);
        }
        FGrille->addWidget(libelle, 2 * rang, 0);
        FGrille->addWidget(ligne.editValeur, 2 * rang, 1);
        FGrille->addWidget(ligne.curseur, 2 * rang, 2, 1, 3);
        FGrille->addWidget(ligne.boutonAnimer, 2 * rang, 5);
        FGrille->addWidget(ligne.boutonRetirer, 2 * rang, 6);
        FGrille->addWidget(lblMin, 2 * rang + 1, 1);
        FGrille->addWidget(ligne.editMin, 2 * rang + 1, 2);
        FGrille->addWidget(lblMax, 2 * rang + 1, 3);
        FGrille->addWidget(ligne.editMax, 2 * rang + 1, 4);
        FGrille->addWidget(lblPas, 2 * rang + 1, 5);
        FGrille->addWidget(ligne.editPas, 2 * rang + 1, 6);
        FControles.insert(FControles.end(),
                          {libelle, ligne.editValeur, ligne.curseur, ligne.editMin, ligne.editMax,
                           ligne.editPas, ligne.boutonAnimer, ligne.boutonRetirer, lblMin, lblMax,
                           lblPas});
        connect(ligne.curseur, &QSlider::valueChanged, this,
                [this, nom](int position) { CurseurBouge(nom, position); });
        connect(ligne.curseur, &QSlider::sliderReleased, this, [this] {
            if (!Anime()) {
                FModele.FinMouvement();
            }
        });
        connect(ligne.editValeur, &QLineEdit::editingFinished, this,
                [this, nom] { ValeurSaisie(nom); });
        for (QLineEdit* borne : {ligne.editMin, ligne.editMax, ligne.editPas}) {
            connect(borne, &QLineEdit::editingFinished, this, [this, nom] { BornesSaisies(nom); });
        }
        connect(ligne.boutonAnimer, &QPushButton::clicked, this, [this, nom] { Animer(nom); });
        connect(ligne.boutonRetirer, &QPushButton::clicked, this, [this, nom] {
            FModele.RetireParametre(nom);
            emit ParametreRetire(nom);
        });
        FLignes.push_back(ligne);
        ++rang;
    }
    MontreValeurs();
    setVisible(!liste.Parametres().empty());
}

void TPanneauParametres::PlaceCurseur(const TLigneParametre& ligne, const TParametre& p) {
    FPlacement = true;
    ligne.curseur->setRange(0, Positions(p));
    ligne.curseur->setValue(ArrondiBorne<int>(Fraction(p.Valeur, p) * Positions(p)));
    FPlacement = false;
}

void TPanneauParametres::MontreValeurs() {
    const TListeParametres& liste = FModele.Parametres();
    for (const TLigneParametre& ligne : FLignes) {
        const TParametre* p = liste.Cherche(ligne.Nom);
        if (p == nullptr) {
            continue;
        }
        ligne.editValeur->setText(Texte(p->Valeur));
        ligne.editMin->setText(Texte(p->Minimum));
        ligne.editMax->setText(Texte(p->Maximum));
        ligne.editPas->setText(Texte(p->Pas));
        if (!ligne.curseur->isSliderDown()) {
            PlaceCurseur(ligne, *p);
        }
    }
}

void TPanneauParametres::CurseurBouge(char nom, int position) {
    const TParametre* p = FModele.Parametres().Cherche(nom);
    const TLigneParametre* ligne = Ligne(nom);
    if (FPlacement || p == nullptr || ligne == nullptr) {
        return;
    }
    const int n = Positions(*p);
    const double valeur =
        position >= n ? p->Maximum : std::lerp(p->Minimum, p->Maximum, double(position) / n);
    // A move by the keyboard or a click on the groove ends there.
    const bool enMouvement = ligne->curseur->isSliderDown() || Anime();
    FModele.SetValeurParametre(nom, valeur, true);
    if (!enMouvement) {
        FModele.FinMouvement();
    }
}

void TPanneauParametres::ValeurSaisie(char nom) {
    const TLigneParametre* ligne = Ligne(nom);
    const TParametre* p = FModele.Parametres().Cherche(nom);
    if (ligne == nullptr || p == nullptr) {
        return;
    }
    const std::optional<double> lue = LitNombrePanneau(ligne->editValeur->text());
    if (!lue || *lue == p->Valeur) {
        ligne->editValeur->setText(Texte(p->Valeur));
        return;
    }
    FModele.SetValeurParametre(nom, *lue);
}

void TPanneauParametres::BornesSaisies(char nom) {
    const TLigneParametre* ligne = Ligne(nom);
    const TParametre* p = FModele.Parametres().Cherche(nom);
    if (ligne == nullptr || p == nullptr) {
        return;
    }
    const std::optional<double> min = LitNombrePanneau(ligne->editMin->text());
    const std::optional<double> max = LitNombrePanneau(ligne->editMax->text());
    const std::optional<double> pas = LitNombrePanneau(ligne->editPas->text());
    const TParametre avant = *p;
    if (min && max && (*min != avant.Minimum || *max != avant.Maximum)) {
        FModele.SetBornesParametre(nom, *min, *max);
    }
    if (pas && *pas != avant.Pas) {
        FModele.SetPasParametre(nom, *pas);
    }
    // A refused text gives back the values held.
    MontreValeurs();
}

void TPanneauParametres::Animer(char nom) {
    const TParametre* p = FModele.Parametres().Cherche(nom);
    if (p == nullptr) {
        return;
    }
    FAnimation->stop();
    FAnimation->disconnect(this);
    // From 0 to 1 between the bounds: Maximum - Minimum may lie past the doubles.
    FAnimation->setStartValue(0.0);
    FAnimation->setEndValue(1.0);
    connect(FAnimation, &QVariantAnimation::valueChanged, this, [this, nom](const QVariant& v) {
        const TLigneParametre* ligne = Ligne(nom);
        const TParametre* courant = FModele.Parametres().Cherche(nom);
        if (ligne == nullptr || courant == nullptr) {
            return;
        }
        FModele.SetValeurParametre(nom, std::lerp(courant->Minimum, courant->Maximum, v.toDouble()),
                                   true);
    });
    connect(FAnimation, &QVariantAnimation::finished, this, [this] { FModele.FinMouvement(); });
    FAnimation->start();
}
