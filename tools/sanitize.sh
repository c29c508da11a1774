#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer (clang), then
# every fuzz target run for a bounded time on a copy of its corpus in fuzz/corpus.
#   sanitize.sh [SECONDS]  seconds each fuzz target runs (default 20)
# New inputs the fuzzers find stay in build-sanitize/fuzz-corpus; a finding is saved in
# build-sanitize/fuzz-findings and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
jobs="$(nproc)"

# Optimised a little and without debug information or benchmarks: the sanitizer tree costs
# about what the main one does. Function names in reports come from the symbol table.
CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_CXX_FLAGS_SANITIZE="-O1" -DZELVO_FUZZ=ON -DZELVO_BENCHMARKS=OFF
cmake --build build-sanitize --parallel "$jobs"

export PATH="/usr/lib/llvm-14/bin:$PATH" # llvm-symbolizer for readable reports
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

(cd build-sanitize && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 -j "$jobs")

rm -rf build-sanitize/fuzz-findings
mkdir -p build-sanitize/fuzz-findings
for corpus in fuzz/corpus/*/; do
    name="$(basename "$corpus")"
    found="build-sanitize/fuzz-corpus/$name"
    log="build-sanitize/fuzz-$name.log"
    mkdir -p "$found"
    if ! build-sanitize/fuzz/"fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build-sanitize/fuzz-findings/$name-" \
        "$found" "$corpus" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "fuzz_$name found a fault: $(ls build-sanitize/fuzz-findings/)" >&2
        exit 1
    fi
    echo "fuzz_$name ($seconds s): $(grep -E '^stat::(number_of_executed_units|new_units_added)' "$log" | tr '\n' ' ')"
done
