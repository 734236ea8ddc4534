// The study panel "Étude de f" in the window: what it is told (f, xM, the frame, the
// separator), what it asks for (M at a point, marks, the secant), and the drawing of those over
// the curve.
#include "app/dessin/DessinEtude.h"
#include "app/fenetre/Main.h"
#include "app/modele/Apparence.h"
#include "platform/Regional.h"

#include <QAction>
#include <QScreen>
#include <QStyle>

#include <algorithm>

void TFormMain::CreeDockEtude() {
    FDockEtude = new TDockEtude(this);
    // On the right of the plane; hidden, a dock takes no room, so the window starts as designed.
    addDockWidget(Qt::RightDockWidgetArea, FDockEtude);
    FDockEtude->hide();
    QAction* Affiche = FDockEtude->toggleViewAction(); // "&Étude de la fonction", F4
    mnAffichage->addAction(Affiche);
    connect(Affiche, &QAction::triggered, this, &TFormMain::EtudeAfficheeParUtilisateur);
    connect(FDockEtude, &TDockEtude::DemandePointM, this, &TFormMain::EtudePointM);
    connect(FDockEtude, &TDockEtude::MarquesDemandees, this, &TFormMain::EtudeMarques);
    connect(FDockEtude, &TDockEtude::SecanteChangee, this, &TFormMain::EtudeSecante);
    connect(NaloPlan1, &TNaloPlan::RepereChange, this, &TFormMain::DonneEtude);
}

void TFormMain::DonneEtude() {
    if (!FSession || FDockEtude == nullptr) {
        return;
    }
    FEtudeDonnee = {FSession->xM(), NaloPlan1->Xmin(), NaloPlan1->Xmax(), SeparateurDecimal()};
    FDockEtude->SetEtude(FSession->FonctionEtudiee(), FEtudeDonnee.xM, FEtudeDonnee.Xmin,
                         FEtudeDonnee.Xmax, FEtudeDonnee.Separateur);
}

void TFormMain::EtudeCompilee() {
    // The session destroyed the function the panel held: the panel takes the new one (or none)
    // before anything can run.
    DonneEtude();
}

void TFormMain::PeinsEtude(bool XmLu) {
    // The frame changes through the bounds' setters and a resize too, not only by RepereChange;
    // M moves by the spin button, Enter, clicks: each painting tells the panel what is new. What
    // the panel answers now is drawn by this painting.
    FPeintureEtude = true;
    if (NaloPlan1->Xmin() != FEtudeDonnee.Xmin || NaloPlan1->Xmax() != FEtudeDonnee.Xmax ||
        SeparateurDecimal() != FEtudeDonnee.Separateur) {
        DonneEtude();
    } else if (XmLu && FSession->xM() != FEtudeDonnee.xM) {
        FEtudeDonnee.xM = FSession->xM();
        FDockEtude->SetXm(FEtudeDonnee.xM);
    }
    FPeintureEtude = false;
    TSecanteMN Secante = FSecanteEtude;
    Secante.Visible = Secante.Visible && XmLu; // no secant without M
    DessineEtude(*NaloPlan1, FSession->Apparence(), FMarquesEtude, Secante);
}

void TFormMain::LacheEtude() {
    // The panel outlives the session and the plane while the window's children are destroyed:
    // from now on it studies nothing and tells this window nothing.
    if (FDockEtude == nullptr) {
        return;
    }
    disconnect(FDockEtude, nullptr, this, nullptr);
    disconnect(FDockEtude->toggleViewAction(), nullptr, this, nullptr);
    disconnect(NaloPlan1, &TNaloPlan::RepereChange, this, &TFormMain::DonneEtude);
    FDockEtude->SetEtude(nullptr, 0, NaloPlan1->Xmin(), NaloPlan1->Xmax(), SeparateurDecimal());
}

void TFormMain::EtudePointM(double x) {
    FSession->SetxM(x);
    editXm->setText(QString::fromStdString(FSession->TexteXm()));
    Redessiner();
}

void TFormMain::EtudeMarques(const QList<TPointRemarquable>& Points) {
    const bool Changees = !(Points.isEmpty() && FMarquesEtude.isEmpty());
    FMarquesEtude = Points;
    if (Changees && !FPeintureEtude) {
        // A repaint the user did not ask for: it raises no message about xM.
        NaloPlan1->Rafraichit();
    }
}

void TFormMain::EtudeSecante(const TSecanteMN& Secante) {
    const bool Changee = Secante.Visible || FSecanteEtude.Visible;
    FSecanteEtude = Secante;
    if (Changee && !FPeintureEtude) {
        NaloPlan1->Rafraichit();
    }
}

void TFormMain::EtudeAfficheeParUtilisateur(bool Visible) {
    // Shown beside the plane, the panel widens the window rather than narrowing the plane, as
    // far as the screen allows; hidden again, it gives that width back.
    if (isMaximized() || isFullScreen() || FDockEtude->isFloating()) {
        return;
    }
    if (Visible) {
        int Ajout = FDockEtude->sizeHint().width() +
                    style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
        if (const QScreen* Ecran = screen()) {
            const QRect Disponible = Ecran->availableGeometry();
            Ajout = std::clamp(Disponible.width() - frameGeometry().width(), 0, Ajout);
            resize(width() + Ajout, height());
            // Moved left as far as needed to stay on the screen.
            const int Depasse = frameGeometry().right() - Disponible.right();
            if (Depasse > 0) {
                move(x() - Depasse, y());
            }
        } else {
            resize(width() + Ajout, height());
        }
        FLargeurAjouteeEtude = Ajout;
    } else if (FLargeurAjouteeEtude > 0) {
        resize(width() - FLargeurAjouteeEtude, height());
        FLargeurAjouteeEtude = 0;
    }
}
