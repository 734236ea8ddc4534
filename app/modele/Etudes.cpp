/*
 * Computes and remembers what is shown about the model's functions: written derivative, study,
 * relative position, intersections, notable points and the values at M. Each request builds a key
 * that holds the model's revision, and a result is computed again only when no kept key matches.
 * Intersections and Points draw on the exact studies while the model is at rest, but on sampled
 * roots refined by bisection while it is in motion. The counters go up inside the computations, so
 * they count work done and not requests.
 */
#include "app/modele/Etudes.h"

#include "etude/DeriveeEcrite.h"
#include "etude/Etude.h"
#include "etude/Facteurs.h"

#include "platform/Cp1252Utf8.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Results of each kind kept at a time.
constexpr std::size_t TailleCache = 8;
// Halvings of a sample interval around a sign change: far below a pixel.
constexpr int Dichotomies = 40;

using TValeur = std::function<std::optional<double>(double)>;

// The abscissa of a sign change of h in [a ; b] (h(a) and h(b) of opposite signs), by bisection;
// nothing when h fails inside or the change is a jump rather than a root (|h| does not shrink).
std::optional<double> Racine(const TValeur& h, double a, double ha, double b) {
    // Kept before the loop overwrites ha, because the final test measures the shrinking against
    // the starting height.
    const double depart = std::fabs(ha);
    for (int i = 0; i < Dichotomies; ++i) {
        const double m = 0.5 * (a + b);
        const std::optional<double> hm = h(m);
        if (!hm) {
            return std::nullopt;
        }
        if (*hm == 0) {
            return m;
        }
        // Keeps h(a) on the side of the starting sign and b on the other, so the sign change stays
        // between them.
        if ((*hm < 0) == (ha < 0)) {
            a = m;
            ha = *hm;
        } else {
            b = m;
        }
    }
    const double x = 0.5 * (a + b);
    const std::optional<double> hx = h(x);
    // For 1/x the bisection closes in on 0 while |h| grows, so the jump is refused here. Written
    // as a negation so that a NaN is refused as well.
    if (!hx || !(std::fabs(*hx) <= std::max(depart, 1.0) * 1E-6)) {
        return std::nullopt;
    }
    return x;
}

// The roots of h on [De ; Fin] from N + 1 samples: each sample where h is 0, and each sign
// change between two defined samples that a bisection narrows to a root.
std::vector<double> RacinesEchantillonnees(const TValeur& h, double De, double Fin, int N) {
    std::vector<double> racines;
    std::optional<double> precedente;
    double xPrecedent = De;
    for (int i = 0; i <= N; ++i) {
        // The last sample is Fin itself, so rounding can't place it just short of or past the
        // bound.
        const double x = i == N ? Fin : De + (Fin - De) * i / N;
        const std::optional<double> v = h(x);
        if (v && *v == 0) {
            // A root that falls on a sample is recorded here only. With samples 1, 0, -1, the test
            // that the previous value is not 0 keeps the pair 0, -1 from giving the same root
            // again.
            racines.push_back(x);
        } else if (v && precedente && *precedente != 0 && (*v < 0) != (*precedente < 0)) {
            if (const std::optional<double> r = Racine(h, xPrecedent, *precedente, x)) {
                racines.push_back(*r);
            }
        }
        // An undefined sample empties precedente, so no bisection is tried across a gap in the
        // domain.
        precedente = v;
        xPrecedent = x;
    }
    return racines;
}

} // namespace

// An empty text stands for a derivative that can't be written legibly; the formula itself comes in
// Windows-1252 and is converted.
std::string TexteDeriveeEcrite(const TFonctionCompilee& F, char Separateur) {
    const TDeriveeEcrite derivee = EcritDerivee(F.Arbre(), F.X(), F.Table(), Separateur);
    switch (derivee.Genre) {
    case TGenreDeriveeEcrite::Formule:
        return Cp1252VersUtf8(derivee.Texte);
    case TGenreDeriveeEcrite::NonDerivable:
        return "non d\xC3\xA9rivable";
    case TGenreDeriveeEcrite::Illisible:
        break;
    }
    return {};
}

TServiceEtudes::TServiceEtudes(const TModele& modele) : FModele(modele) {}

// Only the last text is kept. The reference is to that member, so a call with another key changes
// what an earlier caller still refers to; copy the text to keep it.
const std::string& TServiceEtudes::Derivee(TIdFonction id, char separateur) {
    const TCleDerivee cle{FModele.Revision(), id, separateur};
    if (!(cle == FCleDerivee)) {
        FCleDerivee = cle;
        const TFonctionCompilee* f = Compilee(id);
        FDerivee = f != nullptr ? TexteDeriveeEcrite(*f, separateur) : std::string();
    }
    return FDerivee;
}

// Null both for an unknown function and for one without a compiled formula. The pointer is
// borrowed from the model, which must keep that formula while it is used.
const TFonctionCompilee* TServiceEtudes::Compilee(TIdFonction id) const {
    const TFonction* fonction = FModele.Fonction(id);
    return fonction != nullptr ? fonction->Compilee.get() : nullptr;
}

// Looks the key up, or runs calcule at once and stores its result. The shared pointer lets a
// caller go on using a result after its entry has been dropped.
template <class T, class Calcul>
std::shared_ptr<const T> TServiceEtudes::Cherche(TCache<T>& cache, const TCle& cle,
                                                 Calcul&& calcule) {
    const auto trouvee = std::find_if(cache.begin(), cache.end(),
                                      [&cle](const TEntree<T>& e) { return e.Cle == cle; });
    if (trouvee != cache.end()) {
        return trouvee->Valeur;
    }
    // Results of another revision are stale for good.
    std::erase_if(cache, [&cle](const TEntree<T>& e) { return e.Cle.Revision != cle.Revision; });
    // The entry dropped is the first one stored, not the least used: a hit moves nothing. With
    // eight entries held, a ninth pushes out the first.
    if (cache.size() >= TailleCache) {
        cache.erase(cache.begin());
    }
    cache.push_back({cle, std::make_shared<const T>(calcule())});
    return cache.back().Valeur;
}

// Null without a compiled function or when de is not below a; the negated comparison also catches
// a NaN bound.
std::shared_ptr<const TEtude> TServiceEtudes::Etude(TIdFonction id, double de, double a) {
    const TFonctionCompilee* f = Compilee(id);
    if (f == nullptr || !(de < a)) {
        return nullptr;
    }
    return Cherche(FCacheEtudes, {FModele.Revision(), id, 0, de, a}, [&] {
        ++FEtudes;
        TEtude etude = Etudie(f->Etudiee(), de, a);
        // One row per factor of a product or a quotient in the tableau de signes.
        if (!f->Facteurs().empty() && etude.Definie && !etude.Oscillations) {
            std::vector<TEtude> etudes;
            // The rows below hold pointers into this vector, so all the studies are pushed before
            // any address is taken; growing it afterwards would leave those pointers dangling.
            etudes.reserve(f->Facteurs().size());
            std::vector<TLigneFacteur> lignes;
            for (const TFonctionCompilee::TFacteur& facteur : f->Facteurs()) {
                etudes.push_back(Etudie(*facteur.Etudiee, de, a));
            }
            for (std::size_t i = 0; i < etudes.size(); ++i) {
                lignes.push_back({f->Facteurs()[i].Nom, &etudes[i]});
            }
            AjouteLignesFacteurs(etude, lignes);
        }
        return etude;
    });
}

std::shared_ptr<const TPosition> TServiceEtudes::Position(TIdFonction a, TIdFonction b, double de,
                                                          double fin) {
    const TFonctionCompilee* f = Compilee(a);
    const TFonctionCompilee* g = Compilee(b);
    if (f == nullptr || g == nullptr || !(de < fin)) {
        return nullptr;
    }
    return Cherche(FCachePositions, {FModele.Revision(), a, b, de, fin}, [&] {
        ++FPositions;
        return EtudiePosition(f->Etudiee(), g->Etudiee(), de, fin);
    });
}

std::vector<TPointPlan> TServiceEtudes::Intersections(TIdFonction a, TIdFonction b, double de,
                                                      double fin) {
    const TFonctionCompilee* f = Compilee(a);
    const TFonctionCompilee* g = Compilee(b);
    if (f == nullptr || g == nullptr || !(de < fin)) {
        return {};
    }
    if (!FModele.EnMouvement()) {
        // Position can't return null here: its conditions are the ones already checked above.
        const std::shared_ptr<const TPosition> position = Position(a, b, de, fin);
        std::vector<TPointPlan> points;
        for (const TForme& x : position->Intersections) {
            // The height is read on the first curve; an abscissa where it has no value gives no
            // point.
            if (const std::optional<double> y = f->Valeur(x.Valeur)) {
                points.push_back({x.Valeur, *y});
            }
        }
        return points;
    }
    // The same key with the B of a position taken by the sampled kind.
    const TCle cle{FModele.Revision(), a, b, de, fin};
    // The kept vector is copied to the caller, so changing the returned points leaves the cache as
    // it was.
    return *Cherche(FCacheIntersections, cle, [&] {
        ++FEchantillonnages;
        const TValeur difference = [f, g](double x) -> std::optional<double> {
            const std::optional<double> u = f->Valeur(x);
            // g is evaluated only where f has a value, so the one test on v covers a failure of
            // either.
            const std::optional<double> v = u ? g->Valeur(x) : std::nullopt;
            if (!v) {
                return std::nullopt;
            }
            return *u - *v;
        };
        std::vector<TPointPlan> points;
        for (const double x : RacinesEchantillonnees(difference, de, fin, EchantillonsRapides)) {
            if (const std::optional<double> y = f->Valeur(x)) {
                points.push_back({x, *y});
            }
        }
        return points;
    });
}

// The list holds the zeros first and then the extrema, in both modes, so it is not sorted by
// abscissa as a whole.
std::vector<TPointEtude> TServiceEtudes::Points(TIdFonction id, double de, double a) {
    const TFonctionCompilee* f = Compilee(id);
    if (f == nullptr || !(de < a)) {
        return {};
    }
    if (!FModele.EnMouvement()) {
        const std::shared_ptr<const TEtude> etude = Etude(id, de, a);
        std::vector<TPointEtude> points;
        for (const TForme& z : etude->Zeros) {
            points.push_back({TNaturePoint::Zero, z.Valeur, 0});
        }
        for (const TExtremum& e : etude->Extremums) {
            points.push_back({e.Maximum ? TNaturePoint::Maximum : TNaturePoint::Minimum, e.X.Valeur,
                              e.Y.Valeur});
        }
        return points;
    }
    return *Cherche(FCachePoints, {FModele.Revision(), id, 0, de, a}, [&] {
        ++FEchantillonnages;
        const TFonctionEtudiee& etudiee = f->Etudiee();
        std::vector<TPointEtude> points;
        for (const double x : RacinesEchantillonnees(
                 [&etudiee](double x) { return etudiee.Valeur(x); }, de, a, EchantillonsRapides)) {
            points.push_back({TNaturePoint::Zero, x, 0});
        }
        const TValeur derivee = [&etudiee](double x) { return etudiee.Derivee(x); };
        for (const double x : RacinesEchantillonnees(derivee, de, a, EchantillonsRapides)) {
            const std::optional<double> y = etudiee.Valeur(x);
            // f' falls through 0 at a maximum, rises at a minimum; a flat inflection is neither.
            const double pas = (a - de) / EchantillonsRapides / 4;
            // The sign of f' is read a quarter of a sample interval to each side of its root. For
            // x squared it goes from negative to positive, a minimum; for x cubed it is positive
            // on both sides, so no point is added. Near a bound these readings may fall slightly
            // outside [de ; a].
            const std::optional<double> avant = derivee(x - pas);
            const std::optional<double> apres = derivee(x + pas);
            if (y && avant && apres && (*avant > 0) != (*apres > 0)) {
                points.push_back(
                    {*avant > 0 ? TNaturePoint::Maximum : TNaturePoint::Minimum, x, *y});
            }
        }
        return points;
    });
}

const TValeursM& TServiceEtudes::ValeursM() {
    const TFonction& fonction = FModele.FonctionM();
    // Every model setting read below is part of the key, so moving M, choosing another function or
    // switching the tangent computes the values again.
    const TCleM cle{FModele.Revision(), FModele.Xm(),       FModele.XmLu(),
                    fonction.Id,        FModele.Tangente(), true};
    if (cle == FCleM) {
        return FValeursM;
    }
    FCleM = cle;
    // Cleared before the early return, so nothing of the previous point survives when there is no
    // formula or no readable abscissa. That empty answer is kept under its key too.
    FValeursM = {};
    const TFonctionCompilee* f = fonction.Compilee.get();
    if (f == nullptr || !FModele.XmLu()) {
        return FValeursM;
    }
    // Set even where f is undefined at M: y is then empty while Place stays true.
    FValeursM.Place = true;
    FValeursM.y = f->Valeur(FModele.Xm());
    if (FModele.Tangente()) {
        // Where f is undefined its derivative is too: no line through the failure value.
        FValeursM.Derivee =
            FValeursM.y ? NombreDerive(f->Etudiee(), FModele.Xm()) : TNombreDerive{};
    }
    return FValeursM;
}
