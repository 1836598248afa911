#!/bin/bash
# Builds the Debian package of the build with CPack into a temporary folder
# and checks it as a distribution would: lintian with no error or warning, the
# programs in /usr/games, and the installed runner finding its data from there.
# Usage: debian_package_check.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "CPack made no package"
}
package=$(ls "$work"/out/quarzel_*.deb)
lintian --fail-on error,warning "$package" || fail "lintian finds fault with $(basename "$package")"

dpkg-deb -x "$package" "$work/root"
for program in quarzel quarzel-edit quarzel-sim; do
  [ -x "$work/root/usr/games/$program" ] || fail "no /usr/games/$program"
  [ -e "$work/root/usr/share/man/man6/$program.6.gz" ] || fail "no manual page of $program"
done
(cd "$work" && root/usr/games/quarzel-sim --seconds 0.1 root/usr/share/quarzel/Quarzel.quarzel | grep -qx 'state 0') ||
  fail "the packaged runner does not play the packaged default pack"
echo "$(basename "$package") passes lintian"
