// The worksheet's layout and its scale, without drawing: the parts inside the margins one under
// the other, a frame or tables too large reduced, the reduced scale rounded down and stated.

#include "app/dessin/Fiche.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double UnitesParMm = 96.0 / 25.4;
// The A4 page less 15 mm on each side: 180 × 267 mm.
constexpr double LargeurContenu = 180 * UnitesParMm;
constexpr double HauteurContenu = 267 * UnitesParMm;

TEST(EchelleFiche, LEchelleReduiteEstArrondieVersLeBasADeuxChiffres) {
    const struct {
        double Demandee, Reduction, Attendue;
    } Cas[] = {
        {1, 1, 1},          {1, 0.8, 0.8},      {1, 0.45, 0.45},
        {1, 0.24499, 0.24}, {2, 1.0 / 3, 0.66}, {0.5, 0.999, 0.49},
        {1, 0.0937, 0.093}, {10, 0.57, 5.7},    {50, 0.5, 25},
    };
    for (const auto& c : Cas) {
        EXPECT_DOUBLE_EQ(EchelleReduite(c.Demandee, c.Reduction), c.Attendue)
            << c.Demandee << " x " << c.Reduction;
        EXPECT_LE(EchelleReduite(c.Demandee, c.Reduction), c.Demandee * c.Reduction * (1 + 1e-9));
    }
}

TEST(EchelleFiche, LaLigneDitLEchelleEtSiElleAEteReduite) {
    EXPECT_EQ(LigneEchelle(1, 1, false, 1, 1, ','), "Échelle\u202F: 1 unité = 1 cm");
    EXPECT_EQ(LigneEchelle(0.5, 2, false, 0.5, 2, ','),
              "Échelle\u202F: 1 unité = 0,5 cm en abscisse, 2 cm en ordonnée");
    EXPECT_EQ(LigneEchelle(0.45, 0.45, true, 1, 1, '.'),
              "Échelle réduite pour tenir dans la page\u202F: 1 unité = 0.45 cm (1 cm demandé)");
    EXPECT_EQ(
        LigneEchelle(0.25, 0.5, true, 1, 2, ','),
        "Échelle réduite pour tenir dans la page\u202F: 1 unité = 0,25 cm en abscisse, 0,5 cm "
        "en ordonnée (demandé\u202F: 1 cm et 2 cm)");
}

struct TCasDisposition {
    const char* Nom;
    QSizeF Dessin;
    QSizeF Tableaux;
    double Reduction;       // expected, worked out by hand (0: only below 1)
    double EchelleTableaux; // expected (0: only below 1)
};

TEST(DispositionFiche, ToutTientDansLesMargesUnePartieSousLAutre) {
    const double legende = 90, titre = 25, derivee = 20;
    const double ecart = 5 * UnitesParMm;
    const double fixe = titre + legende + derivee + 3 * ecart;
    const std::vector<TCasDisposition> Cas = {
        {"tout tient", {400, 300}, {500, 250}, 1, 1},
        // 2000 units wide: the width gives the factor.
        {"repère trop large", {2000, 300}, {500, 250}, LargeurContenu / 2000, 1},
        // 2000 high: what the height leaves once the rest is placed.
        {"repère trop haut", {300, 2000}, {500, 250}, (HauteurContenu - fixe - 250) / 2000, 1},
        {"tableaux trop larges", {400, 300}, {1000, 200}, 1, LargeurContenu / 1000},
        // Tall tables leave the plane 60 mm.
        {"tableaux trop hauts",
         {300, 2000},
         {500, 1500},
         60 * UnitesParMm / 2000,
         (HauteurContenu - fixe - 60 * UnitesParMm) / 1500},
        {"sans tableaux", {300, 2000}, {0, 0}, (HauteurContenu - fixe) / 2000, 1},
    };
    for (const TCasDisposition& c : Cas) {
        const TDispositionFiche d = DisposeFiche(c.Dessin, legende, titre, derivee, c.Tableaux);
        EXPECT_NEAR(d.Contenu.width(), LargeurContenu, 1e-9);
        EXPECT_NEAR(d.Contenu.height(), HauteurContenu, 1e-9);
        EXPECT_NEAR(d.Reduction, c.Reduction, 1e-9) << c.Nom;
        EXPECT_NEAR(d.EchelleTableaux, c.EchelleTableaux, 1e-9) << c.Nom;
        const QRectF contenu = d.Contenu.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        const std::vector<QRectF> parties = {d.Titre, d.Plan, d.Derivee, d.Tableaux};
        for (std::size_t k = 0; k < parties.size(); ++k) {
            // No tables: an empty place at the bottom.
            EXPECT_TRUE(parties[k].isEmpty() ? contenu.contains(parties[k].topLeft())
                                             : contenu.contains(parties[k]))
                << c.Nom << " partie " << k;
            if (k > 0) {
                EXPECT_LE(parties[k - 1].bottom(), parties[k].top() + 1e-9) << c.Nom;
            }
        }
        EXPECT_NEAR(d.Plan.width(), c.Dessin.width() * d.Reduction, 1e-9) << c.Nom;
        EXPECT_NEAR(d.Plan.height(), c.Dessin.height() * d.Reduction + legende, 1e-9) << c.Nom;
        // The plane is centred between the margins.
        EXPECT_NEAR(d.Plan.center().x(), d.Contenu.center().x(), 1e-9) << c.Nom;
    }
}

} // namespace
