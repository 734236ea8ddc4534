#pragma once
// The main window: the formula, the plane NaloPlan1 with the curve, the point M and its
// tangent, the value labels, the menu and the help.

#include "app/Reglages.h"
#include "app/Session.h"
#include "ui_Main.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QCloseEvent;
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

public:
    // --- The Affichage menu, M under the mouse, the classroom look, the settings
    // (MainAffichage.cpp) ---
    void mnRepereClick();
    void mnRepereInitialClick();
    void mnZoomAvantClick();
    void mnZoomArriereClick();
    void mnCoordonneesClick();
    void mnModeClasseClick();
    void mnPleinEcranClick();
    void mnReinitialiserClick();
    void NaloPlan1PointDemande(double X);
    void NaloPlan1PointDecale(double Delta);
    // The settings of this window now, and their restoration (a missing value keeps the start).
    TReglages ReglagesActuels() const;
    void RestaureReglages(const TReglages& Reglages);

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void CreeMenuAffichage();
    void AppliqueModeClasse(bool Classe);
    QAction* FActionCoordonnees = nullptr;
    QAction* FActionModeClasse = nullptr;
    QAction* FActionPleinEcran = nullptr;
    // --- end of the Affichage block ---

private:
    void Redessiner();
    void AideControleActif();
    void AfficheMessageXm();
    void AppliquePolices();

    std::unique_ptr<TSession> FSession; // created by FormCreate, destroyed by FormDestroy
};
