/*
 * Checks the bounds, compiles the formula against a symbol table of its own, studies the resulting
 * function between the two bounds and writes the result as text or LaTeX. The table outlives the
 * studied function, which works through the address of X's value.
 */
#include "app/Etude.h"

#include "app/Evaluation.h"
#include "engine/Moteur.h"
#include "etude/Fonction.h"
#include "etude/Sortie.h"
#include "platform/Cp1252.h"
#include "platform/Regional.h"

#include <cmath>
#include <ostream>

int ImprimeEtude(const TDemandeEtude& Demande, std::ostream& Sortie, std::ostream& Erreurs) {
    // The negated comparison also refuses NaN and equal bounds, such as 2 and 2; the finite tests
    // stop -infinity to 10, which is in order.
    if (!(Demande.De < Demande.A) || !std::isfinite(Demande.De) || !std::isfinite(Demande.A)) {
        Erreurs << "kormalix : la borne --a doit \xC3\xAAtre sup\xC3\xA9rieure \xC3\xA0 la borne "
                   "--de pour l'\xC3\xA9tude.\n";
        return 1;
    }
    std::unique_ptr<TTableSymboles> table = CreeTable();
    DefinitVariable("X", 0, table.get());
    // The formula is prepared and compiled as the window compiles the text of editFonc.
    const std::unique_ptr<TExpression> expr = Compile(PrepareFormule(Demande.Formule), table.get());
    if (CodeErreur != 0 || !expr) {
        Erreurs << "kormalix : " << DepuisCp1252(MessageErreur()).toStdString() << '\n';
        return 2;
    }
    const TFonctionEtudiee fonction(*expr, &CherchePlie("X", table.get())->Valeur);
    const TEtude etude = Etudie(fonction, Demande.De, Demande.A);
    const char separateur = SeparateurDecimal();
    Sortie << (Demande.Latex ? LatexEtude(etude, separateur) : TexteEtude(etude, separateur));
    // Flushing first lets a buffered write failure show in the stream state tested next.
    Sortie.flush();
    if (!Sortie) {
        Erreurs << "kormalix : \xC3\xA9"
                   "criture de l'\xC3\xA9tude impossible.\n";
        return 1;
    }
    return 0;
}
