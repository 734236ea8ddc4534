#include "app/RenduImage.h"

#include "app/Main.h"
#include "platform/BoiteMessage.h"

#include <QCheckBox>
#include <QFile>
#include <QImageWriter>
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

// Writes Image as PNG with the encoder settings of the window's own export (the same bytes), but
// without forcing the file to disk: a script's output file needs no sync, and the sync would cost
// a third of the run. A partly written file is removed. Gives the reason of a failure.
QString EcritPng(const QImage& Image, const QString& Chemin) {
    QFile fichier(Chemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return fichier.errorString();
    }
    QImageWriter ecrivain(&fichier, "png");
    QString raison;
    if (!ecrivain.write(Image)) {
        raison = ecrivain.errorString();
    } else if (!fichier.flush()) {
        raison = fichier.errorString();
    }
    fichier.close();
    if (raison.isEmpty() && fichier.error() != QFileDevice::NoError) {
        raison = fichier.errorString();
    }
    if (!raison.isEmpty()) {
        fichier.remove();
    }
    return raison;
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
    const TFormMain& fenetre = *rendu.Fenetre;
    const QString raison = EcritPng(fenetre.NaloPlan1->Bitmap(), Demande.Fichier);
    if (!raison.isEmpty()) {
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
    if (!Sortie) {
        Erreurs << "kormalix : \xC3\xA9"
                   "criture des libell\xC3\xA9s impossible.\n";
        return 1;
    }
    return 0;
}
