#!/bin/bash
# Plays the real game window under Xvfb: title, a key that moves the player,
# a dialog opened by its shortcut and closed by a key, and the close control,
# after which the settings file must hold the pack path.
# Usage: window_e2e.sh QUARZEL SEND_CLOSE ASSETS_DIR
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb-session.sh"

game=$1
send_close=$2
assets=$3

begin_session
# What the game and the X server said goes into the log of a failed run.
fail() {
  echo "FAIL: $*" >&2
  for log in "$work/game.log" "$work/xvfb.log"; do
    [ -s "$log" ] && { echo "--- ${log##*/}:" >&2; tail -n 40 "$log" >&2; }
  done
  exit 1
}

copy_game "$game" "$assets"
pack="$work/e2e pack.quarzel"
printf ';name=Проверка\r\n!Идите направо\r\n######################\r\n#*...................#\r\n#....................#\r\n######################\r\n\r\n' > "$pack"

start_xvfb "$work/xvfb.log"

(cd "$work" && exec ./quarzel "$pack") > "$work/game.log" 2>&1 &
game_pid=$!
win=$(wait_for_window '^Quarzel - Проверка$') || fail "no game window with the level's caption"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.5

# The step redraws the player's old and new cells: the window's picture changes.
import -window "$win" "$work/before.png"
xdotool key --clearmodifiers Right
sleep 0.6
import -window "$win" "$work/after.png"
diff_pixels=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
[ "${diff_pixels%% *}" -gt 100 ] 2>/dev/null || fail "the playfield did not change after Right (diff: $diff_pixels)"

# F1 shows the solution in the message box; any key closes it.
xdotool key F1
box=$(wait_for_window '^Сообщение$') || fail "F1 opened no message box"
xdotool windowfocus "$box" 2>/dev/null || true
xdotool key Escape
for _ in $(seq 1 50); do
  xdotool search --name '^Сообщение$' > /dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --name '^Сообщение$' > /dev/null 2>&1 && fail "the message box did not close on a key"

"$send_close" "$win"
for _ in $(seq 1 50); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after its close control"
game_pid=""

[ -f "$work/quarzel.ini" ] || fail "no settings file written"
expected=$(printf '%s\r' "$pack")
[ "$(cat "$work/quarzel.ini")" = "$expected" ] || fail "settings hold '$(cat -A "$work/quarzel.ini")'"
echo "window end-to-end test passed"
