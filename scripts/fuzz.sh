#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UBSan and runs each for a
# bounded time (seconds per target, 60 when not given) on its corpus in fuzz/corpus/<target>/,
# which keeps whatever new inputs it finds. A target that finds a fault leaves the input that
# caused it in build-fuzz/crashes/<target>/, and the script then fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTREL_BUILD_FUZZERS=ON -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzzers

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for fuzzer in "$build"/fuzz/fuzz_*; do
  [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
  target="$(basename "$fuzzer")"
  corpus="fuzz/corpus/$target"
  crashes="$build/crashes/$target"
  log="$build/crashes/$target.log"
  mkdir -p "$corpus" "$crashes"
  status=0
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  added="$(sed -n 's/^stat::new_units_added: *//p' "$log")"
  echo "$target: ${runs:-?} runs in ${seconds}s, ${added:-?} new inputs, exit $status"
  if [ "$status" -ne 0 ]; then
    grep -E 'property failed|ERROR|SUMMARY|artifact_prefix|Test unit written' "$log" || tail -30 "$log"
    failed+=("$target")
  fi
done
if ((${#failed[@]})); then
  echo "Faults found by: ${failed[*]} (inputs in $build/crashes/)"
  exit 1
fi
