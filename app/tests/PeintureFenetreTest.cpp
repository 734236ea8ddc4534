// When the window paints its plane and what the painting finds ready: a repaint nobody asked for
// composes nothing; a step of a held slider is one composition that already shows the
// intersections of the new value; at the release the panel's tables and the plane's rings give
// the exact values, the plane composed again only if they moved on it.
#include "app/tests/Fenetre.h"

#include "app/dessin/DessinEtude.h"
#include "app/fenetre/Cadence.h"
#include "app/fenetre/ListeFonctions.h"
#include "app/fenetre/PanneauParametres.h"

#include <QCoreApplication>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <cmath>

namespace {

const QColor BleuG(0x00, 0x72, 0xB2);

class PeintureFenetre : public FenetreTest {
protected:
    PeintureFenetre() {
        // "Créer le paramètre a": yes.
        DefinitReponseMessages([](const TMessageAffiche& m) { return !m.Choix.isEmpty(); });
        QObject::connect(Fenetre->NaloPlan1(), &TNaloPlan::OnPaint, Fenetre->NaloPlan1(),
                         [this] { ++Compositions; });
    }
    ~PeintureFenetre() override { DefinitReponseMessages({}); }

    // f = x² and g = a, compared on the panel's tables; a = 1.
    QSlider& Prepare() {
        Tape(Fenetre->ZoneFormule().editFonc(), "x^2");
        Entree(Fenetre->ZoneFormule().editFonc());
        const TLigneFonction* g = Dock().ListeFonctions().Ajoute();
        EXPECT_NE(g, nullptr);
        Tape(g->Edit, "a");
        Entree(g->Edit);
        Fenetre->MontreEtude();
        Dock().Onglets->setCurrentIndex(2);
        Traite();
        const TLigneParametre* a = Dock().PanneauParametres().Ligne('A');
        EXPECT_NE(a, nullptr);
        return *a->curseur;
    }
    // The ring of an intersection at (x, y) in g's colour.
    bool Anneau(double x, double y) const {
        return Image().pixelColor(Pixel(x, y) + QPoint(RayonIntersection, 0)) == BleuG;
    }

    int Compositions = 0;
};

TEST_F(PeintureFenetre, UnReaffichageSansChangementNeComposeRien) {
    Prepare();
    Traite();
    const QImage avant = Image().copy();
    Compositions = 0;
    Fenetre->NaloPlan1()->update();
    Traite();
    Fenetre->NaloPlan1()->repaint();
    Fenetre->repaint();
    EXPECT_EQ(Compositions, 0);
    EXPECT_TRUE(Image() == avant);
    // A change of what it shows composes it again, once.
    Fenetre->ZoneM().cbTgCalculee()->click();
    Traite();
    EXPECT_EQ(Compositions, 1);
}

TEST_F(PeintureFenetre, UnPasDuCurseurEstUneCompositionAvecSesIntersections) {
    QSlider& curseur = Prepare();
    ASSERT_TRUE(Anneau(1, 1));
    ASSERT_TRUE(Anneau(-1, 1));
    curseur.setSliderDown(true);
    // a from 1 to 4, a frame after the last update: once the events of that step are handled,
    // the plane was composed once and shows the rings at ±2.
    QTest::qWait(2 * TCadence::DureeImageMs);
    Compositions = 0;
    curseur.setSliderPosition(curseur.maximum() - (curseur.maximum() - curseur.minimum()) / 10);
    ASSERT_TRUE(Fenetre->Modele().EnMouvement());
    ASSERT_DOUBLE_EQ(Fenetre->Modele().Parametres().Cherche('A')->Valeur, 4);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Compositions, 1);
    const std::vector<TPointPlan>& points = Fenetre->ZonePlan().Intersections();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, -2, 1E-6);
    EXPECT_NEAR(points[1].x, 2, 1E-6);
    EXPECT_TRUE(Anneau(2, 4));
    EXPECT_FALSE(Anneau(1, 1)) << "the old ring is gone";
    EXPECT_EQ(Dock().Resultat().Remarques.size(), 2u);
    const QString avant = Dock().Resultat().Remarques.join('\n');
    EXPECT_TRUE(avant.contains("-1")) << "the tables wait for the release";

    // The release: the tables give the exact intersections; the rings stay on their pixels.
    Compositions = 0;
    curseur.setSliderDown(false);
    Traite();
    EXPECT_FALSE(Fenetre->Modele().EnMouvement());
    const QString apres = Dock().Resultat().Remarques.join('\n');
    EXPECT_TRUE(apres.contains("-2")) << apres.toStdString();
    EXPECT_TRUE(apres.contains("]-2 ; 2[")) << apres.toStdString();
    EXPECT_DOUBLE_EQ(Fenetre->ZonePlan().Intersections()[1].x, 2);
    EXPECT_TRUE(Anneau(2, 4));
    EXPECT_EQ(Compositions, 0) << "the same picture: nothing composed";
}

} // namespace
