#!/bin/bash
# The CPU of two builds' games idle on level 1 at the same time, each on an
# Xvfb of its own (swapped every round), so that both meet the same load:
# the run time of all of each game's threads over SECONDS, from
# /proc/PID/task/*/schedstat, and the ratio A/B, one line a round. Set
# A_ENV or B_ENV (VAR=VALUE ...) for one side's environment alone.
# Usage: bench/idle_side_by_side.sh BUILD_A BUILD_B [SECONDS] [ROUNDS]    (default: 20 8)
set -euo pipefail

source "$(dirname "$0")/../scripts/xvfb-session.sh"

builds=("$1" "$2")
seconds=${3:-20}
rounds=${4:-8}
sides=(A B)
envs=("${A_ENV:-}" "${B_ENV:-}")
begin_session

# A private copy of each build's game and data, so that the settings and
# tapes each writes are this script's own.
for i in 0 1; do
  bin=$(cd "${builds[$i]}/bin" && pwd)
  [ -x "$bin/quarzel" ] || fail "no $bin/quarzel; build first"
  mkdir -p "$work/${sides[$i]}/config" "$work/${sides[$i]}/data"
  cp "$bin/quarzel" "$work/${sides[$i]}/"
  for data in sprites icons dialogs sound Quarzel.quarzel; do cp -r "$bin/$data" "$work/${sides[$i]}/"; done
done

displays=()
servers=()
for _ in 0 1; do
  start_xvfb "$work/xvfb.log"
  displays+=("$DISPLAY")
  servers+=("$xvfb_pid")
done
games=()
stop_all() {
  for pid in "${games[@]}" "${servers[@]}"; do kill "$pid" 2> /dev/null || true; done
  rm -rf "$work"
}
trap stop_all EXIT

cpu_ns() { { cat /proc/"$1"/task/*/schedstat 2> /dev/null || true; } | awk '{ sum += $1 } END { printf "%.0f", sum }'; }

for round in $(seq 1 "$rounds"); do
  games=()
  for i in 0 1; do
    side=${sides[$i]}
    # shellcheck disable=SC2086  # the side's environment is words of VAR=VALUE
    (cd "$work/$side" && rm -f quarzel.ini &&
      exec env ${envs[$i]} DISPLAY="${displays[$(((i + round) % 2))]}" XDG_CONFIG_HOME="$work/$side/config" \
        XDG_DATA_HOME="$work/$side/data" ./quarzel) > /dev/null 2>&1 &
    games+=($!)
  done
  sleep 3  # start-up settles
  before=("$(cpu_ns "${games[0]}")" "$(cpu_ns "${games[1]}")")
  start=$(date +%s%N)
  sleep "$seconds"
  after=("$(cpu_ns "${games[0]}")" "$(cpu_ns "${games[1]}")")
  end=$(date +%s%N)
  for pid in "${games[@]}"; do kill "$pid"; wait "$pid" 2> /dev/null || true; done
  awk -v a=$((after[0] - before[0])) -v b=$((after[1] - before[1])) -v ns=$((end - start)) \
    'BEGIN { if (a <= 0 || b <= 0) exit 1; printf "A %.3f %%  B %.3f %%  A/B %.3f\n", 100 * a / ns, 100 * b / ns, a / b }' ||
    fail "a game did not run through round $round"
done
