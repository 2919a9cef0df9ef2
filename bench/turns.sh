# Sourced by the benchmark scripts: commands timed as they take turns.

# Microseconds that "$@" takes, in $elapsed (no subshell, so that nothing but
# the command is timed).
time_us() {
  local start=${EPOCHREALTIME//[!0-9]/}
  "$@"
  elapsed=$((${EPOCHREALTIME//[!0-9]/} - start))
}

# $1 rounds of the commands that follow, each round running every command
# once, in the order given and in every other round the reverse, so that a
# change in the machine's load falls on all of them alike. Command i's time
# in round r goes to round_us[i * turn_rounds + r] (i from 0).
rounds_in_turns() {
  turn_rounds=$1
  shift
  local round k i
  round_us=()
  for ((round = 0; round < turn_rounds; round++)); do
    for ((k = 1; k <= $#; k++)); do
      if ((round % 2 == 0)); then i=$k; else i=$(($# + 1 - k)); fi
      time_us "${!i}"
      round_us[(i - 1) * turn_rounds + round]=$elapsed
    done
  done
}

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }

# Command $1's median time, in milliseconds.
median_ms() {
  local r
  for ((r = 0; r < turn_rounds; r++)); do echo "${round_us[$1 * turn_rounds + r]}"; done |
    median | awk '{ printf "%.2f", $1 / 1e3 }'
}

# The median over the rounds of command $1's time over command $2's: the
# one figure that a round slowed down by the load as a whole leaves alone.
median_ratio() {
  local r
  for ((r = 0; r < turn_rounds; r++)); do
    echo "${round_us[$1 * turn_rounds + r]} ${round_us[$2 * turn_rounds + r]}"
  done | awk '{ printf "%.6f\n", $1 / $2 }' | median
}

# "yes" when the two files hold the same bytes, else "NO".
same() { cmp -s "$1" "$2" && echo yes || echo NO; }

# What "$@" takes of memory at its peak, in KiB ("?" without GNU time).
peak_kib() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -n 1
  else
    echo "?"
  fi
}
