#!/usr/bin/env bash
# Runs the engine's fuzzer for a while in a sanitizer build; fails on any finding.
# Usage: scripts/fuzz.sh <build directory configured with KORMALIX_FUZZ=ON> <seconds>
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage : $0 <dossier de construction> <secondes>" >&2
    exit 2
fi
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)

cmake --build "$build" --target kormalix_fuzz_compile >/dev/null
fuzzer="$build/fuzz/kormalix_fuzz_compile"

# The work corpus grows across runs; the seeds in fuzz/corpus stay untouched.
work="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
mkdir -p "$work" "$artifacts"

"$fuzzer" "$work" "$root/fuzz/corpus" \
    -dict="$root/fuzz/moteur.dict" \
    -max_total_time="$seconds" -max_len=320 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 >"$build/fuzz.log" 2>&1 || {
    status=$?
    tail -n 40 "$build/fuzz.log" >&2
    echo "Le fuzzer a trouvé un défaut (code $status) ; voir $artifacts et $build/fuzz.log" >&2
    exit 1
}
grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/fuzz.log" || true
echo "Fuzzing terminé sans trouvaille."
