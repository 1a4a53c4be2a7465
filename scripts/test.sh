#!/usr/bin/env bash
# Builds and runs every test, optimised. No test reaches the user's display: the window tests (label
# x11) run under a virtual X server started here and stopped by its process id (they skip where none
# can be started). Compiler warnings are errors. At the end a table gives the time of each step. The
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer: scripts/sanitize.sh (a second,
# unoptimised build, which would double this run's time).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh

install_step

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

print_steps
