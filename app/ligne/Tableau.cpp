#include "app/ligne/Tableau.h"

#include "app/dessin/Libelles.h"
#include "app/modele/Evaluation.h"
#include "app/modele/Modele.h"
#include "engine/Moteur.h"
#include "etude/Fonction.h"
#include "etude/FormeExacte.h"
#include "etude/NombreDerive.h"
#include "platform/FormatFloat.h"
#include "platform/Regional.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr char Indefini[] = "ind\xC3\xA9"
                            "fini"; // UTF-8

using boost::multiprecision::cpp_int;

// Most powers of ten between the last digits of the three numbers: 1E308 beside 1E-330 needs 638;
// this keeps a mistyped exponent from filling the memory.
constexpr long EcartExposantsMax = 2000;

// An exact decimal: Mantisse * 10^Exposant.
struct TDecimal {
    cpp_int Mantisse;
    long Exposant = 0;
};

bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

// Reads the text as ConvertitReel does (blanks, sign, digits, point and fraction, exponent), but
// keeps every digit. Nothing when the text is not such a number.
std::optional<TDecimal> LitDecimal(std::string_view Texte) {
    std::size_t i = Texte.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return std::nullopt;
    }
    const bool negatif = Texte[i] == '-';
    if (Texte[i] == '+' || Texte[i] == '-') {
        ++i;
    }
    std::string chiffres;
    long exposant = 0;
    bool fraction = false;
    for (; i < Texte.size(); ++i) {
        if (EstChiffre(Texte[i])) {
            chiffres += Texte[i];
            exposant -= fraction ? 1 : 0;
        } else if (Texte[i] == '.' && !fraction && !chiffres.empty()) {
            fraction = true;
        } else {
            break;
        }
    }
    if (chiffres.empty()) {
        return std::nullopt;
    }
    if (i < Texte.size() && (Texte[i] == 'E' || Texte[i] == 'e')) {
        ++i;
        const bool exposantNegatif = i < Texte.size() && Texte[i] == '-';
        if (i < Texte.size() && (Texte[i] == '+' || Texte[i] == '-')) {
            ++i;
        }
        long lu = 0;
        const std::size_t debut = i;
        for (; i < Texte.size() && EstChiffre(Texte[i]); ++i) {
            lu = std::min(lu * 10 + (Texte[i] - '0'), 100'000'000L);
        }
        if (i == debut) {
            return std::nullopt;
        }
        exposant += exposantNegatif ? -lu : lu;
    }
    if (i != Texte.size()) {
        return std::nullopt;
    }
    // Without its leading zeros, which cpp_int would read as an octal prefix.
    chiffres.erase(0, std::min(chiffres.find_first_not_of('0'), chiffres.size() - 1));
    TDecimal decimal{cpp_int(chiffres), exposant};
    if (decimal.Mantisse == 0) {
        decimal.Exposant = 0;
    }
    if (negatif) {
        decimal.Mantisse = -decimal.Mantisse;
    }
    return decimal;
}

// The double nearest to Mantisse * 10^Exposant (ties to even).
double PlusProche(const cpp_int& Mantisse, long Exposant) {
    static constexpr double Puissances[] = {1E0,  1E1,  1E2,  1E3,  1E4,  1E5,  1E6,  1E7,
                                            1E8,  1E9,  1E10, 1E11, 1E12, 1E13, 1E14, 1E15,
                                            1E16, 1E17, 1E18, 1E19, 1E20, 1E21, 1E22};
    // Both factors exact as doubles: one rounding, the right one.
    if (Exposant >= -22 && Exposant <= 22 && abs(Mantisse) <= cpp_int(1) << 53) {
        const double m = Mantisse.convert_to<double>();
        return Exposant < 0 ? m / Puissances[-Exposant] : m * Puissances[Exposant];
    }
    // No decimal point in the text: strtod reads it the same in every locale, and rounds it
    // correctly.
    const std::string texte = Mantisse.str() + 'e' + std::to_string(Exposant);
    return std::strtod(texte.c_str(), nullptr);
}

// The same for a mantissa held in 64 bits, without building a big integer where it can.
double PlusProche(std::int64_t Mantisse, long Exposant) {
    static constexpr double Puissances[] = {1E0,  1E1,  1E2,  1E3,  1E4,  1E5,  1E6,  1E7,
                                            1E8,  1E9,  1E10, 1E11, 1E12, 1E13, 1E14, 1E15,
                                            1E16, 1E17, 1E18, 1E19, 1E20, 1E21, 1E22};
    constexpr std::int64_t Exact = std::int64_t{1} << 53;
    if (Exposant >= -22 && Exposant <= 22 && Mantisse >= -Exact && Mantisse <= Exact) {
        const auto m = static_cast<double>(Mantisse);
        return Exposant < 0 ? m / Puissances[-Exposant] : m * Puissances[Exposant];
    }
    return PlusProche(cpp_int(Mantisse), Exposant);
}

cpp_int PuissanceDeDix(long Exposant) {
    return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(Exposant));
}

// The spacing of the doubles at Valeur (the unit in the last place of its binade): two exact
// values of magnitude at most |Valeur| farther apart than this never round to the same double.
double Espacement(double Valeur) {
    const double minimum = std::numeric_limits<double>::denorm_min();
    return Valeur == 0 ? minimum : std::max(std::ldexp(1.0, std::ilogb(Valeur) - 52), minimum);
}

// Whether Mantisse * 10^Exposant is exactly Puissance, a power of two.
bool EgaleExactement(const cpp_int& Mantisse, long Exposant, double Puissance) {
    const int deux = std::ilogb(Puissance);
    cpp_int gauche = Mantisse * PuissanceDeDix(std::max(Exposant, 0L));
    cpp_int droite = PuissanceDeDix(std::max(-Exposant, 0L));
    if (deux >= 0) {
        droite <<= deux;
    } else {
        gauche <<= -deux;
    }
    return gauche == droite;
}

} // namespace

std::optional<std::string> ParcourtAbscisses(std::string_view De, std::string_view A,
                                             std::string_view Pas,
                                             const std::function<bool(double)>& Ligne) {
    std::optional<TDecimal> de = LitDecimal(De);
    std::optional<TDecimal> a = LitDecimal(A);
    std::optional<TDecimal> pas = LitDecimal(Pas);
    if (!de || !a || !pas) {
        return "nombre incorrect pour --de, --a ou --pas";
    }
    if (pas->Mantisse <= 0) {
        return "le pas (--pas) doit \xC3\xAAtre strictement positif.";
    }
    // The three on one scale: integers times 10^exposant.
    const long exposant = std::min({de->Exposant, a->Exposant, pas->Exposant});
    if (std::max({de->Exposant, a->Exposant, pas->Exposant}) - exposant > EcartExposantsMax) {
        return "nombres trop \xC3\xA9loign\xC3\xA9s pour --de, --a et --pas (plus de 2000 "
               "chiffres entre eux).";
    }
    for (TDecimal* d : {&*de, &*a, &*pas}) {
        d->Mantisse *= PuissanceDeDix(d->Exposant - exposant);
    }
    if (a->Mantisse < de->Mantisse) {
        return "la borne --a est inf\xC3\xA9rieure \xC3\xA0 la borne --de\xE2\x80\xAF; le tableau "
               "serait "
               "vide.";
    }
    const cpp_int& pasExact = pas->Mantisse;
    const cpp_int dernier =
        de->Mantisse + (a->Mantisse - de->Mantisse) / pasExact * pasExact; // the last row
    const double pasValeur = PlusProche(pasExact, exposant);
    // Two successive rows can only be the same double where the step is not above the doubles'
    // spacing, which shrinks towards zero: look from each end towards zero, before any row is
    // printed, as far as the spacing there reaches the step. Where the step is exactly the
    // spacing, the rows are all doubles, all midpoints or none: three pairs tell.
    const auto seConfondent = [&](cpp_int x, int Sens) {
        int pairesAuPas = 0;
        for (; Sens < 0 ? (x > 0 && x - pasExact >= de->Mantisse)
                        : (x < 0 && x + pasExact <= dernier);
             x += Sens * pasExact) {
            const double valeur = PlusProche(x, exposant);
            const double espacement = Espacement(valeur);
            if (pasValeur > espacement ||
                (pasValeur == espacement && EgaleExactement(pasExact, exposant, espacement) &&
                 ++pairesAuPas > 3)) {
                return false;
            }
            if (PlusProche(x + Sens * pasExact, exposant) == valeur) {
                return true;
            }
        }
        return false;
    };
    if (seConfondent(dernier, -1) || seConfondent(de->Mantisse, 1)) {
        return "le pas est trop petit pour ces abscisses.";
    }
    // Within 2^62 the rows' exact mantissas are counted in 64 bits, one addition per row.
    const cpp_int Borne = cpp_int(1) << 62;
    if (abs(de->Mantisse) < Borne && abs(a->Mantisse) < Borne && pas->Mantisse < Borne) {
        const auto fin = a->Mantisse.convert_to<std::int64_t>();
        const auto pas64 = pas->Mantisse.convert_to<std::int64_t>();
        for (auto x = de->Mantisse.convert_to<std::int64_t>(); x <= fin; x += pas64) {
            if (!Ligne(PlusProche(x, exposant))) {
                break;
            }
        }
        return std::nullopt;
    }
    for (cpp_int x = de->Mantisse; x <= a->Mantisse; x += pas->Mantisse) {
        if (!Ligne(PlusProche(x, exposant))) {
            break;
        }
    }
    return std::nullopt;
}

namespace {

constexpr char Image[] = "0.######";

std::string Cellule(double Valeur) {
    return FormatFloat(Image, Valeur, SeparateurDecimal());
}

std::string Cellule(const TEvaluation& Evaluation) {
    return Evaluation.Reussie ? Cellule(Evaluation.Valeur) : Indefini;
}

// The words of the window's f'(xM) label.
std::string Cellule(const TNombreDerive& Nombre) {
    return MotsDerivee(Nombre);
}

// Rows are evaluated this many at a time, and written one by one.
constexpr std::size_t LignesParMorceau = 1024;

// A row handed to the stream on its own, so that a stop asked while it is written takes effect
// before the next one.
bool Ecrit(std::ostream& Sortie, const char* Texte, std::size_t Taille) {
    const auto N = static_cast<std::streamsize>(Taille);
    if (Sortie.rdbuf()->sputn(Texte, N) != N) {
        Sortie.setstate(std::ios::badbit);
        return false;
    }
    return true;
}

} // namespace

int ImprimeTableau(const TDemandeTableau& Demande, std::ostream& Sortie, std::ostream& Erreurs,
                   const volatile std::sig_atomic_t* Arret) {
    // The bounds are checked before the formula: a wrong table is refused whatever its formula.
    const std::optional<std::string> refus =
        ParcourtAbscisses(Demande.De, Demande.A, Demande.Pas, [](double) { return false; });
    if (refus) {
        Erreurs << "kormalix\xE2\x80\xAF: " << *refus << '\n';
        return 1;
    }

    // The formula is prepared and compiled as the window compiles the text of f's box.
    TModele modele;
    for (const TParametre& parametre : Demande.Parametres.Parametres()) {
        modele.AjouteParametre(parametre);
    }
    const TResultatCompilation compilation =
        modele.Trace(modele.F().Id, Demande.Formule.toStdString());
    const std::shared_ptr<const TFonctionCompilee> compilee = modele.F().Compilee;
    if (!compilee) {
        Erreurs << "kormalix\xE2\x80\xAF: " << TexteErreurLigneDeCommande(compilation) << '\n';
        return 2;
    }

    // The header in one write, as the rows are.
    const std::string n(1, Demande.Nom);
    Sortie << ("x\t" + n + "(x)" + (Demande.Derivee ? "\t" + n + "'(x)" : std::string()) + "\n");
    bool interrompu = false;
    const TFonctionEtudiee* fonction = &compilee->Etudiee();
    if (ContientHasard(fonction->Arbre())) {
        // HASARD draws at each evaluation: one row after the other, f before f'.
        ParcourtAbscisses(Demande.De, Demande.A, Demande.Pas, [&](double x) {
            if (Arret != nullptr && *Arret != 0) {
                interrompu = true;
                return false;
            }
            const TEvaluation f = EvalueEn(compilee->Arbre(), compilee->Table(), x);
            // x as the shortest text that reads back as its row's double: two rows never alike.
            std::string ligne = TexteNombreExact(x, SeparateurDecimal()) + '\t' + Cellule(f);
            if (Demande.Derivee) {
                // As in the window: no derivative where f itself is undefined.
                ligne += '\t' + (f.Reussie ? Cellule(NombreDerive(*fonction, x)) : Indefini);
            }
            ligne += '\n';
            return Ecrit(Sortie, ligne.data(), ligne.size());
        });
    } else {
        // The rows of a piece evaluated at once (f and f' sharing their common parts), then
        // written one by one; f'(x) where the exact derivative has no value is decided row by
        // row, as in the window.
        const char separateur = SeparateurDecimal();
        std::vector<double> abscisses;
        abscisses.reserve(LignesParMorceau);
        std::vector<double> valeurs(LignesParMorceau), derivees(LignesParMorceau);
        std::vector<std::uint8_t> codes(LignesParMorceau), codesDerivees(LignesParMorceau);
        std::string ligne;
        const auto imprime = [&]() {
            if (Demande.Derivee) {
                fonction->ValeursEtDerivees(abscisses, valeurs, codes, derivees, codesDerivees);
            } else {
                fonction->Valeurs(abscisses, valeurs, codes);
            }
            for (std::size_t i = 0; i < abscisses.size(); ++i) {
                if (Arret != nullptr && *Arret != 0) {
                    interrompu = true;
                    return false;
                }
                // x as the shortest text that reads back as its row's double.
                ligne = TexteNombreExact(abscisses[i], separateur);
                ligne += '\t';
                if (codes[i] == 0) {
                    AjouteFormatFloat(ligne, Image, valeurs[i], separateur);
                } else {
                    ligne += Indefini;
                }
                if (Demande.Derivee) {
                    ligne += '\t';
                    if (codes[i] != 0) {
                        ligne += Indefini;
                    } else if (codesDerivees[i] == 0) {
                        TNombreDerive exacte;
                        exacte.Genre = TGenreNombreDerive::Derivable;
                        exacte.Valeur = derivees[i];
                        ligne += Cellule(exacte);
                    } else {
                        ligne += Cellule(NombreDerive(*fonction, abscisses[i]));
                    }
                }
                ligne += '\n';
                if (!Ecrit(Sortie, ligne.data(), ligne.size())) {
                    return false;
                }
            }
            abscisses.clear();
            return true;
        };
        bool suite = true;
        ParcourtAbscisses(Demande.De, Demande.A, Demande.Pas, [&](double x) {
            abscisses.push_back(x);
            if (abscisses.size() == LignesParMorceau) {
                suite = imprime();
            }
            return suite;
        });
        if (suite && !abscisses.empty()) {
            imprime();
        }
    }
    Sortie.flush();
    if (!Sortie) {
        Erreurs << "kormalix\xE2\x80\xAF: \xC3\xA9"
                   "criture du tableau impossible.\n";
        return 1;
    }
    if (interrompu) {
        Erreurs << "kormalix\xE2\x80\xAF: tableau interrompu.\n";
        return CodeTableauInterrompu;
    }
    return 0;
}
