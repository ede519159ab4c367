#!/bin/sh
# Installs the Debian packages the editor and its tests need, only those
# that are missing; uses sudo when not run as root.
set -eu
packages="cmake make g++ gcc pkg-config libsdl2-dev libx11-dev libxext-dev libxtst-dev libx11-xcb-dev libxcb-shm0-dev libpng-dev console-data
googletest libgtest-dev libgmock-dev xvfb xauth xdotool x11-apps x11-xkb-utils
desktop-file-utils python3 clang libbenchmark-dev time
x11-utils xfonts-utils kbd libfreetype-dev libicu-dev shared-mime-info xdg-utils libglib2.0-bin
nlohmann-json3-dev emscripten chromium chromium-sandbox python3-websocket"

# The browser test drives chromium from Python (python3-websocket). Where a
# user cannot make user namespaces (in a chroot, or a kernel that forbids
# them) chromium keeps its sandbox only through the setuid helper of
# chromium-sandbox, and refuses to start without it.

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
updated=""

# Installs those of the packages named that are not installed yet.
install_missing() {
  missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  if [ -z "$updated" ]; then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update
    updated=yes
  fi
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}

# shellcheck disable=SC2086
install_missing $packages
# The fuzz targets need the sanitizer and libFuzzer runtime of the clang
# installed, whatever its version: "Debian clang version 14.0.6" wants
# libclang-rt-14-dev. Older packagings (Ubuntu 22.04's clang 14) have no such
# package and ship the runtime with clang itself; there it already links.
clang_major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\)\..*/\1/p' | head -n 1)
if [ -z "$clang_major" ]; then
  echo "install-deps: cannot tell the version of clang from 'clang --version'" >&2
  exit 1
fi
runtime="libclang-rt-$clang_major-dev"
fuzzer_links() {
  printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' |
    clang++ -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - 2>/dev/null
}
if ! dpkg-query -W -f='${Status}' "$runtime" 2>/dev/null | grep -q 'install ok installed' &&
  ! fuzzer_links; then
  install_missing "$runtime"
fi
