#pragma once
// The main window: the formula, the plane NaloPlan1 with the curve, the point M and its
// tangent, the value labels, the menu and the help.

#include "platform/Conversion.h"
#include "ui_Main.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QKeyEvent;
class TExpression;
class TTableSymboles;

class TFormMain : public QMainWindow, public Ui::FormMain {
    Q_OBJECT

public:
    // Builds the window from its stored description and runs FormCreate. The window can be used
    // without being shown (headless rendering): set editFonc, editXm and cbTgCalculee, size
    // NaloPlan1, call boutonTracerClick, then NaloPlan1->Compose().
    explicit TFormMain(QWidget* Parent = nullptr);
    ~TFormMain() override;

    std::unique_ptr<TTableSymboles> Table;
    std::unique_ptr<TExpression> Expr; // null when no formula is held
    std::string TexteFonc;             // the upper-cased text last compiled; empty without Expr
    double xM = -4;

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

protected:
    bool eventFilter(QObject* Objet, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void Redessiner();
    void AideControleActif();
    void AfficheMessageXm();
    void AppliquePolices();

    // The message about a wrong xM is raised after the painting that found it, once for each
    // repaint the window asked for, or for each new text, and never for a repaint that the
    // windowing system asks for after the box uncovered the plane.
    unsigned FDemandes = 0;         // repaints asked for by the window
    unsigned FDemandeSignalee = 0;  // the one whose painting last raised the message
    QString FTexteSignale;          // the xM text it raised it for
    bool FMessageEnAttente = false; // queued or being shown
    bool FQuitterApresPeinture = false;

    // What each painting reads and writes, kept from the previous one: an unchanged xM text
    // is not read again, an unchanged value not written again (the same texts, fewer costs).
    struct TTexteValeur {
        bool Ecrit = false;     // a text is kept
        std::uint64_t Bits = 0; // of the value
        char Separateur = 0;    // the decimal separator it was written with
        QString Texte;
    };
    const QString& TexteValeur(TTexteValeur& Cache, double Valeur, std::string (*Ecrit)(double));
    TTexteValeur FTexteFxM;
    TTexteValeur FTexteDerivee;
    struct TLectureXm {
        QString Texte;      // the xM text last read
        TConversionReel Lu; // what it reads as
    };
    std::optional<TLectureXm> FLectureXm;
};
