// What a painting of the plane draws from a snapshot of the model: the curves in their colours
// and dash patterns, M and its tangent, the names of the curves; nothing but drawing happens in
// the painting.
#include "app/dessin/Scene.h"
#include "app/dessin/Apparence.h"
#include "app/dessin/NomsCourbes.h"
#include "app/dessin/PlanFenetre.h"
#include "plane/NaloSPC.h"

#include <QObject>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QColor Rouge(255, 0, 0);
const QColor Bleu(0, 0, 255);
const QColor Jaune(255, 255, 0);
const QColor BleuG(0x00, 0x72, 0xB2);

class ScenePlan : public testing::Test {
protected:
    ScenePlan() {
        Plan.resize(LargeurPlanFenetre, HauteurPlanFenetre);
        RegleNaloPlan1(Plan);
        Modele.SetRepere(RepereDe(Plan));
        QObject::connect(&Plan, &TNaloPlan::OnPaint, [this] { DessineScene(Plan, Scene); });
    }
    // The scene of the model now, painted once.
    void Peins() {
        Scene = SceneDe(Modele, Service);
        AjouteIntersections(Scene, Modele, Service);
        Plan.Compose();
    }
    int Compte(const QColor& couleur) const {
        int n = 0;
        for (int y = 0; y < Plan.Bitmap().height(); ++y) {
            for (int x = 0; x < Plan.Bitmap().width(); ++x) {
                n += Plan.Bitmap().pixelColor(x, y) == couleur ? 1 : 0;
            }
        }
        return n;
    }
    TIdFonction F() const { return Modele.F().Id; }
    TNaloPlan Plan;
    TModele Modele;
    TServiceEtudes Service{Modele};
    TScene Scene;
};

TEST_F(ScenePlan, SansFormuleRienNEstDessine) {
    Peins();
    EXPECT_TRUE(Scene.Courbes.empty());
    EXPECT_FALSE(Scene.M);
    EXPECT_EQ(Compte(Rouge), 0);
}

TEST_F(ScenePlan, LaCourbeMEtLaTangente) {
    ASSERT_TRUE(Modele.Trace(F(), "-0.2x\xC2\xB2+8").Reussie());
    Peins();
    ASSERT_TRUE(Scene.M);
    EXPECT_DOUBLE_EQ(Scene.M->y, 4.8);
    EXPECT_FALSE(Scene.M->Pente);
    EXPECT_GT(Compte(Rouge), 300);
    EXPECT_GT(Compte(Bleu), 0);
    EXPECT_EQ(Compte(Jaune), 0);
    Modele.SetTangente(true);
    Peins();
    ASSERT_TRUE(Scene.M->Pente);
    EXPECT_NEAR(*Scene.M->Pente, 1.6, 1E-6);
    EXPECT_GT(Compte(Jaune), 0);
    // xM that is not a number: the curve only.
    Modele.SetTexteXm("abc");
    Peins();
    EXPECT_FALSE(Scene.M);
    EXPECT_EQ(Compte(Bleu), 0);
    EXPECT_GT(Compte(Rouge), 300);
}

TEST_F(ScenePlan, GEstTraceeEnBleuEtMPeutSePlacerSurG) {
    ASSERT_TRUE(Modele.Trace(F(), "x\xC2\xB2").Reussie());
    Modele.SetXm(1);
    Peins();
    EXPECT_EQ(Compte(BleuG), 0);
    TIdFonction g = 0;
    Modele.AjouteFonction("x+2", 'g', &g);
    Peins();
    EXPECT_GT(Compte(BleuG), 50);
    EXPECT_DOUBLE_EQ(Scene.M->y, 1);
    // The two intersections ringed in g's colour.
    ASSERT_EQ(Scene.Intersections.size(), 2u);
    EXPECT_EQ(Scene.CouleurIntersections, BleuG);

    Modele.SetFonctionM(g);
    Modele.SetTangente(true);
    Peins();
    EXPECT_DOUBLE_EQ(Scene.M->y, 3);
    EXPECT_NEAR(*Scene.M->Pente, 1, 1E-6);
    // Hidden, g is not drawn, nor its M, nor the intersections.
    Modele.SetVisible(g, false);
    Peins();
    EXPECT_EQ(Compte(BleuG), 0);
    EXPECT_FALSE(Scene.M);
    EXPECT_TRUE(Scene.Intersections.empty());
    // Without g, M goes back to f.
    Modele.RetireFonction(g);
    Peins();
    EXPECT_DOUBLE_EQ(Scene.M->y, 1);
}

// Whether a pixel is tinted by Couleur: a blend of it over the background, as smoothed text is.
bool Teinte(const QColor& pixel, const QColor& couleur, const QColor& fond) {
    const double c[] = {double(couleur.red() - fond.red()), double(couleur.green() - fond.green()),
                        double(couleur.blue() - fond.blue())};
    const double p[] = {double(pixel.red() - fond.red()), double(pixel.green() - fond.green()),
                        double(pixel.blue() - fond.blue())};
    const double t =
        (p[0] * c[0] + p[1] * c[1] + p[2] * c[2]) / (c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    double ecart = 0;
    for (int i = 0; i < 3; ++i) {
        ecart += std::abs(p[i] - t * c[i]);
    }
    return t > 0.3 && ecart < 40;
}

// The pixels tinted by Couleur in the right half of the plane farther than 2 rows from the
// curve y = f(x): the ink of a name beside the curve.
template <class F> int HorsCourbe(const TNaloPlan& plan, const QColor& couleur, F f) {
    const QImage& image = plan.Bitmap();
    int n = 0;
    for (int x = image.width() / 2; x < image.width(); ++x) {
        const double abscisse = plan.Xmin() + (x + 0.5) / plan.PixelsPourX();
        std::int16_t px = 0, py = 0;
        plan.PlanVersPixel(abscisse, f(abscisse), px, py);
        for (int y = 0; y < image.height(); ++y) {
            n += Teinte(image.pixelColor(x, y), couleur, plan.Color()) && std::abs(y - py) > 2;
        }
    }
    return n;
}

TEST_F(ScenePlan, LesNomsDesCourbesSEcriventQuandIlYEnADeux) {
    ASSERT_TRUE(Modele.Trace(F(), "x/2+1").Reussie());
    Modele.SetXm(-8); // M away from the names
    Peins();
    const QImage seule = Plan.Bitmap().copy();
    const auto f = [](double x) { return x / 2 + 1; };
    const auto g = [](double x) { return -x / 3 - 2; };
    EXPECT_EQ(HorsCourbe(Plan, Rouge, f), 0) << "one curve: no name";
    TIdFonction idG = 0;
    Modele.AjouteFonction("-x/3-2", 'g', &idG);
    Peins();
    EXPECT_GT(HorsCourbe(Plan, Rouge, f), 10) << "the letters of Cf";
    EXPECT_GT(HorsCourbe(Plan, BleuG, g), 10) << "the letters of Cg";
    // g hidden: the very pixels of f alone.
    Modele.SetVisible(idG, false);
    Peins();
    EXPECT_TRUE(Plan.Bitmap() == seule);
}

// The curves' samples and the names' places are made once for a frame and drawn by every
// painting of it; the picture is the one of a scene sampled afresh, whatever changed since.
TEST_F(ScenePlan, LesCourbesTraceesServentTantQueLeRepereEtLesFonctionsSontLesMemes) {
    Modele.AjouteParametres("A");
    ASSERT_TRUE(Modele.Trace(F(), "ax\xC2\xB2-3").Reussie());
    TIdFonction g = 0;
    Modele.AjouteFonction("x+a", 'g', &g);
    Modele.SetXm(-6);
    // The picture of the model now, sampled for this painting alone.
    const auto fraiche = [this] {
        Scene = SceneDe(Modele, Service);
        Plan.Compose();
        return Plan.Bitmap().copy();
    };
    const auto tracee = [this] {
        TraceCourbes(Scene, Plan);
        Plan.Compose();
        return Plan.Bitmap().copy();
    };
    Scene = SceneDe(Modele, Service);
    TraceCourbes(Scene, Plan);
    ASSERT_EQ(Scene.Tracees.Traces.size(), 2u);
    ASSERT_EQ(Scene.Tracees.Noms.size(), 2u);
    const TPointCourbe* echantillons = Scene.Tracees.Traces[0].Morceaux.front().data();
    Plan.Compose();
    const QImage avant = Plan.Bitmap().copy();
    EXPECT_TRUE(avant == fraiche());

    // M moves: the same samples.
    Scene = SceneDe(Modele, Service);
    TraceCourbes(Scene, Plan);
    TScene suivante = SceneDe(Modele, Service);
    suivante.Tracees = std::move(Scene.Tracees);
    Modele.SetXm(-5);
    TScene avecM = SceneDe(Modele, Service);
    avecM.Tracees = std::move(suivante.Tracees);
    echantillons = avecM.Tracees.Traces[0].Morceaux.front().data();
    TraceCourbes(avecM, Plan);
    EXPECT_EQ(avecM.Tracees.Traces[0].Morceaux.front().data(), echantillons);

    // Each change of what the curves are made of, against a fresh picture.
    const std::vector<std::pair<const char*, std::function<void()>>> changements = {
        {"a", [this] { Modele.SetValeurParametre('A', 0.5); }},
        {"pan", [this] { Plan.Deplace(25, -10); }},
        {"g", [this, g] { Modele.Trace(g, "2-x"); }},
        {"classroom font", [this] { Plan.SetModeClasse(true); }},
        {"size", [this] { Plan.resize(Plan.width() - 40, Plan.height()); }},
        {"any frame", [this] { Plan.SetRepere(TNaloPlan::RepereQcq); }},
        {"size, the bounds kept", [this] { Plan.resize(Plan.width() + 90, Plan.height()); }},
    };
    for (const auto& [nom, change] : changements) {
        Scene = SceneDe(Modele, Service);
        TraceCourbes(Scene, Plan);
        TScene gardee = std::move(Scene);
        change();
        Scene = SceneDe(Modele, Service);
        Scene.Tracees = std::move(gardee.Tracees);
        const QImage sansTracer = (Plan.Compose(), Plan.Bitmap().copy());
        const QImage retracee = tracee();
        const QImage attendue = fraiche();
        EXPECT_TRUE(sansTracer == attendue) << nom;
        EXPECT_TRUE(retracee == attendue) << nom;
        EXPECT_FALSE(attendue == avant) << nom << ": the change shows";
    }
}

// The places of the names: inside the frame, on no curve, apart from each other.
TEST(NomsCourbes, AucunNomNeCouvreUneCourbe) {
    const QSize taille(450, 360);
    // Three lines through the right half, two of them crossing there.
    std::vector<TCourbePixels> courbes(3);
    for (int x = 0; x < 450; ++x) {
        if (x > 0) {
            courbes[0].push_back(QPolygonF({QPointF(x - 1, 100), QPointF(x, 100)}));
            courbes[1].push_back(
                QPolygonF({QPointF(x - 1, 360 - (x - 1) * 0.7), QPointF(x, 360 - x * 0.7)}));
            courbes[2].push_back(QPolygonF({QPointF(x - 1, 110), QPointF(x, 110)}));
        }
    }
    const std::vector<QSize> boites(3, QSize(14, 12));
    const std::vector<std::optional<QRect>> noms = PlaceNoms(courbes, boites, taille);
    for (std::size_t i = 0; i < noms.size(); ++i) {
        ASSERT_TRUE(noms[i]) << i;
        EXPECT_TRUE(QRect(QPoint(0, 0), taille).contains(*noms[i])) << i;
        EXPECT_GE(noms[i]->left(), 225) << "near the right edge";
        for (const TCourbePixels& courbe : courbes) {
            for (const QPolygonF& morceau : courbe) {
                for (const QPointF& p : morceau) {
                    EXPECT_FALSE(noms[i]->contains(p.toPoint())) << i;
                }
            }
        }
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(noms[i]->intersects(*noms[j])) << i << " " << j;
        }
    }
    // A name beside its own curve: within a few pixels of it.
    const QRect& nomH = *noms[1];
    const int x = nomH.center().x();
    EXPECT_LT(std::abs(nomH.center().y() - (360 - x * 0.7)), nomH.height() + 12);
    // Nowhere to go: no name.
    std::vector<TCourbePixels> plein(1);
    for (int y = 0; y < 360; y += 2) {
        plein[0].push_back(QPolygonF({QPointF(0, y), QPointF(449, y)}));
    }
    EXPECT_FALSE(PlaceNoms(plein, {QSize(14, 12)}, taille)[0]);
}

} // namespace

namespace {

// 1/x in the classroom look runs through the labels -2, -4 … of the x axis and along -2 of the
// y axis: every pixel of their ink is as the plane alone paints it, and the curve still
// passes round them.
TEST_F(ScenePlan, UneEtiquetteSousLaCourbeResteLisible) {
    Plan.SetModeClasse(true);
    Modele.SetClasse(true);
    ASSERT_TRUE(Modele.Trace(F(), "").Reussie() == false); // f cannot be empty: no curve
    Peins();
    const QImage seul = Plan.Bitmap().copy();
    const std::vector<QRect> etiquettes = Plan.RectsEtiquettes();
    ASSERT_FALSE(etiquettes.empty());
    ASSERT_TRUE(Modele.Trace(F(), "1/x").Reussie());
    Modele.SetXm(5);
    Peins();
    const QImage avec = Plan.Bitmap();
    const QColor courbe = ApparenceClasse().CouleurCourbe;
    const QColor fond = seul.pixelColor(2, 2);
    int traversees = 0;
    const int halo = TNaloPlan::RayonHaloEtiquettes;
    for (const QRect& avecHalo : etiquettes) {
        const QRect r = avecHalo.adjusted(halo, halo, -halo, -halo); // the text's own box
        // The curve's row at the box's columns: does it run through the box?
        bool traverse = false;
        for (int x = r.left(); x <= r.right() && !traverse; ++x) {
            const double abscisse = Plan.Xmin() + (x + 0.5) / Plan.PixelsPourX();
            const double ligne = (Plan.Ymax() - 1.0 / abscisse) * Plan.PixelsPourY() - 1.0;
            traverse = ligne >= r.top() - 1 && ligne <= r.bottom() + 1;
        }
        traversees += traverse ? 1 : 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (!seul.rect().contains(x, y) || seul.pixelColor(x, y) == fond) {
                    continue;
                }
                // The label's ink: kept as it was.
                ASSERT_EQ(avec.pixelColor(x, y), seul.pixelColor(x, y))
                    << "(" << x << ", " << y << ") in the label at " << r.x() << ", " << r.y();
            }
        }
    }
    EXPECT_GE(traversees, 3) << "the curve does run through labels";
    EXPECT_GT(Compte(courbe), 500) << "the curve is drawn";
}

} // namespace
