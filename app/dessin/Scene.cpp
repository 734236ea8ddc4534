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
        if (courbe.Fonction == fonction->Compilee) {
            return &courbe;
        }
    }
    return nullptr;
}

// The names of the curves beside them, in their colours, over a halo of the background.
void EcritNoms(TNaloPlan& plan, const TScene& scene, const std::vector<TTraceCourbe>& traces) {
    std::vector<TCourbePixels> courbes;
    std::vector<QSize> boites;
    std::vector<std::string> noms;
    for (std::size_t i = 0; i < scene.Courbes.size(); ++i) {
        TCourbePixels courbe;
        for (const std::vector<TPointCourbe>& morceau : traces[i].Morceaux) {
            QPolygonF ligne;
            for (const TPointCourbe& p : morceau) {
                std::int16_t px = 0;
                std::int16_t py = 0;
                plan.PlanVersPixel(p.X, p.Y, px, py);
                ligne << QPointF(px, py);
            }
            courbe.push_back(ligne);
        }
        courbes.push_back(std::move(courbe));
        noms.push_back(std::string("C") + scene.Courbes[i].Nom);
        boites.push_back(plan.TailleTexte(noms.back()));
    }
    const std::vector<std::optional<QRect>> places = PlaceNoms(courbes, boites, plan.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i]) {
            plan.TexteEnPixel(places[i]->left(), places[i]->top(), noms[i],
                              scene.Courbes[i].Couleur, true);
        }
    }
}

} // namespace

TScene SceneDe(const TModele& modele, TServiceEtudes& service) {
    TScene scene;
    scene.Apparence = ApparenceDe(modele.Classe());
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
    scene.Intersections.clear();
    const auto [a, b] = modele.Comparees();
    if (CourbeDe(scene, a) == nullptr || CourbeDe(scene, b) == nullptr) {
        return;
    }
    scene.CouleurIntersections = CourbeDe(scene, b)->Couleur;
    scene.Intersections =
        service.Intersections(a->Id, b->Id, modele.Repere().Xmin, modele.Repere().Xmax);
}

void DessineScene(TNaloPlan& plan, const TScene& scene) {
    std::vector<TTraceCourbe> traces;
    traces.reserve(scene.Courbes.size());
    for (const TCourbeScene& courbe : scene.Courbes) {
        traces.push_back(
            DessineCourbe(plan, *courbe.Fonction, courbe.Couleur, courbe.Tirets, scene.Apparence));
    }
    if (scene.M) {
        DessinePointM(plan, scene.M->x, scene.M->y, scene.M->Pente, scene.Apparence);
    }
    DessineEtude(plan, scene.Apparence, scene.Marques, scene.CouleurMarques, scene.Intersections,
                 scene.CouleurIntersections, scene.Secante);
    if (scene.Courbes.size() >= 2) {
        EcritNoms(plan, scene, traces);
    }
}
