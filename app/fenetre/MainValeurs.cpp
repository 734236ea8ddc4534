// The window's value labels and what follows a failed compile.
#include "app/fenetre/Main.h"
#include "app/modele/Libelles.h"
#include "platform/BoiteMessage.h"

#include <optional>
#include <string>

namespace {

// A label that sizes itself to its text follows each new caption.
void Ecrit(QLabel* Libelle, const std::string& Texte) {
    const QString nouveau = QString::fromStdString(Texte);
    if (Libelle->text() == nouveau) {
        return;
    }
    Libelle->setText(nouveau);
    if (Libelle->property("AutoSize").toBool()) {
        Libelle->adjustSize();
    }
}

} // namespace

void TFormMain::AfficheValeurs(const TPeinture& peinture) {
    const TLibellesPeinture libelles =
        LibellesPeinture(peinture.XmLu, FSession->xM(), peinture.Resultat);
    Ecrit(lblFxM, libelles.FxM);
    const std::optional<TNombreDerive>& nombre = peinture.Resultat.NombreDerive;
    if (peinture.XmLu && nombre && nombre->Gauche && nombre->Droite) {
        // The panel is too narrow for the one-sided limits after "non dérivable": they go on the
        // line below, where the equation of a tangent would be.
        const std::string court = TexteNombreDerive({nombre->Genre, nombre->Valeur, {}, {}});
        Ecrit(lblTgCalculee, court);
        Ecrit(lblEquation, libelles.Derivee->substr(court.size() + 1));
        return;
    }
    if (libelles.Derivee) {
        Ecrit(lblTgCalculee, *libelles.Derivee);
    }
    Ecrit(lblEquation, libelles.Equation);
}

void TFormMain::EffaceTangente() {
    Ecrit(lblTgCalculee, TexteDeriveeEfface);
    Ecrit(lblEquation, {});
}

void TFormMain::EffaceValeurs() {
    Ecrit(lblFxM, TexteFxMInitial);
    Ecrit(lblTgCalculee, TexteDeriveeInitial);
    Ecrit(lblEquation, {});
}

bool TFormMain::SignaleErreurFormule(const TResultatCompilation& compilation) {
    // The plane shows no curve before the message is read, and the labels no value of a
    // formula that is no longer held.
    EffaceValeurs();
    FSession->DemandeRepeinte();
    NaloPlan1->repaint();
    // The box, with the offer of the parameters an unknown word asks for: accepted, they are
    // created and f compiles.
    if (ProposeParametres(compilation, editFonc->text())) {
        return true;
    }
    // Back in the formula, on the character where the compiler stopped (the whole unknown word).
    editFonc->setFocus(Qt::OtherFocusReason);
    if (compilation.Longueur > 0) {
        editFonc->setSelection(static_cast<int>(compilation.Debut),
                               static_cast<int>(compilation.Longueur));
    } else {
        editFonc->deselect();
        editFonc->setCursorPosition(static_cast<int>(compilation.Debut));
    }
    return false;
}
