// The window for a student who works with the keyboard or a screen reader: every control named
// as a screen reader reads it (Qt's accessibility interfaces), the order of Tab through the
// window and the study panel, no table keeping the focus, Enter or Space on a row placing M, and
// the plane described. The same tree is read through AT-SPI in accessibilite_atspi.
#include "app/tests/Fenetre.h"

#include "app/fenetre/ListeFonctions.h"
#include "app/fenetre/PanneauParametres.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

class Accessibilite : public FenetreChoixTest {
protected:
    // f(x) = ax + g(x)... with a function g and a parameter a, the panel shown on Onglet.
    void Prepare(int Onglet) {
        FChoixAccepte = QString::fromUtf8("Cr\xC3\xA9"
                                          "er le param\xC3\xA8tre a");
        Tape(Fenetre->ZoneFormule().editFonc(), "ax^2-1");
        Entree(Fenetre->ZoneFormule().editFonc());
        const TLigneFonction* g = Dock().ListeFonctions().Ajoute();
        ASSERT_NE(g, nullptr);
        Tape(g->Edit, "x+1");
        Entree(g->Edit);
        Dock().Onglets->setCurrentIndex(Onglet);
        Traite();
    }
    // Where the focus goes, Tab after Tab, from f(x) until it comes back to it.
    QList<QWidget*> Parcours(Qt::Key Touche, int Maximum = 80) {
        QList<QWidget*> vus;
        Fenetre->ZoneFormule().editFonc()->setFocus();
        Traite();
        for (int i = 0; i < Maximum; ++i) {
            QWidget* ici = QApplication::focusWidget();
            if (ici == nullptr) {
                break;
            }
            QTest::keyClick(ici, Touche,
                            Touche == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            Traite();
            QWidget* suivant = QApplication::focusWidget();
            if (suivant == Fenetre->ZoneFormule().editFonc()) {
                return vus;
            }
            vus << suivant;
        }
        ADD_FAILURE() << "the focus never came back to f(x): trapped after "
                      << (vus.isEmpty() ? "" : vus.back()->objectName().toStdString());
        return vus;
    }
    static QString Nom(QWidget* w) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        return i != nullptr ? i->text(QAccessible::Name) : QString();
    }
};

TEST_F(Accessibilite, LeRepereEtLesZonesDeLaFenetreOntUnNom) {
    struct TCas {
        QWidget* Controle;
        const char* Nom;
        QAccessible::Role Role;
    } const cas[] = {
        {Fenetre->ZoneFormule().editFonc(), "f(x)", QAccessible::EditableText},
        {Fenetre->ZoneFormule().boutonTracer(), "Tracer f", QAccessible::Button},
        {Fenetre->ZoneM().editXm(), "xM", QAccessible::EditableText},
        {Fenetre->ZoneM().spinXm(), "Modification de xM", QAccessible::SpinBox},
        {Fenetre->ZoneM().cbTgCalculee(), "Tangente en M", QAccessible::CheckBox},
        {Fenetre->NaloPlan1(), "Rep\xC3\xA8re", QAccessible::Canvas},
    };
    for (const TCas& c : cas) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c.Controle);
        ASSERT_NE(i, nullptr) << c.Nom;
        EXPECT_EQ(i->text(QAccessible::Name), QString::fromUtf8(c.Nom));
        EXPECT_EQ(i->role(), c.Role) << c.Nom;
    }
    // The arrows can be worked by a screen reader's actions.
    QAccessibleActionInterface* fleches =
        QAccessible::queryAccessibleInterface(Fenetre->ZoneM().spinXm())->actionInterface();
    ASSERT_NE(fleches, nullptr);
    fleches->doAction(QAccessibleActionInterface::increaseAction());
    Traite();
    EXPECT_EQ(Fenetre->ZoneM().editXm()->text(), "-3.95");
}

// The plane's name and description give the curves, the window and M, and follow M.
TEST_F(Accessibilite, LaDescriptionDuRepereSuitLesCourbesEtM) {
    const auto description = [this] {
        return QAccessible::queryAccessibleInterface(Fenetre->NaloPlan1())
            ->text(QAccessible::Description);
    };
    const QString f = QString::fromUtf8("\xE2\x80\xAF");
    EXPECT_EQ(description(), QString::fromUtf8("Courbes") + f + ": f(x) = -0.2x\xC2\xB2+8.\n" +
                                 QString::fromUtf8("Fen\xC3\xAAtre") + f +
                                 ": x de -11.25 \xC3\xA0 11.25, y de -9 \xC3\xA0 9.\nM sur Cf" + f +
                                 ": x = -4, y = 4.8.");
    Fenetre->ZoneM().cbTgCalculee()->click();
    CliqueHaut(20);
    Traite();
    EXPECT_TRUE(description().endsWith(QString::fromUtf8("M sur Cf") + f +
                                       ": x = -3, y = 6.2, tangente y = 1.2x + 9.8."))
        << description().toStdString();
    Tape(Fenetre->ZoneFormule().editFonc(), "LN(x)");
    Entree(Fenetre->ZoneFormule().editFonc());
    EXPECT_TRUE(description().startsWith(QString::fromUtf8("Courbes") + f + ": f(x) = LN(x)."));
    EXPECT_TRUE(description().endsWith(QString::fromUtf8("M") + f +
                                       ": f n'est pas d\xC3\xA9"
                                       "finie en x = -3."))
        << description().toStdString();
}

// Tab visits f(x), Tracer, xM, the arrows, the tangent box, the plane, then the panel top to
// bottom, and comes back to f(x); Shift+Tab goes the other way; no table keeps the focus.
TEST_F(Accessibilite, TabParcourtLaFenetrePuisLePanneauDeHautEnBas) {
    QList<QWidget*> fenetre{Fenetre->ZoneFormule().boutonTracer(), Fenetre->ZoneM().editXm(),
                            Fenetre->ZoneM().spinXm(), Fenetre->ZoneM().cbTgCalculee(),
                            Fenetre->NaloPlan1()};
    EXPECT_EQ(Parcours(Qt::Key_Tab), fenetre) << "the panel hidden";

    Prepare(0);
    const TLigneFonction& g = *Dock().ListeFonctions().Ligne('g');
    const TLigneParametre& a = *Dock().PanneauParametres().Ligne('A');
    const QList<QWidget*> haut{g.Edit,
                               g.Tracer,
                               g.Afficher,
                               g.Couleur,
                               g.PointM,
                               g.Retirer,
                               Dock().ListeFonctions().boutonAjouter(),
                               Dock().choixEtudiee,
                               Dock().Onglets->tabBar()};
    const QList<QWidget*> bas{a.editValeur, a.curseur, a.boutonAnimer, a.boutonRetirer,
                              a.editMin,    a.editMax, a.editPas};
    using TListe = QList<QWidget*>;
    const QList<TListe> onglets{
        TListe{Dock().editDebut, Dock().editPas, Dock().spinLignes, Dock().tableValeurs,
               Dock().boutonCopier, Dock().boutonCsv},
        TListe{Dock().tablePoints},
        TListe{Dock().editDe, Dock().editA, Dock().boutonReel, Dock().boutonRepere,
               Dock().choixPositionA, Dock().choixPositionB, Dock().editDerivee},
        TListe{Dock().editH, Dock().boutonDemiH, Dock().boutonHVersZero, Dock().tablePentes},
    };
    for (int onglet = 0; onglet < 4; ++onglet) {
        Dock().Onglets->setCurrentIndex(onglet);
        Traite();
        QList<QWidget*> attendu = fenetre + haut + onglets[onglet];
        if (onglet == 2) {
            // The scrolling tables, then the buttons that need them (disabled while empty).
            QList<QWidget*> vus = Parcours(Qt::Key_Tab);
            ASSERT_GE(vus.size(), attendu.size());
            EXPECT_EQ(vus.mid(0, attendu.size()), attendu) << "onglet " << onglet;
            EXPECT_EQ(vus.mid(vus.size() - bas.size()), bas) << "onglet " << onglet;
            continue;
        }
        attendu += bas;
        EXPECT_EQ(Parcours(Qt::Key_Tab), attendu) << "onglet " << onglet;
        QList<QWidget*> retour = Parcours(Qt::Key_Backtab);
        std::reverse(retour.begin(), retour.end());
        EXPECT_EQ(retour, attendu) << "Shift+Tab, onglet " << onglet;
    }
    // Every control on the way has a name a screen reader can say.
    Dock().Onglets->setCurrentIndex(0);
    for (QWidget* w : Fenetre->OrdreTabulation()) {
        if (w->isVisible() && w != Dock().Onglets->tabBar()) {
            EXPECT_FALSE(Nom(w).trimmed().isEmpty())
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
    }
}

// Enter or Space on a row of "Valeurs" places M at that row's x, as a click does.
TEST_F(Accessibilite, EntreeOuEspaceSurUneLigneDesValeursPlaceM) {
    Prepare(0);
    QTableWidget& table = *Dock().tableValeurs;
    ASSERT_GT(table.rowCount(), 4);
    table.setFocus();
    table.setCurrentCell(2, 0);
    const double x2 = table.item(2, 0)->data(Qt::UserRole).toDouble();
    QTest::keyClick(&table, Qt::Key_Return);
    Traite();
    EXPECT_EQ(Fenetre->Modele().Xm(), x2);
    QTest::keyClick(&table, Qt::Key_Down);
    QTest::keyClick(&table, Qt::Key_Down);
    QTest::keyClick(&table, Qt::Key_Space);
    Traite();
    EXPECT_EQ(Fenetre->Modele().Xm(), table.item(4, 0)->data(Qt::UserRole).toDouble());
    EXPECT_EQ(QApplication::focusWidget(), &table) << "the focus stays in the table";
    // Tab leaves it.
    QTest::keyClick(&table, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Dock().boutonCopier);
}

} // namespace
