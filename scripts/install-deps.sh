#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the missing Debian packages that the default build (the program, the tests and
# the benchmarks, which it compiles too) needs to build, run and test; does nothing when
# they are all present. Each argument adds what one optional check needs to run:
#   package        making the Debian package, lintian, and checking the installed package
#   bench          the X server that the benchmarks draw on
#   valgrind       scripts/valgrind-tour.sh
#   trace          scripts/trace-tour.sh
#   look           scripts/look.sh
#   format         scripts/check-format.sh
#   fresh-machine  scripts/fresh-machine.sh, on this machine (inside its root, the clone's
#                  own copy of this script installs the rest)
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev libfontconfig-dev
  fonts-liberation fonts-dejavu-core
  hunspell hunspell-hu
  desktop-file-utils appstream
  # The benchmarks' watch of the X server (bench/x_window_watch.cpp) is compiled by the
  # default build, so that it cannot rot unseen.
  libx11-dev libxdamage-dev libxfixes-dev
)
virtual_display=(xvfb xauth xdotool)
for extra in "$@"; do
  case "$extra" in
    package)       packages+=(dpkg-dev file lintian "${virtual_display[@]}") ;;
    bench)         packages+=(xvfb xauth) ;;
    valgrind)      packages+=(valgrind) ;;
    trace)         packages+=(strace "${virtual_display[@]}") ;;
    look)          packages+=("${virtual_display[@]}" openbox xclip imagemagick) ;;
    format)        packages+=(clang-format git) ;;
    fresh-machine) packages+=(debootstrap debian-archive-keyring git) ;;
    *) echo "install-deps.sh: Unknown part '$extra' (package, bench, valgrind, trace, look, format or fresh-machine)." >&2
       exit 2 ;;
  esac
done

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
