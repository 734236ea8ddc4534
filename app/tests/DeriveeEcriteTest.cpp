// f'(x) written out, pasted back into f(x)= through the window's own compile path: for the fuzz
// corpus and for random formulas, the text compiles and agrees with the engine's derivative tree
// (Derive) at every sample abscissa: it fails exactly where the tree fails, and elsewhere has its
// value within 1E-12 relative, widened by the rounding the two evaluations carry there.
#include "app/modele/Modele.h"

#include "engine/Moteur.h"
#include "etude/DeriveeEcrite.h"
#include "etude/Fonction.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct TValeur {
    bool Reussie;
    double Valeur;
    std::uint16_t Code; // why it failed
};

TValeur Evalue(const TExpression& E) {
    CodeCalcul = 0;
    const double V = E.Valeur();
    const std::uint16_t Code = CodeCalcul;
    return {!ErreurCalcul(), V, Code};
}

// Where an intermediate result leaves the doubles' normal range (an overflow, or a product that
// underflows to 0), two correct writings of one derivative may fail differently: such a point
// says nothing about the text and is left out.
bool HorsGamme(const TExpression& E) {
    const TValeur V = Evalue(E);
    if (!V.Reussie)
        return V.Code == CalculDepassement;
    const double A = std::fabs(V.Valeur);
    if (A > 1e150 || (A != 0.0 && A < 1e-150))
        return true;
    if (A == 0.0 && E.Nature != TNatureNoeud::Constante && E.NbFils > 0) {
        bool FilsNonNuls = true;
        for (std::uint8_t I = 1; I <= E.NbFils; ++I)
            if (const TExpression* F = E.Fils(I)) {
                const TValeur VF = Evalue(*F);
                FilsNonNuls = FilsNonNuls && VF.Reussie && VF.Valeur != 0.0;
            }
        if (FilsNonNuls && E.Nature == TNatureNoeud::Fonction) {
            // EXP, CAR and the like give 0 from a non-zero argument only by underflow; SIN(PI)
            // and FRAC(2) give it exactly, or within rounding of it.
            const TFonctionReelle F = static_cast<const TExprFonction&>(E).Fonction;
            if (F == &EXP || F == &CAR)
                return true;
        }
        if (FilsNonNuls && E.Nature == TNatureNoeud::Operation) {
            const TOperationReelle Op = static_cast<const TExprOperation&>(E).Operation;
            if (Op == &Produit || Op == &Quotient || Op == &Puissance)
                return true;
        }
    }
    for (std::uint8_t I = 1; I <= E.NbFils; ++I)
        if (const TExpression* F = E.Fils(I); F && HorsGamme(*F))
            return true;
    return false;
}

// Whether the rounding alone decides if E fails here: a divisor or an argument within rounding
// of its bound (0.1²/(0.1·0.1) is 1 to the last bit or not, and ARGTH(1) fails).
bool FrontiereDArrondi(const TExpression& E) {
    const bool Reussie = Evalue(E).Reussie;
    bool Change = false;
    for (const int Mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(Mode);
        Change = Change || Evalue(E).Reussie != Reussie;
        std::fesetround(FE_TONEAREST);
    }
    return Change;
}

// The spread of E's value between rounding upward and downward: how many of its digits the
// double evaluation carries at this point.
double Ecart(const TExpression& E) {
    double Min = INFINITY, Max = -INFINITY;
    for (const int Mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(Mode);
        const TValeur V = Evalue(E);
        std::fesetround(FE_TONEAREST);
        if (!V.Reussie)
            return INFINITY;
        Min = std::min(Min, V.Valeur);
        Max = std::max(Max, V.Valeur);
    }
    return Max - Min;
}

struct TBilan {
    int Textes = 0;       // derivatives written and compiled back
    int Comparaisons = 0; // abscissae where both values were compared
    int Echecs = 0;       // abscissae where both failed
};

// Compiles Formule in a session model with the parameter a, writes its derivative, compiles that
// text back as g in the same model, and compares g with the derivative tree over the abscissae.
void VerifieAllerRetour(const QString& Formule, TBilan& Bilan) {
    TModele modele;
    modele.AjouteParametre('A', 1.5);
    if (!modele.Trace(modele.F().Id, Formule.toStdString()).Reussie())
        return;
    // Held here: adding g below may move f's entry in the model's list.
    const std::shared_ptr<const TFonctionCompilee> CompileeF = modele.F().Compilee;
    const TExpression& F = CompileeF->Arbre();
    double* X = CompileeF->X();
    const std::unique_ptr<TExpression> Arbre = Derive(F, X);
    ASSERT_NE(Arbre, nullptr);
    const TDeriveeEcrite Ecrite = EcritDerivee(F, X, CompileeF->Table(), '.');
    const std::string Trace =
        Formule.toStdString() + " -> " + DepuisCp1252(Ecrite.Texte).toStdString();
    static const double Abscisses[] = {-20,  -4.75, -3,   -2.5, -2,   -1.5, -1,  -0.75, -0.5,
                                       -0.3, -0.1,  0,    0.1,  0.25, 0.5,  0.7, 1,     1.25,
                                       1.5,  2,     2.25, 3,    3.5,  4,    7,   10.5,  100};
    static const double ValeursA[] = {1.5, -2, 0, 1};
    if (Ecrite.Genre == TGenreDeriveeEcrite::NonDerivable) {
        for (double x : Abscisses) {
            *X = x;
            EXPECT_FALSE(Evalue(*Arbre).Reussie) << Trace << " at " << x;
        }
        return;
    }
    ASSERT_EQ(Ecrite.Genre, TGenreDeriveeEcrite::Formule) << Formule.toStdString();
    const QString Texte = DepuisCp1252(Ecrite.Texte);
    if (Ecrite.Texte.size() > LongueurMaxTexte)
        return; // too long to paste: nothing to compile
    TIdFonction IdG = 0;
    ASSERT_EQ(modele.AjouteFonction(Texte.toStdString(), 'g', &IdG), TRefusFonction::Aucun);
    const TResultatCompilation& Retour = modele.Fonction(IdG)->Resultat;
    ASSERT_TRUE(Retour.Reussie()) << Trace << " : " << Retour.Message;
    ++Bilan.Textes;
    // Both read X in the same table: adding a function does not rebuild it.
    const std::shared_ptr<const TFonctionCompilee> CompileeG = modele.Fonction(IdG)->Compilee;
    ASSERT_EQ(CompileeG->X(), X);
    const TExpression& G = CompileeG->Arbre();
    for (double a : ValeursA) {
        modele.SetValeurParametre('A', a);
        for (double x : Abscisses) {
            *X = x;
            if (HorsGamme(*Arbre) || HorsGamme(G) || FrontiereDArrondi(*Arbre) ||
                FrontiereDArrondi(G))
                continue;
            const TValeur T = Evalue(*Arbre);
            const TValeur E = Evalue(G);
            EXPECT_EQ(E.Reussie, T.Reussie)
                << Trace << " at x = " << x << ", a = " << a << " (tree " << T.Valeur << ", text "
                << E.Valeur << ")";
            if (!E.Reussie || !T.Reussie) {
                Bilan.Echecs += E.Reussie == T.Reussie;
                continue;
            }
            const double Tolerance = 1e-12 * std::max(std::fabs(T.Valeur), std::fabs(E.Valeur)) +
                                     4 * (Ecart(*Arbre) + Ecart(G));
            EXPECT_LE(std::fabs(E.Valeur - T.Valeur), Tolerance)
                << Trace << " at x = " << x << ", a = " << a << ": tree " << T.Valeur << ", text "
                << E.Valeur;
            ++Bilan.Comparaisons;
        }
    }
}

TEST(DeriveeEcriteAllerRetour, CorpusDuFuzzer) {
    const QDir Dossier(QStringLiteral(KORMALIX_CORPUS));
    const QStringList Fichiers = Dossier.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(Fichiers.isEmpty());
    TBilan Bilan;
    for (const QString& Nom : Fichiers) {
        QFile Fichier(Dossier.filePath(Nom));
        ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly));
        const QByteArray Octets = Fichier.readAll();
        VerifieAllerRetour(DepuisCp1252(std::string_view(Octets.constData(), Octets.size())),
                           Bilan);
    }
    // Most seeds compile: the property is not met by skipping them.
    EXPECT_GE(Bilan.Textes, 12);
    EXPECT_GT(Bilan.Comparaisons, 500);
}

// Formulas whose derivative is undefined at chosen points, where a text that cancels a factor
// or drops a condition would be caught: holes, corners, jumps, ends of domains, real powers,
// and the parameter at 0.
TEST(DeriveeEcriteAllerRetour, FormulesDelicates) {
    TBilan Bilan;
    for (const char* Formule : {"x/x",
                                "(x\xC2\xB2-1)/(x-1)",
                                "ax/x",
                                "ln(x)-ln(x)",
                                "x ln(x)",
                                "x^x",
                                "sin(x)/x",
                                "(exp(x)-1)/x",
                                "x rac(x)",
                                "rac(x)\xC2\xB2",
                                "abs(x)",
                                "abs(x)x",
                                "abs(sin(x))",
                                "ent(x)",
                                "frac(x)",
                                "arrondi(x)",
                                "x-ent(x)",
                                "ent(x)^(x/x)",
                                "1/sin(x)",
                                "ln(ln(ln(x)))",
                                "argth(x)",
                                "argch(x)",
                                "arcsin(x)",
                                "arccos(x/2)",
                                "rac(-x\xC2\xB2)",
                                "x^51",
                                "x^99*x",
                                "x^100",
                                "x^-3",
                                "x^a",
                                "a^x",
                                "ln(ax)",
                                "(ax+1)/(ax-1)",
                                "1/(x-a)",
                                "exp(x)/exp(x)",
                                "(x+0)(x-1)/(x^1+1)(x+1)(x+2)(x-2)+1",
                                "tan(x)^2",
                                "th(x)ch(x)"})
        VerifieAllerRetour(QString::fromUtf8(Formule), Bilan);
    EXPECT_EQ(Bilan.Textes, 38);
    EXPECT_GT(Bilan.Echecs, 100);
}

// Random formulas over every built-in, the operators, powers of each kind and the parameter a.
class TGenerateur {
public:
    explicit TGenerateur(unsigned Graine) : FAlea(Graine) {}

    QString Formule() { return QString::fromUtf8(Expression(3)); }

private:
    std::mt19937 FAlea;

    int Tirage(int N) { return static_cast<int>(FAlea() % static_cast<unsigned>(N)); }

    std::string Feuille() {
        static const char* const Feuilles[] = {"x",  "x",   "x",  "2",  "3",  "0.5", "a",
                                               "PI", "1.5", "10", "2x", "ax", "0.1"};
        return Feuilles[Tirage(std::size(Feuilles))];
    }

    std::string Expression(int Profondeur) {
        if (Profondeur == 0 || Tirage(5) == 0)
            return Feuille();
        static const char* const Fonctions[] = {
            "ABS", "ENT",    "FRAC",   "ARRONDI", "RAC",   "CAR",   "SIN",   "COS",
            "TAN", "ARCSIN", "ARCCOS", "ARCTAN",  "ARGSH", "ARGCH", "ARGTH", "EXP",
            "LN",  "LOG",    "SH",     "CH",      "TH",    "HASARD"};
        static const char* const Exposants[] = {"2", "3",     "-1", "-2", "0.5", "x",
                                                "a", "(1/3)", "0",  "1",  "100", "2.5"};
        const std::string A = Expression(Profondeur - 1);
        switch (Tirage(10)) {
        case 0:
            return "(" + A + ")+(" + Expression(Profondeur - 1) + ")";
        case 1:
            return "(" + A + ")-(" + Expression(Profondeur - 1) + ")";
        case 2:
            return "(" + A + ")*(" + Expression(Profondeur - 1) + ")";
        case 3:
            return "(" + A + ")/(" + Expression(Profondeur - 1) + ")";
        case 4:
            return "(" + A + ")^" + Exposants[Tirage(std::size(Exposants))];
        case 5:
            return "(" + A + ")\xC2\xB2";
        case 6:
            return "-(" + A + ")";
        default: {
            const int F = Tirage(std::size(Fonctions));
            // HASARD rarely: its derivative exists nowhere.
            return std::string(Fonctions[F == 21 && Tirage(4) != 0 ? 6 : F]) + "(" + A + ")";
        }
        }
    }
};

TEST(DeriveeEcriteAllerRetour, FormulesAuHasard) {
    TGenerateur Generateur(17);
    TBilan Bilan;
    for (int I = 0; I < 600; ++I)
        VerifieAllerRetour(Generateur.Formule(), Bilan);
    EXPECT_GE(Bilan.Textes, 500);
    EXPECT_GT(Bilan.Comparaisons, 20000);
    EXPECT_GT(Bilan.Echecs, 1000) << "the domains are compared, not only values";
}

} // namespace
