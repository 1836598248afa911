# Sourced by the checks that run the real game: a private copy of the game
# with its data, so that its settings file is its own, and no display.
# Usage: make_game_folder BIN_DIR; then "$game" is the program and "$home"
# the folder its settings and the player's files go to.

make_game_folder() {
  local bin=$1
  game_root=$(mktemp -d)
  home="$game_root/bin"
  mkdir -p "$home" "$game_root/home"
  # A hard link keeps the program's own folder ours; a copy where that is not possible.
  ln "$bin/quarzel" "$home/quarzel" 2>/dev/null || cp "$bin/quarzel" "$home/quarzel"
  for data in sprites icons sound dialogs; do
    [ -e "$bin/$data" ] && ln -s "$bin/$data" "$home/$data"
  done
  cp "$bin"/*.quarzel "$home/"
  game="$home/quarzel"
  export HOME="$game_root/home" XDG_CONFIG_HOME="$game_root/home/config" XDG_DATA_HOME="$game_root/home/data"
  export XDG_RUNTIME_DIR="$game_root/home/run" QT_QPA_PLATFORM=offscreen
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

remove_game_folder() {
  [ -n "${game_root:-}" ] && rm -rf "$game_root"
  return 0
}

# Waits until process `pid` handles SIGTERM itself: before that it is still
# being loaded, and no program can do anything about a signal. Until it runs
# the program, it is this shell's copy, which catches SIGTERM for its exit
# trap: that does not count.
wait_for_signal_handler() {
  local pid=$1 caught i shell
  shell=$(readlink "/proc/$$/exe")
  for ((i = 0; i < 1000; i++)); do
    if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" != "$shell" ]; then
      caught=$(sed -n 's/^SigCgt:\t*//p' "/proc/$pid/status" 2>/dev/null || true)
      [ -n "$caught" ] && (((16#$caught >> 14) & 1)) && return 0
    fi
    sleep 0.005
  done
  return 1
}

# Waits up to `limit` tenths of a second for process `pid` to end; its exit
# status goes to $ended_with, or "running" when it did not end.
wait_for_end() {
  local pid=$1 limit=$2 i
  for ((i = 0; i < limit * 10; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      ended_with=0
      wait "$pid" || ended_with=$?
      return 0
    fi
    sleep 0.01
  done
  ended_with=running
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
