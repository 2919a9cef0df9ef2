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

# Program $1 in $work/tool against the same work done by hand ($2) in
# $work/by_hand, $3 rounds taking turns; then one run of each that leaves
# its screen in the folder's file "screen".
time_against_same_work() {
  local program=$1 by_hand=$2
  run_program() { cd "$work/tool" && "$program" > /dev/null; }
  run_by_hand() { cd "$work/by_hand" && "$by_hand" > /dev/null; }
  rounds_in_turns "$3" run_program run_by_hand
  (cd "$work/tool" && "$program" > screen)
  (cd "$work/by_hand" && "$by_hand" > screen)
}

# The figures of time_against_same_work for the tool named $1, whose same
# work is $2, against the goal $3.
print_against_same_work() {
  printf '%-11s %8s ms\n' "$1:" "$(median_ms 0)"
  printf 'same work:  %8s ms (%s)\n' "$(median_ms 1)" "$2"
  printf '%s / same work: %.3f (goal: at most %s; medians over %d rounds taking turns)\n' "$1" \
    "$(median_ratio 0 1)" "$3" "$turn_rounds"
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
