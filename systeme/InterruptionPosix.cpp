/*
 * Swaps in a handler for SIGINT and SIGTERM when an object is built and puts the saved actions
 * back when it is destroyed. One handler only sets a flag, polled through Drapeau(); the other
 * unlinks a path, then lets the signal take its default action. A handler receives no object, so
 * what it needs sits in file-level variables. Objects of the two classes that overlap must go in
 * reverse order, as each puts back what it found.
 */
#include "systeme/Interruption.h"

#include <atomic>
#include <cstring>

#include <signal.h>
#include <unistd.h>

namespace {

constexpr int Signaux[] = {SIGINT, SIGTERM};

// The handlers read only this plain memory.
volatile std::sig_atomic_t Interrompu = 0;
struct sigaction AnciensSignalee[2];

char* CheminASupprimer = nullptr;
volatile std::sig_atomic_t SuppressionActive = 0;
struct sigaction AnciensSuppression[2];

extern "C" void LeveDrapeau(int) {
    Interrompu = 1;
}

extern "C" void SupprimeEtTermine(int Signal) {
    if (SuppressionActive != 0) {
        ::unlink(CheminASupprimer);
    }
    // Delivered again once this handler returns, with the default action: the program ends as
    // the signal asked.
    ::signal(Signal, SIG_DFL);
    ::raise(Signal);
}

void Installe(void (*Gestionnaire)(int), int Options, struct sigaction (&Anciens)[2]) {
    struct sigaction action {};
    action.sa_handler = Gestionnaire;
    action.sa_flags = Options;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; ++i) {
        sigaction(Signaux[i], &action, &Anciens[i]);
    }
}

void Restaure(const struct sigaction (&Anciens)[2]) {
    for (int i = 0; i < 2; ++i) {
        sigaction(Signaux[i], &Anciens[i], nullptr);
    }
}

} // namespace

TInterruptionSignalee::TInterruptionSignalee() {
    Interrompu = 0;
    // Restarted, a write under way is never cut short by the signal.
    Installe(LeveDrapeau, SA_RESTART, AnciensSignalee);
}

TInterruptionSignalee::~TInterruptionSignalee() {
    Restaure(AnciensSignalee);
}

const volatile std::sig_atomic_t* TInterruptionSignalee::Drapeau() const {
    return &Interrompu;
}

TSuppressionSurInterruption::TSuppressionSurInterruption(const std::string& Chemin) {
    char* copie = new char[Chemin.size() + 1];
    std::memcpy(copie, Chemin.c_str(), Chemin.size() + 1);
    CheminASupprimer = copie;
    // Keeps the compiler from raising the flag before the path is set: a signal may come between
    // the two.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    SuppressionActive = 1;
    Installe(SupprimeEtTermine, 0, AnciensSuppression);
}

TSuppressionSurInterruption::~TSuppressionSurInterruption() {
    // The old actions come back first, so that a later signal no longer reaches the path freed
    // below.
    Restaure(AnciensSuppression);
    SuppressionActive = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    delete[] CheminASupprimer;
    CheminASupprimer = nullptr;
}
