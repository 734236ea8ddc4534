#include "etude/Etude.h"

#include "etude/Fonction.h"
#include "etude/Infini.h"

#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>
#include <numeric>
#include <span>
#include <tuple>
#include <utility>

namespace {

using TOpt = std::optional<double>;

constexpr double Epsilon = std::numeric_limits<double>::epsilon();
// f or f' beyond the doubles (the engine's overflow, not a point outside the domain) stands as
// this with its sign: defined, written ±∞, a limit ±∞ towards it.
constexpr double AuDela = std::numeric_limits<double>::max();
// Most candidate abscissae a study follows before it reports too many oscillations.
constexpr std::size_t CandidatsMax = 2 * PointsRemarquablesMax;

// Whether Boost's minimisation may work on [L ; R]: it takes L + R and R - L.
bool BornesSures(double L, double R) {
    return std::isfinite(L + R) && std::isfinite(R - L);
}

// Two abscissae closer than this are one (relative: ±1E-15 are two zeros of x² - 1E-30).
double ToleranceAbscisse(double X) {
    return 1E-12 * std::abs(X);
}

// A distance from X too small to tell from X on the scale of the study: where f overflows
// beside a pole (1/x below 5.6E-309), where x² underflows beside 0.
double Indiscernable(double X) {
    return 1E-12 * std::max(1.0, std::abs(X));
}

std::int8_t SigneDe(double V) {
    return V > 0 ? 1 : V < 0 ? -1 : 0;
}

enum class TClasse : std::uint8_t { Indefinie, Negative, Nulle, Positive };

TClasse Classe(const TOpt& V, std::int8_t Signe) {
    if (!V) {
        return TClasse::Indefinie;
    }
    return Signe < 0 ? TClasse::Negative : Signe > 0 ? TClasse::Positive : TClasse::Nulle;
}

bool Stricte(TClasse C) {
    return C == TClasse::Negative || C == TClasse::Positive;
}

// Dedans satisfies Garde, Dehors does not: the two neighbouring doubles where Garde changes.
template <class TGarde>
std::pair<double, double> Bissecte(const TGarde& Garde, double Dedans, double Dehors) {
    for (int i = 0; i < 1200; ++i) {
        const double milieu = std::midpoint(Dedans, Dehors);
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
    std::pair<double, double> encadrement{L, R};
    bool reussi = false;
    try {
        encadrement = boost::math::tools::toms748_solve(
            G, L, R, GL, GR, boost::math::tools::eps_tolerance<double>(), iterations);
        reussi = encadrement.first >= L && encadrement.second <= R;
    } catch (const std::exception&) {
    }
    if (!reussi) {
        // Values near the ends of the doubles overflow the interpolation: halving instead.
        return Bissecte([&](double X) { return (G(X) < 0) == (GL < 0); }, L, R);
    }
    return encadrement;
}

// A value of f or f' at a point, nothing where undefined: a NaN stands for nothing (the study
// takes no value that is not finite), which keeps a point in 32 bytes instead of 48.
class TValeur {
public:
    TValeur() = default;
    TValeur(const TOpt& V) : FV(V ? *V : std::numeric_limits<double>::quiet_NaN()) {}
    explicit operator bool() const { return !std::isnan(FV); }
    bool has_value() const { return !std::isnan(FV); }
    double operator*() const { return FV; }
    operator TOpt() const { return has_value() ? TOpt(FV) : std::nullopt; }
    bool operator==(const TValeur& Autre) const {
        return FV == Autre.FV || (std::isnan(FV) && std::isnan(Autre.FV));
    }

private:
    double FV = std::numeric_limits<double>::quiet_NaN();
};

struct TPoint {
    double X = 0;
    TValeur F;
    TValeur D;
    // The signs of the exact f and f': that of the value, or of the exact value an underflowed
    // 0 stands for; 0 for a 0.
    std::int8_t SF = 0;
    std::int8_t SD = 0;
    // f' is 0 only within its rounding (a cancellation beside a hole): its sign is unknown.
    bool DIncertaine = false;
};

TClasse ClasseF(const TPoint& P) {
    return Classe(P.F, P.SF);
}
TClasse ClasseD(const TPoint& P) {
    return Classe(P.D, P.SD);
}

enum class TSens : std::uint8_t { Monte, Descend, Constante };

struct TNoeud {
    double X = 0;
    double F = 0;
    bool Derivee0 = false; // f'(x) = 0; otherwise f is not differentiable there
};

struct TSegment {
    double L = 0, R = 0;
    bool LDefini = false, RDefini = false; // f defined at the end itself
    // Values, or one-sided limits, at the ends; at an end of [a ; b] where f jumps (SautL,
    // SautR), the limit from inside.
    TForme FL, FR;
    double VL = 0, VR = 0; // f at the ends where defined (0 where decided 0)
    bool SautL = false, SautR = false;
    TOpt DL, DR;                // f' at the defined ends, as f'(xM) decides it
    std::vector<TPoint> Points; // sorted, f defined at each
    std::vector<TNoeud> Noeuds; // strictly inside ]L ; R[
    std::vector<TSens> Sens;    // one per interval between L, the nodes, R
    double EchelleDerivee = 1;
    double EchelleF = 1;
    bool ZeroL = false, ZeroR = false; // f(L) = 0, f(R) = 0 within rounding
};

// How two consecutive segments meet: at a jump of f inside a piece of the domain, at a single
// point where f is undefined, or across a part of positive length where it is.
enum class TJonction : std::uint8_t { Saut, Interdit, Trou };

// A decision at a candidate abscissa: f and f' as they are where the guard's argument is at its
// level.
struct TDecision {
    double X = 0;
    TOpt F, D;
};

// Where f is approached from beside a point: from below, from above, or at the same value.
enum class TApproche : std::uint8_t { Dessous, Dessus, Egale };

class TAnalyse {
public:
    TAnalyse(const TFonctionNumerique& F, TEtude& E, const TFenetreEtude& W)
        : FF(F), FE(E), FW(W), FA(W.A), FB(W.B) {}
    void Execute();

private:
    const TFonctionNumerique& FF;
    TEtude& FE;
    const TFenetreEtude& FW;
    const double FA, FB; // the window: [a ; b], or the part of the line the study looks at
    mutable TMemoFormes FFormes;
    std::span<const TPoint> FPremiers; // the points of the first pass, once known
    std::vector<TCandidat> FCandidats;
    std::vector<TDecision> FDecisions; // sorted by X
    std::vector<TSegment> FSegments;
    std::vector<TJonction> FJonctions;       // between segment k and k + 1
    std::vector<std::size_t> FDiscontinuite; // index in FE.Discontinuites for each junction
    std::vector<double> FZeros;              // single zeros
    struct TZeroIntervalle {
        double L, R;
        bool LInclus, RInclus;
    };
    std::vector<TZeroIntervalle> FZerosIntervalles;

    const TDecision* Decision(double X) const {
        const auto d = std::lower_bound(FDecisions.begin(), FDecisions.end(), X,
                                        [](const TDecision& P, double V) { return P.X < V; });
        return d != FDecisions.end() && d->X == X ? &*d : nullptr;
    }
    bool EstCandidat(double X) const { return Decision(X) != nullptr; }
    TOpt Valeur(double X) const {
        if (const TDecision* d = Decision(X)) {
            return d->F;
        }
        const TOpt y = FF.Formule ? FF.Formule->Valeur(X) : FF.Valeur(X);
        if (y && std::isfinite(*y)) {
            return y;
        }
        return Deborde(X, false) ? TOpt(SigneProche(FPremiers, X, false) * AuDela) : std::nullopt;
    }
    TOpt Derivee(double X) const {
        if (const TDecision* d = Decision(X)) {
            return d->D;
        }
        const TOpt y = FF.Formule ? FF.Formule->Derivee(X) : FF.Derivee(X);
        if (y && std::isfinite(*y)) {
            return y;
        }
        return Deborde(X, true) ? TOpt(SigneProche(FPremiers, X, true) * AuDela) : std::nullopt;
    }
    // Whether f (or f', f being defined or beyond the doubles) overflows at X.
    bool Deborde(double X, bool DeDerivee) const {
        if (FF.Formule == nullptr) {
            return false;
        }
        double v = 0, d = 0;
        std::uint8_t cv = 0, cd = 0;
        FF.Formule->ValeursEtDerivees(std::span<const double>(&X, 1), std::span<double>(&v, 1),
                                      std::span<std::uint8_t>(&cv, 1), std::span<double>(&d, 1),
                                      std::span<std::uint8_t>(&cd, 1));
        const bool f = cv == CalculDepassement || (cv == 0 && !std::isfinite(v));
        if (!DeDerivee) {
            return f;
        }
        return f || (cv == 0 && (cd == CalculDepassement || (cd == 0 && !std::isfinite(d))));
    }
    // The sign of f (or f') beyond the doubles at X: that of the nearest point of P where it is
    // within them, with nothing undefined between (it cannot change sign without crossing them).
    static std::int8_t SigneProche(std::span<const TPoint> P, double X, bool DeDerivee) {
        const auto i = std::lower_bound(P.begin(), P.end(), X,
                                        [](const TPoint& Q, double V) { return Q.X < V; });
        auto dedans = [&](const TPoint& Q) {
            const TValeur& v = DeDerivee ? Q.D : Q.F;
            return v && std::abs(*v) < AuDela;
        };
        std::optional<std::pair<double, std::int8_t>> proche;
        for (auto j = i; j != P.end() && j->F; ++j) {
            if (dedans(*j)) {
                proche = {j->X - X, DeDerivee ? j->SD : j->SF};
                break;
            }
        }
        for (auto j = i; j != P.begin() && (j - 1)->F; --j) {
            if (dedans(*(j - 1))) {
                if (!proche || X - (j - 1)->X < proche->first) {
                    proche = {X - (j - 1)->X, DeDerivee ? (j - 1)->SD : (j - 1)->SF};
                }
                break;
            }
        }
        return proche && proche->second < 0 ? -1 : 1;
    }
    // The text of a value of f: ±∞ beyond the doubles.
    TForme FormeF(double V) const {
        return std::abs(V) == AuDela ? FormeInfinie(V < 0) : FFormes.De(V);
    }
    // The sign of the exact f or f' where the double is V.
    std::int8_t SigneValeur(double X, double V) const {
        if (V != 0 || EstCandidat(X) || !FF.SondeValeur) {
            return SigneDe(V);
        }
        const TSondage s = FF.SondeValeur(X);
        return s.Definie && s.Valeur == 0 ? s.Signe : SigneDe(V);
    }
    std::int8_t SigneDerivee(double X, double V, bool* Incertaine = nullptr) const {
        if (V != 0 || EstCandidat(X) || !FF.SondeDerivee ||
            (FF.Formule != nullptr && FF.Formule->DeriveeNulle())) {
            return SigneDe(V); // f' an exact 0 of a piecewise constant f needs no probe
        }
        const TSondage s = FF.SondeDerivee(X);
        if (Incertaine != nullptr) {
            *Incertaine = s.Definie && s.Valeur == 0 && s.Signe == 0 && s.Erreur > 0;
        }
        return s.Definie && s.Valeur == 0 ? s.Signe : SigneDe(V);
    }
    // The points of the first pass: f and f' through the block evaluation of the formula (the
    // same values as Valeur and Derivee), one at a time at the candidates.
    std::vector<TPoint> Points(const std::vector<double>& X) const {
        const std::size_t n = X.size();
        std::vector<TPoint> points(n);
        if (FF.Formule == nullptr) {
            for (std::size_t i = 0; i < n; ++i) {
                points[i] = Point(X[i]);
            }
            return points;
        }
        std::vector<double> v(n), d(n);
        std::vector<std::uint8_t> cv(n), cd(n);
        FF.Formule->ValeursEtDerivees(X, v, cv, d, cd);
        std::vector<std::pair<std::size_t, bool>> debordements; // f' too where f overflows
        for (std::size_t i = 0; i < n; ++i) {
            if (EstCandidat(X[i])) {
                points[i] = Point(X[i]);
                continue;
            }
            TPoint& p = points[i];
            p.X = X[i];
            if (cv[i] != 0 && cv[i] != CalculDepassement) {
                continue;
            }
            if (cv[i] != 0 || !std::isfinite(v[i])) {
                debordements.push_back({i, false});
                continue;
            }
            p.F = TOpt(v[i]);
            p.SF = SigneValeur(X[i], v[i]);
            if (cd[i] == 0 && std::isfinite(d[i])) {
                p.D = TOpt(d[i]);
                p.SD = SigneDerivee(X[i], d[i], &p.DIncertaine);
            } else if (cd[i] == CalculDepassement || cd[i] == 0) {
                debordements.push_back({i, true});
            }
        }
        // Beyond the doubles: defined, with the sign of the nearest point within them. f first,
        // so that the points where it overflows count as defined for the signs of f'.
        for (const auto& [i, deDerivee] : debordements) {
            if (!deDerivee) {
                points[i].F = TOpt(AuDela);
            }
        }
        for (const bool deDerivee : {false, true}) {
            std::vector<std::int8_t> signes;
            for (const auto& [i, derivee] : debordements) {
                if (deDerivee || !derivee) {
                    signes.push_back(SigneProche(points, X[i], deDerivee));
                }
            }
            std::size_t k = 0;
            for (const auto& [i, derivee] : debordements) {
                if (!deDerivee && !derivee) {
                    points[i].F = TOpt(signes[k] * AuDela);
                    points[i].SF = signes[k++];
                } else if (deDerivee) {
                    points[i].D = TOpt(signes[k] * AuDela);
                    points[i].SD = signes[k++];
                }
            }
        }
        return points;
    }
    TPoint Point(double X) const {
        TPoint p{X, Valeur(X), {}};
        if (p.F) {
            p.SF = SigneValeur(X, *p.F);
            p.D = Derivee(X);
            if (p.D) {
                p.SD = SigneDerivee(X, *p.D, &p.DIncertaine);
            }
        }
        return p;
    }
    // Whether the sign of f' at the point is that of the exact f' (not rounding noise).
    bool DeriveeSure(const TPoint& P) const {
        if (!P.D || !FF.SondeDerivee || EstCandidat(P.X)) {
            return true;
        }
        const TSondage s = FF.SondeDerivee(P.X);
        return !s.Definie || s.Valeur == 0 || std::abs(s.Valeur) > 4 * s.Erreur;
    }
    // The f'(x) cell at an end where f is defined: 0, nothing, or || where f has no
    // derivative. An exact f' is 0 when the probe says so (an underflowed f' is not), one
    // estimated from the one-sided limits when it is 0 to the precision of the estimate.
    TCellule CelluleDerivee(double X, const TOpt& D) const {
        TCellule c;
        c.Genre = TGenreCellule::Barre;
        if (!D) {
            return c;
        }
        bool nulle = *D == 0;
        if (Derivee(X)) {
            if (FF.SondeDerivee && !EstCandidat(X)) {
                const TSondage s = FF.SondeDerivee(X);
                nulle = s.Definie ? s.Nulle() : nulle;
            }
        } else {
            nulle = std::abs(*D) <= 1E-9;
        }
        c.Genre = nulle ? TGenreCellule::Zero : TGenreCellule::Vide;
        return c;
    }
    // f' at X as f'(xM) is decided: the exact derivative, else the one-sided limits.
    TOpt NombreDeriveEn(double X) const {
        if (const TOpt d = Derivee(X)) {
            return d;
        }
        if (!FF.ParLimites || !Valeur(X)) {
            return std::nullopt;
        }
        const TNombreDerive n = FF.ParLimites(X);
        return n.Genre == TGenreNombreDerive::Derivable && std::isfinite(n.Valeur) ? TOpt(n.Valeur)
                                                                                   : std::nullopt;
    }
    // Whether f is 0 at X, where its value is Y: an exact 0 (not an underflowed one), or a
    // value within its own rounding of 0.
    bool Nul(double X, double Y) const;
    // x itself, or the exact number its display form stands for.
    double Accroche(double X) const {
        const TForme& forme = FFormes.De(X);
        return forme.Approchee() ? X : forme.Valeur;
    }
    // Of two neighbours around a point found by bisection, a candidate abscissa or the exact
    // number either stands for, else the first.
    double AccrochePaire(double Premier, double Second) const {
        for (const double x : {Premier, Second}) {
            if (EstCandidat(x)) {
                return x;
            }
        }
        if (!FFormes.De(Premier).Approchee()) {
            return FFormes.De(Premier).Valeur;
        }
        if (!FFormes.De(Second).Approchee()) {
            return FFormes.De(Second).Valeur;
        }
        return Premier;
    }
    // Whether f is defined right beside the candidate C on the side of Dedans: at its
    // neighbouring double, or (where f overflows beside a pole: 1/x below 5.6E-309) at a
    // distance too small to tell from C.
    bool DefinieApres(double C, double Dedans) const {
        const double voisin = std::nextafter(C, Dedans);
        if (voisin != Dedans && Valeur(voisin)) {
            return true;
        }
        const double proche = C + (Dedans > C ? 1 : -1) * Indiscernable(C);
        return (Dedans > C ? proche < Dedans : proche > Dedans) && Valeur(proche).has_value();
    }
    // The end of a piece of the domain between a point where f is defined and the next one,
    // where it is not: a candidate where definedness changes right at it, else the place found
    // by halving; and whether f is defined at the end itself.
    std::pair<double, bool> BoutDuMorceau(double Dedans, double Dehors) const {
        auto definieEn = [this](double X) { return Valeur(X).has_value(); };
        double x;
        if (EstCandidat(Dehors) && DefinieApres(Dehors, Dedans)) {
            x = Dehors;
        } else if (EstCandidat(Dedans) && !definieEn(std::nextafter(Dedans, Dehors))) {
            x = Dedans;
        } else {
            const auto [l, r] = Bissecte(definieEn, Dedans, Dehors);
            x = AccrochePaire(l, r);
            if (!definieEn(x) && FFormes.De(x).Approchee()) {
                x = r;
            }
        }
        return {x, definieEn(x)};
    }
    // The distance from C to the nearest other candidate on the side Cote.
    double DistanceCandidat(double C, int Cote) const;

    void Candidats(const std::vector<double>& Abscisses);
    TForme Limite(double C, int Cote) const;
    bool Oscille(const std::vector<TPoint>& Points) const;
    void Segmente(std::span<const TPoint> Points, bool LDefini, bool RDefini, double L, double R);
    void Approche(std::vector<TPoint>& Points, double Bord, double Interieur) const;
    void Raffine(std::vector<TPoint>& Points) const;
    void ChercheNoeuds(TSegment& S) const;
    TOpt ContactDerivee(double L, double R, double Echelle) const;
    TSens SensEntre(double U, double V) const;
    double RacineDerivee(double L, double R, double DL, double DR) const;
    double SimpleDerivee(double X) const;
    double Simple(double X) const;
    double ZeroEntre(const TPoint& P, const TPoint& Q) const;
    void ChercheZeros(TSegment& S);
    void RegroupeZeros();
    void Bouts();
    void Extremums();
    TApproche Cote(const TForme& Limite, double V, const TSens* Sens, bool AGauche) const;
    void Tableaux();
    void TableauSignes();
};

bool TAnalyse::Nul(double X, double Y) const {
    if (EstCandidat(X)) {
        return Y == 0;
    }
    if (FF.SondeValeur) {
        const TSondage s = FF.SondeValeur(X);
        if (s.Definie) {
            return s.Nulle();
        }
    }
    const TOpt d = Derivee(X);
    return Y == 0 || (d && std::abs(Y) <= 4 * Epsilon * std::max(1.0, std::abs(X)) * std::abs(*d));
}

double TAnalyse::DistanceCandidat(double C, int Cote) const {
    double distance = HUGE_VAL;
    const auto apres = std::upper_bound(FDecisions.begin(), FDecisions.end(), C,
                                        [](double V, const TDecision& P) { return V < P.X; });
    if (Cote > 0 && apres != FDecisions.end()) {
        distance = apres->X - C;
    }
    if (Cote < 0) {
        auto avant = std::lower_bound(FDecisions.begin(), FDecisions.end(), C,
                                      [](const TDecision& P, double V) { return P.X < V; });
        if (avant != FDecisions.begin()) {
            distance = C - std::prev(avant)->X;
        }
    }
    return distance;
}

// The one-sided limit of f at C, from the right (Cote 1) or the left (-1): values at C ± 10^-k
// (relative, and closer than the next candidate), infinite when |f| keeps growing without
// slowing down; a finite limit is the simplest number within the spread of the last values
// (Aitken's extrapolation where they converge geometrically).
TForme TAnalyse::Limite(double C, int Cote) const {
    const double echelle = std::max(1.0, std::abs(C));
    const double premier = std::min(echelle * 1E-2, DistanceCandidat(C, Cote) / 2);
    std::vector<double> y;
    double dernier = C;
    // Past 10^-10, by ten decades while the values still settle: SQRT(x)LN(x) at 0 does only
    // there; a pole's values grow and stop there.
    for (int k = 0; k <= 300; k += k < 10 ? 1 : 10) {
        if (k > 10 && y.size() >= 3) {
            const std::size_t m = y.size();
            const double change = std::abs(y[m - 1] - y[m - 2]);
            if (change <= 1E-6 * std::max(1.0, std::abs(y[m - 1])) ||
                !(change < std::abs(y[m - 2] - y[m - 3]))) {
                break;
            }
        }
        const double x = C + Cote * premier * std::pow(10.0, -k);
        if (x == C) {
            break;
        }
        if (const TOpt v = Valeur(x)) {
            if (std::abs(*v) == AuDela) {
                return FormeInfinie(y.empty() ? *v < 0 : y.back() < 0);
            }
            if (!y.empty() && *v == y.back() && y.size() >= 2 && y[y.size() - 2] == *v) {
                break; // three equal values: f is constant there
            }
            // A value whose rounding is no longer small beside its change from the one before
            // (a cancellation beside a hole) ends the sequence; towards a pole the change grows
            // faster than the rounding.
            if (FF.SondeValeur && k > 2 && !y.empty()) {
                const TSondage s = FF.SondeValeur(x);
                if (s.Definie && s.Erreur > 1E-2 * std::abs(*v - y.back())) {
                    break;
                }
            }
            y.push_back(*v);
            dernier = x;
        }
    }
    const std::size_t n = y.size();
    if (n == 0) {
        return FormeDe(std::numeric_limits<double>::quiet_NaN());
    }
    if (n >= 4) {
        bool infinie = true;
        for (std::size_t i = std::max<std::size_t>(2, n - 3); i < n; ++i) {
            const double avant = std::abs(y[i - 1]) - std::abs(y[i - 2]);
            const double apres = std::abs(y[i]) - std::abs(y[i - 1]);
            infinie = infinie && (y[i] > 0) == (y[n - 1] > 0) && y[i] != 0 && avant > 0 &&
                      apres >= 0.8 * avant;
        }
        if (infinie) {
            return FormeInfinie(y[n - 1] < 0);
        }
    }
    if (n < 2) {
        return FFormes.De(y[0]);
    }
    double estimation = y[n - 1];
    double ecart = std::abs(y[n - 1] - y[n - 2]);
    if (n >= 4) {
        // Aitken's extrapolation of the last terms, and how much it moves from one to the next.
        auto aitken = [&](std::size_t i) -> TOpt {
            const double d1 = y[i - 1] - y[i - 2], d2 = y[i] - y[i - 1];
            const double r = d1 != 0 ? d2 / d1 : 0;
            if (!(r > 0 && r < 0.95)) {
                return std::nullopt;
            }
            return y[i] + d2 * r / (1 - r);
        };
        const TOpt a1 = aitken(n - 1), a0 = aitken(n - 2);
        if (a1 && a0 && std::abs(*a1 - *a0) < ecart) {
            estimation = *a1;
            ecart = std::abs(*a1 - *a0);
        }
    }
    if (ecart > 1E-6 * std::max(1.0, std::abs(estimation))) {
        return FFormes.De(y[n - 1]);
    }
    // The values themselves are known only within their rounding (x + 1 beside -1).
    if (FF.SondeValeur) {
        const TSondage s = FF.SondeValeur(dernier);
        if (s.Definie) {
            ecart = std::max(ecart, 4 * s.Erreur);
        }
    }
    return FormeProche(estimation, ecart);
}

// Points towards an open end: Bord + (Interieur - Bord) * 2^-j.
// f changing sign again and again towards the end (SIN(1/X) at 0) has no limit there and
// infinitely many zeros.
void TAnalyse::Approche(std::vector<TPoint>& Points, double Bord, double Interieur) const {
    int changements = 0;
    int pareils = 0; // successive points where f and f' stay the same: a constant piece
    std::optional<double> avant;
    TValeur deriveeAvant;
    for (int j = 1; j <= 40 && pareils < 3; ++j) {
        const double x = Bord + (Interieur - Bord) * std::ldexp(1.0, -j);
        if (x == Bord) {
            break;
        }
        TPoint p = Point(x);
        if (!p.F) {
            break;
        }
        changements += avant && ((*avant < 0 && *p.F > 0) || (*avant > 0 && *p.F < 0));
        pareils = avant && *avant == *p.F && deriveeAvant == p.D ? pareils + 1 : 0;
        avant = p.F;
        deriveeAvant = p.D;
        Points.push_back(p);
    }
    if (changements >= 4) {
        FE.Oscillations = true;
    }
}

// Eight sub-intervals, twice, wherever f or f' changes sign between two points: a pair of
// extremums or of zeros closer than the first pass's step shows there.
void TAnalyse::Raffine(std::vector<TPoint>& Points) const {
    for (int niveau = 0; niveau < 2; ++niveau) {
        std::vector<std::size_t> changements;
        for (std::size_t j = 0; j + 1 < Points.size(); ++j) {
            if (ClasseD(Points[j]) != ClasseD(Points[j + 1]) ||
                ClasseF(Points[j]) != ClasseF(Points[j + 1])) {
                changements.push_back(j);
            }
        }
        if (changements.empty()) {
            return;
        }
        std::vector<TPoint> raffines;
        raffines.reserve(Points.size() + 7 * changements.size());
        std::size_t debut = 0;
        for (const std::size_t j : changements) {
            raffines.insert(raffines.end(), Points.begin() + static_cast<std::ptrdiff_t>(debut),
                            Points.begin() + static_cast<std::ptrdiff_t>(j + 1));
            const TPoint& p = Points[j];
            const TPoint& q = Points[j + 1];
            for (int k = 1; k < 8; ++k) {
                const TPoint m = Point(p.X + (q.X - p.X) * k / 8);
                if (m.F && m.X > p.X && m.X < q.X) {
                    raffines.push_back(m);
                }
            }
            debut = j + 1;
        }
        raffines.insert(raffines.end(), Points.begin() + static_cast<std::ptrdiff_t>(debut),
                        Points.end());
        Points = std::move(raffines);
    }
}

bool TAnalyse::Oscille(const std::vector<TPoint>& Points) const {
    std::size_t changements = 0;
    for (std::size_t i = 1; i < Points.size(); ++i) {
        const TPoint& p = Points[i - 1];
        const TPoint& q = Points[i];
        if (p.F && q.F && p.SF * q.SF < 0) {
            ++changements;
        }
        if (p.D && q.D && p.SD * q.SD < 0) {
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
    for (const double c : {l, r}) {
        if (EstCandidat(c)) {
            return c;
        }
    }
    // Across 0 the solver's relative tolerance never closes the bracket: 0 itself, if f' is 0
    // there.
    if (l <= 0 && r >= 0 && l < r) {
        const TOpt zero = Derivee(0);
        if (zero && *zero == 0) {
            return 0;
        }
    }
    const double gl = std::abs(g(l));
    const double gr = std::abs(g(r));
    return SimpleDerivee(gl <= gr ? l : r);
}

// A root X of f' is known within the rounding of f' over the slope of f': the simplest number
// there ((x-1)EXP(x) has its minimum at 0, where its f' is also 0 within rounding at -2.2E-16).
double TAnalyse::SimpleDerivee(double X) const {
    const double x = X;
    if (FF.SondeDerivee) {
        const TSondage d = FF.SondeDerivee(x);
        const double h = 1E-6 * std::max(1.0, std::abs(x));
        const TOpt dg = Derivee(x - h), dd = Derivee(x + h);
        if (d.Definie && dg && dd && *dd != *dg) {
            const double pente = std::abs(*dd - *dg) / (2 * h);
            const double largeur = std::min(4 * (d.Erreur + std::abs(d.Valeur)) / pente,
                                            1E-9 * std::max(1.0, std::abs(x)));
            const double simple = FormeProche(x, largeur).Valeur;
            if (simple != x && FF.SondeDerivee(simple).Nulle()) {
                return simple;
            }
        }
    }
    return Accroche(x);
}

// f' coming back to 0 between L and R without changing sign (x^3 at 0 between samples): the
// point, the simplest number where f' is within rounding of 0 (f' is flat there, so the minimum
// is known only to about √ε), or nothing for a near miss.
TOpt TAnalyse::ContactDerivee(double L, double R, double Echelle) const {
    auto g = [&](double X) {
        const TOpt d = Derivee(X);
        return d ? std::abs(*d) : Echelle;
    };
    // Bounded: near the largest doubles the search's midpoints overflow and never settle.
    boost::uintmax_t iterations = 200;
    const auto [xm, gm] = boost::math::tools::brent_find_minima(
        g, L, R, std::numeric_limits<double>::digits / 2, iterations);
    // The extent where |f'| stays tiny around the minimum.
    const double seuil = std::max(gm * 1E3, 1E3 * std::numeric_limits<double>::denorm_min());
    double etendue = 1E-12 * std::max(1.0, std::abs(xm));
    while (etendue < (R - L) && g(xm - etendue) <= seuil && g(xm + etendue) <= seuil) {
        etendue *= 2;
    }
    const double x = FormeProche(xm, std::max(etendue, 4E-8 * std::max(1.0, std::abs(xm)))).Valeur;
    if (!(x > L && x < R)) {
        return std::nullopt;
    }
    if (FF.SondeDerivee) {
        const TSondage s = FF.SondeDerivee(x);
        return s.Definie && s.Nulle() ? TOpt(x) : std::nullopt;
    }
    const TOpt d = Derivee(x);
    return d && std::abs(*d) <= 1E-6 * Echelle * 1E-6 ? TOpt(x) : std::nullopt;
}

void TAnalyse::ChercheNoeuds(TSegment& S) const {
    Raffine(S.Points);
    // Where f' is 0 only within its rounding its sign tells nothing of the direction of f (a
    // cancellation beside a hole): such points are left out where the sign of f' changes, and
    // where one alone stands between two signs, f' is 0 there.
    std::vector<TPoint> filtres;
    const std::vector<TPoint>* points = &S.Points;
    std::vector<bool> apresIncertain; // a point was left out just before p[j]
    {
        const std::vector<TPoint>& tous = S.Points;
        const std::size_t m = tous.size();
        std::vector<TClasse> classes(m);
        for (std::size_t j = 0; j < m; ++j) {
            classes[j] = ClasseD(tous[j]);
        }
        // Tested where the sign changes, then on from each uncertain point to its neighbours
        // until a sure one (the whole noise beside a hole).
        std::vector<std::int8_t> incertain(m, -1); // -1: not tested
        std::vector<std::size_t> pile;
        for (std::size_t j = 0; j < m; ++j) {
            const bool change = (j > 0 && classes[j] != classes[j - 1]) ||
                                (j + 1 < m && classes[j] != classes[j + 1]);
            if (tous[j].DIncertaine || (change && Stricte(classes[j]))) {
                pile.push_back(j);
            }
        }
        while (!pile.empty()) {
            const std::size_t j = pile.back();
            pile.pop_back();
            if (incertain[j] >= 0) {
                continue;
            }
            incertain[j] = tous[j].DIncertaine || (Stricte(classes[j]) && !DeriveeSure(tous[j]));
            if (incertain[j] == 1) {
                for (const std::size_t k : {j - 1, j + 1}) {
                    if (k < m && incertain[k] < 0) {
                        pile.push_back(k);
                    }
                }
            }
        }
        if (std::find(incertain.begin(), incertain.end(), 1) == incertain.end()) {
            apresIncertain.assign(m, false); // nothing left out: the points themselves
        } else {
            filtres.reserve(m);
            apresIncertain.reserve(m);
            bool laisse = false;
            for (std::size_t j = 0; j < m; ++j) {
                if (incertain[j] == 1) {
                    laisse = true;
                    continue;
                }
                filtres.push_back(tous[j]);
                apresIncertain.push_back(laisse);
                laisse = false;
            }
            points = &filtres;
        }
    }
    const std::vector<TPoint>& p = *points;
    // The single point left out between j and j + 1, if there is exactly one.
    auto seulIncertain = [&](std::size_t J) -> TOpt {
        const auto debut = std::upper_bound(S.Points.begin(), S.Points.end(), p[J].X,
                                            [](double V, const TPoint& P) { return V < P.X; });
        const auto fin = std::lower_bound(S.Points.begin(), S.Points.end(), p[J + 1].X,
                                          [](const TPoint& P, double V) { return P.X < V; });
        return fin - debut == 1 ? TOpt(debut->X) : std::nullopt;
    };
    const std::size_t n = p.size();
    std::vector<TClasse> c(n);
    double echelle = 1;
    for (std::size_t j = 0; j < n; ++j) {
        c[j] = ClasseD(p[j]);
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
    auto nulle = [this](double X) {
        const TOpt d = Derivee(X);
        return d && *d == 0 && SigneDerivee(X, 0) == 0;
    };
    for (std::size_t j = 0; j + 1 < n; ++j) {
        const TClasse a = c[j];
        const TClasse b = c[j + 1];
        if (Stricte(a) && Stricte(b) && a != b) {
            if (apresIncertain[j + 1]) {
                // f' within its rounding of 0 between the two: at the point left out if it
                // stands alone, else across the noise.
                if (const TOpt seul = seulIncertain(j)) {
                    x.push_back(SimpleDerivee(*seul));
                    continue;
                }
            }
            if (p[j].D && p[j + 1].D && *p[j].D != 0 && *p[j + 1].D != 0) {
                x.push_back(RacineDerivee(p[j].X, p[j + 1].X, *p[j].D, *p[j + 1].D));
            } else {
                // An underflowed f' on one side: the sign change is where it stops being 0.
                const auto [l, r] =
                    Bissecte([&](double X) { return Point(X).SD == p[j].SD; }, p[j].X, p[j + 1].X);
                x.push_back(AccrochePaire(l, r));
            }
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
            std::abs(*p[j].D) > std::abs(*p[j + 1].D) ||
            std::abs(*p[j].D) >= 0.5 * std::max(std::abs(*p[j - 1].D), std::abs(*p[j + 1].D)) ||
            !BornesSures(p[j - 1].X, p[j + 1].X)) {
            continue; // no real dip of |f'| there (f' constant but for its rounding, or the ends
                      // of the doubles)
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
        } else if (const TOpt contact = ContactDerivee(p[j - 1].X, p[j + 1].X, echelle)) {
            x.push_back(*contact);
        }
    }
    std::sort(x.begin(), x.end());
    S.Noeuds.clear();
    for (const double xi : x) {
        if (!(xi > S.L && xi < S.R) || ToleranceAbscisse(xi) >= std::abs(xi - S.L) ||
            ToleranceAbscisse(xi) >= std::abs(S.R - xi)) {
            continue;
        }
        if (!S.Noeuds.empty() && std::abs(xi - S.Noeuds.back().X) <= ToleranceAbscisse(xi)) {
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
        const bool nulle = derivable && (std::abs(d) <= std::max(1E-6 * voisine, 1E-12) ||
                                         (FF.SondeDerivee && q.D && FF.SondeDerivee(xi).Nulle()));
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
}

TSens TAnalyse::SensEntre(double U, double V) const {
    bool nulle = false;
    for (const double t : {0.5, 0.25, 0.75, 1.0 / 3, 2.0 / 3, 0.1, 0.9}) {
        const double x = std::lerp(U, V, t);
        const TOpt d = Derivee(x);
        bool incertaine = false;
        const TClasse c = Classe(d, d ? SigneDerivee(x, *d, &incertaine) : 0);
        if (incertaine) {
            continue;
        }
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
    // f' says nothing (undefined, or 0 only within its rounding): f itself.
    const TOpt fu = Valeur(std::lerp(U, V, 0.25));
    const TOpt fv = Valeur(std::lerp(U, V, 0.75));
    if (fu && fv && std::abs(*fv - *fu) <= 4 * Epsilon * std::max(std::abs(*fu), std::abs(*fv))) {
        return TSens::Constante;
    }
    return fu && fv && *fv < *fu ? TSens::Descend : TSens::Monte;
}

// Splits the points of one piece of the domain at its jumps and poles into segments.
void TAnalyse::Segmente(std::span<const TPoint> Points, bool LDefini, bool RDefini, double L,
                        double R) {
    std::vector<std::pair<double, TOpt>> sauts; // abscissa, value there
    // The defined ends too: a jump may lie before the first point inside.
    const TPoint pointL = LDefini ? Point(L) : TPoint{};
    const TPoint pointR = RDefini ? Point(R) : TPoint{};
    const std::size_t debutSuite = LDefini ? 0 : 1;
    const std::size_t finSuite = Points.size() + 1 + (RDefini ? 1 : 0); // past the last
    auto suite = [&](std::size_t J) -> const TPoint& {
        return J == 0 ? pointL : J == Points.size() + 1 ? pointR : Points[J - 1];
    };
    // Where the formula's guards give the abscissae of its jumps and poles, the change between
    // two points and f' at both tell enough; otherwise f' between them is looked at too.
    const bool gardee = !FF.Gardes.empty() || FF.SondeValeur;
    for (std::size_t j = debutSuite; j + 1 < finSuite; ++j) {
        const TPoint& p = suite(j);
        const TPoint& q = suite(j + 1);
        const double h = q.X - p.X;
        const double ecart = *q.F - *p.F;
        const double tolerance = 1E-12 * std::max({1.0, std::abs(*p.F), std::abs(*q.F)});
        // Where f' changes sign, a pole may hide (TAN(X)^2 at pi/2): f grows without bound
        // towards the point where f' changes sign.
        if (p.D && q.D && p.SD * q.SD < 0 && *p.D != 0 && *q.D != 0) {
            const double r = RacineDerivee(p.X, q.X, *p.D, *q.D);
            const TOpt fr = Valeur(r);
            if (r > L && r < R &&
                (!fr || std::abs(*fr) > 1E12 * std::max({1.0, std::abs(*p.F), std::abs(*q.F)}))) {
                if (sauts.empty() || std::abs(sauts.back().first - r) > ToleranceAbscisse(r)) {
                    sauts.emplace_back(r, fr);
                }
                continue;
            }
        }
        bool suspect = !p.D || !q.D;
        if (!suspect) {
            const bool rapide =
                std::abs(ecart) > 2 * h * std::max(std::abs(*p.D), std::abs(*q.D)) + tolerance ||
                (std::abs(ecart) > tolerance && *p.D * ecart < 0 && *q.D * ecart < 0);
            if (!gardee || rapide) {
                const TPoint m = Point(p.X + h / 2);
                suspect = !m.F || !m.D ||
                          std::abs(ecart) >
                              2 * h * std::max({std::abs(*p.D), std::abs(*q.D), std::abs(*m.D)}) +
                                  tolerance ||
                          (std::abs(ecart) > tolerance && *p.D * ecart < 0 && *q.D * ecart < 0);
            }
        }
        // Where f goes beyond the doubles it goes on, without a jump (its poles are candidates).
        if (!suspect || ((std::abs(*p.F) == AuDela) != (std::abs(*q.F) == AuDela) &&
                         !EstCandidat(p.X) && !EstCandidat(q.X))) {
            continue;
        }
        // Follow the larger half of the change down to neighbouring doubles; where one of the
        // two points is a candidate and f jumps right at it, that is the place.
        double xl = p.X, xr = q.X, fl = *p.F, fr = *q.F;
        std::optional<double> trou;
        bool place = false;
        for (const bool droite : {true, false}) {
            const double c = droite ? q.X : p.X;
            if (place || !EstCandidat(c)) {
                continue;
            }
            const double voisin = std::nextafter(c, droite ? p.X : q.X);
            const TOpt fv = Valeur(voisin);
            const double fc = droite ? fr : fl;
            if (fv && std::abs(fc - *fv) > 0.5 * std::abs(ecart)) {
                (droite ? xl : xr) = voisin;
                (droite ? fl : fr) = *fv;
                place = true;
            }
        }
        for (int i = 0; i < 1200 && !place; ++i) {
            const double xm = std::midpoint(xl, xr);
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
        if (!sauts.empty() && std::abs(sauts.back().first - c) <= ToleranceAbscisse(c)) {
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
        // In order: the left end (or the points towards it), the points inside, the right end
        // (or the points towards it).
        s.Points.reserve(fin - debut + 82);
        std::size_t premier = debut;
        while (premier < fin && !(Points[premier].X > s.L)) {
            ++premier;
        }
        std::size_t apres = premier;
        while (apres < fin && Points[apres].X < s.R) {
            ++apres;
        }
        if (s.LDefini) {
            s.Points.push_back(Point(s.L));
        } else if (premier < apres) {
            std::vector<TPoint> versL;
            Approche(versL, s.L, Points[premier].X);
            s.Points.insert(s.Points.end(), versL.rbegin(), versL.rend());
        }
        s.Points.insert(s.Points.end(), Points.begin() + static_cast<std::ptrdiff_t>(premier),
                        Points.begin() + static_cast<std::ptrdiff_t>(apres));
        if (s.RDefini) {
            s.Points.push_back(Point(s.R));
        } else if (premier < apres) {
            Approche(s.Points, s.R, Points[apres - 1].X);
        }
        if (s.LDefini) {
            s.VL = *Valeur(s.L);
        }
        if (s.RDefini) {
            s.VR = *Valeur(s.R);
        }
        s.FL = s.LDefini ? FormeF(s.VL) : Limite(s.L, 1);
        s.FR = s.RDefini ? FormeF(s.VR) : Limite(s.R, -1);
        if (s.LDefini) {
            s.DL = NombreDeriveEn(s.L);
        }
        if (s.RDefini) {
            s.DR = NombreDeriveEn(s.R);
        }
        // The first segment of a piece after another piece: an undefined part lies between.
        if (!FSegments.empty() && FJonctions.size() < FSegments.size()) {
            FJonctions.push_back(TJonction::Trou);
            FDiscontinuite.push_back(0);
        }
        FSegments.push_back(std::move(s));
        if (!dernier) {
            TDiscontinuite d;
            d.X = FFormes.De(sauts[k].first);
            d.Gauche = FSegments.back().FR;
            // Beside two infinite limits the value at a pole is the rounding of its abscissa.
            if (sauts[k].second && !(d.Gauche.Genre == TGenreForme::Infini &&
                                     Limite(sauts[k].first, 1).Genre == TGenreForme::Infini)) {
                d.Valeur = FFormes.De(*sauts[k].second);
            }
            FE.Discontinuites.push_back(d);
            FJonctions.push_back(TJonction::Saut);
            FDiscontinuite.push_back(FE.Discontinuites.size() - 1);
        }
        debut = fin;
        l = dernier ? R : sauts[k].first;
        lDefini = false;
    }
    // The right limits, now that the segments after each jump exist.
    for (std::size_t k = 0; k < FJonctions.size(); ++k) {
        if (FJonctions[k] == TJonction::Saut) {
            FE.Discontinuites[FDiscontinuite[k]].Droite = FSegments[k + 1].FL;
        }
    }
}

// A zero X is known within the rounding of f there over the slope of f: the simplest number
// within that (ARGTH(x) is 0 in doubles all over ]-1E-16 ; 1E-16[, its zero is 0).
double TAnalyse::Simple(double X) const {
    if (!FF.SondeValeur || !FF.SondeDerivee) {
        return X;
    }
    const TSondage f = FF.SondeValeur(X);
    const TSondage d = FF.SondeDerivee(X);
    if (!f.Definie || !d.Definie || d.Valeur == 0) {
        return X;
    }
    const double largeur = std::min(4 * (f.Erreur + std::abs(f.Valeur)) / std::abs(d.Valeur),
                                    1E-9 * std::max(1.0, std::abs(X)));
    const double simple = FormeProche(X, largeur).Valeur;
    if (simple == X) {
        return X;
    }
    const TOpt v = Valeur(simple);
    return v && Nul(simple, *v) ? simple : X;
}

// The zero of f between two points where its exact signs differ.
double TAnalyse::ZeroEntre(const TPoint& P, const TPoint& Q) const {
    auto f = [this](double X) {
        const TOpt w = Valeur(X);
        return w ? *w : 0.0;
    };
    if (*P.F != 0 && *Q.F != 0) {
        const auto [l, r] = Encadre(f, P.X, Q.X, *P.F, *Q.F);
        // Across 0 the solver's relative tolerance never closes the bracket: 0 itself, if f
        // is 0 there.
        if (l <= 0 && r >= 0 && l < r) {
            const TOpt zero = Valeur(0);
            if (zero && Nul(0, *zero)) {
                return 0;
            }
        }
        const double fl = std::abs(f(l)), fr = std::abs(f(r));
        return Simple(fl <= fr ? l : r);
    }
    // f underflows to 0 on one side (x^51 near 0): the sign changes where the signs of the
    // exact values do.
    const auto [l, r] = Bissecte([&](double X) { return Point(X).SF == P.SF; }, P.X, Q.X);
    return Point(l).SF == 0 ? l : Point(r).SF == 0 ? r : Accroche(r);
}

void TAnalyse::ChercheZeros(TSegment& S) {
    std::vector<double> bornes{S.L};
    for (const TNoeud& noeud : S.Noeuds) {
        bornes.push_back(noeud.X);
    }
    bornes.push_back(S.R);
    auto ajoute = [this](double X) {
        const double x = EstCandidat(X) ? X : Accroche(X);
        if (FZeros.empty() || std::abs(FZeros.back() - x) > ToleranceAbscisse(x)) {
            FZeros.push_back(x);
        }
    };
    const std::size_t n = bornes.size();
    std::vector<bool> nuls(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const bool defini =
            (i > 0 && i + 1 < n) || (i == 0 && S.LDefini) || (i + 1 == n && S.RDefini);
        const TOpt lu = defini ? Valeur(bornes[i]) : std::nullopt;
        nuls[i] = lu && Nul(bornes[i], *lu);
    }
    S.ZeroL = nuls.front();
    S.ZeroR = nuls.back();
    if (S.ZeroL) {
        S.VL = 0;
        S.FL = FFormes.De(0);
    }
    if (S.ZeroR) {
        S.VR = 0;
        S.FR = FFormes.De(0);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            const double u = bornes[i - 1], v = bornes[i];
            if (S.Sens[i - 1] == TSens::Constante) {
                // f constant on the interval: 0 on the whole of it, or never.
                const TPoint m = Point(std::midpoint(u, v));
                if (m.F && m.SF == 0 && Nul(m.X, *m.F)) {
                    FZerosIntervalles.push_back({u, v, nuls[i - 1], nuls[i]});
                }
            } else {
                // Zeros inside the interval: a point where f is 0, or a sign change between
                // two points next to each other, located by TOMS 748.
                std::vector<TPoint> suite;
                const bool uDefini = i - 1 > 0 || S.LDefini;
                const bool vDefini = i + 1 < n || S.RDefini;
                if (uDefini) {
                    suite.push_back(Point(u));
                }
                for (const TPoint& p : S.Points) {
                    if (p.X > u && p.X < v) {
                        suite.push_back(p);
                    }
                }
                if (vDefini) {
                    suite.push_back(Point(v));
                }
                const TPoint* avant = nullptr;
                for (const TPoint& p : suite) {
                    if (!p.F) {
                        avant = nullptr;
                        continue;
                    }
                    const bool bout = p.X == u || p.X == v;
                    if (p.SF == 0 || (bout && Nul(p.X, *p.F))) {
                        if (!bout && Nul(p.X, *p.F)) {
                            ajoute(p.X);
                        }
                        avant = nullptr;
                        continue;
                    }
                    if (avant != nullptr && avant->SF * p.SF < 0) {
                        ajoute(ZeroEntre(*avant, p));
                    }
                    avant = &p;
                }
            }
        }
        if (nuls[i]) {
            ajoute(bornes[i]);
        }
    }
}

// The zeros in order, the single ones inside or at an end of an interval of zeros absorbed by
// it, touching intervals joined.
void TAnalyse::RegroupeZeros() {
    std::sort(FZeros.begin(), FZeros.end());
    std::sort(FZerosIntervalles.begin(), FZerosIntervalles.end(),
              [](const TZeroIntervalle& P, const TZeroIntervalle& Q) { return P.L < Q.L; });
    std::vector<TZeroIntervalle> joints;
    for (const TZeroIntervalle& z : FZerosIntervalles) {
        if (!joints.empty() && z.L <= joints.back().R &&
            (z.L < joints.back().R || z.LInclus || joints.back().RInclus ||
             std::binary_search(FZeros.begin(), FZeros.end(), z.L))) {
            joints.back().R = std::max(joints.back().R, z.R);
            joints.back().RInclus = z.RInclus;
            continue;
        }
        joints.push_back(z);
    }
    for (TZeroIntervalle& z : joints) {
        z.LInclus = z.LInclus || std::binary_search(FZeros.begin(), FZeros.end(), z.L);
        z.RInclus = z.RInclus || std::binary_search(FZeros.begin(), FZeros.end(), z.R);
        std::erase_if(FZeros, [&](double x) { return x >= z.L && x <= z.R; });
    }
    FZerosIntervalles = std::move(joints);
    for (const double x : FZeros) {
        FE.Zeros.push_back(FFormes.De(x));
    }
    for (const TZeroIntervalle& z : FZerosIntervalles) {
        FE.ZerosIntervalles.push_back({FFormes.De(z.L), FFormes.De(z.R), z.LInclus, z.RInclus});
    }
}

// At an end of [a ; b] that is a candidate, f may jump: the end then shows the limit from
// inside beside its value (ENT(x) at 2: 1 (2)).
void TAnalyse::Bouts() {
    auto saut = [&](double X, double V, int Cote, TForme& Limite, bool& Saute) {
        if (!EstCandidat(X)) {
            return;
        }
        const TForme l = this->Limite(X, Cote);
        if (std::isnan(l.Valeur)) {
            return;
        }
        if (l.Genre == TGenreForme::Infini ||
            std::abs(l.Valeur - V) > 1E-9 * std::max({1.0, std::abs(V), std::abs(l.Valeur)})) {
            Limite = l;
            Saute = true;
        }
    };
    TSegment& premier = FSegments.front();
    if (premier.L == FA && premier.LDefini && !FW.InfiniA) {
        saut(premier.L, premier.VL, 1, premier.FL, premier.SautL);
    }
    TSegment& dernier = FSegments.back();
    if (dernier.R == FB && dernier.RDefini && !FW.InfiniB) {
        saut(dernier.R, dernier.VR, -1, dernier.FR, dernier.SautR);
    }
}

// How f comes to V beside a point: from its limit there when it differs (a jump), else from
// the direction of the interval beside (none for a constant piece).
TApproche TAnalyse::Cote(const TForme& Limite, double V, const TSens* Sens, bool AGauche) const {
    const double tolerance = 1E-9 * std::max(1.0, std::abs(V));
    if (Limite.Genre == TGenreForme::Infini || std::abs(Limite.Valeur - V) > tolerance) {
        return Limite.Valeur < V ? TApproche::Dessous : TApproche::Dessus;
    }
    if (Sens == nullptr || *Sens == TSens::Constante) {
        return TApproche::Egale;
    }
    const bool monte = *Sens == TSens::Monte;
    return monte == AGauche ? TApproche::Dessous : TApproche::Dessus;
}

// Strict local extremums: at a node inside a segment, where f turns; at a jump where f is
// defined, where it comes from below (or above) on both sides; at the ends of [a ; b] (Bords).
void TAnalyse::Extremums() {
    auto extremum = [](TApproche G, TApproche D) -> std::optional<bool> {
        if (G == TApproche::Dessous && D == TApproche::Dessous) {
            return true;
        }
        if (G == TApproche::Dessus && D == TApproche::Dessus) {
            return false;
        }
        return std::nullopt;
    };
    for (std::size_t k = 0; k < FSegments.size(); ++k) {
        const TSegment& s = FSegments[k];
        for (std::size_t i = 0; i < s.Noeuds.size(); ++i) {
            const TSens avant = s.Sens[i];
            const TSens apres = s.Sens[i + 1];
            if (avant == TSens::Constante || apres == TSens::Constante || avant == apres) {
                continue;
            }
            // A value decided 0 (0 within its rounding) is written 0.
            const bool nul = std::binary_search(FZeros.begin(), FZeros.end(), s.Noeuds[i].X);
            FE.Extremums.push_back({FFormes.De(s.Noeuds[i].X),
                                    FFormes.De(nul ? 0.0 : s.Noeuds[i].F), avant == TSens::Monte,
                                    !s.Noeuds[i].Derivee0});
        }
        if (k + 1 < FSegments.size() && FJonctions[k] == TJonction::Saut) {
            const TDiscontinuite& d = FE.Discontinuites[FDiscontinuite[k]];
            if (d.Valeur) {
                const double v = d.Valeur->Valeur;
                const TApproche g = Cote(d.Gauche, v, &s.Sens.back(), true);
                const TApproche dr = Cote(d.Droite, v, &FSegments[k + 1].Sens.front(), false);
                if (const std::optional<bool> maximum = extremum(g, dr)) {
                    FE.Extremums.push_back({d.X, *d.Valeur, *maximum, true});
                }
            }
        }
    }
    std::sort(FE.Extremums.begin(), FE.Extremums.end(),
              [](const TExtremum& P, const TExtremum& Q) { return P.X.Valeur < Q.X.Valeur; });
    // The ends of [a ; b]: a local extremum of f restricted to the interval.
    const TSegment& premier = FSegments.front();
    if (premier.L == FA && premier.LDefini && !FW.InfiniA) {
        const TApproche d = Cote(premier.FL, premier.VL, &premier.Sens.front(), false);
        if (d != TApproche::Egale) {
            FE.Bords.push_back(
                {FFormes.De(FA), FFormes.De(premier.VL), d == TApproche::Dessous, premier.SautL});
        }
    }
    const TSegment& dernier = FSegments.back();
    if (dernier.R == FB && dernier.RDefini && !FW.InfiniB) {
        const TApproche g = Cote(dernier.FR, dernier.VR, &dernier.Sens.back(), true);
        if (g != TApproche::Egale) {
            FE.Bords.push_back(
                {FFormes.De(FB), FFormes.De(dernier.VR), g == TApproche::Dessous, dernier.SautR});
        }
    }
}

void TAnalyse::Candidats(const std::vector<double>& Abscisses) {
    if (FF.Gardes.empty()) {
        return;
    }
    if (!ChercheCandidats(FF.Gardes, Abscisses, CandidatsMax, FCandidats)) {
        FE.Oscillations = true;
        return;
    }
    for (std::size_t i = 0; i < FCandidats.size();) {
        const double x = FCandidats[i].X;
        if (std::isnan(x)) {
            ++i; // no abscissa (a search past the doubles): equal to none, not even itself
            continue;
        }
        TDecision d{x, 0.0, 0.0};
        bool premier = true;
        for (; i < FCandidats.size() && FCandidats[i].X == x; ++i) {
            const TGardeNumerique& g = FF.Gardes[FCandidats[i].Garde];
            const TOpt f = g.Valeur(x, FCandidats[i].Niveau);
            const TOpt fp = f && g.Derivee ? g.Derivee(x, FCandidats[i].Niveau) : std::nullopt;
            if (!f || !std::isfinite(*f)) {
                d.F.reset();
            } else if (premier) {
                d.F = f;
            }
            if (!fp || !std::isfinite(*fp)) {
                d.D.reset();
            } else if (premier) {
                d.D = fp;
            }
            premier = false;
        }
        if (!d.F) {
            d.D.reset();
        }
        FDecisions.push_back(d);
    }
}

void TAnalyse::Execute() {
    const double a = FA, b = FB;
    std::vector<double> abscisses = FW.Echantillons;
    if (abscisses.empty()) {
        abscisses.resize(IntervallesEchantillon + 1);
        for (int i = 0; i <= IntervallesEchantillon; ++i) {
            // lerp: no overflow of b - a near the limits of the doubles, a and b exactly.
            abscisses[i] = i == IntervallesEchantillon
                               ? b
                               : std::lerp(a, b, static_cast<double>(i) / IntervallesEchantillon);
        }
    }
    Candidats(abscisses);
    // The samples and the candidates, both in order.
    std::vector<double> candidats;
    candidats.reserve(FDecisions.size());
    for (const TDecision& d : FDecisions) {
        candidats.push_back(d.X);
    }
    std::vector<double> toutes;
    toutes.reserve(abscisses.size() + candidats.size());
    std::merge(abscisses.begin(), abscisses.end(), candidats.begin(), candidats.end(),
               std::back_inserter(toutes));
    toutes.erase(std::unique(toutes.begin(), toutes.end()), toutes.end());
    // Beside each candidate, a point halfway to its neighbours: f may be defined only between
    // two candidates closer than a sample step (LN(1+x)/x on ]-1 ; 0[ with samples 1.39 apart).
    if (!candidats.empty()) {
        std::vector<double> milieux;
        for (std::size_t i = 0; i < toutes.size(); ++i) {
            if (!std::binary_search(candidats.begin(), candidats.end(), toutes[i])) {
                continue;
            }
            for (const std::size_t j : {i - 1, i + 1}) {
                if (j < toutes.size()) {
                    milieux.push_back(std::midpoint(toutes[i], toutes[j]));
                }
            }
        }
        std::sort(milieux.begin(), milieux.end());
        std::vector<double> fusion;
        fusion.reserve(toutes.size() + milieux.size());
        std::merge(toutes.begin(), toutes.end(), milieux.begin(), milieux.end(),
                   std::back_inserter(fusion));
        fusion.erase(std::unique(fusion.begin(), fusion.end()), fusion.end());
        toutes = std::move(fusion);
    }
    const std::vector<TPoint> points = Points(toutes);
    FPremiers = points;
    const bool definie =
        std::any_of(points.begin(), points.end(), [](const TPoint& p) { return p.F.has_value(); });
    FE.Definie = definie;
    if (!definie) {
        FE.Indefinie.push_back({FFormes.De(a), FFormes.De(b), true, true});
        FE.Oscillations = false;
        return;
    }
    if (FE.Oscillations || Oscille(points)) {
        FE.Oscillations = true;
        return;
    }
    // The pieces of the domain: runs of defined points, each end a candidate where f's
    // definedness changes at it, else found by bisection.
    struct TMorceau {
        double L, R;
        bool LDefini, RDefini;
        std::span<const TPoint> Points; // in points, strictly inside ]L ; R[
    };
    std::vector<TMorceau> morceaux;
    std::vector<double> isolees;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n;) {
        if (!points[i].F) {
            ++i;
            continue;
        }
        TMorceau m;
        if (i == 0) {
            m.L = a;
            m.LDefini = true;
        } else {
            std::tie(m.L, m.LDefini) = BoutDuMorceau(points[i].X, points[i - 1].X);
        }
        std::size_t j = i;
        while (j < n && points[j].F) {
            ++j;
        }
        const std::size_t premier = i;
        if (j == n) {
            m.R = b;
            m.RDefini = true;
        } else {
            std::tie(m.R, m.RDefini) = BoutDuMorceau(points[j - 1].X, points[j].X);
        }
        i = j;
        if (m.R <= m.L || (m.R - m.L <= Indiscernable(m.L) && m.LDefini && m.RDefini)) {
            // A single point of the domain (x^x at a negative whole number): the candidate in
            // it (RAC(-x²) is defined in doubles wherever x² underflows, at 0 only in fact).
            double x = m.LDefini ? m.L : m.R;
            const auto c = std::lower_bound(FDecisions.begin(), FDecisions.end(), m.L,
                                            [](const TDecision& P, double V) { return P.X < V; });
            if (c != FDecisions.end() && c->X <= m.R && c->F) {
                x = c->X;
            }
            isolees.push_back(x);
            continue;
        }
        // The ends themselves are added by Segmente.
        std::size_t debut = premier, fin = j;
        while (debut < fin && points[debut].X <= m.L) {
            ++debut;
        }
        while (fin > debut && points[fin - 1].X >= m.R) {
            --fin;
        }
        m.Points = std::span<const TPoint>(points.data() + debut, fin - debut);
        morceaux.push_back(std::move(m));
    }
    // What lies between the defined things (pieces and isolated points), in order: points and
    // intervals where f is undefined.
    struct TDefini {
        double L, R;
        bool LInclus, RInclus;
    };
    std::vector<TDefini> definis;
    {
        std::size_t k = 0;
        for (const double x : isolees) {
            while (k < morceaux.size() && morceaux[k].L < x) {
                definis.push_back(
                    {morceaux[k].L, morceaux[k].R, morceaux[k].LDefini, morceaux[k].RDefini});
                ++k;
            }
            definis.push_back({x, x, true, true});
        }
        for (; k < morceaux.size(); ++k) {
            definis.push_back(
                {morceaux[k].L, morceaux[k].R, morceaux[k].LDefini, morceaux[k].RDefini});
        }
    }
    double fin = a;
    bool finIncluse = false; // whether the end of the last defined thing belongs to the domain
    bool debut = true;
    auto indefini = [&](double L, bool LIndefini, double R, bool RIndefini) {
        if (L < R) {
            FE.Indefinie.push_back({FFormes.De(L), FFormes.De(R), LIndefini, RIndefini});
        } else if (L == R && LIndefini && RIndefini) {
            FE.Interdites.push_back(FFormes.De(L));
        }
    };
    for (const TDefini& d : definis) {
        indefini(fin, debut || !finIncluse, d.L, !d.LInclus);
        fin = d.R;
        finIncluse = d.RInclus;
        debut = false;
    }
    indefini(fin, !finIncluse, b, true);
    for (const double x : isolees) {
        FE.Isolees.push_back(FFormes.De(x));
    }
    for (const TMorceau& m : morceaux) {
        FE.Domaine.push_back({FFormes.De(m.L), FFormes.De(m.R), m.LDefini, m.RDefini});
    }
    if (morceaux.empty()) {
        return; // defined only at isolated points: no tables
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
            d.X = FFormes.De(morceaux[k].L);
            d.Gauche = FSegments[avant - 1].FR;
            d.Droite = FSegments[avant].FL;
            FE.Discontinuites.push_back(d);
            FJonctions[avant - 1] = TJonction::Interdit;
            FDiscontinuite[avant - 1] = FE.Discontinuites.size() - 1;
        }
    }
    std::sort(
        FE.Discontinuites.begin(), FE.Discontinuites.end(),
        [](const TDiscontinuite& p, const TDiscontinuite& q) { return p.X.Valeur < q.X.Valeur; });
    // The indices of the junctions follow the sort.
    for (std::size_t k = 0; k < FJonctions.size(); ++k) {
        if (FJonctions[k] != TJonction::Trou) {
            const double x = FFormes.De(FSegments[k].R).Valeur;
            for (std::size_t d = 0; d < FE.Discontinuites.size(); ++d) {
                if (FE.Discontinuites[d].X.Valeur == x) {
                    FDiscontinuite[k] = d;
                }
            }
        }
    }
    std::size_t remarquables = 0;
    for (TSegment& s : FSegments) {
        if (s.Points.size() < 2) {
            s.Points.insert(s.Points.begin(), Point(std::midpoint(s.L, s.R)));
            std::erase_if(s.Points, [](const TPoint& p) { return !p.F; });
            std::sort(s.Points.begin(), s.Points.end(),
                      [](const TPoint& p, const TPoint& q) { return p.X < q.X; });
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
    }
    // A zero where f is defined at one of its jumps (FRAC(x) at 1).
    for (std::size_t k = 0; k < FJonctions.size(); ++k) {
        if (FJonctions[k] == TJonction::Saut) {
            TDiscontinuite& d = FE.Discontinuites[FDiscontinuite[k]];
            const double x = FSegments[k].R;
            const TOpt v = Valeur(x);
            if (v && Nul(x, *v)) {
                FZeros.push_back(x);
                d.Valeur = FFormes.De(0);
            }
        }
    }
    RegroupeZeros();
    Bouts();
    Extremums();
    if (FE.Zeros.size() + FE.Extremums.size() > PointsRemarquablesMax) {
        FE.Oscillations = true;
        FE.Zeros.clear();
        FE.ZerosIntervalles.clear();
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
    TTableau& variations = FE.Variations;
    TLigneTableau ligneDerivee{"f'(x)", {}};
    TLigneTableau ligneF{"f(x)", {}};
    for (std::size_t k = 0; k < FSegments.size(); ++k) {
        const TSegment& s = FSegments[k];
        const bool apresSaut = k > 0 && FJonctions[k - 1] != TJonction::Trou;
        const bool apresTrou = k > 0 && FJonctions[k - 1] == TJonction::Trou;
        if (apresTrou) {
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
            ligneDerivee.Cellules.push_back(Cellule(TGenreCellule::Barre));
        } else {
            variations.Abscisses.push_back(FFormes.De(s.L));
            TCellule c = CelluleValeur(s.FL);
            c.Limite = !s.LDefini;
            if (s.SautL) {
                c.Au = FFormes.De(s.VL);
            }
            ligneF.Cellules.push_back(c);
            ligneDerivee.Cellules.push_back(s.LDefini && !s.SautL ? CelluleDerivee(s.L, s.DL)
                                                                  : Cellule(TGenreCellule::Barre));
        }
        if (apresSaut) {
            variations.Abscisses.push_back(FFormes.De(s.L));
        }
        // The nodes.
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
                variations.Abscisses.push_back(FFormes.De(s.Noeuds[i].X));
                ligneDerivee.Cellules.push_back(
                    Cellule(s.Noeuds[i].Derivee0 ? TGenreCellule::Zero : TGenreCellule::Barre));
                const bool nul = std::binary_search(FZeros.begin(), FZeros.end(), s.Noeuds[i].X);
                ligneF.Cellules.push_back(CelluleValeur(FFormes.De(nul ? 0.0 : s.Noeuds[i].F)));
            }
        }
        // The right end, unless a jump follows (then the next segment writes it).
        const bool avantSaut = k + 1 < FSegments.size() && FJonctions[k] != TJonction::Trou;
        if (!avantSaut) {
            variations.Abscisses.push_back(FFormes.De(s.R));
            TCellule c = CelluleValeur(s.FR);
            c.Limite = !s.RDefini;
            if (s.SautR) {
                c.Au = FFormes.De(s.VR);
            }
            ligneF.Cellules.push_back(c);
            ligneDerivee.Cellules.push_back(s.RDefini && !s.SautR ? CelluleDerivee(s.R, s.DR)
                                                                  : Cellule(TGenreCellule::Barre));
        }
    }
    variations.Lignes = {ligneDerivee, ligneF};
    TableauSignes();
}

// The tableau de signes: first every point and interval that may need a column (the ends of
// the segments, the zeros, the ends of the intervals of zeros), then only the columns that
// say something: || where f is undefined, 0 at a zero, an abscissa where the sign changes; a
// jump of a defined f that keeps its sign makes none.
void TAnalyse::TableauSignes() {
    enum class TGenre : std::uint8_t { Barre, Zero, Plus, Moins, Hachure };
    struct TAbscisse {
        double X;
        TGenre Genre;
    };
    std::vector<TAbscisse> abscisses;
    std::vector<TGenre> intervalles;
    auto genreEn = [&](double X, bool Defini) {
        if (!Defini) {
            return TGenre::Barre;
        }
        const TOpt v = Valeur(X);
        if (!v) {
            return TGenre::Barre;
        }
        if (std::binary_search(FZeros.begin(), FZeros.end(), X)) {
            return TGenre::Zero;
        }
        for (const TZeroIntervalle& z : FZerosIntervalles) {
            if ((X > z.L && X < z.R) || (X == z.L && z.LInclus) || (X == z.R && z.RInclus)) {
                return TGenre::Zero;
            }
        }
        return SigneValeur(X, *v) < 0 ? TGenre::Moins : TGenre::Plus;
    };
    auto genreSur = [&](double U, double V, const TSegment& S) {
        std::vector<double> essais{std::midpoint(U, V), std::lerp(U, V, 0.25),
                                   std::lerp(U, V, 0.75)};
        for (const TNoeud& noeud : S.Noeuds) {
            if (noeud.X > U && noeud.X < V) {
                essais.push_back(noeud.X);
            }
        }
        for (const double x : essais) {
            const TPoint p = Point(x);
            if (p.F && p.SF != 0 && !Nul(x, *p.F)) {
                return p.SF < 0 ? TGenre::Moins : TGenre::Plus;
            }
        }
        return TGenre::Zero;
    };
    for (std::size_t k = 0; k < FSegments.size(); ++k) {
        const TSegment& s = FSegments[k];
        if (k == 0) {
            abscisses.push_back({s.L, genreEn(s.L, s.LDefini)});
        } else if (FJonctions[k - 1] == TJonction::Trou) {
            intervalles.push_back(TGenre::Hachure);
            abscisses.push_back({s.L, genreEn(s.L, s.LDefini)});
        } else {
            // The junction: the point itself.
            abscisses.push_back({s.L, genreEn(s.L, FJonctions[k - 1] == TJonction::Saut)});
        }
        std::vector<double> bornes{s.L};
        for (const double z : FZeros) {
            if (z > s.L && z < s.R) {
                bornes.push_back(z);
            }
        }
        for (const TZeroIntervalle& z : FZerosIntervalles) {
            for (const double x : {z.L, z.R}) {
                if (x > s.L && x < s.R) {
                    bornes.push_back(x);
                }
            }
        }
        bornes.push_back(s.R);
        std::sort(bornes.begin(), bornes.end());
        bornes.erase(std::unique(bornes.begin(), bornes.end()), bornes.end());
        for (std::size_t i = 0; i + 1 < bornes.size(); ++i) {
            intervalles.push_back(genreSur(bornes[i], bornes[i + 1], s));
            if (i + 2 < bornes.size()) {
                abscisses.push_back({bornes[i + 1], genreEn(bornes[i + 1], true)});
            }
        }
        const bool dernier = k + 1 == FSegments.size();
        if (dernier || FJonctions[k] == TJonction::Trou) {
            abscisses.push_back({s.R, genreEn(s.R, s.RDefini)});
        }
    }
    // Columns that say nothing: a defined point of the same sign as the intervals on both
    // sides, a zero inside an interval of zeros.
    for (std::size_t i = 1; i + 1 < abscisses.size();) {
        const TGenre g = abscisses[i].Genre;
        const TGenre avant = intervalles[i - 1], apres = intervalles[i];
        if (g != TGenre::Barre && avant == apres && avant != TGenre::Hachure && g == avant) {
            abscisses.erase(abscisses.begin() + static_cast<std::ptrdiff_t>(i));
            intervalles.erase(intervalles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    TLigneTableau ligne{"f(x)", {}};
    for (std::size_t i = 0; i < abscisses.size(); ++i) {
        FE.Signes.Abscisses.push_back(FFormes.De(abscisses[i].X));
        const TGenre g = abscisses[i].Genre;
        ligne.Cellules.push_back(Cellule(g == TGenre::Barre  ? TGenreCellule::Barre
                                         : g == TGenre::Zero ? TGenreCellule::Zero
                                                             : TGenreCellule::Vide));
        if (i < intervalles.size()) {
            const TGenre h = intervalles[i];
            ligne.Cellules.push_back(Cellule(h == TGenre::Hachure ? TGenreCellule::Hachure
                                             : h == TGenre::Zero  ? TGenreCellule::Zero
                                             : h == TGenre::Plus  ? TGenreCellule::Plus
                                                                  : TGenreCellule::Moins));
        }
    }
    FE.Signes.Lignes = {ligne};
}

} // namespace

TFonctionNumerique NumeriqueDe(const TFonctionEtudiee& F) {
    TFonctionNumerique numerique{[&F](double X) { return F.Valeur(X); },
                                 [&F](double X) { return F.Derivee(X); }};
    for (std::size_t i = 0; i < F.NombreGardes(); ++i) {
        numerique.Gardes.push_back(
            {F.Garde(i).Genre, [&F, i](double X) { return F.ArgumentGarde(i, X); },
             [&F, i](double X) { return F.SondeArgument(i, X); },
             [&F, i](double X, double N) { return F.ValeurForcee(i, X, N); },
             [&F, i](double X, double N) { return F.DeriveeForcee(i, X, N); },
             F.Garde(i).Argument->Nature == TNatureNoeud::Variable});
    }
    numerique.SondeValeur = [&F](double X) { return F.SondeValeur(X); };
    numerique.SondeDerivee = [&F](double X) { return F.SondeDerivee(X); };
    numerique.ParLimites = [&F](double X) { return NombreDeriveParLimites(F, X); };
    numerique.Code = [&F](double X) {
        double valeur = 0;
        std::uint8_t code = 0;
        F.Valeurs(std::span<const double>(&X, 1), std::span<double>(&valeur, 1),
                  std::span<std::uint8_t>(&code, 1));
        return code;
    };
    numerique.Formule = &F;
    return numerique;
}

TEtude Etudie(const TFonctionEtudiee& F, double A, double B) {
    return Etudie(NumeriqueDe(F), A, B);
}

namespace {

// The ends of the window that stand for -∞ or +∞: the intervals reaching them are open there,
// and the tables write them -∞ and +∞ with the limits of f, nothing in the other rows.
void PoseInfinis(TEtude& E, const TFenetreEtude& W) {
    for (std::vector<TIntervalle>* liste : {&E.Indefinie, &E.Domaine, &E.ZerosIntervalles}) {
        for (TIntervalle& i : *liste) {
            if (W.InfiniA && i.De.Valeur == W.A) {
                i.De = FormeInfinie(true);
                i.DeInclus = false;
            }
            if (W.InfiniB && i.A.Valeur == W.B) {
                i.A = FormeInfinie(false);
                i.AInclus = false;
            }
        }
    }
    for (TTableau* tableau : {&E.Signes, &E.Variations}) {
        if (tableau->Abscisses.empty()) {
            continue;
        }
        for (const bool debut : {true, false}) {
            const std::optional<TForme>& limite = debut ? W.InfiniA : W.InfiniB;
            TForme& x = debut ? tableau->Abscisses.front() : tableau->Abscisses.back();
            if (!limite || x.Valeur != (debut ? W.A : W.B)) {
                continue;
            }
            x = FormeInfinie(debut);
            for (TLigneTableau& ligne : tableau->Lignes) {
                TCellule& c = debut ? ligne.Cellules.front() : ligne.Cellules.back();
                const bool valeur = c.Genre == TGenreCellule::Valeur;
                c = TCellule{};
                if (valeur) {
                    c.Genre = TGenreCellule::Valeur;
                    c.Valeur = *limite;
                }
            }
        }
    }
    if (W.InfiniA) {
        E.A = -HUGE_VAL;
    }
    if (W.InfiniB) {
        E.B = HUGE_VAL;
    }
}

} // namespace

TEtude EtudieFenetre(const TFonctionNumerique& F, const TFenetreEtude& W) {
    TEtude etude;
    etude.A = W.A;
    etude.B = W.B;
    if (W.A < W.B && std::isfinite(W.A) && std::isfinite(W.B)) {
        TAnalyse(F, etude, W).Execute();
        PoseInfinis(etude, W);
    }
    return etude;
}

TEtude Etudie(const TFonctionNumerique& F, double A, double B) {
    if (A < B && (std::isinf(A) || std::isinf(B))) {
        return EtudieVersInfini(F, A, B);
    }
    TFenetreEtude fenetre;
    fenetre.A = A;
    fenetre.B = B;
    return EtudieFenetre(F, fenetre);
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
