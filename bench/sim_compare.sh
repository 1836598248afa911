#!/bin/bash
# Compares what quarzel-sim of two builds prints on every level of every
# shipped pack and on the stress level, with several seeds and input scripts
# (keys held, released and tapped at odd times, pauses and restarts) and
# state blocks at odd times. A change that keeps the runner's behaviour
# prints "same" for every case.
# Usage: bench/sim_compare.sh BUILD_A BUILD_B [SECONDS]
set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 BUILD_A BUILD_B [SECONDS]" >&2; exit 2; }
a=$(cd "$1/bin" && pwd)
b=$(cd "$2/bin" && pwd)
seconds=${3:-40}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$a/quarzel_stress_pack" "$work/stress.quarzel"
cp "$a"/*.quarzel "$work/"

# An input script of random events, the same for the same seed.
script() {  # SEED SECONDS
  awk -v seed="$1" -v seconds="$2" 'BEGIN {
    srand(seed); split("Left Right Up Down Space", keys, " "); split("press release tap", verbs, " ")
    for (t = 0.05; t < seconds; t += rand() * 0.9) {
      if (rand() < 0.03) { printf "%.4f menu %s\n", t, (rand() < 0.5 ? "pause" : "restart"); continue }
      printf "%.4f %s %s\n", t, verbs[int(rand() * 3) + 1], keys[int(rand() * 5) + 1]
    }
  }'
}

dumps=$(awk -v s="$seconds" 'BEGIN { for (t = 0.3337; t < s; t += 2.71) printf "%s%.4f", (n++ ? "," : ""), t }')
differ=0
for pack in "$work"/*.quarzel; do
  levels=$(tr -d '\r' < "$pack" | grep -c '^$' || true)
  [ "$levels" -gt 0 ] || levels=1
  for level in $(seq "$levels"); do
    for seed in 1 2; do
      script "$seed$level" "$seconds" > "$work/keys"
      run() { (cd "$work" && "$1/quarzel-sim" --level "$level" --seed "$seed" --seconds "$seconds" \
        --keys keys --dump-at "$dumps" "$(basename "$pack")" 2>&1); }
      if cmp -s <(run "$a") <(run "$b"); then
        echo "same    $(basename "$pack") level $level seed $seed"
      else
        echo "DIFFER  $(basename "$pack") level $level seed $seed"
        differ=1
      fi
    done
  done
done
exit "$differ"
