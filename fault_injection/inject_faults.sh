#!/usr/bin/env bash
# Injects the one-line faults of faults.txt, one at a time, into a copy of the
# source tree, builds the copy, runs the whole suite and counts the faults that
# some test catches. The tree itself is never written: the copy and its build
# live in build/faults/, so other builds and editors are left alone.
#
# Usage: bash fault_injection/inject_faults.sh [-j JOBS] [-c] [PATH_PREFIX...]
#   -j JOBS  compile and test jobs (default: the number of processors)
#   -c       only check that every fault's text is still found in the tree
#            (nothing is copied or built)
#   PATH_PREFIX...  only the faults in files under these paths
# Exit status: 0 when every fault could be applied and built, 1 when some are
# stale (text no longer found, or found more than once) or do not build.
set -uo pipefail
shopt -u patsub_replacement 2>/dev/null || true

root=$(cd "$(dirname "$0")/.." && pwd)
list=$root/fault_injection/faults.txt
work=$root/build/faults
copy=$work/src
bin=$work/bin
jobs=$(nproc)
check_only=0
while getopts "j:c" option; do
  case $option in
    j) jobs=$OPTARG ;;
    c) check_only=1 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
prefixes=("$@")

# The list: a file path line, then "- TEXT" and "+ REPLACEMENT" (an empty
# replacement deletes TEXT); lines starting with # and blank lines are notes.
files=() texts=() replacements=() where=()
read_list() {
  local number=0 line file=""
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    case $line in
      "" | "#"*) ;;
      "- "*) texts+=("${line#- }") where+=("faults.txt:$number") ;;
      "+" | "+ "*)
        replacements+=("${line#+}")
        replacements[-1]=${replacements[-1]# }
        files+=("$file")
        if [ ${#texts[@]} -ne ${#replacements[@]} ]; then
          echo "faults.txt:$number: a replacement without its text" >&2
          exit 2
        fi ;;
      *) file=$line ;;
    esac
  done <"$list"
  if [ ${#texts[@]} -ne ${#replacements[@]} ]; then
    echo "faults.txt: the last text has no replacement" >&2
    exit 2
  fi
}

wanted() {
  [ ${#prefixes[@]} -eq 0 ] && return 0
  local prefix
  for prefix in "${prefixes[@]}"; do
    [[ $1 == "$prefix"* ]] && return 0
  done
  return 1
}

# Brings the copy level with the tree. Only files whose content differs are
# copied, and they get a fresh time stamp, so the build redoes exactly what a
# changed file (or a fault left behind by a killed run) touches.
sync_copy() {
  mkdir -p "$copy"
  local file
  (cd "$root" && git ls-files --cached --others --exclude-standard) >"$work/files.new"
  while IFS= read -r file; do
    [ -f "$root/$file" ] || continue
    if ! cmp -s "$root/$file" "$copy/$file"; then
      mkdir -p "$(dirname "$copy/$file")"
      cp "$root/$file" "$copy/$file"
    fi
  done <"$work/files.new"
  if [ -f "$work/files" ]; then
    comm -23 <(sort "$work/files") <(sort "$work/files.new") | while IFS= read -r file; do
      rm -f "$copy/$file"
    done
  fi
  mv "$work/files.new" "$work/files"
}

# The fault in place, if any; the trap puts the file back however the run ends.
mutated=""
scratch=$(mktemp -d /tmp/fiXXXX) && chmod 1777 "$scratch"
restore() {
  if [ -n "$mutated" ]; then
    cp "$work/original" "$copy/$mutated"
    mutated=""
  fi
}
finish() {
  restore
  rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Where TEXT stands in FILE: "LINE" when found once, "" when not, "many" else.
find_text() {
  local content after before
  content=$(cat "$1"; printf x)
  content=${content%x}
  [[ $content == *"$2"* ]] || return 0
  after=${content#*"$2"}
  if [[ $after == *"$2"* ]]; then
    echo many
    return 0
  fi
  before=${content%%"$2"*}
  before=${before//[!$'\n']/}
  echo $((${#before} + 1))
}

apply_fault() {
  local content
  content=$(cat "$copy/$1"; printf x)
  content=${content%x}
  cp "$copy/$1" "$work/original"
  mutated=$1
  printf '%s' "${content/"$2"/"$3"}" >"$copy/$1"
}

# Microseconds of the clock, and a count of them in seconds to a tenth.
now() { echo "${EPOCHREALTIME//[!0-9]/}"; }
tenths() { printf '%d.%d' $(($1 / 1000000)) $(($1 / 100000 % 10)); }

build() {
  cmake --build "$bin" -j "$jobs" >"$work/build.log" 2>&1
}

# The tests that took a while in the run without a fault (a regular
# expression of their names): they run after the quick ones, so that a fault
# that a quick test catches does not wait for them.
slow_tests() {
  sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.+ +Passed +([0-9.]+) sec$/\2 \1/p' "$work/test.log" |
    awk '$1 >= 0.3 { print $2 }' | sed 's/[][\\.^$*+?(){}|]/\\&/g' | paste -sd '|'
}

# ctest on the tests that the arguments pick, in parallel, stopping at the
# first failure; a test that hangs is cut off after `limit` seconds.
run_tests() {
  local limit=$1
  shift
  TMPDIR=$scratch ctest --test-dir "$bin" -j "$jobs" --timeout "$limit" --stop-on-failure "$@" >>"$work/test.log" 2>&1
}

# The whole suite: the quick tests, the slow ones, then the real games and
# the package. No test but those takes more than two seconds, so one that
# hangs is cut off soon. A temporary folder of its own keeps the tests clear
# of what other programs leave in /tmp (short: the dialog tests' paths must
# fit the name field).
suite_passes() {
  : >"$work/test.log"
  if [ -n "$slow" ]; then
    run_tests 10 -LE "game|package" -E "^($slow)\$" && run_tests 10 -LE "game|package" -R "^($slow)\$"
  else
    run_tests 10 -LE "game|package"
  fi && run_tests 60 -L game && run_tests 600 -L package
}

read_list
start=$SECONDS
# The check reads the tree itself; a pass puts its faults into the copy.
tree=$root
if [ $check_only -eq 0 ]; then
  mkdir -p "$work"
  sync_copy
  tree=$copy
fi

stale=() broken=() survivors=() selected=()
for i in "${!texts[@]}"; do
  wanted "${files[i]}" || continue
  line=""
  [ -f "$tree/${files[i]}" ] && line=$(find_text "$tree/${files[i]}" "${texts[i]}")
  case $line in
    "") stale+=("${where[i]}: ${files[i]}: not found: ${texts[i]}") ;;
    many) stale+=("${where[i]}: ${files[i]}: found more than once: ${texts[i]}") ;;
    *) selected+=("$i:$line") ;;
  esac
done

if [ $check_only -eq 0 ]; then
  if [ ! -f "$bin/build.ninja" ]; then
    # No debug info and little optimisation: each fault's build is mostly linking.
    cmake -S "$copy" -B "$bin" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 \
      -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >"$work/configure.log" 2>&1 || {
      echo "configuring the copy failed: see $work/configure.log" >&2
      exit 1
    }
  fi
  slow=""
  if ! build || ! suite_passes; then
    echo "the suite fails without any fault: see $work/build.log and $work/test.log" >&2
    exit 1
  fi
  slow=$(slow_tests)
  caught=0 done=0
  for entry in "${selected[@]}"; do
    i=${entry%%:*}
    done=$((done + 1))
    label="${files[i]}:${entry#*:}: ${texts[i]}  ->  ${replacements[i]}"
    apply_fault "${files[i]}" "${texts[i]}" "${replacements[i]}"
    started=$(now) built=$started
    if ! build; then
      broken+=("${where[i]}: $label")
      outcome="does not build"
    elif built=$(now) && suite_passes; then
      survivors+=("$label")
      outcome="survived"
    else
      caught=$((caught + 1))
      outcome="caught"
    fi
    restore
    # A fault may send a test's writes where they do harm: stop at once.
    if [ ! -c /dev/null ]; then
      echo "/dev/null is no longer a device after the fault $label: stopped" >&2
      exit 1
    fi
    printf '[%d/%d] %-14s %s  (build %s s, suite %s s)\n' "$done" "${#selected[@]}" "$outcome" "$label" \
      "$(tenths $((built - started)))" "$(tenths $(($(now) - built)))"
  done
  total=$((caught + ${#survivors[@]}))
  echo
  if [ $total -gt 0 ]; then
    echo "caught $caught / $total ($((caught * 100 / total)) %) in $((SECONDS - start)) s"
  fi
  if [ ${#survivors[@]} -gt 0 ]; then
    echo "survivors:"
    printf '  %s\n' "${survivors[@]}"
  fi
  if [ ${#broken[@]} -gt 0 ]; then
    echo "faults that do not build (mend them in faults.txt):"
    printf '  %s\n' "${broken[@]}"
  fi
else
  echo "${#selected[@]} faults found in the source"
fi
if [ ${#stale[@]} -gt 0 ]; then
  echo "stale faults (the code moved; mend them in faults.txt):"
  printf '  %s\n' "${stale[@]}"
fi
[ ${#stale[@]} -eq 0 ] && [ ${#broken[@]} -eq 0 ]
