#!/usr/bin/env bash
# catexport on a full catalogue of 32,767 records against a plain copy of the
# same file with cat, the two taking turns in one run: both times and their
# ratio, catexport's peak memory, and whether spiele.txt and the screen equal
# the export that the catalogue's generator writes beside it.
# CATEXPORT names another catexport to measure (the output of an earlier build).
set -euo pipefail
source "$(dirname "$0")/turns.sh"
build=${1:-build/bench}
runs=${RUNS:-20}
if [ -z "${CATEXPORT:-}" ]; then
  cmake --preset bench > /dev/null
  cmake --build --preset bench --target catexport > /dev/null
fi
catexport=$(realpath "${CATEXPORT:-$build/catexport/catexport}")
records=32767
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Realistic records: every third description line blank, the others filled.
# Beside them the export as the description lays it out, from the same
# fields: spiele.txt from record 2 on, and the titles on the screen.
LC_ALL=C awk -v n="$records" 'BEGIN {
  label[1] = "Spiel     : "; label[2] = "Autor     : "; label[3] = "Box/Disk  : "; label[4] = "Beschr.   : "
  for (i = 1; i <= n; i++) {
    field[1] = sprintf("%-25s", "Game " i)
    field[2] = sprintf("%-25s", "Author " i % 97)
    field[3] = sprintf("%-25s", "Box " i % 40)
    for (k = 1; k <= 7; k++) field[3 + k] = sprintf("%-50s", ((i + k) % 3 == 0) ? "" : "Description line " k " of game " i)
    for (f = 1; f <= 10; f++) printf "%s", field[f] > "katalog.lst"
    if (i == 1) continue
    print field[1] > "expected.screen"
    for (f = 1; f <= 4; f++) printf "%s%s\r\n", label[f], field[f] > "expected.txt"
    for (f = 5; f <= 10; f++) if (field[f] !~ /^ +$/) printf "            %s\r\n", field[f] > "expected.txt"
    printf "\r\n" > "expected.txt"
  }
}'
[ "$(stat -c %s katalog.lst)" -eq $((records * 425)) ]

copy() { cat katalog.lst > copy; }
export_all() { "$catexport" > /dev/null; }
# The least a program that writes spiele.txt as catexport does can take: the
# bytes through user space with read and write, a new file renamed over the
# old one (cat copies inside the kernel and writes its copy in place).
copy_renamed() { dd if=katalog.lst of=copy.new bs=256K status=none && mv copy.new copy2; }
best_in_turns "$runs" copy export_all copy_renamed
cat_us=${best_us[0]}
catexport_us=${best_us[1]}
floor_us=${best_us[2]}

LC_ALL=C "$catexport" > screen
same() { cmp -s "$1" "$2" && echo yes || echo NO; }

printf 'catalogue:  %d records, %d bytes; spiele.txt: %d bytes\n' \
  "$records" "$(stat -c %s katalog.lst)" "$(stat -c %s spiele.txt)"
printf 'cat copy:   %8.2f ms (best of %d)\n' "$(awk -v t="$cat_us" 'BEGIN { print t / 1e3 }')" "$runs"
printf 'catexport:  %8.2f ms (best of %d)\n' "$(awk -v t="$catexport_us" 'BEGIN { print t / 1e3 }')" "$runs"
awk -v a="$catexport_us" -v b="$cat_us" 'BEGIN { printf "ratio:      %8.2f (goal: at most 1.0)\n", a / b }'
awk -v a="$floor_us" -v b="$cat_us" 'BEGIN { printf "dd + mv:    %8.2f ms (best of %d), %.2f times the cat copy: ", a / 1e3, '"$runs"', a / b }'
echo 'the same bytes through read and write, renamed over the old copy'
printf 'same as the plain export: spiele.txt %s, screen %s\n' "$(same spiele.txt expected.txt)" \
  "$(same screen expected.screen)"
if [ -x /usr/bin/time ]; then
  peak_kb=$(/usr/bin/time -f %M "$catexport" 2>&1 > /dev/null)
  printf 'peak memory: %7d KiB (goal: under 8 MB)\n' "$peak_kb"
else
  echo 'peak memory: needs GNU time (Debian package "time")'
fi
