#pragma once
// The main window: the formula, the plane NaloPlan1 with the curve, the point M and its
// tangent, the value labels, the menu and the help.

#include "app/fenetre/DockEtude.h"
#include "app/modele/Reglages.h"
#include "app/modele/Session.h"
#include "ui_Main.h"

#include <QMainWindow>

#include <memory>
#include <utility>
#include <vector>

class QAction;
class QCloseEvent;
class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class TDockEtude;
class TFonctionEtudiee;
class TPanneauParametres;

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

    // --- Second function g and parameters (app/fenetre/MainDeuxFonctions.cpp) ---
    QLineEdit* editG = nullptr;
    QPushButton* boutonTracerG = nullptr;
    QCheckBox* cbMSurG = nullptr;
    TPanneauParametres* panneauParametres = nullptr;
    void boutonTracerGClick();
    // The study panel that holds them; showing it widens the window by its width.
    TDockEtude* DockDeuxFonctions() const;
    void AfficheDockDeuxFonctions();
    // The settings of g and the parameters: written into Reglages at the end; applied at the
    // start, before the first painting (the parameters, then g; f is compiled by FormShow).
    void CompleteReglagesDeuxFonctions(TReglages& Reglages) const;
    void AppliqueReglagesDeuxFonctions(const TReglages& Reglages);
    // The intersections of f and g on the frame, as marked on the plane.
    const std::vector<std::pair<double, double>>& Intersections() const { return FIntersections; }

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

    // Honest values (app/fenetre/MainValeurs.cpp): the labels after each painting, the tangent's
    // labels when it is unticked, the plane cleared and the place of the error selected after a
    // failed compile (true when the box created the parameters the formula asked for and it now
    // compiles).
    void AfficheValeurs(const TPeinture& Peinture);
    void EffaceTangente();
    void EffaceValeurs();
    bool SignaleErreurFormule(const TResultatCompilation& Compilation);

    // --- Second function g and parameters (app/fenetre/MainDeuxFonctions.cpp) ---
    void InstalleDeuxFonctions();
    // The warning of a failed compile of Saisie; after "Mot inconnu." on a word parameters would
    // make valid, a second button creates them: true when they were created and both formulas
    // compile.
    bool ProposeParametres(const TResultatCompilation& Compilation, const QString& Saisie);
    void RetireParametre(char Nom);
    // Before the session builds a new table (a parameter added or removed).
    void LacheEtudesAvantTable();
    // f and g for the study, the intersections on the frame, the panel's tabs, a repaint.
    void MetAJourEtudeDeuxFonctions();
    // Called at the end of each painting: the intersections, the labels of M on g.
    void PeintDeuxFonctions(const TPeinture& Peinture);
    std::unique_ptr<TFonctionEtudiee> FEtudieeG;
    std::vector<std::pair<double, double>> FIntersections;
    std::pair<double, double> FCadreIntersections; // the Xmin, Xmax they were looked for in
    void CalculeIntersections();

    std::unique_ptr<TSession> FSession; // created by FormCreate, destroyed by FormDestroy

    // --- The study panel "Étude de f" (MainEtude.cpp) ---
public:
    // The panel, docked on the right and hidden at the first start; Affichage › "Étude de la
    // fonction" (F4) shows and hides it. Settings may keep its visibility (isVisible,
    // setVisible) or the window's saveState/restoreState (its objectName is "dockEtude").
    TDockEtude* DockEtude() const { return FDockEtude; }

private:
    void CreeDockEtude();       // from FormCreate
    void DonneEtude();          // f, xM, the frame and the separator to the panel
    void EtudeCompilee();       // after each compile of f, successful or not
    void PeinsEtude(bool XmLu); // from each painting, after the curve
    void LacheEtude();          // from FormDestroy, before the session goes
    void EtudePointM(double x); // the panel asks for M at x
    void EtudeMarques(const QList<TPointRemarquable>& Points);
    void EtudeSecante(const TSecanteMN& Secante);
    void EtudeAfficheeParUtilisateur(bool Visible);

    TDockEtude* FDockEtude = nullptr;
    QList<TPointRemarquable> FMarquesEtude; // marked on the plane while the panel asks
    TSecanteMN FSecanteEtude;
    struct TEtudeDonnee {
        double xM = 0, Xmin = 0, Xmax = 0;
        char Separateur = 0;
    } FEtudeDonnee;               // what the panel was last told
    bool FPeintureEtude = false;  // within PeinsEtude: the painting under way draws the news
    int FLargeurAjouteeEtude = 0; // what showing the panel added to the window's width
};
