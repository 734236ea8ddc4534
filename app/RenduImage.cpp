#include "app/RenduImage.h"

#include "app/Main.h"
#include "platform/BoiteMessage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <memory>
#include <ostream>
#include <string>

namespace {

std::string Utf8(const QString& Texte) {
    return Texte.toStdString();
}

// The window, never shown, in the state of Demande, its plane painted once.
struct TFenetreRendue {
    std::unique_ptr<TFormMain> Fenetre;
    QString MessageFormule;
};

TFenetreRendue PrepareFenetre(const TDemandeImage& Demande) {
    TFenetreRendue rendu{std::make_unique<TFormMain>(), {}};
    TFormMain& fenetre = *rendu.Fenetre;
    // The window reports a compile error in a warning box; here it becomes the message.
    DefinitIntercepteurMessages([&rendu](const TMessageAffiche& Message) {
        if (rendu.MessageFormule.isEmpty()) {
            rendu.MessageFormule = Message.Texte.trimmed();
        }
    });
    fenetre.editFonc->setText(Demande.Formule);
    fenetre.editXm->setText(Demande.TexteXm);
    {
        // Ticking the box must not compile on its own before the formula is in place.
        const QSignalBlocker silence(fenetre.cbTgCalculee);
        fenetre.cbTgCalculee->setChecked(Demande.Tangente);
    }
    fenetre.NaloPlan1->resize(Demande.Taille);
    fenetre.boutonTracerClick();
    fenetre.NaloPlan1->Compose();
    DefinitIntercepteurMessages({});
    return rendu;
}

} // namespace

TRenduRepere RendRepere(const TDemandeImage& Demande) {
    const TFenetreRendue rendu = PrepareFenetre(Demande);
    const TFormMain& fenetre = *rendu.Fenetre;
    return {fenetre.NaloPlan1->Bitmap().copy(), fenetre.lblFxM->text(),
            fenetre.lblTgCalculee->text(), rendu.MessageFormule};
}

int ExporteImage(const TDemandeImage& Demande, std::ostream& Sortie, std::ostream& Erreurs) {
    const TFenetreRendue rendu = PrepareFenetre(Demande);
    TFormMain& fenetre = *rendu.Fenetre;
    // The window's own export, so that both write the same file.
    QString raison;
    if (!fenetre.EnregistreImage(Demande.Fichier, &raison)) {
        Erreurs << "kormalix : impossible d'\xC3\xA9"
                   "crire \xC2\xAB "
                << Utf8(Demande.Fichier) << " \xC2\xBB : " << Utf8(raison) << '\n';
        return 1;
    }
    if (!rendu.MessageFormule.isEmpty()) {
        Erreurs << "kormalix : " << Utf8(rendu.MessageFormule) << '\n';
        return 2;
    }
    Sortie << Utf8(fenetre.lblFxM->text()) << '\n'
           << Utf8(fenetre.lblTgCalculee->text()) << '\n'
           << std::flush;
    return Sortie ? 0 : 1;
}
