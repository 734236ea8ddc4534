// `kormalix --image` for the default state, as a whole process (start, render, write the PNG,
// quit), side by side with a minimal offscreen Qt program that only saves an empty PNG of the
// same size. Target: at most 1.5 times the minimal program.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string Fichier =
    (std::filesystem::temp_directory_path() / "kormalix_bench_image.png").string();

// Starts the program with its arguments, output discarded, and waits for it.
bool Lance(std::vector<std::string> Arguments) {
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

void Execute(benchmark::State& State, const std::vector<std::string>& Arguments) {
    for (auto _ : State) {
        if (!Lance(Arguments)) {
            State.SkipWithError("le programme a \xC3\xA9"
                                "chou\xC3\xA9");
            break;
        }
    }
}

void BM_KormalixImage(benchmark::State& State) {
    Execute(State, {KORMALIX_PROGRAMME, "--image", Fichier});
}
void BM_QtMinimalImageVide(benchmark::State& State) {
    Execute(State, {KORMALIX_PROGRAMME_MINIMAL, Fichier});
}

BENCHMARK(BM_QtMinimalImageVide)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KormalixImage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
