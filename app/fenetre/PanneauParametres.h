#pragma once
// The group "Paramètres" of the study panel: one row per parameter of the model with its value
// box (comma accepted), its slider, minimum, maximum and step, "Animer" and a remove button. It
// shows the model's parameters and writes what the user sets into the model; a slider held or an
// animation is a motion of the model, which ends when the value comes to rest.

#include "app/modele/Modele.h"

#include <QGroupBox>

#include <vector>

class QGridLayout;
class QLineEdit;
class QPushButton;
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

// Slider positions between a parameter's minimum and maximum, at most this many.
inline constexpr int PositionsCurseurMax = 10000;
// The time "Animer" takes from the minimum to the maximum.
inline constexpr int DureeAnimationMs = 5000;

class TPanneauParametres : public QGroupBox {
    Q_OBJECT

public:
    explicit TPanneauParametres(TModele& Modele, QWidget* Parent = nullptr);
    ~TPanneauParametres() override;

    const std::vector<TLigneParametre>& Lignes() const { return FLignes; }
    const TLigneParametre* Ligne(char Nom) const;
    bool Anime() const;

signals:
    // A parameter was removed (a formula that used it no longer compiles).
    void ParametreRetire(char Nom);

private:
    void Notifie(const TChangement& Changement);
    // Rebuilds the rows from the model's list (hidden when it is empty).
    void Reconstruit();
    // Shows the model's values in the existing rows (after a clamp, an animation step).
    void MontreValeurs();
    void CurseurBouge(char Nom, int Position);
    void ValeurSaisie(char Nom);
    void BornesSaisies(char Nom);
    void Animer(char Nom);
    void PlaceCurseur(const TLigneParametre& Ligne, const TParametre& Parametre);

    TModele& FModele;
    QGridLayout* FGrille;
    std::vector<TLigneParametre> FLignes;
    std::vector<QWidget*> FControles; // every widget of the rows, deleted on rebuild
    QVariantAnimation* FAnimation;
    bool FPlacement = false; // the program moves a slider: no signal
    TModele::TAbonnement FAbonnement;
};
