#!/usr/bin/env bash
# Builds pelhor and runs its main job on the bundled example in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target pelhor
work=$(mktemp -d)
cp examples/* "$work"/ 2>/dev/null || true
cd "$work"
status=0
"$OLDPWD/build/src/app/pelhor" -L || status=$?
echo "pelhor ended with status $status in $work"
for f in PELHOR.LIS REPORT.DAT; do
  if [ -f "$f" ]; then echo "===== $f"; cat "$f"; fi
done
