#pragma once
// The settings file of the window: kormalix.ini in the folder "Kormalix" of the user's
// configuration folder (QStandardPaths' GenericConfigLocation: $XDG_CONFIG_HOME, by default
// ~/.config), its keys those of app/modele/Reglages.h in the text of app/modele/Ini.h.
//
// Reading takes only a regular file (a link is followed to one), at most TailleReglagesMax bytes,
// and keeps every value it can (app/modele/Reglages.h). When anything was dropped, the file as it
// was found is copied beside it (kormalix.ini.abime) by the next save, before that save writes
// over it; should the copy fail, the file is not written over. Writing goes through the safe
// writer (systeme/Ecriture.h): a temporary file in the same folder renamed over it, a link
// followed only to a regular file, a folder, a device, a pipe or a dangling link refused and the
// old file kept.

#include "app/modele/Reglages.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

inline constexpr std::size_t TailleReglagesMax = 1 << 20;

// The saved settings; a missing or unreadable file gives the first start's. Bilan, when given,
// says what reading found (with the file too large or unreadable as damage when it exists).
TReglages LitReglages(TBilanReglages* Bilan = nullptr);
// Saves the settings; the French reason of a failure, nothing when they were saved.
std::optional<std::string> EcritReglages(const TReglages& Reglages);
// Forgets every saved value (the file is written empty); the reason of a failure.
std::optional<std::string> EffaceReglages();
// The settings file, and the copy a damaged one leaves.
QString FichierReglages();
QString FichierReglagesAbime();
