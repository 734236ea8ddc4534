#pragma once
// The list of further functions at the top of the study panel: a row for each of g, h, k...
// (the box "g(x)=" with its Tracer, "Afficher", its colour, "Point M sur g", "Retirer") and
// "Ajouter une fonction". The boxes speak the language of f's box: same messages, decimal comma,
// characters at fault selected, offer of parameters. Past two rows the list scrolls.

#include "app/modele/Modele.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// One function's controls.
struct TLigneFonction {
    TIdFonction Id = 0;
    char Nom = 'g';
    QWidget* Rangee = nullptr;
    QLabel* Libelle = nullptr;
    QLineEdit* Edit = nullptr;
    QPushButton* Tracer = nullptr;
    QCheckBox* Afficher = nullptr;
    QToolButton* Couleur = nullptr;
    QCheckBox* PointM = nullptr;
    QToolButton* Retirer = nullptr;
};

class TListeFonctions : public QWidget {
    Q_OBJECT

public:
    explicit TListeFonctions(TModele& Modele, QWidget* Parent = nullptr);
    ~TListeFonctions() override;

    const std::vector<TLigneFonction>& Lignes() const { return FLignes; }
    const TLigneFonction* Ligne(char Nom) const;
    QPushButton* boutonAjouter() const { return FAjouter; }
    // The controls in the order Tab visits them: each row's box, Tracer, Afficher, colour,
    // "Point M sur", Retirer, then "Ajouter une fonction".
    QList<QWidget*> OrdreTabulation() const;

    // "Ajouter une fonction": a row for the next free name, its box given the focus; the French
    // reason in a warning box when no function can be added.
    const TLigneFonction* Ajoute();
    // The warning of a function's last compile, when it failed.
    void SignaleErreur(TIdFonction Id);

signals:
    void MessageImminent();
    void ParametresCrees();
    // The rows were built again (their controls are new).
    void LignesReconstruites();

private:
    void Notifie(const TChangement& Changement);
    void Reconstruit();
    void MontreEtat(const TLigneFonction& Ligne);
    void Trace(TIdFonction Id);
    void ChoisitCouleur(TIdFonction Id);

    TModele& FModele;
    QScrollArea* FDefilement;
    QWidget* FContenu;
    QVBoxLayout* FRangees;
    QPushButton* FAjouter;
    std::vector<TLigneFonction> FLignes;
    TModele::TAbonnement FAbonnement;
};
