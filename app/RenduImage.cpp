#include "app/RenduImage.h"

#include "app/Libelles.h"
#include "app/PlanFenetre.h"
#include "app/Session.h"
#include "plane/NaloSPC.h"
#include "platform/Utf8.h"

#include <QFile>
#include <QImageWriter>

#include <ostream>
#include <string>

namespace {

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

} // namespace

TRenduRepere RendRepere(const TDemandeImage& Demande) {
    // The window's plane and session in the state of Demande, the plane painted once.
    TNaloPlan plan;
    plan.resize(LargeurPlanFenetre, HauteurPlanFenetre);
    RegleNaloPlan1(plan);
    plan.resize(Demande.Taille);
    TSession session;
    session.SetTangente(Demande.Tangente);
    TRenduRepere rendu;
    rendu.MessageFormule = session.Compile(Demande.Formule).Message;
    QObject::connect(&plan, &TNaloPlan::OnPaint,
                     [&session, &plan, &Demande] { session.Peins(plan, Demande.TexteXm); });
    plan.Compose();
    const TResultatDessin& resultat = session.DernierePeinture().Resultat;
    rendu.Image = plan.Bitmap();
    rendu.LibelleFxM =
        QString::fromStdString(resultat.FxM ? TexteFxM(*resultat.FxM) : TexteFxMInitial);
    rendu.LibelleDerivee = QString::fromStdString(resultat.Derivee ? TexteDerivee(*resultat.Derivee)
                                                                   : TexteDeriveeInitial);
    return rendu;
}

int ExporteImage(const TDemandeImage& Demande, std::ostream& Sortie, std::ostream& Erreurs) {
    const TRenduRepere rendu = RendRepere(Demande);
    const QString raison = EcritPng(rendu.Image, Demande.Fichier);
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
    Sortie << Utf8(rendu.LibelleFxM) << '\n' << Utf8(rendu.LibelleDerivee) << '\n' << std::flush;
    if (!Sortie) {
        Erreurs << "kormalix : \xC3\xA9"
                   "criture des libell\xC3\xA9s impossible.\n";
        return 1;
    }
    return 0;
}
