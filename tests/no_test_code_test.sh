#!/usr/bin/env bash
# Shows that no test code ships: for each program, what ninja builds it of
# (its objects, the libraries on its link line and their sources) and the
# headers those objects included, as ninja's dependency log has them; none
# may be a file of a testing library (FILE_LIST, one a line) or GoogleTest's.
# Usage: no_test_code_test.sh NINJA BUILD_DIR FILE_LIST PROGRAM...
set -uo pipefail
ninja=$1
build=$2
list=$3
shift 3

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for program in "$@"; do
  if ! inputs=$(cd "$build" && "$ninja" -t inputs "$program"); then
    fail "ninja knows no $program"
    continue
  fi
  mapfile -t objects < <(grep '\.o$' <<<"$inputs")
  # Each object's header list, or "OBJECT: deps not found" when not built.
  if ! deps=$(cd "$build" && "$ninja" -t deps "${objects[@]}"); then
    fail "ninja cannot list the headers of $program's objects"
    continue
  fi
  unbuilt=$(grep ': deps not found' <<<"$deps")
  [ -z "$unbuilt" ] || fail "$program is not built yet: $unbuilt"
  files=$( (grep '^/' <<<"$inputs"; sed -n 's/^    //p' <<<"$deps") | sort -u)
  test_code=$( (grep -Fx -f "$list" <<<"$files"; grep -E '/(gtest|gmock)/|/libg(test|mock)[^/]*$' <<<"$files") | sort -u)
  [ -z "$test_code" ] || fail "$program is built of test code:"$'\n'"$test_code"
  libraries=$(grep -E '\.(a|so)$' <<<"$inputs" | xargs -n1 basename | tr '\n' ' ')
  echo "$program: built of $(grep -c . <<<"$files") files (sources, headers, libraries); links ${libraries% }"
done

[ "$failures" -eq 0 ] && echo "no program is built of a file of the $(grep -c . "$list") in testing libraries"
[ "$failures" -eq 0 ]
