#pragma once
// Help by context number: a help window of the program showing HTML pages from the resources.
// The page of context N is "<folder>/N.html", the contents page "<folder>/index.html".
// A control's context is its dynamic property "HelpContext"; 0 (or none) passes to its parent.

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QPushButton;

inline constexpr const char* ProprieteContexteAide = "HelpContext";

class TFenetreAide : public QWidget {
    Q_OBJECT

public:
    TFenetreAide(QWidget* Proprietaire, const QString& Dossier);

    void Affiche(const QUrl& Page);
    QUrl Page() const;
    QString TextePage() const;
    QUrl PageSommaire() const;
    QUrl PageContexte(int Contexte) const;

private:
    void AfficheSommaire();

    QString FDossier;
    QTextBrowser* FNavigateur;
    QPushButton* FBoutonSommaire;
    QPushButton* FBoutonRetour;
    QPushButton* FBoutonFermer;
};

// Names the folder of the help pages and the window that owns the help window (which is closed
// and destroyed with it). Dossier is a resource path such as ":/aide" or a folder of files.
void DefinitAide(QWidget* Proprietaire, const QString& Dossier);

// The help window, once it has been opened; null before.
TFenetreAide* FenetreAide();

// Opens the help at the page of Contexte (the contents when there is no such page).
void AideContexte(int Contexte);

// Opens the help at its contents.
void AideSommaire();

// The help context of Controle: its own, or the first non-zero one of its parents; 0 if none.
int ContexteAide(const QWidget* Controle);
