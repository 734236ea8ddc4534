// Ctrl+C and SIGTERM on POSIX: the flag of a long job, the file removed before the end, and the
// handling from before once the object is gone.

#include "systeme/Interruption.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// It holds the signal's number rather than a mere 1, so a test can check which signal came; 0
// means none, since signal numbers start at 1. A volatile sig_atomic_t is what a handler may write
// while the code it interrupts reads it.
volatile std::sig_atomic_t RecuParLeGestionnairePrecedent = 0;

extern "C" void GestionnairePrecedent(int Signal) {
    RecuParLeGestionnairePrecedent = Signal;
}

// A new empty file of the test's own.
std::string FichierTemporaire() {
    // mkstemp writes the name it chose over the six X, so this must be a writable array and not a
    // pointer to a literal.
    char modele[] = "/tmp/kormalix-interruption-XXXXXX";
    const int fd = mkstemp(modele);
    if (fd >= 0) {
        close(fd);
    }
    return fd >= 0 ? modele : "";
}

bool Existe(const std::string& Chemin) {
    struct stat etat {};
    return ::stat(Chemin.c_str(), &etat) == 0;
}

TEST(InterruptionSignalee, LeDrapeauSeLeveEtLeProgrammeContinuePuisLAncienGestionnaireRevient) {
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction precedent {};
        precedent.sa_handler = GestionnairePrecedent;
        sigemptyset(&precedent.sa_mask);
        struct sigaction avant {};
        // What was in force on entry goes into avant and is put back at the end of each pass, so
        // the tests that follow start from the same handling.
        ASSERT_EQ(sigaction(signal, &precedent, &avant), 0);
        // Without this reset, the SIGTERM pass would still see the SIGINT of the first pass and
        // fail its check for 0.
        RecuParLeGestionnairePrecedent = 0;
        {
            const TInterruptionSignalee interruption;
            EXPECT_FALSE(interruption.Demandee());
            // raise returns only once the handler has run in this thread, so the flag can be read
            // on the next line without waiting.
            std::raise(signal);
            EXPECT_TRUE(interruption.Demandee()) << signal;
            EXPECT_EQ(RecuParLeGestionnairePrecedent, 0);
        }
        // The inner block has ended, so the object's destructor has run and this second signal
        // must reach GestionnairePrecedent.
        std::raise(signal);
        EXPECT_EQ(RecuParLeGestionnairePrecedent, signal);
        sigaction(signal, &avant, nullptr);
    }
}

TEST(InterruptionSignalee, UneLectureEnCoursNEstPasCoupee) {
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const TInterruptionSignalee interruption;
    // The signal is aimed at the thread blocked in read; one sent to the whole process could be
    // handled by the other thread and interrupt nothing.
    const pthread_t principal = pthread_self();
    // The signal comes while the read waits, the byte after it.
    std::thread autre([&] {
        // The first pause lets the read begin to wait, the second lets the signal act before a
        // byte is there to end that wait.
        usleep(100000);
        pthread_kill(principal, SIGINT);
        usleep(100000);
        EXPECT_EQ(write(tube[1], "x", 1), 1);
    });
    char octet = 0;
    // A handler installed without SA_RESTART would make this return -1 with EINTR; getting 1 shows
    // that the read resumed and waited for the byte.
    const ssize_t lus = read(tube[0], &octet, 1);
    autre.join();
    EXPECT_EQ(lus, 1);
    EXPECT_EQ(octet, 'x');
    EXPECT_TRUE(interruption.Demandee());
    close(tube[0]);
    close(tube[1]);
}

TEST(SuppressionSurInterruption, LeFichierDisparaitEtLeProgrammeSeTermineParLeSignal) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const std::string chemin = FichierTemporaire();
        ASSERT_FALSE(chemin.empty());
        // The signal must kill a process, so a child takes it and the parent looks at how it died.
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            const TSuppressionSurInterruption suppression(chemin);
            std::raise(signal);
            // Reached only if the signal did not end the child; WIFSIGNALED is then false and the
            // parent's check fails. _exit keeps the child from running the exit handlers inherited
            // from the test program.
            _exit(0);
        }
        int etat = 0;
        ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
        // A handler that removed the file and then called exit would not pass: the death must come
        // from the signal itself.
        EXPECT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == signal) << signal;
        EXPECT_FALSE(Existe(chemin));
        unlink(chemin.c_str());
    }
}

TEST(SuppressionSurInterruption, UnSignalIgnoreAvantLEstEncoreApres) {
    const std::string chemin = FichierTemporaire();
    ASSERT_FALSE(chemin.empty());
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        std::signal(SIGTERM, SIG_IGN);
        { const TSuppressionSurInterruption suppression(chemin); }
        // With the default handling restored instead of SIG_IGN, this would kill the child; code 7
        // can only come from having survived it.
        std::raise(SIGTERM);
        _exit(7);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 7);
    // The object's ordinary end must leave the file alone: only an interruption removes it.
    EXPECT_TRUE(Existe(chemin));
    unlink(chemin.c_str());
}

} // namespace
