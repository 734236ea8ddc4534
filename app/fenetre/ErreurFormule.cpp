/*
 * Turns a failed compilation into one warning box, then puts the user back in the typed formula.
 * The compiler gives a range counted from 1 in code points, while the line edit counts from 0 in
 * UTF-16 units, so the range goes through SelectionDe first. The value returned tells the caller
 * whether the formulas were compiled again.
 */
#include "app/fenetre/ErreurFormule.h"

#include "platform/BoiteMessage.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// The index in Texte of its code point number Point (from 1).
qsizetype IndiceDuPoint(const QString& texte, std::size_t point) {
    qsizetype indice = 0;
    for (std::size_t p = 1; p < point && indice < texte.size(); ++p) {
        // A surrogate pair counts for one point but two units: in a text that begins with one,
        // point 2 is at index 2.
        indice += texte[indice].isHighSurrogate() && indice + 1 < texte.size() ? 2 : 1;
    }
    return std::min(indice, texte.size());
}

} // namespace

TSelection SelectionDe(const QString& texte, TPlageSaisie plage) {
    const qsizetype debut = IndiceDuPoint(texte, plage.Debut);
    return {debut, IndiceDuPoint(texte, plage.Debut + plage.Longueur) - debut};
}

TSuiteErreur SignaleErreurCompilation(TModele& modele, QLineEdit& boite,
                                      const TResultatCompilation& resultat) {
    const QString saisie = boite.text();
    QString texte = "  " + QString::fromStdString(resultat.Message) + "  ";
    for (const QString& conseil :
         QString::fromStdString(resultat.Conseil).split('\n', Qt::SkipEmptyParts)) {
        texte += "\n  " + conseil + "  ";
    }
    const std::string& lettres = resultat.ParametresOfferts;
    if (!lettres.empty() &&
        MessageAvertissementChoix(texte, QString::fromStdString(TexteCreerParametres(lettres)))) {
        modele.AjouteParametres(lettres);
        return TSuiteErreur::ParametresCrees;
    }
    // With letters to offer, the choice box has already shown the text: no second box after a
    // refusal.
    if (lettres.empty()) {
        MessageAvertissement(texte);
    }
    // Back in the box, on the characters where the compiler stopped (the whole unknown word).
    const TSelection selection = SelectionDe(saisie, resultat.Plage);
    boite.setFocus(Qt::OtherFocusReason);
    if (selection.Longueur > 0) {
        boite.setSelection(static_cast<int>(selection.Debut), static_cast<int>(selection.Longueur));
    } else {
        boite.deselect();
        boite.setCursorPosition(static_cast<int>(selection.Debut));
    }
    return TSuiteErreur::Signalee;
}
