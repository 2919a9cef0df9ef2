#!/usr/bin/env bash
# dirsum on a listing of 1,000,000 lines against the same work done by hand
# (dirsum_same_work) and against an awk program, all taking turns in one
# run: their median times and the medians of the rounds' ratios; whether
# dirsum's screen and FILES.GET equal those of the same-work program and of
# its exact number path (dirsum_exact), and its echo a plain code page 437
# conversion; dirsum's peak memory on 1,000,000 and 10,000,000 lines; the
# write system calls of one run (to a file and to a terminal).
# DIRSUM names another dirsum to measure (the output of an earlier build).
set -euo pipefail
source "$(dirname "$0")/turns.sh"
build=${1:-build/bench}
lines=${LINES_SMALL:-1000000}
big_lines=${LINES_BIG:-10000000}
rounds=${RUNS:-21}
cmake --preset bench > /dev/null
cmake --build --preset bench --target dirsum dirsum_exact dirsum_same_work > /dev/null
dirsum=$(realpath "${DIRSUM:-$build/dirsum/dirsum}")
exact=$(realpath "$build/bench/dirsum_exact")
by_hand=$(realpath "$build/bench/dirsum_same_work")
# mawk where it is installed: gawk takes half as long again, which the
# ratio would carry.
awk_program=$(command -v mawk || command -v awk)
awk_name=$(basename "$(realpath "$awk_program")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The screen of a user's terminal: code page 437 letters become UTF-8.
export LC_ALL=C.UTF-8

# Entries as a DOS listing shows them: an 8.3 name in characters 1 to 12 (a
# few with an umlaut, code page 437 0x8E), the size in megabytes in 15 to
# 21, date and time behind; some folders and empty files among them; CR LF
# line ends; the terminator last.
listing_body() {
  LC_ALL=C awk -v n="$1" 'BEGIN {
    srand(1)
    split("ZIP EXE TXT WAD LMP DAT COM BAT DOC LST", ext, " ")
    chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"
    for (i = 0; i < n; i++) {
      name = ""
      len = 1 + int(rand() * 8)
      for (j = 0; j < len; j++) name = name substr(chars, 1 + int(rand() * 37), 1)
      if (rand() < 0.02) name = "\216" substr(name, 2)
      r = rand()
      if (r < 0.05) size = "<DIR>"
      else if (r < 0.10) size = "0"
      else if (r < 0.30) size = sprintf("%d", 1 + int(rand() * 700))
      else size = sprintf("%.2f", rand() * 50)
      printf "%-12s  %7s  %02d-%02d-%02d  %02d:%02d\r\n", name "." ext[1 + int(rand() * 10)], size,
        1 + int(rand() * 28), 1 + int(rand() * 12), 80 + int(rand() * 20), int(rand() * 24), int(rand() * 60)
    }
  }'
}

mkdir "$work/small" "$work/big" "$work/awk" "$work/exact" "$work/by_hand"
listing_body "$lines" > "$work/body"
{ cat "$work/body"; printf 'ENDE\r\n'; } > "$work/small/xx"
for ((i = 0; i < big_lines / lines; i++)); do cat "$work/body"; done > "$work/big/xx"
printf 'ENDE\r\n' >> "$work/big/xx"
rm "$work/body"
ln -s "$work/small/xx" "$work/exact/xx"
ln -s "$work/small/xx" "$work/by_hand/xx"

# Echo each line, print its size field as a number, write the names with a
# non-zero size to a file, sum, print the total.
awk_summary() {
  "$awk_program" -v names="$work/awk/FILES.GET" '
    { sub(/\r$/, "") }
    {
      print
      head = substr($0, 1, 21)
      start = length(head) > 7 ? length(head) - 6 : 1
      size = substr(head, start) + 0
      print size " "
      if (size != 0) {
        name = substr($0, 1, 12)
        gsub(/^ +| +$/, "", name)
        printf "%s\r\n", name > names
      }
      total += size
      line = $0
      gsub(/^ +| +$/, "", line)
      if (line == "ENDE") { print "Menge (MBytes):" total; exit }
    }' "$work/small/xx"
}

run_dirsum() { cd "$work/small" && "$dirsum" > /dev/null; }
run_by_hand() { cd "$work/by_hand" && "$by_hand" > /dev/null; }
run_awk() { awk_summary > /dev/null; }
rounds_in_turns "$rounds" run_dirsum run_by_hand run_awk

(cd "$work/small" && "$dirsum" > "$work/small/out")
(cd "$work/exact" && "$exact" > "$work/exact/out")
(cd "$work/by_hand" && "$by_hand" > "$work/by_hand/out")
# Banner, then each line's echo and its number line; the echo is the line
# in UTF-8 without its CR.
echo_lines() { sed -n '2~2p' "$work/small/out" | head -n "$((lines + 1))"; }
plain_echo() { tr -d '\r' < "$work/small/xx" | iconv -f CP437 -t UTF-8; }

printf 'listing:         %d lines, %d bytes\n' "$lines" "$(stat -c %s "$work/small/xx")"
printf 'dirsum:          %8s ms\n' "$(median_ms 0)"
printf 'same work:       %8s ms (dirsum_same_work)\n' "$(median_ms 1)"
printf '%-16s %8s ms\n' "awk ($awk_name):" "$(median_ms 2)"
printf 'dirsum / same work: %.3f (goal: at most 1.1)\n' "$(median_ratio 0 1)"
printf 'dirsum / %s:      %.4f (goal: at most 0.04)\n' "$awk_name" "$(median_ratio 0 2)"
echo "(medians over $rounds rounds taking turns)"
printf 'same as by hand: screen %s, FILES.GET %s\n' "$(same "$work/small/out" "$work/by_hand/out")" \
  "$(same "$work/small/FILES.GET" "$work/by_hand/FILES.GET")"
printf 'same as exact:   screen %s, FILES.GET %s\n' "$(same "$work/small/out" "$work/exact/out")" \
  "$(same "$work/small/FILES.GET" "$work/exact/FILES.GET")"
printf 'echo as iconv:   %s\n' "$(cmp -s <(echo_lines) <(plain_echo) && echo yes || echo NO)"
printf 'same FILES.GET as awk: %s\n' "$(same "$work/small/FILES.GET" "$work/awk/FILES.GET")"
printf 'peak memory:     %s KiB on %d lines, %s KiB on %d lines (goal: under 8192)\n' \
  "$(cd "$work/small" && peak_kib "$dirsum")" "$lines" "$(cd "$work/big" && peak_kib "$dirsum")" \
  "$((big_lines / lines * lines))"

# Write calls of one dirsum run; with "terminal", standard output is
# script's pseudo-terminal.
write_calls() {
  local trace="strace -c -e trace=write -o $work/strace $dirsum"
  if [ "${1:-}" = terminal ]; then
    script -qfec "$trace" /dev/null > /dev/null
  else
    $trace > /dev/null
  fi
  awk '$NF == "write" { print $4 }' "$work/strace"
}
if command -v strace > /dev/null; then
  printf 'write calls:     %s to /dev/null' "$(cd "$work/small" && write_calls)"
  if command -v script > /dev/null; then
    printf ', %s to a terminal' "$(cd "$work/small" && write_calls terminal)"
  fi
  printf ' (%d lines)\n' "$lines"
fi
