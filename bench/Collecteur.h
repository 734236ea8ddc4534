// A console reporter that also keeps the time of every run by name, for the Markdown tables the
// benchmarks print after the usual output. A run repeated keeps its median.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

class TCollecteur : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& R : Runs) {
            if (R.error_occurred)
                continue;
            const std::string Nom = R.run_name.str();
            if (R.run_type == Run::RT_Iteration && !Medianes.count(Nom))
                Temps[Nom] = R.GetAdjustedCPUTime();
            else if (R.run_type == Run::RT_Aggregate && R.aggregate_name == "median")
                Medianes[Nom] = Temps[Nom] = R.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(Runs);
    }
    // The time of run Famille/F in the benchmark's unit, NaN if it did not run.
    double Mesure(const std::string& Famille, int F) const {
        auto It = Temps.find(Famille + "/" + std::to_string(F));
        return It == Temps.end() ? NAN : It->second;
    }

private:
    std::map<std::string, double> Temps, Medianes;
};
