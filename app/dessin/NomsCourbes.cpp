#include "app/dessin/NomsCourbes.h"

#include "engine/Entier.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int Marge = 3;      // pixels between a name and the frame's edge, or a curve
constexpr int Ecart = 2;      // between a name and the point of its curve it stands beside
constexpr int PasColonne = 2; // columns between two places tried
// How far from the right edge a name may go: beyond, it no longer reads as the curve's name
// near the edge, and none is written.
constexpr double PartieDroite = 0.5;

// For each pixel column, the rows a curve covers there: [Haut, Bas], empty when Haut > Bas.
struct TColonne {
    double Haut = std::numeric_limits<double>::infinity();
    double Bas = -std::numeric_limits<double>::infinity();
};

std::vector<TColonne> Colonnes(const TCourbePixels& courbe, int largeur) {
    std::vector<TColonne> colonnes(static_cast<std::size_t>(std::max(largeur, 0)));
    const auto couvre = [&](int x, double y0, double y1) {
        if (x < 0 || x >= largeur) {
            return;
        }
        TColonne& c = colonnes[static_cast<std::size_t>(x)];
        c.Haut = std::min({c.Haut, y0, y1});
        c.Bas = std::max({c.Bas, y0, y1});
    };
    for (const QPolygonF& morceau : courbe) {
        for (qsizetype i = 0; i + 1 < morceau.size(); ++i) {
            QPointF p = morceau[i];
            QPointF q = morceau[i + 1];
            if (p.x() > q.x()) {
                std::swap(p, q);
            }
            const double dx = q.x() - p.x();
            const int debut = EntierBorne<int>(std::floor(std::max(p.x(), -1.0)));
            const int fin = EntierBorne<int>(std::ceil(std::min(q.x(), double(largeur))));
            for (int x = debut; x <= fin; ++x) {
                // The segment's rows within the column [x, x + 1].
                const double a = std::clamp(double(x), p.x(), q.x());
                const double b = std::clamp(double(x + 1), p.x(), q.x());
                const auto y = [&](double t) {
                    return dx > 0 ? p.y() + (q.y() - p.y()) * (t - p.x()) / dx : p.y();
                };
                couvre(x, dx > 0 ? y(a) : std::min(p.y(), q.y()),
                       dx > 0 ? y(b) : std::max(p.y(), q.y()));
            }
        }
    }
    return colonnes;
}

// The row of the curve at column x, when it passes there.
std::optional<double> Ligne(const std::vector<TColonne>& colonnes, int x) {
    if (x < 0 || x >= static_cast<int>(colonnes.size())) {
        return std::nullopt;
    }
    const TColonne& c = colonnes[static_cast<std::size_t>(x)];
    if (c.Haut > c.Bas) {
        return std::nullopt;
    }
    return 0.5 * (c.Haut + c.Bas);
}

// Whether the name of curve Propre fits at Boite: no curve within Marge of it (its own curve may
// pass just beside it, not through it) and no name placed before.
bool Libre(const QRect& boite, std::size_t propre,
           const std::vector<std::vector<TColonne>>& courbes, const std::vector<QRect>& places) {
    for (std::size_t j = 0; j < courbes.size(); ++j) {
        const int marge = j == propre ? 0 : Marge;
        const QRect zone = boite.adjusted(-marge, -marge, marge, marge);
        const std::vector<TColonne>& colonnes = courbes[j];
        for (int x = std::max(zone.left(), 0);
             x <= zone.right() && x < static_cast<int>(colonnes.size()); ++x) {
            const TColonne& c = colonnes[static_cast<std::size_t>(x)];
            if (c.Haut <= zone.bottom() + 0.5 && c.Bas >= zone.top() - 0.5) {
                return false;
            }
        }
    }
    const QRect large = boite.adjusted(-Marge, -Marge, Marge, Marge);
    return std::none_of(places.begin(), places.end(),
                        [&large](const QRect& autre) { return autre.intersects(large); });
}

} // namespace

std::vector<std::optional<QRect>> PlaceNoms(const std::vector<TCourbePixels>& courbes,
                                            const std::vector<QSize>& boites, QSize taille) {
    std::vector<std::vector<TColonne>> colonnes;
    colonnes.reserve(courbes.size());
    for (const TCourbePixels& courbe : courbes) {
        colonnes.push_back(Colonnes(courbe, taille.width()));
    }
    const QRect cadre = QRect(QPoint(0, 0), taille).adjusted(Marge, Marge, -Marge, -Marge);
    std::vector<std::optional<QRect>> noms(courbes.size());
    std::vector<QRect> places;
    for (std::size_t i = 0; i < courbes.size() && i < boites.size(); ++i) {
        const QSize boite = boites[i];
        const int limite = static_cast<int>(taille.width() * PartieDroite);
        for (int x = cadre.right(); x >= limite && !noms[i]; x -= PasColonne) {
            const std::optional<double> y = Ligne(colonnes[i], x);
            if (!y) {
                continue;
            }
            // Beside the point: above or below it, on its left or its right.
            const int ligne = ArrondiBorne<int>(*y);
            const int haut = ligne - Ecart - boite.height();
            const int bas = ligne + Ecart + 1;
            const int gauche = x - Ecart - boite.width();
            const int droite = x + Ecart + 1;
            for (const QRect& essai :
                 {QRect(QPoint(gauche, haut), boite), QRect(QPoint(gauche, bas), boite),
                  QRect(QPoint(droite, haut), boite), QRect(QPoint(droite, bas), boite)}) {
                if (cadre.contains(essai) && Libre(essai, i, colonnes, places)) {
                    noms[i] = essai;
                    places.push_back(essai);
                    break;
                }
            }
        }
    }
    return noms;
}
