#!/bin/bash
# The replay window under Xvfb as the player meets it: F7 in the game and
# quarzel --replay in the zoom and language of the player's preferences
# (F7 in the game window's), each closed by SIGTERM while it shows a
# recorded message box, which ends the program cleanly; and, when the
# game's tape cannot be written, the game's message box and F7's.
# Usage: replay_window_e2e.sh QUARZEL ASSETS_DIR TRANSLATIONS_DIR
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb-session.sh"

game=$1
assets=$2
translations=$3

begin_session
copy_game "$game" "$assets"
pack="$work/hints.quarzel"
printf ';name=Первый\r\n!Подсказка один\r\n######################\r\n#*...................#\r\n#....................#\r\n######################\r\n\r\n;name=Второй\r\n!Подсказка два\r\n######################\r\n#*...................#\r\n#....................#\r\n######################\r\n\r\n' > "$pack"
mkdir -p "$work/translations" "$XDG_CONFIG_HOME/quarzel"
cp "$translations"/*.qm "$work/translations/"
printf '[1]\nname=First\nhint=Hint one\n[2]\nname=Second\nhint=Hint two\n' > "$pack.en"
preferences="$XDG_CONFIG_HOME/quarzel/preferences.ini"
printf '[window]\nzoom=2\n' > "$preferences"
start_xvfb "$work/xvfb.log" 1920x1080x24

width() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p'; }

box_closed() { ! xdotool search --name '^Сообщение$' > /dev/null 2>&1; }

# close_box: the message box now open closes on Return.
close_box() {
  local box
  box=$(wait_for_window '^Сообщение$') || fail "no message box opened"
  focus "$box"
  xdotool key Return
  eventually box_closed || fail "the message box did not close on Return"
}

# end_by_signal PID WHAT: SIGTERM ends the program with status 0 within ten
# seconds and leaves no window of it.
end_by_signal() {
  kill -TERM "$1"
  for _ in $(seq 1 100); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    fail "$2: SIGTERM did not end the program; open: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' ' ')"
  fi
  local status=0
  wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "$2: the program ended with status $status after SIGTERM"
  game_pid=""
}

start_game '^Quarzel - Первый$' "$pack"
xdotool key F1
close_box
focus "$win"
xdotool key F5
wait_for_window '^Quarzel - Второй$' > /dev/null || fail "F5 did not go to level 2"

# The attempt's own message box, played again, is open when SIGTERM comes.
focus "$win"
xdotool key F1
close_box
focus "$win"
xdotool key F7
replay=$(wait_for_window '^Quarzel - Второй — повтор') || fail "F7 opened no replay window"
[ "$(width "$replay")" = 1056 ] || fail "the F7 replay is $(width "$replay") wide, not at the game's zoom 2"
wait_for_window '^Сообщение$' > /dev/null || fail "the replay did not show the attempt's message box"
end_by_signal "$game_pid" "F7 with a message box"

tapes=("$work"/data/quarzel/tapes/*.qztape)
[ -f "${tapes[0]}" ] || fail "the game closed by SIGTERM left no tape"

# quarzel --replay in the English the player chose, with the level's name
# and hint from the side file, shows the messages of the whole tape; SIGTERM
# ends it at the first.
printf '[text]\nlanguage=en\n[window]\nzoom=2\n' > "$preferences"
(cd "$work" && exec ./quarzel --replay "${tapes[0]}") > "$work/replay.log" 2>&1 &
game_pid=$!
replay=$(wait_for_window '^Quarzel - First — replay') || fail "no replay window with the English caption"
[ "$(width "$replay")" = 1056 ] || fail "quarzel --replay is $(width "$replay") wide, not at the zoom 2 of the preferences"
wait_for_window '^Message$' > /dev/null || fail "the replay did not show the message box"
end_by_signal "$game_pid" "quarzel --replay with a message box"

# Where the tapes folder should be lies a file: the game says so once as it
# starts, nothing of the game reaches a tape, and F7 says so instead of
# opening a replay.
rm -rf "$work/data/quarzel/tapes"
touch "$work/data/quarzel/tapes"
rm "$preferences"
(cd "$work" && exec ./quarzel "$pack") > "$work/game.log" 2>&1 &
game_pid=$!
close_box
win=$(wait_for_window '^Quarzel - Первый$') || fail "no game window without a tapes folder"
sleep 0.5
focus "$win"
xdotool key F7
close_box
xdotool search --name 'повтор' > /dev/null 2>&1 && fail "F7 opened a replay of a tape that was never written"
grep -q "the tape of this game cannot be played" "$work/game.log" || fail "F7 did not say why on standard error"
end_by_signal "$game_pid" "the game after F7's message"
echo "replay window end-to-end test passed"
