#!/bin/bash
# The window on a 1920 x 1080 screen under Xvfb: no zoom (--zoom, a kept one,
# Ctrl+=) makes it or the level chooser larger than the screen; the dialogs
# open over the middle of the game; the level chooser loads a level on Return;
# a window sized by someone else keeps the game centred on black.
# Usage: fit_e2e.sh QUARZEL SEND_CLOSE ASSETS_DIR
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb-session.sh"

game=$1
send_close=$2
assets=$3

begin_session
copy_game "$game" "$assets"
preferences="$XDG_CONFIG_HOME/quarzel/preferences.ini"
pack="$work/fit.quarzel"
level() {  # NAME
  printf ';name=%s\r\n######################\r\n#*...................#\r\n#.......7............#\r\n######################\r\n\r\n' "$1"
}
{ level One; level Two; level Three; } > "$pack"

start_xvfb "$work/xvfb.log" 1920x1080x24

key() {  # KEY [WINDOW]: to the game window unless told another
  xdotool windowfocus "${2:-$win}" 2>/dev/null || true
  xdotool key --clearmodifiers "$1"
  sleep 0.6
}
geometry() {  # WINDOW -> "X Y WIDTH HEIGHT"
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}
width_is() { [ "$(geometry "$win" | cut -d' ' -f3)" -eq "$1" ]; }
expect_width() {  # WIDTH WHAT
  eventually width_is "$1" || fail "$2: the window is $(geometry "$win"), not $1 wide"
}
# The dialog named NAME (its window: $dialog) lies on the screen with its
# middle over the game's.
expect_centred_dialog() {  # NAME
  local x y w h gx gy gw gh
  dialog=$(wait_for_window "^$1\$") || fail "no dialog $1"
  sleep 0.3
  read -r x y w h < <(geometry "$dialog")
  read -r gx gy gw gh < <(geometry "$win")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1920 ] && [ $((y + h)) -le 1080 ] ||
    fail "$1 at $x,$y size ${w}x$h is off the screen"
  local dx=$((2 * x + w - 2 * gx - gw)) dy=$((2 * y + h - 2 * gy - gh))
  # Where it fits; the level chooser at 2x is larger than the window and stays on the screen.
  if [ "$w" -le "$gw" ] && [ "$h" -le "$gh" ]; then
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || fail "$1 at $x,$y is not centred over the game at $gx,$gy"
  fi
}

# --zoom 3 does not fit a 1080 rows high screen: the largest that does is 2.
start_game '^Quarzel - One$' --zoom 3 "$pack"
expect_width 1056 "--zoom 3"
key ctrl+equal
expect_width 1056 "Ctrl+= at the largest zoom that fits"
[ -e "$preferences" ] && fail "a zoom that did not change was kept: $(cat "$preferences")"

# At 2x the dialogs open over the game, on the screen; Return loads the level chosen.
key ctrl+h
expect_centred_dialog 'Таблица рекордов'
key Return "$dialog"
xdotool search --name '^Таблица рекордов$' > /dev/null 2>&1 && fail "Return left the hiscore table open"
key F9
expect_centred_dialog 'Выберите уровень'
key Down "$dialog"
key Return "$dialog"
eventually xdotool search --name '^Quarzel - Two$' > /dev/null 2>&1 || fail "Return in the level chooser loaded no level"
stop_game

# A zoom kept from a larger screen comes back clamped, and stays kept.
mkdir -p "$(dirname "$preferences")"
printf '[window]\nzoom=3\n' > "$preferences"
start_game '^Quarzel - One$' "$pack"
expect_width 1056 "a kept zoom of 3"
grep -qx 'zoom=3' "$preferences" || fail "the kept zoom was rewritten: $(cat "$preferences")"

# Sized from outside, as a tiling window manager does: the game stays in the
# middle, with black around it.
key ctrl+minus
expect_width 528 "Ctrl+-"
xdotool windowsize "$win" 800 600
eventually width_is 800 || fail "the window was not resized"
sleep 0.5
import -window "$win" "$work/resized.png"
for point in 10,300 400,590 790,300; do
  [ "$(convert "$work/resized.png" -format "%[pixel:p{$point}]" info:)" = "srgb(0,0,0)" ] ||
    fail "no black at $point beside the game in a window sized 800 x 600"
done
[ "$(convert "$work/resized.png" -format "%[pixel:p{400,300}]" info:)" != "srgb(0,0,0)" ] ||
  fail "the game is not in the middle of the window"
stop_game
echo "fit end-to-end test passed"
