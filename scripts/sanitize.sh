#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer (unoptimised,
# warnings as errors) and runs the tests there, so that an out-of-bounds access, a leak or undefined
# behaviour fails; the window tests are left to scripts/test.sh. Run it before landing a change that
# touches memory handling, readers or the plots' layouts. Every step runs whatever the one before gave
# (a failing test run does not hide the layout tests); at the end a table gives the time of each step,
# the steps that failed are named, and the script exits with status 1 when any did.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh

failed_steps=()
# Runs a step's command; a failure is noted under the step's name and the next step runs.
run_step() {
  local name=$1
  shift
  begin_step
  "$@" || failed_steps+=("$name (status $?)")
  end_step "$name"
}

# scripts/steps.sh's install_step, its failure noted as any other step's
run_step "install packages" bash scripts/install-deps.sh
jobs=$(nproc)
unset DISPLAY

# Line tables (-g1) are all a sanitizer report needs to name the source lines; full debug information
# would only lengthen the compiles and the links. Unoptimised and checked, the longest whole-program
# runs take several times their optimised time: each test gets 600 s instead of 120.
run_step "configure (sanitizers)" \
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DCMAKE_C_FLAGS_DEBUG="-O0 -g1" \
        -DPELHOR_SANITIZE=ON -DPELHOR_WERROR=ON -DPELHOR_TEST_TIMEOUT=600
run_step "build (sanitizers)" cmake --build build-asan -j "$jobs"
# the layouts of every page on every display are scripts/test.sh's; here the smallest display's pages,
# where the page widens and titles break, stand for them
# three whole-program runs that repeat one path tens of thousands of times (a 10,000 s transient at 0.1 s;
# the element method on every line of three seas; an equilibrium in a hurricane) take minutes unoptimised;
# scripts/test.sh checks them, and shorter runs of the same paths stand for them here
long_runs="ALongTransientsRowsAreLabelledWithTheirOwnTimes|ElementMethodRefusesASeaOfMoreThanOneDirection|EquilibriumWarnsWithTheTensionsWhereItEnds"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
run_step "tests (sanitizers)" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE "x11|layout" -E "$long_runs"
run_step "layouts (sanitizers)" ctest --test-dir build-asan --output-on-failure -j "$jobs" -L layout -R 800_600
print_steps
if [ "${#failed_steps[@]}" -ne 0 ]; then
  echo "Steps that failed:"
  printf '  %s\n' "${failed_steps[@]}"
  exit 1
fi
