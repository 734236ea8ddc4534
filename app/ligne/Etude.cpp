#include "app/ligne/Etude.h"

#include "app/modele/Evaluation.h"
#include "engine/Moteur.h"
#include "etude/DeriveeEcrite.h"
#include "etude/Fonction.h"
#include "etude/Position.h"
#include "etude/Sortie.h"
#include "platform/Cp1252.h"
#include "platform/Regional.h"

#include <cmath>
#include <ostream>

namespace {

// The text of the line "dérivée": the derivative written out, "non dérivable" when it exists
// nowhere, nothing when it cannot be written.
std::string TexteDerivee(const TExpression& F, const double* X, const TTableSymboles& Table,
                         char Separateur) {
    const TDeriveeEcrite derivee = EcritDerivee(F, X, Table, Separateur);
    switch (derivee.Genre) {
    case TGenreDeriveeEcrite::Formule:
        return DepuisCp1252(derivee.Texte).toStdString();
    case TGenreDeriveeEcrite::NonDerivable:
        return "non d\xC3\xA9rivable";
    case TGenreDeriveeEcrite::Illisible:
        break;
    }
    return {};
}

} // namespace

int ImprimeEtude(const TDemandeEtude& Demande, std::ostream& Sortie, std::ostream& Erreurs) {
    if (!(Demande.De < Demande.A) || !std::isfinite(Demande.De) || !std::isfinite(Demande.A)) {
        Erreurs << "kormalix : la borne --a doit \xC3\xAAtre sup\xC3\xA9rieure \xC3\xA0 la borne "
                   "--de pour l'\xC3\xA9tude.\n";
        return 1;
    }
    const std::unique_ptr<TTableSymboles> table = Demande.Parametres.CreeTableParametres();
    if (!table) {
        Erreurs << "kormalix : " << DepuisCp1252(MessageErreur()).toStdString() << '\n';
        return 2;
    }
    // The formulas are prepared and compiled as the window compiles the text of editFonc.
    const std::string lettres = Demande.Parametres.Lettres();
    const auto compile = [&](const QString& Formule) -> std::unique_ptr<TExpression> {
        const TFormulePreparee formule =
            PrepareSaisie(PrepareFormule(Formule), lettres, table.get());
        if (formule.TropLongue) {
            Erreurs << "kormalix : " << MessageFormuleTropLongue() << '\n';
            return nullptr;
        }
        std::unique_ptr<TExpression> expr = Compile(formule.Texte, table.get());
        if (CodeErreur != 0 || !expr) {
            Erreurs << "kormalix : " << DepuisCp1252(MessageErreur()).toStdString() << '\n';
            return nullptr;
        }
        return expr;
    };
    const std::unique_ptr<TExpression> expr = compile(Demande.Formule);
    if (!expr) {
        return 2;
    }
    const bool avecG = !Demande.FormuleG.trimmed().isEmpty();
    const std::unique_ptr<TExpression> exprG = avecG ? compile(Demande.FormuleG) : nullptr;
    if (avecG && !exprG) {
        return 2;
    }
    double* x = &CherchePlie("X", table.get())->Valeur;
    const TFonctionEtudiee fonction(*expr, x);
    const TEtude etude = Etudie(fonction, Demande.De, Demande.A);
    const char separateur = SeparateurDecimal();
    if (Demande.Latex) {
        Sortie << LatexEtude(etude, separateur);
    } else {
        Sortie << TexteEtude(etude, separateur, TexteDerivee(*expr, x, *table, separateur));
    }
    if (exprG && !Demande.Latex) {
        const TFonctionEtudiee fonctionG(*exprG, x);
        Sortie << TextePosition(EtudiePosition(fonction, fonctionG, Demande.De, Demande.A),
                                separateur);
    }
    Sortie.flush();
    if (!Sortie) {
        Erreurs << "kormalix : \xC3\xA9"
                   "criture de l'\xC3\xA9tude impossible.\n";
        return 1;
    }
    return 0;
}
