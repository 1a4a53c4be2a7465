#!/usr/bin/env bash
# Builds and runs every test: an optimised build, then a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, so that an out-of-bounds access or undefined behaviour fails. No test
# reaches the user's display: the window tests (label x11) run once, in the optimised build, under a
# virtual X server started here and stopped by its process id (they skip where none can be started).
# Both builds treat compiler warnings as errors. At the end a table gives the time of each step.
set -euo pipefail
cd "$(dirname "$0")/.."

step_names=()
step_seconds=()
step_start=0
begin_step() { step_start=$SECONDS; }
end_step() { step_names+=("$1"); step_seconds+=($((SECONDS - step_start))); }
print_steps() {
  local total=0
  echo "Step times (wall clock, $(nproc) cores):"
  for i in "${!step_names[@]}"; do
    printf '  %-22s %5d s\n' "${step_names[$i]}" "${step_seconds[$i]}"
    total=$((total + step_seconds[i]))
  done
  printf '  %-22s %5d s\n' "total" "$total"
}

begin_step
bash scripts/install-deps.sh
end_step "install packages"
jobs=$(nproc)
unset DISPLAY

begin_step
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPELHOR_WERROR=ON
end_step "configure (optimised)"
begin_step
cmake --build build -j "$jobs"
end_step "build (optimised)"
begin_step
ctest --test-dir build --output-on-failure -j "$jobs" -LE x11
end_step "tests (optimised)"

begin_step
xvfb_pid=""
stop_xvfb() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi; }
trap stop_xvfb EXIT
x11_display=""
if command -v Xvfb >/dev/null 2>&1; then
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$number_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if [ -s "$number_file" ]; then break; fi
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [ -s "$number_file" ]; then x11_display=":$(tr -d '[:space:]' < "$number_file")"; fi
  rm -f "$number_file"
fi
if [ -n "$x11_display" ]; then
  DISPLAY="$x11_display" ctest --test-dir build --output-on-failure -L x11
else
  ctest --test-dir build --output-on-failure -L x11
fi
stop_xvfb
xvfb_pid=""
end_step "window tests"

# Line tables (-g1) are all a sanitizer report needs to name the source lines; full debug information
# would only lengthen the compiles and the links.
begin_step
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DCMAKE_C_FLAGS_DEBUG="-O0 -g1" \
      -DPELHOR_SANITIZE=ON -DPELHOR_WERROR=ON
end_step "configure (sanitizers)"
begin_step
cmake --build build-asan -j "$jobs"
end_step "build (sanitizers)"
begin_step
# the layouts of every page on every display are the optimised run's; here the smallest display's pages,
# where the page widens and titles break, stand for them
# three whole-program runs that repeat one path tens of thousands of times (a 10,000 s transient at 0.1 s;
# the element method on every line of three seas; an equilibrium in a hurricane) take minutes unoptimised;
# the optimised run checks them, and shorter runs of the same paths stand for them here
long_runs="ALongTransientsRowsAreLabelledWithTheirOwnTimes|ElementMethodRefusesASeaOfMoreThanOneDirection|EquilibriumWarnsWithTheTensionsWhereItEnds"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE "x11|layout" -E "$long_runs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" -L layout -R 800_600
end_step "tests (sanitizers)"
print_steps
