#!/bin/sh
# Builds the libFuzzer targets (build-fuzz) and runs every one of them for
# SECONDS seconds, all at the same time. `make test` runs it briefly, `make
# fuzz` as long as asked. Without clang's fuzzer runtime it says so and
# succeeds, since the rest of the tests do not need it.
#
# usage: scripts/fuzz-smoke.sh [SECONDS]     (default: $FUZZ_SECONDS, else 30)
#
# New inputs go to build-fuzz/fuzz/work/<target> and are kept for the next
# run; the committed seeds in fuzz/corpus/<target> are only read. A finding
# is written to build-fuzz/fuzz/findings/ and fails the run. The fuzzers'
# scratch folders go in a temporary folder of the run's own, which is to be
# empty when they are done: each removes its own, and no other.
set -eu
cd "$(dirname "$0")/.."

seconds=${1:-${FUZZ_SECONDS:-30}}
build=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=$(nproc 2>/dev/null || echo 2)

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n' \
  >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null 2>&1 ||
  ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "fuzz-smoke: skipped: clang++ with its fuzzer runtime (Debian: clang, libclang-rt-14-dev) is not installed"
  exit 0
fi

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DQUARZEL_FUZZ=ON -DQUARZEL_DESKTOP=OFF \
  -DQUARZEL_BENCHMARKS=OFF -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target quarzel_fuzzers -j "$jobs"

out="$build/fuzz"
mkdir -p "$out/findings" "$out/logs"
scratch=$(mktemp -d)
# Folders of a process that is gone, named as ours are, here and on the RAM
# disk: not the fuzzers' to remove.
gone=$(sh -c 'echo $$')
others="$scratch/quarzel-$gone-1"
[ -d /dev/shm ] && [ -w /dev/shm ] && others="$others /dev/shm/quarzel-$gone-1"
trap 'rm -rf "$probe" "$scratch" $others' EXIT
# shellcheck disable=SC2086 # one word per folder
mkdir $others
pids=""
targets=""
for exe in "$out"/fuzz_*; do
  [ -x "$exe" ] || continue
  name=${exe##*/fuzz_}
  work="$out/work/$name"
  mkdir -p "$work"
  seeds="fuzz/corpus/$name"
  # Readers of packs learn the format from a dictionary and from the packs we ship.
  case $name in
    pack_loader | level_list | editor_round_trip) options="-dict=fuzz/pack.dict -max_len=48000"; cp assets/*.quarzel "$work"/ 2>/dev/null || true ;;
    # Room for the largest level (200 x 200 is about 40 KB), taken at once.
    play) options="-dict=fuzz/pack.dict -max_len=65536 -len_control=0" ;;
    *) options="-max_len=16384" ;;
  esac
  # shellcheck disable=SC2086 # the options are separate words
  TMPDIR=$scratch "$exe" $options -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$name-" "$work" "$seeds" >"$out/logs/$name.log" 2>&1 &
  pids="$pids $!"
  targets="$targets $name"
done

failed=0
set -- $targets
for pid in $pids; do
  name=$1
  shift
  if wait "$pid"; then status=ok; else status=FAILED; failed=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$name.log")
  echo "fuzz-smoke: $name: ${runs:-?} runs in ${seconds} s: $status"
  if [ "$status" = FAILED ]; then tail -n 40 "$out/logs/$name.log"; fi
done
for folder in $others; do
  if [ ! -d "$folder" ]; then
    echo "fuzz-smoke: a fuzzer removed $folder, a scratch folder of another process"
    failed=1
  fi
done
# shellcheck disable=SC2086 # one word per folder
rm -rf $others
left=$(ls -A "$scratch")
if [ -n "$left" ]; then
  echo "fuzz-smoke: the fuzzers left scratch folders behind: $left"
  failed=1
fi
exit "$failed"
