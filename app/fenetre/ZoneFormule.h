#pragma once
// The formula zone under the plane: "f(x)=", f's box and "Tracer". Enter or Tracer compiles f in
// the model; a formula that does not compile gives the warning box (with the offer to create the
// parameters it asks for) and the characters at fault selected. The box shows f's text as the
// model holds it, and what is typed goes into the model.

#include "app/modele/Modele.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

class TZoneFormule : public QFrame {
    Q_OBJECT

public:
    explicit TZoneFormule(TModele& Modele, QWidget* Parent = nullptr);
    ~TZoneFormule() override;

    QLineEdit* editFonc() const { return FEdit; }
    QPushButton* boutonTracer() const { return FTracer; }
    QLabel* lblFx() const { return FLibelle; }

    // Compiles f as typed ("Tracer"); after a failure, the warning and the selection.
    void Trace();
    // The warning of f's last compile, when it failed (after a parameter it used was removed).
    void SignaleErreur();

signals:
    // A warning box is about to be shown: the views show the state it speaks of first.
    void MessageImminent();
    // The box's offer created parameters.
    void ParametresCrees();

private:
    void Notifie(const TChangement& Changement);

    TModele& FModele;
    QLabel* FLibelle;
    QLineEdit* FEdit;
    QPushButton* FTracer;
    TModele::TAbonnement FAbonnement;
};
