#include "app/RenduImage.h"

#include "app/Main.h"
#include "platform/BoiteMessage.h"
#include "platform/EcritureFichier.h"

#include <QCheckBox>
#include <QFile>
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

static std::string CheminEnOctets(const TDemandeImage& Demande) {
    return Demande.CheminOctets.empty() ? QFile::encodeName(Demande.Fichier).toStdString()
                                        : Demande.CheminOctets;
}

int ExporteImage(const TDemandeImage& Demande, std::ostream& Sortie, std::ostream& Erreurs) {
    const std::string chemin = CheminEnOctets(Demande);
    const std::optional<const char*> format = FormatImageDuChemin(chemin);
    if (!format) {
        Erreurs << "kormalix : " << MessageFormatInconnu << '\n';
        return 1;
    }
    const TFenetreRendue rendu = PrepareFenetre(Demande);
    const TFormMain& fenetre = *rendu.Fenetre;
    if (!rendu.MessageFormule.isEmpty()) {
        Erreurs << "kormalix : " << Utf8(rendu.MessageFormule) << '\n';
        return 2;
    }
    // The encoder works in memory: a failing disk is reported here, never inside Qt's writer.
    const std::optional<std::string> raison =
        EcritImage(fenetre.NaloPlan1->Bitmap(), chemin, *format);
    if (raison) {
        Erreurs << "kormalix : impossible d'\xC3\xA9"
                   "crire \xC2\xAB "
                << Utf8(Demande.Fichier) << " \xC2\xBB : " << *raison << '\n';
        return 1;
    }
    // With the image on the standard output, the labels go to the standard error.
    std::ostream& libelles = chemin == "-" ? Erreurs : Sortie;
    libelles << Utf8(fenetre.lblFxM->text()) << '\n'
             << Utf8(fenetre.lblTgCalculee->text()) << '\n'
             << std::flush;
    if (!libelles) {
        Erreurs << "kormalix : \xC3\xA9"
                   "criture des libell\xC3\xA9s impossible.\n";
        return 1;
    }
    return 0;
}
