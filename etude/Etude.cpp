#include "etude/Etude.h"

#include "etude/Fonction.h"

#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <utility>

namespace {

using TOpt = std::optional<double>;

enum class TClasse : std::uint8_t { Indefinie, Negative, Nulle, Positive };

TClasse ClasseDe(const TOpt& D) {
    if (!D) {
        return TClasse::Indefinie;
    }
    return *D < 0 ? TClasse::Negative : *D > 0 ? TClasse::Positive : TClasse::Nulle;
}

bool Stricte(TClasse C) {
    return C == TClasse::Negative || C == TClasse::Positive;
}

// x itself, or the exact number its display form stands for.
double Accroche(double X) {
    const TForme forme = FormeDe(X);
    return forme.Approchee() ? X : forme.Valeur;
}

// Of two neighbours around a point found by bisection, the exact number either stands for,
// else the first.
double AccrochePaire(double Premier, double Second) {
    if (!FormeDe(Premier).Approchee()) {
        return FormeDe(Premier).Valeur;
    }
    if (!FormeDe(Second).Approchee()) {
        return FormeDe(Second).Valeur;
    }
    return Premier;
}

// Dedans satisfies Garde, Dehors does not: the two neighbouring doubles where Garde changes.
template <class TGarde>
std::pair<double, double> Bissecte(const TGarde& Garde, double Dedans, double Dehors) {
    for (int i = 0; i < 1200; ++i) {
        const double milieu = Dedans + (Dehors - Dedans) / 2;
        if (milieu == Dedans || milieu == Dehors) {
            break;
        }
        (Garde(milieu) ? Dedans : Dehors) = milieu;
    }
    return {Dedans, Dehors};
}

// The bracket of a sign change of G between L and R (values GL, GR of opposite signs) shrunk to
// neighbouring doubles by TOMS 748; the bracket itself should Boost report a failure.
template <class TFonction>
std::pair<double, double> Encadre(const TFonction& G, double L, double R, double GL, double GR) {
    boost::uintmax_t iterations = 200;
    try {
        return boost::math::tools::toms748_solve(
            G, L, R, GL, GR, boost::math::tools::eps_tolerance<double>(), iterations);
    } catch (const std::exception&) {
        return {L, R};
    }
}

struct TPoint {
    double X = 0;
    TOpt F;
    TOpt D;
};

enum class TSens : std::uint8_t { Monte, Descend, Constante };

struct TNoeud {
    double X = 0;
    double F = 0;
    bool Derivee0 = false; // f'(x) = 0; otherwise f is not differentiable there
};

struct TSegment {
    double L = 0, R = 0;
    bool LDefini = false, RDefini = false; // f defined at the end itself
    TForme FL, FR;                         // values, or one-sided limits, at the ends
    TOpt DL, DR;                           // f' at the ends when defined
    std::vector<TPoint> Points;            // sorted, f defined at each
    std::vector<TNoeud> Noeuds;            // strictly inside ]L ; R[
    std::vector<TSens> Sens;               // one per interval between L, the nodes, R
    double EchelleDerivee = 1;
    double EchelleF = 1;
    bool ZeroL = false, ZeroR = false; // f(L) = 0, f(R) = 0 within rounding
};

constexpr double Epsilon = std::numeric_limits<double>::epsilon();

// Whether f(X) = Y is 0 within the rounding of X itself (f'(X) = D).
bool NulEn(double X, double Y, const TOpt& D) {
    return Y == 0 || (D && std::abs(Y) <= 4 * Epsilon * std::max(1.0, std::abs(X)) * std::abs(*D));
}

// How two consecutive segments meet.
enum class TJonction : std::uint8_t { Discontinuite, Trou };

class TAnalyse {
public:
    TAnalyse(const TFonctionNumerique& F, TEtude& E) : FF(F), FE(E) {}
    void Execute();

private:
    const TFonctionNumerique& FF;
    TEtude& FE;
    std::vector<TSegment> FSegments;
    std::vector<TJonction> FJonctions;       // between segment k and k + 1
    std::vector<std::size_t> FDiscontinuite; // index in FE.Discontinuites for each junction

    TOpt Valeur(double X) const {
        const TOpt y = FF.Valeur(X);
        return y && std::isfinite(*y) ? y : std::nullopt;
    }
    TOpt Derivee(double X) const {
        const TOpt y = FF.Derivee(X);
        return y && std::isfinite(*y) ? y : std::nullopt;
    }
    TPoint Point(double X) const {
        TPoint p{X, Valeur(X), std::nullopt};
        if (p.F) {
            p.D = Derivee(X);
        }
        return p;
    }

    TForme Limite(double C, int Cote) const;
    bool Oscille(const std::vector<TPoint>& Points) const;
    void Segmente(std::vector<TPoint> Points, bool LDefini, bool RDefini, double L, double R);
    void Approche(std::vector<TPoint>& Points, double Bord, double Interieur) const;
    void Raffine(std::vector<TPoint>& Points) const;
    void ChercheNoeuds(TSegment& S) const;
    TSens SensEntre(double U, double V) const;
    double RacineDerivee(double L, double R, double DL, double DR) const;
    void ChercheZeros(TSegment& S);
    void Tableaux();
};

// The one-sided limit of f at C, from the right (Cote 1) or the left (-1): values at C ± 10^-k
// (relative), infinite when |f| keeps growing without slowing down.
TForme TAnalyse::Limite(double C, int Cote) const {
    const double echelle = std::max(1.0, std::abs(C));
    std::vector<double> y;
    for (int k = 2; k <= 12; ++k) {
        const double x = C + Cote * echelle * std::pow(10.0, -k);
        if (x == C) {
            break;
        }
        if (const TOpt v = Valeur(x)) {
            y.push_back(*v);
        }
    }
    const std::size_t n = y.size();
    if (n == 0) {
        return FormeDe(std::numeric_limits<double>::quiet_NaN());
    }
    if (n >= 4) {
        bool infinie = true;
        for (std::size_t i = n - 3; i < n; ++i) {
            const double avant = std::abs(y[i - 1]) - std::abs(y[i - 2]);
            const double apres = std::abs(y[i]) - std::abs(y[i - 1]);
            infinie = infinie && (y[i] > 0) == (y[n - 1] > 0) && y[i] != 0 && avant > 0 &&
                      apres >= 0.8 * avant;
        }
        if (infinie) {
            return FormeInfinie(y[n - 1] < 0);
        }
    }
    const TForme derniere = FormeDe(y[n - 1]);
    if (!derniere.Approchee() || n < 2) {
        return derniere;
    }
    // An error proportional to the distance: one Richardson step.
    const TForme extrapolee = FormeDe(y[n - 1] - (y[n - 2] - y[n - 1]) / 9);
    return extrapolee.Approchee() ? derniere : extrapolee;
}

// Points towards an open end: Bord + (Interieur - Bord) * 2^-j.
// f changing sign again and again towards the end (SIN(1/X) at 0) has no limit there and
// infinitely many zeros.
void TAnalyse::Approche(std::vector<TPoint>& Points, double Bord, double Interieur) const {
    int changements = 0;
    std::optional<double> avant;
    for (int j = 1; j <= 40; ++j) {
        const double x = Bord + (Interieur - Bord) * std::ldexp(1.0, -j);
        if (x == Bord) {
            break;
        }
        TPoint p = Point(x);
        if (!p.F) {
            break;
        }
        changements += avant && ((*avant < 0 && *p.F > 0) || (*avant > 0 && *p.F < 0));
        avant = p.F;
        Points.push_back(p);
    }
    if (changements >= 4) {
        FE.Oscillations = true;
    }
}

// Eight sub-intervals, twice, wherever f or f' changes sign between two points: a pair of
// extremums or of zeros closer than the first pass's step shows there.
void TAnalyse::Raffine(std::vector<TPoint>& Points) const {
    auto signe = [](const TOpt& V) { return !V ? 2 : *V < 0 ? -1 : *V > 0 ? 1 : 0; };
    for (int niveau = 0; niveau < 2; ++niveau) {
        std::vector<TPoint> raffines;
        raffines.reserve(Points.size());
        for (std::size_t j = 0; j < Points.size(); ++j) {
            raffines.push_back(Points[j]);
            if (j + 1 == Points.size()) {
                break;
            }
            const TPoint& p = Points[j];
            const TPoint& q = Points[j + 1];
            if (signe(p.D) == signe(q.D) && signe(p.F) == signe(q.F)) {
                continue;
            }
            for (int k = 1; k < 8; ++k) {
                const TPoint m = Point(p.X + (q.X - p.X) * k / 8);
                if (m.F && m.X > p.X && m.X < q.X) {
                    raffines.push_back(m);
                }
            }
        }
        Points = std::move(raffines);
    }
}

bool TAnalyse::Oscille(const std::vector<TPoint>& Points) const {
    std::size_t changements = 0;
    for (std::size_t i = 1; i < Points.size(); ++i) {
        const TPoint& p = Points[i - 1];
        const TPoint& q = Points[i];
        if (p.F && q.F && ((*p.F < 0 && *q.F > 0) || (*p.F > 0 && *q.F < 0))) {
            ++changements;
        }
        if (p.D && q.D && ((*p.D < 0 && *q.D > 0) || (*p.D > 0 && *q.D < 0))) {
            ++changements;
        }
        // A point where f is defined and its derivative's rules fail: a corner or a jump at
        // best, every point for a formula with HASARD.
        if (q.F && !q.D) {
            ++changements;
        }
    }
    return changements > PointsRemarquablesMax;
}

double TAnalyse::RacineDerivee(double L, double R, double DL, double DR) const {
    auto g = [this](double x) {
        const TOpt d = Derivee(x);
        return d ? *d : 0.0; // a point where the rule fails is the corner itself
    };
    const auto [l, r] = Encadre(g, L, R, DL, DR);
    const double gl = std::abs(g(l));
    const double gr = std::abs(g(r));
    return Accroche(gl <= gr ? l : r);
}

void TAnalyse::ChercheNoeuds(TSegment& S) const {
    Raffine(S.Points);
    const std::vector<TPoint>& p = S.Points;
    const std::size_t n = p.size();
    std::vector<TClasse> c(n);
    double echelle = 1;
    for (std::size_t j = 0; j < n; ++j) {
        c[j] = ClasseDe(p[j].D);
        S.EchelleF = std::max(S.EchelleF, std::abs(*p[j].F));
        if (p[j].D) {
            echelle = std::max(echelle, std::abs(*p[j].D));
        }
    }
    S.EchelleDerivee = echelle;
    std::vector<double> x;
    for (std::size_t j = 1; j + 1 < n; ++j) {
        if (c[j] == TClasse::Indefinie) {
            x.push_back(p[j].X);
        }
        if (c[j] == TClasse::Nulle && c[j - 1] != TClasse::Nulle && c[j + 1] != TClasse::Nulle) {
            x.push_back(p[j].X);
        }
    }
    auto nulle = [this](double X) { return ClasseDe(Derivee(X)) == TClasse::Nulle; };
    for (std::size_t j = 0; j + 1 < n; ++j) {
        const TClasse a = c[j];
        const TClasse b = c[j + 1];
        if (Stricte(a) && Stricte(b) && a != b) {
            x.push_back(RacineDerivee(p[j].X, p[j + 1].X, *p[j].D, *p[j + 1].D));
        } else if (a == TClasse::Nulle && Stricte(b) && j > 0 && c[j - 1] == TClasse::Nulle) {
            const auto [l, r] = Bissecte(nulle, p[j].X, p[j + 1].X);
            x.push_back(AccrochePaire(l, r));
        } else if (b == TClasse::Nulle && Stricte(a) && j + 2 < n && c[j + 2] == TClasse::Nulle) {
            const auto [l, r] = Bissecte(nulle, p[j + 1].X, p[j].X);
            x.push_back(AccrochePaire(l, r));
        }
    }
    // f' coming close to 0 between samples: a double sign change, or a zero without one.
    for (std::size_t j = 1; j + 1 < n; ++j) {
        if (!Stricte(c[j]) || c[j - 1] != c[j] || c[j + 1] != c[j] ||
            std::abs(*p[j].D) > std::abs(*p[j - 1].D) ||
            std::abs(*p[j].D) > std::abs(*p[j + 1].D)) {
            continue;
        }
        const double signe = c[j] == TClasse::Positive ? 1 : -1;
        auto g = [&](double X) {
            const TOpt d = Derivee(X);
            return d ? signe * *d : echelle;
        };
        // Bounded: near the largest doubles the search's midpoints overflow and never settle.
        boost::uintmax_t iterations = 200;
        const auto [xm, gm] = boost::math::tools::brent_find_minima(
            g, p[j - 1].X, p[j + 1].X, std::numeric_limits<double>::digits / 2, iterations);
        if (gm < 0) {
            x.push_back(RacineDerivee(p[j - 1].X, xm, *p[j - 1].D, signe * gm));
            x.push_back(RacineDerivee(xm, p[j + 1].X, signe * gm, *p[j + 1].D));
        } else if (gm <= 1E-6 * std::min(std::abs(*p[j - 1].D), std::abs(*p[j + 1].D))) {
            x.push_back(Accroche(xm));
        }
    }
    std::sort(x.begin(), x.end());
    S.Noeuds.clear();
    for (const double xi : x) {
        if (!(xi > S.L && xi < S.R) || ToleranceForme(xi) >= std::abs(xi - S.L) ||
            ToleranceForme(xi) >= std::abs(S.R - xi)) {
            continue;
        }
        if (!S.Noeuds.empty() && std::abs(xi - S.Noeuds.back().X) <= ToleranceForme(xi)) {
            continue;
        }
        const TPoint q = Point(xi);
        if (!q.F) {
            continue;
        }
        // f' beside the node: a corner when its two sides differ, else f is differentiable
        // there even where a rule of the exact derivative fails (LN(ABS(X)+1) at 0).
        const double delta = 1E-9 * std::max(1.0, std::abs(xi));
        const TOpt dg = Derivee(xi - delta);
        const TOpt dd = Derivee(xi + delta);
        // Across a corner the gap between the two sides does not shrink with the distance.
        const TOpt dgLoin = Derivee(xi - 100 * delta);
        const TOpt ddLoin = Derivee(xi + 100 * delta);
        const bool coin =
            dg && dd &&
            std::abs(*dg - *dd) > 1E-5 * std::max({1.0, std::abs(*dg), std::abs(*dd)}) &&
            !(dgLoin && ddLoin && std::abs(*dg - *dd) < 0.1 * std::abs(*dgLoin - *ddLoin));
        const bool derivable = !coin && (q.D || (dg && dd));
        const double d = !derivable ? 0.0 : q.D ? *q.D : (*dg + *dd) / 2;
        // f' at the samples around, for the scale of a value of f' lost in rounding.
        const auto apres = std::lower_bound(p.begin(), p.end(), xi,
                                            [](const TPoint& P, double V) { return P.X < V; });
        double voisine = 0;
        for (auto r = apres - std::min<std::ptrdiff_t>(1, apres - p.begin());
             r != p.end() && r <= apres; ++r) {
            voisine = std::max(voisine, r->D ? std::abs(*r->D) : 0.0);
        }
        const bool nulle = derivable && std::abs(d) <= std::max(1E-6 * voisine, ToleranceForme(0));
        if (derivable && !nulle) {
            continue; // f is differentiable there, f' not 0: nothing to show
        }
        S.Noeuds.push_back({xi, *q.F, nulle});
    }
    // The direction of f on each interval between the ends and the nodes.
    std::vector<double> bornes{S.L};
    for (const TNoeud& noeud : S.Noeuds) {
        bornes.push_back(noeud.X);
    }
    bornes.push_back(S.R);
    S.Sens.clear();
    for (std::size_t i = 0; i + 1 < bornes.size(); ++i) {
        S.Sens.push_back(SensEntre(bornes[i], bornes[i + 1]));
    }
    // A run of exact zeros that f reaches by underflow (EXP(-100X^2) far from 0) belongs to the
    // interval beside it, where f varies.
    for (std::size_t i = 0; i < S.Sens.size(); ++i) {
        if (S.Sens[i] != TSens::Constante || Valeur((bornes[i] + bornes[i + 1]) / 2) != 0.0) {
            continue;
        }
        for (const bool droite : {true, false}) {
            const std::size_t voisin = droite ? i + 1 : i - 1;
            if ((droite && i + 1 >= S.Sens.size()) || (!droite && i == 0) ||
                S.Sens[voisin] == TSens::Constante) {
                continue;
            }
            const double x = droite ? bornes[i + 1] : bornes[i];
            const double loin = droite ? bornes[i + 2] : bornes[i - 1];
            const TOpt v = Valeur(x + (loin - x) * 1E-6);
            if (v && std::abs(*v) < 1E-290) {
                const std::size_t noeud = droite ? i : i - 1;
                S.Noeuds.erase(S.Noeuds.begin() + static_cast<std::ptrdiff_t>(noeud));
                bornes.erase(bornes.begin() + static_cast<std::ptrdiff_t>(noeud + 1));
                S.Sens.erase(S.Sens.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0 - std::size_t{1}; // start again: the next pass sees the merged intervals
                break;
            }
        }
    }
}

TSens TAnalyse::SensEntre(double U, double V) const {
    bool nulle = false;
    for (const double t : {0.5, 0.25, 0.75, 1.0 / 3, 2.0 / 3, 0.1, 0.9}) {
        const TClasse c = ClasseDe(Derivee(U + (V - U) * t));
        if (c == TClasse::Positive) {
            return TSens::Monte;
        }
        if (c == TClasse::Negative) {
            return TSens::Descend;
        }
        nulle = nulle || c == TClasse::Nulle;
    }
    if (nulle) {
        return TSens::Constante;
    }
    const TOpt fu = Valeur(U + (V - U) * 0.25);
    const TOpt fv = Valeur(U + (V - U) * 0.75);
    return fu && fv && *fv < *fu ? TSens::Descend : TSens::Monte;
}

// Splits the points of one piece of the domain at its jumps and poles into segments.
void TAnalyse::Segmente(std::vector<TPoint> Points, bool LDefini, bool RDefini, double L,
                        double R) {
    std::vector<std::pair<double, TOpt>> sauts; // abscissa, value there
    for (std::size_t j = 0; j + 1 < Points.size(); ++j) {
        const TPoint& p = Points[j];
        const TPoint& q = Points[j + 1];
        const double h = q.X - p.X;
        const double ecart = *q.F - *p.F;
        const double tolerance = 1E-12 * std::max({1.0, std::abs(*p.F), std::abs(*q.F)});
        // Where f' changes sign, a pole may hide (TAN(X)^2 at pi/2): f grows without bound
        // towards the point where f' changes sign.
        if (p.D && q.D && ((*p.D < 0 && *q.D > 0) || (*p.D > 0 && *q.D < 0))) {
            const double r = RacineDerivee(p.X, q.X, *p.D, *q.D);
            const TOpt fr = Valeur(r);
            if (r > L && r < R &&
                (!fr || std::abs(*fr) > 1E12 * std::max({1.0, std::abs(*p.F), std::abs(*q.F)}))) {
                if (sauts.empty() || std::abs(sauts.back().first - r) > ToleranceForme(r)) {
                    sauts.emplace_back(r, fr);
                }
                continue;
            }
        }
        bool suspect = !p.D || !q.D;
        if (!suspect) {
            const TPoint m = Point(p.X + h / 2);
            suspect = !m.F || !m.D ||
                      std::abs(ecart) >
                          2 * h * std::max({std::abs(*p.D), std::abs(*q.D), std::abs(*m.D)}) +
                              tolerance ||
                      (std::abs(ecart) > tolerance && *p.D * ecart < 0 && *q.D * ecart < 0);
        }
        if (!suspect) {
            continue;
        }
        // Follow the larger half of the change down to neighbouring doubles.
        double xl = p.X, xr = q.X, fl = *p.F, fr = *q.F;
        std::optional<double> trou;
        for (int i = 0; i < 1200; ++i) {
            const double xm = xl + (xr - xl) / 2;
            if (xm == xl || xm == xr) {
                break;
            }
            const TOpt fm = Valeur(xm);
            if (!fm) {
                trou = xm;
                break;
            }
            if (std::abs(*fm - fl) >= std::abs(fr - *fm)) {
                xr = xm;
                fr = *fm;
            } else {
                xl = xm;
                fl = *fm;
            }
        }
        // A jump that does not shrink, or values that grow without bound (a pole where f is
        // even on both sides, TAN(X)^2).
        const bool pole = std::max(std::abs(fl), std::abs(fr)) >
                          1E12 * std::max(1.0, std::min(std::abs(*p.F), std::abs(*q.F)));
        if (!trou && !pole &&
            std::abs(fr - fl) <= 1E-6 * std::max({1.0, std::abs(fl), std::abs(fr)})) {
            continue;
        }
        const double c = trou ? Accroche(*trou) : AccrochePaire(xl, xr);
        if (c <= L || c >= R) {
            continue; // at an end of the piece: its value there is what the study shows
        }
        if (!sauts.empty() && std::abs(sauts.back().first - c) <= ToleranceForme(c)) {
            continue;
        }
        sauts.emplace_back(c, Valeur(c));
    }
    if (sauts.size() > PointsRemarquablesMax) {
        FE.Oscillations = true;
        return;
    }
    std::size_t debut = 0;
    double l = L;
    bool lDefini = LDefini;
    for (std::size_t k = 0; k <= sauts.size(); ++k) {
        TSegment s;
        s.L = l;
        s.LDefini = lDefini;
        const bool dernier = k == sauts.size();
        s.R = dernier ? R : sauts[k].first;
        s.RDefini = dernier ? RDefini : false;
        std::size_t fin = debut;
        while (fin < Points.size() && (dernier || Points[fin].X < s.R)) {
            ++fin;
        }
        for (std::size_t i = debut; i < fin; ++i) {
            if (Points[i].X > s.L && Points[i].X < s.R) {
                s.Points.push_back(Points[i]);
            }
        }
        if (s.LDefini) {
            s.Points.insert(s.Points.begin(), Point(s.L));
        } else if (!s.Points.empty()) {
            Approche(s.Points, s.L, s.Points.front().X);
        }
        if (s.RDefini) {
            s.Points.push_back(Point(s.R));
        } else if (!s.Points.empty()) {
            const double interieur = s.Points.back().X;
            Approche(s.Points, s.R, interieur);
        }
        std::sort(s.Points.begin(), s.Points.end(),
                  [](const TPoint& a, const TPoint& b) { return a.X < b.X; });
        s.FL = s.LDefini ? FormeDe(*Valeur(s.L)) : Limite(s.L, 1);
        s.FR = s.RDefini ? FormeDe(*Valeur(s.R)) : Limite(s.R, -1);
        if (s.LDefini) {
            s.DL = Derivee(s.L);
        }
        if (s.RDefini) {
            s.DR = Derivee(s.R);
        }
        // The first segment of a piece after another piece: an undefined part lies between.
        if (!FSegments.empty() && FJonctions.size() < FSegments.size()) {
            FJonctions.push_back(TJonction::Trou);
            FDiscontinuite.push_back(0);
        }
        FSegments.push_back(std::move(s));
        if (!dernier) {
            TDiscontinuite d;
            d.X = FormeDe(sauts[k].first);
            d.Gauche = FSegments.back().FR;
            // Beside two infinite limits the value at a pole is the rounding of its abscissa.
            if (sauts[k].second && !(d.Gauche.Genre == TGenreForme::Infini &&
                                     Limite(sauts[k].first, 1).Genre == TGenreForme::Infini)) {
                d.Valeur = FormeDe(*sauts[k].second);
            }
            FE.Discontinuites.push_back(d);
            FJonctions.push_back(TJonction::Discontinuite);
            FDiscontinuite.push_back(FE.Discontinuites.size() - 1);
        }
        debut = fin;
        l = dernier ? R : sauts[k].first;
        lDefini = false;
    }
    // The right limits, now that the segments after each jump exist.
    for (std::size_t k = 0; k < FJonctions.size(); ++k) {
        if (FJonctions[k] == TJonction::Discontinuite) {
            FE.Discontinuites[FDiscontinuite[k]].Droite = FSegments[k + 1].FL;
        }
    }
}

void TAnalyse::ChercheZeros(TSegment& S) {
    std::vector<double> bornes{S.L};
    for (const TNoeud& noeud : S.Noeuds) {
        bornes.push_back(noeud.X);
    }
    bornes.push_back(S.R);
    // At a node (where f' vanishes or f has a corner) a value lost in the rounding of the
    // values around counts as 0; elsewhere only the rounding of x itself does.
    auto estNul = [&S](double X, double Y) {
        const auto apres = std::lower_bound(S.Points.begin(), S.Points.end(), X,
                                            [](const TPoint& P, double V) { return P.X < V; });
        double echelle = 0;
        for (auto p = apres - std::min<std::ptrdiff_t>(2, apres - S.Points.begin());
             p != S.Points.end() && p < apres + 2; ++p) {
            echelle = std::max(echelle, std::abs(*p->F));
        }
        return std::abs(Y) <= 4 * Epsilon * echelle;
    };
    auto ajoute = [this](double X) {
        const double x = Accroche(X);
        if (FE.Zeros.empty() || std::abs(FE.Zeros.back().Valeur - x) > ToleranceForme(x)) {
            FE.Zeros.push_back(FormeDe(x));
        }
    };
    const std::size_t n = bornes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool defini =
            (i > 0 && i + 1 < n) || (i == 0 && S.LDefini) || (i + 1 == n && S.RDefini);
        // A zero inside a constant piece of f is not listed; one at its end is when f varies
        // on the other side.
        const bool voisinConstant = (i == 0 || S.Sens[i - 1] == TSens::Constante) &&
                                    (i + 1 == n || S.Sens[i] == TSens::Constante);
        const TOpt lu = defini ? Valeur(bornes[i]) : std::nullopt;
        const bool aY = lu.has_value();
        const double y = lu.value_or(0.0);
        const bool noeud = i > 0 && i + 1 < n;
        const bool nul =
            aY && (noeud ? estNul(bornes[i], y) : NulEn(bornes[i], y, Derivee(bornes[i])));
        if (i == 0) {
            S.ZeroL = nul;
        }
        if (i + 1 == n) {
            S.ZeroR = nul;
        }
        if (i > 0) {
            // A sign change inside the interval before this abscissa.
            const double u = bornes[i - 1], v = bornes[i];
            const TOpt fa = (i - 1 > 0 || S.LDefini) ? Valeur(u) : std::nullopt;
            bool aU = fa.has_value();
            double yu = aU ? *fa : 0.0;
            bool aV = aY;
            double yv = y;
            double xu = u;
            double xv = v;
            for (const TPoint& p : S.Points) {
                if (!aU && p.X > u && p.X < v) {
                    aU = true;
                    yu = *p.F;
                    xu = p.X;
                }
                if (p.X > u && p.X < v && !defini) {
                    aV = true;
                    yv = *p.F;
                    xv = p.X;
                }
            }
            const bool nulU = (i - 1 == 0 && S.ZeroL) || (i - 1 > 0 && aU && estNul(u, yu));
            if (S.Sens[i - 1] != TSens::Constante && aU && aV && !nulU && !nul && yu != 0 &&
                yv != 0 && (yu < 0) != (yv < 0) && xu < xv) {
                auto f = [this](double X) {
                    const TOpt v = Valeur(X);
                    return v ? *v : 0.0;
                };
                const auto [l, r] = Encadre(f, xu, xv, yu, yv);
                const double fl = std::abs(f(l)), fr = std::abs(f(r));
                ajoute(fl <= fr ? l : r);
            }
        }
        // Beside a constant 0 reached by underflow (EXP(-100X^2) far from 0), f is no zero.
        bool sousPlancher = nul && y == 0;
        for (const std::size_t autre : {i - 1, i + 1}) {
            if (sousPlancher && autre < n) {
                const TOpt v = Valeur(bornes[i] + (bornes[autre] - bornes[i]) * 1E-6);
                sousPlancher = v && std::abs(*v) < 1E-290;
            }
        }
        if (nul && !voisinConstant && !sousPlancher) {
            ajoute(bornes[i]);
        }
    }
}

void TAnalyse::Execute() {
    const double a = FE.A, b = FE.B;
    std::vector<TPoint> points(IntervallesEchantillon + 1);
    bool definie = false;
    for (int i = 0; i <= IntervallesEchantillon; ++i) {
        const double x = i == IntervallesEchantillon
                             ? b
                             : a + (b - a) * static_cast<double>(i) / IntervallesEchantillon;
        points[i] = Point(x);
        definie = definie || points[i].F.has_value();
    }
    FE.Definie = definie;
    if (!definie) {
        FE.Indefinie.push_back({FormeDe(a), FormeDe(b), true, true});
        return;
    }
    if (Oscille(points)) {
        FE.Oscillations = true;
        return;
    }
    // The pieces of the domain: runs of defined samples, each end found by bisection.
    auto definieEn = [this](double X) { return Valeur(X).has_value(); };
    struct TMorceau {
        double L, R;
        bool LDefini, RDefini;
        std::vector<TPoint> Points;
    };
    std::vector<TMorceau> morceaux;
    std::size_t i = 0;
    const std::size_t n = points.size();
    double finTrou = a; // where the current undefined part started
    bool trouInclus = true;
    while (i < n) {
        if (!points[i].F) {
            ++i;
            continue;
        }
        TMorceau m;
        if (i == 0) {
            m.L = a;
            m.LDefini = true;
        } else {
            const auto [dedans, dehors] = Bissecte(definieEn, points[i].X, points[i - 1].X);
            m.L = AccrochePaire(dedans, dehors);
            m.LDefini = definieEn(m.L);
            if (!m.LDefini && FormeDe(m.L).Approchee()) {
                m.L = dehors;
            }
            const bool point = morceaux.size() > 0 && m.L == morceaux.back().R && !m.LDefini &&
                               !morceaux.back().RDefini;
            if (point) {
                FE.Interdites.push_back(FormeDe(m.L));
            } else {
                FE.Indefinie.push_back({FormeDe(finTrou), FormeDe(m.L), trouInclus, !m.LDefini});
            }
        }
        std::size_t j = i;
        while (j < n && points[j].F) {
            m.Points.push_back(points[j]);
            ++j;
        }
        if (j == n) {
            m.R = b;
            m.RDefini = true;
        } else {
            const auto [dedans, dehors] = Bissecte(definieEn, points[j - 1].X, points[j].X);
            m.R = AccrochePaire(dedans, dehors);
            m.RDefini = definieEn(m.R);
            if (!m.RDefini && FormeDe(m.R).Approchee()) {
                m.R = dehors;
            }
            finTrou = m.R;
            trouInclus = !m.RDefini;
        }
        // The ends themselves are added by Segmente.
        std::erase_if(m.Points, [&](const TPoint& p) { return p.X <= m.L || p.X >= m.R; });
        morceaux.push_back(std::move(m));
        i = j;
    }
    if (!points.back().F) {
        FE.Indefinie.push_back({FormeDe(finTrou), FormeDe(b), trouInclus, true});
    }
    for (const TMorceau& m : morceaux) {
        FE.Domaine.push_back({FormeDe(m.L), FormeDe(m.R), m.LDefini, m.RDefini});
    }
    for (std::size_t k = 0; k < morceaux.size(); ++k) {
        const std::size_t avant = FSegments.size();
        Segmente(morceaux[k].Points, morceaux[k].LDefini, morceaux[k].RDefini, morceaux[k].L,
                 morceaux[k].R);
        if (FE.Oscillations) {
            return;
        }
        // A single forbidden point between two pieces is a discontinuity of its own.
        if (k > 0 && morceaux[k].L == morceaux[k - 1].R && !morceaux[k].LDefini &&
            !morceaux[k - 1].RDefini) {
            TDiscontinuite d;
            d.X = FormeDe(morceaux[k].L);
            d.Gauche = FSegments[avant - 1].FR;
            d.Droite = FSegments[avant].FL;
            FE.Discontinuites.push_back(d);
            FJonctions[avant - 1] = TJonction::Discontinuite;
            FDiscontinuite[avant - 1] = FE.Discontinuites.size() - 1;
        }
    }
    std::sort(
        FE.Discontinuites.begin(), FE.Discontinuites.end(),
        [](const TDiscontinuite& p, const TDiscontinuite& q) { return p.X.Valeur < q.X.Valeur; });
    // The indices of the junctions follow the sort.
    for (std::size_t k = 0; k < FJonctions.size(); ++k) {
        if (FJonctions[k] == TJonction::Discontinuite) {
            const double x = FSegments[k].R;
            for (std::size_t d = 0; d < FE.Discontinuites.size(); ++d) {
                if (FE.Discontinuites[d].X.Valeur == FormeDe(x).Valeur) {
                    FDiscontinuite[k] = d;
                }
            }
        }
    }
    std::size_t remarquables = 0;
    for (TSegment& s : FSegments) {
        if (s.Points.size() < 2) {
            s.Points.insert(s.Points.begin(), Point(s.L + (s.R - s.L) / 2));
            std::erase_if(s.Points, [](const TPoint& p) { return !p.F; });
        }
        ChercheNoeuds(s);
        remarquables += s.Noeuds.size();
        if (remarquables > PointsRemarquablesMax) {
            FE.Oscillations = true;
            return;
        }
    }
    for (TSegment& s : FSegments) {
        ChercheZeros(s);
        for (std::size_t k = 0; k < s.Noeuds.size(); ++k) {
            const TSens avant = s.Sens[k];
            const TSens apres = s.Sens[k + 1];
            if (avant == TSens::Constante || apres == TSens::Constante || avant == apres) {
                continue;
            }
            FE.Extremums.push_back({FormeDe(s.Noeuds[k].X), FormeDe(s.Noeuds[k].F),
                                    avant == TSens::Monte, !s.Noeuds[k].Derivee0});
        }
    }
    // The ends of [a ; b]: a local extremum of f restricted to the interval.
    const TSegment& premier = FSegments.front();
    if (premier.L == FE.A && premier.LDefini && premier.Sens.front() != TSens::Constante) {
        FE.Bords.push_back(
            {FormeDe(FE.A), premier.FL, premier.Sens.front() == TSens::Descend, false});
    }
    const TSegment& dernier = FSegments.back();
    if (dernier.R == FE.B && dernier.RDefini && dernier.Sens.back() != TSens::Constante) {
        FE.Bords.push_back({FormeDe(FE.B), dernier.FR, dernier.Sens.back() == TSens::Monte, false});
    }
    if (FE.Zeros.size() + FE.Extremums.size() > PointsRemarquablesMax) {
        FE.Oscillations = true;
        FE.Zeros.clear();
        FE.Extremums.clear();
        return;
    }
    Tableaux();
}

TCellule Cellule(TGenreCellule Genre) {
    TCellule c;
    c.Genre = Genre;
    return c;
}

TCellule CelluleValeur(const TForme& Valeur) {
    TCellule c;
    c.Genre = TGenreCellule::Valeur;
    c.Valeur = Valeur;
    return c;
}

void TAnalyse::Tableaux() {
    TTableau& signes = FE.Signes;
    TTableau& variations = FE.Variations;
    TLigneTableau ligneSignes{"f(x)", {}};
    TLigneTableau ligneDerivee{"f'(x)", {}};
    TLigneTableau ligneF{"f(x)", {}};
    for (std::size_t k = 0; k < FSegments.size(); ++k) {
        const TSegment& s = FSegments[k];
        const bool apresSaut = k > 0 && FJonctions[k - 1] == TJonction::Discontinuite;
        const bool apresTrou = k > 0 && FJonctions[k - 1] == TJonction::Trou;
        if (apresTrou) {
            ligneSignes.Cellules.push_back(Cellule(TGenreCellule::Hachure));
            ligneDerivee.Cellules.push_back(Cellule(TGenreCellule::Hachure));
            ligneF.Cellules.push_back(Cellule(TGenreCellule::Hachure));
        }
        // The left end.
        if (apresSaut) {
            const TDiscontinuite& d = FE.Discontinuites[FDiscontinuite[k - 1]];
            TCellule c = Cellule(TGenreCellule::Limites);
            c.Valeur = d.Gauche;
            c.Droite = d.Droite;
            c.Au = d.Valeur;
            ligneF.Cellules.push_back(c);
            ligneSignes.Cellules.push_back(Cellule(TGenreCellule::Barre));
            ligneDerivee.Cellules.push_back(Cellule(TGenreCellule::Barre));
        } else {
            signes.Abscisses.push_back(FormeDe(s.L));
            variations.Abscisses.push_back(FormeDe(s.L));
            ligneF.Cellules.push_back(CelluleValeur(s.FL));
            ligneF.Cellules.back().Limite = !s.LDefini;
            const bool nul = s.LDefini && s.ZeroL;
            ligneSignes.Cellules.push_back(Cellule(!s.LDefini ? TGenreCellule::Barre
                                                   : nul      ? TGenreCellule::Zero
                                                              : TGenreCellule::Vide));
            ligneDerivee.Cellules.push_back(Cellule(!s.DL ? TGenreCellule::Barre
                                                    : std::abs(*s.DL) <= ToleranceForme(0)
                                                        ? TGenreCellule::Zero
                                                        : TGenreCellule::Vide));
        }
        if (apresSaut) {
            signes.Abscisses.push_back(FormeDe(s.L));
            variations.Abscisses.push_back(FormeDe(s.L));
        }
        // Variations: the nodes.
        for (std::size_t i = 0; i < s.Sens.size(); ++i) {
            const TSens sens = s.Sens[i];
            ligneDerivee.Cellules.push_back(Cellule(sens == TSens::Monte ? TGenreCellule::Plus
                                                    : sens == TSens::Descend
                                                        ? TGenreCellule::Moins
                                                        : TGenreCellule::Zero));
            ligneF.Cellules.push_back(Cellule(sens == TSens::Monte     ? TGenreCellule::Monte
                                              : sens == TSens::Descend ? TGenreCellule::Descend
                                                                       : TGenreCellule::Constante));
            if (i < s.Noeuds.size()) {
                variations.Abscisses.push_back(FormeDe(s.Noeuds[i].X));
                ligneDerivee.Cellules.push_back(
                    Cellule(s.Noeuds[i].Derivee0 ? TGenreCellule::Zero : TGenreCellule::Barre));
                ligneF.Cellules.push_back(CelluleValeur(FormeDe(s.Noeuds[i].F)));
            }
        }
        // Signs: the zeros strictly inside the segment, and the intervals between.
        std::vector<double> bornes{s.L};
        for (const TForme& z : FE.Zeros) {
            if (z.Valeur > s.L && z.Valeur < s.R) {
                bornes.push_back(z.Valeur);
            }
        }
        bornes.push_back(s.R);
        for (std::size_t i = 0; i + 1 < bornes.size(); ++i) {
            const double u = bornes[i], v = bornes[i + 1];
            // The sign where f is not 0: at a few points and at the nodes inside; 0 only on a
            // piece where f is constant.
            std::vector<double> essais{u + (v - u) / 2, u + (v - u) / 4, u + (v - u) * 3 / 4};
            for (const TNoeud& noeud : s.Noeuds) {
                if (noeud.X > u && noeud.X < v) {
                    essais.push_back(noeud.X);
                }
            }
            TGenreCellule genre = TGenreCellule::Zero;
            for (const double x : essais) {
                const TOpt fx = Valeur(x);
                if (fx && *fx != 0) {
                    genre = *fx < 0 ? TGenreCellule::Moins : TGenreCellule::Plus;
                    break;
                }
            }
            ligneSignes.Cellules.push_back(Cellule(genre));
            if (i + 2 < bornes.size()) {
                signes.Abscisses.push_back(FormeDe(v));
                ligneSignes.Cellules.push_back(Cellule(TGenreCellule::Zero));
            }
        }
        // The right end, unless a jump follows (then the next segment writes it).
        const bool avantSaut =
            k + 1 < FSegments.size() && FJonctions[k] == TJonction::Discontinuite;
        if (!avantSaut) {
            signes.Abscisses.push_back(FormeDe(s.R));
            variations.Abscisses.push_back(FormeDe(s.R));
            ligneF.Cellules.push_back(CelluleValeur(s.FR));
            ligneF.Cellules.back().Limite = !s.RDefini;
            const bool nul = s.RDefini && s.ZeroR;
            ligneSignes.Cellules.push_back(Cellule(!s.RDefini ? TGenreCellule::Barre
                                                   : nul      ? TGenreCellule::Zero
                                                              : TGenreCellule::Vide));
            ligneDerivee.Cellules.push_back(Cellule(!s.DR ? TGenreCellule::Barre
                                                    : std::abs(*s.DR) <= ToleranceForme(0)
                                                        ? TGenreCellule::Zero
                                                        : TGenreCellule::Vide));
        }
    }
    signes.Lignes = {ligneSignes};
    variations.Lignes = {ligneDerivee, ligneF};
}

} // namespace

TEtude Etudie(const TFonctionEtudiee& F, double A, double B) {
    const TFonctionNumerique numerique{[&F](double X) { return F.Valeur(X); },
                                       [&F](double X) { return F.Derivee(X); }};
    return Etudie(numerique, A, B);
}

TEtude Etudie(const TFonctionNumerique& F, double A, double B) {
    TEtude etude;
    etude.A = A;
    etude.B = B;
    if (A < B && std::isfinite(A) && std::isfinite(B)) {
        TAnalyse(F, etude).Execute();
    }
    return etude;
}

std::vector<TSecante> Secantes(const TFonctionEtudiee& F, double X, double H0, int Nombre) {
    const TFonctionNumerique numerique{[&F](double V) { return F.Valeur(V); },
                                       [&F](double V) { return F.Derivee(V); }};
    return Secantes(numerique, X, H0, Nombre);
}

std::vector<TSecante> Secantes(const TFonctionNumerique& F, double X, double H0, int Nombre) {
    std::vector<TSecante> pentes;
    const TOpt fx = F.Valeur(X);
    double h = H0;
    for (int i = 0; i < Nombre; ++i, h /= 2) {
        const TOpt fh = F.Valeur(X + h);
        pentes.push_back({h, fx && fh ? TOpt((*fh - *fx) / h) : std::nullopt});
    }
    return pentes;
}

std::vector<TLigneValeurs> TableDeValeurs(const TFonctionNumerique& F, double Debut, double Pas,
                                          int Lignes) {
    std::vector<TLigneValeurs> table;
    for (int i = 0; i < Lignes; ++i) {
        const double x = Debut + Pas * i;
        if (!std::isfinite(x))
            break; // the rows past the doubles are left out
        TLigneValeurs ligne{x, F.Valeur(x), std::nullopt};
        if (ligne.F) {
            ligne.Derivee = F.Derivee(x);
        }
        table.push_back(ligne);
    }
    return table;
}
