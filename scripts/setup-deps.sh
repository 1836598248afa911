#!/bin/sh
# Installs the Debian packages that playing (`run`) or testing (`test`, the
# default) needs. As root it runs apt-get; otherwise it prints the command to
# run and stops. Without dpkg-query (not Debian) it names the packages and
# goes on, leaving it to CMake to say what it cannot find.
# usage: scripts/setup-deps.sh [run|test|web]
set -eu

# Building and playing: the compiler, CMake, Qt with its translation tools, SDL2 and the fonts.
RUN_PACKAGES="build-essential cmake pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools libgl-dev libsdl2-dev \
fonts-urw-base35 fonts-dejavu-core"
# The tests besides: GoogleTest, Google Benchmark, clang with its fuzzer
# runtime, the window test's X server, input and picture tools, and the
# validators of the Debian package, the AppStream metadata and the desktop entries.
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev llvm-14 xvfb xdotool imagemagick \
desktop-file-utils appstream lintian libx11-dev"
# The browser page: emscripten builds it (with Python for its tools); the
# page's test drives Debian's Chromium from Node.js, with puppeteer-core
# from npm. A Node.js from elsewhere brings its own npm.
WEB_PACKAGES="emscripten python3 cmake make"
WEB_TEST_PACKAGES="emscripten chromium nodejs"
command -v npm >/dev/null 2>&1 || WEB_TEST_PACKAGES="$WEB_TEST_PACKAGES npm"

case ${1:-test} in
  run) packages=$RUN_PACKAGES ;;
  test) packages="$RUN_PACKAGES $TEST_PACKAGES $WEB_TEST_PACKAGES" ;;
  web) packages=$WEB_PACKAGES ;;
  *)
    echo "usage: $0 [run|test|web]" >&2
    exit 2
    ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: no dpkg-query here, so nothing is installed. Needed (Debian names):" >&2
  echo "  $packages" >&2
  echo "setup: going on; CMake says what it cannot find." >&2
  exit 0
fi

missing=""
for p in $packages; do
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
