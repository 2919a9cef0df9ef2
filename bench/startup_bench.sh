#!/usr/bin/env bash
# Start-up cost of a small tool: eofmark on an existing file against /bin/true,
# whole processes, in one run.
set -euo pipefail
build=${1:-build/bench}
runs=${RUNS:-2000}
eofmark=${EOFMARK:-$build/eofmark/eofmark}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'some content\r\n' > "$work/target"

time_loop() {
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" > /dev/null; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs ))
}

true_ns=$(time_loop /bin/true)
eofmark_ns=$(time_loop "$eofmark" "$work/target")
printf '/bin/true: %6d us per run\n' $((true_ns / 1000))
printf 'eofmark:   %6d us per run\n' $((eofmark_ns / 1000))
awk -v a="$eofmark_ns" -v b="$true_ns" 'BEGIN { printf "ratio:     %6.2f (goal: at most 1.5)\n", a / b }'
