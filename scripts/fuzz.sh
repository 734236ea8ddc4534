#!/usr/bin/env bash
# Runs the engine's fuzzer (or another target) for a while in a sanitizer build; fails on any
# finding.
# Usage: scripts/fuzz.sh <build directory configured with KORMALIX_FUZZ=ON> <seconds> [target]
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage : $0 <dossier de construction> <secondes> [cible]" >&2
    exit 2
fi
build=$1
seconds=$2
target=${3:-kormalix_fuzz_compile}
root=$(cd "$(dirname "$0")/.." && pwd)

cmake --build "$build" --target "$target" >/dev/null
fuzzer="$build/fuzz/$target"

# The work corpus grows across runs; the seeds in fuzz/corpus stay untouched.
work="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
log="$build/fuzz.log"
if [ "$target" != kormalix_fuzz_compile ]; then
    work="$work-$target"
    artifacts="$artifacts-$target"
    log="$build/fuzz-$target.log"
fi
mkdir -p "$work" "$artifacts"

# A target with seeds of its own (fuzz/corpus-<target>) starts from them, without the engine's
# dictionary.
seeds="$root/fuzz/corpus"
dict=(-dict="$root/fuzz/moteur.dict")
if [ -d "$root/fuzz/corpus-${target#kormalix_fuzz_}" ]; then
    seeds="$root/fuzz/corpus-${target#kormalix_fuzz_}"
    dict=()
fi
"$fuzzer" "$work" "$seeds" \
    "${dict[@]}" \
    -max_total_time="$seconds" -max_len=320 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 >"$log" 2>&1 || {
    status=$?
    tail -n 40 "$log" >&2
    echo "Le fuzzer a trouvé un défaut (code $status) ; voir $artifacts et $log" >&2
    exit 1
}
grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$log" || true
echo "Fuzzing terminé sans trouvaille."
