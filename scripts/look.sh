#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A tour of the windows under a virtual X server with a window manager, saving a
# screenshot at each stop into shots/ (for looking at the program as a learner sees it).
# Needs the built program (scripts/dev run or test); installs xvfb, xauth, openbox,
# xdotool, xclip and imagemagick when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${LURDO_ON_XVFB:-}" ] || bash scripts/install-deps.sh look
# Runs itself again on a virtual X server of its own (xvfb-run picks a free display).
if [ -z "${LURDO_ON_XVFB:-}" ]; then
  exec env LURDO_ON_XVFB=1 xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
fi
mkdir -p shots
openbox >/dev/null 2>&1 & wm=$!
sleep 1
./build/lurdo >/dev/null 2>&1 & app=$!
trap 'kill $app $wm 2>/dev/null || true' EXIT

shot() { sleep "${2:-0.8}"; import -window root "shots/$1.png"; }
window() { xdotool search --sync --onlyvisible --name "$1" | head -n 1; }

shot splash 0.3
shot menu 2
xdotool key alt+h h
shot how_to
xdotool key Return; sleep 0.5
xdotool key alt+h a
shot about
xdotool mousemove --window "$(window "About Lurdo")" 332 196 click 1
shot information
xdotool key Return; sleep 0.5; xdotool key Return; sleep 0.5

xdotool key alt+2
shot exercise_open 1.5
xdotool key alt+s; sleep 0.5
answer_of() { awk -F'\t' -v p="$1" '$1 == p { print $2; exit }' content/banks/ex2.tsv; }
# Typed as a learner on an English keyboard would: the keys that the program maps.
as_keys() { sed "s/á/'/g; s/é/;/g; s/í/\`/g; s/ó/=/g; s/ö/0/g; s/ő/[/g; s/ú/]/g; s/ü/-/g;
  s/ű/\\\\/g; s/Á/\"/g; s/É/:/g; s/Í/~/g; s/Ó/+/g; s/Ö/)/g; s/Ő/{/g; s/Ú/}/g; s/Ü/_/g; s/Ű/|/g"; }
for i in 1 2 3 4 5 6; do
  xdotool key ctrl+a ctrl+c; sleep 0.2
  prompt=$(xclip -o -selection clipboard | sed 's/^ *//')
  if [ "$i" = 3 ]; then
    xdotool key ctrl+a; xdotool type --delay 30 "${prompt}nek"; xdotool key Return
    shot wrong_answer; xdotool key Return; sleep 0.3
  fi
  xdotool key ctrl+a; xdotool type --delay 30 "$(answer_of "$prompt" | as_keys)"; xdotool key Return
  sleep 0.3
done
shot exercise_running
xdotool mousemove --window "$(window "lecke: 2")" 30 390 click 1
shot exercise_legend
xdotool key alt+o
shot exercise_menu 0.5
