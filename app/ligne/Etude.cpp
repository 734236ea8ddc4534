/*
 * Studies f on an interval and prints the result as text or as LaTeX. The request fills a TModele
 * of its own, parameters first, then f, then g when one is given; TServiceEtudes computes the
 * study from that model and the writers turn it into output. A bad interval or formula returns
 * before anything reaches Sortie.
 */
#include "app/ligne/Etude.h"

#include "app/dessin/Libelles.h"
#include "app/modele/Etudes.h"
#include "etude/Sortie.h"
#include "platform/Regional.h"

#include <cmath>
#include <ostream>

int ImprimeEtude(const TDemandeEtude& Demande, std::ostream& Sortie, std::ostream& Erreurs) {
    // The negated comparison refuses equal bounds and NaN as well as reversed ones.
    if (!(Demande.De < Demande.A)) {
        Erreurs << "kormalix\xE2\x80\xAF: la borne --a doit \xC3\xAAtre sup\xC3\xA9rieure \xC3\xA0 "
                   "la borne "
                   "--de pour l'\xC3\xA9tude.\n";
        return 1;
    }
    // The formulas are prepared and compiled as the window compiles the text of their boxes.
    TModele modele;
    for (const TParametre& parametre : Demande.Parametres.Parametres()) {
        modele.AjouteParametre(parametre);
    }
    const TResultatCompilation& f = modele.Trace(modele.F().Id, Demande.Formule.toStdString());
    if (!f.Reussie()) {
        Erreurs << "kormalix\xE2\x80\xAF: " << TexteErreurLigneDeCommande(f) << '\n';
        return 2;
    }
    // Zero stands for no second function: the position of the curves is printed further down only
    // when g has been given an id.
    TIdFonction g = 0;
    if (!Demande.FormuleG.trimmed().isEmpty()) {
        modele.AjouteFonction(Demande.FormuleG.toStdString(), 'g', &g);
        const TFonction* fonctionG = modele.Fonction(g);
        if (fonctionG == nullptr || !fonctionG->Compilee) {
            Erreurs << "kormalix\xE2\x80\xAF: "
                    << (fonctionG != nullptr ? TexteErreurLigneDeCommande(fonctionG->Resultat)
                                             : MessageNomDeFonction('g'))
                    << '\n';
            return 2;
        }
    }
    TServiceEtudes service(modele);
    const TEtude& etude = *service.Etude(modele.F().Id, Demande.De, Demande.A);
    const char separateur = SeparateurDecimal();
    const TFonctionCompilee& compileeF = *modele.F().Compilee;
    if (Demande.Latex) {
        Sortie << LatexEtude(etude, separateur);
    } else {
        Sortie << TexteEtude(etude, separateur, TexteDeriveeEcrite(compileeF, separateur));
    }
    if (g != 0 && !Demande.Latex) {
        Sortie << TextePosition(*service.Position(modele.F().Id, g, Demande.De, Demande.A),
                                separateur);
    }
    // Buffered output can fail as late as the flush, so the stream is tested after it.
    Sortie.flush();
    if (!Sortie) {
        Erreurs << "kormalix\xE2\x80\xAF: \xC3\xA9"
                   "criture de l'\xC3\xA9tude impossible.\n";
        return 1;
    }
    return 0;
}
