#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; each prints our figure beside its peer.
# Usage: scripts/bench.sh [filtre]   (the filter picks benchmark programs by name, e.g. moteur)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --tests
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DKORMALIX_BENCH=ON >/dev/null
cmake --build build-release -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
for programme in build-release/bench/kormalix_bench_moteur build-release/bench/kormalix_bench_derivee \
                 build-release/bench/kormalix_bench_plan build-release/bench/kormalix_bench_glisse_plan \
                 build-release/bench/kormalix_bench_fenetre build-release/bench/kormalix_bench_courbe \
                 build-release/bench/kormalix_bench_fenetre_etapes \
                 build-release/bench/kormalix_bench_classe build-release/bench/kormalix_bench_tableau \
                 build-release/bench/kormalix_bench_fenetre_demarrage \
                 build-release/bench/kormalix_bench_image build-release/bench/kormalix_bench_vectoriel \
                 build-release/bench/kormalix_bench_fiche \
                 build-release/bench/kormalix_bench_etude \
                 build-release/bench/kormalix_bench_curseur_scene \
                 build-release/bench/kormalix_bench_reglages; do
    case "$programme" in *"${1:-}"*) ;; *) continue ;; esac
    echo "== $(basename "$programme") =="
    "$programme" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done
