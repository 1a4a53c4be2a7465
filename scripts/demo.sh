#!/usr/bin/env bash
# Builds pelhor and runs its main job (examples/PELHOR.INP) on the bundled barge in a temporary folder:
# equilibrium, WF + LF vessel motion, maximum line tensions and their bar chart as a PostScript file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target pelhor
work=$(mktemp -d)
cp examples/PELHOR.INP examples/*.pel examples/*.kor "$work"/
cd "$work"
status=0
"$OLDPWD/build/src/app/pelhor" -L || status=$?
echo "pelhor ended with status $status in $work"
for f in PELHOR.LIS REPORT.DAT; do
  if [ -f "$f" ]; then echo "===== $f"; cat "$f"; fi
done
echo "===== Key numbers of the main job (see README.md)"
echo "Equilibrium position (X m, Y m, YAW deg):"
grep -A5 "\* EQUILIBRIUM POSITION \*" REPORT.DAT | sed -n 6p || true
echo "LF + WF surge:"
grep -A6 "\* LF + WF MOTION \*" REPORT.DAT | grep "maximum amplitude" || true
grep -A9 "MAXIMUM LINE TENSIONS. LF AND WF MOTION" REPORT.DAT || true
ls -l "$work"/pel*.ps 2>/dev/null || echo "no plot file written"
exit "$status"
