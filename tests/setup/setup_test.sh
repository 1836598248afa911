#!/bin/bash
# The first steps of a newcomer: the set-up script on a system without
# dpkg-query, and a configure without Google Benchmark.
# Usage: setup_test.sh SOURCE_DIR CMAKE GENERATOR
set -euo pipefail

source_dir=$1
cmake=$2
generator=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A PATH with the tools the script uses but no dpkg-query and no apt-get.
mkdir "$work/bin"
for tool in sh id grep; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
for mode in run test; do
  if ! out=$(PATH="$work/bin" sh "$source_dir/scripts/setup-deps.sh" "$mode" 2>&1); then
    fail "setup $mode stopped without dpkg-query: $out"
  fi
  case $out in *qt6-base-dev*) ;; *) fail "setup $mode does not name the packages it needs: $out" ;; esac
  case $mode:$out in
    run:*libgtest-dev* | run:*xvfb*) fail "setup run names the test tools: $out" ;;
    test:*libgtest-dev*) ;;
    test:*) fail "setup test does not name the test tools: $out" ;;
  esac
done

if ! out=$("$cmake" -S "$source_dir" -B "$work/build" -G "$generator" -DQUARZEL_DESKTOP=OFF -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON 2>&1); then
  fail "configure without Google Benchmark failed: $out"
fi
case $out in *"benchmarks are left out"*) ;; *) fail "configure does not say the benchmarks are left out" ;; esac
echo "setup: ok"
