// `kormalix --tableau "SIN(x)*EXP(-x^2/20)" --de -10 --a 10 --pas 0.00001` (2 000 001 rows, the
// output thrown away) as a whole process, beside its peer, the mawk one-liner printing the same
// table with printf("%.6g"). Both in turn at every iteration, so that the load of the machine
// weighs on both alike: the time is kormalix's, the counter "rapport" the ratio of the two
// totals. Target: at most 1.

#include "Processus.h"

#include <benchmark/benchmark.h>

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
    double kormalix = 0.0, mawk = 0.0;
    for (auto _ : State) {
        const double a = Duree(Mawk);
        const double b = Duree(Kormalix);
        if (a < 0 || b < 0) {
            State.SkipWithError("un programme a \xC3\xA9"
                                "chou\xC3\xA9");
            break;
        }
        mawk += a;
        kormalix += b;
        State.SetIterationTime(b);
    }
    if (mawk > 0) {
        State.counters["rapport"] = kormalix / mawk;
        State.counters["mawk_ms"] = 1000.0 * mawk / State.iterations();
    }
}

BENCHMARK(BM_TableauContreMawkAlternes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
