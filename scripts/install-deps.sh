#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need (and, with the
# argument "package", what making and checking the Debian package needs; with "bench", the
# X server that the benchmarks draw on and the X libraries of their watcher of the windows);
# does nothing when they are all present.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev libfontconfig-dev
  fonts-liberation fonts-dejavu-core
  hunspell hunspell-hu
  desktop-file-utils appstream
)
if [ "${1:-}" = package ]; then
  packages+=(dpkg-dev file lintian xvfb xauth xdotool)
fi
if [ "${1:-}" = bench ]; then
  packages+=(xvfb xauth libx11-dev libxdamage-dev libxfixes-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
