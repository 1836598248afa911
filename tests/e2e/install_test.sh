#!/bin/bash
# Installs the build into a temporary prefix and checks that the installed
# game starts from there with its data, and that it carries its desktop
# entries, metadata and manual pages (tests/package/ validates them).
# Usage: install_test.sh BUILD_DIR
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb-session.sh"

build=$1
prefix=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix/usr" > /dev/null
# Moved after installing: the game finds its data relative to itself.
mv "$prefix/usr" "$prefix/moved"
root="$prefix/moved"

id=io.github.quarzel.Quarzel
for f in bin/quarzel bin/quarzel-sim bin/quarzel-edit share/applications/$id.Editor.desktop share/quarzel/Quarzel.quarzel \
         share/quarzel/sound/crystal.wav share/quarzel/sprites/pic07.png share/applications/$id.desktop \
         share/icons/hicolor/48x48/apps/$id.png share/mime/packages/quarzel-pack.xml \
         share/metainfo/$id.metainfo.xml share/metainfo/$id.Editor.metainfo.xml share/doc/quarzel/copyright \
         share/quarzel/translations/quarzel_en.qm share/quarzel/Quarzel.quarzel.en; do
  [ -e "$root/$f" ] || fail "missing $f"
done
for program in quarzel quarzel-edit quarzel-sim; do
  page=$(ls "$root/share/man/man6/$program.6"* 2> /dev/null) || fail "no manual page of $program"
  { gzip -dcf "$page" | grep -qx '\.SH SYNOPSIS'; } || fail "the manual page of $program has no synopsis"
done
grep -qx 'MimeType=application/x-quarzel-pack;' "$root/share/applications/$id.Editor.desktop" ||
  fail "the editor is not offered for packs"
"$root/bin/quarzel-edit" --help | grep -q 'Usage: quarzel-edit' || fail "quarzel-edit --help"
"$root/bin/quarzel-edit" --convert "$root/share/quarzel/Training.quarzel" "$prefix/converted.quarzel" &&
  cmp "$root/share/quarzel/Training.quarzel" "$prefix/converted.quarzel" || fail "the installed editor changes a shipped pack"
"$root/bin/quarzel" --version | grep -q '^quarzel [0-9]' || fail "--version"
"$root/bin/quarzel" --help | grep -q 'Usage: quarzel' || fail "--help"
"$root/bin/quarzel" --help | grep -q 'quarzel Training.quarzel' || fail "--help does not point to the training pack"
(cd "$root/share/quarzel" && "$root/bin/quarzel-sim" --seconds 0.1 Quarzel.quarzel | grep -q '^state 0$') ||
  fail "the installed default pack does not load"

start_xvfb /dev/null
export XDG_CONFIG_HOME="$prefix/config" XDG_DATA_HOME="$prefix/data"
"$root/bin/quarzel" > "$prefix/game.log" 2>&1 &
game_pid=$!
# Ready once the window is on the screen with a level of the default pack.
found=""
for _ in $(seq 1 300); do
  if xdotool search --onlyvisible --name '^Quarzel - ' > /dev/null 2>&1; then found=yes; break; fi
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$found" ] || fail "the installed game shows no level of its default pack"
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game did not end cleanly"
[ -d "$prefix/data/quarzel/packs" ] || fail "no folder for the player's own packs"
echo "install test passed"
