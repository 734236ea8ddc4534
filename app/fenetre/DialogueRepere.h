#pragma once
// The "Repère" dialog: the window Xmin, Xmax, Ymin, Ymax, the graduation steps (a number or
// "automatique"), the frame mode, the grid and the axes. Every field can be typed in every mode:
// typing Ymax or the step of y (or Ymin in the centred mode) turns the mode to a window of any
// shape, and typing a bound makes the steps automatic again unless a step was typed. Numbers are
// shown with the regional separator and read with either. F1 opens its help page (context 90).
// OK applies them to the plane through its setters; a value the plane refuses shows the plane's
// message and the dialog stays open.

#include "app/dessin/PlanFenetre.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class TNaloPlan;

// Help page of the dialog.
inline constexpr int ContexteAideRepere = 90;

class TDialogueRepere : public QDialog {
    Q_OBJECT

public:
    explicit TDialogueRepere(TNaloPlan& Plan, QWidget* Parent = nullptr);

    // Reads the fields and applies them; true when the plane took them all.
    bool Applique();

    // The fields, named for the tests and the help.
    QLineEdit* editXmin;
    QLineEdit* editXmax;
    QLineEdit* editYmin;
    QLineEdit* editYmax;
    QLineEdit* editPas;
    QLineEdit* editPasY;
    QComboBox* cbRepere;
    QComboBox* cbGrille;
    QComboBox* cbAxes;
    QDialogButtonBox* boutons;

    // Text of the automatic step.
    static QString Automatique();
    // A number typed with a point or a comma; empty for anything else.
    static std::optional<double> LitNombre(const QString& Texte);

public slots:
    void accept() override;

protected:
    // F1: the help page of the dialog.
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void Remplit();
    std::optional<double> LitChamp(QLineEdit* Champ, const QString& Nom);
    // A bound was typed: the steps not typed become automatic.
    void BornesModifiees();

    TNaloPlan& FPlan;
    bool FPasTape = false;  // the user typed the step of x
    bool FPasYTape = false; // the user typed the step of y
};
