#!/usr/bin/env bash
# dirsum on a large listing against an awk program doing the same work, in one
# run: both times and their ratio, dirsum's peak memory on 1,000,000 and
# 10,000,000 lines, and the write system calls of one run (to a file and to a
# terminal).
set -euo pipefail
build=${1:-build/bench}
lines=${LINES_SMALL:-1000000}
big_lines=${LINES_BIG:-10000000}
runs=${RUNS:-3}
dirsum=${DIRSUM:-$build/dirsum/dirsum}
if [ ! -x "$dirsum" ]; then
  cmake --preset bench > /dev/null
  cmake --build --preset bench --target dirsum > /dev/null
fi
dirsum=$(realpath "$dirsum")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Entries as a DOS listing shows them: an 8.3 name in characters 1 to 12, the
# size in megabytes in 15 to 21, date and time behind; some folders and empty
# files among them; CR LF line ends; the terminator last.
listing_body() {
  awk -v n="$1" 'BEGIN {
    srand(1)
    split("ZIP EXE TXT WAD LMP DAT COM BAT DOC LST", ext, " ")
    chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"
    for (i = 0; i < n; i++) {
      name = ""
      len = 1 + int(rand() * 8)
      for (j = 0; j < len; j++) name = name substr(chars, 1 + int(rand() * 37), 1)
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

mkdir "$work/small" "$work/big" "$work/awk"
listing_body "$lines" > "$work/body"
{ cat "$work/body"; printf 'ENDE\r\n'; } > "$work/small/xx"
for ((i = 0; i < big_lines / lines; i++)); do cat "$work/body"; done > "$work/big/xx"
printf 'ENDE\r\n' >> "$work/big/xx"
rm "$work/body"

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

# Best of $runs, in nanoseconds.
best_ns() {
  local best=0 start end
  for ((r = 0; r < runs; r++)); do
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    if ((best == 0 || end - start < best)); then best=$((end - start)); fi
  done
  echo "$best"
}

run_dirsum() { (cd "$1" && "$dirsum"); }

dirsum_ns=$(best_ns run_dirsum "$work/small")
awk_ns=$(best_ns awk_summary)
cmp -s "$work/small/FILES.GET" "$work/awk/FILES.GET" && agree=yes || agree=NO

printf 'listing:         %d lines, %d bytes\n' "$lines" "$(stat -c %s "$work/small/xx")"
printf 'dirsum:          %8.1f ms\n' "$(awk -v t="$dirsum_ns" 'BEGIN { print t / 1e6 }')"
printf 'awk (%s):      %8.1f ms\n' "$(basename "$(realpath "$(command -v awk)")")" "$(awk -v t="$awk_ns" 'BEGIN { print t / 1e6 }')"
awk -v a="$dirsum_ns" -v b="$awk_ns" 'BEGIN { printf "ratio:           %8.3f (goal: at most 0.1)\n", a / b }'
printf 'same FILES.GET:  %s\n' "$agree"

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
