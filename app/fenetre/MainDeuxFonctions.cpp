// The window's second function g and its parameters: the box "g(x)=" with its "Tracer" and
// "Point M sur g" above the study panel's tabs, the group "Paramètres" under them, the warning
// box that offers to create the parameters of an unknown word, the intersections of f and g on
// the plane and in the panel.
#include "app/fenetre/Main.h"

#include "app/fenetre/DockEtude.h"
#include "app/fenetre/PanneauParametres.h"
#include "app/modele/Apparence.h"
#include "etude/Fonction.h"
#include "etude/Position.h"
#include "plane/NaloSPC.h"
#include "platform/Aide.h"
#include "platform/BoiteMessage.h"
#include "platform/Regional.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int RayonIntersection = 4; // pixels
constexpr int ContexteAideDeuxFonctions = 110;

} // namespace

void TFormMain::InstalleDeuxFonctions() {
    auto* ligneG = new QWidget(FDockEtude);
    auto* rangee = new QHBoxLayout(ligneG);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->addWidget(new QLabel(QStringLiteral("g(x)="), ligneG));
    editG = new QLineEdit(ligneG);
    editG->setObjectName(QStringLiteral("editG"));
    editG->setMaxLength(LongueurMaxTexte);
    rangee->addWidget(editG, 1);
    boutonTracerG = new QPushButton(QStringLiteral("Tracer"), ligneG);
    boutonTracerG->setObjectName(QStringLiteral("boutonTracerG"));
    rangee->addWidget(boutonTracerG);
    cbMSurG = new QCheckBox(QStringLiteral("Point M sur g"), FDockEtude);
    cbMSurG->setObjectName(QStringLiteral("cbMSurG"));
    FDockEtude->Disposition->insertWidget(0, ligneG);
    FDockEtude->Disposition->insertWidget(1, cbMSurG);
    panneauParametres = new TPanneauParametres(FDockEtude);
    FDockEtude->Disposition->addWidget(panneauParametres);

    for (QWidget* controle :
         std::initializer_list<QWidget*>{editG, boutonTracerG, cbMSurG, panneauParametres}) {
        controle->setProperty(ProprieteContexteAide, ContexteAideDeuxFonctions);
    }
    connect(boutonTracerG, &QPushButton::clicked, this, &TFormMain::boutonTracerGClick);
    connect(editG, &QLineEdit::returnPressed, this, &TFormMain::boutonTracerGClick);
    connect(cbMSurG, &QCheckBox::toggled, this, [this](bool coche) {
        FSession->SetMSurG(coche);
        Redessiner();
    });
    connect(panneauParametres, &TPanneauParametres::ValeurChangee, this,
            [this](char nom, double valeur) {
                FSession->SetValeurParametre(nom, valeur);
                // Live: the curves, M, the labels, the tangent and the intersections marked on
                // them; the study waits for rest.
                CalculeIntersections();
                if (FSession->Expr() != nullptr) {
                    FSession->DemandeRepeinte();
                    NaloPlan1->Rafraichit();
                }
            });
    connect(panneauParametres, &TPanneauParametres::ValeurReposee, this,
            [this](char) { MetAJourEtudeDeuxFonctions(); });
    connect(panneauParametres, &TPanneauParametres::BornesChangees, this,
            [this](char nom, double min, double max) {
                FSession->SetBornesParametre(nom, min, max);
                panneauParametres->MontreValeurs(FSession->Parametres());
                Redessiner();
                MetAJourEtudeDeuxFonctions();
            });
    connect(panneauParametres, &TPanneauParametres::PasChange, this,
            [this](char nom, double pas) { FSession->SetPasParametre(nom, pas); });
    connect(panneauParametres, &TPanneauParametres::RetraitDemande, this,
            &TFormMain::RetireParametre);
    FDockEtude->SetCalculEtude([this](const TFonctionEtudiee& F, double De, double A, char Sep) {
        TResultatEtude resultat = EtudePanneau(F, De, A, Sep);
        if (!FEtudieeG) {
            return resultat;
        }
        const TPosition position = EtudiePosition(F, *FEtudieeG, De, A);
        for (const TForme& x : position.Intersections) {
            const std::optional<double> y = F.Valeur(x.Valeur);
            resultat.Points.push_back(
                {QStringLiteral("intersection"), x.Valeur, y, TexteFormePanneau(x, Sep),
                 y ? TexteFormePanneau(FormeDe(*y), Sep) : QStringLiteral("ind\u00E9fini")});
        }
        if (!position.Difference.Signes.Lignes.empty()) {
            resultat.Tableaux.push_back(GrilleTableau(
                position.Difference.Signes, QStringLiteral("Tableau de signes de f - g"), Sep));
        }
        resultat.Remarques << QString::fromStdString(LignePosition(position, true, Sep))
                           << QString::fromStdString(LignePosition(position, false, Sep));
        return resultat;
    });
}

void TFormMain::AfficheDockDeuxFonctions() {
    if (!FDockEtude->isVisible()) {
        // As Affichage › Étude de la fonction shows it: the window widens.
        FDockEtude->show();
        EtudeAfficheeParUtilisateur(true);
    }
}

TDockEtude* TFormMain::DockDeuxFonctions() const {
    return FDockEtude;
}

void TFormMain::boutonTracerGClick() {
    // g's function for the study is made again from the new tree.
    FEtudieeG.reset();
    FIntersections.clear();
    const TResultatCompilation compilation = FSession->CompileG(editG->text());
    if (!compilation.Reussie() && !ProposeParametres(compilation, editG->text()) &&
        compilation.Plage.Debut > 0) {
        // The caret on the characters at fault, as typed (in the text's own positions).
        editG->setFocus();
        editG->setSelection(static_cast<int>(compilation.Debut),
                            static_cast<int>(compilation.Longueur));
    }
    MetAJourEtudeDeuxFonctions();
}

bool TFormMain::ProposeParametres(const TResultatCompilation& Compilation, const QString& Saisie) {
    QString texte = "  " + Compilation.Message + "  ";
    if (Compilation.Code == ErreurMotInconnu && Compilation.Plage.Debut > 0) {
        const QString mot = Saisie.mid(static_cast<qsizetype>(Compilation.Plage.Debut) - 1,
                                       static_cast<qsizetype>(Compilation.Plage.Longueur));
        const std::string conseil = ConseilExponentielle(mot.toStdString());
        if (!conseil.empty()) {
            texte += "\n  " + QString::fromStdString(conseil) + "  ";
        }
    }
    const std::string lettres = Compilation.ParametresOfferts;
    if (lettres.empty()) {
        MessageAvertissement(texte);
        return false;
    }
    const QString choix = QString::fromStdString(TexteCreerParametres(lettres));
    if (!MessageAvertissementChoix(texte, choix)) {
        return false;
    }
    LacheEtudesAvantTable();
    for (const char lettre : lettres) {
        FSession->AjouteParametre(lettre);
    }
    panneauParametres->SetParametres(FSession->Parametres());
    AfficheDockDeuxFonctions();
    // A new table: both formulas were compiled again with the new parameters.
    MetAJourEtudeDeuxFonctions();
    return FSession->ResultatF().Reussie() && FSession->ResultatG().Reussie();
}

void TFormMain::LacheEtudesAvantTable() {
    // The session is about to build a new table: nothing may go on reading the old one (the
    // functions studied keep the addresses of its variables) until the new ones are handed out.
    FEtudieeG.reset();
    FIntersections.clear();
    if (FDockEtude != nullptr) {
        FDockEtude->SetEtude(nullptr, FSession->xM(), NaloPlan1->Xmin(), NaloPlan1->Xmax(),
                             SeparateurDecimal());
    }
}

void TFormMain::RetireParametre(char Nom) {
    LacheEtudesAvantTable();
    FSession->RetireParametre(Nom);
    panneauParametres->SetParametres(FSession->Parametres());
    MetAJourEtudeDeuxFonctions();
    // A formula that still uses it fails as when it was first typed.
    if (!FSession->ResultatF().Reussie()) {
        if (SignaleErreurFormule(FSession->ResultatF())) {
            MetAJourEtudeDeuxFonctions();
        }
    } else if (!FSession->ResultatG().Reussie()) {
        ProposeParametres(FSession->ResultatG(), FSession->SaisieG());
    }
}

void TFormMain::MetAJourEtudeDeuxFonctions() {
    FEtudieeG = FSession->CreeFonctionEtudiee(true);
    CalculeIntersections();
    // The panel takes f again: a new table replaced the one its function read.
    DonneEtude();
    FSession->DemandeRepeinte();
    NaloPlan1->Rafraichit();
}

void TFormMain::CalculeIntersections() {
    FIntersections.clear();
    FCadreIntersections = {NaloPlan1->Xmin(), NaloPlan1->Xmax()};
    const TFonctionEtudiee* f = FSession->FonctionEtudiee();
    if (f != nullptr && FEtudieeG && NaloPlan1->Xmax() > NaloPlan1->Xmin()) {
        const TPosition position =
            EtudiePosition(*f, *FEtudieeG, NaloPlan1->Xmin(), NaloPlan1->Xmax());
        for (const TForme& x : position.Intersections) {
            if (const std::optional<double> y = f->Valeur(x.Valeur)) {
                FIntersections.emplace_back(x.Valeur, *y);
            }
        }
    }
}

void TFormMain::PeintDeuxFonctions(const TPeinture& Peinture) {
    if (FSession->ExprG() != nullptr) {
        // The frame moved (zoom, pan): the intersections are looked for in the new one.
        if (FCadreIntersections != std::pair{NaloPlan1->Xmin(), NaloPlan1->Xmax()}) {
            CalculeIntersections();
        }
        NaloPlan1->Crayon().SetColor(FSession->Apparence().CouleurCourbeG);
        for (const auto& [x, y] : FIntersections) {
            NaloPlan1->CercleEn(x, y, RayonIntersection);
        }
    }
    if (!Peinture.SurG) {
        return;
    }
    // M is on g: its labels say so.
    for (QLabel* libelle : {lblFxM, lblTgCalculee}) {
        QString texte = libelle->text();
        if (texte.startsWith(QStringLiteral("f"))) {
            texte[0] = QLatin1Char('g');
            libelle->setText(texte);
        }
    }
}

void TFormMain::CompleteReglagesDeuxFonctions(TReglages& Reglages) const {
    Reglages.FormuleG = editG->text();
    Reglages.Parametres = FSession->Parametres().Parametres();
}

void TFormMain::AppliqueReglagesDeuxFonctions(const TReglages& Reglages) {
    if (Reglages.Parametres) {
        LacheEtudesAvantTable();
        for (const TParametre& p : *Reglages.Parametres) {
            if (FSession->AjouteParametre(p.Nom, p.Valeur) == TRefusParametre::Aucun) {
                FSession->SetBornesParametre(p.Nom, p.Minimum, p.Maximum);
                FSession->SetPasParametre(p.Nom, p.Pas);
                FSession->SetValeurParametre(p.Nom, p.Valeur);
            }
        }
        panneauParametres->SetParametres(FSession->Parametres());
    }
    if (Reglages.FormuleG) {
        editG->setText(*Reglages.FormuleG);
        // Kept silent at start: a g that no longer compiles is simply not drawn.
        FSession->CompileG(*Reglages.FormuleG);
    }
}
