// A hostile session: the real window driven through random actions with extreme values (frames
// near +-1E308 or 1E-300 wide, parameters at the ends of the doubles, zooms and pans past what a
// double holds, xM far away, the study panel's boxes), painted after every action. Built with
// the sanitizers, any undefined behaviour stops it; in every build each action must leave the
// window sane: a finite frame, sliders within their ranges, no "inf" or "nan" shown.
//
// The seed and the number of actions are fixed; KORMALIX_SEANCE_GRAINE and
// KORMALIX_SEANCE_ACTIONS replace them for a longer search.
#include "app/tests/Fenetre.h"

#include "app/fenetre/DialogueRepere.h"
#include "app/fenetre/ListeFonctions.h"
#include "app/fenetre/PanneauParametres.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <string>

namespace {

// An environment variable read as a decimal number, or Defaut when it is not set. A text that does
// not begin with a number reads as 0, which for the number of actions means that no round is run.
unsigned long long Reglage(const char* Variable, unsigned long long Defaut) {
    const char* Texte = std::getenv(Variable);
    return Texte != nullptr ? std::strtoull(Texte, nullptr, 10) : Defaut;
}

// Agit draws one action and carries it out through the widgets, with helpers for the kinds of
// input; VerifieSain then reads the model, the labels, the study table and the plane. The draws of
// a run come from the one generator, so a seed stands for a whole sequence of actions. The base
// class owns the window and the message handler set here.
class SeanceHostile : public FenetreTest {
protected:
    SeanceHostile() : FHasard(Reglage("KORMALIX_SEANCE_GRAINE", 24)) {
        // Every offer of a parameter is taken.
        DefinitReponseMessages([](const TMessageAffiche& m) { return !m.Choix.isEmpty(); });
    }
    ~SeanceHostile() override { DefinitReponseMessages({}); }

    // Looked up at each call and not kept, so that it follows Fenetre if that is replaced during
    // the run.
    TNaloPlan& Plan() const { return *Fenetre->NaloPlan1(); }

    // Both ends are included, and De must not be above A. The standard leaves the way a
    // distribution uses the generator to each library, so a seed repeats its sequence only with
    // the same standard library.
    int Entier(int De, int A) { return std::uniform_int_distribution<int>(De, A)(FHasard); }
    bool Pile() { return Entier(0, 1) == 0; }
    // The list must not be empty, as there would be no valid index; Parametre checks this before
    // calling. The result refers into the list and lives no longer than it.
    template <typename T> const T& Un(const std::vector<T>& Liste) {
        return Liste[static_cast<std::size_t>(Entier(0, static_cast<int>(Liste.size()) - 1))];
    }

    // A number at the ends of the doubles, or an ordinary one.
    double Extreme() {
        // Both zeros, the largest finite doubles, the smallest subnormal one, and values at or
        // just past the limits of 16, 32 and 64 bit integers, where a conversion to a pixel or a
        // row number could go wrong.
        static const std::vector<double> Bords = {0.0,
                                                  -0.0,
                                                  1.0,
                                                  -4.0,
                                                  1E308,
                                                  -1E308,
                                                  1.7976931348623157E308,
                                                  -1.7976931348623157E308,
                                                  8E307,
                                                  1E-300,
                                                  -1E-300,
                                                  5E-324,
                                                  2.2250738585072014E-308,
                                                  2147483647.5,
                                                  -2147483648.5,
                                                  2147483648.0,
                                                  32767.0,
                                                  -32768.0,
                                                  1E10,
                                                  -1E10,
                                                  9.2233720368547758E18,
                                                  1E15,
                                                  0.1};
        if (Pile()) {
            return Un(Bords);
        }
        // The factor stays below 10 in size and the power reaches at most 1E307, so the product is
        // finite. At the other end, powers near 1E-320 give subnormal numbers or zero.
        const double m = std::uniform_real_distribution<double>(-10.0, 10.0)(FHasard);
        return m * std::pow(10.0, Entier(-320, 307));
    }
    // What the user types for a number: often a number, sometimes nothing readable.
    QString TexteNombre() {
        static const std::vector<QString> Mauvais = {"",    "abc", "1E309", "-1E309", "nan", "inf",
                                                     "1,5", "--1", "1E",    "0x10",   " "};
        if (Entier(0, 9) == 0) {
            return Un(Mauvais);
        }
        // With few digits the text can go past what a double holds: 1.7976931348623157E308 written
        // with one digit is "2e+308". With 17 digits the text gives back the exact value.
        return QString::number(Extreme(), 'g', Entier(1, 17));
    }
    // A frame's bounds on one axis: any width from 1E-308 to past the doubles, about 0 or far
    // from it, as narrow as the doubles' precision there allows, or two extremes in any order.
    std::pair<double, double> Bornes() {
        switch (Entier(0, 3)) {
        case 0: {
            const double Largeur = std::pow(10.0, Entier(-308, 308));
            return {-Largeur / 2, Largeur / 2};
        }
        case 1: {
            const double Centre = Extreme();
            const double Largeur = std::fabs(Extreme());
            // The sum may overflow or lose the width. About 1.79E308 the upper bound can become
            // infinite, and about 1 with a width of 1E-300 both bounds are 1. They are passed on
            // as they are, for the dialog to deal with.
            return {Centre - Largeur / 2, Centre + Largeur / 2};
        }
        case 2: {
            const double Centre = Extreme();
            // A width relative to the centre, down to the spacing of the doubles. About 1 with
            // 1E-16, the upper bound rounds back to 1 while the lower one does not; about 0 both
            // bounds are 0.
            const double Largeur = std::fabs(Centre) * std::pow(10.0, Entier(-16, -10));
            return {Centre - Largeur, Centre + Largeur};
        }
        default:
            // The braces fix the order of the two draws from left to right, which the arguments of
            // a plain function call would not. The first bound may well be the larger.
            return {Extreme(), Extreme()};
        }
    }

    std::string RepereSaisi() {
        // Everything random is drawn before the dialog opens, so the sequence does not depend on
        // whether the dialog appears or accepts the values.
        const std::pair<double, double> X = Bornes();
        const std::pair<double, double> Y = Bornes();
        const int Mode = Entier(0, 2);
        const QString Pas = Pile() ? QStringLiteral("automatique") : TexteNombre();
        const auto Texte = [](double v) { return QString::number(v, 'g', 17); };
        // Must be set before the action is triggered: the trigger does not return while the modal
        // dialog runs its own event loop, and the timer fires inside that loop. The captures by
        // reference hold because this method is still waiting in the trigger.
        QTimer::singleShot(0, [&] {
            auto* dialogue = qobject_cast<TDialogueRepere*>(QApplication::activeModalWidget());
            if (dialogue == nullptr) {
                return;
            }
            dialogue->cbRepere->setCurrentIndex(Mode);
            dialogue->editXmin->setText(Texte(X.first));
            dialogue->editXmax->setText(Texte(X.second));
            dialogue->editYmin->setText(Texte(Y.first));
            dialogue->editYmax->setText(Texte(Y.second));
            dialogue->editPas->setText(Pas);
            dialogue->boutons->button(QDialogButtonBox::Ok)->click();
            // A refused OK leaves the dialog open. Unless it is closed here, its event loop would
            // go on and the test would hang.
            if (dialogue->isVisible()) {
                dialogue->reject(); // refused: the user gives up
            }
        });
        Action("mnRepere")->trigger();
        // The bounds are written with 17 digits, so a failure message is enough to type the very
        // same frame again.
        return "Repère " + std::to_string(Mode) + " " + Texte(X.first).toStdString() + " " +
               Texte(X.second).toStdString() + " " + Texte(Y.first).toStdString() + " " +
               Texte(Y.second).toStdString() + " " + Pas.toStdString();
    }

    QPoint PointDuPlan() {
        // Goes five pixels past each side, so some points fall just outside the control.
        return QPoint(Entier(-5, Plan().width() + 5), Entier(-5, Plan().height() + 5));
    }

    void Molette() {
        const QPoint P = PointDuPlan();
        // 120 is one notch of a common wheel in Qt's unit, so this turns up to 12 notches either
        // way, or none, in a single event with Ctrl held.
        QWheelEvent Evenement(P, Plan().mapToGlobal(P), QPoint(), QPoint(0, 120 * Entier(-12, 12)),
                              Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Plan(), &Evenement);
    }
    void Glisse() {
        const Qt::MouseButton Bouton = Pile() ? Qt::RightButton : Qt::LeftButton;
        QPoint P = PointDuPlan();
        QTest::mousePress(&Plan(), Bouton, {}, P);
        for (int i = Entier(1, 4); i > 0; --i) {
            // The moves add up: four of them can take the pointer 1600 pixels from the press on
            // each axis, far outside the control while the button is still down.
            P += QPoint(Entier(-400, 400), Entier(-400, 400));
            // In a move event no button is the cause, so the first is NoButton, and the one held
            // goes into the set of pressed buttons; the plane can then see that a drag is going
            // on.
            QMouseEvent Mouvement(QEvent::MouseMove, P, Plan().mapToGlobal(P), Qt::NoButton, Bouton,
                                  Qt::NoModifier);
            QApplication::sendEvent(&Plan(), &Mouvement);
        }
        QTest::mouseRelease(&Plan(), Bouton, {}, P);
    }
    void Touche(QWidget* Controle,
                const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>& Touches) {
        const auto& [Cle, Modificateurs] = Un(Touches);
        // The focus comes first, so that the control stands as it would when a user types into it.
        Controle->setFocus();
        QTest::keyClick(Controle, Cle, Modificateurs);
    }

    void Formule() {
        // Poles, overflows, functions with a bounded domain, and constants that cancel or swamp x.
        // Those with a, b or c matter twice: accepting the parameters they offer gives Parametre
        // lines to work on.
        static const std::vector<QString> Formules = {
            "x",         "1/x",           "x^x",      "EXP(x)",      "LN(x)",
            "SIN(1/x)",  "ENT(x)",        "RAC(x)",   "TAN(x)",      "1E308*x",
            "x^2*1E300", "-0.2x²+8",      "ax+b",     "a*x^2+b*x+c", "EXP(a*x)",
            "x^a",       "SH(x)/x",       "ARGTH(x)", "1E-300*x",    "ABS(x-1E10)",
            "x^100",     "FRAC(x*1E300)", "a",        "1/(x-a)",     "x*(x-1E-300)"};
        Tape(Fenetre->ZoneFormule().editFonc(), Un(Formules));
        QTest::mouseClick(Fenetre->ZoneFormule().boutonTracer(), Qt::LeftButton);
    }

    void Parametre() {
        const std::vector<TLigneParametre>& Lignes = Dock().PanneauParametres().Lignes();
        // Without a parameter there is no line to act on, so the turn goes to a formula, which may
        // bring some.
        if (Lignes.empty()) {
            Formule();
            return;
        }
        // A copy, so that L does not refer into the panel's list while the events below are
        // handled, which may change that list.
        const TLigneParametre L = Un(Lignes);
        switch (Entier(0, 5)) {
        case 0:
            Tape(L.editMin, TexteNombre());
            Entree(L.editMin);
            break;
        case 1:
            Tape(L.editMax, TexteNombre());
            Entree(L.editMax);
            break;
        case 2:
            Tape(L.editPas, TexteNombre());
            Entree(L.editPas);
            break;
        case 3:
            Tape(L.editValeur, TexteNombre());
            Entree(L.editValeur);
            break;
        case 4:
            if (Pile()) {
                // Any position in the slider's present range, set directly; the other branch
                // reaches its ends and steps through the keys.
                L.curseur->setValue(Entier(L.curseur->minimum(), L.curseur->maximum()));
            } else {
                Touche(L.curseur, {{Qt::Key_PageUp, {}},
                                   {Qt::Key_PageDown, {}},
                                   {Qt::Key_Home, {}},
                                   {Qt::Key_End, {}},
                                   {Qt::Key_Left, {}}});
            }
            break;
        default:
            QTest::mouseClick(L.boutonAnimer, Qt::LeftButton);
            break;
        }
    }

    void Etude() {
        // With the panel hidden, opening it is the whole action. The cases below can then count on
        // a visible panel, and the last of them hides it again.
        if (!Dock().isVisible()) {
            QTest::keyClick(Fenetre.get(), Qt::Key_F4);
            return;
        }
        switch (Entier(0, 7)) {
        case 0:
            Dock().Onglets->setCurrentIndex(Entier(0, Dock().Onglets->count() - 1));
            break;
        case 1:
            Tape(Dock().editDebut, TexteNombre());
            Entree(Dock().editDebut);
            break;
        case 2:
            Tape(Dock().editPas, TexteNombre());
            Entree(Dock().editPas);
            break;
        case 3:
            // A spin box brings a value outside its range back to the nearest end, so the row
            // count asked for here may not be the one obtained.
            Dock().spinLignes->setValue(Entier(0, 1000));
            break;
        case 4:
            if (QLineEdit* Boite = Pile() ? Dock().editDe : Dock().editA) {
                Tape(Boite, TexteNombre());
                Entree(Boite);
            }
            break;
        case 5:
            Tape(Dock().editH, TexteNombre());
            Entree(Dock().editH);
            QTest::mouseClick(Pile() ? Dock().boutonDemiH : Dock().boutonHVersZero, Qt::LeftButton);
            break;
        case 6:
            if (Dock().tableValeurs->rowCount() > 0) {
                // The table has to be on the current tab and the cell made current before the
                // click: that scrolls the row into view, so its rectangle is one the mouse can
                // reach.
                Dock().Onglets->setCurrentIndex(0);
                Dock().tableValeurs->setCurrentCell(Entier(0, Dock().tableValeurs->rowCount() - 1),
                                                    0);
                // Sent to the viewport because visualItemRect gives its rectangle in the
                // viewport's coordinates, not in those of the table with its headers.
                QTest::mouseClick(
                    Dock().tableValeurs->viewport(), Qt::LeftButton, {},
                    Dock()
                        .tableValeurs->visualItemRect(Dock().tableValeurs->currentItem())
                        .center());
            }
            break;
        default:
            QTest::keyClick(Fenetre.get(), Qt::Key_F4);
            break;
        }
    }

    void FonctionG() {
        TListeFonctions& Liste = Dock().ListeFonctions();
        const TLigneFonction* L = Liste.Ligne('g');
        if (L == nullptr) {
            // A line for g may not exist yet. The list can also give none, and then this turn does
            // nothing.
            L = Liste.Ajoute();
        }
        if (L == nullptr) {
            return;
        }
        static const std::vector<QString> Formules = {"x+1E308", "-x",           "1/(x-1E-300)",
                                                      "x^3",     "SIN(x)*1E300", "a*x"};
        Tape(L->Edit, Un(Formules));
        QTest::mouseClick(L->Tracer, Qt::LeftButton);
    }

    // One random action; returns what it was, for the failure message.
    std::string Agit() {
        // The repeated cases are weights out of 18: 3 for the parameters, 2 each for the frame
        // dialog, the formula and the study panel, 1 for each of the others.
        switch (Entier(0, 17)) {
        case 0:
        case 1:
            return RepereSaisi();
        case 2:
            Molette();
            return "molette";
        case 3:
            Touche(&Plan(), {{Qt::Key_Plus, Qt::ControlModifier},
                             {Qt::Key_Minus, Qt::ControlModifier},
                             {Qt::Key_Left, Qt::ControlModifier},
                             {Qt::Key_Up, Qt::ControlModifier},
                             {Qt::Key_Right, {}},
                             {Qt::Key_Home, {}},
                             {Qt::Key_End, Qt::ShiftModifier},
                             {Qt::Key_Left, Qt::ShiftModifier}});
            return "touche du plan";
        case 4:
            Glisse();
            return "glisser";
        case 5:
            Tape(Fenetre->ZoneM().editXm(), TexteNombre());
            Entree(Fenetre->ZoneM().editXm());
            return "xM saisi";
        case 6:
            CliqueHaut(Entier(1, 3));
            return "flèche de xM";
        case 7:
        case 8:
            Formule();
            return "formule";
        case 9:
        case 10:
        case 11:
            Parametre();
            return "paramètre";
        case 12:
        case 13:
            Etude();
            return "étude";
        case 14:
            FonctionG();
            return "g";
        case 15: {
            static const std::vector<const char*> Actions = {
                "mnModeClasse", "mnCoordonnees", "mnZoomAvant", "mnZoomArriere", "mnRepereInitial"};
            Action(Un(Actions))->trigger();
            if (Pile()) {
                QTest::mouseMove(&Plan(), PointDuPlan());
            }
            return "menu";
        }
        case 16:
            Fenetre->ZoneM().cbTgCalculee()->click();
            return "tangente";
        default:
            // One resize in ten becomes a restart, so 1 action in 180, about three in a run of
            // 600.
            if (Entier(0, 9) == 0) {
                Redemarre();
                return "redémarrage";
            }
            // Goes down to 100 by 100 pixels, where the plane may have no room left; VerifieSain
            // skips the checks of the plane when its size is empty.
            Fenetre->resize(Entier(100, 1600), Entier(100, 1000));
            return "taille";
        }
    }

    // What the window shows after an action.
    void VerifieSain(const std::string& Contexte) {
        const TRepere& R = Fenetre->Modele().Repere();
        // The strict comparison also refuses a frame of zero width, which is finite but would
        // leave no scale to draw with.
        EXPECT_TRUE(std::isfinite(R.Xmin) && std::isfinite(R.Xmax) && R.Xmin < R.Xmax) << Contexte;
        EXPECT_TRUE(std::isfinite(R.Ymin) && std::isfinite(R.Ymax) && R.Ymin < R.Ymax) << Contexte;
        const auto Lisible = [&](const QString& Texte, const char* Quoi) {
            EXPECT_FALSE(Texte.contains("inf", Qt::CaseInsensitive) ||
                         Texte.contains("nan", Qt::CaseInsensitive))
                << Quoi << " « " << Texte.toStdString() << " » " << Contexte;
        };
        Lisible(Fenetre->ZoneM().lblFxM()->text(), "f(xM)");
        Lisible(Fenetre->ZoneM().lblTgCalculee()->text(), "f'(xM)");
        Lisible(Fenetre->ZoneM().lblEquation()->text(), "équation");
        for (const TLigneParametre& L : Dock().PanneauParametres().Lignes()) {
            const TParametre* P = Fenetre->Modele().Parametres().Cherche(L.Nom);
            // The panel and the model must agree on the parameters there are. ASSERT leaves only
            // this method, not the test; the loop that calls it stops on HasFailure.
            ASSERT_NE(P, nullptr) << Contexte;
            EXPECT_TRUE(std::isfinite(P->Valeur) && P->Minimum <= P->Valeur &&
                        P->Valeur <= P->Maximum)
                << Contexte;
            // At least two positions, so the slider can move, and no more than the fixed maximum:
            // a tiny step over a huge range must not overflow the slider's int.
            EXPECT_GE(L.curseur->maximum(), 1) << Contexte;
            EXPECT_LE(L.curseur->maximum(), PositionsCurseurMax) << Contexte;
            Lisible(L.editValeur->text(), "valeur du paramètre");
        }
        const QTableWidget& Table = *Dock().tableValeurs;
        EXPECT_LE(Table.rowCount(), Dock().spinLignes->maximum()) << Contexte;
        for (int l = 0; l < Table.rowCount(); ++l) {
            // A cell that was never filled has no item, so a null here is an empty cell and not a
            // failure.
            if (const QTableWidgetItem* Item = Table.item(l, 0)) {
                Lisible(Item->text(), "x du tableau");
            }
        }
        if (!Plan().size().isEmpty()) {
            // The frame fills the control: its extents at the plane's scales give its size.
            const double Largeur = (Plan().Xmax() - Plan().Xmin()) * Plan().PixelsPourX();
            const double Hauteur = (Plan().Ymax() - Plan().Ymin()) * Plan().PixelsPourY();
            EXPECT_NEAR(Largeur, Plan().width(), 1E-6 * Plan().width()) << Contexte;
            EXPECT_NEAR(Hauteur, Plan().height(), 1E-6 * Plan().height()) << Contexte;
            // The image is measured in device pixels and the control in logical ones, hence the
            // ratio.
            EXPECT_TRUE(Image().size() == Plan().size() * Plan().devicePixelRatio()) << Contexte;
        }
    }

    // One generator for the whole run. Adding, removing or moving a single draw changes all the
    // actions after it, so a seed noted for a failure holds only while the draws stay as they are.
    std::mt19937 FHasard;
};

TEST_F(SeanceHostile, DesActionsExtremesAuHasardLaissentLaFenetreSaineUnderSanitizer) {
    const unsigned long long Actions = Reglage("KORMALIX_SEANCE_ACTIONS", 600);
    std::deque<std::string> Dernieres;
    for (unsigned long long n = 0; n < Actions; ++n) {
        // The number kept with each action tells how many actions KORMALIX_SEANCE_ACTIONS needs to
        // reach the failure again with the same seed.
        Dernieres.push_back(std::to_string(n) + " " + Agit());
        // Only the last eight are kept, enough to show what led to a failure without a message
        // that grows with the run.
        if (Dernieres.size() > 8) {
            Dernieres.pop_front();
        }
        // The events still waiting are handled before the painting and the checks, so these see
        // the state the action ends in.
        Traite();
        Fenetre->grab(); // every widget painted
        std::string Contexte = "après";
        for (const std::string& Fait : Dernieres) {
            Contexte += " / " + Fait;
        }
        VerifieSain(Contexte);
        // Stops at the first failure: the next actions would start from a window already at fault,
        // and their messages would blame the wrong ones.
        if (HasFailure()) {
            break;
        }
    }
}

} // namespace
