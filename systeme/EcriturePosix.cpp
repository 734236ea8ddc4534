/*
 * Writes a file by way of a temporary one in the same folder, and reads a file up to a size limit,
 * with POSIX calls. EcritFichier first lets ResoutCible follow a link and refuse what is not a
 * regular file, then creates the temporary, sets its permissions, writes, syncs, closes and
 * renames it, in that order, so the target is untouched until its new content is complete. Reads
 * and writes of content go through the replaceable Systeme pointer, and failures travel as errno
 * until RaisonSysteme turns them into text.
 */
#include "systeme/Ecriture.h"

#include "systeme/Interruption.h"
#include "systeme/Lecture.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int TSystemeFichiers::CreeTemporaire(char* Modele) {
    return ::mkstemp(Modele);
}

ssize_t TSystemeFichiers::Ecrit(int Descripteur, const char* Octets, size_t Nombre) {
    return ::write(Descripteur, Octets, Nombre);
}

int TSystemeFichiers::Synchronise(int Descripteur) {
#if defined(__APPLE__)
    // fsync on macOS hands the data to the drive, which may keep it in its cache; F_FULLFSYNC
    // asks the drive to write it. File systems that do not know it fall back to fsync.
    if (::fcntl(Descripteur, F_FULLFSYNC) == 0) {
        return 0;
    }
    // Any other error is a real sync failure and is returned, so that a later fsync cannot hide
    // it.
    if (errno != ENOTSUP && errno != EINVAL) {
        return -1;
    }
#endif
    return ::fsync(Descripteur);
}

int TSystemeFichiers::Ferme(int Descripteur) {
    return ::close(Descripteur);
}

int TSystemeFichiers::Renomme(const char* Ancien, const char* Nouveau) {
    return ::rename(Ancien, Nouveau);
}

ssize_t TSystemeFichiers::Lit(int Descripteur, char* Octets, size_t Nombre) {
    return ::read(Descripteur, Octets, Nombre);
}

namespace {

TSystemeFichiers SystemeReel;
TSystemeFichiers* Systeme = &SystemeReel;

// Writes every byte, resuming after interruptions and short writes; errno tells a failure.
bool EcritTout(int Descripteur, std::string_view Octets) {
    while (!Octets.empty()) {
        const ssize_t ecrits = Systeme->Ecrit(Descripteur, Octets.data(), Octets.size());
        if (ecrits < 0 && errno == EINTR) {
            continue;
        }
        if (ecrits <= 0) {
            // A write of zero bytes sets no errno. Without EIO here, EcritFichier could read an
            // errno of 0 and take the failure for a success.
            if (ecrits == 0) {
                errno = EIO;
            }
            return false;
        }
        // If 4 of 10 bytes were accepted, the next call starts at the fifth byte with 6 left.
        Octets.remove_prefix(static_cast<std::size_t>(ecrits));
    }
    return true;
}

struct TCible {
    std::string Chemin;               // the file to replace or create (a link's target)
    std::optional<struct stat> Etat;  // its status when it exists
    std::optional<std::string> Refus; // why it cannot be written
};

// Finds the file that is really to be replaced. lstat does not follow links, so a link can be told
// from its target. A path that does not exist comes back with neither Etat nor Refus, which
// EcritFichier takes as a new file.
TCible ResoutCible(const std::string& Chemin) {
    TCible cible{Chemin, std::nullopt, std::nullopt};
    struct stat etat {};
    if (::lstat(Chemin.c_str(), &etat) != 0) {
        if (errno != ENOENT) {
            cible.Refus = RaisonSysteme(errno);
        }
        return cible; // a new file (its folder is checked by the creation of the temporary)
    }
    if (S_ISLNK(etat.st_mode)) {
        char* resolu = ::realpath(Chemin.c_str(), nullptr);
        if (resolu == nullptr) {
            cible.Refus =
                errno == ENOENT ? "lien symbolique vers un fichier absent" : RaisonSysteme(errno);
            return cible;
        }
        // The resolved path replaces the link's own, since a rename onto the link would replace
        // the link itself. The stat below also overwrites etat, so the type checks and the kept
        // permissions are those of the target.
        cible.Chemin = resolu;
        std::free(resolu);
        if (::stat(cible.Chemin.c_str(), &etat) != 0) {
            cible.Refus = RaisonSysteme(errno);
            return cible;
        }
    }
    if (S_ISDIR(etat.st_mode)) {
        cible.Refus = RaisonSysteme(EISDIR);
    } else if (!S_ISREG(etat.st_mode)) {
        cible.Refus = "n'est pas un fichier ordinaire";
    }
    cible.Etat = etat;
    return cible;
}

std::optional<std::string> EcritSortieStandard(std::string_view Octets) {
    if (!EcritTout(STDOUT_FILENO, Octets)) {
        return RaisonSysteme(errno);
    }
    return std::nullopt;
}

// The mask can only be read by setting it, so it is set to 0 and put back at once. mkstemp creates
// files with mode 0600; with a mask of 022 this gives 0666 & ~022 = 0644, the mode an ordinary
// creation would give.
mode_t ModeNouveauFichier() {
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

} // namespace

void DefinitSystemeFichiers(TSystemeFichiers* Remplacant) {
    Systeme = Remplacant != nullptr ? Remplacant : &SystemeReel;
}

std::string RaisonSysteme(int Erreur) {
    switch (Erreur) {
    case ENOSPC:
        return "Plus de place sur le disque";
#if defined(EDQUOT)
    case EDQUOT:
        return "Quota de disque d\xC3\xA9pass\xC3\xA9";
#endif
    case EACCES:
        // The literal is split because a hexadecimal escape takes in every hexadecimal digit after
        // it, and "e" is one.
        return "Permission refus\xC3\xA9"
               "e";
    case EPERM:
        return "Op\xC3\xA9ration non permise";
    case ENOENT:
        return "Aucun fichier ou dossier de ce nom";
    case EISDIR:
        return "Est un dossier";
    case ENOTDIR:
        return "N'est pas un dossier";
    case EROFS:
        return "Syst\xC3\xA8me de fichiers en lecture seule";
    case ENAMETOOLONG:
        return "Nom de fichier trop long";
    case ELOOP:
        return "Trop de niveaux de liens symboliques";
    case EIO:
        return "Erreur d'entr\xC3\xA9"
               "e/sortie";
    case EFBIG:
        return "Fichier trop gros";
    case EMFILE:
    case ENFILE:
        return "Trop de fichiers ouverts";
    case ENOMEM:
        return "M\xC3\xA9moire insuffisante";
    case EBUSY:
        return "P\xC3\xA9riph\xC3\xA9rique ou ressource occup\xC3\xA9";
    case ETXTBSY:
        return "Fichier texte occup\xC3\xA9";
    case EXDEV:
        return "Lien entre p\xC3\xA9riph\xC3\xA9riques diff\xC3\xA9rents";
    case EPIPE:
        return "Tube rompu";
    case EBADF:
        return "Mauvais descripteur de fichier";
    case EINVAL:
        return "Argument invalide";
    default:
        return std::strerror(Erreur);
    }
}

std::optional<std::string> EcritFichier(const std::string& Chemin, std::string_view Octets) {
    if (Chemin == "-") {
        return EcritSortieStandard(Octets);
    }
    if (Chemin.empty()) {
        return RaisonSysteme(ENOENT);
    }
    const TCible cible = ResoutCible(Chemin);
    if (cible.Refus) {
        return cible.Refus;
    }
    // The temporary goes into the target's folder because rename works only within one file
    // system. "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
    const std::size_t barre = cible.Chemin.rfind('/');
    const std::string dossier = barre == std::string::npos ? std::string(".")
                                : barre == 0               ? std::string("/")
                                                           : cible.Chemin.substr(0, barre);
    std::string modele = dossier + (dossier.back() == '/' ? "" : "/") + ".kormalix-XXXXXX";
    // mkstemp replaces the XXXXXX in place, so from here on modele holds the real name, which the
    // guard, the rename and the unlink rely on.
    const int fd = Systeme->CreeTemporaire(modele.data());
    if (fd < 0) {
        return RaisonSysteme(errno);
    }
    const TSuppressionSurInterruption garde(modele);
    // The new content keeps the old file's permissions (and owner, where allowed).
    if (cible.Etat) {
        ::fchmod(fd, cible.Etat->st_mode & 07777);
        if (::fchown(fd, cible.Etat->st_uid, cible.Etat->st_gid) != 0) {
            // Not the owner: the file becomes the writer's own, as any editor's save does.
        }
    } else {
        ::fchmod(fd, ModeNouveauFichier());
    }
    int erreur = 0;
    if (!EcritTout(fd, Octets) || Systeme->Synchronise(fd) != 0) {
        // errno is saved before the close, which may change it. The descriptor is closed exactly
        // once on either branch, and a failed close prevents the rename.
        erreur = errno;
        Systeme->Ferme(fd);
    } else if (Systeme->Ferme(fd) != 0 ||
               Systeme->Renomme(modele.c_str(), cible.Chemin.c_str()) != 0) {
        erreur = errno;
    }
    if (erreur != 0) {
        ::unlink(modele.c_str());
        return RaisonSysteme(erreur);
    }
    return std::nullopt;
}

TLectureFichier LitFichier(const std::string& Chemin, std::size_t TailleMax) {
    TLectureFichier lecture;
    // Not blocking: a pipe without a writer would otherwise hold the open, a terminal would
    // become the program's own.
    const int fd = ::open(Chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        lecture.Raison = RaisonSysteme(errno);
        return lecture;
    }
    struct stat etat {};
    // The checks use the open descriptor, not the path, so they concern the very file that is read
    // even if the name is given to another one meanwhile.
    if (::fstat(fd, &etat) != 0) {
        lecture.Raison = RaisonSysteme(errno);
    } else if (S_ISDIR(etat.st_mode)) {
        lecture.Raison = RaisonSysteme(EISDIR);
    } else if (!S_ISREG(etat.st_mode)) {
        lecture.Raison = "n'est pas un fichier ordinaire";
    }
    if (lecture.Raison) {
        ::close(fd);
        return lecture;
    }
    // One byte more than allowed tells a file that is too large.
    const std::size_t limite = TailleMax + 1;
    std::string octets;
    // One byte beyond the known size lets the last read return 0 without growing the buffer: for
    // 100 bytes, 101 are reserved. A size of 0 may only mean that the system does not know it, so
    // reading starts with 4096 bytes.
    octets.resize(std::min<std::size_t>(
        limite, etat.st_size > 0 ? static_cast<std::size_t>(etat.st_size) + 1 : 4096));
    std::size_t lus = 0;
    while (lus < limite) {
        if (lus == octets.size()) {
            // The buffer is full but still below limite here, so doubling always adds room; this
            // serves files that grow or whose size was given as 0.
            octets.resize(std::min(limite, 2 * octets.size()));
        }
        const ssize_t n = Systeme->Lit(fd, octets.data() + lus, octets.size() - lus);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            lecture.Raison = RaisonSysteme(errno);
            ::close(fd);
            return lecture;
        }
        if (n == 0) {
            break;
        }
        lus += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // With TailleMax = 10 and a file of 25 bytes, reading stops at 11: Octets keeps the first 10
    // and TropGros is true. A file of exactly 10 bytes is not too large.
    octets.resize(std::min(lus, TailleMax));
    lecture.TropGros = lus > TailleMax;
    lecture.Octets = std::move(octets);
    return lecture;
}
