#!/usr/bin/env bash
# Renders every plot kind on the screen (plot code 72) of the memory display, in the 818 x 613 window
# a screen plot gets, and writes them as PNG files screen_<kind>.png into the folder given (default
# screen-renders/). Builds the test that draws them first.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-screen-renders}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j 4 --target test_screen_plots
PELHOR_SCREEN=memory PELHOR_SCREEN_DUMP="$out" build/tests/plots/curves/test_screen_plots \
  --gtest_filter='ScreenPlots.*'
ls "$out"/screen_*.png
