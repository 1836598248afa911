#!/bin/bash
# Under a file-size limit a write fails part way; the programs must take
# their "could not save" path instead of being ended by SIGXFSZ.
# Usage: file_size_limit.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/game_folder.sh"

bin=$(cd "$1" && pwd)
make_game_folder "$bin"
trap remove_game_folder EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The runner finishes a one-level pack with a result for the table.
work="$game_root/sim"
mkdir -p "$work"
printf '*7e\r\n\r\n' > "$work/p.quarzel"
"$bin/quarzel-sim" --moves R2 > "$work/keys"
# The output goes through a pipe, which the limit does not bind.
set +e
(cd "$work" && ulimit -f 0 && exec "$bin/quarzel-sim" --keys keys --seconds 2 --name A p.quarzel) 2>&1 |
  cat > "$work/out"
status=${PIPESTATUS[0]}
set -e
[ "$status" = 0 ] || fail "the runner under a file-size limit ended with $status"
grep -q '^message Ошибка: Не удалось сохранить рекорд' "$work/out" || fail "the runner did not tell the failed save"

# The game saves its settings when it closes; its output, too, through a pipe.
mkfifo "$game_root/log.pipe"
cat "$game_root/log.pipe" > "$game_root/game.log" &
reader=$!
(ulimit -f 0 && exec "$game") > "$game_root/log.pipe" 2>&1 &
pid=$!
wait_for_signal_handler "$pid" || fail "the game never handles SIGTERM"
sleep 0.3
kill -TERM "$pid"
wait_for_end "$pid" 50
[ "$ended_with" = 0 ] || fail "the game under a file-size limit ended with $ended_with"
wait "$reader"
grep -q 'cannot save the settings' "$game_root/game.log" || fail "the game did not tell the failed save"

# The editor's save fails, is told, and leaves the old file whole and no temporary file.
work="$game_root/edit"
mkdir -p "$work"
printf '#*e#\r\n\r\n' > "$work/in.quarzel"
printf 'old\r\n' > "$work/out.quarzel"
set +e
(ulimit -f 0 && exec "$bin/quarzel-edit" --convert "$work/in.quarzel" "$work/out.quarzel") 2>&1 | cat > "$work/err"
status=${PIPESTATUS[0]}
set -e
[ "$status" = 1 ] || fail "the editor under a file-size limit ended with $status"
grep -q 'out.quarzel: на диске нет места' "$work/err" || fail "the editor did not tell the failed save: $(cat "$work/err")"
[ "$(cat "$work/out.quarzel")" = "$(printf 'old\r')" ] || fail "the editor's failed save changed the old file"
! ls "$work" | grep -q 'quarzel-tmp' || fail "the editor left a temporary file: $(ls "$work")"
echo "file size limit: the runner, the game and the editor report the failed write and end normally"
