#!/bin/bash
# SIGTERM and SIGINT close the real game, saving its settings, at any moment
# of its start, with and without a sound device, while a message box is
# open, and when its settings file is a pipe; and they close the editor.
# Usage: close_signals.sh BIN_DIR [RUNS]
set -euo pipefail
source "$(dirname "$0")/game_folder.sh"

runs=${2:-24}
editor="$(cd "$1" && pwd)/quarzel-edit"
make_game_folder "$1"
trap remove_game_folder EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
RANDOM=15  # the same moments on every run

# Starts the game with `args`, sends `signal` `delay` seconds after it can
# take signals (right at the start of its main) and
# expects it to end cleanly within 5 s with `expected` as its settings.
close_by_signal() {
  local signal=$1 delay=$2 expected=$3
  shift 3
  "$game" "$@" > "$game_root/game.log" 2>&1 &
  local pid=$!
  wait_for_signal_handler "$pid" || fail "the game never handles SIGTERM"
  sleep "$delay"
  kill "-$signal" "$pid"
  wait_for_end "$pid" 50
  [ "$ended_with" = 0 ] || { cat "$game_root/game.log" >&2; fail "SIG$signal after ${delay}s: $ended_with"; }
  [ "$(cat "$home/quarzel.ini" 2>/dev/null)" = "$(printf '%s\r' "$expected")" ] ||
    fail "SIG$signal after ${delay}s: settings '$(cat "$home/quarzel.ini" 2>/dev/null)', not '$expected'"
}

for ((run = 0; run < runs; run++)); do
  # The dummy driver plays into nothing, as a sound card would; the other finds no device.
  if ((run % 2 == 0)); then export SDL_AUDIODRIVER=dummy; else export SDL_AUDIODRIVER=no-such-device; fi
  signal=TERM
  ((run % 4 == 3)) && signal=INT
  rm -f "$home/quarzel.ini"
  close_by_signal "$signal" "$(printf '0.%03d' $((RANDOM % 400)))" Quarzel.quarzel
done

# The pack's path never goes to Qt as an option: not after --, not when an
# argument or all of them together name a file.
cd "$home"
touch ./-reverse ./-nograb.quarzel "./-style -rf.quarzel"
for args in "-- -reverse" "-reverse" "-- -nograb" "-nograb.quarzel" "-style -rf.quarzel"; do
  rm -f "$home/quarzel.ini"
  expected=${args#-- }
  # A pack found in the current folder is stored with its full path.
  [ -e "$expected" ] && expected="$home/$expected"
  # shellcheck disable=SC2086 # the arguments are separate words
  close_by_signal TERM 0.3 "$expected" $args
done

# A pack that cannot be opened holds the start in a message box.
rm -f "$home/quarzel.ini"
close_by_signal TERM 1 missing.quarzel missing.quarzel

# A pipe as settings file is no settings file.
rm -f "$home/quarzel.ini"
mkfifo "$home/quarzel.ini"
close_by_signal TERM 0.5 Quarzel.quarzel

# The editor, too, ends cleanly on a close signal; with nothing unsaved it
# leaves no recovery copy.
printf '#*e#\r\n\r\n' > "$home/edited.quarzel"
for signal in TERM INT; do
  "$editor" "$home/edited.quarzel" > "$game_root/editor.log" 2>&1 &
  pid=$!
  wait_for_signal_handler "$pid" || fail "the editor never handles SIGTERM"
  sleep 0.3
  kill "-$signal" "$pid"
  wait_for_end "$pid" 50
  [ "$ended_with" = 0 ] || { cat "$game_root/editor.log" >&2; fail "the editor on SIG$signal: $ended_with"; }
  [ ! -e "$home/edited.quarzel.quarzel-recovered" ] || fail "the editor wrote a recovery copy of nothing"
done
echo "close signals: $runs starts, five command lines, two special cases and the editor closed cleanly"
