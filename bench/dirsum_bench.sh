#!/usr/bin/env bash
# dirsum on a large listing against an awk program doing the same work, the two
# taking turns in one run: both times and their ratio, whether dirsum's output
# equals that of its exact number path (dirsum_exact) and its echo a plain
# code page 437 conversion, dirsum's peak memory on 1,000,000 and 10,000,000
# lines, and the write system calls of one run (to a file and to a terminal).
# DIRSUM names another dirsum to measure (the output of an earlier build).
set -euo pipefail
source "$(dirname "$0")/turns.sh"
build=${1:-build/bench}
lines=${LINES_SMALL:-1000000}
big_lines=${LINES_BIG:-10000000}
runs=${RUNS:-5}
if [ -z "${DIRSUM:-}" ] || [ ! -x "$build/bench/dirsum_exact" ]; then
  cmake --preset bench > /dev/null
  cmake --build --preset bench --target dirsum dirsum_exact > /dev/null
fi
dirsum=$(realpath "${DIRSUM:-$build/dirsum/dirsum}")
exact=$(realpath "$build/bench/dirsum_exact")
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

mkdir "$work/small" "$work/big" "$work/awk" "$work/exact"
listing_body "$lines" > "$work/body"
{ cat "$work/body"; printf 'ENDE\r\n'; } > "$work/small/xx"
for ((i = 0; i < big_lines / lines; i++)); do cat "$work/body"; done > "$work/big/xx"
printf 'ENDE\r\n' >> "$work/big/xx"
rm "$work/body"
ln -s "$work/small/xx" "$work/exact/xx"

# Echo each line, print its size field as a number, write the names with a
# non-zero size to a file, sum, print the total.
awk_summary() {
  awk -v names="$work/awk/FILES.GET" '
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
run_awk() { awk_summary > /dev/null; }
best_in_turns "$runs" run_dirsum run_awk
dirsum_us=${best_us[0]}
awk_us=${best_us[1]}

(cd "$work/small" && "$dirsum" > "$work/small/out")
(cd "$work/exact" && "$exact" > "$work/exact/out")
same() { cmp -s "$1" "$2" && echo yes || echo NO; }
# Banner, then each line's echo and its number line; the echo is the line
# in UTF-8 without its CR.
echo_lines() { sed -n '2~2p' "$work/small/out" | head -n "$((lines + 1))"; }
plain_echo() { tr -d '\r' < "$work/small/xx" | iconv -f CP437 -t UTF-8; }

printf 'listing:         %d lines, %d bytes\n' "$lines" "$(stat -c %s "$work/small/xx")"
printf 'dirsum:          %8.1f ms (best of %d)\n' "$(awk -v t="$dirsum_us" 'BEGIN { print t / 1e3 }')" "$runs"
printf 'awk (%s):      %8.1f ms (best of %d)\n' "$(basename "$(realpath "$(command -v awk)")")" \
  "$(awk -v t="$awk_us" 'BEGIN { print t / 1e3 }')" "$runs"
awk -v a="$dirsum_us" -v b="$awk_us" 'BEGIN { printf "ratio:           %8.4f (goal: at most 0.04)\n", a / b }'
printf 'same as exact:   screen %s, FILES.GET %s\n' "$(same "$work/small/out" "$work/exact/out")" \
  "$(same "$work/small/FILES.GET" "$work/exact/FILES.GET")"
printf 'echo as iconv:   %s\n' "$(cmp -s <(echo_lines) <(plain_echo) && echo yes || echo NO)"
printf 'same FILES.GET as awk: %s\n' "$(same "$work/small/FILES.GET" "$work/awk/FILES.GET")"

peak_kb() {
  if [ -x /usr/bin/time ]; then
    (cd "$1" && /usr/bin/time -f %M "$dirsum" 2>&1 > /dev/null | tail -n 1)
  else
    echo "?"
  fi
}
printf 'peak memory:     %s KB on %d lines, %s KB on %d lines (goal: under 8192)\n' \
  "$(peak_kb "$work/small")" "$lines" "$(peak_kb "$work/big")" "$((big_lines / lines * lines))"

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
