// Start-up preparation read from the environment: run under LC_ALL=fr_FR.UTF-8.
#include "platform/Regional.h"
#include "app/fenetre/Demarrage.h"
#include "app/fenetre/DialogueRepere.h"
#include "app/fenetre/DockEtude.h"
#include "app/fenetre/FichierReglages.h"
#include "app/fenetre/Main.h"
#include "app/fenetre/PanneauParametres.h"
#include "app/fenetre/ZoneM.h"
#include "plane/NaloSPC.h"

#include <QAbstractFileIconProvider>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// The expected texts rest on the state a new window starts in, with xM at -4; nothing is typed
// here.
TEST(Regional, LesLibellesPrennentLeSeparateurDecimalRegional) {
    // instance() returns a QCoreApplication*, so the cast holds only if the test program created a
    // full QApplication.
    PrepareApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    TFormMain fenetre;
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QCoreApplication::processEvents();
    EXPECT_EQ(fenetre.ZoneM().lblFxM()->text(), "f(xM)= 4,8");
    fenetre.ZoneM().cbTgCalculee()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(fenetre.ZoneM().lblTgCalculee()->text(), "f'(xM)= 1,6");
    EXPECT_EQ(fenetre.ZoneM().editXm()->text(), "-4,00") << "xM too";
}

// Every number of the window under a decimal comma: the texts of every widget of the window,
// the study panel (its four tabs, a function g and a parameter), the Repère dialog and the
// plane's description. The formula boxes show what was typed and are left out.
QStringList NombresAvecPoint(const QWidget& Racine) {
    // A dot counts only between two digits: "4.8" matches, while "4,8" or a full stop after a
    // number does not.
    static const QRegularExpression Point(QStringLiteral("\\d\\.\\d"));
    QStringList fautes;
    // Each fault carries the widget's object name before the offending text, so that a failed
    // expectation tells where to look. One widget can add several faults.
    const auto verifie = [&](const QWidget* w, const QString& texte) {
        if (Point.match(texte).hasMatch()) {
            fautes << w->objectName() + QStringLiteral(" : ") + texte;
        }
    };
    // findChildren returns descendants only, at every depth and hidden ones too, so the root is
    // put in the list by hand.
    QList<const QWidget*> widgets{&Racine};
    for (const QWidget* w : Racine.findChildren<QWidget*>()) {
        widgets << w;
    }
    for (const QWidget* w : widgets) {
        // The anchors make the whole name match: editG is skipped with its tooltip and accessible
        // texts, but editXm is still checked.
        static const QRegularExpression Formule(QStringLiteral("^edit(Fonc|[GHKLMNP])$"));
        if (Formule.match(w->objectName()).hasMatch()) {
            continue;
        }
        verifie(w, w->accessibleName());
        verifie(w, w->accessibleDescription());
        verifie(w, w->toolTip());
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            verifie(w, l->text());
        } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            verifie(w, e->text());
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            verifie(w, b->text());
        } else if (const auto* t = qobject_cast<const QTableWidget*>(w)) {
            for (int r = 0; r < t->rowCount(); ++r) {
                for (int c = 0; c < t->columnCount(); ++c) {
                    // item() gives null for a cell that was never filled.
                    if (const QTableWidgetItem* item = t->item(r, c)) {
                        // The space keeps two texts from forming a false match: "3." followed by
                        // "5" would otherwise read as "3.5".
                        verifie(w, item->text() + QLatin1Char(' ') + item->toolTip());
                    }
                }
            }
        } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            // Every entry is read, not just the current one.
            for (int i = 0; i < c->count(); ++i) {
                verifie(w, c->itemText(i));
            }
        }
    }
    return fautes;
}

// The session is written to the settings before the window is built, because the window takes its
// state from them at start-up. The chosen values have fractional parts, so a wrong separator would
// show.
TEST(Regional, ToutNombreDeLaFenetrePrendLaVirgule) {
    PrepareApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    ASSERT_EQ(SeparateurDecimal(), ',');
    TReglages r;
    TSeance& s = r.Seance;
    s.Fonctions.front().Saisie = "ax^2-3";
    s.Fonctions.push_back({'g', "x/2+1", CouleurParDefaut('g'), TraitParDefaut('g'), true});
    // In order: name, value, minimum, maximum and step. The checks on the slider below depend on
    // -2.5 and 0.25.
    s.Parametres = {TParametre{'A', 1.5, -2.5, 2.5, 0.25}};
    s.Xm = -1.25;
    s.Tangente = true;
    s.Panneau.Ouvert = true;
    EffaceReglages();
    EcritReglages(r);
    TFormMain fenetre;
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QTest::qWait(50);
    ASSERT_TRUE(fenetre.DockEtude()->isVisible()) << "the panel open at the end opens again";
    EXPECT_EQ(fenetre.ZoneM().editXm()->text(), "-1,25");
    const TLigneParametre* a = fenetre.DockEtude()->PanneauParametres().Ligne('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->editValeur->text(), "1,5");
    EXPECT_EQ(a->editPas->text(), "0,25");
    // Both separators are read in every box.
    for (const QString& texte : {QStringLiteral("0,75"), QStringLiteral("0.75")}) {
        a->editValeur->setText(texte);
        // setText does not emit editingFinished, so the signal is sent by hand to have the typed
        // value read and written back in its regional form.
        emit a->editValeur->editingFinished();
        EXPECT_EQ(a->editValeur->text(), "0,75") << texte.toStdString();
    }
    for (int onglet = 0; onglet < fenetre.DockEtude()->Onglets->count(); ++onglet) {
        // Each tab is made current and the event loop runs before the sweep, so that texts set
        // when a tab is shown are checked too.
        fenetre.DockEtude()->Onglets->setCurrentIndex(onglet);
        QTest::qWait(20);
        const QStringList fautes = NombresAvecPoint(fenetre);
        EXPECT_TRUE(fautes.isEmpty())
            << "onglet " << onglet << " : " << fautes.join(" | ").toStdString();
    }
    // The slider and the animation stop on the step, shown with the comma.
    a->curseur->setValue(7);
    // The slider counts steps from the minimum: -2.5 + 7 × 0.25 = -0.75.
    EXPECT_EQ(a->editValeur->text(), "-0,75");
    QTest::mouseClick(a->boutonAnimer, Qt::LeftButton);
    QTest::qWait(1300);
    const QString anime = a->editValeur->text();
    // The animated value depends on timing, so the text is read back and only its place on the
    // step is checked.
    const std::optional<double> valeur = LitNombrePanneau(anime);
    ASSERT_TRUE(valeur) << anime.toStdString();
    // A value on the step survives the rounding: -0.5 gives -2, then -0.5 again. A value of 0.6
    // would give 2, then 0.5, and fail.
    EXPECT_DOUBLE_EQ(std::round(*valeur / 0.25) * 0.25, *valeur) << anime.toStdString();
    EXPECT_TRUE(NombresAvecPoint(fenetre).isEmpty())
        << NombresAvecPoint(fenetre).join(" | ").toStdString();
    QTest::mouseClick(a->boutonAnimer, Qt::LeftButton); // stops it

    // Declared after its parent window, the dialog is destroyed first, so the parent never deletes
    // this stack object.
    TDialogueRepere dialogue(*fenetre.NaloPlan1(), &fenetre);
    // QString::number always writes a dot, whatever the locale, hence the replacement.
    EXPECT_EQ(dialogue.editXmin->text(),
              QString::number(fenetre.NaloPlan1()->Xmin(), 'g', 15).replace('.', ','));
    // Were Xmin a whole number, the comparison above would pass without any separator; this makes
    // sure one is there.
    EXPECT_TRUE(dialogue.editXmin->text().contains(','));
    EXPECT_TRUE(NombresAvecPoint(dialogue).isEmpty())
        << NombresAvecPoint(dialogue).join(" | ").toStdString();
    fenetre.close();
    // Erased so that later tests do not start from this session.
    EffaceReglages();
}

// "Coordonnées du pointeur": the label under the pointer takes the regional separator and stays
// out of the plane's picture.
TEST(Regional, LesCoordonneesDuPointeurAvecLaVirgule) {
    PrepareApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    TFormMain fenetre;
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QCoreApplication::processEvents();
    TNaloPlan& plan = *fenetre.NaloPlan1();
    // A deep copy, to compare with the picture once the label has been shown.
    const QImage avant = plan.Bitmap().copy();
    auto* coordonnees = fenetre.findChild<QAction*>("mnCoordonnees");
    ASSERT_NE(coordonnees, nullptr);
    QTest::mouseMove(&plan, QPoint(156, 137));
    QCoreApplication::processEvents();
    EXPECT_TRUE(plan.RectCoordonnees().isEmpty()) << "nothing shown before the item is set";
    coordonnees->trigger();
    // The pointer is already at (156, 137), so it moves away first; coming back is then a real
    // change of position.
    QTest::mouseMove(&plan, QPoint(150, 130));
    QTest::mouseMove(&plan, QPoint(156, 137));
    QCoreApplication::processEvents();
    // The escaped bytes are the UTF-8 form of U+202F, the narrow no-break space set before the
    // semicolon.
    EXPECT_EQ(plan.TexteCoordonnees(QPointF(156, 137)),
              QString::fromUtf8("x = -3,45\xE2\x80\xAF; y = 2,1"));
    EXPECT_FALSE(plan.RectCoordonnees().isEmpty());
    EXPECT_FALSE(plan.RectCoordonnees().contains(QPoint(156, 137))) << "away from the pointer";
    // repaint() paints at once, so the comparison comes after a painting made with the label on.
    plan.repaint();
    EXPECT_TRUE(plan.Bitmap() == avant) << "the label is not part of the picture";
    // The second trigger unsets the item, and the label must go without any pointer move.
    coordonnees->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(plan.RectCoordonnees().isEmpty());
}

TEST(Regional, LesTextesStandardDeQtSontEnFrancais) {
    PrepareApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    // translate() returns the source text when no translation is found, so a missing catalogue
    // would show here as "&Undo".
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), "&Annuler");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
    // The "Type" column of Qt's own file dialog.
    const QAbstractFileIconProvider fournisseur;
    EXPECT_EQ(fournisseur.type(QFileInfo(QDir::tempPath())), "Dossier");
}

} // namespace
