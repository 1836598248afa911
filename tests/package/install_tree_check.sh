#!/bin/bash
# Installs the build into a temporary prefix and runs a software centre's
# validator over what it installed: the AppStream metadata of the game and the
# editor (appstream), or their desktop entries (desktop).
# Usage: install_tree_check.sh BUILD_DIR appstream|desktop
set -euo pipefail

build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" > /dev/null
id=io.github.quarzel.Quarzel

case $2 in
  appstream)
    # Each file alone, then the tree as a whole: its desktop entries and icons
    # must be the ones the metadata names.
    appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" \
      "$root/usr/share/metainfo/$id.Editor.metainfo.xml"
    appstreamcli validate-tree --no-net "$root"
    ;;
  desktop)
    desktop-file-validate "$root/usr/share/applications/$id.desktop" "$root/usr/share/applications/$id.Editor.desktop"
    ;;
  *)
    echo "usage: $0 BUILD_DIR appstream|desktop" >&2
    exit 2
    ;;
esac
echo "the installed $2 files pass"
