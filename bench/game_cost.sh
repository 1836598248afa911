#!/bin/bash
# What the desktop game costs to run, under Xvfb:
#   - CPU time per wall-clock second with the window idle on level 1 of the
#     default pack, and while the player walks on the stress level;
#   - peak resident memory (VmHWM) with the stress level loaded;
#   - time from the start of the process to the first drawn frame of level 1
#     and of the stress level (QUARZEL_REPORT_FIRST_FRAME=1).
# CPU time is the run time of all the process's threads from /proc, in
# nanoseconds (or utime + stime in clock ticks where the kernel keeps no run
# times).
# Usage: bench/game_cost.sh [BUILD_DIR] [SECONDS]    (default: build 10)
set -euo pipefail

source "$(dirname "$0")/../scripts/xvfb-session.sh"

build=${1:-build}
seconds=${2:-10}
bin=$(cd "$build/bin" && pwd)
for tool in quarzel quarzel_stress_pack; do
  [ -x "$bin/$tool" ] || { echo "no $bin/$tool; build first" >&2; exit 1; }
done
for tool in Xvfb xdotool; do
  command -v "$tool" > /dev/null || { echo "$tool is missing" >&2; exit 1; }
done

begin_session

# A private copy of the game and its data, so the settings file it writes
# beside itself is this script's own, and so are the tapes it records.
cp "$bin/quarzel" "$work/"
for data in sprites icons dialogs sound Quarzel.quarzel; do
  [ -e "$bin/$data" ] && cp -r "$bin/$data" "$work/"
done
own_player_folders
"$bin/quarzel_stress_pack" "$work/stress.quarzel"

start_xvfb "$work/xvfb.log"

ticks_per_second=$(getconf CLK_TCK)

# CPU time of a process so far, in nanoseconds: the sum of its threads' run
# times (the first field of /proc/PID/task/*/schedstat), or utime + stime
# (fields 14 and 15 of its stat; the command name in parentheses may hold
# blanks, so count after it) in clock ticks of 10 ms. What a thread that
# ends during a measurement ran is missing from it.
cpu_ns() {
  local run_ns fields
  run_ns=$({ cat /proc/"$1"/task/*/schedstat 2> /dev/null || true; } | awk '{ sum += $1 } END { printf "%.0f", sum }')
  if [ "${run_ns:-0}" -gt 0 ]; then
    echo "$run_ns"
    return
  fi
  fields=$(sed 's/^.*) //' "/proc/$1/stat")
  awk -v hz="$ticks_per_second" '{ printf "%.0f", ($12 + $13) * 1e9 / hz }' <<< "$fields"
}

status_kb() {  # PID FIELD -> value in kB
  awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status"
}

# Starts the game on a pack (none: the default pack) and sets game_pid and
# start_ns; its standard error goes to $work/game.log.
start_timed_game() {
  rm -f "$work/quarzel.ini"
  start_ns=$(date +%s%N)
  (cd "$work" && QUARZEL_REPORT_FIRST_FRAME=1 exec ./quarzel "$@") > /dev/null 2> "$work/game.log" &
  game_pid=$!
}

kill_game() {
  kill "$game_pid" 2> /dev/null || true
  wait "$game_pid" 2> /dev/null || true
  game_pid=""
}

first_frame_ms() {
  local frame_ns=""
  for _ in $(seq 1 100); do
    frame_ns=$(sed -n 's/^quarzel: first frame at \([0-9]*\) ns$/\1/p' "$work/game.log")
    [ -n "$frame_ns" ] && break
    sleep 0.05
  done
  [ -n "$frame_ns" ] || fail "the game reported no first frame"
  awk -v a="$start_ns" -v b="$frame_ns" 'BEGIN { printf "%.0f", (b - a) / 1e6 }'
}

# CPU use of the game over $seconds, as a percentage of one core.
cpu_percent() {
  local before after start end
  before=$(cpu_ns "$game_pid")
  start=$(date +%s%N)
  sleep "$seconds"
  after=$(cpu_ns "$game_pid")
  end=$(date +%s%N)
  awk -v cpu=$((after - before)) -v ns=$((end - start)) 'BEGIN { printf "%.2f", 100 * cpu / ns }'
}

# Median of five starts: milliseconds from the start to the first frame.
first_frame_median_ms() {  # [PACK] -> ms
  local times=()
  for _ in 1 2 3 4 5; do
    start_timed_game "$@"
    times+=("$(first_frame_ms)")
    kill_game
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

echo "quarzel under Xvfb, $(nproc) CPUs, $seconds s per CPU measurement"
echo "level 1, first frame after start:        $(first_frame_median_ms) ms (median of 5 starts)"
echo "stress level, first frame after start:   $(first_frame_median_ms stress.quarzel) ms (median of 5 starts)"

start_timed_game
wait_for_window '^Quarzel - ' > /dev/null || fail "no window for level 1"
sleep 2  # start-up settles
echo "level 1, idle window:                    $(cpu_percent) % of one core"
kill_game

start_timed_game stress.quarzel
win=$(wait_for_window '^Quarzel - Stress$') || fail "no window for the stress level"
sleep 2
focus "$win"
echo "stress level, idle window:               $(cpu_percent) % of one core"
xdotool keydown Right
echo "stress level, player walking right:      $(cpu_percent) % of one core"
xdotool keyup Right
peak_kb=$(status_kb "$game_pid" VmHWM)
kill_game
echo "stress level, peak resident memory:      $((peak_kb / 1024)) MB (VmHWM $peak_kb kB)"
