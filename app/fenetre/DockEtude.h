#pragma once
// The study panel "Étude de f": the list of further functions, the choice of the function
// studied, the table of values, the remarkable points, the tableaux de signes and de variations
// (with the position of the two functions compared), the secant towards the tangent, and the
// parameters. It follows the session model (coalescing its notifications), takes what costs from
// the study service, and speaks to the plane only through its signals.

#include "app/dessin/DessinEtude.h"
#include "app/dessin/DessinTableaux.h"
#include "app/dessin/Fiche.h"
#include "app/fenetre/Cadence.h"
#include "app/modele/Modele.h"

#include <QDockWidget>
#include <QFont>
#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;
class TFonctionEtudiee;
class TListeFonctions;
class TPanneauParametres;
class TServiceEtudes;
class TVueTableaux;
struct TEtude;

// A point of the "Points remarquables" tab, with the texts it is listed with.
struct TPointRemarquable {
    QString Nature; // "zéro", "maximum", "minimum", "discontinuité"
    double x = 0;
    std::optional<double> y; // none where f is not defined
    QString TexteX;
    QString TexteY;
};

// What the study library finds on [De ; A], in the terms of the panel.
struct TResultatEtude {
    std::vector<TPointRemarquable> Points;
    std::vector<TGrilleTableau> Tableaux; // the tableau de signes, then de variations
    QString Latex;                        // tkz-tab code of both tables
    QStringList Remarques;                // "trop d'oscillations", "non définie sur …"
};

Q_DECLARE_METATYPE(TSecanteMN)
Q_DECLARE_METATYPE(QList<TPointRemarquable>)

// The study on [De ; A] of the function handed to the panel, with the regional separator.
using TCalculEtude =
    std::function<TResultatEtude(const TFonctionEtudiee& F, double De, double A, char Sep)>;

// The study library's findings in the panel's terms: the points in order zeros, extremums,
// discontinuities; approximate values marked "≈"; the remarks on oscillations and the domain;
// the tables' rows and titles named after the function Nom.
TResultatEtude ResultatPanneau(const TEtude& Etude, double De, double A, char Sep, char Nom = 'f');
TResultatEtude EtudePanneau(const TFonctionEtudiee& F, double De, double A, char Sep);
// The panel's tables and remarks of a study, for the worksheet (TCalculTableauxFiche).
TTableauxFiche TableauxFiche(const TEtude& Etude, double De, double A, char Sep, char Nom);

// The same pieces for another table of the panel (the position of two curves): a tableau of the
// study library as the tab draws it, a value as the tabs write it ("≈" when approximate).
struct TTableau;
struct TForme;
TGrilleTableau GrilleTableau(const TTableau& Tableau, const QString& Titre, char Sep);
QString TexteFormePanneau(const TForme& Forme, char Sep);

class TDockEtude : public QDockWidget {
    Q_OBJECT

public:
    TDockEtude(TModele& Modele, TServiceEtudes& Service, QWidget* Parent = nullptr);
    ~TDockEtude() override;

    // What fills the tabs "Points remarquables" and "Signes et variations": the study service's
    // results for the function studied and the two compared, unless replaced.
    void SetCalculEtude(TCalculEtude Calcul);
    // Brings the shown tab up to date with the model now (the panel does it once the events at
    // hand are handled).
    void ActualiseMaintenant();

    TListeFonctions& ListeFonctions() const { return *FListe; }
    // The panel's controls in the order Tab visits them, top to bottom: the functions, the choice
    // of the function studied, the tab bar, the controls of the tab shown, the parameters.
    QList<QWidget*> OrdreTabulation() const;
    TPanneauParametres& PanneauParametres() const { return *FParametres; }

    // The table of values as tab-separated text, with its header line.
    QString TexteValeurs() const;
    // Writes the table of values as CSV (';' between fields when the separator is a comma),
    // through the safe writer; false with the French reason in Raison otherwise.
    bool ExporteCsv(const QString& Chemin, QString* Raison = nullptr) const;
    // The tables' PNG at the resolution of the plane's picture (Fichier › Exporter l'image…).
    bool ExporteTableauxPng(const QString& Chemin, QString* Raison = nullptr) const;
    void SetResolutionTableaux(double Dpi) { FDpiTableaux = Dpi; }
    bool ExporteTableauxSvg(const QString& Chemin, QString* Raison = nullptr) const;
    // The same, telling the user the reason in a warning box when writing fails (what the
    // export buttons do once a file is chosen).
    bool ExporteCsvAvecMessage(const QString& Chemin) const;
    bool ExporteTableauxPngAvecMessage(const QString& Chemin) const;
    bool ExporteTableauxSvgAvecMessage(const QString& Chemin) const;
    const TResultatEtude& Resultat() const { return FResultat; }
    double H() const { return FH; }
    // "h → 0" halves h every IntervalleHVersZeroMs on this clock (a QTimer unless a test gives
    // its own), until h is below 1E-6; it stops when h is typed or halved, or the tab is left.
    static constexpr int IntervalleHVersZeroMs = 300;
    void SetHorlogeH(std::unique_ptr<THorloge> Horloge);
    bool HVersZeroEnCours() const { return FHorlogeH->Active(); }

    // The controls, for the window and the tests.
    QTabWidget* Onglets;
    QLineEdit* editDebut;
    QLineEdit* editPas;
    QSpinBox* spinLignes;
    QTableWidget* tableValeurs;
    QPushButton* boutonCopier;
    QPushButton* boutonCsv;
    QTableWidget* tablePoints;
    QLabel* lblRemarques;
    QLineEdit* editDe;
    QLineEdit* editA;
    QPushButton* boutonReel;   // the study on ℝ (the default)
    QPushButton* boutonRepere; // the interval of the plane's frame, followed
    QLineEdit* editDerivee;    // f'(x) written out, read-only and copyable
    QLabel* lblRemarquesTableaux;
    TVueTableaux* vueTableaux;
    QPushButton* boutonLatex;
    QPushButton* boutonPng;
    QPushButton* boutonSvg;
    QLineEdit* editH;
    QPushButton* boutonDemiH;
    QPushButton* boutonHVersZero;
    QLabel* lblPente;
    QLabel* lblDeriveeM;
    QTableWidget* tablePentes;
    // The function studied, and the two compared ("Position").
    QComboBox* choixEtudiee;
    QComboBox* choixPositionA;
    QComboBox* choixPositionB;

signals:
    void DemandePointM(double x);
    // The points to mark on the plane while "Points remarquables" is shown; empty otherwise.
    void MarquesDemandees(const QList<TPointRemarquable>& Points);
    void SecanteChangee(const TSecanteMN& Secante);

protected:
    void keyPressEvent(QKeyEvent* Evenement) override;
    // Enter or Space on a row of "Valeurs" or "Points remarquables" places M there.
    bool eventFilter(QObject* Objet, QEvent* Evenement) override;
    // Floating, the panel is a window of its own: Tab goes round its controls.
    bool focusNextPrevChild(bool Suivant) override;
    void showEvent(QShowEvent* Evenement) override;
    void hideEvent(QHideEvent* Evenement) override;

private:
    void Notifie(const TChangement& Changement);
    // The tab, the interval and h as the model's panel state holds them.
    void SuitPanneau();
    void Actualise();
    void RemplitChoix();
    TResultatEtude EtudeDuService(double De, double A, char Sep);
    void EmetMarques();
    QWidget* CreeOngletValeurs();
    QWidget* CreeOngletPoints();
    QWidget* CreeOngletTableaux();
    QWidget* CreeOngletSecante();

    void MetAJour();
    void CalculeValeurs();
    void CalculeEtude();
    void CalculeSecante();
    void OngletChange();
    void SetH(double H);
    void HVersZero();
    void IntervalleModifie();
    void ReelClick();
    // A bound as the boxes write it (an infinity as the tables do), the brackets around them.
    QString TexteBornePanneau(double Borne) const;
    void Crochets(std::optional<double> De, std::optional<double> A);
    void RepereClick();
    // Début, Pas and Lignes from the frame: Xmin rounded up to the graduation step, that step,
    // the rows across the frame.
    void ValeursDuRepere();
    // The classroom sizes (F5) for the panel's texts and tables, or the usual ones.
    void AppliqueClasse(bool Classe);
    void CopierClick();
    void CsvClick();
    void LatexClick();
    void PngClick();
    void SvgClick();
    QString Nombre(double Valeur) const;

    TModele& FModele;
    TServiceEtudes& FService;
    TListeFonctions* FListe;
    TPanneauParametres* FParametres;
    TCadence FMiseAJour;
    // The function studied, held: a new table of names never leaves it reading a dead one.
    std::shared_ptr<const TFonctionCompilee> FFonction;
    char FNom = 'f';
    TCalculEtude FCalcul;
    // What the tabs were computed from: the model's revision, the functions chosen, the frame,
    // the separator.
    struct TSource {
        std::uint64_t Revision = 0;
        TIdFonction Etudiee = 0, A = 0, B = 0;
        double Xmin = 0, Xmax = 0;
        char Separateur = 0;
        bool operator==(const TSource&) const = default;
    } FSource;
    TModele::TAbonnement FAbonnement;
    double FDpiTableaux = 96;
    TResultatEtude FResultat;
    double FxM = 0;
    double FXmin = -10, FXmax = 10;
    char FSeparateur = '.';
    bool FValeursSaisies = false; // the user typed Début, Pas or Lignes: the frame no longer
                                  // sets them
    // The interval of the tables is fixed (ℝ at first, or typed) rather than the frame's.
    bool FIntervalleSaisi = true;
    bool FClasse = false;
    QFont FPoliceNormale;
    QLabel* FOuvre = nullptr; // "Sur [" or "Sur ]"
    QLabel* FFerme = nullptr; // "]" or "["
    QLabel* FNomDerivee = nullptr;
    bool FEtudeAJour = false;
    bool FValeursAJour = false;
    double FH = 1;
    std::unique_ptr<THorloge> FHorlogeH; // the steps of "h → 0"
    QWidget* FDefilementTableaux = nullptr;
    bool FVersModele = false; // the panel writes its state into the model: nothing to apply back
    bool FVisible = false;
};

// The tables of the "Signes et variations" tab, painted by DessineTableaux.
// Wider than the room it is given (AjusteA), the drawing is scaled down to it, as far as its
// font stays readable (TaillePoliceTableauxMin pixels, or the classroom minimum); beyond, it
// keeps that size and the panel scrolls.
class TVueTableaux : public QWidget {
    Q_OBJECT

public:
    explicit TVueTableaux(QWidget* Parent = nullptr);
    void SetTableaux(std::vector<TGrilleTableau> Grilles);
    const std::vector<TGrilleTableau>& Tableaux() const { return FGrilles; }
    // The font of the drawing and the smallest pixel size it may be scaled to.
    void SetPolice(const QFont& Police, int TailleMin);
    const QFont& Police() const { return FPolice; }
    void AjusteA(int Largeur);
    double Echelle() const { return FEchelle; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Evenement) override;

private:
    void Redimensionne();
    std::vector<TGrilleTableau> FGrilles;
    QSize FTaille; // of the tables, in pixels
    QFont FPolice;
    int FTailleMin = TaillePoliceTableauxMin;
    int FLargeur = 0; // the room given, 0: none yet
    double FEchelle = 1;
};

// A number typed in a box of the panel, blanks around it ignored: the decimal comma is accepted
// as in every typed number (LitReelSaisi).
std::optional<double> LitNombrePanneau(const QString& Texte);
// A bound of the tables: a number as above, or -∞, +∞ typed "-inf", "+inf", "inf", "-∞", "+∞".
std::optional<double> LitBornePanneau(const QString& Texte);
