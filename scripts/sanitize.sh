#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer (unoptimised,
# warnings as errors) and runs the tests there, so that an out-of-bounds access, a leak or undefined
# behaviour fails; the window tests are left to scripts/test.sh. Run it before landing a change that
# touches memory handling, readers or the plots' layouts. At the end a table gives the time of each step.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh

install_step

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
# the layouts of every page on every display are scripts/test.sh's; here the smallest display's pages,
# where the page widens and titles break, stand for them
# three whole-program runs that repeat one path tens of thousands of times (a 10,000 s transient at 0.1 s;
# the element method on every line of three seas; an equilibrium in a hurricane) take minutes unoptimised;
# scripts/test.sh checks them, and shorter runs of the same paths stand for them here
long_runs="ALongTransientsRowsAreLabelledWithTheirOwnTimes|ElementMethodRefusesASeaOfMoreThanOneDirection|EquilibriumWarnsWithTheTensionsWhereItEnds"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE "x11|layout" -E "$long_runs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" -L layout -R 800_600
end_step "tests (sanitizers)"
print_steps
