#!/bin/bash
# How much faster than real time quarzel-sim runs: virtual seconds of game
# per second of wall-clock time, on the stress level and on level 1 of the
# default pack. Each case runs five times; the median counts.
# Usage: bench/sim_speed.sh [BUILD_DIR]     (default: build)
set -euo pipefail

build=${1:-build}
bin=$(cd "$build/bin" && pwd)
for tool in quarzel-sim quarzel_stress_pack; do
  [ -x "$bin/$tool" ] || { echo "no $bin/$tool; build first" >&2; exit 1; }
done
[ -f "$bin/Quarzel.quarzel" ] || { echo "no $bin/Quarzel.quarzel; build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/quarzel_stress_pack" "$work/stress.quarzel"
cp "$bin/Quarzel.quarzel" "$work/"

runs=5

# Prints the median wall time in nanoseconds of `quarzel-sim --seconds S PACK`.
median_ns() {
  local seconds=$1 pack=$2 times=() start end
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    (cd "$work" && "$bin/quarzel-sim" --seconds "$seconds" "$pack" > /dev/null)
    end=$(date +%s%N)
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

report() {
  local name=$1 seconds=$2 pack=$3 ns
  ns=$(median_ns "$seconds" "$pack")
  awk -v name="$name" -v s="$seconds" -v ns="$ns" \
    'BEGIN { printf "%-28s %7.1f virtual s in %8.3f s wall: %7.0f x real time\n", name, s, ns / 1e9, s / (ns / 1e9) }'
}

echo "quarzel-sim speed, median of $runs runs, output to /dev/null"
report "stress level, first 10 s" 10 stress.quarzel
report "stress level, first 60 s" 60 stress.quarzel
report "default pack level 1" 600 Quarzel.quarzel
