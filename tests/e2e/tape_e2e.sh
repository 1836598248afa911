#!/bin/bash
# Every game goes on tape: steps played in the real window under Xvfb, a
# look at them with F7, then the window closed, leave a tape that quarzel-sim --replay plays in step to
# the score the level gives, and that quarzel --replay shows again, with a
# caption that says so, ending on the status line the game showed. Both
# turn away a tape of other rules. A game ended by SIGTERM with a dialog
# open leaves a tape that plays in step too.
# Usage: tape_e2e.sh QUARZEL QUARZEL_SIM SEND_CLOSE ASSETS_DIR [SHOTS_DIR]
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb-session.sh"

game=$1
sim=$2
send_close=$3
assets=$4
shots=${5:-}

begin_session
copy_game "$game" "$assets"
pack="$work/tape.quarzel"
printf ';name=Запись\r\n######################\r\n#*7777..............#\r\n#....................#\r\n######################\r\n\r\n' > "$pack"

start_xvfb "$work/xvfb.log"

# The status bar: the bottom 25 pixels of the window's inside.
status_bar() {  # SHOT OUT
  convert "$1" -gravity South -crop 528x25+0+0 +repage "$2"
}

start_game '^Quarzel - Запись$' "$pack"
# Four crystals in a row, one step each, and a step into the dirt after them.
for _ in 1 2 3 4 5; do
  xdotool key --clearmodifiers Right
  sleep 0.3
done
sleep 1
# F7 shows the attempt so far in a replay window of its own; Escape closes
# it and the game goes on.
xdotool key F7
f7=$(wait_for_window 'повтор') || fail "F7 opened no replay window"
sleep 0.5
xdotool windowfocus "$f7" 2>/dev/null || true
xdotool key Escape
replay_closed() { ! xdotool search --name 'повтор' > /dev/null 2>&1; }
eventually replay_closed || fail "Escape did not close the F7 replay"
focus "$win"
sleep 0.6
import -window "$win" "$work/game.png"
stop_game

tapes=("$work"/data/quarzel/tapes/*.qztape)
[ -f "${tapes[0]}" ] || fail "no tape was written: $(ls -R "$work/data" 2>&1)"
[ "${#tapes[@]}" -eq 1 ] || fail "one game gave ${#tapes[@]} tapes"
tape=${tapes[0]}
case $(basename "$tape") in tape_*_4.qztape) ;; *) fail "the tape's name does not give pack and score: $tape" ;; esac

replay=$("$sim" --replay "$tape" "$pack") || fail "quarzel-sim --replay failed: $replay"
line=$(printf '%s\n' "$replay" | tail -1)
case $line in "replay level 1 score 4 lives 5 "*" in-step") ;; *) fail "unexpected replay line: $line" ;; esac

(cd "$work" && exec ./quarzel --replay "$tape") > "$work/replay.log" 2>&1 &
game_pid=$!
rwin=$(wait_for_window 'повтор') || fail "no replay window with a caption that says so"
focus "$rwin"
xdotool key --clearmodifiers plus plus
wait_for_window '^Quarzel - Запись — повтор окончен$' > /dev/null || fail "the replay did not end: $(xdotool getwindowname "$rwin")"
sleep 0.6
import -window "$rwin" "$work/replay.png"
status_bar "$work/game.png" "$work/game-status.png"
status_bar "$work/replay.png" "$work/replay-status.png"
diff_pixels=$(compare -metric AE "$work/game-status.png" "$work/replay-status.png" null: 2>&1 || true)
[ "${diff_pixels%% *}" = 0 ] || fail "the replay ends on another status line than the game (diff: $diff_pixels)"
if [ -n "$shots" ]; then cp "$work/game.png" "$work/replay.png" "$shots"/; fi
xdotool key Escape
wait_for_exit "$game_pid" || fail "Escape did not end the replay"
game_pid=""

grep -q "^quarzel:" "$work/replay.log" && fail "the replay complained: $(cat "$work/replay.log")"
[ "$(ls "$work"/data/quarzel/tapes)" = "$(basename "$tape")" ] || fail "the replay wrote a tape"
[ -f "$work/quarzel.ini" ] || fail "no settings file written by the game"

# A tape of other rules (the rules version opens the header, at byte 14) is
# turned away by both with a status of its own.
cp "$tape" "$work/rules.qztape"
printf '\xff' | dd of="$work/rules.qztape" bs=1 seek=14 conv=notrunc 2> /dev/null
status=0
(cd "$work" && exec ./quarzel --replay rules.qztape) > "$work/rules.log" 2>&1 || status=$?
[ "$status" = 4 ] || fail "quarzel --replay of a tape of other rules ended with $status: $(cat "$work/rules.log")"
grep -q "recorded with rules version 255" "$work/rules.log" || fail "no word of the rules: $(cat "$work/rules.log")"
status=0
"$sim" --replay "$work/rules.qztape" "$pack" > /dev/null 2>&1 || status=$?
[ "$status" = 4 ] || fail "quarzel-sim --replay of a tape of other rules ended with $status"

# SIGTERM while the hiscore table (Ctrl+H), the level chooser (F9) or the
# hint (F1) is open: the game's tape still plays in step.
for dialog in "ctrl+h:Таблица рекордов" "F9:Выберите уровень" "F1:Сообщение"; do
  key=${dialog%%:*}
  caption=${dialog#*:}
  rm -f "$work"/data/quarzel/tapes/*
  start_game '^Quarzel - Запись$' "$pack"
  xdotool key --clearmodifiers Right
  sleep 0.3
  xdotool key --clearmodifiers "$key"
  wait_for_window "^$caption\$" > /dev/null || fail "$key opened no dialog"
  sleep 0.3
  kill -TERM "$game_pid"
  wait_for_exit "$game_pid" || fail "SIGTERM with the $key dialog open did not end the game"
  game_pid=""
  tapes=("$work"/data/quarzel/tapes/*.qztape)
  [ -f "${tapes[0]}" ] || fail "no tape after SIGTERM with the $key dialog open"
  "$sim" --replay "${tapes[0]}" "$pack" > "$work/closed.txt" 2>&1 ||
    fail "the tape of a game closed with the $key dialog open does not replay: $(tail -2 "$work/closed.txt")"
done
echo "ok"
