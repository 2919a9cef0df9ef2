#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what came out: each
# program in bin/ answering --help and --version (without touching a file,
# and without a terminal), and its manual page in share/man/man1/ rendering
# without a single warning.
# Usage: install_test.sh BUILD_DIR PROGRAM...   (exit 77: no man or groff here)
set -uo pipefail
build=$1
shift

if ! command -v man >/dev/null || ! command -v groff >/dev/null; then
  echo "man or groff is missing (packages man-db, groff-base); skipped"
  exit 77
fi

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log"
  rm -f "$prefix.log"
  exit 1
fi
rm -f "$prefix.log"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for program in "$@"; do
  binary="$prefix/bin/$program"
  page="$prefix/share/man/man1/$program.1"
  if [ ! -x "$binary" ]; then
    fail "$program is not installed in bin/"
  else
    mkdir "$prefix/run-$program"
    version=$(cd "$prefix/run-$program" && "$binary" --version </dev/null) || fail "$program --version fails"
    [ "$version" = "$program $(sed -n 's/.*"dosutils \([^"]*\)".*/\1/p' "$page" 2>/dev/null)" ] ||
      fail "$program --version gives '$version', not the version its page names"
    help=$(cd "$prefix/run-$program" && "$binary" --help </dev/null) || fail "$program --help fails"
    [ "${help#"Usage: $program"}" != "$help" ] || fail "$program --help does not start with 'Usage: $program'"
    [ -z "$(ls -A "$prefix/run-$program")" ] || fail "$program --help or --version made files"
  fi
  if [ ! -f "$page" ]; then
    fail "no manual page share/man/man1/$program.1"
    continue
  fi
  for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" ENVIRONMENT EXAMPLES; do
    grep -q "^\.SH \"\?$section\"\?\$" "$page" || fail "$program.1 has no section $section"
  done
  warnings=$(MANWIDTH=80 MANPAGER=cat PAGER=cat man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $program.1 warns: $warnings"
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff warns on $program.1: $warnings"
  rendered=$(MANWIDTH=80 MANPAGER=cat PAGER=cat man -l "$page" 2>/dev/null)
  grep -q "^NAME" <<<"$rendered" || fail "man -l $program.1 renders no NAME"
done

[ "$failures" -eq 0 ] && echo "installed and rendered: $*"
[ "$failures" -eq 0 ]
