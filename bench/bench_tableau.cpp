// `kormalix --tableau "SIN(x)*EXP(-x^2/20)" --de -10 --a 10 --pas 0.00001` (2 000 001 rows, the
// output thrown away) as a whole process, beside its peer, the mawk one-liner printing the same
// table with printf("%.6g"). Both in turn at every iteration, so that the load of the machine
// weighs on both alike: the time is kormalix's, the counter "rapport" the ratio of the two
// totals. Target: at most 1.

#include "Processus.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> Kormalix = {
    KORMALIX_PROGRAMME, "--tableau", "SIN(x)*EXP(-x^2/20)", "--de", "-10", "--a", "10", "--pas",
    "0.00001"};
const std::vector<std::string> Mawk = {KORMALIX_MAWK,
                                       "BEGIN{for(i=0;i<=2000000;i++){x=-10+i*0.00001; "
                                       "printf(\"%.6g\\t%.6g\\n\", x, sin(x)*exp(-x*x/20))}}"};

void BM_TableauContreMawkAlternes(benchmark::State& State) {
    std::chrono::steady_clock::duration kormalix{}, mawk{};
    for (auto _ : State) {
        const auto b = LanceTourATour(Mawk, Kormalix, mawk, kormalix);
        if (!b) {
            State.SkipWithError("un programme a \xC3\xA9"
                                "chou\xC3\xA9");
            break;
        }
        State.SetIterationTime(std::chrono::duration<double>(*b).count());
    }
    if (mawk.count() > 0) {
        State.counters["rapport"] = std::chrono::duration<double>(kormalix) / mawk;
        State.counters["mawk_ms"] =
            std::chrono::duration<double, std::milli>(mawk).count() / State.iterations();
    }
}

BENCHMARK(BM_TableauContreMawkAlternes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
