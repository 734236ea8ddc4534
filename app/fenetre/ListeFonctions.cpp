/*
 * Shows the model's functions other than f as rows of controls and keeps the two in step. A user's
 * action goes to the model through a lambda that holds the function's id; the model's notice comes
 * back to Notifie, which builds all the rows again when the list itself changed and otherwise
 * refreshes them in place. FLignes only points to the widgets, which belong to their Qt parents. A
 * failed compile is announced by MessageImminent before its box opens, so that the window can
 * prepare.
 */
#include "app/fenetre/ListeFonctions.h"

#include "app/fenetre/ErreurFormule.h"
#include "platform/Aide.h"
#include "platform/BoiteMessage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int ContexteAideFonctions = 110;
constexpr int RangeesVisibles = 2; // beyond, the list scrolls
constexpr int CoteCouleur = 14;    // pixels of the colour's sample

QString Lettre(char nom) {
    return QString(QChar(nom));
}

QIcon Echantillon(TCouleur couleur) {
    QPixmap pixmap(CoteCouleur, CoteCouleur);
    pixmap.fill(QColor(couleur.R, couleur.G, couleur.B));
    return QIcon(pixmap);
}

} // namespace

TListeFonctions::TListeFonctions(TModele& modele, QWidget* parent)
    : QWidget(parent), FModele(modele), FDefilement(new QScrollArea(this)), FContenu(new QWidget),
      FRangees(new QVBoxLayout(FContenu)),
      FAjouter(new QPushButton(QStringLiteral("Ajouter une fonction"), this)) {
    setObjectName(QStringLiteral("listeFonctions"));
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    FRangees->setContentsMargins(0, 0, 0, 0);
    // This stretch keeps the rows at the top: Reconstruit inserts its rows in front of it.
    FRangees->addStretch();
    FDefilement->setWidget(FContenu);
    FDefilement->setWidgetResizable(true);
    FDefilement->setFrameShape(QFrame::NoFrame);
    FDefilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    colonne->addWidget(FDefilement);
    FAjouter->setObjectName(QStringLiteral("boutonAjouterFonction"));
    auto* bas = new QHBoxLayout;
    bas->addWidget(FAjouter);
    bas->addStretch();
    colonne->addLayout(bas);
    FAjouter->setProperty(ProprieteContexteAide, ContexteAideFonctions);
    connect(FAjouter, &QPushButton::clicked, this, [this] { Ajoute(); });
    FAbonnement = FModele.Ecoute([this](const TChangement& c) { Notifie(c); });
    Reconstruit();
}

TListeFonctions::~TListeFonctions() {
    // The rows are child widgets, destroyed by QWidget's destructor after FLignes and the other
    // members are gone. The subscription and the boxes must stop calling this object before that.
    FAbonnement.Arrete();
    for (const TLigneFonction& ligne : FLignes) {
        ligne.Edit->disconnect(this);
    }
}

// The pointer leads into FLignes: it holds only until the next Reconstruit, which empties the
// vector. Null when no row has this name, f's included.
const TLigneFonction* TListeFonctions::Ligne(char nom) const {
    const auto trouvee = std::find_if(FLignes.begin(), FLignes.end(),
                                      [nom](const TLigneFonction& l) { return l.Nom == nom; });
    return trouvee == FLignes.end() ? nullptr : &*trouvee;
}

const TLigneFonction* TListeFonctions::Ajoute() {
    TIdFonction id = 0;
    const TRefusFonction refus = FModele.AjouteFonction({}, 0, &id);
    if (refus != TRefusFonction::Aucun) {
        MessageAvertissement(QString::fromStdString(MessageRefusFonction(refus, 'g')));
        return nullptr;
    }
    // The row is not made here. The model's notice of a changed list makes Reconstruit build it,
    // and it is then looked up by the name the model gave the new function.
    const TLigneFonction* ligne = Ligne(FModele.Fonction(id)->Nom);
    if (ligne != nullptr) {
        FDefilement->ensureWidgetVisible(ligne->Rangee);
        ligne->Edit->setFocus();
    }
    return ligne;
}

void TListeFonctions::Notifie(const TChangement& c) {
    // A rebuild ends with MontreEtat on each row, so the refresh below would do the same work
    // twice.
    if (c.Touche(ChangeListe)) {
        Reconstruit();
        return;
    }
    if (c.Touche(ChangeSaisie | ChangeCompilation | ChangeStyle | ChangeFonctionM |
                 ChangeParametres)) {
        for (const TLigneFonction& ligne : FLignes) {
            MontreEtat(ligne);
        }
    }
}

void TListeFonctions::Reconstruit() {
    // A rebuild can start from a signal of one of these very rows, as when a click on "Retirer"
    // removes the function. The old widgets are therefore deleted later, once that signal has
    // returned; until then they are hidden, and their boxes no longer write to the model.
    for (const TLigneFonction& ligne : FLignes) {
        ligne.Edit->disconnect(this);
        ligne.Rangee->deleteLater();
        ligne.Rangee->hide();
    }
    FLignes.clear();
    for (const TFonction& fonction : FModele.Fonctions()) {
        if (&fonction == &FModele.F()) {
            continue;
        }
        // The lambdas below capture the id, not the function or the row: either may be gone or
        // moved by the time a signal comes.
        const TIdFonction id = fonction.Id;
        const QString nom = Lettre(fonction.Nom);
        const QString capitale = nom.toUpper();
        TLigneFonction ligne;
        ligne.Id = id;
        ligne.Nom = fonction.Nom;
        ligne.Rangee = new QWidget(FContenu);
        auto* grille = new QGridLayout(ligne.Rangee);
        grille->setContentsMargins(0, 0, 0, 0);
        ligne.Libelle = new QLabel(nom + QStringLiteral("(x)="), ligne.Rangee);
        ligne.Edit = new QLineEdit(ligne.Rangee);
        ligne.Edit->setObjectName(QStringLiteral("edit") + capitale);
        ligne.Edit->setMaxLength(LongueurMaxTexte);
        ligne.Tracer = new QPushButton(QStringLiteral("Tracer"), ligne.Rangee);
        ligne.Tracer->setObjectName(QStringLiteral("boutonTracer") + capitale);
        ligne.Afficher = new QCheckBox(QStringLiteral("Afficher"), ligne.Rangee);
        ligne.Afficher->setObjectName(QStringLiteral("afficher") + capitale);
        ligne.Couleur = new QToolButton(ligne.Rangee);
        ligne.Couleur->setObjectName(QStringLiteral("couleur") + capitale);
        ligne.Couleur->setToolTip(QStringLiteral("Couleur de C") + nom);
        ligne.Couleur->setAccessibleName(QStringLiteral("Couleur de C") + nom);
        ligne.PointM = new QCheckBox(QStringLiteral("Point M sur ") + nom, ligne.Rangee);
        ligne.PointM->setObjectName(QStringLiteral("cbMSur") + capitale);
        ligne.Retirer = new QToolButton(ligne.Rangee);
        ligne.Retirer->setText(QStringLiteral("Retirer"));
        ligne.Retirer->setObjectName(QStringLiteral("retirer") + capitale);
        ligne.Retirer->setToolTip(QStringLiteral("Retirer la fonction ") + nom);
        ligne.Libelle->setBuddy(ligne.Edit);
        ligne.Edit->setAccessibleName(nom + QStringLiteral("(x)"));
        ligne.Tracer->setAccessibleName(QStringLiteral("Tracer ") + nom);
        ligne.Afficher->setAccessibleName(QStringLiteral("Afficher C") + nom);
        ligne.Retirer->setAccessibleName(QStringLiteral("Retirer la fonction ") + nom);
        grille->addWidget(ligne.Libelle, 0, 0);
        grille->addWidget(ligne.Edit, 0, 1, 1, 3);
        grille->addWidget(ligne.Tracer, 0, 4);
        auto* options = new QHBoxLayout;
        options->addWidget(ligne.Afficher);
        options->addWidget(ligne.Couleur);
        options->addWidget(ligne.PointM);
        options->addStretch();
        options->addWidget(ligne.Retirer);
        grille->addLayout(options, 1, 1, 1, 4);
        for (QWidget* controle : ligne.Rangee->findChildren<QWidget*>()) {
            controle->setProperty(ProprieteContexteAide, ContexteAideFonctions);
        }
        // Filled before textChanged is connected, so that building a row does not write its text
        // back to the model.
        ligne.Edit->setText(QString::fromStdString(fonction.Saisie));
        connect(ligne.Edit, &QLineEdit::textChanged, this,
                [this, id](const QString& texte) { FModele.SetSaisie(id, texte.toStdString()); });
        connect(ligne.Edit, &QLineEdit::returnPressed, this, [this, id] { Trace(id); });
        connect(ligne.Tracer, &QPushButton::clicked, this, [this, id] { Trace(id); });
        connect(ligne.Afficher, &QCheckBox::toggled, this,
                [this, id](bool coche) { FModele.SetVisible(id, coche); });
        connect(ligne.Couleur, &QToolButton::clicked, this, [this, id] { ChoisitCouleur(id); });
        connect(ligne.PointM, &QCheckBox::toggled, this, [this, id](bool coche) {
            if (coche) {
                // Ticking one row takes M from whichever function had it; the notice that follows
                // unticks the other row through MontreEtat.
                FModele.SetFonctionM(id);
            } else if (FModele.FonctionMChoisie() == id) {
                // Unticking gives M back to f, and only when this function still holds it.
                FModele.SetFonctionM(FModele.F().Id);
            }
        });
        connect(ligne.Retirer, &QToolButton::clicked, this,
                [this, id] { FModele.RetireFonction(id); });
        // FLignes.size() is the index of the next row: 0 for the first, 1 for the second. Old rows
        // still waiting for deletion are pushed behind the new ones.
        FRangees->insertWidget(static_cast<int>(FLignes.size()), ligne.Rangee);
        FLignes.push_back(ligne);
        MontreEtat(FLignes.back());
    }
    // Two rows in view; more scroll.
    const int hauteur = FLignes.empty() ? 0 : FLignes.front().Rangee->sizeHint().height();
    const int rangees = std::min<int>(static_cast<int>(FLignes.size()), RangeesVisibles);
    // Rows in view plus the gaps between them: two rows of 60 pixels with a spacing of 6 give 126,
    // one row gives 60. With no row the height is 0 and the scroll area is hidden.
    FDefilement->setFixedHeight(rangees * hauteur + std::max(0, rangees - 1) * FRangees->spacing());
    FDefilement->setVisible(!FLignes.empty());
    // Fonctions() holds f too, so the limit counts it along with the rows.
    FAjouter->setEnabled(FModele.Fonctions().size() < NombreFonctionsMax);
    emit LignesReconstruites();
}

QList<QWidget*> TListeFonctions::OrdreTabulation() const {
    QList<QWidget*> ordre;
    for (const TLigneFonction& l : FLignes) {
        ordre << l.Edit << l.Tracer << l.Afficher << l.Couleur << l.PointM << l.Retirer;
    }
    ordre << FAjouter;
    return ordre;
}

void TListeFonctions::MontreEtat(const TLigneFonction& ligne) {
    const TFonction* fonction = FModele.Fonction(ligne.Id);
    // The row may outlive its function for a moment, between the removal in the model and the
    // rebuild.
    if (fonction == nullptr) {
        return;
    }
    // Typed text stays as typed; a text from elsewhere (the settings) is shown.
    if (ligne.Edit->text().toStdString() != fonction->Saisie) {
        // Setting the same text again would move the cursor while the user types, hence the
        // comparison first.
        ligne.Edit->setText(QString::fromStdString(fonction->Saisie));
    }
    // setChecked would emit toggled and send the state just read back to the model. The blockers
    // last until the end of the method.
    const QSignalBlocker bloqueAfficher(ligne.Afficher);
    ligne.Afficher->setChecked(fonction->Visible);
    const QSignalBlocker bloqueM(ligne.PointM);
    ligne.PointM->setChecked(FModele.FonctionMChoisie() == ligne.Id);
    ligne.Couleur->setIcon(Echantillon(fonction->Couleur));
}

void TListeFonctions::Trace(TIdFonction id) {
    const TLigneFonction* ligne = nullptr;
    for (const TLigneFonction& l : FLignes) {
        if (l.Id == id) {
            ligne = &l;
        }
    }
    if (ligne == nullptr) {
        return;
    }
    // The box's text is handed over again before the compile, so that what is compiled is what the
    // box shows.
    FModele.SetSaisie(id, ligne->Edit->text().toStdString());
    if (!FModele.Trace(id).Reussie()) {
        SignaleErreur(id);
    }
}

void TListeFonctions::SignaleErreur(TIdFonction id) {
    const TFonction* fonction = FModele.Fonction(id);
    const auto ligne = std::find_if(FLignes.begin(), FLignes.end(),
                                    [id](const TLigneFonction& l) { return l.Id == id; });
    // Nothing to report for an unknown id, a formula that compiles, or f, which has no row here.
    if (fonction == nullptr || fonction->Resultat.Reussie() || ligne == FLignes.end()) {
        return;
    }
    // A copy, because accepting the offer of parameters compiles the formulas again, which would
    // change the function's own result while the call below still reads it.
    const TResultatCompilation resultat = fonction->Resultat;
    emit MessageImminent();
    if (SignaleErreurCompilation(FModele, *ligne->Edit, resultat) ==
        TSuiteErreur::ParametresCrees) {
        emit ParametresCrees();
    }
}

void TListeFonctions::ChoisitCouleur(TIdFonction id) {
    const TFonction* fonction = FModele.Fonction(id);
    if (fonction == nullptr) {
        return;
    }
    // The dialog runs its own event loop, during which the list may change. After it only the id
    // is used, not the pointer. A cancelled dialog gives an invalid colour, and the model is left
    // alone.
    const TCouleur c = fonction->Couleur;
    const QColor choisie = QColorDialog::getColor(
        QColor(c.R, c.G, c.B), this, QStringLiteral("Couleur de C") + Lettre(fonction->Nom));
    if (choisie.isValid()) {
        FModele.SetCouleur(id, {static_cast<std::uint8_t>(choisie.red()),
                                static_cast<std::uint8_t>(choisie.green()),
                                static_cast<std::uint8_t>(choisie.blue())});
    }
}
