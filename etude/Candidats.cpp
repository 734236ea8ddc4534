#include "etude/Candidats.h"

#include "etude/FormeExacte.h"

#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

using TOpt = std::optional<double>;

// How many rounding errors of u still count as u being at the level.
constexpr double MargeArrondi = 4;

// The double where u - Niveau changes sign between L and R (values HL, HR of opposite signs),
// the one of the two neighbours it is nearer 0 at.
double Racine(const std::function<TOpt(double)>& U, double Niveau, double L, double R, double HL,
              double HR) {
    auto h = [&](double X) {
        const TOpt u = U(X);
        return u ? *u - Niveau : 0.0; // undefined inside the bracket: the boundary itself
    };
    boost::uintmax_t iterations = 200;
    std::pair<double, double> encadrement{L, R};
    try {
        encadrement = boost::math::tools::toms748_solve(
            h, L, R, HL, HR, boost::math::tools::eps_tolerance<double>(), iterations);
    } catch (const std::exception&) {
    }
    const auto [l, r] = encadrement;
    return std::abs(h(l)) <= std::abs(h(r)) ? l : r;
}

// Whether u is at Niveau at X within its rounding.
bool AuNiveau(const TGardeNumerique& Garde, double X, double Niveau) {
    const TSondage s = Garde.Sonde ? Garde.Sonde(X) : TSondage{};
    if (!s.Definie) {
        const TOpt u = Garde.Argument(X);
        return u && *u == Niveau;
    }
    if (Niveau == 0) {
        return s.Nulle();
    }
    return std::abs(s.Valeur - Niveau) <=
           MargeArrondi * (s.Erreur + std::numeric_limits<double>::epsilon() * std::abs(Niveau));
}

// u touching Niveau beside the sample I (a local minimum of its distance to the level, with no
// level crossed on either side): the abscissa where it does, if it does within rounding.
TOpt Contact(const TGardeNumerique& Garde, const std::vector<double>& E, std::size_t I,
             double Niveau) {
    const std::size_t n = E.size();
    if (I == 0 || I + 1 == n) {
        // At an end of [a ; b] the end itself is the abscissa.
        return AuNiveau(Garde, E[I], Niveau) ? TOpt(E[I]) : std::nullopt;
    }
    if (!std::isfinite(E[I - 1] + E[I + 1]) || !std::isfinite(E[I + 1] - E[I - 1])) {
        return std::nullopt;
    }
    auto distance = [&](double X) {
        const TOpt u = Garde.Argument(X);
        return u ? std::abs(*u - Niveau) : HUGE_VAL;
    };
    const auto [xm, dm] = boost::math::tools::brent_find_minima(
        distance, E[I - 1], E[I + 1], std::numeric_limits<double>::digits / 2);
    if (!std::isfinite(dm)) {
        return std::nullopt;
    }
    // The minimum is located to about √ε only: the simplest number within that, then the
    // minimum itself.
    const double incertitude = 4E-8 * std::max(1.0, std::abs(xm));
    const double simple = FormeProche(xm, incertitude).Valeur;
    for (const double x : {simple, xm}) {
        if (x >= E[I - 1] && x <= E[I + 1] && AuNiveau(Garde, x, Niveau)) {
            return x;
        }
    }
    return std::nullopt;
}

} // namespace

bool ChercheCandidats(const std::vector<TGardeNumerique>& Gardes,
                      const std::vector<double>& Echantillons, std::size_t Max,
                      std::vector<TCandidat>& Candidats) {
    Candidats.clear();
    const std::vector<double>& e = Echantillons;
    const std::size_t n = e.size();
    std::vector<TOpt> u(n);
    for (std::size_t g = 0; g < Gardes.size(); ++g) {
        const TGardeNumerique& garde = Gardes[g];
        const TGenreGarde genre = garde.Genre;
        if (garde.Identite && n > 0) {
            // u = x: the levels within [a ; b] are the candidates themselves.
            const double a = e.front(), b = e.back();
            for (const double x : {a, b}) {
                if (EstNiveau(genre, x)) {
                    Candidats.push_back({x, g, x});
                }
            }
            bool trop = false;
            for (const double niveau : NiveauxEntre(genre, a, b, Max, trop)) {
                Candidats.push_back({niveau, g, niveau});
            }
            if (trop || Candidats.size() > Max) {
                Candidats.clear();
                return false;
            }
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) {
            u[i] = garde.Argument(e[i]);
            if (u[i] && !std::isfinite(*u[i])) {
                u[i].reset();
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (u[i] && EstNiveau(genre, *u[i])) {
                Candidats.push_back({e[i], g, *u[i]});
            }
            if (i + 1 < n && u[i] && u[i + 1]) {
                bool trop = false;
                const std::vector<double> niveaux =
                    NiveauxEntre(genre, *u[i], *u[i + 1], Max, trop);
                if (trop) {
                    Candidats.clear();
                    return false;
                }
                for (const double niveau : niveaux) {
                    Candidats.push_back({Racine(garde.Argument, niveau, e[i], e[i + 1],
                                                *u[i] - niveau, *u[i + 1] - niveau),
                                         g, niveau});
                }
            }
            if (Candidats.size() > Max) {
                Candidats.clear();
                return false;
            }
        }
        // Touches: the distance to the nearest level is smallest at the sample, the neighbours
        // are on the same side of every level.
        std::vector<double> distance(n, HUGE_VAL);
        for (std::size_t i = 0; i < n; ++i) {
            if (u[i]) {
                distance[i] = std::abs(*u[i] - NiveauProche(genre, *u[i]));
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double d = distance[i];
            if (!u[i] || d == 0 || (i > 0 && distance[i - 1] < d) ||
                (i + 1 < n && distance[i + 1] < d)) {
                continue;
            }
            const double niveau = NiveauProche(genre, *u[i]);
            bool minimum = true;
            for (const std::size_t j : {i - 1, i + 1}) {
                if (j >= n) {
                    continue; // i - 1 wrapped round at the first sample
                }
                minimum = minimum && u[j] && NiveauProche(genre, *u[j]) == niveau &&
                          !NiveauEntre(genre, *u[i], *u[j]) && std::abs(*u[j] - niveau) >= d;
            }
            if (!minimum) {
                continue;
            }
            if (const TOpt x = Contact(garde, e, i, niveau)) {
                Candidats.push_back({*x, g, niveau});
            }
        }
    }
    std::sort(Candidats.begin(), Candidats.end(),
              [](const TCandidat& P, const TCandidat& Q) { return P.X < Q.X; });
    // Two guards with the same roots (x - 1 and LN(x)) may find neighbouring doubles: one
    // abscissa.
    for (std::size_t i = 1; i < Candidats.size(); ++i) {
        const double x = Candidats[i - 1].X;
        if (std::abs(Candidats[i].X - x) <=
            4 * std::numeric_limits<double>::epsilon() * std::abs(x)) {
            Candidats[i].X = x;
        }
    }
    return Candidats.size() <= Max;
}
