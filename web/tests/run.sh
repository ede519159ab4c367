#!/bin/sh
# The web edition's tests in Debian's chromium: skipped (status 77) when the
# page has not been built (make web). puppeteer-core is installed from the
# lock file into the work directory, without a browser download.
# Usage: run.sh PAGE_DIR MARBETA_BINARY WORK_DIR
set -eu
page=$1 marbeta=$2 work=$3
if [ ! -f "$page/index.html" ] || [ ! -f "$page/marbeta.wasm" ]; then
  echo "the web edition is not built (make web): skipped"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules" ]; then
  # puppeteer-core comes from the npm registry; a machine that cannot reach
  # it (offline, or behind a proxy whose certificate it does not trust) can
  # run everything else, so the browser test is skipped there, saying why.
  if ! npm ping >"$work/npm-ping.log" 2>&1; then
    echo "the npm registry cannot be reached, so puppeteer-core cannot be installed: skipped"
    sed -n '1,5p' "$work/npm-ping.log"
    exit 77
  fi
  cp "$here/package.json" "$here/package-lock.json" "$work/"
  (cd "$work" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
fi
NODE_PATH="$work/node_modules" exec node "$here/browser_test.mjs" "$page" "$marbeta" "$work"
