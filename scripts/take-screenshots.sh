#!/bin/bash
# Takes the screenshots that the AppStream metadata shows, from the real
# windows under Xvfb, in English: the first level of the default pack, a cave
# of the Caves pack a few seconds into play, and the level editor on the
# training pack. The windows are drawn twice as large (--zoom 2), as on a
# screen of today. Writes them to dist/screenshots/.
# Usage: scripts/take-screenshots.sh [BUILD_DIR]    (default: build)
set -euo pipefail

source "$(dirname "$0")/xvfb-session.sh"

source_dir=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-build}/bin" && pwd)
out="$source_dir/dist/screenshots"
for tool in Xvfb xdotool import; do
  command -v "$tool" > /dev/null || { echo "$tool is missing" >&2; exit 1; }
done

begin_session
copy_game "$bin/quarzel" "$bin"
start_xvfb "$work/xvfb.log" 1280x1024x24
mkdir -p "$out"

# hold KEY SECONDS: the player walks that way for a while.
hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}
dig_in() {
  hold Right 1.5
  hold Down 1.2
  hold Right 0.8
  sleep 0.5
}

# shoot NAME WINDOW-REGEX PLAY COMMAND...: starts the command, runs PLAY (a
# function, or "sleep N") once its window shows, saves the window as
# NAME.png and ends the command.
shoot() {
  local name=$1 title=$2 play=$3 win
  shift 3
  (cd "$work" && exec "$@") > "$work/$name.log" 2>&1 &
  game_pid=$!
  win=$(wait_for_window "$title") || fail "no window for $name"
  sleep 1
  focus "$win"
  $play
  import -window "$win" "$out/$name.png"
  kill "$game_pid"
  wait_for_exit "$game_pid" || fail "$name did not end"
  game_pid=""
}

shoot game '^Quarzel - ' "sleep 1" ./quarzel --language en --zoom 2 Quarzel.quarzel
shoot caves '^Quarzel - ' dig_in ./quarzel --zoom 2 Caves.quarzel
shoot editor '^Quarzel level editor - ' "sleep 1" "$bin/quarzel-edit" --language en Training.quarzel
ls -l "$out"
