#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built Debian package, checks that the installed program starts and reaches
# its main menu on a virtual X display and tells its version, then removes the package
# and checks that none of its files is left. Needs root (apt-get) and the package
# (scripts/dev package); installs xvfb, xauth and xdotool when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${LURDO_ON_XVFB:-}" ] || bash scripts/install-deps.sh package
# Runs itself again on a virtual X server of its own (xvfb-run picks a free display).
if [ -z "${LURDO_ON_XVFB:-}" ]; then
  exec env LURDO_ON_XVFB=1 xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
fi
deb=$(ls build-package/lurdo_*.deb)
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "./$deb" >/dev/null

version=$(dpkg-query -W -f='${Version}' lurdo)
said=$(env -u DISPLAY -u XAUTHORITY /usr/bin/lurdo --version)
[ "$said" = "lurdo $version" ] || { echo "lurdo --version said: $said (package $version)"; exit 1; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
/usr/bin/lurdo >"$log" 2>&1 & app=$!
if ! timeout 15 xdotool search --sync --name "7. lecke" >/dev/null; then
  echo "the installed program did not reach its main menu"; cat "$log"
  kill $app 2>/dev/null || true; exit 1
fi
kill $app

files=$(dpkg -L lurdo | while read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done)
apt-get remove -y -qq lurdo >/dev/null
left=$(for f in $files; do if [ -e "$f" ]; then echo "$f"; fi; done)
[ -z "$left" ] || { echo "left behind after removal:"; echo "$left"; exit 1; }
echo "package installed, started, answered --version and was removed cleanly"
