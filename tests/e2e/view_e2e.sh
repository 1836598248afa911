#!/bin/bash
# The window's zoom and full screen under Xvfb: sizes at 1x to 3x, the
# playfield at 2x as the 1x pixels doubled, the keys, full screen filled with
# cells, and what is kept in preferences.ini (what the player chose by a key,
# --view or --language, never --zoom or --fullscreen); then the English texts.
# Usage: view_e2e.sh QUARZEL SEND_CLOSE ASSETS_DIR TRANSLATIONS_DIR
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb-session.sh"

game=$1
send_close=$2
assets=$3
translations=$4

begin_session
copy_game "$game" "$assets"
mkdir -p "$work/translations"
cp "$translations"/*.qm "$work/translations/"
preferences="$XDG_CONFIG_HOME/quarzel/preferences.ini"
pack="$work/view.quarzel"
printf ';name=Zoom\r\n######################\r\n#*...................#\r\n#....................#\r\n######################\r\n\r\n' > "$pack"

# Large enough for the window and its dialogs at 3x.
start_xvfb "$work/xvfb.log" 2560x1600x24

caption='^Quarzel - Zoom$'
size() {  # -> "WIDTH HEIGHT" of the game window
  eval "$(xdotool getwindowgeometry --shell "$win")"
  echo "$WIDTH $HEIGHT"
}

width_is() { [ "$(size | cut -d' ' -f1)" -eq "$1" ]; }
size_is() { [ "$(size)" = "$1 $2" ]; }
kept() { grep -qx "$1" "$preferences" 2>/dev/null; }

expect_zoom() {  # ZOOM WHAT: the window is ZOOM times 528 wide, 428 high and a menu bar
  local width height
  eventually width_is $((528 * $1)) || true
  read -r width height < <(size)
  [ "$width" -eq $((528 * $1)) ] || fail "$2: width $width, not $((528 * $1))"
  local menu=$((height - 428 * $1))
  [ "$menu" -ge $((10 * $1)) ] && [ "$menu" -le $((40 * $1)) ] || fail "$2: height $height at zoom $1"
  echo "$menu"
}

key() {
  xdotool key --clearmodifiers "$1"
  sleep 0.6
}

# The top wall of the playfield, a strip that never moves or animates; true
# once it is drawn (more than a few colours).
wall_strip() {  # ZOOM MENU OUT
  import -window "$win" "$work/window.png"
  convert "$work/window.png" -crop "$((500 * $1))x$((20 * $1))+$((2 * $1))+$(($2 + 2 * $1))" +repage "$3"
  [ "$(convert "$3" -format %k info:)" -gt 4 ]
}

doubled_wall_matches() {  # MENU2: the 2x strip is the 1x strip with every pixel doubled
  wall_strip 2 "$1" "$work/wall2.png" || return 1
  [ "$(compare -metric AE "$work/wall1x2.png" "$work/wall2.png" null: 2>&1 || true)" = "0" ]
}

# The designed game: no zoom, nothing written to the preferences.
start_game "$caption" "$pack"
menu1=$(expect_zoom 1 "a run without options")
eventually wall_strip 1 "$menu1" "$work/wall1.png" || fail "the playfield was not drawn"
stop_game
[ -e "$preferences" ] && fail "a run without a choice wrote $preferences"

# --zoom 2 for one run: the same pixels, each twice as large.
start_game "$caption" --zoom 2 "$pack"
menu2=$(expect_zoom 2 "--zoom 2")
convert "$work/wall1.png" -scale 200% "$work/wall1x2.png"
eventually doubled_wall_matches "$menu2" ||
  fail "the playfield at 2x is not the 1x pixels doubled ($(compare -metric AE "$work/wall1x2.png" \
    "$work/wall2.png" null: 2>&1 || true) pixels differ)"

key ctrl+equal
expect_zoom 3 "Ctrl+=" > /dev/null
eventually kept 'zoom=3' || fail "the zoom chosen by Ctrl+= was not kept: $(cat "$preferences")"

key F11
eventually size_is 2560 1600 || fail "F11 gave a window of $(size)"
sleep 0.5
import -window "$win" "$work/full.png"
[ "$(convert "$work/full.png" -format "%[pixel:p{5,700}]" info:)" = "srgb(0,0,0)" ] || fail "no black beside the game"
eventually kept 'fullScreen=true' || fail "full screen was not kept"
key Escape
expect_zoom 3 "Escape from full screen" > /dev/null
eventually kept 'fullScreen=false' || fail "leaving full screen was not kept"
stop_game

# The kept zoom comes back; --fullscreen holds for its run only.
start_game "$caption" "$pack"
expect_zoom 3 "a run after Ctrl+=" > /dev/null
stop_game
start_game "$caption" --fullscreen "$pack"
eventually size_is 2560 1600 || fail "--fullscreen gave a window of $(size)"
stop_game
grep -qx 'fullScreen=false' "$preferences" || fail "--fullscreen changed the preferences"

# --view fill, kept: full screen shows as many cells of a large level as fit
# at the kept zoom, nearly to the screen's right edge; Shift+F11 goes back to
# the designed 22 x 17 cells, black beside them.
big="$work/big.quarzel"
wall=$(printf '#%.0s' $(seq 80))
dirt=$(printf '.%.0s' $(seq 77))
{
  printf ';name=Zoom\r\n%s\r\n#*%s#\r\n' "$wall" "$dirt"
  for _ in $(seq 37); do printf '#.%s#\r\n' "$dirt"; done
  printf '%s\r\n\r\n' "$wall"
} > "$big"
edge_pixel() {  # -> the colour at the right end of the screen's middle row
  import -window "$win" "$work/edge.png"
  convert "$work/edge.png" -format "%[pixel:p{2500,800}]" info:
}
edge_is_black() { [ "$(edge_pixel)" = "srgb(0,0,0)" ]; }
edge_is_drawn() { ! edge_is_black; }
start_game "$caption" --view fill --fullscreen "$big"
eventually size_is 2560 1600 || fail "--view fill --fullscreen gave a window of $(size)"
eventually edge_is_drawn || fail "filled with cells, full screen shows black at the right end"
eventually kept 'view=fill' || fail "--view fill was not kept: $(cat "$preferences")"
key shift+F11
eventually edge_is_black || fail "after Shift+F11 the designed view does not leave black beside it"
eventually kept 'view=fixed' || fail "Shift+F11 was not kept"
stop_game

# English: the level's name from the side file beside the pack, the menus
# through the translation; the choice is kept.
printf '[1]\nname=Zoom in English\n' > "$pack.en"
caption='^Quarzel - Zoom in English$'
start_game "$caption" --language en "$pack"
stop_game
grep -qx 'language=en' "$preferences" || fail "--language en was not kept"
start_game "$caption" "$pack"
key F1
eventually xdotool search --name '^Message$' > /dev/null 2>&1 || fail "the message box is not called Message in English"
key Escape
stop_game
echo "view end-to-end test passed"
