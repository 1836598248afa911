#!/bin/bash
# After F7's replay has closed, the game is as idle as before it: over a few
# seconds of standing still its CPU time and its tape's .part file grow no
# faster than they did before F7, in the game and in the editor's test play.
# The bounds are generous: a loop that no longer waits takes a whole core and
# writes megabytes of readings a second.
# Usage: replay_idle_e2e.sh QUARZEL QUARZEL_EDIT ASSETS_DIR
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb-session.sh"

game=$1
editor=$2
assets=$3

begin_session
copy_game "$game" "$assets"
pack="$work/idle.quarzel"
printf ';name=Покой\r\n######################\r\n#*...................#\r\n#....................#\r\n######################\r\n\r\n' > "$pack"
start_xvfb "$work/xvfb.log"

ticks_per_second=$(getconf CLK_TCK)
seconds=3

cpu_ticks() {  # PID: user and system time so far; the name in field 2 may hold spaces
  sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# idle_growth PID PART: "TICKS BYTES" the process and its .part file grew by
# over $seconds seconds of standing still.
idle_growth() {
  local ticks bytes
  ticks=$(cpu_ticks "$1")
  bytes=$(stat -c %s "$2")
  sleep "$seconds"
  echo "$(($(cpu_ticks "$1") - ticks)) $(($(stat -c %s "$2") - bytes))"
}


replay_closed() { ! xdotool search --name 'повтор' > /dev/null 2>&1; }

# expect_idle_after_replay WHAT PID WINDOW PART_GLOB: a few steps, a
# measurement, F7 and Escape, and the same measurement again.
expect_idle_after_replay() {
  local what=$1 pid=$2 window=$3 glob=$4
  focus "$window"
  for _ in 1 2 3; do
    xdotool key --clearmodifiers Right
    sleep 0.3
  done
  local parts
  mapfile -t parts < <(compgen -G "$glob")
  [ "${#parts[@]}" -eq 1 ] || fail "$what: not one tape under way: ${parts[*]:-none}"
  local before after
  read -r -a before < <(idle_growth "$pid" "${parts[0]}")
  focus "$window"
  xdotool key F7
  local replay
  replay=$(wait_for_window 'повтор') || fail "$what: F7 opened no replay window"
  sleep 0.5
  focus "$replay"
  xdotool key Escape
  eventually replay_closed || fail "$what: Escape did not close the replay"
  focus "$window"
  read -r -a after < <(idle_growth "$pid" "${parts[0]}")
  echo "$what: over ${seconds}s before F7 ${before[0]} ticks, ${before[1]} bytes; after ${after[0]} ticks, ${after[1]} bytes"
  # Three times the CPU time of before and half a second more; 64 KB more of
  # the tape, which an idle game writes in minutes.
  [ "${after[0]}" -le $((3 * before[0] + ticks_per_second / 2)) ] ||
    fail "$what: after F7 the game took ${after[0]} clock ticks in ${seconds}s, before it ${before[0]}"
  [ "${after[1]}" -le $((before[1] + 64 * 1024)) ] ||
    fail "$what: after F7 the tape grew by ${after[1]} bytes in ${seconds}s, before it by ${before[1]}"
}

start_game '^Quarzel - Покой$' "$pack"
expect_idle_after_replay "the game" "$game_pid" "$win" "$work/data/quarzel/tapes/*.part"
kill "$game_pid"
wait "$game_pid" || true
game_pid=""

# The editor's test play keeps its tapes in a temporary folder of its own.
mkdir "$work/tmp"
TMPDIR="$work/tmp" "$editor" "$pack" > "$work/editor.log" 2>&1 &
game_pid=$!
editor_win=$(wait_for_window '^Редактор уровней Quarzel - ') || fail "no editor window"
sleep 1
focus "$editor_win"
xdotool key F5
play=$(wait_for_window '^Quarzel - Покой$') || fail "F5 opened no test play"
sleep 0.5
expect_idle_after_replay "the editor's test play" "$game_pid" "$play" "$work/tmp/*/tapes/*.part"
echo "replay idle end-to-end test passed"
