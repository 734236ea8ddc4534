#pragma once
// The main window: the layout of its parts, the menus, the help, the session files and the export
// of the plane's picture. It owns the session model and the study service, and the parts that show
// them, each owning its widgets: the plane (TZonePlan), the M zone (TZoneM), the formula zone
// (TZoneFormule) and the study panel (TDockEtude, with the functions list and the parameters).
// The settings are built from the model at the end and applied to it at the start.
//
// Session files: Fichier › Nouveau, Ouvrir…, Récents, Enregistrer, Enregistrer sous…, a file
// dropped on the window, a file given at start-up. With a file the title is
// "Kormalix — nom.kormalix", with '*' after the name while the session differs from the file's;
// a session about to be replaced or closed with changes brings the question "Enregistrer les
// modifications de … ?" (Enregistrer, Ne pas enregistrer, Annuler).

#include "app/dessin/OptionsImage.h"
#include "app/fenetre/DialogueExport.h"
#include "app/modele/Etudes.h"
#include "app/modele/Modele.h"
#include "app/modele/Reglages.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class FormMain;
}
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QPrinter;
class TDockEtude;
class TNaloPlan;
class TZoneFormule;
class TZoneM;
class TZonePlan;

class TFormMain : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window and its parts, then applies the saved settings.
    explicit TFormMain(QWidget* Parent = nullptr);
    ~TFormMain() override;

    // The session the window shows, and what it computes beside it.
    const TModele& Modele() const { return FModele; }
    TServiceEtudes& Service() { return FService; }

    TZonePlan& ZonePlan() const { return *FZonePlan; }
    TZoneM& ZoneM() const { return *FZoneM; }
    TZoneFormule& ZoneFormule() const { return *FZoneFormule; }
    // The study panel, docked on the right and hidden at the first start; Affichage › "Étude de
    // la fonction" (F4) shows and hides it.
    TDockEtude* DockEtude() const { return FDockEtude; }
    TNaloPlan* NaloPlan1() const;
    // Shows the study panel as its menu item does: the window widens.
    void MontreEtude();

    // Writes the plane as shown into a PNG file; false with the system's reason otherwise.
    bool EnregistreImage(const QString& Chemin, QString* Raison = nullptr);
    // The same, telling the user in a warning box when writing fails.
    bool EnregistreImageAvecMessage(const QString& Chemin);
    // The worksheet of the session (one A4 page as a PDF, TDemandeFiche's defaults: fiche style,
    // 1 cm per unit or less to fit, the panel's interval), written through the safe writer;
    // false with the French reason in Raison otherwise, or told in a warning box.
    bool EnregistreFiche(const QString& Chemin, QString* Raison = nullptr);
    bool EnregistreFicheAvecMessage(const QString& Chemin);

    // --- Pictures of the plane (Fichier › Exporter l'image…, Imprimer…, Édition › Copier l'image)
    // The options of the last export (the plane's size on screen, as shown, until then).
    TOptionsImage OptionsImage() const;
    // The study panel's tables take the same resolution.
    void SetOptionsImage(const TOptionsImage& Options);
    // The plane as shown, as a picture of Options.
    std::unique_ptr<TPlanImage> PlanImage(const TOptionsImage& Options);
    // Writes the picture of Options in the format of the path's extension (png, svg, pdf);
    // false with the French reason otherwise.
    bool ExporteImageVers(const QString& Chemin, const TOptionsImage& Options,
                          QString* Raison = nullptr);
    // Paints the picture of the export's options onto the printer's page, centred on the paper,
    // at its scale (reduced only when it would not fit inside the margins).
    void ImprimeSur(QPrinter& Imprimante);
    // Édition › Copier l'image: the picture of the export's options on the clipboard as
    // image/png and image/svg+xml.
    void CopieImage();

    // The settings of this window now, and their restoration: the session, the pointer
    // coordinates, the recent files and the geometry, kept within the screen.
    TReglages ReglagesActuels() const;
    void RestaureReglages(const TReglages& Reglages);

    // The controls in the order Tab visits them: f(x), Tracer, xM, the arrows, the tangent box,
    // the plane, then, while the panel is docked and shown, its controls top to bottom.
    QList<QWidget*> OrdreTabulation() const;
    // --- Session files
    // Opens a session file (nothing asked first): the session shown is kept, and the reason
    // told, when the file cannot be taken; a formula that does not compile opens with its
    // message. False when it was not opened.
    bool OuvreSeance(const QString& Chemin);
    // Writes the session to Chemin, which becomes the window's file; a failure is told and the
    // old file kept. False when it was not written.
    bool EnregistreSeance(const QString& Chemin);
    // Fichier › Nouveau, Ouvrir… (with the file dialog), Enregistrer, Enregistrer sous…: each
    // asks first what the question asks; false when cancelled or failed.
    bool Nouveau();
    bool Ouvre();
    bool Enregistre();
    bool EnregistreSous();
    // The file shown (empty: none) and whether the session differs from it.
    const QString& CheminSeance() const { return FChemin; }
    bool SeanceModifiee() const;
    // The recent session files, the latest first.
    const QStringList& Recents() const { return FRecents; }

protected:
    void showEvent(QShowEvent* Event) override;
    // Tab and Shift+Tab follow OrdreTabulation, from any control of the window.
    bool focusNextPrevChild(bool Suivant) override;
    // The menus' keys win over a text box's own editing keys (Ctrl+E, end of line, on free
    // desktops), wherever the focus is in the window or its panel.
    bool eventFilter(QObject* Objet, QEvent* Evenement) override;
    void closeEvent(QCloseEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    void CreeParties();
    void CreeMenus();
    void AppliquePolices();
    void Notifie(const TChangement& Changement);
    // What the user asked for needs a formula and an xM: with f not compiled, f is traced again
    // (its message again); with xM not a number, the message about xM.
    void DemandeUtilisateur();
    // Before a warning box: the labels and the plane show the state it speaks of.
    void AvantMessage();
    void ApresRetraitParametre();
    void EtudeAfficheeParUtilisateur(bool Visible);
    // What showing the panel beside the plane adds to the window's width.
    int LargeurAjouteeParEtude() const;
    void Repere();
    void Reinitialise();
    void PleinEcran(bool Plein);
    void AideControleActif();
    void ExporteImage();
    void ExporteFiche();
    void Imprime();
    // When the session has changes that would be lost, the question: true to go on (saved, or
    // not to be saved), false to stop.
    bool DemandeEnregistrement();
    // Whether a session without a file holds something of the user's (functions or parameters
    // other than the first start's).
    bool SansFichierAvecContenu() const;
    void MetAJourTitre();
    void AjouteRecent(const QString& Chemin);
    void RemplitRecents();
    // The study panel shown or hidden as the model says; Elargit: the window widens for it.
    void SuitPanneau(bool Elargit);
    void GardeDansLEcran();
    // The session taken from a file or a New: the window's file, its reference, the title.
    void SeanceRemplacee(const QString& Chemin);

    TModele FModele;
    TServiceEtudes FService{FModele};
    std::unique_ptr<Ui::FormMain> FUi;
    TZonePlan* FZonePlan = nullptr;
    TZoneM* FZoneM = nullptr;
    TZoneFormule* FZoneFormule = nullptr;
    TDockEtude* FDockEtude = nullptr;
    int FLargeurAvantEtude = 0; // the window's width before showing the panel widened it
    int FLargeurRefusee = 0;    // what the M zone's widening could not take from the screen
    int FHauteurAvantEtude = 0; // and its height (0: unknown, kept when the panel is hidden)
    TRepere FRepereDemarrage; // the frame at start-up, for "Repère initial" without a confirmed one
    bool FEnDestruction = false;
    QString FChemin;                        // the session file shown, empty: none
    TSeance FReference;                     // the session as last opened, saved or begun
    bool FModificationsAbandonnees = false; // "Ne pas enregistrer" at close: keep FReference
    QStringList FRecents;
    TModele::TAbonnement FAbonnement;
    std::optional<TOptionsImage> FOptionsImage;
    TFormatExport FFormatImage = TFormatExport::Png;
};
