#include "app/Tableau.h"

#include "app/Session.h"
#include "platform/FormatFloat.h"
#include "platform/Regional.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

constexpr char Indefini[] = "ind\xC3\xA9"
                            "fini"; // UTF-8

// Whether x, reached from the first abscissa by Additions additions of Pas, is not beyond A: a
// millionth of a step counts as reached, and so does the rounding error that the additions may
// have gathered (at most half a unit in the last place each, here a whole one).
bool PasAuDela(double x, double A, double Pas, std::size_t Additions) {
    const double arrondis = static_cast<double>(Additions + 1) *
                            std::numeric_limits<double>::epsilon() *
                            std::max(std::abs(x), std::abs(A));
    return x <= A + Pas * 1E-6 + arrondis;
}

std::string Cellule(double Valeur) {
    return FormatFloat("0.######", Valeur, SeparateurDecimal());
}

std::string Cellule(const TEvaluation& Evaluation) {
    return Evaluation.Reussie ? Cellule(Evaluation.Valeur) : Indefini;
}

std::string Cellule(const std::optional<double>& Valeur) {
    return Valeur ? Cellule(*Valeur) : Indefini;
}

} // namespace

std::optional<std::size_t> NombreLignesTableau(double De, double A, double Pas) {
    if (!(Pas > 0)) {
        return std::nullopt;
    }
    std::size_t lignes = 0;
    for (double x = De; PasAuDela(x, A, Pas, lignes); x += Pas) {
        if (++lignes > LignesTableauMax || x + Pas == x) {
            return std::nullopt;
        }
    }
    return lignes;
}

int ImprimeTableau(const TDemandeTableau& Demande, std::ostream& Sortie, std::ostream& Erreurs) {
    if (!(Demande.Pas > 0)) {
        Erreurs << "kormalix : le pas (--pas) doit \xC3\xAAtre strictement positif.\n";
        return 1;
    }
    const std::optional<std::size_t> lignes =
        NombreLignesTableau(Demande.De, Demande.A, Demande.Pas);
    if (!lignes) {
        Erreurs << "kormalix : le tableau demand\xC3\xA9 d\xC3\xA9passe " << LignesTableauMax
                << " lignes ; augmentez le pas ou resserrez les bornes.\n";
        return 1;
    }
    if (*lignes == 0) {
        Erreurs << "kormalix : la borne --a est inf\xC3\xA9rieure \xC3\xA0 la borne --de ; "
                   "le tableau serait vide.\n";
        return 1;
    }

    // The formula is prepared and compiled as the window compiles the text of editFonc.
    TSession session;
    const TResultatCompilation compilation = session.Compile(Demande.Formule);
    if (session.Expr() == nullptr) {
        Erreurs << "kormalix : " << compilation.Message.toStdString() << '\n';
        return 2;
    }

    Sortie << (Demande.Derivee ? "x\tf(x)\tf'(x)\n" : "x\tf(x)\n");
    double x = Demande.De;
    for (std::size_t i = 0; i < *lignes; ++i, x += Demande.Pas) {
        const TEvaluation f = session.Evalue(x);
        Sortie << Cellule(x) << '\t' << Cellule(f);
        if (Demande.Derivee) {
            // As in the window: no derivative where f itself is undefined.
            Sortie << '\t' << (f.Reussie ? Cellule(session.Derivee(x)) : Indefini);
        }
        Sortie << '\n';
    }
    Sortie.flush();
    if (!Sortie) {
        Erreurs << "kormalix : \xC3\xA9"
                   "criture du tableau impossible.\n";
        return 1;
    }
    return 0;
}
