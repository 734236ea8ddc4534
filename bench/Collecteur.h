// A console reporter that also keeps the time and the counters of every run by name, for the
// Markdown tables the benchmarks print after the usual output. A run repeated keeps its median.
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
            if (R.run_type == Run::RT_Iteration && !Medianes.count(Nom)) {
                Temps[Nom] = R.GetAdjustedCPUTime();
                Compteurs[R.run_name.function_name] = R.counters;
            } else if (R.run_type == Run::RT_Aggregate && R.aggregate_name == "median") {
                Medianes[Nom] = Temps[Nom] = R.GetAdjustedCPUTime();
                Compteurs[R.run_name.function_name] = R.counters;
            }
        }
        ConsoleReporter::ReportRuns(Runs);
    }
    // The time of run Famille/F in the benchmark's unit, NaN if it did not run.
    double Mesure(const std::string& Famille, int F) const {
        auto It = Temps.find(Famille + "/" + std::to_string(F));
        return It == Temps.end() ? NAN : It->second;
    }

    // A counter of run Famille/F (its registered name, whatever the suffixes), NaN if it did not
    // run or has no such counter.
    double Compteur(const std::string& Famille, int F, const std::string& Nom) const {
        auto It = Compteurs.find(Famille + "/" + std::to_string(F));
        if (It == Compteurs.end())
            return NAN;
        auto C = It->second.find(Nom);
        return C == It->second.end() ? NAN : static_cast<double>(C->second);
    }

private:
    std::map<std::string, double> Temps, Medianes;
    std::map<std::string, benchmark::UserCounters> Compteurs;
};
