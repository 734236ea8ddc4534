#pragma once
// Writing a whole file without ever losing what was there: the bytes go to a temporary file in
// the target's folder, every write, the sync and the close are checked, and only then is the
// temporary renamed over the target. On any failure only the temporary file is removed.

#include <QByteArray>
#include <QImage>

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

// The system calls the writer makes, so that a test can make each step fail. Each returns what
// its POSIX namesake returns and leaves errno set on failure.
class TSystemeFichiers {
public:
    virtual ~TSystemeFichiers() = default;
    virtual int CreeTemporaire(char* Modele);                                  // mkstemp
    virtual ssize_t Ecrit(int Descripteur, const char* Octets, size_t Nombre); // write
    virtual int Synchronise(int Descripteur);                                  // fsync
    virtual int Ferme(int Descripteur);                                        // close
    virtual int Renomme(const char* Ancien, const char* Nouveau);              // rename
};

// Replaces the system calls (nullptr restores the real ones); for tests.
void DefinitSystemeFichiers(TSystemeFichiers* Systeme);

// The French reason for an errno value, the system's own text only for the rare others.
std::string RaisonSysteme(int Erreur);

// Writes Octets as the whole content of the file at Chemin (its bytes as given, never
// re-encoded). A symbolic link is followed: the file it names is replaced and the link kept. A
// path naming anything but a regular file is refused. "-" is the standard output. Returns the
// French reason of a failure, nothing on success. SIGINT and SIGTERM during the write remove the
// temporary file before ending the process.
std::optional<std::string> EcritFichier(const std::string& Chemin, std::string_view Octets);

// The image encoded in memory in Format ("png", "jpg", "bmp"); empty when the encoder fails.
QByteArray EncodeImage(const QImage& Image, const char* Format);

// The image format named by the path's extension ("png", "jpg", "bmp", and the vector formats
// "svg", "pdf" that DocumentVectoriel makes), PNG without extension and for "-"; nothing for an
// extension that is not an image format of the program.
std::optional<const char*> FormatImageDuChemin(const std::string& Chemin);

// Encodes Image in Format and writes it with EcritFichier; the French reason of a failure.
std::optional<std::string> EcritImage(const QImage& Image, const std::string& Chemin,
                                      const char* Format = "png");
