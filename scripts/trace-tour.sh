#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built program under strace on a virtual X display, with a home it cannot write
# and data and config folders of its own, visits every window through the access keys,
# switches one of the Options off (so that the settings file is written) and leaves a run
# of exercise 1a in the middle (so that the learner's progress is written); then lists
# every file the program created, opened for writing, renamed or removed, and every socket.
# Fails unless the two files the program writes, the progress file and the settings file,
# are all it wrote, with their folders, their temporary siblings and their locks (what the
# libraries try under the home that does not exist fails, and is left out).
# Needs the built program (scripts/dev run or test); installs strace, xvfb, xauth and
# xdotool when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${LURDO_ON_XVFB:-}" ] || bash scripts/install-deps.sh trace
# Runs itself again on a virtual X server of its own (xvfb-run picks a free display).
if [ -z "${LURDO_ON_XVFB:-}" ]; then
  exec env LURDO_ON_XVFB=1 xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
fi
log=$(mktemp)
data=$(mktemp -d)
config=$(mktemp -d)
trap 'rm -rf "$log" "$data" "$config"' EXIT
HOME=/nonexistent XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$config" strace -f -qq \
  -e trace=openat,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,unlink,unlinkat,truncate,socket,connect \
  -o "$log" ./build/lurdo & app=$!
xdotool search --sync --name "7. lecke" >/dev/null
for key in alt+4 alt+e alt+3 alt+e alt+5 alt+e alt+6 alt+e alt+a; do
  sleep 0.6
  xdotool key "$key"
done
# Exercise 1a: Options > Show hints off; Start, a wrong answer, its box answered, and Close
# in the middle of the run.
sleep 0.6; xdotool key alt+o
sleep 0.4; xdotool key h
sleep 0.6; xdotool key alt+s
sleep 0.6; xdotool type x; xdotool key Return
sleep 0.8; xdotool key Return
# Without a window manager the keyboard focus does not come back from a closed box: Close
# is clicked.
sleep 0.8; xdotool mousemove --window "$(xdotool search --onlyvisible --name "lecke: 1/a" | head -n 1)" 180 36 click 1
sleep 0.6
xdotool key alt+e   # End, from the main menu
wait $app || true

written=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(|mkdir|rename|link\(|linkat\(|unlink|truncate\(' "$log" \
  | grep -v -E '= -1 E' || true)
echo "== created, opened for writing, renamed or removed =="
echo "${written:-(none)}"
echo "== sockets =="
grep -E 'socket\(|connect\(' "$log" || echo "(none)"
folder="$data/Lurdo!"
settings="$config/lurdo/lurdo.conf"
[ -f "$folder/progress.txt" ] || { echo "FAIL: the progress file was not written"; exit 1; }
grep -qx 'showHints=false' "$settings" 2>/dev/null \
  || { echo "FAIL: the settings file does not keep Show hints off"; exit 1; }
# Every path named by a successful write call is one of the two files, a sibling that
# begins with its name (its temporary file and its lock), or the folders that hold them.
others=$(echo "$written" | grep -o '"[^"]*"' | tr -d '"' | sort -u | while read -r path; do
  case "$path" in
    "$data" | "$folder" | "$folder/progress.txt" | "$folder/progress.txt."*) ;;
    "$config" | "$config/lurdo" | "$settings" | "$settings."*) ;;
    # An unnamed temporary file in a folder, linked in as the file.
    /proc/self/fd/*) ;;
    /dev/null) ;;
    *) echo "$path" ;;
  esac
done)
[ -z "$others" ] || { echo "FAIL: written besides the progress file and the settings file:"; echo "$others"; exit 1; }
left=$( (ls -A "$folder"; ls -A "$config/lurdo") | grep -v -x -e progress.txt -e lurdo.conf || true)
[ -z "$left" ] || { echo "FAIL: left behind: $left"; exit 1; }
echo "OK: the program wrote only its progress file ($(wc -l < "$folder/progress.txt") lines) and its settings file"
