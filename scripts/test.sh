#!/usr/bin/env bash
# Builds and runs every test: an optimised build, then a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, so that an out-of-bounds access or undefined behaviour fails. No test
# reaches the user's display: the window tests (label x11) run once, in the optimised build, under a
# virtual X server started here and stopped by its process id (they skip where none can be started).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
unset DISPLAY
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" -LE x11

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

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPELHOR_SANITIZE=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE x11
