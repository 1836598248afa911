#!/bin/sh
# The browser page's test (page_test.mjs) in Debian's headless Chromium, on
# the page `make web` builds and the runner of BUILD_DIR. Without Chromium
# it says so and passes: the page cannot be tested here.
# usage: tests/web/run.sh [BUILD_DIR] [WEB_DIR]
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build}
web=${2:-build-web}
chromium=${CHROMIUM:-$(command -v chromium || true)}
if [ -z "$chromium" ]; then
  echo "test-web: skipped: no chromium on this machine (the set-up script installs Debian's package chromium)"
  exit 0
fi
mkdir -p "$web"
make --no-print-directory web WEB_DIR="$web" >"$web/make-web.log" 2>&1 || {
  cat "$web/make-web.log" >&2
  exit 1
}
# puppeteer-core at the version of the lock file; it never downloads a browser.
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/page_test.mjs "$web/page" "$build/bin/quarzel-sim" assets tests/solutions "$chromium"
