/*
 * Ties a grid of controls to the model's parameters in both directions. What the user does ends in
 * a setter of the model, and what the model announces comes back through Notifie, which either
 * remakes the rows or refreshes their contents. Rows are disposable, so handlers carry only the
 * parameter's letter and look up row and parameter afresh, while animations are kept by letter
 * across rebuilds. FPlacement tells sliders moved by the program from those moved by the user, and
 * FinSiImmobile ends the model's motion once no slider is held and no animation runs.
 */
#include "app/fenetre/PanneauParametres.h"

#include "app/fenetre/DockEtude.h"
#include "engine/Entier.h"
#include "platform/Aide.h"
#include "platform/BoiteMessage.h"
#include "platform/Cp1252.h"
#include "platform/FormatFloat.h"
#include "platform/Regional.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// A value as the boxes show it: at most 6 decimals, no trailing zeros, the regional separator.
QString Texte(double Valeur) {
    const QString texte = DepuisCp1252(FormatFloat("0.######", Valeur, SeparateurDecimal()));
    // A tiny negative value such as -0.0000001 can round to "-0"; it is shown as a plain 0.
    return texte == QStringLiteral("-0") ? QStringLiteral("0") : texte;
}

// A box still showing the value held keeps it: its text may round it (six decimals).
std::optional<double> LuOuTenu(const QLineEdit* Boite, double Tenu) {
    // A held 1/3 shows as 0.333333; parsing that text back would replace it by the rounded number
    // merely because the box lost the focus.
    return Boite->text() == Texte(Tenu) ? std::optional<double>(Tenu)
                                        : LitNombrePanneau(Boite->text());
}

const QString TexteAnimer = QStringLiteral("Animer");
const QString TexteArreter = QStringLiteral("Arr\u00EAter");

} // namespace

// FGrille is built from FContenu, so FContenu must stay declared before it in the class: members
// initialise in declaration order. FContenu starts without a parent because setWidget later gives
// it to the scroll area.
TPanneauParametres::TPanneauParametres(TModele& modele, QWidget* parent)
    : QGroupBox(QStringLiteral("Param\u00E8tres"), parent), FModele(modele),
      FDefilement(new QScrollArea(this)), FContenu(new QWidget),
      FGrille(new QGridLayout(FContenu)) {
    setObjectName(QStringLiteral("panneauParametres"));
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(2, 2, 2, 2);
    FGrille->setContentsMargins(0, 0, 0, 0);
    FDefilement->setObjectName(QStringLiteral("defilementParametres"));
    FDefilement->setWidget(FContenu);
    FDefilement->setWidgetResizable(true);
    FDefilement->setFrameShape(QFrame::NoFrame);
    FDefilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FDefilement->setFocusPolicy(Qt::NoFocus);
    colonne->addWidget(FDefilement);
    setVisible(false);
    FAbonnement = FModele.Ecoute([this](const TChangement& c) { Notifie(c); });
    Reconstruit();
}

// The child widgets are deleted by the base destructor, after this class's own members are gone. A
// signal emitted then, such as editingFinished from a box losing the focus, would run a lambda on
// destroyed rows, so every link is cut here first.
TPanneauParametres::~TPanneauParametres() {
    FAbonnement.Arrete();
    for (const auto& [nom, animation] : FAnimations) {
        animation->stop();
        animation->disconnect(this);
    }
    for (QWidget* controle : FControles) {
        controle->disconnect(this);
    }
}

// ChangeParametres is tested first because Reconstruit already ends by showing the values.
void TPanneauParametres::Notifie(const TChangement& c) {
    if (c.Touche(ChangeParametres)) {
        Reconstruit();
    } else if (c.Touche(ChangeValeurs)) {
        MontreValeurs();
    }
}

// The pointer leads into FLignes and holds only until the next rebuild; nullptr when no row has
// that letter.
const TLigneParametre* TPanneauParametres::Ligne(char nom) const {
    for (const TLigneParametre& ligne : FLignes) {
        if (ligne.Nom == nom) {
            return &ligne;
        }
    }
    return nullptr;
}

// A stopped or finished animation stays in the map for reuse, so its presence proves nothing and
// the state is what counts.
bool TPanneauParametres::Anime(char nom) const {
    const auto trouvee = FAnimations.find(nom);
    return trouvee != FAnimations.end() && trouvee->second->state() == QAbstractAnimation::Running;
}

bool TPanneauParametres::Anime() const {
    return std::any_of(FAnimations.begin(), FAnimations.end(), [](const auto& a) {
        return a.second->state() == QAbstractAnimation::Running;
    });
}

// These are the controls of the present rows; the list must be asked for again after
// LignesReconstruites.
QList<QWidget*> TPanneauParametres::OrdreTabulation() const {
    QList<QWidget*> ordre;
    for (const TLigneParametre& l : FLignes) {
        ordre << l.editValeur << l.curseur << l.boutonAnimer << l.boutonRetirer << l.editMin
              << l.editMax << l.editPas;
    }
    return ordre;
}

void TPanneauParametres::Reconstruit() {
    // The animations of parameters that are gone stop; the others go on in the new rows.
    const TListeParametres& liste = FModele.Parametres();
    // Only an animation that was running leaves a motion to end; an idle one goes without further
    // notice.
    bool arretee = false;
    for (auto a = FAnimations.begin(); a != FAnimations.end();) {
        if (liste.Cherche(a->first) == nullptr) {
            arretee = arretee || a->second->state() == QAbstractAnimation::Running;
            a->second->stop();
            a->second->deleteLater();
            a = FAnimations.erase(a);
        } else {
            ++a;
        }
    }
    if (arretee) {
        // The motion it made ends once this change has been told to every view.
        QMetaObject::invokeMethod(
            this, [this] { FinSiImmobile(); }, Qt::QueuedConnection);
    }
    for (QWidget* controle : FControles) {
        // Cut off before being hidden: hiding a box that has the focus can make it emit
        // editingFinished, which would enter ValeurSaisie in the middle of the rebuild.
        // deleteLater is needed because a click on "Retirer" can lead here while that very button
        // is still emitting.
        controle->disconnect(this);
        FGrille->removeWidget(controle);
        controle->deleteLater();
        controle->hide();
    }
    FControles.clear();
    FLignes.clear();
    int rang = 0;
    for (const TParametre& p : liste.Parametres()) {
        // Copied, because the lambdas below outlive this pass and must not refer to p, which
        // belongs to the model's list.
        const char nom = p.Nom;
        const QString lettre = QString(QChar(nom)).toLower();
        auto* libelle = new QLabel(lettre + QStringLiteral(" ="), FContenu);
        // The order must follow the fields of TLigneParametre: value, slider, minimum, maximum,
        // step, then the two buttons. Swapped boxes would still compile. The caption is taken from
        // Anime because a running animation outlives its old button.
        TLigneParametre ligne{nom,
                              new QLineEdit(FContenu),
                              new QSlider(Qt::Horizontal, FContenu),
                              new QLineEdit(FContenu),
                              new QLineEdit(FContenu),
                              new QLineEdit(FContenu),
                              new QPushButton(Anime(nom) ? TexteArreter : TexteAnimer, FContenu),
                              new QPushButton(QStringLiteral("Retirer"), FContenu)};
        auto* lblMin = new QLabel(QStringLiteral("min"), FContenu);
        auto* lblMax = new QLabel(QStringLiteral("max"), FContenu);
        auto* lblPas = new QLabel(QStringLiteral("pas"), FContenu);
        libelle->setBuddy(ligne.editValeur);
        lblMin->setBuddy(ligne.editMin);
        lblMax->setBuddy(ligne.editMax);
        lblPas->setBuddy(ligne.editPas);
        ligne.editValeur->setObjectName("editValeur" + lettre);
        ligne.curseur->setObjectName("curseur" + lettre);
        ligne.editValeur->setAccessibleName(QStringLiteral("Valeur de ") + lettre);
        ligne.curseur->setAccessibleName(QStringLiteral("Curseur de ") + lettre);
        ligne.editMin->setAccessibleName(QStringLiteral("Minimum de ") + lettre);
        ligne.editMax->setAccessibleName(QStringLiteral("Maximum de ") + lettre);
        ligne.editPas->setAccessibleName(QStringLiteral("Pas de ") + lettre);
        ligne.boutonAnimer->setAccessibleName(QStringLiteral("Animer ") + lettre);
        ligne.boutonRetirer->setAccessibleName(QStringLiteral("Retirer le param\u00E8tre ") +
                                               lettre);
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
        // Labels included: a widget left out of this list would stay on the grid after the next
        // rebuild.
        FControles.insert(FControles.end(),
                          {libelle, ligne.editValeur, ligne.curseur, ligne.editMin, ligne.editMax,
                           ligne.editPas, ligne.boutonAnimer, ligne.boutonRetirer, lblMin, lblMax,
                           lblPas});
        connect(ligne.curseur, &QSlider::valueChanged, this,
                [this, nom](int position) { CurseurBouge(nom, position); });
        // While the slider is held, CurseurBouge leaves the motion open; the release closes it,
        // the slider being no longer down when this signal comes.
        connect(ligne.curseur, &QSlider::sliderReleased, this, [this] { FinSiImmobile(); });
        connect(ligne.editValeur, &QLineEdit::editingFinished, this,
                [this, nom] { ValeurSaisie(nom); });
        for (QLineEdit* borne : {ligne.editMin, ligne.editMax, ligne.editPas}) {
            connect(borne, &QLineEdit::editingFinished, this, [this, nom] { BornesSaisies(nom); });
        }
        connect(ligne.boutonAnimer, &QPushButton::clicked, this, [this, nom] { Animer(nom); });
        connect(ligne.boutonRetirer, &QPushButton::clicked, this, [this, nom] {
            // The removal comes before the signal, so that listeners look at the model after the
            // change.
            FModele.RetireParametre(nom);
            emit ParametreRetire(nom);
        });
        FLignes.push_back(ligne);
        ++rang;
    }
    // Until this call the new boxes are empty and the sliders keep their default range.
    MontreValeurs();
    // Two parameters in view, the others a scroll away: one parameter is its two rows.
    const int vus = std::min<int>(static_cast<int>(FLignes.size()), ParametresVisibles);
    int hauteur = 0;
    if (vus > 0) {
        const TLigneParametre& l = FLignes.front();
        const auto haute = [](std::initializer_list<QWidget*> rangee) {
            int h = 0;
            for (QWidget* w : rangee) {
                h = std::max(h, w->sizeHint().height());
            }
            return h;
        };
        // With lines of 24 and 22 pixels and a spacing of 6, a parameter takes 52; two in view
        // take 2 * 52 + 6 = 110. With no parameter the height stays 0.
        const int parametre = haute({l.editValeur, l.curseur, l.boutonAnimer, l.boutonRetirer}) +
                              FGrille->verticalSpacing() + haute({l.editMin, l.editMax, l.editPas});
        hauteur = vus * parametre + (vus - 1) * FGrille->verticalSpacing();
    }
    FDefilement->setFixedHeight(hauteur);
    setVisible(!liste.Parametres().empty());
    // Emitted last, when the rows are filled and the group is sized and shown or hidden.
    emit LignesReconstruites();
}

void TPanneauParametres::PlaceCurseur(const TLigneParametre& ligne, const TParametre& p) {
    // Both setRange and setValue can emit valueChanged; without the flag CurseurBouge would take
    // it for the user's move, stop the animation and write a value derived from a whole slider
    // position over the exact one.
    FPlacement = true;
    // The range goes first, since setValue clamps to the range in force.
    ligne.curseur->setRange(0, PositionsParametre(p));
    ligne.curseur->setValue(PositionDeLaValeur(p, p.Valeur));
    FPlacement = false;
}

// Writing the boxes cannot loop back into the handlers: setText does not emit editingFinished.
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
        // A slider in the user's hand is left alone, or it would be pulled from under the mouse.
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
    // The user takes the slider from its animation.
    if (Anime(nom)) {
        // Stopped before the new value is written, otherwise the next tick would overwrite it.
        // stop() does not emit finished, so the caption is updated here.
        FAnimations.at(nom)->stop();
        MontreBoutonAnimer(nom);
    }
    // ligne is used again below, so this relies on a change of value refreshing the rows rather
    // than remaking them.
    FModele.SetValeurParametre(nom, ValeurALaPosition(*p, position), true);
    // A move by the keyboard or a click on the groove ends there.
    if (!ligne->curseur->isSliderDown()) {
        FinSiImmobile();
    }
}

// Called wherever a movement may have ended. If two parameters are animated and one finishes, the
// other still runs and the motion goes on until it too stops.
void TPanneauParametres::FinSiImmobile() {
    const bool tenu = std::any_of(FLignes.begin(), FLignes.end(), [](const TLigneParametre& l) {
        return l.curseur->isSliderDown();
    });
    if (!tenu && !Anime()) {
        FModele.FinMouvement();
    }
}

void TPanneauParametres::ValeurSaisie(char nom) {
    const TLigneParametre* ligne = Ligne(nom);
    const TParametre* p = FModele.Parametres().Cherche(nom);
    if (ligne == nullptr || p == nullptr) {
        return;
    }
    const std::optional<double> lue = LuOuTenu(ligne->editValeur, p->Valeur);
    // An unreadable text gives way to the held value, and an equal one is rewritten in the usual
    // form: 2.50 typed over a held 2.5 loses its last zero. The model is not touched in either
    // case.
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
    // A copy, since the setters below may change what p points to. All three boxes are also read
    // before the first setter, whose notification can rewrite them through MontreValeurs.
    const TParametre avant = *p;
    const std::optional<double> min = LuOuTenu(ligne->editMin, avant.Minimum);
    const std::optional<double> max = LuOuTenu(ligne->editMax, avant.Maximum);
    const std::optional<double> pas = LuOuTenu(ligne->editPas, avant.Pas);
    // A text that does not parse sets no refusal: its box simply returns to the held value.
    TRefusParametre refus = TRefusParametre::Aucun;
    // The bounds are passed as a pair, and only if both texts were read.
    if (min && max && (*min != avant.Minimum || *max != avant.Maximum)) {
        refus = FModele.SetBornesParametre(nom, *min, *max);
    }
    // The step is tried only when the bounds were not refused, so the first refusal is the one
    // reported.
    if (pas && *pas != avant.Pas && refus == TRefusParametre::Aucun) {
        refus = FModele.SetPasParametre(nom, *pas);
    }
    // A refused text gives back the values held, and says why.
    MontreValeurs();
    // The boxes already show the held values when the message opens, so an editingFinished caused
    // by the loss of focus finds nothing to change.
    if (refus != TRefusParametre::Aucun) {
        MessageAvertissement(QString::fromStdString(MessageRefus(refus)));
    }
}

// The caption follows the animation's state, so this must come after start or stop.
void TPanneauParametres::MontreBoutonAnimer(char nom) {
    if (const TLigneParametre* ligne = Ligne(nom)) {
        ligne->boutonAnimer->setText(Anime(nom) ? TexteArreter : TexteAnimer);
    }
}

void TPanneauParametres::Animer(char nom) {
    if (FModele.Parametres().Cherche(nom) == nullptr) {
        return;
    }
    if (Anime(nom)) {
        // Stopped where it is.
        FAnimations.at(nom)->stop();
        MontreBoutonAnimer(nom);
        FinSiImmobile();
        return;
    }
    // A reference into the map: a new letter gets a null entry, filled just below. Later runs
    // reuse the object, so its signals are connected once.
    QVariantAnimation*& animation = FAnimations[nom];
    if (animation == nullptr) {
        animation = new QVariantAnimation(this);
        animation->setDuration(DureeAnimationMs);
        // The animation carries a progress from 0 to 1 rather than values of the parameter, so
        // bounds or a step changed during the run count from the next tick.
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        // From the minimum to the maximum, one step of the parameter at a time.
        connect(animation, &QVariantAnimation::valueChanged, this, [this, nom](const QVariant& t) {
            const TParametre* p = FModele.Parametres().Cherche(nom);
            if (p == nullptr || !Anime(nom)) {
                return;
            }
            const int n = PositionsParametre(*p);
            // With n = 20, a progress of 0.25, reached after 1250 ms, gives position 5.
            const int position = ArrondiBorne<int>(std::clamp(t.toDouble(), 0.0, 1.0) * n);
            FModele.SetValeurParametre(nom, ValeurALaPosition(*p, position), true);
        });
        connect(animation, &QVariantAnimation::finished, this,
                [this, nom] { AnimationFinie(nom); });
    }
    // Placed at the minimum before the start, whatever value the parameter had; the lookup was
    // checked at the top.
    FModele.SetValeurParametre(nom, FModele.Parametres().Cherche(nom)->Minimum, true);
    animation->start();
    MontreBoutonAnimer(nom);
}

// The maximum is written outright, so the run ends on it whatever the last tick gave. The
// animation is already stopped when finished arrives, so the caption returns to "Animer" and the
// motion can end.
void TPanneauParametres::AnimationFinie(char nom) {
    if (const TParametre* p = FModele.Parametres().Cherche(nom)) {
        FModele.SetValeurParametre(nom, p->Maximum, true);
    }
    MontreBoutonAnimer(nom);
    FinSiImmobile();
}
