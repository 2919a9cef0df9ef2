#!/usr/bin/env bash
# catexport on a full catalogue of 32,767 records against the same work done
# by hand (catexport_same_work), the two taking turns in one run: their
# median times and the median of the rounds' ratios; whether spiele.txt and
# the screen equal the same-work program's and the export that the
# catalogue's generator writes beside it; catexport's peak memory.
# CATEXPORT names another catexport to measure (the output of an earlier build).
set -euo pipefail
source "$(dirname "$0")/turns.sh"
build=${1:-build/bench}
rounds=${RUNS:-31}
cmake --preset bench > /dev/null
cmake --build --preset bench --target catexport catexport_same_work > /dev/null
catexport=$(realpath "${CATEXPORT:-$build/catexport/catexport}")
by_hand=$(realpath "$build/bench/catexport_same_work")
records=32767
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
mkdir "$work/tool" "$work/by_hand"
cd "$work/tool"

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
    print field[1] > "../expected.screen"
    for (f = 1; f <= 4; f++) printf "%s%s\r\n", label[f], field[f] > "../expected.txt"
    for (f = 5; f <= 10; f++) if (field[f] !~ /^ +$/) printf "            %s\r\n", field[f] > "../expected.txt"
    printf "\r\n" > "../expected.txt"
  }
}'
[ "$(stat -c %s katalog.lst)" -eq $((records * 425)) ]
ln -s "$work/tool/katalog.lst" "$work/by_hand/katalog.lst"

time_against_same_work "$catexport" "$by_hand" "$rounds"
cd "$work/tool"
printf 'catalogue:  %d records, %d bytes; spiele.txt: %d bytes\n' \
  "$records" "$(stat -c %s katalog.lst)" "$(stat -c %s spiele.txt)"
print_against_same_work catexport catexport_same_work 1.1
printf 'same as by hand: spiele.txt %s, screen %s\n' "$(same spiele.txt "$work/by_hand/spiele.txt")" \
  "$(same screen "$work/by_hand/screen")"
printf 'same as the plain export: spiele.txt %s, screen %s\n' "$(same spiele.txt "$work/expected.txt")" \
  "$(same screen "$work/expected.screen")"
printf 'peak memory: %7s KiB (goal: under 8192)\n' "$(peak_kib "$catexport")"
