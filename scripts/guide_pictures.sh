#!/usr/bin/env bash
# Makes the pictures of the user's guide (docs/pictures/*.png) from the program's own output: builds
# pelhor, runs the semi-submersible's answer files (examples/semisub) each in a folder of its own and
# renders the plot files they write with Ghostscript at 100 dpi. Writes into the folder given (default
# docs/pictures).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/pictures}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
command -v gs >/dev/null || { echo "Ghostscript (gs) is needed to render the plot files" >&2; exit 1; }
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j 4 --target pelhor
pelhor="$PWD/build/src/app/pelhor"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# answer file, plot file it writes, picture
pictures=(
  "restoring.inp pel021.ps restoring_force.png"
  "tensions.inp  pel021.ps tension_bar_chart.png"
  "plots.inp     pel021.ps horizontal_projection.png"
  "plots.inp     pel022.ps vertical_projection.png"
  "plots.inp     pel023.ps line_characteristic.png"
  "plots.inp     pel024.ps line_profile.png"
  "breakline.inp pel021.ps transient_tension.png"
  "breakline.inp pel022.ps transient_motion.png"
  "breakline.inp pel023.ps transient_time_series.png"
  "breakline.inp pel024.ps transient_time_series_angles.png"
)
for entry in "${pictures[@]}"; do
  read -r answers plot picture <<<"$entry"
  run="$work/${answers%.inp}"
  if [ ! -d "$run" ]; then
    mkdir "$run"
    cp examples/semisub/* "$run"/
    cp "$run/$answers" "$run/PELHOR.INP"
    (cd "$run" && PELHOR_SCREEN=memory "$pelhor" -L >/dev/null) || { echo "$answers failed" >&2; exit 2; }
  fi
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r100 -sOutputFile="$out/$picture" "$run/$plot"
  echo "$out/$picture from $answers ($plot)"
done
