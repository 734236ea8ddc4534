/*
 * Starts the built program in an environment prepared for the test, waits for it, and returns its
 * exit code with both output streams decoded as UTF-8.
 */
#include "Processus.h"

#include <QProcess>
#include <QProcessEnvironment>

TResultatProcessus LanceKormalix(const QStringList& Arguments, const QString& Langue,
                                 const QString& FichierSortie, const QString& Plateforme) {
    QProcess processus;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables, so the tester's own locale has no effect.
    environnement.insert("LC_ALL", Langue);
    // The program must choose its platform itself: nothing tells it there is no display.
    environnement.remove("QT_QPA_PLATFORM");
    environnement.remove("DISPLAY");
    environnement.remove("WAYLAND_DISPLAY");
    if (!Plateforme.isEmpty()) {
        environnement.insert("QT_QPA_PLATFORM", Plateforme);
    }
    processus.setProcessEnvironment(environnement);
    if (!FichierSortie.isEmpty()) {
        // Sortie then stays empty: the text is in the file.
        processus.setStandardOutputFile(FichierSortie);
    }
    processus.start(KORMALIX_PROGRAMME, Arguments);
    TResultatProcessus resultat;
    // Also covers a program that could not start; Code stays -1.
    if (!processus.waitForFinished(60000) || processus.exitStatus() != QProcess::NormalExit) {
        resultat.Erreurs = "le programme n'a pas fini normalement";
        return resultat;
    }
    resultat.Code = processus.exitCode();
    resultat.Sortie = QString::fromUtf8(processus.readAllStandardOutput());
    resultat.Erreurs = QString::fromUtf8(processus.readAllStandardError());
    return resultat;
}
