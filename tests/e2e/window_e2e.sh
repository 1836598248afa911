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
copy_game "$game" "$assets"
pack="$work/e2e pack.quarzel"
printf ';name=Проверка\r\n!Идите направо\r\n######################\r\n#*...................#\r\n#....................#\r\n######################\r\n\r\n' > "$pack"

start_xvfb "$work/xvfb.log"

start_game '^Quarzel - Проверка$' "$pack"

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
closed() { ! xdotool search --name '^Сообщение$' > /dev/null 2>&1; }
eventually closed || fail "the message box did not close on a key"

stop_game

[ -f "$work/quarzel.ini" ] || fail "no settings file written"
expected=$(printf '%s\r' "$pack")
[ "$(cat "$work/quarzel.ini")" = "$expected" ] || fail "settings hold '$(cat -A "$work/quarzel.ini")'"
echo "window end-to-end test passed"
