#!/bin/bash
# Time from the start of the process to the first drawn frame of level 1, for
# one or more builds in turn (A B A B ...), each start on its own, under one
# Xvfb: prints every start's time and each build's median and maximum. Set
# SDL_AUDIODRIVER=dummy for a sound device that plays nothing; without it and
# without a sound card, the game opens none.
# Usage: bench/start_times.sh STARTS BUILD_DIR...    (e.g. 20 build /tmp/base/build)
set -euo pipefail

source "$(dirname "$0")/../scripts/xvfb-session.sh"

starts=$1
shift
builds=("$@")
[ "${#builds[@]}" -gt 0 ] || { echo "usage: $0 STARTS BUILD_DIR..." >&2; exit 2; }
begin_session

# A private copy of each build's game beside the data, so the settings each
# writes are this script's own.
for i in "${!builds[@]}"; do
  bin=$(cd "${builds[$i]}/bin" && pwd)
  [ -x "$bin/quarzel" ] || fail "no $bin/quarzel; build first"
  mkdir "$work/$i"
  cp "$bin/quarzel" "$work/$i/"
  for data in sprites icons dialogs sound Quarzel.quarzel; do cp -r "$bin/$data" "$work/$i/"; done
done
own_player_folders
start_xvfb "$work/xvfb.log"

# One start of the game in folder $1: prints its milliseconds to the first frame.
one_start() {
  local start_ns frame_ns=""
  rm -f "$work/$1/quarzel.ini"
  start_ns=$(date +%s%N)
  (cd "$work/$1" && QUARZEL_REPORT_FIRST_FRAME=1 exec ./quarzel) > /dev/null 2> "$work/game.log" &
  game_pid=$!
  for _ in $(seq 1 200); do
    frame_ns=$(sed -n 's/^quarzel: first frame at \([0-9]*\) ns$/\1/p' "$work/game.log")
    [ -n "$frame_ns" ] && break
    sleep 0.02
  done
  kill "$game_pid"
  wait "$game_pid" 2> /dev/null || true
  game_pid=""
  [ -n "$frame_ns" ] || fail "build $1 reported no first frame"
  echo $(((frame_ns - start_ns) / 1000000))
}

# One round first, not counted: the files come into the page cache.
for i in "${!builds[@]}"; do one_start "$i" > /dev/null; done
declare -A times
for _ in $(seq 1 "$starts"); do
  for i in "${!builds[@]}"; do times[$i]+="$(one_start "$i") "; done
done
for i in "${!builds[@]}"; do
  sorted=$(tr ' ' '\n' <<< "${times[$i]}" | grep . | sort -n)
  median=$(sed -n "$(((starts + 1) / 2))p" <<< "$sorted")
  echo "${builds[$i]}: median $median ms, max $(tail -1 <<< "$sorted") ms; each start: ${times[$i]}"
done
