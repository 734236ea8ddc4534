#pragma once
// Command-line modes of the program (image export, table of values, --help, --version).

#include "app/Programme.h"
#include "app/dessin/Fiche.h"

#include <QStringList>

#include <optional>

// Runs the headless mode that argv asks for, creating its own application object, and returns
// the process's exit status; returns nothing when argv asks for the window. Tableaux is the study
// panel's translation of a study for the worksheet (--fiche), which the window's code owns.
std::optional<int> ExecuteLigneDeCommande(int argc, char** argv,
                                          const TCalculTableauxFiche& Tableaux = {});

// The session file the window is asked to open (kormalix FICHIER.kormalix), among the arguments
// left once the application object took Qt's own; nothing when none is given.
std::optional<QString> FichierDeLaFenetre(const QStringList& Arguments);
