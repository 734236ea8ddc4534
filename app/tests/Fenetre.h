#pragma once
// Shared fixture of the window's tests: the real window, shown on the offscreen platform, with
// message boxes captured instead of shown.

#include "app/fenetre/DockEtude.h"
#include "app/fenetre/Main.h"
#include "app/fenetre/ZoneFormule.h"
#include "app/fenetre/ZoneM.h"
#include "app/fenetre/ZonePlan.h"
#include "plane/NaloSPC.h"
#include "platform/BoiteMessage.h"
#include "platform/SpinButton.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& Texte, std::ostream* Sortie) {
    *Sortie << '"' << Texte.toStdString() << '"';
}

class FenetreTest : public ::testing::Test {
protected:
    FenetreTest();
    ~FenetreTest() override;

    // Lets the window run its queued work: repaints, then the messages raised after them.
    void Traite();
    // Replaces the text of an edit box as the user would (select all, type), without Enter.
    void Tape(QWidget* Controle, const QString& Texte);
    void Entree(QWidget* Controle);
    void CliqueHaut(int Fois = 1);
    // Closes the window (which saves its settings) and starts a new one, which reads them.
    void Redemarre();
    // Pixel of the plane point (x, y) in NaloPlan1's bitmap.
    QPoint Pixel(double x, double y) const;
    int CompteCouleur(const QColor& Couleur) const;
    // Whether a pixel of that colour lies within Marge pixels of P.
    bool CouleurPres(QPoint P, const QColor& Couleur, int Marge = 1) const;
    const QImage& Image() const { return Fenetre->NaloPlan1()->Bitmap(); }
    // The window's menus and actions, by their names.
    QMenu* MenuDe(const char* Nom) const;
    QAction* Action(const char* Nom) const;
    TDockEtude& Dock() const { return *Fenetre->DockEtude(); }

    std::vector<TMessageAffiche> Messages;
    std::unique_ptr<TFormMain> Fenetre;
};

// The window's tests where a warning's offered choice is taken when it is FChoixAccepte, refused
// otherwise.
class FenetreChoixTest : public FenetreTest {
protected:
    FenetreChoixTest();
    ~FenetreChoixTest() override;

    QString FChoixAccepte;
};

inline const QColor Rouge(255, 0, 0);
inline const QColor Bleu(0, 0, 255);
inline const QColor Jaune(255, 255, 0);
