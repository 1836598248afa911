#!/bin/sh
# Installs the Debian packages the build, the game and the tests need.
# As root it runs apt-get; otherwise it prints the command to run and stops.
set -eu

PACKAGES="build-essential cmake pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools libgl-dev libsdl2-dev libgtest-dev libgmock-dev \
libbenchmark-dev clang libclang-rt-14-dev llvm-14 xvfb xdotool imagemagick fonts-urw-base35 fonts-dejavu-core \
desktop-file-utils libx11-dev"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq --no-install-recommends $missing
else
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get install$missing" >&2
  exit 1
fi
