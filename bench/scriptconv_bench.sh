#!/usr/bin/env bash
# scriptconv on a first line of 10,000 characters against the same work
# done by hand (scriptconv_same_work), the screen to /dev/null, the two
# taking turns in one run: their median times and the median of the rounds'
# ratios; whether shit.csi and the screen equal the same-work program's;
# scriptconv's peak memory.
# SCRIPTCONV names another scriptconv to measure (the output of an earlier build).
set -euo pipefail
source "$(dirname "$0")/turns.sh"
build=${1:-build/bench}
rounds=${RUNS:-31}
length=${LENGTH:-10000}
cmake --preset bench > /dev/null
cmake --build --preset bench --target scriptconv scriptconv_same_work > /dev/null
scriptconv=$(realpath "${SCRIPTCONV:-$build/scriptconv/scriptconv}")
by_hand=$(realpath "$build/bench/scriptconv_same_work")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The screen of a user's terminal: code page 437 letters become UTF-8.
export LC_ALL=C.UTF-8
mkdir "$work/tool" "$work/by_hand"

# German words, some with an umlaut or sharp s (code page 437 bytes), and a
# second line that is never read.
LC_ALL=C awk -v n="$length" 'BEGIN {
  split("Willkommen zur Vorf\204hrung der neuen Spiele \201ber Stra\341en und Gr\224\341en f\201r alle", word, " ")
  while (length(text) < n) text = text word[1 + length(text) % 13] " "
  printf "%s\r\nnot read\r\n", substr(text, 1, n)
}' > "$work/tool/shit.txt"
ln -s "$work/tool/shit.txt" "$work/by_hand/shit.txt"

time_against_same_work "$scriptconv" "$by_hand" "$rounds"
cd "$work/tool"
printf 'first line: %d characters; shit.csi: %d bytes; screen: %d bytes\n' "$length" \
  "$(stat -c %s shit.csi)" "$(stat -c %s screen)"
print_against_same_work scriptconv scriptconv_same_work 1.3
printf 'same as by hand: shit.csi %s, screen %s\n' "$(same shit.csi "$work/by_hand/shit.csi")" \
  "$(same screen "$work/by_hand/screen")"
printf 'peak memory: %7s KiB (goal: under 8192)\n' "$(peak_kib "$scriptconv")"
