#pragma once
// The main window: the formula, the plane NaloPlan1 with the curve, the point M and its
// tangent, the value labels, the menu and the help.

#include "app/Session.h"
#include "ui_Main.h"

#include <QMainWindow>

#include <memory>

class QKeyEvent;

class TFormMain : public QMainWindow, public Ui::FormMain {
    Q_OBJECT

public:
    // Builds the window from its stored description and runs FormCreate.
    explicit TFormMain(QWidget* Parent = nullptr);
    ~TFormMain() override;

    // The session the window shows: formula, table, xM, last painting.
    const TSession& Session() const { return *FSession; }

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void boutonTracerClick();
    void editFoncKeyDown(const QKeyEvent& Event);
    void editXmKeyDown(const QKeyEvent& Event);
    void spinXmUpClick();
    void spinXmDownClick();
    void cbTgCalculeeClick();
    void mnQuitterClick();
    void mnHelpClick();
    void mnEnregistrerClick();
    void NaloPlan1Paint(QObject* Sender);

    // Writes the plane as shown into a PNG file; false with the system's reason otherwise.
    bool EnregistreImage(const QString& Chemin, QString* Raison = nullptr);
    // The same, telling the user in a warning box when writing fails.
    bool EnregistreImageAvecMessage(const QString& Chemin);

protected:
    bool eventFilter(QObject* Objet, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void Redessiner();
    void AideControleActif();
    void AfficheMessageXm();
    void AppliquePolices();

    // Honest values (app/MainValeurs.cpp): the labels after each painting, the plane cleared and
    // the place of the error selected after a failed compile.
    void AfficheValeurs(const TPeinture& Peinture);
    void EffaceValeurs();
    void SignaleErreurFormule(const TResultatCompilation& Compilation);

    std::unique_ptr<TSession> FSession; // created by FormCreate, destroyed by FormDestroy
};
