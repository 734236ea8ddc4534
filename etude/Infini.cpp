#include "etude/Infini.h"

#include "etude/Fonction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

namespace {

using TOpt = std::optional<double>;

constexpr double Epsilon = std::numeric_limits<double>::epsilon();
// Samples of a decade of a window beyond its central part, of the search beyond the window,
// and of the sequence a limit at infinity is read from.
constexpr int ParDecadeFenetre = 500;
constexpr int ParDecadeExploration = 50;
constexpr int ParDecadeLimite = 2;
// Where the sequence of a limit at infinity stops.
constexpr double XLimiteMax = 1E300;
// A value this large, still growing, is taken for an infinite limit.
constexpr double Enorme = 1E100;
// Decades a study on a half-line or on ℝ is searched through, from R = 10.
constexpr int DecadesMax = 15;

// f (and f') at abscissae, through the block evaluation of the formula when there is one: a
// value with its code, 0 where f is defined and finite.
struct TValeursEn {
    std::vector<double> V, D;
    std::vector<std::uint8_t> CV, CD;
};

std::uint8_t CodeDe(const TFonctionNumerique& F, double X) {
    const std::uint8_t code = F.Code ? F.Code(X) : 0;
    return code != 0 ? code : static_cast<std::uint8_t>(CalculOperationInvalide);
}

TValeursEn ValeursEn(const TFonctionNumerique& F, std::span<const double> X, bool Derivees) {
    const std::size_t n = X.size();
    TValeursEn r;
    r.V.assign(n, 0);
    r.CV.assign(n, 0);
    if (Derivees) {
        r.D.assign(n, 0);
        r.CD.assign(n, 0);
    }
    if (F.Formule != nullptr) {
        if (Derivees) {
            F.Formule->ValeursEtDerivees(X, r.V, r.CV, r.D, r.CD);
        } else {
            F.Formule->Valeurs(X, r.V, r.CV);
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (r.CV[i] == 0 && !std::isfinite(r.V[i])) {
                r.CV[i] = CalculDepassement;
            }
            if (Derivees && r.CD[i] == 0 && !std::isfinite(r.D[i])) {
                r.CD[i] = CalculDepassement;
            }
        }
        return r;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const TOpt v = F.Valeur(X[i]);
        if (v && std::isfinite(*v)) {
            r.V[i] = *v;
        } else {
            r.CV[i] = CodeDe(F, X[i]);
        }
        if (!Derivees) {
            continue;
        }
        const TOpt d = r.CV[i] == 0 ? F.Derivee(X[i]) : std::nullopt;
        if (d && std::isfinite(*d)) {
            r.D[i] = *d;
        } else {
            r.CD[i] = r.CV[i] != 0 ? r.CV[i] : static_cast<std::uint8_t>(CalculOperationInvalide);
        }
    }
    return r;
}

// Depuis·10^(k/ParDecade) for k = 0, 1, … while the magnitude stays within Jusqua, then Jusqua.
std::vector<double> Decades(double Depuis, double Jusqua, int ParDecade) {
    std::vector<double> x;
    const double fin = std::abs(Jusqua);
    for (int k = 0;; ++k) {
        const double v = Depuis * std::pow(10.0, static_cast<double>(k) / ParDecade);
        if (!(std::abs(v) < fin)) {
            break;
        }
        x.push_back(v);
    }
    x.push_back(Jusqua);
    return x;
}

std::int8_t Signe(double V) {
    return V > 0 ? 1 : V < 0 ? -1 : 0;
}

// The sign of V, a value of f (or f') at X, where it is beyond its own rounding; 0 otherwise.
std::int8_t SigneSur(const std::function<TSondage(double)>& Sonde, double X, double V) {
    if (!Sonde) {
        return Signe(V);
    }
    const TSondage s = Sonde(X);
    if (!s.Definie) {
        return Signe(V);
    }
    return std::abs(s.Valeur) > 4 * s.Erreur ? Signe(s.Valeur) : s.Valeur == 0 ? s.Signe : 0;
}

} // namespace

std::optional<double> Horizon(const TFonctionNumerique& F, double Depuis, int Cote) {
    if (F.Formule == nullptr && !F.Code) {
        return std::nullopt;
    }
    const double depart = Cote * std::max(1.0, std::abs(Depuis));
    const std::vector<double> x = Decades(depart, Cote * RayonMaxInfini, ParDecadeExploration);
    const TValeursEn v = ValeursEn(F, x, true);
    auto deborde = [&](std::uint8_t CV, std::uint8_t CD) {
        return CV == CalculDepassement || (CV == 0 && CD == CalculDepassement);
    };
    bool defini = false;
    for (std::size_t j = 0; j < x.size(); ++j) {
        if (deborde(v.CV[j], v.CD[j])) {
            if (!defini) {
                continue;
            }
            // The last double before the overflow.
            double dedans = x[j - 1], dehors = x[j];
            for (int i = 0; i < 1200; ++i) {
                const double milieu = std::midpoint(dedans, dehors);
                if (milieu == dedans || milieu == dehors) {
                    break;
                }
                const std::array<double, 1> m{milieu};
                const TValeursEn w = ValeursEn(F, m, true);
                (deborde(w.CV[0], w.CD[0]) ? dehors : dedans) = milieu;
            }
            return dedans;
        }
        defini = defini || v.CV[j] == 0;
    }
    return std::nullopt;
}

std::optional<double> ChangementAuDela(const TFonctionNumerique& F, double Depuis, double Jusqua) {
    if (Depuis == 0 || !(std::abs(Jusqua) > std::abs(Depuis))) {
        return std::nullopt;
    }
    const std::vector<double> x = Decades(Depuis, Jusqua, ParDecadeExploration);
    const TValeursEn v = ValeursEn(F, x, true);
    bool defini = v.CV[0] == 0;
    std::int8_t sf = 0, sd = 0;
    for (std::size_t j = 0; j < x.size(); ++j) {
        if ((v.CV[j] == 0) != defini) {
            return x[j];
        }
        if (!defini) {
            continue;
        }
        std::int8_t s = Signe(v.V[j]);
        if (s != sf) {
            s = SigneSur(F.SondeValeur, x[j], v.V[j]);
        }
        if (s != 0 && sf != 0 && s != sf) {
            return x[j];
        }
        sf = s != 0 ? s : sf;
        if (v.CD[j] != 0) {
            continue;
        }
        std::int8_t t = Signe(v.D[j]);
        if (t != sd) {
            t = SigneSur(F.SondeDerivee, x[j], v.D[j]);
        }
        if (t != 0 && sd != 0 && t != sd) {
            return x[j];
        }
        sd = t != 0 ? t : sd;
    }
    return std::nullopt;
}

TForme LimiteInfinie(const TFonctionNumerique& F, double Depuis) {
    const double cote = Depuis < 0 ? -1 : 1;
    const std::vector<double> x =
        Decades(Depuis, cote * std::max(XLimiteMax, std::abs(Depuis)), ParDecadeLimite);
    const TValeursEn v = ValeursEn(F, x, false);
    // Up to the first point where f is undefined (beyond the domain, or overflowing), or where
    // its rounding is no longer small beside it: LN(1+1/x)·x is 0 in doubles from 1E16 on.
    std::vector<double> y, t, erreur;
    for (std::size_t j = 0; j < x.size(); ++j) {
        if (v.CV[j] != 0) {
            break;
        }
        double e = 4 * Epsilon * std::abs(v.V[j]);
        if (F.SondeValeur) {
            const TSondage s = F.SondeValeur(x[j]);
            if (s.Definie) {
                if (s.Erreur > 1E-6 * std::max(1.0, std::abs(s.Valeur)) && !y.empty()) {
                    break;
                }
                e = std::max(e, 4 * s.Erreur);
            }
        }
        y.push_back(v.V[j]);
        t.push_back(std::log(std::abs(x[j])));
        erreur.push_back(e);
    }
    const std::size_t n = y.size();
    if (n == 0) {
        return FormeDe(std::numeric_limits<double>::quiet_NaN());
    }
    const double dernier = y[n - 1];
    // Past the doubles, or far beyond anything of the start and still growing.
    if (std::abs(dernier) >= Enorme && (n < 2 || std::abs(dernier) >= std::abs(y[n - 2]))) {
        return FormeInfinie(dernier < 0);
    }
    if (n < 2) {
        return FormeDe(dernier);
    }
    const std::size_t debut = n >= 12 ? n - n / 3 : 0;
    const std::vector<double>& bruit = erreur;
    // The changes of the tail beyond rounding, and how often their sign changes.
    int changements = 0;
    std::int8_t sens = 0;
    std::size_t derniereVariation = debut; // the last change beyond rounding
    double premiereVariation = 0, avantDerniereVariation = 0;
    std::size_t premierIndice = 0;
    for (std::size_t j = debut + 1; j < n; ++j) {
        const double d = y[j] - y[j - 1];
        if (std::abs(d) <= bruit[j] + bruit[j - 1]) {
            continue;
        }
        if (premierIndice == 0) {
            premierIndice = j;
            premiereVariation = d;
        }
        if (sens != 0 && Signe(d) != sens) {
            ++changements;
        }
        sens = Signe(d);
        if (derniereVariation > debut) {
            avantDerniereVariation = y[derniereVariation] - y[derniereVariation - 1];
        }
        derniereVariation = j;
    }
    const double echelle = std::max(1.0, std::abs(dernier));
    if (changements >= 3) {
        // Oscillations that die out settle; others have no limit.
        const std::size_t quart = n - std::max<std::size_t>(2, (n - debut) / 2);
        const auto [bas, haut] =
            std::minmax_element(y.begin() + static_cast<std::ptrdiff_t>(quart), y.end());
        if (*haut - *bas <= 1E-6 * echelle) {
            return FormeLimite(std::midpoint(*bas, *haut), *haut - *bas);
        }
        return FormeSansLimite();
    }
    const double tolerance0 = std::max(bruit[n - 1], 4 * Epsilon * echelle);
    if (premierIndice == 0 || derniereVariation + 4 < n) {
        // Constant within rounding over the whole tail, or from some point on.
        return FormeLimite(dernier, tolerance0);
    }
    const double d1 = std::abs(premiereVariation);
    const double d2 = std::abs(y[derniereVariation] - y[derniereVariation - 1]);
    // The changes shrink like t^-p (t = ln|x|): their sum diverges for p <= 1 (LN(x), even
    // LN(LN(x))) and converges beyond.
    const double rapportT = t[derniereVariation] / t[premierIndice];
    const double p = derniereVariation > premierIndice && rapportT > 1
                         ? -std::log(d2 / d1) / std::log(rapportT)
                         : 0.0;
    if (p <= 1.25) {
        return FormeInfinie(sens < 0);
    }
    // What the sum still adds after the last value: geometric where the changes fall by a
    // constant ratio, as a power of t otherwise.
    const double d0 = std::abs(avantDerniereVariation);
    const double r = d0 > 0 ? d2 / d0 : 0.5;
    const double pas = std::log(10.0) / ParDecadeLimite;
    const double reste = r < 0.9 ? d2 * r / (1 - r) : d2 * t[n - 1] / ((p - 1) * pas);
    return FormeLimite(dernier + sens * reste, std::max(2 * reste, tolerance0));
}

namespace {

// Every abscissa the study shows: points, ends of intervals, columns of the tables.
std::vector<double> Remarquables(const TEtude& E) {
    std::vector<double> x;
    auto ajoute = [&x](const TForme& F) {
        if (std::isfinite(F.Valeur)) {
            x.push_back(F.Valeur);
        }
    };
    for (const std::vector<TForme>* liste :
         {&E.Zeros, &E.Isolees, &E.Interdites, &E.Signes.Abscisses, &E.Variations.Abscisses}) {
        for (const TForme& f : *liste) {
            ajoute(f);
        }
    }
    for (const TExtremum& e : E.Extremums) {
        ajoute(e.X);
    }
    for (const TDiscontinuite& d : E.Discontinuites) {
        ajoute(d.X);
    }
    for (const std::vector<TIntervalle>* liste : {&E.ZerosIntervalles, &E.Indefinie, &E.Domaine}) {
        for (const TIntervalle& i : *liste) {
            ajoute(i.De);
            ajoute(i.A);
        }
    }
    return x;
}

// The first pass of a window: evenly spaced on its central part, then by decades beyond.
std::vector<double> EchantillonsFenetre(double A, double B, double CentreA, double CentreB) {
    std::vector<double> x;
    for (double v : Decades(-CentreA, -A, ParDecadeFenetre)) {
        if (-v < CentreA) {
            x.push_back(-v);
        }
    }
    std::reverse(x.begin(), x.end());
    const int n = IntervallesEchantillon;
    for (int i = 0; i <= n; ++i) {
        x.push_back(i == n ? CentreB : std::lerp(CentreA, CentreB, static_cast<double>(i) / n));
    }
    for (double v : Decades(CentreB, B, ParDecadeFenetre)) {
        if (v > CentreB) {
            x.push_back(v);
        }
    }
    x.erase(std::unique(x.begin(), x.end()), x.end());
    return x;
}

} // namespace

TEtude EtudieVersInfini(const TFonctionNumerique& F, double A, double B) {
    const bool infiniA = std::isinf(A), infiniB = std::isinf(B);
    // The first window holds the finite end.
    int k0 = 1;
    const double borne = std::max(infiniA ? 0.0 : std::abs(A), infiniB ? 0.0 : std::abs(B));
    while (std::pow(10.0, k0) <= borne && k0 < 300) {
        ++k0;
    }
    const int kMax = std::max(DecadesMax, k0);
    const std::optional<double> horizonA =
        infiniA ? Horizon(F, infiniB ? 1.0 : std::min(-1.0, B), -1) : std::nullopt;
    const std::optional<double> horizonB =
        infiniB ? Horizon(F, infiniA ? 1.0 : std::max(1.0, A), 1) : std::nullopt;
    const double r0 = std::pow(10.0, k0);
    double centreA = infiniA ? -r0 : A, centreB = infiniB ? r0 : B;
    if (horizonA) {
        centreA = std::max(centreA, *horizonA);
    }
    if (horizonB) {
        centreB = std::min(centreB, *horizonB);
    }
    if (!(centreA < centreB)) {
        // f overflows right beside the finite end: the part where it computes.
        centreA = infiniA ? std::min(centreA, centreB - 1) : centreA;
        centreB = infiniB ? std::max(centreB, centreA + 1) : centreB;
    }
    TEtude etude;
    std::pair<double, double> bouts;
    for (int k = k0;;) {
        const double r = std::pow(10.0, k);
        TFenetreEtude fenetre;
        fenetre.A = infiniA ? std::max(-r, horizonA.value_or(-HUGE_VAL)) : A;
        fenetre.B = infiniB ? std::min(r, horizonB.value_or(HUGE_VAL)) : B;
        fenetre.A = std::min(fenetre.A, centreA);
        fenetre.B = std::max(fenetre.B, centreB);
        fenetre.Echantillons = EchantillonsFenetre(fenetre.A, fenetre.B, centreA, centreB);
        // The limits are read once the window is settled.
        if (infiniA) {
            fenetre.InfiniA = FormeSansLimite();
        }
        if (infiniB) {
            fenetre.InfiniB = FormeSansLimite();
        }
        etude = EtudieFenetre(F, fenetre);
        bouts = {fenetre.A, fenetre.B};
        if (etude.Oscillations || k >= kMax) {
            break;
        }
        // Something beyond the window, where f is sampled by decades up to RayonMaxInfini.
        int suivant = k + 1;
        bool nouveau = false;
        for (const bool droite : {false, true}) {
            if (!(droite ? infiniB : infiniA)) {
                continue;
            }
            const double bout = droite ? fenetre.B : fenetre.A;
            if (std::abs(bout) < r) {
                continue; // stopped at the overflow of f
            }
            const std::optional<double>& horizon = droite ? horizonB : horizonA;
            const double jusqua = horizon ? *horizon : (droite ? 1 : -1) * RayonMaxInfini;
            if (const std::optional<double> c = ChangementAuDela(F, bout, jusqua)) {
                nouveau = true;
                suivant =
                    std::max(suivant, static_cast<int>(std::floor(std::log10(std::abs(*c)))) + 1);
            }
        }
        // Something in the last decade of the window.
        for (const double x : Remarquables(etude)) {
            const bool fini = (!infiniA && x == A) || (!infiniB && x == B);
            if (!fini && ((infiniB && x > r / 10) || (infiniA && x < -r / 10))) {
                nouveau = true;
            }
        }
        if (!nouveau) {
            break;
        }
        k = std::min(suivant, kMax);
    }
    // The limits at the ends at infinity, in the cells of the variations that stand there.
    TTableau& variations = etude.Variations;
    if (etude.Oscillations || variations.Abscisses.empty()) {
        return etude;
    }
    for (const bool debut : {true, false}) {
        const TForme& x = debut ? variations.Abscisses.front() : variations.Abscisses.back();
        if (x.Genre != TGenreForme::Infini) {
            continue;
        }
        const TForme limite = LimiteInfinie(F, debut ? bouts.first : bouts.second);
        for (TLigneTableau& ligne : variations.Lignes) {
            TCellule& c = debut ? ligne.Cellules.front() : ligne.Cellules.back();
            if (c.Genre == TGenreCellule::Valeur) {
                c.Valeur = limite;
            }
        }
    }
    return etude;
}
