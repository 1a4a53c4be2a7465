#!/usr/bin/env bash
# Has the program draw every plot kind on the screen (plot code 72) of the memory display, in the
# 818 x 613 window a screen plot gets (PELHOR_SCREEN_SIZE=800x600 or another size set beforehand gives
# the smaller window of a smaller display; the test then reports that size, the pictures are written): the semi-submersible's answer files (examples/semisub) and the
# same files run on the barge, each with one plot sent to the screen. Writes the pictures as PNG files
# screen_<kind>.png into the folder given (default screen-renders/). Builds the program and the test
# that runs it and reads the pictures first.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-screen-renders}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j 4 --target pelhor test_screen_program_plots
PELHOR_SCREEN=memory PELHOR_SCREEN_RENDERS="$out" build/tests/plots/frame/test_screen_program_plots
ls "$out"/screen_*.png
