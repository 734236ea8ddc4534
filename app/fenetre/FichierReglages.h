#pragma once
// The settings file of the window, in the user's configuration directory (XDG_CONFIG_HOME
// honoured): the keys of app/modele/Reglages.h kept by QSettings. A damaged file gives no value
// at all.

#include "app/modele/Reglages.h"

#include <QString>

// The saved settings; a missing or damaged file gives no value at all.
TReglages LitReglages();
// Saves the values that are set (the others are removed from the file).
void EcritReglages(const TReglages& Reglages);
// Forgets every saved value.
void EffaceReglages();
// The settings file.
QString FichierReglages();
