# Sourced by the benchmark scripts: commands timed as they take turns.

# Microseconds that "$@" takes, in $elapsed (no subshell, so that nothing but
# the command is timed).
time_us() {
  local start=${EPOCHREALTIME//[!0-9]/}
  "$@"
  elapsed=$((${EPOCHREALTIME//[!0-9]/} - start))
}

# The best of $1 runs of each of the commands that follow, in microseconds
# in best_us (in the commands' order). They take turns, so that a change in
# the machine's load falls on all of them.
best_in_turns() {
  local runs=$1 run i
  shift
  best_us=()
  for ((run = 0; run < runs; run++)); do
    for ((i = 1; i <= $#; i++)); do
      time_us "${!i}"
      if ((run == 0 || elapsed < best_us[i - 1])); then best_us[i - 1]=$elapsed; fi
    done
  done
}
