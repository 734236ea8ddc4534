/*
 * Turns a command-line request into a one-page PDF of the session. SeanceDemandee builds the
 * session from the picture's options, a TModele takes it, and FichePdf makes the page with a
 * TServiceEtudes on that model; the file is written last, from the finished document in memory.
 * Each check returns its status at once, so a refused request writes no file.
 */
#include "app/ligne/Fiche.h"

#include "app/modele/Etudes.h"
#include "app/modele/Modele.h"
#include "platform/EcritureFichier.h"
#include "platform/Utf8.h"

#include <QFile>

#include <cmath>
#include <ostream>
#include <string>

int ExporteFiche(const TDemandeFicheLigne& Demande, const TCalculTableauxFiche& Tableaux,
                 std::ostream& Erreurs) {
    // The raw bytes of the path win when they are known; otherwise Qt encodes the name for the
    // file system.
    const std::string chemin = Demande.Image.CheminOctets.empty()
                                   ? QFile::encodeName(Demande.Image.Fichier).toStdString()
                                   : Demande.Image.CheminOctets;
    if (chemin != "-" &&
        !QString::fromStdString(chemin).endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        Erreurs << "kormalix\xE2\x80\xAF: la fiche est un fichier PDF\xE2\x80\xAF: son nom doit "
                   "finir par .pdf\n";
        return 1;
    }
    const auto borneCorrecte = [](const std::optional<double>& Borne) {
        return !Borne || !std::isnan(*Borne);
    };
    // One bound alone can only be checked for NaN here, since the other is still to come from the
    // session.
    if (!borneCorrecte(Demande.De) || !borneCorrecte(Demande.A) ||
        (Demande.De && Demande.A && !(*Demande.De < *Demande.A))) {
        Erreurs << "kormalix\xE2\x80\xAF: la borne --a doit \xC3\xAAtre sup\xC3\xA9rieure \xC3\xA0 "
                   "la borne "
                   "--de pour les tableaux de la fiche.\n";
        return 1;
    }
    // The session as --image takes it, then the model holding it.
    const TRenduRepere seance = SeanceDemandee(Demande.Image);
    for (const QString* message : {&seance.MessageSeance, &seance.MessageRepere}) {
        if (!message->isEmpty()) {
            Erreurs << "kormalix\xE2\x80\xAF: " << Utf8(*message) << '\n';
            return 1;
        }
    }
    if (!seance.MessageFormule.isEmpty()) {
        Erreurs << "kormalix\xE2\x80\xAF: " << Utf8(seance.MessageFormule) << '\n';
        return 2;
    }
    TModele modele;
    modele.PrendSeance(seance.Seance);
    TServiceEtudes service(modele);
    TDemandeFiche demande;
    demande.Options = Demande.Image.Options;
    demande.TaillePlan = Demande.Image.Taille;
    demande.De = Demande.De;
    demande.A = Demande.A;
    const TPanneauEtude& panneau = modele.Panneau();
    // Each missing bound is filled separately, from the panel's interval, else from the frame.
    // With --de 12 alone, no panel interval and a frame ending at 10, the pair is 12 and 10: the
    // check above let it pass and the one below refuses it.
    const double de =
        Demande.De.value_or(panneau.Intervalle ? panneau.Intervalle->De : modele.Repere().Xmin);
    const double a =
        Demande.A.value_or(panneau.Intervalle ? panneau.Intervalle->A : modele.Repere().Xmax);
    if (!(de < a)) {
        Erreurs << "kormalix\xE2\x80\xAF: la borne --a doit \xC3\xAAtre sup\xC3\xA9rieure \xC3\xA0 "
                   "la borne "
                   "--de pour les tableaux de la fiche.\n";
        return 1;
    }
    demande.De = de;
    demande.A = a;
    const TFiche fiche = FichePdf(modele, service, demande, Tableaux);
    // An empty document is the sign of failure, with the reason in Message.
    if (fiche.Document.isEmpty()) {
        Erreurs << "kormalix\xE2\x80\xAF: " << Utf8(fiche.Message) << '\n';
        return 1;
    }
    const std::optional<std::string> raison =
        EcritFichier(chemin, std::string_view(fiche.Document.constData(),
                                              static_cast<std::size_t>(fiche.Document.size())));
    if (raison) {
        Erreurs << "kormalix\xE2\x80\xAF: impossible d'\xC3\xA9"
                   "crire \xC2\xAB\xE2\x80\xAF"
                << Utf8(Demande.Image.Fichier) << "\xE2\x80\xAF\xC2\xBB\xE2\x80\xAF: " << *raison
                << '\n';
        return 1;
    }
    return 0;
}
