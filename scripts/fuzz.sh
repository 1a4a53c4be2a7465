#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) into
# build-fuzz and runs each for RUNS executions (default 100000) from its seed corpus in tests/fuzz/<name>/.
# Prints one line per target: executions, executions per second and findings; exits non-zero on a
# finding (the input is kept in build-fuzz/findings/).
#   FUZZ_JOBS     targets run at a time (default 4)
#   FUZZ_TARGETS  the targets to run, separated by blanks (default all of tests/fuzz/*_fuzz.cpp)
#   FUZZ_SECONDS  a time limit per target: a target stopped by it has run fewer than RUNS executions
#                 (its line says how many), which is no finding
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-100000}
jobs=${FUZZ_JOBS:-4}
seconds=${FUZZ_SECONDS:-0}
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPELHOR_FUZZ=ON -DPELHOR_TESTS=OFF >/dev/null
targets=${FUZZ_TARGETS:-$(for f in tests/fuzz/*_fuzz.cpp; do basename "$f" _fuzz.cpp; done)}
for t in $targets; do
  [ -f "tests/fuzz/${t}_fuzz.cpp" ] || { echo "no fuzz target $t" >&2; exit 2; }
done
cmake --build "$build" -j "$jobs" --target $(for t in $targets; do printf '%s_fuzz ' "$t"; done) >/dev/null
mkdir -p "$build/findings" "$build/logs"
for t in $targets; do rm -f "$build/findings/$t-"* "$build/logs/$t.log" "$build/logs/$t.status"; done

run_one() {
  local t=$1 corpus="$build/corpus/$1"
  mkdir -p "$corpus"
  [ -d "tests/fuzz/$t" ] && cp -n "tests/fuzz/$t"/* "$corpus"/ 2>/dev/null || true
  local status=0
  "$build/tests/fuzz/${t}_fuzz" -runs="$runs" -max_total_time="$seconds" -max_len=8192 -timeout=20 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$t-" "$corpus" \
    >"$build/logs/$t.log" 2>&1 || status=$?
  echo "$status" >"$build/logs/$t.status"
}

for t in $targets; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_one "$t" &
done
wait

failed=0
for t in $targets; do
  log="$build/logs/$t.log"
  execs=$(grep -a -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  rate=$(grep -a -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  findings=$(find "$build/findings" -name "$t-*" | wc -l)
  status=$(cat "$build/logs/$t.status")
  [ "$status" -ne 0 ] && [ "$findings" -eq 0 ] && findings=1
  printf '%-16s executions %10s  per second %7s  findings %s\n' "$t" "${execs:-0}" "${rate:-0}" "$findings"
  [ "$findings" -ne 0 ] && failed=1
done
exit $failed
