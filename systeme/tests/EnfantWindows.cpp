// The child program of the Windows tests: it receives Ctrl+C in a console of its own and tells
// through its exit code what came of it. 0: as expected; 3: it outlived an interruption that
// should have ended it; other values: the step that went wrong.
//   drapeau              the flag rises, the program goes on, the previous handler comes back
//   suppression FICHIER  FICHIER is removed and the program ends
//   ecriture FICHIER     EcritFichier is interrupted halfway: only the old FICHIER is left

#include "systeme/Ecriture.h"
#include "systeme/Interruption.h"

#include "Windows.h"

#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

volatile LONG RecuParLePrecedent = 0;

BOOL WINAPI GestionnairePrecedent(DWORD) {
    RecuParLePrecedent = 1;
    return TRUE;
}

// Waits up to five seconds for Condition, which the handler's thread makes true.
template <typename TCondition> bool Attend(TCondition Condition) {
    for (int i = 0; i < 250 && !Condition(); ++i) {
        Sleep(20);
    }
    return Condition();
}

int Drapeau() {
    SetConsoleCtrlHandler(GestionnairePrecedent, TRUE);
    {
        const TInterruptionSignalee interruption;
        if (interruption.Demandee()) {
            return 10;
        }
        if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
            return 11;
        }
        if (!Attend([&] { return interruption.Demandee(); })) {
            return 12;
        }
        Sleep(200);
        if (RecuParLePrecedent != 0) {
            return 13; // the event went on to the previous handler
        }
    }
    if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
        return 14;
    }
    return Attend([] { return RecuParLePrecedent != 0; }) ? 0 : 15;
}

int Suppression(const std::string& Chemin) {
    const TSuppressionSurInterruption suppression(Chemin);
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    Sleep(10000);
    return 3;
}

// Writes half of what it is given, then Ctrl+C comes while the rest waits.
class TInterrompu : public TSystemeFichiers {
public:
    bool Ecrit(void* Fichier, const char* Octets, unsigned long Nombre,
               unsigned long* Ecrits) override {
        if (FPremiere) {
            FPremiere = false;
            return TSystemeFichiers::Ecrit(Fichier, Octets, Nombre / 2, Ecrits);
        }
        GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
        Sleep(10000);
        return TSystemeFichiers::Ecrit(Fichier, Octets, Nombre, Ecrits);
    }

private:
    bool FPremiere = true;
};

int Ecriture(const std::string& Chemin) {
    TInterrompu systeme;
    DefinitSystemeFichiers(&systeme);
    EcritFichier(Chemin, std::string(100000, 'n'));
    return 3;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::string mode = argc > 1 ? Etroit(argv[1]) : "";
    const std::string chemin = argc > 2 ? Etroit(argv[2]) : "";
    if (mode == "drapeau") {
        return Drapeau();
    }
    if (mode == "suppression") {
        return Suppression(chemin);
    }
    if (mode == "ecriture") {
        return Ecriture(chemin);
    }
    return 2;
}
