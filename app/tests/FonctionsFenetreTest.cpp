// The window over the session model, as a user drives it: several functions in the list, their
// colours and visibility, the study of the chosen one, one study per Tracer, the marks following
// a slider held, the intersections after a zoom and a pan, the list kept between runs.
#include "app/tests/Fenetre.h"

#include "app/dessin/DessinEtude.h"
#include "app/fenetre/FichierReglages.h"
#include "app/fenetre/ListeFonctions.h"
#include "app/fenetre/PanneauParametres.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace {

const QColor BleuG(0x00, 0x72, 0xB2);
const QColor VertH(0x00, 0x9E, 0x73);

class FonctionsFenetre : public FenetreChoixTest {
protected:
    TListeFonctions& Liste() const { return Fenetre->DockEtude()->ListeFonctions(); }
    // A new row of the list, its formula typed and traced.
    const TLigneFonction& Ajoute(const char* Formule) {
        const TLigneFonction* ligne = Liste().Ajoute();
        EXPECT_NE(ligne, nullptr);
        const char nom = ligne->Nom;
        Tape(ligne->Edit, QString::fromUtf8(Formule));
        Entree(ligne->Edit);
        return *Liste().Ligne(nom);
    }
    void Trace(const char* Formule) {
        Tape(Fenetre->ZoneFormule().editFonc(), QString::fromUtf8(Formule));
        Entree(Fenetre->ZoneFormule().editFonc());
    }
    void Montre(int Onglet) {
        Fenetre->MontreEtude();
        Dock().Onglets->setCurrentIndex(Onglet);
        Traite();
    }
};

TEST_F(FonctionsFenetre, TroisFonctionsDansLaListeChacuneSaCouleur) {
    Trace("x^2/4");
    Montre(0);
    EXPECT_TRUE(Liste().Lignes().empty()) << "the first start has f alone";
    const TLigneFonction& g = Ajoute("x+2");
    EXPECT_EQ(g.Nom, 'g');
    EXPECT_EQ(g.Libelle->text(), "g(x)=");
    const TLigneFonction& h = Ajoute("-x");
    EXPECT_EQ(h.Nom, 'h');
    EXPECT_TRUE(Messages.empty());
    EXPECT_GT(CompteCouleur(BleuG), 50);
    EXPECT_GT(CompteCouleur(VertH), 50);
    EXPECT_GT(CompteCouleur(Rouge), 100);

    // Hidden, then shown again.
    Liste().Ligne('h')->Afficher->click();
    Traite();
    EXPECT_EQ(CompteCouleur(VertH), 0);
    EXPECT_FALSE(Fenetre->Modele().FonctionNommee('h')->Visible);
    Liste().Ligne('h')->Afficher->click();
    Traite();
    EXPECT_GT(CompteCouleur(VertH), 50);

    // The same language as f's box: the message and the characters at fault.
    Tape(Liste().Ligne('h')->Edit, "2*(x");
    Entree(Liste().Ligne('h')->Edit);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Texte, QString::fromUtf8("  Erreur de parenth\xC3\xA8ses.  "));
    EXPECT_EQ(Liste().Ligne('h')->Edit->cursorPosition(), 4);
    EXPECT_EQ(CompteCouleur(VertH), 0);

    // Removed: its row and its curve go, g stays.
    QTest::mouseClick(Liste().Ligne('h')->Retirer, Qt::LeftButton);
    Traite();
    EXPECT_EQ(Liste().Ligne('h'), nullptr);
    ASSERT_NE(Liste().Ligne('g'), nullptr);
    EXPECT_GT(CompteCouleur(BleuG), 50);
}

TEST_F(FonctionsFenetre, UneLettreDeFonctionNEstPasProposeeCommeParametre) {
    Ajoute("x");
    FChoixAccepte = QString::fromUtf8("Cr\xC3\xA9"
                                      "er le param\xC3\xA8tre a");
    Trace("ax+g");
    ASSERT_EQ(Messages.size(), 2u) << "a is created, then g is still unknown";
    EXPECT_EQ(Messages[0].Choix, FChoixAccepte);
    EXPECT_EQ(Fenetre->Modele().Parametres().Lettres(), "A");
    EXPECT_TRUE(Messages[1].Choix.isEmpty());
    EXPECT_TRUE(Messages[1].Texte.contains("g est le nom d'une fonction."))
        << Messages[1].Texte.toStdString();
}

// The panel studies the function chosen, and compares the two chosen.
TEST_F(FonctionsFenetre, LePanneauEtudieLaFonctionChoisie) {
    Trace("x^2-4");
    Ajoute("x^3-3x");
    Ajoute("x");
    Montre(1);
    QComboBox* etudiee = Dock().choixEtudiee;
    ASSERT_EQ(etudiee->count(), 3);
    EXPECT_EQ(etudiee->currentText(), "f");
    etudiee->setCurrentIndex(1);
    emit etudiee->activated(1);
    Traite();
    EXPECT_EQ(Dock().windowTitle(), QString::fromUtf8("\xC3\x89tude de g"));
    QStringList zeros;
    for (int ligne = 0; ligne < Dock().tablePoints->rowCount(); ++ligne) {
        if (Dock().tablePoints->item(ligne, 0)->text() == QString::fromUtf8("z\xC3\xA9ro")) {
            zeros << Dock().tablePoints->item(ligne, 1)->text();
        }
    }
    EXPECT_EQ(zeros, (QStringList{QString::fromUtf8("-\xE2\x88\x9A"
                                                    "3"),
                                  "0",
                                  QString::fromUtf8("\xE2\x88\x9A"
                                                    "3")}));
    EXPECT_EQ(Dock().tablePoints->horizontalHeaderItem(2)->text(), "g(x)");

    // Position of h against f: x² - 4 = x at (1 ± √17) / 2.
    Dock().Onglets->setCurrentIndex(2);
    Dock().choixPositionB->setCurrentIndex(2);
    emit Dock().choixPositionB->activated(2);
    Traite();
    const auto [a, b] = Fenetre->Modele().Comparees();
    EXPECT_EQ(a->Nom, 'f');
    EXPECT_EQ(b->Nom, 'h');
    const std::vector<TPointPlan>& points = Fenetre->ZonePlan().Intersections();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, (1 - std::sqrt(17.0)) / 2, 1E-12);
    EXPECT_NEAR(points[1].x, (1 + std::sqrt(17.0)) / 2, 1E-12);
    ASSERT_FALSE(Dock().vueTableaux->Tableaux().empty());
    EXPECT_EQ(Dock().vueTableaux->Tableaux().back().Lignes[0].Nom, "f(x)-h(x)");
    EXPECT_TRUE(Dock().lblRemarquesTableaux->text().contains("Cf au-dessus de Ch sur"))
        << Dock().lblRemarquesTableaux->text().toStdString();
}

// One click on Tracer with the panel open on its study and g drawn: the study of f and the
// position of f and g are each made once, however many parts show them.
TEST_F(FonctionsFenetre, UnClicSurTracerFaitChaqueEtudeUneFois) {
    Ajoute("x+2");
    Montre(1);
    Dock().Onglets->setCurrentIndex(2);
    // The tables on the frame, the interval of the plane's intersections.
    QTest::mouseClick(Dock().boutonRepere, Qt::LeftButton);
    Traite();
    TServiceEtudes& service = Fenetre->Service();
    const int etudes = service.EtudesCalculees();
    const int positions = service.PositionsCalculees();
    Tape(Fenetre->ZoneFormule().editFonc(), "x^2");
    QTest::mouseClick(Fenetre->ZoneFormule().boutonTracer(), Qt::LeftButton);
    Traite();
    Fenetre->NaloPlan1()->repaint();
    Traite();
    EXPECT_EQ(service.EtudesCalculees() - etudes, 1);
    EXPECT_EQ(service.PositionsCalculees() - positions, 1);
    EXPECT_EQ(Fenetre->ZonePlan().Intersections().size(), 2u);
    // A repaint or a click on M computes none.
    Fenetre->NaloPlan1()->repaint();
    QTest::mouseClick(Fenetre->NaloPlan1(), Qt::LeftButton, {}, Pixel(1, 0));
    Traite();
    EXPECT_EQ(service.EtudesCalculees() - etudes, 1);
    EXPECT_EQ(service.PositionsCalculees() - positions, 1);
}

// While the slider is held, the rings of the zeros of x² - a follow it to ±√a; the table of the
// panel waits for the release, then shows the exact values.
TEST_F(FonctionsFenetre, LesMarquesSuiventLeCurseurTenu) {
    FChoixAccepte = QString::fromUtf8("Cr\xC3\xA9"
                                      "er le param\xC3\xA8tre a");
    Trace("x^2-a");
    Montre(1);
    ASSERT_EQ(Dock().tablePoints->rowCount(), 3);
    const TLigneParametre* ligne = Dock().PanneauParametres().Ligne('A');
    ASSERT_NE(ligne, nullptr);
    const QColor rouge = Rouge;
    const auto anneau = [this](double x, double y) {
        return Pixel(x, y) + QPoint(RayonMarqueEtude, 0);
    };
    EXPECT_EQ(Image().pixelColor(anneau(1, 0)), rouge);

    ligne->curseur->setSliderDown(true);
    ligne->curseur->setValue(ligne->curseur->maximum()); // a = 5
    QTest::qWait(2 * TCadence::DureeImageMs);
    Traite();
    ASSERT_TRUE(Fenetre->Modele().EnMouvement());
    EXPECT_EQ(Image().pixelColor(anneau(std::sqrt(5.0), 0)), rouge) << "the ring followed";
    EXPECT_NE(Image().pixelColor(anneau(1, 0)), rouge) << "the old ring is gone";
    EXPECT_EQ(Dock().tablePoints->item(1, 1)->text(), "1") << "the table waits";

    ligne->curseur->setSliderDown(false);
    Traite();
    EXPECT_FALSE(Fenetre->Modele().EnMouvement());
    EXPECT_EQ(Dock().tablePoints->item(1, 1)->text(), QString::fromUtf8("\xE2\x88\x9A"
                                                                        "5"));
    EXPECT_EQ(Image().pixelColor(anneau(std::sqrt(5.0), 0)), rouge);
}

// x² and x + 2 meet at (-1 ; 1) and (2 ; 4): after a zoom of the wheel, during a drag of the
// plane (to a fraction of a pixel) and once it is released (exactly).
// Bounds or a step the parameter cannot take are said, not only put back.
TEST_F(FonctionsFenetre, DesBornesOuUnPasRefusesSontDits) {
    FChoixAccepte = QString::fromUtf8("Cr\xC3\xA9"
                                      "er le param\xC3\xA8tre a");
    Trace("a*x");
    const TLigneParametre* ligne = Dock().PanneauParametres().Ligne('A');
    ASSERT_NE(ligne, nullptr);
    const struct {
        QLineEdit* Boite;
        const char* Texte;
        const char* Message;
    } cas[] = {
        {ligne->editMin, "10", "Le minimum doit \xC3\xAAtre inf\xC3\xA9rieur au maximum."},
        {ligne->editMax, "-8", "Le minimum doit \xC3\xAAtre inf\xC3\xA9rieur au maximum."},
        {ligne->editPas, "0", "Le pas doit \xC3\xAAtre strictement positif."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Texte);
        Messages.clear();
        const QString avant = c.Boite->text();
        Tape(c.Boite, QString::fromLatin1(c.Texte));
        Entree(c.Boite);
        Traite();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Texte, QString::fromUtf8(c.Message));
        EXPECT_EQ(c.Boite->text(), avant) << "the value held comes back";
    }
    Messages.clear();
    Tape(ligne->editMax, "8");
    Entree(ligne->editMax);
    Traite();
    EXPECT_TRUE(Messages.empty()) << Messages.size();
    EXPECT_EQ(Fenetre->Modele().Parametres().Cherche('A')->Maximum, 8);
    // A bound shown rounded (six decimals) stays as typed when another box of the row changes.
    Tape(ligne->editMin, "0.0000001");
    Entree(ligne->editMin);
    Tape(ligne->editPas, "0.5");
    Entree(ligne->editPas);
    Traite();
    EXPECT_TRUE(Messages.empty()) << Messages.size();
    EXPECT_EQ(Fenetre->Modele().Parametres().Cherche('A')->Minimum, 1E-7);
    EXPECT_EQ(Fenetre->Modele().Parametres().Cherche('A')->Pas, 0.5);
}

// A parameter removed while it is animated ends the motion: the study is exact again.
TEST_F(FonctionsFenetre, RetirerUnParametreAnimeArreteLeMouvement) {
    FChoixAccepte = QString::fromUtf8("Cr\xC3\xA9"
                                      "er le param\xC3\xA8tre a");
    Trace("x^2-a");
    Trace("x^2-1");
    Montre(1);
    ASSERT_NE(Dock().PanneauParametres().Ligne('A'), nullptr);
    Dock().PanneauParametres().Ligne('A')->boutonAnimer->click();
    QTest::qWait(2 * TCadence::DureeImageMs);
    Traite();
    ASSERT_TRUE(Fenetre->Modele().EnMouvement());
    Dock().PanneauParametres().Ligne('A')->boutonRetirer->click();
    Traite();
    EXPECT_EQ(Dock().PanneauParametres().Ligne('A'), nullptr);
    EXPECT_FALSE(Fenetre->Modele().EnMouvement());
    ASSERT_EQ(Dock().tablePoints->rowCount(), 3);
    EXPECT_EQ(Dock().tablePoints->item(0, 1)->text(), "-1") << "the exact study";
}

TEST_F(FonctionsFenetre, LesIntersectionsApresUnZoomEtUnDeplacement) {
    Trace("x^2");
    Ajoute("x+2");
    const auto verifie = [this](double tolerance, const char* quand) {
        const std::vector<TPointPlan>& points = Fenetre->ZonePlan().Intersections();
        ASSERT_EQ(points.size(), 2u) << quand;
        EXPECT_NEAR(points[0].x, -1, tolerance) << quand;
        EXPECT_NEAR(points[0].y, 1, 3 * tolerance) << quand;
        EXPECT_NEAR(points[1].x, 2, tolerance) << quand;
        EXPECT_NEAR(points[1].y, 4, 3 * tolerance) << quand;
    };
    verifie(1E-12, "at start");
    TNaloPlan& plan = *Fenetre->NaloPlan1();
    // A zoom in about (3 ; 5): 2 and 4 stay inside, -1 leaves.
    const QPoint autour = Pixel(3, 5);
    QWheelEvent molette(autour, plan.mapToGlobal(QPointF(autour)), QPoint(), QPoint(0, 120 * 8),
                        Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&plan, &molette);
    Traite();
    ASSERT_GT(plan.Xmin(), -1);
    ASSERT_EQ(Fenetre->ZonePlan().Intersections().size(), 1u);
    EXPECT_NEAR(Fenetre->ZonePlan().Intersections()[0].x, 2, 1E-12);

    // A drag of the right button brings -1 back; what the user sees follows during the drag.
    const QPointF depart(100, 100);
    // Pixels that bring Xmin to -1.4, the window still holding 2.
    const double decalage = (plan.Xmin() + 1.4) * plan.PixelsPourX();
    QMouseEvent appui(QEvent::MouseButtonPress, depart, plan.mapToGlobal(depart), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&plan, &appui);
    const QPointF arrivee = depart + QPointF(decalage, 0);
    QMouseEvent mouvement(QEvent::MouseMove, arrivee, plan.mapToGlobal(arrivee), Qt::NoButton,
                          Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&plan, &mouvement);
    QTest::qWait(2 * TCadence::DureeImageMs);
    Traite();
    ASSERT_TRUE(Fenetre->Modele().EnMouvement());
    ASSERT_LT(plan.Xmin(), -1);
    ASSERT_GT(plan.Xmax(), 2);
    verifie(1E-6, "during the drag");
    QMouseEvent lache(QEvent::MouseButtonRelease, arrivee, plan.mapToGlobal(arrivee),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&plan, &lache);
    Traite();
    EXPECT_FALSE(Fenetre->Modele().EnMouvement());
    verifie(1E-12, "after the release");
    // Marked on the plane in g's colour.
    EXPECT_TRUE(CouleurPres(Pixel(2, 4) + QPoint(RayonIntersection, 0), BleuG));
}

TEST_F(FonctionsFenetre, LaListeEstGardeeDUneSessionALAutre) {
    Ajoute("x+2");
    Ajoute("sin(x)");
    Liste().Ligne('h')->Afficher->click();
    Traite();
    Fenetre->close();
    Traite();
    Fenetre = std::make_unique<TFormMain>();
    Fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Fenetre.get()));
    Traite();
    ASSERT_EQ(Liste().Lignes().size(), 2u);
    EXPECT_EQ(Liste().Ligne('g')->Edit->text(), "x+2");
    EXPECT_EQ(Liste().Ligne('h')->Edit->text(), "sin(x)");
    EXPECT_FALSE(Liste().Ligne('h')->Afficher->isChecked());
    EXPECT_GT(CompteCouleur(BleuG), 50);
    EXPECT_EQ(CompteCouleur(VertH), 0);
    EXPECT_TRUE(Messages.empty());
}

// Settings applied at the start are not the user's clicks: a saved formula that no longer
// compiles gives its message once, when the window shows, whatever else was saved with it.
TEST_F(FonctionsFenetre, DesReglagesAppliquesNeSontPasDesClics) {
    Fenetre.reset();
    TReglages reglages;
    reglages.Seance.Fonctions.front().Saisie = "x+";
    reglages.Seance.Tangente = true;
    reglages.Seance.Classe = true;
    reglages.Seance.Xm = 1;
    reglages.Seance.Fonctions.push_back(
        {'g', "x+2", CouleurParDefaut('g'), TraitParDefaut('g'), true});
    EcritReglages(reglages);
    Messages.clear();
    Fenetre = std::make_unique<TFormMain>();
    EXPECT_TRUE(Messages.empty()) << "nothing said before the window shows";
    Fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Fenetre.get()));
    Traite();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Texte, "  Expression attendue.  ");
    EXPECT_TRUE(Fenetre->ZoneM().cbTgCalculee()->isChecked());
}

} // namespace
