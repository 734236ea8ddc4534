/*
 * Checks the help window against two small HTML pages written to a temporary folder, and the
 * search for a widget's help context. The fixture registers an owner widget and that folder
 * through DefinitAide, and the tests then ask for pages and look at the window FenetreAide
 * returns. That registration outlives a test, so the fixture withdraws it at the end.
 */
#include "platform/Aide.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Aide : public ::testing::Test {
protected:
    Aide() {
        EcritPage("index.html", "Sommaire de test");
        EcritPage("10.html", "Page dix");
        DefinitAide(&FProprietaire, FDossier.path());
    }
    // The body runs before the members are destroyed, so the owner and the folder still exist when
    // the registration is cleared.
    ~Aide() override { DefinitAide(nullptr, {}); }

    // A void function because ASSERT_TRUE returns from its caller, which a constructor does not
    // allow.
    void EcritPage(const QString& nom, const QString& texte) {
        QFile fichier(FDossier.filePath(nom));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(("<html><body><p>" + texte + "</p></body></html>").toUtf8());
    }

    QTemporaryDir FDossier;
    QWidget FProprietaire;
};

TEST_F(Aide, OuvreLaPageDuContexte) {
    EXPECT_EQ(FenetreAide(), nullptr);
    AideContexte(10);
    ASSERT_NE(FenetreAide(), nullptr);
    EXPECT_TRUE(FenetreAide()->isVisible());
    EXPECT_EQ(FenetreAide()->Page(), QUrl::fromLocalFile(FDossier.filePath("10.html")));
    EXPECT_TRUE(FenetreAide()->TextePage().contains("Page dix"));
}

TEST_F(Aide, UnContexteSansPageEtLeSommaireOuvrentLeSommaire) {
    AideContexte(99);
    ASSERT_NE(FenetreAide(), nullptr);
    EXPECT_TRUE(FenetreAide()->TextePage().contains("Sommaire de test"));
    AideContexte(10);
    AideSommaire();
    EXPECT_EQ(FenetreAide()->Page(), QUrl::fromLocalFile(FDossier.filePath("index.html")));
}

TEST_F(Aide, LaFenetreDAideDisparaitAvecSonProprietaire) {
    auto proprietaire = std::make_unique<QWidget>();
    // Replaces the fixture's owner by one that can be destroyed during the test.
    DefinitAide(proprietaire.get(), FDossier.path());
    AideSommaire();
    ASSERT_NE(FenetreAide(), nullptr);
    proprietaire.reset();
    EXPECT_EQ(FenetreAide(), nullptr);
}

TEST(ContexteAide, UnContexteNulPasseAuParent) {
    QWidget fenetre;
    fenetre.setProperty(ProprieteContexteAide, 1);
    QWidget panneau(&fenetre);
    QLineEdit edition(&panneau);
    QLineEdit autre(&panneau);
    edition.setProperty(ProprieteContexteAide, 10);
    autre.setProperty(ProprieteContexteAide, 0);
    EXPECT_EQ(ContexteAide(&edition), 10);
    // The 0 on the field and the missing property on the panel are both passed over, up to the
    // window's 1.
    EXPECT_EQ(ContexteAide(&autre), 1);
    EXPECT_EQ(ContexteAide(&panneau), 1);
    QWidget seul;
    EXPECT_EQ(ContexteAide(&seul), 0);
    EXPECT_EQ(ContexteAide(nullptr), 0);
}

} // namespace
