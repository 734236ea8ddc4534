#pragma once
// Reading a whole file that may be anything: a folder, a device, a pipe, a link to any of them,
// a file far larger than it should be. Only a regular file is read, never more than the bytes
// asked for, and opening never waits (a pipe without a writer is refused at once).
//
// Plain C++ without Qt, implemented beside the writer (EcriturePosix.cpp, EcritureWindows.cpp),
// whose TSystemeFichiers also carries the read call so that a test can make it fail.

#include "systeme/Ecriture.h"

#include <cstddef>
#include <optional>
#include <string>

struct TLectureFichier {
    std::string Octets; // what was read, at most TailleMax bytes; empty on failure
    // The French reason why the file could not be read (RaisonSysteme, "Est un dossier", "n'est
    // pas un fichier ordinaire"); nothing on success.
    std::optional<std::string> Raison;
    bool TropGros = false; // the file holds more than TailleMax bytes: Octets has the first ones
};

// Reads the file at Chemin (the same names as EcritFichier: any bytes on POSIX, UTF-8 on
// Windows). A symbolic link is followed to a regular file; anything else is refused.
TLectureFichier LitFichier(const std::string& Chemin, std::size_t TailleMax);
