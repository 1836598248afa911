#!/bin/bash
# How much faster than real time quarzel-sim runs: virtual seconds of game
# per second of wall-clock time, on the stress level, on a 200 x 200 level
# with nothing in it but the player, and on level 1 of the default pack.
# Each case runs five times; the median counts. Given a second build (the
# baseline), the two run in turn, A B A B ..., so both figures come from the
# same stretch of time on the machine. With CPU=N set, every run is pinned
# to processor N (taskset), which steadies the figures on a busy machine.
# Usage: [CPU=N] bench/sim_speed.sh [BUILD_DIR] [BASELINE_BUILD_DIR]   (default: build)
set -euo pipefail

build=${1:-build}
baseline=${2:-}
bin=$(cd "$build/bin" && pwd)
base=""
[ -n "$baseline" ] && base=$(cd "$baseline/bin" && pwd)
for dir in "$bin" $base; do
  for tool in quarzel-sim quarzel_stress_pack; do
    [ -x "$dir/$tool" ] || { echo "no $dir/$tool; build first" >&2; exit 1; }
  done
done
[ -f "$bin/Quarzel.quarzel" ] || { echo "no $bin/Quarzel.quarzel; build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/quarzel_stress_pack" "$work/stress.quarzel"
cp "$bin/Quarzel.quarzel" "$work/"
# The largest level, empty: a steel border and the player.
awk 'BEGIN {
  printf ";name=Empty\r\n"
  for (y = 1; y <= 200; y++) {
    line = ""
    for (x = 1; x <= 200; x++) line = line ((y == 1 || y == 200 || x == 1 || x == 200) ? "#" : (x == 2 && y == 2 ? "*" : " "))
    printf "%s\r\n", line
  }
  printf "\r\n"
}' > "$work/empty.quarzel"

runs=5
pin=()
[ -n "${CPU:-}" ] && pin=(taskset -c "$CPU")

# Wall time in nanoseconds of one `quarzel-sim --seconds S PACK` of a build.
run_ns() {
  local dir=$1 seconds=$2 pack=$3 start end
  start=$(date +%s%N)
  (cd "$work" && "${pin[@]}" "$dir/quarzel-sim" --seconds "$seconds" "$pack" > /dev/null)
  end=$(date +%s%N)
  echo $((end - start))
}

median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

speed() {  # SECONDS NS -> "N x"
  awk -v s="$1" -v ns="$2" 'BEGIN { printf "%7.0f x", s / (ns / 1e9) }'
}

report() {
  local name=$1 seconds=$2 pack=$3 a=() b=() ns_a ns_b
  for _ in $(seq "$runs"); do
    a+=("$(run_ns "$bin" "$seconds" "$pack")")
    [ -n "$base" ] && b+=("$(run_ns "$base" "$seconds" "$pack")")
  done
  ns_a=$(printf '%s\n' "${a[@]}" | median)
  if [ -n "$base" ]; then
    ns_b=$(printf '%s\n' "${b[@]}" | median)
    printf '%-34s %s   baseline %s\n' "$name" "$(speed "$seconds" "$ns_a")" "$(speed "$seconds" "$ns_b")"
  else
    printf '%-34s %s\n' "$name" "$(speed "$seconds" "$ns_a")"
  fi
}

echo "quarzel-sim, virtual seconds per wall-clock second, median of $runs runs, output to /dev/null"
report "stress level, first 10 s" 10 stress.quarzel
report "stress level, first 60 s" 60 stress.quarzel
report "stress level, first 120 s" 120 stress.quarzel
report "empty 200 x 200 level, 600 s" 600 empty.quarzel
report "default pack level 1, 600 s" 600 Quarzel.quarzel
