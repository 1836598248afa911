#!/bin/bash
# Drives the level editor under Xvfb: a cell painted with the mouse, the pack
# saved with Ctrl+S and read back by quarzel-sim, a test play opened with F5
# and closed, and the editor closed without a question.
# Usage: editor_e2e.sh QUARZEL_EDIT QUARZEL_SIM SEND_CLOSE ASSETS_DIR
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb-session.sh"

editor=$1
sim=$2
send_close=$3
assets=$4

work=$(mktemp -d)
xvfb_pid=""
editor_pid=""
cleanup() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A clean level: steel border, dirt, the player at the top left, a crystal and an exit.
pack="$work/e2e.quarzel"
{
  printf ';name=Проверка\r\n'
  printf '######################\r\n'
  printf '#*..................7#\r\n'
  for _ in $(seq 1 14); do printf '#....................#\r\n'; done
  printf '###################e##\r\n'
  printf '\r\n'
} | iconv -f UTF-8 -t CP1251 > "$pack"
expected="$work/expected.quarzel"
sed '3s/^#\*\.\./#*. /' "$pack" > "$expected"

start_xvfb "$work/xvfb.log"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime"
"$editor" "$pack" > "$work/editor.log" 2>&1 &
editor_pid=$!
win=$(wait_for_window '^Редактор уровней Quarzel - ') || fail "no editor window"
sleep 1

# The canvas draws at 100 %: find the player's sprite below the tool bars,
# then right-click (Empty) two cells to its right.
import -window root "$work/screen.png"
top=100
convert "$work/screen.png" -crop "800x500+0+$top" +repage "$work/below-bars.png"
convert "$assets/sprites/plr1.png" -crop 24x24+0+0 +repage "$work/player.png"
found=$(compare -metric RMSE -similarity-threshold 0.01 -subimage-search "$work/below-bars.png" "$work/player.png" null: 2>&1 |
        sed -n 's/.*@ \([0-9]*\),\([0-9]*\).*/\1 \2/p')
[ -n "$found" ] || fail "the player's sprite is not on the canvas"
read -r px py <<< "$found"
xdotool mousemove $((px + 2 * 24 + 12)) $((top + py + 12)) click 3
sleep 0.3
xdotool key --window "$win" ctrl+s
for _ in $(seq 1 50); do
  cmp -s "$pack" "$expected" && break
  sleep 0.1
done
cmp "$pack" "$expected" || fail "the saved pack is not the painted one"
dump=$("$sim" --seconds 0.01 "$pack")
grep -qx '#\*\. \.\{16\}7#' <<< "$dump" || fail "quarzel-sim does not read the painted cell: $dump"
grep -qx 'caption Quarzel - Проверка' <<< "$dump" || fail "quarzel-sim reads another name"

# F5 plays the level in a game window of its own; closing it returns to the editor.
xdotool key --window "$win" F5
game=$(wait_for_window '^Quarzel - Проверка$') || fail "F5 opened no game window"
"$send_close" "$game"
for _ in $(seq 1 50); do
  xdotool search --name '^Quarzel - Проверка$' > /dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --name '^Quarzel - Проверка$' > /dev/null 2>&1 && fail "the game window did not close"
kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended with the test play"

# Saved, so closing asks nothing.
"$send_close" "$win"
for _ in $(seq 1 50); do
  kill -0 "$editor_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$editor_pid" 2>/dev/null && fail "the editor did not end after its close control"
editor_pid=""
echo "editor end-to-end test passed"
