#!/bin/sh
# Installs the Debian packages the editor and its tests need, only those
# that are missing; uses sudo when not run as root.
set -eu
packages="cmake make g++ gcc pkg-config libsdl2-dev libpng-dev console-data
googletest libgtest-dev libgmock-dev xvfb xauth xdotool x11-apps x11-xkb-utils
desktop-file-utils python3 clang libclang-rt-14-dev libbenchmark-dev time
xfonts-utils kbd libfreetype-dev nlohmann-json3-dev"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
# shellcheck disable=SC2086
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
