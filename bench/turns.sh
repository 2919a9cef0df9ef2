# Sourced by the benchmark scripts: two commands timed as they take turns.

# Microseconds that "$@" takes, in $elapsed (no subshell, so that nothing but
# the command is timed).
time_us() {
  local start=${EPOCHREALTIME/./}
  "$@"
  elapsed=$((${EPOCHREALTIME/./} - start))
}

# The best of $1 runs of each of the commands $2 and $3, in microseconds in
# $best_first and $best_second. They take turns, so that a change in the
# machine's load falls on both.
best_in_turns() {
  local runs=$1 first=$2 second=$3 run
  best_first=0
  best_second=0
  for ((run = 0; run < runs; run++)); do
    time_us "$first"
    if ((best_first == 0 || elapsed < best_first)); then best_first=$elapsed; fi
    time_us "$second"
    if ((best_second == 0 || elapsed < best_second)); then best_second=$elapsed; fi
  done
}
