#!/bin/sh
# The web edition's tests in chromium, driven through the DevTools protocol
# from Python (browser_test.py, with Debian's python3-websocket). Skipped
# (status 77), saying why, only when the page has not been built (make web),
# or there is no chromium or no Python with the websocket module.
# MARBETA_CHROMIUM names another chromium, MARBETA_PYTHON another Python.
# Usage: run.sh PAGE_DIR MARBETA_BINARY WORK_DIR
set -eu
page=$1 marbeta=$2 work=$3
if [ ! -f "$page/index.html" ] || [ ! -f "$page/marbeta.wasm" ]; then
  echo "the web edition is not built (make web): skipped"
  exit 77
fi
if [ -n "${MARBETA_CHROMIUM:-}" ]; then
  command -v "$MARBETA_CHROMIUM" >/dev/null 2>&1 || {
    echo "MARBETA_CHROMIUM ($MARBETA_CHROMIUM) is not a program: skipped"
    exit 77
  }
elif ! command -v chromium >/dev/null 2>&1 && ! command -v chromium-browser >/dev/null 2>&1; then
  echo "no chromium on PATH (package chromium, or MARBETA_CHROMIUM): skipped"
  exit 77
fi
# The first Python that has the websocket module: the one on PATH may be a
# Python of its own that does not see Debian's packages.
python=""
for candidate in ${MARBETA_PYTHON:-} python3 /usr/bin/python3; do
  if command -v "$candidate" >/dev/null 2>&1 && "$candidate" -c 'import websocket' 2>/dev/null; then
    python=$candidate
    break
  fi
done
if [ -z "$python" ]; then
  echo "no Python 3 with the websocket module (package python3-websocket): skipped"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
exec "$python" -B "$here/browser_test.py" "$page" "$marbeta" "$work"
