#pragma once
// Writing a whole file without ever losing what was there: the bytes go to a temporary file in
// the target's folder, every write, the sync and the close are checked, and only then does the
// temporary take the target's place. On any failure only the temporary file is removed.
//
// Plain C++ without Qt, one implementation per system: EcriturePosix.cpp (mkstemp, write, fsync,
// rename; on macOS the sync is fcntl(F_FULLFSYNC), since fsync there leaves the data in the
// drive's own cache) and EcritureWindows.cpp (CreateFileW, WriteFile, FlushFileBuffers, then
// ReplaceFileW over an existing file or MoveFileExW for a new one; paths in UTF-16).

#include <optional>
#include <string>
#include <string_view>

#if defined(_WIN32)

// The system calls the writer makes, so that a test can make each step fail. Each returns what
// its Windows namesake returns and leaves GetLastError() set on failure; a file is a HANDLE.
class TSystemeFichiers {
public:
    virtual ~TSystemeFichiers() = default;
    // CreateFileW for writing, CREATE_NEW, shared for deletion only; INVALID_HANDLE_VALUE on
    // failure.
    virtual void* CreeTemporaire(const wchar_t* Chemin);
    virtual bool Ecrit(void* Fichier, const char* Octets, unsigned long Nombre,
                       unsigned long* Ecrits);                              // WriteFile
    virtual bool Synchronise(void* Fichier);                                // FlushFileBuffers
    virtual bool Ferme(void* Fichier);                                      // CloseHandle
    virtual bool Remplace(const wchar_t* Cible, const wchar_t* Temporaire); // ReplaceFileW
    // MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH.
    virtual bool Deplace(const wchar_t* Temporaire, const wchar_t* Cible);
    virtual bool Lit(void* Fichier, char* Octets, unsigned long Nombre,
                     unsigned long* Lus); // ReadFile, for LitFichier (systeme/Lecture.h)
};

#else

#include <sys/types.h>

// The system calls the writer makes, so that a test can make each step fail. Each returns what
// its POSIX namesake returns and leaves errno set on failure.
class TSystemeFichiers {
public:
    virtual ~TSystemeFichiers() = default;
    virtual int CreeTemporaire(char* Modele);                                  // mkstemp
    virtual ssize_t Ecrit(int Descripteur, const char* Octets, size_t Nombre); // write
    virtual int Synchronise(int Descripteur);                     // fsync (F_FULLFSYNC on macOS)
    virtual int Ferme(int Descripteur);                           // close
    virtual int Renomme(const char* Ancien, const char* Nouveau); // rename
    // read, for LitFichier (systeme/Lecture.h)
    virtual ssize_t Lit(int Descripteur, char* Octets, size_t Nombre);
};

#endif

// Replaces the system calls (nullptr restores the real ones); for tests.
void DefinitSystemeFichiers(TSystemeFichiers* Systeme);

// The French reason for a system error (errno on POSIX, GetLastError() on Windows), the system's
// own text only for the rare others.
std::string RaisonSysteme(int Erreur);

// Writes Octets as the whole content of the file at Chemin and returns the French reason of a
// failure, nothing on success. Chemin is the name as the system takes it: any bytes on POSIX
// (never re-encoded), UTF-8 on Windows. A symbolic link is followed: the file it names is
// replaced and the link kept. A path naming anything but a regular file is refused, and on
// Windows a read-only file too. "-" is the standard output. A replaced file keeps its
// permissions (its owner where allowed; its attributes on Windows). Ctrl+C or a request to end
// the program during the write removes the temporary file before the program ends.
std::optional<std::string> EcritFichier(const std::string& Chemin, std::string_view Octets);
