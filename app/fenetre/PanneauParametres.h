#pragma once
// The group "Paramètres" of the study panel: one row per parameter with its value box (comma
// accepted), its slider, minimum, maximum and step, "Animer" and a remove button. The group
// shows a list it is handed and tells what the user asks for through its signals; the session
// keeps the values.

#include "app/modele/Saisie.h"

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
    explicit TPanneauParametres(QWidget* Parent = nullptr);

    // Rebuilds the rows from Liste (hidden when it is empty).
    void SetParametres(const TListeParametres& Liste);
    // Shows the current values of Liste in the existing rows (after a clamp, an animation step).
    void MontreValeurs(const TListeParametres& Liste);
    const std::vector<TLigneParametre>& Lignes() const { return FLignes; }
    const TLigneParametre* Ligne(char Nom) const;
    bool Anime() const;

signals:
    // While the slider moves, or a value is typed or animated.
    void ValeurChangee(char Nom, double Valeur);
    // The value came to rest: the slider released, a value typed, the animation ended.
    void ValeurReposee(char Nom);
    void BornesChangees(char Nom, double Minimum, double Maximum);
    void PasChange(char Nom, double Pas);
    void RetraitDemande(char Nom);

private:
    void CurseurBouge(char Nom, int Position);
    void ValeurSaisie(char Nom);
    void BornesSaisies(char Nom);
    void Animer(char Nom);
    void PlaceCurseur(const TLigneParametre& Ligne, const TParametre& Parametre);

    QGridLayout* FGrille;
    std::vector<TLigneParametre> FLignes;
    std::vector<QWidget*> FControles; // every widget of the rows, deleted on rebuild
    TListeParametres FListe;          // the last list shown
    QVariantAnimation* FAnimation;
    bool FPlacement = false; // the program moves a slider: no signal
};
