// The window at the ends of the doubles: a frame wider than the int range, parameters whose
// bounds are +-1E308, each typed by the user and read back at the next start. What the window
// shows is checked (rows, slider positions, the boxes), not only that nothing broke.
#include "app/tests/Fenetre.h"

#include "app/dessin/Apparence.h"
#include "app/dessin/Libelles.h"
#include "app/fenetre/DialogueRepere.h"
#include "app/fenetre/ListeFonctions.h"
#include "app/fenetre/PanneauParametres.h"
#include "app/modele/Etudes.h"
#include "app/seance/FichierSeance.h"
#include "plane/TraitEpais.h"
#include "platform/Regional.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

class ValeursExtremes : public FenetreChoixTest {
protected:
    TPanneauParametres& Panneau() const { return Dock().PanneauParametres(); }

    // The frame typed in the Repère dialog (Ctrl+R), in any frame mode.
    void RepereSaisi(const char* Xmin, const char* Xmax, const char* Ymin, const char* Ymax,
                     int Mode = TNaloPlan::RepereQcq) {
        bool vu = false;
        QTimer::singleShot(0, [&] {
            auto* dialogue = qobject_cast<TDialogueRepere*>(QApplication::activeModalWidget());
            ASSERT_NE(dialogue, nullptr);
            vu = true;
            dialogue->cbRepere->setCurrentIndex(Mode);
            dialogue->editXmin->setText(Xmin);
            dialogue->editXmax->setText(Xmax);
            dialogue->editYmin->setText(Ymin);
            dialogue->editYmax->setText(Ymax);
            dialogue->boutons->button(QDialogButtonBox::Ok)->click();
            EXPECT_FALSE(dialogue->isVisible()) << "the frame is taken";
            dialogue->reject();
        });
        Action("mnRepere")->trigger();
        Traite();
        ASSERT_TRUE(vu);
    }
    void MontreEtude() {
        if (!Dock().isVisible()) {
            QTest::keyClick(Fenetre.get(), Qt::Key_F4);
        }
        Traite();
        ASSERT_TRUE(Dock().isVisible());
    }
    // f = a·x with the parameter a accepted from the offer.
    void CreeParametreA() {
        FChoixAccepte = QString::fromUtf8("Cr\xC3\xA9"
                                          "er le param\xC3\xA8tre a");
        Tape(Fenetre->ZoneFormule().editFonc(), "ax");
        Entree(Fenetre->ZoneFormule().editFonc());
        ASSERT_NE(Panneau().Ligne('A'), nullptr);
    }
    void Bornes(const char* Min, const char* Max) {
        const TLigneParametre& ligne = *Panneau().Ligne('A');
        Tape(ligne.editMin, Min);
        Tape(ligne.editMax, Max);
        Entree(ligne.editMax);
    }
    void Valeur(const char* Texte) {
        const TLigneParametre& ligne = *Panneau().Ligne('A');
        Tape(ligne.editValeur, Texte);
        Entree(ligne.editValeur);
    }
    double ValeurA() const { return Fenetre->Modele().Parametres().Cherche('A')->Valeur; }
    const QSlider& Curseur() const { return *Panneau().Ligne('A')->curseur; }
    QString Cellule(int Ligne, int Colonne) const {
        const QTableWidgetItem* item = Dock().tableValeurs->item(Ligne, Colonne);
        return item != nullptr ? item->text() : QString();
    }
};

TEST_F(ValeursExtremes, UnRepereDePlusDe2Puissance31EstGardeAuDemarrageSuivant) {
    RepereSaisi("-1E10", "1E10", "-10", "10");
    EXPECT_EQ(Fenetre->Modele().Repere().Xmin, -1E10);
    EXPECT_EQ(Fenetre->Modele().Repere().Xmax, 1E10);
    Redemarre();
    ASSERT_EQ(Fenetre->Modele().Repere().Xmin, -1E10);
    ASSERT_EQ(Fenetre->Modele().Repere().Xmax, 1E10);
    EXPECT_EQ(Fenetre->NaloPlan1()->Xmax(), 1E10);
    MontreEtude();
    // The study on ℝ; the values on the frame's step, across it.
    EXPECT_EQ(Dock().editDe->text(), "-∞");
    EXPECT_EQ(Dock().editA->text(), "+∞");
    const std::optional<double> pas = LitNombrePanneau(Dock().editPas->text());
    ASSERT_TRUE(pas && *pas > 0);
    const int lignes = Dock().tableValeurs->rowCount();
    ASSERT_GE(lignes, 2);
    ASSERT_LE(lignes, 101);
    ASSERT_GE(*LitNombrePanneau(Cellule(0, 0)), -1E10);
    ASSERT_LE(*LitNombrePanneau(Cellule(lignes - 1, 0)), 1E10);
    for (int l = 1; l < lignes; ++l) {
        EXPECT_NEAR(*LitNombrePanneau(Cellule(l, 0)), *LitNombrePanneau(Cellule(l - 1, 0)) + *pas,
                    1E-9 * *pas);
    }
    // f(x) = -0.2x² + 8 at xM = -4, and a plane drawn.
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), "f(xM)= 4.8");
    EXPECT_TRUE(Messages.empty());
}

// The panel made on a model that already holds its frame follows it: rows on the frame's step
// from its left end, as many as the table takes, every one a number: a frame wider than the int
// range, the widest the plane takes, one narrower than a unit.
TEST(ValeursExtremesPanneau, LeTableauSuitLeRepereQuelleQueSoitSaLargeur) {
    DefinitSeparateurDecimal('.');
    struct Cas {
        double Xmin, Xmax;
    };
    const Cas Tous[] = {
        {-1E10, 1E10}, {-8E307, 8E307}, {0, 1E-300},
        {-3.5, -1.5},  {0.25, 0.75},    {-2147483648.5, -2147483640},
    };
    for (const Cas& c : Tous) {
        TModele modele;
        ASSERT_TRUE(modele.Trace(modele.F().Id, "x").Reussie());
        TRepere r = modele.Repere();
        r.Repere = TModeRepere::Quelconque;
        r.Xmin = c.Xmin;
        r.Xmax = c.Xmax;
        modele.SetRepere(r);
        TServiceEtudes service{modele};
        TDockEtude dock{modele, service};
        dock.show();
        dock.ActualiseMaintenant();
        const std::optional<double> pas = LitNombrePanneau(dock.editPas->text());
        ASSERT_TRUE(pas && *pas > 0 && std::isfinite(*pas)) << c.Xmin;
        const int lignes = dock.tableValeurs->rowCount();
        EXPECT_GE(lignes, 2) << c.Xmin;
        EXPECT_LE(lignes, 101) << c.Xmin;
        std::optional<double> avant;
        for (int l = 0; l < lignes; ++l) {
            const std::optional<double> x = LitNombrePanneau(dock.tableValeurs->item(l, 0)->text());
            ASSERT_TRUE(x && std::isfinite(*x)) << c.Xmin << " ligne " << l;
            if (l == 0) {
                EXPECT_GE(*x, c.Xmin) << c.Xmin;
                EXPECT_LE(*x, c.Xmin + *pas) << c.Xmin;
            } else {
                // Shown with the table's digits: one step apart within what they carry.
                EXPECT_NEAR(*x - *avant, *pas, 1E-6 * std::max(std::fabs(*x), *pas)) << c.Xmin;
            }
            avant = x;
        }
    }
}

TEST_F(ValeursExtremes, UnParametreDeMoins1E308A1E308PlaceSonCurseurEtLeSuit) {
    CreeParametreA();
    Bornes("-1E308", "1E308");
    Valeur("1E308");
    ASSERT_EQ(ValeurA(), 1E308);
    EXPECT_EQ(Curseur().value(), Curseur().maximum()) << "at the maximum";
    EXPECT_EQ(Curseur().maximum(), PositionsCurseurMax);
    EXPECT_EQ(LitNombrePanneau(Panneau().Ligne('A')->editValeur->text()), 1E308);

    Valeur("0");
    EXPECT_EQ(Curseur().value(), PositionsCurseurMax / 2) << "0 is halfway";
    Valeur("-1E308");
    EXPECT_EQ(Curseur().value(), 0);
    Valeur("5E307");
    EXPECT_EQ(Curseur().value(), 3 * PositionsCurseurMax / 4);

    // Moving the slider gives finite values between the bounds, the middle at 0.
    QSlider& curseur = *Panneau().Ligne('A')->curseur;
    for (const int position : {PositionsCurseurMax, PositionsCurseurMax / 2, 1, 0}) {
        curseur.setValue(position);
        Traite();
        const double attendue = std::lerp(-1E308, 1E308, double(position) / PositionsCurseurMax);
        EXPECT_DOUBLE_EQ(ValeurA(), attendue) << position;
        EXPECT_EQ(LitNombrePanneau(Panneau().Ligne('A')->editValeur->text()), ValeurA());
        EXPECT_FALSE(Panneau().Ligne('A')->editValeur->text().contains("inf"));
    }
    // a = -1E308 at xM = -4: f(xM) lies beyond the doubles.
    EXPECT_EQ(Fenetre->ZoneM().lblFxM()->text(), QString::fromUtf8("f(xM)= ind\xC3\xA9"
                                                                   "fini"));
}

TEST_F(ValeursExtremes, AnimerUnParametreDeMoins1E308A1E308LeFaitParcourirSesValeurs) {
    CreeParametreA();
    Bornes("-1E308", "1E308");
    Valeur("-1E308");
    QTest::mouseClick(Panneau().Ligne('A')->boutonAnimer, Qt::LeftButton);
    QTest::qWait(1500);
    const double enCours = ValeurA();
    EXPECT_GT(enCours, -0.9E308) << "it moves";
    EXPECT_LT(enCours, -0.2E308) << "about a quarter of the way after 1.5 s of 5";
    EXPECT_GT(Curseur().value(), PositionsCurseurMax / 20);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Panneau().Anime(); }, 6000));
    EXPECT_EQ(ValeurA(), 1E308);
    EXPECT_EQ(Curseur().value(), PositionsCurseurMax);
}

TEST_F(ValeursExtremes, UnParametreA1E308GardeSonCurseurAuDemarrageSuivant) {
    CreeParametreA();
    Bornes("-1E308", "1E308");
    Valeur("1E308");
    Redemarre();
    ASSERT_NE(Panneau().Ligne('A'), nullptr);
    EXPECT_EQ(ValeurA(), 1E308);
    EXPECT_EQ(Curseur().value(), Curseur().maximum());
    EXPECT_EQ(LitNombrePanneau(Panneau().Ligne('A')->editMin->text()), -1E308);
    EXPECT_EQ(LitNombrePanneau(Panneau().Ligne('A')->editMax->text()), 1E308);
}

// A session file that holds both at once, opened in a running window: the frame of 2E10 (the
// values table follows it), the parameter at 1E308
// between -1E308 and 1E308, the study panel open.
TEST_F(ValeursExtremes, UneSeanceAuxValeursExtremesSOuvreAvecUnTableauEtUnCurseurJustes) {
    TSeance seance;
    seance.Fonctions.front().Saisie = "ax";
    seance.Parametres = {TParametre{'A', 1E308, -1E308, 1E308, 1E306}};
    seance.Repere.Repere = TModeRepere::Quelconque;
    seance.Repere.Xmin = -1E10;
    seance.Repere.Xmax = 1E10;
    seance.Repere.PasGradu = 0;
    seance.Panneau.Ouvert = true;
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("extremes.kormalix"));
    ASSERT_EQ(EcritFichierSeance(chemin, seance), std::nullopt);
    ASSERT_TRUE(Fenetre->OuvreSeance(chemin));
    Traite();
    ASSERT_TRUE(Dock().isVisible());
    EXPECT_EQ(Fenetre->NaloPlan1()->Xmin(), -1E10);
    EXPECT_EQ(Fenetre->NaloPlan1()->Xmax(), 1E10);
    const int lignes = Dock().tableValeurs->rowCount();
    ASSERT_GE(lignes, 2);
    ASSERT_LE(lignes, 101);
    // The study on ℝ (the panel's default); the values on the frame's step.
    EXPECT_EQ(Dock().editDe->text(), "-∞");
    EXPECT_EQ(Dock().editA->text(), "+∞");
    const std::optional<double> pas = LitNombrePanneau(Dock().editPas->text());
    ASSERT_TRUE(pas && *pas > 0);
    for (int l = 1; l < lignes; ++l) {
        EXPECT_NEAR(*LitNombrePanneau(Cellule(l, 0)), *LitNombrePanneau(Cellule(l - 1, 0)) + *pas,
                    1E-9 * *pas);
    }
    ASSERT_NE(Panneau().Ligne('A'), nullptr);
    EXPECT_EQ(ValeurA(), 1E308);
    EXPECT_EQ(Curseur().value(), Curseur().maximum());
    EXPECT_EQ(LitNombrePanneau(Panneau().Ligne('A')->editValeur->text()), 1E308);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ValeursExtremes, UnPasMinusculeOuDesBornesProchesGardentUnCurseurUtilisable) {
    CreeParametreA();
    struct Cas {
        const char *Min, *Max, *Pas, *Valeur;
        int Positions, Position;
    };
    const Cas Tous[] = {
        {"0", "1", "1E-300", "0.5", PositionsCurseurMax, PositionsCurseurMax / 2},
        {"-1E308", "1E308", "1E308", "1E308", 2, 2},
        {"1", "1.0000000000000002", "0.1", "1.0000000000000002", 1, 1},
        {"-3", "5", "2", "1", 4, 2},
    };
    for (const Cas& c : Tous) {
        const TLigneParametre& ligne = *Panneau().Ligne('A');
        Tape(ligne.editPas, c.Pas);
        Bornes(c.Min, c.Max);
        Valeur(c.Valeur);
        EXPECT_EQ(Curseur().maximum(), c.Positions) << c.Min << " " << c.Max << " " << c.Pas;
        EXPECT_EQ(Curseur().value(), c.Position) << c.Min << " " << c.Max << " " << c.Pas;
    }
}

TEST_F(ValeursExtremes, LeTableauSArreteAuDernierXQueLesDoublesTiennent) {
    Tape(Fenetre->ZoneFormule().editFonc(), "x");
    Entree(Fenetre->ZoneFormule().editFonc());
    MontreEtude();
    Dock().Onglets->setCurrentIndex(0);
    Tape(Dock().editDebut, "1.5E308");
    Entree(Dock().editDebut);
    Tape(Dock().editPas, "1E307");
    Entree(Dock().editPas);
    Dock().spinLignes->setValue(10);
    Traite();
    // 1.8E308 is past the largest double: three rows, none of them infinite.
    ASSERT_EQ(Dock().tableValeurs->rowCount(), 3);
    EXPECT_EQ(LitNombrePanneau(Cellule(2, 0)), 1.7E308);
    EXPECT_EQ(LitNombrePanneau(Cellule(2, 1)), 1.7E308);
}

TEST_F(ValeursExtremes, UnRepereOrthonormeImpossibleGardeLeRepereQuiRemplitLePlan) {
    // Orthonormal at the scale of x, y would run past the doubles, or be lost in their precision
    // so far from 0: the frame still fills the plane, at the scales of its bounds.
    struct Cas {
        int Mode;
        const char *Xmin, *Xmax, *Ymin, *Ymax;
    };
    const Cas Tous[] = {
        {TNaloPlan::RepereOrtho, "-1073741824", "1073741824", "-5E283", "5E283"},
        {TNaloPlan::RepereOrtho, "-4E307", "4E307", "-5E-15", "5E-15"},
        {TNaloPlan::RepereOrthoCentre, "-4E307", "4E307", "-1", "1"},
        {TNaloPlan::RepereOrtho, "-10", "10", "-8", "8"},
    };
    for (const Cas& c : Tous) {
        Fenetre->resize(400 + 100 * c.Mode, 700);
        Traite();
        RepereSaisi(c.Xmin, c.Xmax, c.Ymin, c.Ymax, c.Mode);
        const TNaloPlan& plan = *Fenetre->NaloPlan1();
        EXPECT_NEAR((plan.Xmax() - plan.Xmin()) * plan.PixelsPourX(), plan.width(), 1E-6)
            << c.Xmin << " " << c.Ymin;
        EXPECT_NEAR((plan.Ymax() - plan.Ymin()) * plan.PixelsPourY(), plan.height(), 1E-6)
            << c.Xmin << " " << c.Ymin;
        EXPECT_EQ(Fenetre->Modele().Repere().Ymin, plan.Ymin());
        EXPECT_EQ(Fenetre->Modele().Repere().Ymax, plan.Ymax());
    }
}

TEST_F(ValeursExtremes, UnRepereTropEtroitPourLaNouvelleTailleSElargitAutourDeSonMilieu) {
    // 2.6E-306 wide fills 450 pixels at a finite scale, not 1000: the wider plane gets the
    // narrowest frame it can show, about the same middle.
    RepereSaisi("0", "2.6E-306", "-1", "1");
    const TNaloPlan& plan = *Fenetre->NaloPlan1();
    ASSERT_EQ(plan.Xmax(), 2.6E-306);
    Fenetre->resize(Fenetre->width() + 600, Fenetre->height());
    Traite();
    ASSERT_GE(plan.width(), 1000);
    EXPECT_TRUE(std::isfinite(plan.PixelsPourX()));
    EXPECT_NEAR((plan.Xmax() - plan.Xmin()) * plan.PixelsPourX(), plan.width(), 1E-6);
    EXPECT_NEAR((plan.Ymax() - plan.Ymin()) * plan.PixelsPourY(), plan.height(), 1E-6);
    EXPECT_LT(plan.Xmin(), 1.3E-306);
    EXPECT_GT(plan.Xmax(), 1.3E-306);
    EXPECT_LT(plan.Xmax() - plan.Xmin(), 1E-304);
    EXPECT_EQ(Fenetre->Modele().Repere().Xmin, plan.Xmin());
    EXPECT_EQ(Fenetre->Modele().Repere().Xmax, plan.Xmax());
}

TEST(EquationTangente, UneOrdonneeALOrigineHorsDesDoublesSEcritDepuisM) {
    DefinitSeparateurDecimal('.');
    struct Cas {
        double xM, yM, Pente;
        const char* Attendu;
    };
    const Cas Tous[] = {
        {-4, 4.8, 1.6, "y = 1.6x + 11.2"},
        {1E308, 0, 3, "y = 3(x - 1E+308)"},
        {-1E308, -2, -3, "y = -3(x + 1E+308) - 2"},
        {-1E308, 1E308, 1, "y = (x + 1E+308) + 1E+308"},
        {1.5E308, 0.25, -1.5, "y = -1.5(x - 1.5E+308) + 0.25"},
    };
    for (const Cas& c : Tous) {
        EXPECT_EQ(TexteEquationTangente(c.xM, c.yM, c.Pente), c.Attendu) << c.xM << " " << c.Pente;
    }
}

TEST(TraitEpaisExtremes, UnTraitQuiVientDeTresLoinSePeintLaOuIlPasse) {
    const QRgb Noir = qRgb(0, 0, 0);
    struct Cas {
        std::vector<QPointF> Points;
        QPoint Peint, Blanc;
    };
    // Far past the int range, not so far that the segment's length overflows.
    const Cas Tous[] = {
        {{{-1E150, 10.5}, {1E150, 10.5}}, {20, 10}, {20, 2}},       // across, far on both sides
        {{{5.5, -1E150}, {5.5000001, 1E150}}, {5, 15}, {30, 15}},   // upright, far above and below
        {{{-1E300, -1E300}, {-1E299, -1E299}}, {-1, -1}, {20, 10}}, // wholly outside
    };
    for (const Cas& c : Tous) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(TraceTraitEpais(image, c.Points, Noir, 3.0));
        if (c.Peint.x() >= 0) {
            EXPECT_EQ(image.pixel(c.Peint), Noir) << c.Points[0].x();
        }
        EXPECT_EQ(image.pixel(c.Blanc), qRgb(255, 255, 255)) << c.Points[0].x();
    }
}

} // namespace
