#!/bin/bash
# The tests of read-only folders prove nothing as root, who may write into
# any folder. As root they run here as the unprivileged user nobody; they
# must then run, not skip. Where that is not possible the log says why.
# Usage: read_only_as_user.sh TEST_BINARY
set -euo pipefail

binary=$(realpath "$1")
user=$(id -un)
filter='*ReadOnly*'
skip() { echo "SKIPPED: the read-only folder tests cannot run unprivileged here: $*"; exit 77; }

run=("$binary" "--gtest_filter=$filter")
if [ "$(id -u)" = 0 ]; then
  command -v setpriv > /dev/null || skip "setpriv is missing"
  id nobody > /dev/null 2>&1 || skip "there is no user nobody"
  group=$(id -gn nobody)
  run=(setpriv --reuid=nobody --regid="$group" --clear-groups "${run[@]}")
  user=nobody
  "${run[@]}" --gtest_list_tests > /dev/null 2>&1 || skip "nobody may not run $binary"
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
[ "$(id -u)" = 0 ] && chown nobody "$tmp"
out=$(cd "$tmp" && TMPDIR="$tmp" "${run[@]}" 2>&1) || { echo "$out"; exit 1; }
echo "$out"
if grep -q '^\[  SKIPPED \]' <<< "$out"; then
  echo "FAIL: a read-only folder test skipped as $user" >&2
  exit 1
fi
grep -q '^\[  PASSED  \] [1-9]' <<< "$out" || { echo "FAIL: no read-only folder test ran" >&2; exit 1; }
