#pragma once
// Runs the built program as a child process, as a shell would.

#include <QString>
#include <QStringList>

struct TResultatProcessus {
    int Code = -1;
    QString Sortie;  // standard output, UTF-8
    QString Erreurs; // standard error, UTF-8
};

// Runs the program with Arguments in the locale Langue (LC_ALL), without any display, and waits
// for its end. FichierSortie, when given, receives the standard output instead. Plateforme, when
// given, is put in QT_QPA_PLATFORM.
TResultatProcessus LanceKormalix(const QStringList& Arguments, const QString& Langue = "C.UTF-8",
                                 const QString& FichierSortie = {}, const QString& Plateforme = {});
