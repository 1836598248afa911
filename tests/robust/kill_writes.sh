#!/bin/bash
# Kills a writer of the hiscore table and of the settings file with SIGKILL
# at many moments of its writes. Each time the file must be whole, and once
# a writer has run again no temporary file of the killed ones may be left.
# Usage: kill_writes.sh WRITE_LOOP [KILLS]
set -euo pipefail

writer=$1
kills=${2:-150}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
RANDOM=15  # the same moments on every run

check_hiscores() {
  local table="$1/p.quarzel.hs"
  [ -e "$table" ] || return 0
  local size
  size=$(stat -c %s "$table")
  [ "$size" = 0 ] && return 0
  [ "$size" = 1280 ] || fail "after kill $2 the table holds $size bytes"
  # Entry 1 is the writer's latest result, under its name.
  [ "$(head -c 8 "$table" | tail -c 6)" = writer ] || fail "after kill $2 the table's first name is torn"
}

check_settings() {
  local file="$1/quarzel.ini"
  [ -e "$file" ] || return 0
  case "$(tr -d '\r' < "$file")" in
    "/levels/first pack.quarzel" | "/levels/the second pack.quarzel") ;;
    *) fail "after kill $2 the settings file holds '$(cat "$file")'" ;;
  esac
}

for what in hiscores settings; do
  folder="$work/$what"
  mkdir -p "$folder"
  printf '*\r\n' > "$folder/p.quarzel"
  killed_mid_write=0
  for ((kill = 1; kill <= kills; kill++)); do
    "$writer" "$what" "$folder" &
    pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % 60)))"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    "check_$what" "$folder" "$kill"
    ls "$folder" | grep -q 'quarzel-tmp' && killed_mid_write=$((killed_mid_write + 1))
  done
  "$writer" "$what" "$folder" 1 || fail "a $what write after the kills failed"
  "check_$what" "$folder" last
  litter=$(ls -A "$folder" | grep -v -x -e p.quarzel -e p.quarzel.hs -e quarzel.ini || true)
  [ -z "$litter" ] || fail "the $what writes left behind: $litter"
  echo "kill writes: $what: $kills kills, $killed_mid_write in the middle of a write, nothing left behind"
done
