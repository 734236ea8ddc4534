// Start-up time of the program to its first painting, as a whole process: the program's start-up
// built with its own main (demarrage_mesure.cpp), which closes its window right after the first
// painting of the plane, started on the offscreen platform.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

bool Lance() {
    std::vector<std::string> environnement{"QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string variable = *e;
        if (!variable.starts_with("QT_QPA_PLATFORM=")) {
            environnement.push_back(variable);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : environnement) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string programme = KORMALIX_PROGRAMME;
    char* argv[] = {programme.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int erreur = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int statut = 0;
    return erreur == 0 && waitpid(pid, &statut, 0) == pid && WIFEXITED(statut) &&
           WEXITSTATUS(statut) == 0;
}

void BM_DemarrageJusquALaPremierePeinture(benchmark::State& state) {
    for (auto _ : state) {
        if (!Lance()) {
            state.SkipWithError("le programme a \xC3\xA9"
                                "chou\xC3\xA9");
            break;
        }
    }
}

BENCHMARK(BM_DemarrageJusquALaPremierePeinture)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
