#!/bin/bash
# A normal start prints nothing on the console; without a sound device, one
# line that says so. The game runs on the offscreen platform until its first
# frame, then ends by SIGTERM as a session's end would end it.
# Usage: quiet_start_test.sh QUARZEL ASSETS_DIR
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb-session.sh"

game=$1
assets=$2
begin_session
fail() { echo "FAIL: $*" >&2; exit 1; }

copy_game "$game" "$assets"

# console WHAT SDL_AUDIODRIVER [AUDIODEV]: the game's standard error from a
# start without XDG_RUNTIME_DIR, the first-frame report taken out, in $out.
console() {
  local what=$1 driver=$2 device=${3:-}
  rm -f "$work/quarzel.ini" "$work/err.log"
  (cd "$work" && exec env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen QUARZEL_REPORT_FIRST_FRAME=1 \
    SDL_AUDIODRIVER="$driver" AUDIODEV="$device" ./quarzel) > /dev/null 2> "$work/err.log" &
  game_pid=$!
  for _ in $(seq 1 200); do
    grep -q '^quarzel: first frame at' "$work/err.log" && break
    sleep 0.05
  done
  grep -q '^quarzel: first frame at' "$work/err.log" || fail "$what: no first frame: $(cat "$work/err.log")"
  kill -TERM "$game_pid"
  wait "$game_pid" || fail "$what: the game did not end cleanly on SIGTERM"
  game_pid=""
  out=$(grep -v '^quarzel: first frame at' "$work/err.log" || true)
}

console "a silent sound device" dummy
[ -z "$out" ] || fail "a normal start printed: $out"
# A device name ALSA does not know: the sound library's own errors must not show.
console "no sound device" alsa quarzel-no-such-device
[ "$out" = "no sound device: playing silently" ] || fail "without a sound device the console shows: $out"
echo "quiet start: ok"
