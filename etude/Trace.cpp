#include "etude/Trace.h"

#include "engine/Entier.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Evaluations allowed between two adjacent columns, and over the whole curve per column: a
// function that never settles (HASARD, SIN(1/X) near 0) is then drawn joined, column by column.
constexpr int BudgetIntervalle = 512;
constexpr int BudgetParColonne = 64;
// Largest share of an interval's rise one half may take for the interval to be continuous.
constexpr double PartRegulier = 0.75;
// Radius of a jump's mark, beyond which a value counts as another one (pixels).
constexpr double ToleranceValeurPixels = 0.5;

using TValeur = std::optional<double>;

// The number with the fewest significant decimal digits in [u, v] (u <= v): where a jump found
// by bisection most likely lies (1 for ENT(X), 0.5 for ARRONDI(X)).
double PlusSimple(double u, double v) {
    if (u <= 0.0 && 0.0 <= v) {
        return 0.0;
    }
    if (v < 0.0) {
        return -PlusSimple(-v, -u);
    }
    const int Haut = EntierBorne<int>(std::floor(std::log10(v)));
    for (int k = Haut; k > Haut - 40; --k) {
        double c = 0.0;
        if (k >= 0) {
            const double p = std::pow(10.0, k);
            c = std::ceil(u / p) * p;
        } else {
            // Divided by an exact power of ten: the double nearest to the decimal.
            const double q = std::pow(10.0, -k);
            c = std::ceil(u * q) / q;
        }
        if (u <= c && c <= v) {
            return c;
        }
    }
    return u + (v - u) / 2.0;
}

class TEchantillonneur {
public:
    TEchantillonneur(const TValeursCourbe& F, const TCadreTrace& Cadre, TTraceCourbe& Trace)
        : FF(F), FCadre(Cadre), FTrace(Trace), FPas((Cadre.Xmax - Cadre.Xmin) / Cadre.Colonnes),
          FLargeurSaut(LargeurSautColonnes * FPas),
          FMarge((SeuilSautPixels + 1.0) / Cadre.PixelsParUnite),
          FBudgetTotal(static_cast<long>(BudgetParColonne) * Cadre.Colonnes + 4096) {
        FEchantillons.reserve(static_cast<std::size_t>(Cadre.Colonnes) + 2);
    }

    void Parcourt() {
        // The samples first, in one run, then the pieces between them.
        std::vector<double> Abscisses;
        Abscisses.reserve(static_cast<std::size_t>(FCadre.Colonnes) + 2);
        double x = FCadre.Xmin;
        Abscisses.push_back(x);
        while (x + FPas < FCadre.Xmax && x + FPas > x) {
            x += FPas;
            Abscisses.push_back(x);
        }
        std::vector<double> Valeurs(Abscisses.size());
        std::vector<std::uint8_t> Codes(Abscisses.size());
        FF(Abscisses, Valeurs, Codes);
        FEvaluationsTotal += static_cast<long>(Abscisses.size());
        for (std::size_t k = 0; k < Abscisses.size(); ++k) {
            const bool Defini = Codes[k] == 0;
            FEchantillons.push_back({Abscisses[k], Defini ? Valeurs[k] : 0.0, Defini});
        }
        for (std::size_t k = 0; k + 1 < FEchantillons.size(); ++k) {
            const TEchantillon& e0 = FEchantillons[k];
            const TEchantillon& e1 = FEchantillons[k + 1];
            FEvaluationsIntervalle = 0;
            if (e0.Defini && e1.Defini && Montee(e0.Y, e1.Y) <= SeuilSautPixels) {
                Joint(e0.X, e0.Y, e1.X, e1.Y);
            } else {
                Intervalle(e0.X, e0.Valeur(), e1.X, e1.Valeur());
            }
        }
    }

private:
    TValeur Evalue(double x) {
        ++FEvaluationsIntervalle;
        ++FEvaluationsTotal;
        double y = 0.0;
        std::uint8_t Code = 0;
        FF({&x, 1}, {&y, 1}, {&Code, 1});
        return Code == 0 ? TValeur(y) : std::nullopt;
    }

    bool BudgetEpuise() const {
        return FEvaluationsIntervalle > BudgetIntervalle || FEvaluationsTotal > FBudgetTotal;
    }

    // Rise in pixels, with both values held a little beyond the frame: two values off the same
    // edge rise by nothing, a crossing rises by about the frame's height at most, and a jump
    // from just outside onto the edge is still examined.
    double Montee(double ya, double yb) const {
        const double Bas = FCadre.Ymin - FMarge;
        const double Haut = FCadre.Ymax + FMarge;
        return std::abs(std::clamp(yb, Bas, Haut) - std::clamp(ya, Bas, Haut)) *
               FCadre.PixelsParUnite;
    }

    // Whether f rises from fa through fm to fb the way a continuous curve does at this scale:
    // in one direction, each half taking at most three quarters of the rise. A jump keeps its
    // whole height in one half however narrow the interval; a steep but continuous stretch,
    // once the interval is about its width, shares its rise between the halves.
    bool Regulier(double fa, double fm, double fb) const {
        const double r = Montee(fa, fb);
        const double r1 = Montee(fa, fm);
        const double r2 = Montee(fm, fb);
        return r1 + r2 <= r + 0.5 && std::max(r1, r2) <= PartRegulier * r;
    }

    bool DansLeCadre(double y) const { return FCadre.Ymin <= y && y <= FCadre.Ymax; }

    // The point a is done (the current end of the curve when fa is defined); b is done after.
    void Intervalle(double a, TValeur fa, double b, TValeur fb) {
        if (!fa && !fb) {
            Coupe();
            return;
        }
        const double m = a + (b - a) / 2.0;
        const bool Minimal = b - a < FLargeurSaut || m <= a || m >= b;
        if (fa && fb) {
            if (Montee(*fa, *fb) < 1.0 || (BudgetEpuise() && !Minimal)) {
                Joint(a, *fa, b, *fb);
            } else if (Minimal) {
                Saut(a, *fa, b, *fb);
            } else {
                const TValeur fm = Evalue(m);
                if (fm && Regulier(*fa, *fm, *fb)) {
                    Joint(a, *fa, m, *fm);
                    Joint(m, *fm, b, *fb);
                } else {
                    Intervalle(a, fa, m, fm);
                    Intervalle(m, fm, b, fb);
                }
            }
            return;
        }
        if (Minimal) {
            Bord(a, fa, b, fb);
        } else if (BudgetEpuise()) {
            Coupe();
        } else {
            const TValeur fm = Evalue(m);
            Intervalle(a, fa, m, fm);
            Intervalle(m, fm, b, fb);
        }
    }

    // f jumps within [u, v], narrower than the jump width: the curve breaks, and each end inside
    // the frame gets its mark, filled where f at the jump takes that end's value.
    void Saut(double u, double fu, double v, double fv) {
        Coupe();
        const double c = PlusSimple(u, v);
        const TValeur fc = c == u ? TValeur(fu) : c == v ? TValeur(fv) : Evalue(c);
        bool GauchePleine = false;
        bool DroitePleine = false;
        const double Tolerance = ToleranceValeurPixels / FCadre.PixelsParUnite;
        if (fc) {
            const double Dg = std::abs(*fc - fu);
            const double Dd = std::abs(*fc - fv);
            if (std::min(Dg, Dd) <= Tolerance) {
                GauchePleine = Dg <= Dd;
                DroitePleine = !GauchePleine;
            } else if (DansLeCadre(*fc)) {
                // A value of its own at the jump, apart from both ends.
                FTrace.Marques.push_back({c, *fc, true});
            }
        }
        if (DansLeCadre(fu)) {
            FTrace.Marques.push_back({c, fu, GauchePleine});
        }
        if (DansLeCadre(fv)) {
            FTrace.Marques.push_back({c, fv, DroitePleine});
        }
    }

    // f becomes defined or undefined within [a, b], narrower than the jump width: the curve
    // ends (or starts) at the simplest abscissa there where f is defined and joins on.
    void Bord(double a, TValeur fa, double b, TValeur fb) {
        const double c = PlusSimple(a, b);
        if (fa) {
            if (c > a) {
                const TValeur fc = Evalue(c);
                if (fc && Montee(*fa, *fc) < 1.0) {
                    Joint(a, *fa, c, *fc);
                }
            }
            Coupe();
            return;
        }
        Coupe();
        if (c < b) {
            const TValeur fc = Evalue(c);
            if (fc && Montee(*fc, *fb) < 1.0) {
                Joint(c, *fc, b, *fb);
            }
        }
    }

    void Coupe() { FCoupe = true; }

    // The segment from (x0, y0) to (x1, y1), cut at Ymin and Ymax; it continues the current
    // piece when it starts where that piece ends.
    void Joint(double x0, double y0, double x1, double y1) {
        const double Ymin = FCadre.Ymin;
        const double Ymax = FCadre.Ymax;
        if ((y0 < Ymin && y1 < Ymin) || (y0 > Ymax && y1 > Ymax)) {
            Coupe();
            return;
        }
        const auto Coupure = [&](double y) -> TPointCourbe {
            // y is the value of an end outside the frame: where the segment crosses that edge.
            const double Limite = y < Ymin ? Ymin : Ymax;
            const double t = std::clamp((Limite - y0) / (y1 - y0), 0.0, 1.0);
            return {x0 + t * (x1 - x0), Limite};
        };
        const TPointCourbe Debut = DansLeCadre(y0) ? TPointCourbe{x0, y0} : Coupure(y0);
        const TPointCourbe Fin = DansLeCadre(y1) ? TPointCourbe{x1, y1} : Coupure(y1);
        auto& Morceaux = FTrace.Morceaux;
        const bool Suite = !FCoupe && !Morceaux.empty() && Morceaux.back().back().X == Debut.X &&
                           Morceaux.back().back().Y == Debut.Y;
        if (!Suite) {
            Morceaux.emplace_back();
            if (Morceaux.size() == 1) {
                Morceaux.back().reserve(static_cast<std::size_t>(FCadre.Colonnes) + 2);
            }
            Morceaux.back().push_back(Debut);
        }
        std::vector<TPointCourbe>& Morceau = Morceaux.back();
        // The bisection adds vertices a fraction of a pixel apart: one within half a pixel of
        // the vertex before the last replaces the last instead (the same pixels drawn).
        if (Suite && Morceau.size() >= 2) {
            const TPointCourbe& Ancre = Morceau[Morceau.size() - 2];
            if (std::abs(Fin.X - Ancre.X) < 0.5 * FPas &&
                std::abs(Fin.Y - Ancre.Y) * FCadre.PixelsParUnite < 0.5) {
                Morceau.back() = Fin;
                FCoupe = !DansLeCadre(y1);
                return;
            }
        }
        Morceau.push_back(Fin);
        FCoupe = !DansLeCadre(y1); // the curve left the frame
    }

    const TValeursCourbe& FF;
    const TCadreTrace& FCadre;
    TTraceCourbe& FTrace;
    const double FPas;
    const double FLargeurSaut;
    const double FMarge;
    const long FBudgetTotal;
    int FEvaluationsIntervalle = 0;
    long FEvaluationsTotal = 0;
    bool FCoupe = true;
    struct TEchantillon {
        double X;
        double Y;
        bool Defini;
        TValeur Valeur() const { return Defini ? TValeur(Y) : std::nullopt; }
    };
    std::vector<TEchantillon> FEchantillons;
};

} // namespace

TTraceCourbe EchantillonneCourbe(const TFonctionCourbe& F, const TCadreTrace& Cadre) {
    return EchantillonneCourbe(
        [&F](std::span<const double> X, std::span<double> Y, std::span<std::uint8_t> Codes) {
            for (std::size_t k = 0; k < X.size(); ++k)
                Codes[k] = F(X[k], Y[k]) ? 0 : 1;
        },
        Cadre);
}

TTraceCourbe EchantillonneCourbe(const TValeursCourbe& F, const TCadreTrace& Cadre) {
    TTraceCourbe Trace;
    if (Cadre.Colonnes <= 0 || !(Cadre.Xmax > Cadre.Xmin) || !(Cadre.Ymax > Cadre.Ymin) ||
        !(Cadre.PixelsParUnite > 0.0)) {
        return Trace;
    }
    TEchantillonneur(F, Cadre, Trace).Parcourt();
    return Trace;
}
