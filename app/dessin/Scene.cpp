/*
 * Builds the scene from the model and the study service, then paints it on a plane. Sampling the
 * curves and placing their names is kept apart from painting: the result is stored in the scene
 * with a key of all it was made from. TraceCourbes renews it when the key no longer matches, and
 * DessineScene, which cannot change the scene, samples for itself in that case. Traces and names
 * share the indices of the scene's curves.
 */
#include "app/dessin/Scene.h"

#include "app/dessin/Dessin.h"
#include "app/dessin/NomsCourbes.h"
#include "plane/NaloSPC.h"

#include <cstdint>
#include <string>

namespace {

const TCourbeScene* CourbeDe(const TScene& scene, const TFonction* fonction) {
    if (fonction == nullptr) {
        return nullptr;
    }
    for (const TCourbeScene& courbe : scene.Courbes) {
        // Matched on the compiled function, so a function that is hidden or does not compile has
        // no curve here.
        if (courbe.Fonction == fonction->Compilee) {
            return &courbe;
        }
    }
    return nullptr;
}

// The names of the curves beside them: where each goes.
std::vector<std::optional<QRect>> PlaceNomsDe(TNaloPlan& plan, const TScene& scene,
                                              const std::vector<TTraceCourbe>& traces) {
    // A single curve needs no name; the empty result makes the painting loop write none.
    if (scene.Courbes.size() < 2) {
        return {};
    }
    std::vector<TCourbePixels> courbes;
    std::vector<QSize> boites;
    for (std::size_t i = 0; i < scene.Courbes.size(); ++i) {
        TCourbePixels courbe;
        for (const std::vector<TPointCourbe>& morceau : traces[i].Morceaux) {
            QPolygonF ligne;
            for (const TPointCourbe& p : morceau) {
                std::int16_t px = 0;
                std::int16_t py = 0;
                // Names are placed in whole pixels, through the plane's own conversion, so that
                // they avoid the curves where they are drawn.
                plan.PlanVersPixel(p.X, p.Y, px, py);
                ligne << QPointF(px, py);
            }
            courbe.push_back(ligne);
        }
        courbes.push_back(std::move(courbe));
        boites.push_back(plan.TailleTexte(std::string("C") + scene.Courbes[i].Nom));
    }
    return PlaceNoms(courbes, boites, plan.size());
}

// Holds what changes the samples or the places of the names: revision, bounds, size, font,
// functions and their names. Colours and dashes are left out, so restyling a curve alone does not
// force new sampling.
TCourbesTracees::TCle CleDe(const TScene& scene, const TNaloPlan& plan) {
    TCourbesTracees::TCle cle{scene.Revision, {},           plan.Xmin(),   plan.Xmax(), plan.Ymin(),
                              plan.Ymax(),    plan.width(), plan.height(), plan.font()};
    for (const TCourbeScene& courbe : scene.Courbes) {
        cle.Courbes.emplace_back(courbe.Fonction.get(), courbe.Nom);
    }
    return cle;
}

TCourbesTracees Trace(const TScene& scene, TNaloPlan& plan) {
    TCourbesTracees tracees;
    tracees.Cle = CleDe(scene, plan);
    for (const TCourbeScene& courbe : scene.Courbes) {
        tracees.Traces.push_back(EchantillonneCourbeSur(plan, *courbe.Fonction));
    }
    // The names are measured in the font the painting writes them in.
    plan.Canevas().SetFont(plan.font());
    tracees.Noms = PlaceNomsDe(plan, scene, tracees.Traces);
    return tracees;
}

} // namespace

TScene SceneDe(const TModele& modele, TServiceEtudes& service) {
    TScene scene;
    scene.Apparence = ApparenceDe(modele.Classe());
    scene.Revision = modele.Revision();
    for (const TFonction& fonction : modele.Fonctions()) {
        if (fonction.Visible && fonction.Compilee) {
            scene.Courbes.push_back({fonction.Compilee, fonction.Nom,
                                     CouleurDans(scene.Apparence, fonction.Couleur),
                                     TiretsDuTrait(fonction.Trait)});
        }
    }
    const TFonction& surM = modele.FonctionM();
    const TValeursM& m = service.ValeursM();
    if (surM.Visible && m.Place && m.y) {
        std::optional<double> pente;
        // Without a derivative at xM the slope stays empty, and M is drawn with no slope.
        if (m.Derivee && m.Derivee->Genre == TGenreNombreDerive::Derivable) {
            pente = m.Derivee->Valeur;
        }
        scene.M = TPointMScene{modele.Xm(), *m.y, pente};
    }
    const TFonction& etudiee = modele.Etudiee();
    scene.CouleurMarques = CouleurDans(scene.Apparence, etudiee.Couleur);
    return scene;
}

void AjouteIntersections(TScene& scene, const TModele& modele, TServiceEtudes& service) {
    // Cleared first, so that an early return leaves no points from a former comparison.
    scene.Intersections.clear();
    const auto [a, b] = modele.Comparees();
    // CourbeDe gives null for a null function too, so a and b can be dereferenced below. Both
    // curves must be shown.
    if (CourbeDe(scene, a) == nullptr || CourbeDe(scene, b) == nullptr) {
        return;
    }
    scene.CouleurIntersections = CourbeDe(scene, b)->Couleur;
    scene.Intersections =
        service.Intersections(a->Id, b->Id, modele.Repere().Xmin, modele.Repere().Xmax);
}

void TraceCourbes(TScene& scene, TNaloPlan& plan) {
    // To be called before painting when the scene is kept: repeated paintings of the same frame
    // then reuse the samples.
    if (scene.Tracees.Cle != CleDe(scene, plan)) {
        scene.Tracees = Trace(scene, plan);
    }
}

void DessineScene(TNaloPlan& plan, const TScene& scene) {
    // Made for another frame (a size not seen yet): sampled for this painting alone.
    std::optional<TCourbesTracees> ici;
    if (scene.Tracees.Cle != CleDe(scene, plan)) {
        ici = Trace(scene, plan);
    }
    const TCourbesTracees& tracees = ici ? *ici : scene.Tracees;
    // Later drawing covers earlier: curves, then M, then the study's marks, and the names last.
    for (std::size_t i = 0; i < scene.Courbes.size(); ++i) {
        const TCourbeScene& courbe = scene.Courbes[i];
        DessineTrace(plan, tracees.Traces[i], courbe.Couleur, courbe.Tirets, scene.Apparence);
    }
    if (scene.M) {
        DessinePointM(plan, scene.M->x, scene.M->y, scene.M->Pente, scene.Apparence);
    }
    DessineEtude(plan, scene.Apparence, scene.Marques, scene.CouleurMarques, scene.Intersections,
                 scene.CouleurIntersections, scene.Secante);
    for (std::size_t i = 0; i < tracees.Noms.size(); ++i) {
        if (tracees.Noms[i]) {
            plan.TexteEnPixel(tracees.Noms[i]->left(), tracees.Noms[i]->top(),
                              std::string("C") + scene.Courbes[i].Nom, scene.Courbes[i].Couleur,
                              true);
        }
    }
}
