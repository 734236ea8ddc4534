/*
 * Writes a file by way of a temporary one in the same folder, and reads a file up to a size limit,
 * with Windows calls. Names arrive in UTF-8, are turned into absolute UTF-16 paths by Large and
 * CheminComplet, and are then checked by ResoutCible before a write. EcritFichier creates the
 * temporary under a fresh name, writes, syncs and closes it, and only then moves it into place or
 * swaps it with the existing file. Content passes through the replaceable Systeme pointer; errors
 * are taken from GetLastError() and worded by RaisonSysteme.
 */
#include "systeme/Ecriture.h"

#include "systeme/Interruption.h"
#include "systeme/Lecture.h"

#include <algorithm>
#include <cstdint>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L // missing from mingw-w64's winerror.h
#endif

// CREATE_NEW fails when the name is already taken, so an existing file is never overwritten;
// EcritFichier answers that failure with another name.
void* TSystemeFichiers::CreeTemporaire(const wchar_t* Chemin) {
    // Shared for deletion, so that Ctrl+C can remove it while it is open.
    return ::CreateFileW(Chemin, GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool TSystemeFichiers::Ecrit(void* Fichier, const char* Octets, unsigned long Nombre,
                             unsigned long* Ecrits) {
    return ::WriteFile(Fichier, Octets, Nombre, Ecrits, nullptr) != 0;
}

bool TSystemeFichiers::Synchronise(void* Fichier) {
    return ::FlushFileBuffers(Fichier) != 0;
}

bool TSystemeFichiers::Ferme(void* Fichier) {
    return ::CloseHandle(Fichier) != 0;
}

// With no backup name, the old content is not kept. REPLACEFILE_IGNORE_MERGE_ERRORS lets the
// replacement go on when attributes or access rights cannot be carried over to the new file.
bool TSystemeFichiers::Remplace(const wchar_t* Cible, const wchar_t* Temporaire) {
    return ::ReplaceFileW(Cible, Temporaire, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                          nullptr) != 0;
}

bool TSystemeFichiers::Deplace(const wchar_t* Temporaire, const wchar_t* Cible) {
    return ::MoveFileExW(Temporaire, Cible, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
           0;
}

bool TSystemeFichiers::Lit(void* Fichier, char* Octets, unsigned long Nombre, unsigned long* Lus) {
    return ::ReadFile(Fichier, Octets, Nombre, Lus, nullptr) != 0;
}

namespace {

TSystemeFichiers SystemeReel;
// EcritTout, EcritFichier and LitFichier make their replaceable calls through this pointer, which
// is never null: DefinitSystemeFichiers turns nullptr into SystemeReel.
TSystemeFichiers* Systeme = &SystemeReel;

// The attributes a replaced file keeps (ReplaceFileW keeps them on Windows itself; they are
// set on the new content beforehand, so that every implementation of the call does).
constexpr DWORD AttributsGardes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Converts in two passes, the first only measuring. Correct separates an empty input, which is
// valid, from bytes that are not UTF-8; MB_ERR_INVALID_CHARS makes these fail instead of being
// replaced, which would name a different file.
std::wstring Large(std::string_view Utf8, bool& Correct) {
    Correct = true;
    if (Utf8.empty()) {
        return {};
    }
    const int taille = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Utf8.data(),
                                             static_cast<int>(Utf8.size()), nullptr, 0);
    if (taille <= 0) {
        Correct = false;
        return {};
    }
    // The length was passed explicitly, so taille counts no terminating null: a 2-byte "é"
    // followed by "t" gives 2.
    std::wstring large(static_cast<std::size_t>(taille), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Utf8.data(), static_cast<int>(Utf8.size()),
                          large.data(), taille);
    return large;
}

std::string Etroit(std::wstring_view Large) {
    if (Large.empty()) {
        return {};
    }
    const int taille = ::WideCharToMultiByte(
        CP_UTF8, 0, Large.data(), static_cast<int>(Large.size()), nullptr, 0, nullptr, nullptr);
    // A failed measure gives 0, so max keeps a non-positive result from turning into a huge size.
    std::string etroit(static_cast<std::size_t>(std::max(taille, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, Large.data(), static_cast<int>(Large.size()), etroit.data(),
                          taille, nullptr, nullptr);
    return etroit;
}

// The absolute path, with the \\?\ prefix once it nears MAX_PATH (the temporary's name is
// longer than the target's).
std::wstring CheminComplet(const std::wstring& Chemin) {
    const DWORD taille = ::GetFullPathNameW(Chemin.c_str(), 0, nullptr, nullptr);
    if (taille == 0) {
        return {};
    }
    // The measuring call counts the terminating null, the second one does not, hence the resize to
    // what was written. An empty result tells the callers that the path could not be made
    // absolute.
    std::wstring complet(taille, L'\0');
    const DWORD ecrit = ::GetFullPathNameW(Chemin.c_str(), taille, complet.data(), nullptr);
    complet.resize(ecrit);
    if (complet.size() + 20 < MAX_PATH || complet.starts_with(L"\\\\?\\") ||
        complet.starts_with(L"\\\\.\\")) {
        return complet;
    }
    if (complet.starts_with(L"\\\\")) {
        // A network path drops its two backslashes: \\server\share\f becomes
        // \\?\UNC\server\share\f, while C:\d\f becomes \\?\C:\d\f.
        return L"\\\\?\\UNC\\" + complet.substr(2);
    }
    return L"\\\\?\\" + complet;
}

struct TCible {
    std::wstring Chemin;              // the file to replace or create (a link's target)
    bool Existe = false;              // whether it exists
    DWORD Attributs = 0;              // its attributes when it exists
    std::optional<std::string> Refus; // why it cannot be written
};

// Decides what is to be replaced. Refus is set when nothing may be written; otherwise Existe tells
// a replacement from a new file. Expects the absolute path from CheminComplet, which turns a
// device name such as NUL into \\.\NUL, refused just below.
TCible ResoutCible(const std::wstring& Chemin) {
    TCible cible;
    cible.Chemin = Chemin;
    // Devices (NUL, CON, COM1...) and pipes live under \\.\.
    if (Chemin.starts_with(L"\\\\.\\")) {
        cible.Refus = "n'est pas un fichier ordinaire";
        return cible;
    }
    DWORD attributs = ::GetFileAttributesW(Chemin.c_str());
    if (attributs == INVALID_FILE_ATTRIBUTES) {
        const DWORD erreur = ::GetLastError();
        // Only a missing file counts as new. A missing folder gives ERROR_PATH_NOT_FOUND and is
        // refused here.
        if (erreur != ERROR_FILE_NOT_FOUND) {
            cible.Refus = RaisonSysteme(static_cast<int>(erreur));
        }
        return cible; // a new file (its folder is checked by the creation of the temporary)
    }
    if ((attributs & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        // A symbolic link: the file it names is replaced, the link kept.
        const HANDLE lien =
            ::CreateFileW(Chemin.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        // The open follows the link, since FILE_FLAG_OPEN_REPARSE_POINT is not given, and asks for
        // no access because only the name is wanted. FILE_FLAG_BACKUP_SEMANTICS allows folders to
        // be opened, so a link to a folder gets as far as the directory test below.
        if (lien == INVALID_HANDLE_VALUE) {
            const DWORD erreur = ::GetLastError();
            cible.Refus = erreur == ERROR_FILE_NOT_FOUND || erreur == ERROR_PATH_NOT_FOUND
                              ? std::string("lien symbolique vers un fichier absent")
                              : RaisonSysteme(static_cast<int>(erreur));
            return cible;
        }
        wchar_t resolu[32768];
        const DWORD taille = ::GetFinalPathNameByHandleW(lien, resolu, 32768, FILE_NAME_NORMALIZED);
        ::CloseHandle(lien);
        // On success the returned length leaves out the terminating null. When the buffer is too
        // small, the call returns the size it needs instead, which is why both ends are tested.
        if (taille == 0 || taille >= 32768) {
            cible.Refus = RaisonSysteme(static_cast<int>(::GetLastError()));
            return cible;
        }
        cible.Chemin.assign(resolu, taille);
        // The attributes are read again for the target, so that the tests below and the attributes
        // to keep are not those of the link.
        attributs = ::GetFileAttributesW(cible.Chemin.c_str());
        if (attributs == INVALID_FILE_ATTRIBUTES) {
            cible.Refus = RaisonSysteme(static_cast<int>(::GetLastError()));
            return cible;
        }
    }
    if ((attributs & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        cible.Refus = "Est un dossier";
    } else if ((attributs & FILE_ATTRIBUTE_DEVICE) != 0) {
        cible.Refus = "n'est pas un fichier ordinaire";
    } else if ((attributs & FILE_ATTRIBUTE_READONLY) != 0) {
        // The user marked it so: Windows' own programs do not write over it either.
        cible.Refus = "fichier en lecture seule";
    }
    cible.Existe = true;
    cible.Attributs = attributs;
    return cible;
}

// Writes every byte, resuming after short writes; GetLastError() tells a failure.
bool EcritTout(HANDLE Fichier, std::string_view Octets) {
    while (!Octets.empty()) {
        // WriteFile takes a 32-bit count, so a longer content goes out in pieces of at most 1 GiB:
        // 2.5 GiB takes at least three calls.
        const auto nombre =
            static_cast<unsigned long>(std::min<std::size_t>(Octets.size(), 1U << 30));
        unsigned long ecrits = 0;
        if (!Systeme->Ecrit(Fichier, Octets.data(), nombre, &ecrits)) {
            return false;
        }
        // A call that succeeds but writes nothing would otherwise repeat forever. The error is set
        // by hand because a successful call need not leave one, and EcritFichier takes 0 for
        // success.
        if (ecrits == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        Octets.remove_prefix(ecrits);
    }
    return true;
}

std::optional<std::string> EcritSortieStandard(std::string_view Octets) {
    const HANDLE sortie = ::GetStdHandle(STD_OUTPUT_HANDLE);
    // GetStdHandle gives INVALID_HANDLE_VALUE on failure and null when the process has no standard
    // output.
    if (sortie == INVALID_HANDLE_VALUE || sortie == nullptr) {
        return RaisonSysteme(ERROR_INVALID_HANDLE);
    }
    if (!EcritTout(sortie, Octets)) {
        return RaisonSysteme(static_cast<int>(::GetLastError()));
    }
    return std::nullopt;
}

// A name that no file of the folder has yet, most likely.
std::wstring NomTemporaire(const std::wstring& Dossier, unsigned Essai) {
    static constexpr wchar_t Chiffres[] =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    LARGE_INTEGER instant{};
    ::QueryPerformanceCounter(&instant);
    // The process number sets apart two programs writing at the same moment, and Essai changes the
    // name at each retry. Uniqueness does not rest on this: CREATE_NEW decides, and a clash costs
    // one more attempt.
    std::uint64_t graine = static_cast<std::uint64_t>(instant.QuadPart) ^
                           (static_cast<std::uint64_t>(::GetCurrentProcessId()) << 32) ^
                           (static_cast<std::uint64_t>(Essai) * 0x9E3779B97F4A7C15ULL);
    std::wstring nom = Dossier + L"\\.kormalix-";
    for (int i = 0; i < 6; ++i) {
        graine = graine * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper bits are used because the low bits of such a generator repeat after short
        // cycles. The remainder by 62 covers the 26 + 26 + 10 characters of Chiffres.
        nom += Chiffres[(graine >> 33) % 62];
    }
    return nom;
}

} // namespace

void DefinitSystemeFichiers(TSystemeFichiers* Remplacant) {
    Systeme = Remplacant != nullptr ? Remplacant : &SystemeReel;
}

std::string RaisonSysteme(int Erreur) {
    switch (static_cast<DWORD>(Erreur)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "Plus de place sur le disque";
    case ERROR_DISK_QUOTA_EXCEEDED:
        return "Quota de disque d\xC3\xA9pass\xC3\xA9";
    case ERROR_ACCESS_DENIED:
        // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
        // follows; "e" is one, and so is the "c" of "criture" below.
        return "Permission refus\xC3\xA9"
               "e";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return "Aucun fichier ou dossier de ce nom";
    case ERROR_DIRECTORY:
        return "N'est pas un dossier";
    case ERROR_WRITE_PROTECT:
        return "Support prot\xC3\xA9g\xC3\xA9 en \xC3\xA9"
               "criture";
    case ERROR_NOT_READY:
        return "P\xC3\xA9riph\xC3\xA9rique non pr\xC3\xAAt";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        return "Fichier utilis\xC3\xA9 par un autre programme";
    case ERROR_FILENAME_EXCED_RANGE:
        return "Nom de fichier trop long";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_NO_UNICODE_TRANSLATION:
        return "Nom de fichier incorrect";
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
        return "Erreur d'entr\xC3\xA9"
               "e/sortie";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "Trop de fichiers ouverts";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return "M\xC3\xA9moire insuffisante";
    case ERROR_NOT_SAME_DEVICE:
        return "Lien entre p\xC3\xA9riph\xC3\xA9riques diff\xC3\xA9rents";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return "Tube rompu";
    case ERROR_INVALID_HANDLE:
        return "Mauvais descripteur de fichier";
    case ERROR_INVALID_PARAMETER:
        return "Argument invalide";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return "Le fichier existe d\xC3\xA9j\xC3\xA0";
    case ERROR_BAD_NETPATH:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NETWORK_UNREACHABLE:
        return "Erreur du r\xC3\xA9seau";
    default:
        break;
    }
    // The system's own text, in the language of this Windows.
    wchar_t* texte = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the call allocate the text and store its address in
    // texte, hence the cast and the LocalFree below. FORMAT_MESSAGE_IGNORE_INSERTS is needed
    // because no arguments are given for placeholders in the message.
    const DWORD taille = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(Erreur), 0, reinterpret_cast<wchar_t*>(&texte), 0, nullptr);
    // If no text was found, texte is still null and taille 0; the message is then empty and the
    // error number is returned in its place.
    std::wstring message(texte != nullptr ? texte : L"", taille);
    ::LocalFree(texte);
    // System messages usually end with a full stop and a line break. They are removed so that the
    // text can stand inside a longer sentence, as in the parentheses EcritFichier puts around it.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.pop_back();
    }
    return message.empty() ? "erreur du syst\xC3\xA8me " + std::to_string(Erreur) : Etroit(message);
}

std::optional<std::string> EcritFichier(const std::string& Chemin, std::string_view Octets) {
    if (Chemin == "-") {
        return EcritSortieStandard(Octets);
    }
    if (Chemin.empty()) {
        return RaisonSysteme(ERROR_FILE_NOT_FOUND);
    }
    bool correct = true;
    const std::wstring large = Large(Chemin, correct);
    if (!correct) {
        return RaisonSysteme(ERROR_NO_UNICODE_TRANSLATION);
    }
    const std::wstring complet = CheminComplet(large);
    if (complet.empty()) {
        return RaisonSysteme(static_cast<int>(::GetLastError()));
    }
    const TCible cible = ResoutCible(complet);
    if (cible.Refus) {
        return cible.Refus;
    }
    // The path is absolute, so a separator is found: C:\d\a.txt gives C:\d, and C:\a.txt gives C:,
    // to which NomTemporaire adds the backslash. Sharing the target's folder keeps both files on
    // one volume, as ReplaceFileW requires.
    const std::size_t barre = cible.Chemin.find_last_of(L"\\/");
    const std::wstring dossier = cible.Chemin.substr(0, barre);

    std::wstring temporaire;
    HANDLE fichier = INVALID_HANDLE_VALUE;
    // Only a name already in use leads to another attempt, at most 100 in all. Any other error,
    // such as a refused access, would come back with each name and is returned at once.
    for (unsigned essai = 0; essai < 100 && fichier == INVALID_HANDLE_VALUE; ++essai) {
        temporaire = NomTemporaire(dossier, essai);
        fichier = Systeme->CreeTemporaire(temporaire.c_str());
        if (fichier == INVALID_HANDLE_VALUE) {
            const DWORD erreur = ::GetLastError();
            if (erreur != ERROR_FILE_EXISTS && erreur != ERROR_ALREADY_EXISTS) {
                return RaisonSysteme(static_cast<int>(erreur));
            }
        }
    }
    if (fichier == INVALID_HANDLE_VALUE) {
        return RaisonSysteme(ERROR_FILE_EXISTS);
    }
    // Declared only once the file exists, and alive until the function returns, so it spans the
    // write, the sync and the replacement.
    const TSuppressionSurInterruption garde(Etroit(temporaire));

    DWORD erreur = 0;
    if (!EcritTout(fichier, Octets) || !Systeme->Synchronise(fichier)) {
        // The error is saved before the close, which may change it. Each branch closes the handle
        // once, and before any move: it shares deletion only, so other attempts to open the file
        // for reading would be refused while it is open.
        erreur = ::GetLastError();
        Systeme->Ferme(fichier);
    } else if (!Systeme->Ferme(fichier)) {
        erreur = ::GetLastError();
    } else if (!cible.Existe) {
        // Should a file have appeared at this path since ResoutCible looked,
        // MOVEFILE_REPLACE_EXISTING lets the move replace it.
        if (!Systeme->Deplace(temporaire.c_str(), cible.Chemin.c_str())) {
            erreur = ::GetLastError();
        }
    } else {
        // The mask drops what is not to be copied. A hidden, compressed file with the archive
        // mark, 0x822, passes on 0x22. Read-only need not be in the mask, since ResoutCible has
        // refused such files.
        if ((cible.Attributs & AttributsGardes) != 0) {
            ::SetFileAttributesW(temporaire.c_str(), cible.Attributs & AttributsGardes);
        }
        if (!Systeme->Remplace(cible.Chemin.c_str(), temporaire.c_str())) {
            erreur = ::GetLastError();
            // Without a backup name, this failure means the old file is already gone: the new
            // content, whole and synced, takes its place by a plain move.
            if (erreur == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
                erreur = Systeme->Deplace(temporaire.c_str(), cible.Chemin.c_str())
                             ? 0
                             : ::GetLastError();
                // This returns before the DeleteFileW below on purpose: the old file is gone and
                // the temporary holds the only copy of the content, so its name is given to the
                // user.
                if (erreur != 0) {
                    return "le nouveau contenu n'a pas pu prendre la place de l'ancien, il est "
                           "rest\xC3\xA9 dans \xC2\xAB\xE2\x80\xAF" +
                           Etroit(temporaire) + "\xE2\x80\xAF\xC2\xBB (" +
                           RaisonSysteme(static_cast<int>(erreur)) + ")";
                }
            }
        }
    }
    if (erreur != 0) {
        ::DeleteFileW(temporaire.c_str());
        return RaisonSysteme(static_cast<int>(erreur));
    }
    return std::nullopt;
}

// Gives either Raison, when the file could not be read, or Octets with at most TailleMax bytes and
// TropGros when there was more. A read error part of the way through returns no partial content.
TLectureFichier LitFichier(const std::string& Chemin, std::size_t TailleMax) {
    TLectureFichier lecture;
    bool correct = true;
    const std::wstring large = Large(Chemin, correct);
    if (!correct || large.empty()) {
        lecture.Raison = RaisonSysteme(ERROR_FILE_NOT_FOUND);
        return lecture;
    }
    const std::wstring complet = CheminComplet(large);
    if (complet.empty() || complet.starts_with(L"\\\\.\\")) {
        lecture.Raison = complet.empty() ? RaisonSysteme(static_cast<int>(::GetLastError()))
                                         : std::string("n'est pas un fichier ordinaire");
        return lecture;
    }
    // Links are followed by the opening itself; what it opened is then checked.
    const HANDLE fichier = ::CreateFileW(
        complet.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (fichier == INVALID_HANDLE_VALUE) {
        lecture.Raison = RaisonSysteme(static_cast<int>(::GetLastError()));
        return lecture;
    }
    BY_HANDLE_FILE_INFORMATION informations{};
    // The type is tested first because a pipe or a console has no file information to ask for. A
    // folder does get opened, thanks to FILE_FLAG_BACKUP_SEMANTICS, and is then named as such by
    // its attributes.
    if (::GetFileType(fichier) != FILE_TYPE_DISK) {
        lecture.Raison = "n'est pas un fichier ordinaire";
    } else if (::GetFileInformationByHandle(fichier, &informations) == 0) {
        lecture.Raison = RaisonSysteme(static_cast<int>(::GetLastError()));
    } else if ((informations.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        lecture.Raison = "Est un dossier";
    } else if ((informations.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0) {
        lecture.Raison = "n'est pas un fichier ordinaire";
    }
    if (lecture.Raison) {
        ::CloseHandle(fichier);
        return lecture;
    }
    // One byte more than allowed tells a file that is too large.
    const std::size_t limite = TailleMax + 1;
    // The size comes in two 32-bit halves: a high part of 1 and a low part of 5 make 4294967301
    // bytes.
    const std::uint64_t taille =
        (static_cast<std::uint64_t>(informations.nFileSizeHigh) << 32) | informations.nFileSizeLow;
    // The minimum is taken on 64 bits before the conversion, so a huge file cannot wrap round
    // where size_t has 32. The extra byte lets the last read find the end without growing the
    // buffer.
    std::string octets(static_cast<std::size_t>(std::min<std::uint64_t>(limite, taille + 1)), '\0');
    std::size_t lus = 0;
    while (lus < limite) {
        if (lus == octets.size()) {
            // Reached when the file has grown since its size was taken. The buffer is still below
            // limite here, so doubling always adds room.
            octets.resize(std::min(limite, 2 * octets.size()));
        }
        unsigned long n = 0;
        const auto demande =
            static_cast<unsigned long>(std::min<std::size_t>(octets.size() - lus, 1U << 30));
        if (!Systeme->Lit(fichier, octets.data() + lus, demande, &n)) {
            lecture.Raison = RaisonSysteme(static_cast<int>(::GetLastError()));
            ::CloseHandle(fichier);
            return lecture;
        }
        // ReadFile reports the end of a file as a success with zero bytes.
        if (n == 0) {
            break;
        }
        lus += n;
    }
    ::CloseHandle(fichier);
    // With TailleMax = 10, a file of 11 bytes or more stops the loop at 11: 10 bytes are kept and
    // TropGros is true.
    octets.resize(std::min(lus, TailleMax));
    lecture.TropGros = lus > TailleMax;
    lecture.Octets = std::move(octets);
    return lecture;
}
