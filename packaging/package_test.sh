#!/usr/bin/env bash
# Builds the Debian package with its workflow preset and checks what came
# out: the control fields, the file list, every unpacked program's --version,
# every unpacked manual page as man renders it, and lintian (no error, and no
# warning but those the README explains).
# Usage: package_test.sh SOURCE_DIR DEBIAN_VERSION PROGRAM...
# (exit 77: dpkg-dev, file, lintian or man-db missing here)
set -uo pipefail
source=$1
version=$2
shift 2
programs=("$@")

for tool in dpkg-deb dpkg-shlibdeps file lintian man; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (script/setup package test installs it); skipped"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! (cd "$source" && cmake --workflow --preset package) >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  echo "FAIL: cmake --workflow --preset package"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$source/build/package/dosutils_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
  echo "FAIL: no $deb"
  exit 1
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
expect_field() {
  local value
  value=$(dpkg-deb --field "$deb" "$1")
  [ "$value" = "$2" ] || fail "$1 is '$value', not '$2'"
}

expect_field Package dosutils
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section utils
expect_field Priority optional
expect_field Maintainer "The dosutils developers <dosutils@example.org>"
expect_field Recommends "chocolate-doom | doom-engine, freedoom | doom-wad"
depends=$(dpkg-deb --field "$deb" Depends)
[[ $depends =~ ^libc6\ \(\>=\ [0-9.]+\),\ libtinfo6\ \(\>=\ [0-9.]+\)$ ]] ||
  fail "Depends is '$depends', not the C library and libtinfo as dpkg-shlibdeps finds them"
description=$(dpkg-deb --field "$deb" Description)
summary=${description%%$'\n'*}
[ "$summary" = "DOS text-mode utilities rebuilt for Linux terminals" ] || fail "the summary is '$summary'"
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "no long description: '$description'"

expected=()
for program in "${programs[@]}"; do
  expected+=("-rwxr-xr-x root/root ./usr/bin/$program" "-rw-r--r-- root/root ./usr/share/man/man1/$program.1.gz")
done
for doc in README.md changelog.Debian.gz copyright; do
  expected+=("-rw-r--r-- root/root ./usr/share/doc/dosutils/$doc")
done
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$files" = "$wanted" ] || fail "the files differ from those expected:"$'\n'"$(diff <(echo "$wanted") <(echo "$files"))"
folders=$(dpkg-deb --contents "$deb" | awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root")')
[ -z "$folders" ] || fail "folders not drwxr-xr-x root/root: $folders"

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
for program in "${programs[@]}"; do
  mkdir "$work/run-$program"
  output=$(cd "$work/run-$program" && "$root/usr/bin/$program" --version </dev/null 2>&1) ||
    fail "$program --version fails: $output"
  [ "$output" = "$program ${version%-*}" ] || fail "$program --version gives '$output'"
  page=$root/usr/share/man/man1/$program.1.gz
  warnings=$(MANWIDTH=80 MANPAGER=cat PAGER=cat man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $program.1.gz warns: $warnings"
  name=$(MANWIDTH=80 MANPAGER=cat PAGER=cat man -l "$page" 2>/dev/null | sed -n '/^NAME$/{n;p;q}')
  [ "${name#"       $program - "}" != "$name" ] || fail "man -l $program.1.gz renders no NAME line for $program"
done
docs=$root/usr/share/doc/dosutils
cmp -s "$docs/copyright" "$source/LICENSE" || fail "copyright is not the LICENSE"
cmp -s "$docs/README.md" "$source/README.md" || fail "the README differs from the source's"
newest=$(gzip -dc "$docs/changelog.Debian.gz" | head -1)
[ "${newest#"dosutils ($version) "}" != "$newest" ] || fail "changelog.Debian.gz begins '$newest'"

# A package that is not for Debian's archive closes no bug when it first appears.
accepted_warnings=(initial-upload-closes-no-bugs)
report=$(lintian "$deb" 2>&1)
echo "$report"
while read -r kind _ tag _; do
  case $kind in
    E:) fail "lintian: $tag" ;;
    W:) [[ " ${accepted_warnings[*]} " == *" $tag "* ]] || fail "lintian warns: $tag" ;;
  esac
done <<<"$report"

[ "$failures" -eq 0 ] && echo "$(basename "$deb"): fields, files, programs, manual pages and lintian as expected"
[ "$failures" -eq 0 ]
