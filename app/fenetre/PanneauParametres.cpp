#include "app/fenetre/PanneauParametres.h"

#include "app/fenetre/DockEtude.h"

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

int Positions(const TParametre& P) {
    const double n = std::round((P.Maximum - P.Minimum) / P.Pas);
    return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(PositionsCurseurMax)));
}

} // namespace

TPanneauParametres::TPanneauParametres(QWidget* parent)
    : QGroupBox(QStringLiteral("Param\u00E8tres"), parent), FGrille(new QGridLayout(this)),
      FAnimation(new QVariantAnimation(this)) {
    FAnimation->setDuration(DureeAnimationMs);
    setVisible(false);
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

void TPanneauParametres::SetParametres(const TListeParametres& liste) {
    FAnimation->stop();
    FAnimation->disconnect(this);
    for (QWidget* controle : FControles) {
        controle->deleteLater();
    }
    FControles.clear();
    FLignes.clear();
    FListe = liste;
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
        connect(ligne.curseur, &QSlider::sliderReleased, this,
                [this, nom] { emit ValeurReposee(nom); });
        connect(ligne.editValeur, &QLineEdit::editingFinished, this,
                [this, nom] { ValeurSaisie(nom); });
        for (QLineEdit* borne : {ligne.editMin, ligne.editMax, ligne.editPas}) {
            connect(borne, &QLineEdit::editingFinished, this, [this, nom] { BornesSaisies(nom); });
        }
        connect(ligne.boutonAnimer, &QPushButton::clicked, this, [this, nom] { Animer(nom); });
        connect(ligne.boutonRetirer, &QPushButton::clicked, this,
                [this, nom] { emit RetraitDemande(nom); });
        FLignes.push_back(ligne);
        ++rang;
    }
    MontreValeurs(liste);
    setVisible(!liste.Parametres().empty());
}

void TPanneauParametres::PlaceCurseur(const TLigneParametre& ligne, const TParametre& p) {
    FPlacement = true;
    ligne.curseur->setRange(0, Positions(p));
    ligne.curseur->setValue(static_cast<int>(
        std::round((p.Valeur - p.Minimum) / (p.Maximum - p.Minimum) * Positions(p))));
    FPlacement = false;
}

void TPanneauParametres::MontreValeurs(const TListeParametres& liste) {
    FListe = liste;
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
    const TParametre* p = FListe.Cherche(nom);
    const TLigneParametre* ligne = Ligne(nom);
    if (FPlacement || p == nullptr || ligne == nullptr) {
        return;
    }
    const int n = Positions(*p);
    const double valeur =
        position >= n ? p->Maximum : p->Minimum + (p->Maximum - p->Minimum) * position / n;
    FListe.SetValeur(nom, valeur);
    ligne->editValeur->setText(Texte(valeur));
    emit ValeurChangee(nom, valeur);
    // A move by the keyboard or a click on the groove ends there.
    if (!ligne->curseur->isSliderDown() && !Anime()) {
        emit ValeurReposee(nom);
    }
}

void TPanneauParametres::ValeurSaisie(char nom) {
    const TLigneParametre* ligne = Ligne(nom);
    const TParametre* p = FListe.Cherche(nom);
    if (ligne == nullptr || p == nullptr) {
        return;
    }
    const std::optional<double> lue = LitNombrePanneau(ligne->editValeur->text());
    if (!lue || *lue == p->Valeur) {
        ligne->editValeur->setText(Texte(p->Valeur));
        return;
    }
    FListe.SetValeur(nom, *lue);
    PlaceCurseur(*ligne, *FListe.Cherche(nom));
    emit ValeurChangee(nom, *lue);
    emit ValeurReposee(nom);
}

void TPanneauParametres::BornesSaisies(char nom) {
    const TLigneParametre* ligne = Ligne(nom);
    const TParametre* p = FListe.Cherche(nom);
    if (ligne == nullptr || p == nullptr) {
        return;
    }
    const std::optional<double> min = LitNombrePanneau(ligne->editMin->text());
    const std::optional<double> max = LitNombrePanneau(ligne->editMax->text());
    const std::optional<double> pas = LitNombrePanneau(ligne->editPas->text());
    if (min && max && (*min != p->Minimum || *max != p->Maximum) &&
        FListe.SetBornes(nom, *min, *max) == TRefusParametre::Aucun) {
        emit BornesChangees(nom, *min, *max);
    }
    if (pas && *pas != p->Pas && FListe.SetPas(nom, *pas) == TRefusParametre::Aucun) {
        emit PasChange(nom, *pas);
    }
    MontreValeurs(FListe);
}

void TPanneauParametres::Animer(char nom) {
    const TParametre* p = FListe.Cherche(nom);
    if (p == nullptr) {
        return;
    }
    FAnimation->stop();
    FAnimation->disconnect(this);
    FAnimation->setStartValue(p->Minimum);
    FAnimation->setEndValue(p->Maximum);
    connect(FAnimation, &QVariantAnimation::valueChanged, this, [this, nom](const QVariant& v) {
        const TLigneParametre* ligne = Ligne(nom);
        if (ligne == nullptr) {
            return;
        }
        FListe.SetValeur(nom, v.toDouble());
        ligne->editValeur->setText(Texte(v.toDouble()));
        PlaceCurseur(*ligne, *FListe.Cherche(nom));
        emit ValeurChangee(nom, v.toDouble());
    });
    connect(FAnimation, &QVariantAnimation::finished, this,
            [this, nom] { emit ValeurReposee(nom); });
    FAnimation->start();
}
