#!/bin/bash
# Runs quarzel-sim --solve from scratch on every level of the shipped packs
# (or of the packs named) and prints one line per level: found or not, the
# wall time, the states searched and the plan's length in game seconds. A
# change to the search is judged by comparing two such tables.
#
#   scripts/solve-all.sh [-j JOBS] [-s SECONDS] [-k SEEDS] SIM [PACK...]
#
# JOBS searches run at once (default 1: the times are those of one core),
# each with SECONDS of budget (default 60) and --seeds SEEDS (default 0, so
# that the time is the time to the first plan). PACK is a path; the default
# is the three packs beside SIM.
set -euo pipefail

jobs=1
seconds=60
seeds=0
while getopts "j:s:k:" option; do
  case $option in
    j) jobs=$OPTARG ;;
    s) seconds=$OPTARG ;;
    k) seeds=$OPTARG ;;
    *) echo "usage: $0 [-j JOBS] [-s SECONDS] [-k SEEDS] SIM [PACK...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 1 ]; then
  echo "usage: $0 [-j JOBS] [-s SECONDS] [-k SEEDS] SIM [PACK...]" >&2
  exit 2
fi
sim=$(realpath "$1")
shift
if [ $# -eq 0 ]; then
  folder=$(dirname "$sim")
  set -- "$folder/Training.quarzel" "$folder/Quarzel.quarzel" "$folder/Caves.quarzel"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One search; its line goes to a file of its own so that the table keeps
# the packs' order whatever order the searches end in.
solve_one() {
  local pack=$1 level=$2 line
  local name
  name=$(basename "$pack" .quarzel)
  local status=0
  "$sim" --solve --level "$level" --seconds "$seconds" --seeds "$seeds" "$pack" > /dev/null 2> "$scratch/$name.$level.err" ||
    status=$?
  line=$(tail -n 1 "$scratch/$name.$level.err")
  if [ $status -eq 0 ]; then
    # "solution: 12.1 s of play, 950967 states searched, 2.3 s"
    echo "$line" | awk -v pack="$name" -v level="$level" \
      '{ gsub(",", ""); printf "%-10s %3d  found  %6.1f s  %10d states  %6.1f s of play\n", pack, level, $9, $6, $2 }'
  else
    # "no solution: 950967 states searched, 60.0 s"
    echo "$line" | awk -v pack="$name" -v level="$level" \
      '{ gsub(",", ""); printf "%-10s %3d  -      %6.1f s  %10d states\n", pack, level, $6, $3 }'
  fi > "$scratch/$name.$level.line"
}

queue=()
for pack in "$@"; do
  # Each level ends with one blank line (CR LF or LF).
  levels=$(tr -d '\r' < "$pack" | grep -c '^$' || true)
  for level in $(seq "$levels"); do queue+=("$pack $level"); done
done

running=0
for entry in "${queue[@]}"; do
  read -r pack level <<< "$entry"
  solve_one "$pack" "$level" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

found=0
for entry in "${queue[@]}"; do
  read -r pack level <<< "$entry"
  line=$(cat "$scratch/$(basename "$pack" .quarzel).$level.line")
  echo "$line"
  case $line in *" found "*) found=$((found + 1)) ;; esac
done
echo "found $found of ${#queue[@]} within $seconds s"
