#!/bin/bash
# Kills a game recording its tapes with SIGKILL at many moments, while
# another game records beside it all the time. Each start makes what a
# killed game left a tape marked as cut, or removes it when it holds no
# whole step, and never touches the tape the game beside is writing: no
# more part files than the two games' are ever there, none once both have
# ended, and every tape, cut or whole, plays in step.
# Usage: kill_tapes.sh WRITE_LOOP QUARZEL_SIM [KILLS]
set -euo pipefail

writer=$1
sim=$2
kills=${3:-150}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
RANDOM=15  # the same moments on every run

tapes="$work/tapes"
printf '##########\r\n#*77..7..#\r\n#..7...7.#\r\n##########\r\n\r\n' > "$work/p.quarzel"
parts() {  # a game killed early may not have made the folder yet
  if [ -d "$tapes" ]; then find "$tapes" -name '*.part' | wc -l; else echo 0; fi
}

beside=""
start_beside() {
  "$writer" tapes "$work" 40 > "$work/beside.log" 2>&1 &
  beside=$!
}
end_beside() {
  wait "$beside" || fail "the game beside failed: $(cat "$work/beside.log")"
  [ -s "$work/beside.log" ] && fail "the game beside told: $(cat "$work/beside.log")"
  return 0
}

# A cut tape is played as soon as it appears, before newer tapes push it out.
checked="$work/checked"
touch "$checked"
play() {  # TAPE
  local out
  out=$("$sim" --replay "$1" "$work/p.quarzel" 2>&1) && return 0
  # The game beside may have removed it among the oldest.
  [ -e "$1" ] || return 0
  fail "$(basename "$1") does not play: $(tail -2 <<< "$out")"
}
play_new_cut_tapes() {
  local tape
  for tape in "$tapes"/*_cut*.qztape; do
    [ -e "$tape" ] || continue
    grep -qxF "$(basename "$tape")" "$checked" && continue
    play "$tape"
    basename "$tape" >> "$checked"
  done
}

start_beside
most=0
for ((kill = 1; kill <= kills; kill++)); do
  if ! kill -0 "$beside" 2>/dev/null; then
    end_beside
    start_beside
  fi
  "$writer" tapes "$work" > "$work/killed.log" 2>&1 &
  pid=$!
  # Every other kill comes later, so that a slow start (a sanitizer's) still
  # leaves games cut off after their first blocks.
  sleep "$(printf '0.%03d' $((RANDOM % 80 + kill % 2 * (80 + RANDOM % 160))))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  [ -s "$work/killed.log" ] && fail "after kill $kill a game told: $(cat "$work/killed.log")"
  now=$(parts)
  [ "$now" -le 2 ] || fail "after kill $kill the folder holds $now part files: $(ls "$tapes")"
  [ "$now" -gt "$most" ] && most=$now
  play_new_cut_tapes
done
end_beside
"$writer" tapes "$work" 1 > "$work/last.log" 2>&1 || fail "a game after the kills failed: $(cat "$work/last.log")"

[ "$(parts)" = 0 ] || fail "part files are left: $(ls "$tapes")"
play_new_cut_tapes
cut=$(wc -l < "$checked")
[ "$cut" -gt 0 ] || fail "no game cut off became a tape: $(ls "$tapes")"
kept=0
for tape in "$tapes"/*.qztape; do
  play "$tape"
  kept=$((kept + 1))
done
echo "kill tapes: $kills kills, at most $most part files at once, $cut cut tapes and the $kept tapes kept all play in step"
