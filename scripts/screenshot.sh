#!/usr/bin/env bash
# Takes a screenshot of the running program under a virtual X server, for looking at the
# windows as a learner sees them. Usage: scripts/screenshot.sh OUT.png [SECONDS] [XDOTOOL...]
# Needs xvfb, xdotool and imagemagick (not installed by the project script).
set -euo pipefail
out=$1; wait_s=${2:-2}; shift $(( $# >= 2 ? 2 : 1 ))
display=:97
Xvfb $display -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display ./build/lurdo &
app=$!
sleep "$wait_s"
[ $# -gt 0 ] && DISPLAY=$display xdotool "$@" && sleep 1
DISPLAY=$display import -window root "$out"
