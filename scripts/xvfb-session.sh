# Sourced by the bash scripts that drive the real window under Xvfb.

# start_xvfb LOG [SCREEN]: starts a private Xvfb on a free display (SCREEN
# as WIDTHxHEIGHTxDEPTH, 800x600x24 unless given), exports DISPLAY and sets
# xvfb_pid (the caller's cleanup stops it).
start_xvfb() {
  local fd display_number
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "${2:-800x600x24}" -nolisten tcp > "$1" 2>&1 &
  xvfb_pid=$!
  if ! read -r -t 10 display_number <&"$fd"; then
    echo "FAIL: Xvfb did not start" >&2
    exit 1
  fi
  exec {fd}<&-
  export DISPLAY=":$display_number"
}

# wait_for_window NAME-REGEX: prints the id of the first shown window whose
# name matches, waiting up to thirty seconds for it (a sanitizer build on a
# busy machine can take a while to start); fails when none appears. A window
# named but not yet shown takes no focus, so it does not count.
wait_for_window() {  # NAME-REGEX -> window id
  for _ in $(seq 1 300); do
    if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# wait_for_exit PID: waits up to ten seconds for the process to end; fails
# when it does not.
wait_for_exit() {  # PID
  for _ in $(seq 1 100); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# eventually COMMAND...: true once COMMAND succeeds, within five seconds.
eventually() {
  for _ in $(seq 1 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# focus WINDOW: the keys typed next go to WINDOW.
focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
}

# fail MESSAGE: ends the test as failed, with the end of every log of the
# session (what the programs and the X server said).
fail() {
  local log
  echo "FAIL: $*" >&2
  for log in "${work:-/nonexistent}"/*.log; do
    [ -s "$log" ] && { echo "--- ${log##*/}:" >&2; tail -n 40 "$log" >&2; }
  done
  exit 1
}

# start_game CAPTION-REGEX ARGS...: starts the copy of the game made by
# copy_game with ARGS, its output added to $work/game.log, and waits for its
# window with a matching caption; sets game_pid and win, and focuses it.
start_game() {
  local caption=$1
  shift
  (cd "$work" && exec ./quarzel "$@") >> "$work/game.log" 2>&1 &
  game_pid=$!
  win=$(wait_for_window "$caption") || fail "no game window '$caption' for: $*"
  focus "$win"
  sleep 0.5
}

# stop_game: closes the game's window $win by its close control (the
# program $send_close) and waits for the game to end.
stop_game() {
  "$send_close" "$win"
  wait_for_exit "$game_pid" || fail "the game did not end after its close control"
  game_pid=""
}

# begin_session: makes the scratch folder $work and, on exit, stops the game
# ($game_pid) and the X server ($xvfb_pid) if they run and removes the folder.
begin_session() {
  work=$(mktemp -d)
  xvfb_pid=""
  game_pid=""
  trap end_session EXIT
}
end_session() {
  if [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; then
    # What the game writes as it closes goes into $work: it ends before the folder goes.
    wait_for_exit "$game_pid" || kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

# own_player_folders: the player's data folder (where the game keeps its
# tapes) and configuration folder (a saved zoom or language) are the
# session's own.
own_player_folders() {
  export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
}

# copy_game GAME ASSETS_DIR: a private copy of the game and its data in
# $work, so that the settings file it writes beside itself is the session's
# own, and the player's folders too.
copy_game() {
  cp "$1" "$work/quarzel"
  cp -r "$2"/. "$work/"
  rm -f "$work/quarzel.ini"
  own_player_folders
}
