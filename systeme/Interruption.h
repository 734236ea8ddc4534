#pragma once
// Ctrl+C and the requests to end the program, the same way on every system: SIGINT and SIGTERM
// on POSIX (sigaction), Ctrl+C, Ctrl+Break and the closing of the console on Windows
// (SetConsoleCtrlHandler). While one of these objects lives it decides what an interruption
// does; the handling from before comes back when it goes. At most one object of each class
// lives at a time.

#include <csignal>
#include <string>

// An interruption raises a flag and the program goes on: a long job reads the flag between two
// of its steps and stops there. A write under way is resumed, never cut short.
class TInterruptionSignalee {
public:
    TInterruptionSignalee();
    ~TInterruptionSignalee();
    TInterruptionSignalee(const TInterruptionSignalee&) = delete;
    TInterruptionSignalee& operator=(const TInterruptionSignalee&) = delete;

    // Non-zero once an interruption came. On Windows it is set from the handler's own thread;
    // an aligned word is written whole there, and the reader only polls it.
    const volatile std::sig_atomic_t* Drapeau() const;
    bool Demandee() const { return *Drapeau() != 0; }
};

// An interruption removes the file at Chemin (the name as the system takes it: any bytes on
// POSIX, UTF-8 on Windows), then ends the program as it would have ended without this object.
// On Windows the file must be open with FILE_SHARE_DELETE, or not open at all.
class TSuppressionSurInterruption {
public:
    explicit TSuppressionSurInterruption(const std::string& Chemin);
    ~TSuppressionSurInterruption();
    TSuppressionSurInterruption(const TSuppressionSurInterruption&) = delete;
    TSuppressionSurInterruption& operator=(const TSuppressionSurInterruption&) = delete;
};
