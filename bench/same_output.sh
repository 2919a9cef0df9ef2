#!/usr/bin/env bash
# The small tools of two builds run on the same varied inputs, their screens,
# messages, exit statuses and files compared byte for byte: to show that a
# change made for speed changes nothing else. Inputs: the fuzz corpora,
# listings, lines and catalogues with 0x1A, CR, 0x00 and other bytes that are
# no printable ASCII, long lines, random bytes; each in the C and a UTF-8
# locale, and on a terminal with and without colours.
# Usage: bash bench/same_output.sh OLD_BUILD NEW_BUILD (build folders that
# hold dirsum/dirsum, catexport/catexport and scriptconv/scriptconv).
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "Usage: $0 OLD_BUILD NEW_BUILD" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
corpus=$(realpath "$(dirname "$0")/../fuzz/corpus")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cases=0
differ=0

# Runs tool (dirsum, catexport, scriptconv) of build in folder under a
# locale and a screen ("file", "terminal" or "terminal-no-colour"); what it
# showed, said and left goes to folder/result.
run() {
  local build=$1 tool=$2 folder=$3 locale=$4 screen=$5 program
  program=$build/$tool/$tool
  (
    cd "$folder"
    export LC_ALL=$locale
    case $screen in
      file) status=0; "$program" > screen 2> said || status=$?; ;;
      terminal) status=0; TERM=xterm-256color script -qfec "$program 2> said" /dev/null > screen || status=$?; ;;
      terminal-no-colour) status=0; NO_COLOR=1 TERM=xterm-256color script -qfec "$program 2> said" /dev/null > screen \
        || status=$?; ;;
    esac
    {
      echo "status $status"
      for f in screen said FILES.GET shit.csi spiele.txt; do
        if [ -e "$f" ]; then echo "== $f"; cat "$f"; fi
      done
    } > result
  )
}

# One input for tool: file input_name given, every locale and screen.
check() {
  local tool=$1 input_name=$2 input=$3 locale screen
  for locale in C C.UTF-8; do
    for screen in file terminal terminal-no-colour; do
      rm -rf "$work/old" "$work/new"
      mkdir "$work/old" "$work/new"
      cp "$input" "$work/old/$input_name"
      cp "$input" "$work/new/$input_name"
      run "$old" "$tool" "$work/old" "$locale" "$screen"
      run "$new" "$tool" "$work/new" "$locale" "$screen"
      cases=$((cases + 1))
      if ! cmp -s "$work/old/result" "$work/new/result"; then
        differ=$((differ + 1))
        echo "DIFFERENT: $tool on $(basename "$input") ($locale, $screen)"
      fi
    done
  done
}

inputs=$work/inputs
mkdir "$inputs"
# Listings: a realistic one, the line reader's corpus, the number corpus as
# size fields, and edge cases.
LC_ALL=C awk 'BEGIN { srand(7); for (i = 0; i < 20000; i++) {
  r = rand(); size = r < 0.1 ? "<DIR>" : r < 0.3 ? sprintf("%d", int(rand() * 900)) : sprintf("%.2f", rand() * 60)
  printf "%-12s  %7s  01-02-95  10:11\r\n", sprintf("F%d.%s", i, (i % 3) ? "ZIP" : "\216XE"), size }
  printf "ENDE\r\n" }' > "$inputs/listing"
for field in "$corpus"/number_text/*; do
  printf 'NAME.EXT      '
  tr -d '\n\r\032' < "$field"
  printf '\r\n'
done > "$inputs/number_fields"
printf 'ENDE\r\n' >> "$inputs/number_fields"
printf 'A.ZIP            1.5\r\r\nB\x1AC\r\n   ENDE  \r\n' > "$inputs/eof_and_cr"
printf '\x00\x01\x1b[2J\x7f\x80\xff\xb1\x8e      12\r\nA.ZIP\t\t   3\nENDE' > "$inputs/control_bytes"
{ head -c 100000 /dev/zero | tr '\0' 'L'; printf '  5\r\n'; printf 'X%.0s' {1..600}; printf '\r\nENDE\r\n'; } \
  > "$inputs/long_lines"
{ head -c 300000 /dev/urandom; printf '\r\nENDE\r\n'; } > "$inputs/random"
# Lines of every length up to 80, printable with a few tabs, ended by CR LF
# or LF, so that the read buffer's ends fall everywhere in a line.
LC_ALL=C awk 'BEGIN { srand(11); for (i = 0; i < 40000; i++) {
  n = int(rand() * 81); line = ""
  for (k = 0; k < n; k++) line = line sprintf("%c", rand() < 0.02 ? 9 : 32 + int(rand() * 95))
  printf "%s%s", line, rand() < 0.3 ? "\n" : "\r\n" }
  printf "ENDE\r\n" }' > "$inputs/mixed_lines"
for input in "$inputs"/* "$corpus"/line_reading/*; do check dirsum xx "$input"; done

# First lines of every length around the window, with high and control
# bytes, 0x1A, the line reader's corpus.
for length in 0 1 31 32 33 40 511 513 3000; do
  LC_ALL=C awk -v n="$length" 'BEGIN { for (i = 0; i < n; i++) printf "%c", 32 + (i * 37) % 224; printf "\r\nrest\r\n" }' \
    > "$inputs/line_$length"
  check scriptconv shit.txt "$inputs/line_$length"
done
printf 'H\x00llo\x1b[31m\x9a\x01 and more than thirty-two characters\x1Anot read' > "$inputs/line_eof"
for input in "$inputs/line_eof" "$inputs/random" "$corpus"/line_reading/*; do check scriptconv shit.txt "$input"; done

# Catalogues: the reader's corpus as it is and without its flags byte, one
# with 0x00 and blank fields, random bytes with a trailing part.
for input in "$corpus"/catalogue_reading/*; do
  check catexport katalog.lst "$input"
  tail -c +2 "$input" > "$inputs/catalogue"
  check catexport katalog.lst "$inputs/catalogue"
done
LC_ALL=C awk 'BEGIN { for (i = 1; i <= 3000; i++) {
  printf "%-25s%-25s%-25s", "Game " i, (i % 5) ? "Maker" : "", "Box \216"
  for (k = 1; k <= 7; k++) printf "%-50s", ((i + k) % 4 == 0) ? "" : "Line " k
  } }' > "$inputs/games"
printf '%0425d' 0 | tr '0' '\0' >> "$inputs/games"
check catexport katalog.lst "$inputs/games"
head -c $((425 * 700 + 99)) /dev/urandom > "$inputs/random_catalogue"
check catexport katalog.lst "$inputs/random_catalogue"

echo "$cases cases, $differ different"
[ "$differ" -eq 0 ]
