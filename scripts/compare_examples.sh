#!/usr/bin/env bash
# Runs every example (examples/PELHOR.INP and each answer file of examples/semisub/) with two pelhor
# binaries, each in a temporary folder of its own with the example files copied, and compares every
# file the runs leave there (REPORT.DAT, PELHOR.LIS, plot and result files), ignoring the lines that
# carry the date or the time of the run. Usage: compare_examples.sh OLD_PELHOR NEW_PELHOR
# Exit status 0 when every run gives the same files.
set -u
old=$(realpath "$1") new=$(realpath "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dates as 13-DEC-2026, 13/12/2026, 2026-12-13, 13.12.26 and times as 12:34(:56)
stamp='[0-9]{1,2}[-/. ][A-Za-z]{3}[-/. ][0-9]{2,4}|[0-9]{4}-[0-9]{2}-[0-9]{2}|[0-9]{1,2}[/.][0-9]{1,2}[/.][0-9]{2,4}|[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?'
cases=("top:PELHOR.INP")
for f in "$root"/examples/semisub/*.inp; do cases+=("semisub:$(basename "$f")"); done
failed=0
for c in "${cases[@]}"; do
    dir=${c%%:*} answers=${c#*:}
    src="$root/examples"; [ "$dir" = semisub ] && src="$root/examples/semisub"
    for which in old new; do
        d="$work/$dir-$answers/$which"
        mkdir -p "$d"
        find "$src" -maxdepth 1 -type f -exec cp {} "$d" \;
        cp "$src/$answers" "$d/PELHOR.INP"
        bin=$old; [ $which = new ] && bin=$new
        (cd "$d" && PELHOR_SCREEN=memory timeout 600 "$bin" -L > screen.out 2>&1; echo "exit $?" >> screen.out)
    done
    a="$work/$dir-$answers/old" b="$work/$dir-$answers/new"
    same=1 n=0
    for f in $( (cd "$a" && ls; cd "$b" && ls) | sort -u); do
        if [ ! -f "$a/$f" ] || [ ! -f "$b/$f" ]; then echo "  $dir/$answers: $f only in one run"; same=0; continue; fi
        n=$((n + 1))
        if ! cmp -s "$a/$f" "$b/$f"; then
            if ! diff -q <(grep -avE "$stamp" "$a/$f") <(grep -avE "$stamp" "$b/$f") > /dev/null; then
                echo "  $dir/$answers: $f differs"; same=0
            fi
        fi
    done
    if [ $same = 1 ]; then echo "same     $dir/$answers ($n files, $(grep -a exit "$a/screen.out"))"; else echo "DIFFERENT $dir/$answers"; failed=1; fi
done
exit $failed
