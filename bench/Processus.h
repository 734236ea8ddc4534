// Whole processes for the benchmarks that time a command as the user waits for it.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

// Starts the program with its arguments, output discarded, and waits for it; true when it ran
// and exited with 0.
inline bool Lance(std::vector<std::string> Arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& argument : Arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int erreur = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int statut = 0;
    return erreur == 0 && waitpid(pid, &statut, 0) == pid && WIFEXITED(statut) &&
           WEXITSTATUS(statut) == 0;
}

// Runs A then B, one after the other so that the load of the machine weighs on both alike, and
// adds the time each took to TotalA and TotalB; B's time, or nothing when either failed.
inline std::optional<std::chrono::steady_clock::duration>
LanceTourATour(const std::vector<std::string>& A, const std::vector<std::string>& B,
               std::chrono::steady_clock::duration& TotalA,
               std::chrono::steady_clock::duration& TotalB) {
    using Horloge = std::chrono::steady_clock;
    const auto Debut = Horloge::now();
    const bool a = Lance(A);
    const auto Milieu = Horloge::now();
    const bool b = Lance(B);
    const auto Fin = Horloge::now();
    if (!a || !b) {
        return std::nullopt;
    }
    TotalA += Milieu - Debut;
    TotalB += Fin - Milieu;
    return Fin - Milieu;
}
