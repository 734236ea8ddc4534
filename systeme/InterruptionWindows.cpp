#include "systeme/Interruption.h"

#include <iterator>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

volatile std::sig_atomic_t Interrompu = 0;

// The longest path Windows knows, so that nothing is freed under the handler's thread.
wchar_t CheminASupprimer[32768];

// Windows calls the handlers on a thread of its own, the last installed first; a handler that
// returns FALSE passes the event on, down to the default one, which ends the program.
BOOL WINAPI LeveDrapeau(DWORD Evenement) {
    Interrompu = 1;
    if (Evenement == CTRL_C_EVENT || Evenement == CTRL_BREAK_EVENT) {
        return TRUE;
    }
    // The console is closing, or the session ends: Windows ends the program as soon as this
    // returns, so the job is left the time to stop (Windows waits a few seconds at most).
    ::Sleep(INFINITE);
    return TRUE;
}

BOOL WINAPI SupprimeEtTermine(DWORD) {
    ::DeleteFileW(CheminASupprimer);
    return FALSE;
}

} // namespace

TInterruptionSignalee::TInterruptionSignalee() {
    Interrompu = 0;
    ::SetConsoleCtrlHandler(LeveDrapeau, TRUE);
}

TInterruptionSignalee::~TInterruptionSignalee() {
    ::SetConsoleCtrlHandler(LeveDrapeau, FALSE);
}

const volatile std::sig_atomic_t* TInterruptionSignalee::Drapeau() const {
    return &Interrompu;
}

TSuppressionSurInterruption::TSuppressionSurInterruption(const std::string& Chemin) {
    const int taille =
        ::MultiByteToWideChar(CP_UTF8, 0, Chemin.data(), static_cast<int>(Chemin.size()),
                              CheminASupprimer, static_cast<int>(std::size(CheminASupprimer) - 1));
    CheminASupprimer[taille > 0 ? taille : 0] = L'\0';
    // Installed once the name is whole: the handler's thread reads it.
    ::SetConsoleCtrlHandler(SupprimeEtTermine, TRUE);
}

TSuppressionSurInterruption::~TSuppressionSurInterruption() {
    ::SetConsoleCtrlHandler(SupprimeEtTermine, FALSE);
}
