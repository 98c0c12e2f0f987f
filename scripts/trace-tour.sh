#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built program under strace on a virtual X display, with a home it cannot write,
# and visits every window through the access keys; then lists every file the program
# opened for writing and every socket it opened. The program itself writes nothing; what
# is listed comes from the libraries (each line names the call).
# Needs: strace xvfb xdotool (not installed by the project script).
set -euo pipefail
cd "$(dirname "$0")/.."
# Runs itself again on a virtual X server of its own (xvfb-run picks a free display).
if [ -z "${LURDO_ON_XVFB:-}" ]; then
  exec env LURDO_ON_XVFB=1 xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
HOME=/nonexistent strace -f -qq -e trace=openat,creat,mkdir,rename,unlink,socket,connect \
  -o "$log" ./build/lurdo & app=$!
xdotool search --sync --name "7. lecke" >/dev/null
for key in alt+a alt+e alt+4 alt+e alt+3 alt+e alt+5 alt+e alt+6 alt+e; do
  sleep 0.6
  xdotool key "$key"
done
sleep 0.6
xdotool key alt+e   # End, from the main menu
wait $app || true
echo "== opened for writing, created or removed =="
grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(|mkdir\(|rename\(|unlink\(' "$log" | grep -v ENOENT || echo "(none)"
echo "== sockets =="
grep -E 'socket\(|connect\(' "$log" || echo "(none)"
