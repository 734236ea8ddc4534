#pragma once
// The M zone beside the plane: the box xM with its spin button, f(xM), the box "Tangente en M"
// with f'(xM) and the tangent's equation, and the picture below. It shows the model's M (on
// whichever function it is) and writes what the user types or clicks into the model. In the
// classroom look its values are written twice as large and its frames laid out from the fonts'
// metrics; the classic look keeps the designed places.

#include "app/fenetre/Cadence.h"
#include "app/modele/Modele.h"

#include <QFrame>
#include <QRect>

#include <memory>
#include <vector>

namespace Ui {
class ZoneM;
}
class QCheckBox;
class QLabel;
class QLineEdit;
class TServiceEtudes;
class TSpinButton;

class TZoneM : public QFrame {
    Q_OBJECT

public:
    TZoneM(TModele& Modele, TServiceEtudes& Service, QWidget* Parent = nullptr);
    ~TZoneM() override;

    QLineEdit* editXm() const;
    TSpinButton* spinXm() const;
    QCheckBox* cbTgCalculee() const;
    QLabel* lblFxM() const;
    QLabel* lblTgCalculee() const;
    QLabel* lblEquation() const;
    QFrame* Bevel(int Numero) const; // the frames 1 to 4 of the design
    QLabel* Image1() const;

    // The message about an xM that is not a number, once while it is up (after a repaint the
    // user asked for).
    void SignaleXm();
    // Writes the labels again once the events at hand are handled (a repaint the user asked
    // for: the regional separator may have changed), or now (before a modal box).
    void Actualise();
    void ActualiseMaintenant();
    // The width the classroom look adds to the zone (0 in the classic look).
    int Elargissement() const { return FElargissement; }

signals:
    // The user asked for a repaint (Enter in xM, the spin button, the tangent box).
    void DemandeUtilisateur();
    // The classroom look changed the zone's width by Ecart pixels.
    void LargeurChangee(int Ecart);

private:
    void Notifie(const TChangement& Changement);
    void EcritLibelles();
    void EcritXm();
    void AppliqueClasse(bool Classe);
    void DisposeClasse();

    TModele& FModele;
    TServiceEtudes& FService;
    std::unique_ptr<Ui::ZoneM> FUi;
    TCadence FLibelles;
    struct TPlace {
        QWidget* Controle;
        QRect Geometrie;
    };
    std::vector<TPlace> FDessin; // the designed places, for the classic look
    int FElargissement = 0;
    bool FClasse = false;
    bool FDepuisBoite = false;      // the model takes the text of the box: leave it as typed
    bool FMessageEnAttente = false; // the message about xM is queued or shown
    TModele::TAbonnement FAbonnement;
};
