/*
 * Prepares and inspects the files of the Windows tests through direct Win32 calls, without going
 * through the file layer under test. Paths and names travel as UTF-8: Large converts them just
 * before a system call, and Etroit converts back what Windows returns. A test typically makes a
 * TDossierTemporaire, fills it with Ecrit, runs the code under test here or through LanceEnfant,
 * then looks at what remains with Lit and Noms. The folder's destructor empties it, so the object
 * must outlive every use of its paths.
 */
#include "Windows.h"

#include <algorithm>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The first call, without a buffer, only measures; the second fills a string of that size. As the
// length is passed explicitly, no terminator is counted: the two bytes of "é" give one unit. Empty
// input measures 0 and gives an empty string.
std::wstring Large(std::string_view Utf8) {
    const int taille =
        MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), nullptr, 0);
    std::wstring large(static_cast<std::size_t>(std::max(taille, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), large.data(),
                        taille);
    return large;
}

std::string Etroit(std::wstring_view Large) {
    const int taille = WideCharToMultiByte(CP_UTF8, 0, Large.data(), static_cast<int>(Large.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string etroit(static_cast<std::size_t>(std::max(taille, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Large.data(), static_cast<int>(Large.size()), etroit.data(),
                        taille, nullptr, nullptr);
    return etroit;
}

namespace {

// Works from the bottom up, because RemoveDirectoryW only removes an empty folder.
void SupprimeTout(const std::wstring& Dossier) {
    WIN32_FIND_DATAW entree;
    const HANDLE recherche = FindFirstFileW((Dossier + L"\\*").c_str(), &entree);
    if (recherche != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring nom = entree.cFileName;
            // Following these two would recurse into the same folder or its parent. The continue
            // jumps to the loop's condition, so FindNextFileW still advances.
            if (nom == L"." || nom == L"..") {
                continue;
            }
            const std::wstring chemin = Dossier + L"\\" + nom;
            // DeleteFileW refuses a read-only file, so the attribute is cleared first.
            SetFileAttributesW(chemin.c_str(), FILE_ATTRIBUTE_NORMAL);
            if ((entree.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                SupprimeTout(chemin);
            } else {
                DeleteFileW(chemin.c_str());
            }
        } while (FindNextFileW(recherche, &entree));
        // An open search keeps the folder in use, so it is closed before the folder is removed.
        FindClose(recherche);
    }
    RemoveDirectoryW(Dossier.c_str());
}

} // namespace

TDossierTemporaire::TDossierTemporaire() {
    wchar_t temporaire[MAX_PATH + 1];
    const DWORD taille = GetTempPathW(MAX_PATH + 1, temporaire);
    std::wstring base(temporaire, taille);
    // GetTempPathW ends its path with a backslash; it is dropped because one is added below.
    if (!base.empty() && base.back() == L'\\') {
        base.pop_back();
    }
    static unsigned compteur = 0;
    for (;;) {
        const std::wstring dossier = base + L"\\kormalix-test-" +
                                     std::to_wstring(GetCurrentProcessId()) + L"-" +
                                     std::to_wstring(++compteur);
        // Fails when the name is already taken, so success means a new folder. The process id
        // separates programs running at once, and the counter separates the folders of one program
        // and steps past leftovers.
        if (CreateDirectoryW(dossier.c_str(), nullptr)) {
            FChemin = Etroit(dossier);
            return;
        }
    }
}

TDossierTemporaire::~TDossierTemporaire() {
    SupprimeTout(Large(FChemin));
}

std::string Lit(const std::string& Chemin) {
    const HANDLE fichier = CreateFileW(Large(Chemin).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (fichier == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::string contenu;
    char tampon[4096];
    DWORD lus = 0;
    // At the end of the file ReadFile succeeds with 0 bytes, hence the second condition.
    while (ReadFile(fichier, tampon, sizeof tampon, &lus, nullptr) && lus > 0) {
        contenu.append(tampon, lus);
    }
    CloseHandle(fichier);
    return contenu;
}

void Ecrit(const std::string& Chemin, const std::string& Contenu) {
    const HANDLE fichier = CreateFileW(Large(Chemin).c_str(), GENERIC_WRITE, 0, nullptr,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD ecrits = 0;
    WriteFile(fichier, Contenu.data(), static_cast<DWORD>(Contenu.size()), &ecrits, nullptr);
    CloseHandle(fichier);
}

std::vector<std::string> Noms(const std::string& Dossier) {
    std::vector<std::string> noms;
    WIN32_FIND_DATAW entree;
    const HANDLE recherche = FindFirstFileW((Large(Dossier) + L"\\*").c_str(), &entree);
    if (recherche != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring nom = entree.cFileName;
            if (nom != L"." && nom != L"..") {
                noms.push_back(Etroit(nom));
            }
        } while (FindNextFileW(recherche, &entree));
        FindClose(recherche);
    }
    // The order in which Windows lists a folder depends on the file system, and the tests compare
    // whole vectors.
    std::sort(noms.begin(), noms.end());
    return noms;
}

long LanceEnfant(const std::vector<std::string>& Arguments) {
    wchar_t programme[MAX_PATH];
    const DWORD taille = GetModuleFileNameW(nullptr, programme, MAX_PATH);
    std::wstring chemin(programme, taille);
    chemin = chemin.substr(0, chemin.find_last_of(L"\\/") + 1) + L"kormalix_systeme_enfant.exe";
    // The program's path comes first because the child finds it in argv[0] and its mode in
    // argv[1]. The quotes keep a path with spaces in one piece, and CreateProcessW needs a
    // writable buffer, which this string provides.
    std::wstring ligne = L"\"" + chemin + L"\"";
    for (const std::string& argument : Arguments) {
        ligne += L" \"" + Large(argument) + L"\"";
    }
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    PROCESS_INFORMATION processus{};
    // A console of its own: its Ctrl+C reaches it alone, and one exists even when this program
    // runs without any.
    if (!CreateProcessW(chemin.c_str(), ligne.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                        nullptr, nullptr, &demarrage, &processus)) {
        return -1;
    }
    CloseHandle(processus.hThread);
    // Stays at -1 when the wait below runs out: the 99 given to TerminateProcess is never read
    // back.
    DWORD code = static_cast<DWORD>(-1);
    // Longer than the 10 s the child sleeps after its Ctrl+C, so a child that outlives the
    // interruption has time to return 3 instead of being killed here.
    if (WaitForSingleObject(processus.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(processus.hProcess, 99);
    } else {
        GetExitCodeProcess(processus.hProcess, &code);
    }
    CloseHandle(processus.hProcess);
    return static_cast<long>(code);
}
