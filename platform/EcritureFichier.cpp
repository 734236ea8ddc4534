#include "platform/EcritureFichier.h"

#include <QBuffer>
#include <QImageWriter>

#include <cerrno>
#include <climits>
#include <csignal>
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
    return ::fsync(Descripteur);
}

int TSystemeFichiers::Ferme(int Descripteur) {
    return ::close(Descripteur);
}

int TSystemeFichiers::Renomme(const char* Ancien, const char* Nouveau) {
    return ::rename(Ancien, Nouveau);
}

namespace {

TSystemeFichiers SystemeReel;
TSystemeFichiers* Systeme = &SystemeReel;

// The temporary file being written, for the signal handler (which may only read plain memory).
char CheminTemporaire[PATH_MAX + 32];
volatile std::sig_atomic_t TemporaireActif = 0;

extern "C" void SupprimeTemporaireEtTermine(int Signal) {
    if (TemporaireActif != 0) {
        ::unlink(CheminTemporaire);
    }
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

// While alive, SIGINT and SIGTERM remove the temporary file before ending the process.
class TGardeSignaux {
public:
    explicit TGardeSignaux(const std::string& Chemin) {
        std::memcpy(CheminTemporaire, Chemin.c_str(), Chemin.size() + 1);
        TemporaireActif = 1;
        struct sigaction action {};
        action.sa_handler = SupprimeTemporaireEtTermine;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &FAncienInt);
        sigaction(SIGTERM, &action, &FAncienTerm);
    }
    ~TGardeSignaux() {
        sigaction(SIGINT, &FAncienInt, nullptr);
        sigaction(SIGTERM, &FAncienTerm, nullptr);
        TemporaireActif = 0;
    }
    TGardeSignaux(const TGardeSignaux&) = delete;
    TGardeSignaux& operator=(const TGardeSignaux&) = delete;

private:
    struct sigaction FAncienInt {};
    struct sigaction FAncienTerm {};
};

// Writes every byte, resuming after interruptions and short writes; errno tells a failure.
bool EcritTout(int Descripteur, std::string_view Octets) {
    while (!Octets.empty()) {
        const ssize_t ecrits = Systeme->Ecrit(Descripteur, Octets.data(), Octets.size());
        if (ecrits < 0 && errno == EINTR) {
            continue;
        }
        if (ecrits <= 0) {
            if (ecrits == 0) {
                errno = EIO;
            }
            return false;
        }
        Octets.remove_prefix(static_cast<std::size_t>(ecrits));
    }
    return true;
}

struct TCible {
    std::string Chemin;               // the file to replace or create (a link's target)
    std::optional<struct stat> Etat;  // its status when it exists
    std::optional<std::string> Refus; // why it cannot be written
};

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
    case EDQUOT:
        return "Quota de disque d\xC3\xA9pass\xC3\xA9";
    case EACCES:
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
    const std::size_t barre = cible.Chemin.rfind('/');
    const std::string dossier = barre == std::string::npos ? std::string(".")
                                : barre == 0               ? std::string("/")
                                                           : cible.Chemin.substr(0, barre);
    std::string modele = dossier + (dossier.back() == '/' ? "" : "/") + ".kormalix-XXXXXX";
    if (modele.size() >= sizeof CheminTemporaire) {
        return RaisonSysteme(ENAMETOOLONG);
    }
    const int fd = Systeme->CreeTemporaire(modele.data());
    if (fd < 0) {
        return RaisonSysteme(errno);
    }
    const TGardeSignaux garde(modele);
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

QByteArray EncodeImage(const QImage& Image, const char* Format) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, Format);
    if (!ecrivain.write(Image)) {
        return {};
    }
    return octets;
}

std::optional<const char*> FormatImageDuChemin(const std::string& Chemin) {
    const std::size_t barre = Chemin.rfind('/');
    const std::string nom = barre == std::string::npos ? Chemin : Chemin.substr(barre + 1);
    const std::size_t point = nom.rfind('.');
    if (Chemin == "-" || point == std::string::npos || point == 0) {
        return "png";
    }
    std::string extension = nom.substr(point + 1);
    for (char& c : extension) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (extension == "png") {
        return "png";
    }
    if (extension == "jpg" || extension == "jpeg") {
        return "jpg";
    }
    if (extension == "bmp") {
        return "bmp";
    }
    if (extension == "svg") {
        return "svg";
    }
    if (extension == "pdf") {
        return "pdf";
    }
    return std::nullopt;
}

std::optional<std::string> EcritImage(const QImage& Image, const std::string& Chemin,
                                      const char* Format) {
    const QByteArray octets = EncodeImage(Image, Format);
    if (octets.isEmpty()) {
        return "encodage de l'image impossible";
    }
    return EcritFichier(
        Chemin, std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}
