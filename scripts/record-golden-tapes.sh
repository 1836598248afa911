#!/bin/bash
# Records the golden tapes in the real window under Xvfb: games played from
# key scripts in real time, each closed by the window's close control. Run it
# again only when a change alters what the game does (and bump the rules
# version); the tapes it writes must then be committed in place of the old.
# Usage: scripts/record-golden-tapes.sh BUILD_BIN_DIR OUT_DIR
set -euo pipefail

source "$(dirname "$0")/xvfb-session.sh"

bin=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
solutions=$(cd "$(dirname "$0")/../tests/solutions" && pwd)

begin_session
copy_game "$bin/quarzel" "$bin"
cp "$(dirname "$0")/../tests/tapes/stress.quarzel" "$work/"
start_xvfb "$work/xvfb.log"

# play SCRIPT: the key script's press and release lines, and `key NAME`
# lines for any other key (xdotool's names), each at its time in seconds
# from the call.
play() {  # SCRIPT
  local start now wait time verb argument
  start=$(date +%s.%N)
  while read -r time verb argument; do
    case $time in ''|'#'*) continue ;; esac
    now=$(date +%s.%N)
    wait=$(awk -v s="$start" -v t="$time" -v n="$now" 'BEGIN { printf "%.3f", s + t - n }')
    case $wait in -*) ;; *) sleep "$wait" ;; esac
    case $verb in
      press) xdotool keydown "$argument" ;;
      release) xdotool keyup "$argument" ;;
      key) xdotool key --clearmodifiers "$argument" ;;
      type) xdotool type "$argument" ;;
      *) fail "unknown verb $verb" ;;
    esac
  done < "$1"
}

# record NAME PACK SCRIPT: starts the game on PACK, plays SCRIPT, closes
# the window, and keeps the first tape the game finished as OUT/NAME.qztape,
# NAME beginning with the pack's name and a dash (the golden tapes test finds
# the pack so).
record() {  # NAME PACK SCRIPT
  local tapes=("$work"/data/quarzel/tapes)
  rm -rf "$tapes"
  start_game '^Quarzel - ' "$2"
  play "$3"
  sleep 0.5
  "$bin/quarzel_send_close" "$(xdotool search --name '^Quarzel - ' | head -1)"
  wait_for_exit "$game_pid" || fail "$1: the game did not end"
  game_pid=""
  local first
  first=$(ls -tr "$tapes"/*.qztape | head -1) || fail "$1: no tape"
  cp "$first" "$out/$1.qztape"
  echo "$1: $(basename "$first")"
}

# A pack's first level by its recorded solution.
for pack in Training Quarzel Caves; do
  record "$pack-solution" "$pack.quarzel" "$solutions/$pack/01.keys"
done

# Menu commands and F7 between steps: pause, the hint, sound, the level
# chooser cancelled, the attempt shown again, the next and previous level.
cat > "$work/menus.keys" <<'KEYS'
0.0 press Right
0.45 release Right
0.8 key F3
1.5 key F3
1.8 key F1
2.6 key Return
2.9 key ctrl+s
3.2 press Down
3.5 release Down
3.8 key F9
4.6 key Escape
5.0 key F7
6.5 key Escape
7.0 press Left
7.3 release Left
7.6 key F5
8.4 press Right
8.7 release Right
9.0 key F6
9.8 press Down
10.0 release Down
KEYS
record Training-menus Training.quarzel "$work/menus.keys"

# A game that ends in the hiscore table: crystals gathered, then every life
# spent on restarts, the name given, the table closed.
{
  sed -n '/^[0-9]/p' "$solutions/Training/01.keys" | awk '$1 < 4'
  echo "4.5 release Right"
  echo "4.5 release Left"
  # Each restart costs a life; the key after the sixth explosion ends the game.
  for i in 0 1 2 3 4 5; do
    echo "$((5 + 2 * i)).0 key F8"
    echo "$((6 + 2 * i)).0 key space"
  done
  echo "18.0 type Golden"
  echo "18.5 key Return"
  echo "19.5 key Escape"
} > "$work/hiscore.keys"
record Training-hiscore Training.quarzel "$work/hiscore.keys"

# The stress level: walking about among everything that moves.
cat > "$work/stress.keys" <<'KEYS'
0.0 press Right
1.0 release Right
1.1 press Down
2.0 release Down
2.1 press Left
3.0 release Left
3.1 press Up
4.0 release Up
KEYS
record stress-walk stress.quarzel "$work/stress.keys"
