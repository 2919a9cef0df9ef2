#!/usr/bin/env bash
# script/setup where it cannot or may not install: a system without Debian's
# tools, DOSUTILS_NO_INSTALL, a user without sudo rights, and a start through
# sudo in another user's clone. Copies of the scripts run with stand-ins for
# dpkg-query, apt-get, sudo and cmake that note each call, so nothing is
# installed or built.
# Usage: setup_test.sh SOURCE_DIR CASE   (CASE: a function below; exit 77: skipped)
set -uo pipefail
source=$1
case=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # the user nobody runs the copies too
clone=$work/clone
mkdir -p "$clone/script"
cp "$source"/script/{setup,test} "$clone/script/"
calls=$work/calls
touch "$calls"
chmod 666 "$calls"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# tools NAME [COMMAND=BODY...]: a folder for PATH with the few tools the
# scripts use (no dpkg-query, apt-get or sudo) and the stand-ins given.
tools() {
  local bin=$work/bin-$1 tool stand_in
  shift
  mkdir "$bin"
  for tool in bash env dirname stat id grep mktemp rm cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
  for stand_in in "$@"; do
    printf '#!/bin/sh\n%s\n' "${stand_in#*=}" >"$bin/${stand_in%%=*}"
    chmod 755 "$bin/${stand_in%%=*}"
  done
  echo "$bin"
}
noting_call() { echo "echo \"$1 \$*\" >>'$calls'"; }
nothing_installed="dpkg-query=exit 1"
everything_installed="dpkg-query=echo 'install ok installed'"

# run PATH [NAME=VALUE...] SCRIPT [ARGUMENT...]: the script in that
# environment alone, as the user that "as" makes (empty: this one); its
# status in status, its standard error in said.
as=()
setup=$clone/script/setup
test_script=$clone/script/test
run() {
  local path=$1
  shift
  said=$("${as[@]}" env -i PATH="$path" "$@" 2>&1 >/dev/null)
  status=$?
}
# From now on the scripts run as a user who is not root: nobody, when this
# runs as root.
as_ordinary_user() {
  [ "$(id -u)" -ne 0 ] && return
  if ! id nobody >/dev/null 2>&1; then
    echo "no user nobody to run the scripts as; skipped"
    exit 77
  fi
  as=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
}

expect() {
  local what=$1 wanted=$2
  [ "$status" -eq "$wanted" ] || fail "$what: status $status, not $wanted; it said: $said"
}
expect_said() {
  [[ $said == *"$2"* ]] || fail "$1: no \"$2\" in: $said"
}
expect_no_calls() {
  [ ! -s "$calls" ] || fail "$1: called $(cat "$calls")"
  : >"$calls"
}

not_debian() {
  run "$(tools plain)" "$setup" build test
  expect "without dpkg-query" 0
  expect_said "without dpkg-query" "installing nothing"
  expect_said "without dpkg-query" "cmake ninja-build g++ libncurses-dev libgtest-dev libgmock-dev tmux man-db groff-base"
}

no_install() {
  local stand_ins=("$nothing_installed" "sudo=$(noting_call sudo)")
  run "$(tools no-install "${stand_ins[@]}" "apt-get=$(noting_call apt-get)")" DOSUTILS_NO_INSTALL=1 "$setup" build
  expect "DOSUTILS_NO_INSTALL=1" 0
  expect_said "DOSUTILS_NO_INSTALL=1" "installing nothing (the build goes on and names what it lacks). These Debian packages are missing: cmake ninja-build g++ libncurses-dev"
  expect_no_calls "DOSUTILS_NO_INSTALL=1"
  run "$(tools no-apt-get "${stand_ins[@]}")" "$setup" build
  expect "without apt-get" 0
  expect_said "without apt-get" "no apt-get here: installing nothing"
  expect_no_calls "without apt-get"
}

no_sudo_rights() {
  as_ordinary_user
  local apt_get="apt-get=$(noting_call apt-get)" label sudo
  local administrator="    apt-get install --no-install-recommends cmake ninja-build g++ libncurses-dev chocolate-doom freedoom"
  local -A stand_ins=(
    [a sudo that refuses]='sudo=echo "Sorry, user $(id -un) may not run sudo on this host." >&2; exit 1'
    [no sudo]='unused=:'
  )
  local -A reasons=([a sudo that refuses]="sudo did not allow it" [no sudo]="no sudo here")
  for label in "${!stand_ins[@]}"; do
    run "$(tools "${label// /-}" "$nothing_installed" "$apt_get" "${stand_ins[$label]}")" "$setup" build game
    expect "$label" 1
    expect_said "$label" "cannot install them (not root, and ${reasons[$label]}):"
    expect_said "$label" "$administrator"
    expect_said "$label" "DOSUTILS_NO_GAME=1"
    [[ $said != *"apt-get failed"* ]] || fail "$label: says apt-get failed: $said"
    expect_no_calls "$label"
  done
  # With sudo rights the same goes through sudo to apt-get.
  sudo='sudo=[ "$1" = -v ] && exit 0; exec "$@"'
  run "$(tools sudo-rights "$nothing_installed" "$apt_get" "$sudo")" "$setup" build
  expect "with sudo rights" 0
  [ "$(cat "$calls")" = "apt-get -o DPkg::Lock::Timeout=300 update -qq
apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends cmake ninja-build g++ libncurses-dev" ] ||
    fail "with sudo rights: apt-get called as $(cat "$calls")"
}

through_sudo() {
  if [ "$(id -u)" -ne 0 ] || ! id nobody >/dev/null 2>&1; then
    echo "needs root and a user nobody, to give the clone to another user; skipped"
    exit 77
  fi
  local path
  path=$(tools through-sudo "$everything_installed" "cmake=$(noting_call cmake)")
  chown -R nobody "$clone"
  run "$path" SUDO_USER=nobody "$test_script"
  expect "in another user's clone" 2
  expect_said "in another user's clone" "this clone is nobody's: run script/run, script/test and script/setup as nobody"
  expect_no_calls "in another user's clone"
  [ ! -e "$clone/build" ] || fail "in another user's clone: build/ made"
  # sudo -i, then a clone of root's own: that is root's to build.
  chown -R root "$clone"
  run "$path" SUDO_USER=nobody "$test_script"
  expect "in root's own clone" 0
  [ "$(cat "$calls")" = "cmake --workflow --preset test" ] || fail "in root's own clone: called $(cat "$calls")"
}

"$case"
[ "$failures" -eq 0 ] && echo "script/setup: $case as expected"
[ "$failures" -eq 0 ]
