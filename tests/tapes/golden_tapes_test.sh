#!/bin/bash
# The golden tapes, recorded in the real window by scripts/record-golden-tapes.sh,
# replay in step on this build. A change that keeps what the game does keeps
# them in step; a change that alters it bumps the rules version and records
# them again. A tape is named PACK-WHAT.qztape after the pack it plays, found
# beside the tapes (the stress level) or among the shipped packs.
# Usage: golden_tapes_test.sh QUARZEL_SIM ASSETS_DIR TAPES_DIR
set -euo pipefail

sim=$1
assets=$2
tapes=$3

failed=0
played=0
for tape in "$tapes"/*.qztape; do
  name=$(basename "$tape" .qztape)
  pack="$tapes/${name%%-*}.quarzel"
  [ -f "$pack" ] || pack="$assets/${name%%-*}.quarzel"
  played=1
  if ! output=$("$sim" --replay "$tape" "$pack" 2>&1); then
    echo "FAIL: $name does not replay in step: $(printf '%s\n' "$output" | tail -2)" >&2
    failed=1
    continue
  fi
  echo "$name: $(printf '%s\n' "$output" | tail -1)"
done
[ "$played" = 1 ] || { echo "FAIL: no golden tape in $tapes" >&2; exit 1; }
exit "$failed"
