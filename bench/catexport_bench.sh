#!/usr/bin/env bash
# catexport on a full catalogue of 32,767 records against a plain copy of the
# same file with cat, in one run; catexport's peak memory.
set -euo pipefail
build=${1:-build/bench}
runs=${RUNS:-20}
catexport=$(realpath "${CATEXPORT:-$build/catexport/catexport}")
records=32767
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Realistic records: every third description line blank, the others filled.
awk -v n="$records" 'BEGIN {
  for (i = 1; i <= n; i++) {
    printf "%-25s%-25s%-25s", "Game " i, "Author " i % 97, "Box " i % 40
    for (k = 1; k <= 7; k++) printf "%-50s", ((i + k) % 3 == 0) ? "" : "Description line " k " of game " i
  }
}' > katalog.lst
[ "$(stat -c %s katalog.lst)" -eq $((records * 425)) ]

# The best of several runs in nanoseconds, each run timed as a whole process.
best_of() {
  local best=0 start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    if ((best == 0 || end - start < best)); then best=$((end - start)); fi
  done
  echo "$best"
}

copy() { cat katalog.lst > copy; }
export_all() { "$catexport" > /dev/null; }

cat_ns=$(best_of copy)
catexport_ns=$(best_of export_all)
printf 'catalogue:  %d records, %d bytes; spiele.txt: %d bytes\n' \
  "$records" "$(stat -c %s katalog.lst)" "$(stat -c %s spiele.txt)"
printf 'cat copy:   %8.2f ms (best of %d)\n' "$(awk -v t="$cat_ns" 'BEGIN { print t / 1e6 }')" "$runs"
printf 'catexport:  %8.2f ms (best of %d)\n' "$(awk -v t="$catexport_ns" 'BEGIN { print t / 1e6 }')" "$runs"
awk -v a="$catexport_ns" -v b="$cat_ns" 'BEGIN { printf "ratio:      %8.2f (goal: at most 3)\n", a / b }'
if [ -x /usr/bin/time ]; then
  peak_kb=$(/usr/bin/time -f %M "$catexport" 2>&1 > /dev/null)
  printf 'peak memory: %7d KiB (goal: under 8 MB)\n' "$peak_kb"
else
  echo 'peak memory: needs GNU time (Debian package "time")'
fi
