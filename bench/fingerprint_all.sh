#!/bin/bash
# The fingerprint of every level of every shipped pack and of the stress
# level, with several key seeds, as one text. A change that keeps behaviour
# leaves it byte for byte the same: run it before and after and compare.
# Usage: bench/fingerprint_all.sh [BUILD_DIR] [SECONDS] > fingerprints.txt
set -euo pipefail

build=${1:-build}
seconds=${2:-30}
bin=$(cd "$build/bin" && pwd)
for tool in quarzel_fingerprint quarzel_stress_pack; do
  [ -x "$bin/$tool" ] || { echo "no $bin/$tool; build first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/quarzel_stress_pack" "$work/stress.quarzel"
cp "$bin"/*.quarzel "$work/"

seeds="0 1 2 3"
for pack in "$work"/*.quarzel; do
  # Each level ends with one blank line (CR LF or LF).
  levels=$(tr -d '\r' < "$pack" | grep -c '^$' || true)
  [ "$levels" -gt 0 ] || levels=1
  for level in $(seq "$levels"); do
    for seed in $seeds; do
      echo "== $(basename "$pack") level $level seed $seed"
      (cd "$work" && "$bin/quarzel_fingerprint" "$(basename "$pack")" "$level" "$seconds" "$seed" 2>&1)
    done
  done
done
