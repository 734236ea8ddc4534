#pragma once
// The group "Paramètres" of the study panel: one row per parameter of the model with its value
// box (either decimal separator), its slider, minimum, maximum and step, "Animer" and a remove
// button. It shows the model's parameters with the regional separator and writes what the user
// sets into the model; the slider and the animation stop on the parameter's step. Past two
// parameters the rows scroll inside the group, so that the panel keeps its height. Several
// parameters may be animated at once, each from its minimum to its maximum; a slider held or an
// animation is a motion of the model, which ends when every value comes to rest.

#include "app/modele/Modele.h"

#include <QGroupBox>

#include <map>
#include <vector>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QVariantAnimation;

// One parameter's controls.
struct TLigneParametre {
    char Nom;
    QLineEdit* editValeur;
    QSlider* curseur;
    QLineEdit* editMin;
    QLineEdit* editMax;
    QLineEdit* editPas;
    QPushButton* boutonAnimer;
    QPushButton* boutonRetirer;
};

// The time "Animer" takes from the minimum to the maximum.
inline constexpr int DureeAnimationMs = 5000;
// Parameters in view before the rows scroll.
inline constexpr int ParametresVisibles = 2;

class TPanneauParametres : public QGroupBox {
    Q_OBJECT

public:
    explicit TPanneauParametres(TModele& Modele, QWidget* Parent = nullptr);
    ~TPanneauParametres() override;

    const std::vector<TLigneParametre>& Lignes() const { return FLignes; }
    const TLigneParametre* Ligne(char Nom) const;
    // Whether some parameter is being animated, or that one.
    bool Anime() const;
    bool Anime(char Nom) const;
    // The rows' scrolling area.
    QScrollArea* Defilement() const { return FDefilement; }
    // The controls in the order Tab visits them: each row's value, slider, Animer, Retirer, then
    // its minimum, maximum and step.
    QList<QWidget*> OrdreTabulation() const;

signals:
    // A parameter was removed (a formula that used it no longer compiles).
    void ParametreRetire(char Nom);
    // The rows were built again (their controls are new).
    void LignesReconstruites();

private:
    void Notifie(const TChangement& Changement);
    // Rebuilds the rows from the model's list (hidden when it is empty).
    void Reconstruit();
    // Shows the model's values in the existing rows (after a clamp, an animation step).
    void MontreValeurs();
    void CurseurBouge(char Nom, int Position);
    void ValeurSaisie(char Nom);
    void BornesSaisies(char Nom);
    // Starts the animation of Nom, or stops it where it is when it runs.
    void Animer(char Nom);
    void AnimationFinie(char Nom);
    void MontreBoutonAnimer(char Nom);
    // The motion ends once nothing moves a value any more.
    void FinSiImmobile();
    void PlaceCurseur(const TLigneParametre& Ligne, const TParametre& Parametre);

    TModele& FModele;
    QScrollArea* FDefilement;
    QWidget* FContenu;
    QGridLayout* FGrille;
    std::vector<TLigneParametre> FLignes;
    std::vector<QWidget*> FControles;               // every widget of the rows, deleted on rebuild
    std::map<char, QVariantAnimation*> FAnimations; // by parameter, kept across rebuilds
    bool FPlacement = false;                        // the program moves a slider: no signal
    TModele::TAbonnement FAbonnement;
};
