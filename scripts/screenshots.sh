#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Retakes the README's screenshots (docs/screenshots/) under a virtual X server with a
# window manager, each window in the same situation as its caption says. Needs the built
# program; installs xvfb, xauth, openbox, xdotool, xclip and imagemagick when missing.
# The program runs on throw-away data and config folders, so no learner's files are touched.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${LURDO_ON_XVFB:-}" ] || bash scripts/install-deps.sh look
if [ -z "${LURDO_ON_XVFB:-}" ]; then
  exec env LURDO_ON_XVFB=1 xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" "$@"
fi
out=docs/screenshots
XDG_DATA_HOME=$(mktemp -d)
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_DATA_HOME XDG_CONFIG_HOME
openbox >/dev/null 2>&1 & wm=$!
sleep 1
app=
trap 'kill $app $wm 2>/dev/null || true; rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"' EXIT

# The first visible window of that title (an exercise window before its message boxes).
window() { xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
# Saves window $2 as $1.png: its client area, or with "frame" its frame too; what lies on
# top of it (an open menu) is in the picture as the learner sees it.
shot() {
  sleep 0.8
  local x y w h l=0 r=0 t=0 b=0
  x=$(xwininfo -id "$2" | awk '/Absolute upper-left X/ { print $4 }')
  y=$(xwininfo -id "$2" | awk '/Absolute upper-left Y/ { print $4 }')
  w=$(xwininfo -id "$2" | awk '/Width:/ { print $2 }')
  h=$(xwininfo -id "$2" | awk '/Height:/ { print $2 }')
  if [ "${3:-}" = frame ]; then
    read -r l r t b < <(xprop -id "$2" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  fi
  import -window root -crop "$((w + l + r))x$((h + t + b))+$((x - l))+$((y - t))" +repage \
    "$out/$1.png"
  # A palette without dithering looks the same (about 48 dB) at a third of the size.
  convert "$out/$1.png" -strip -dither None -colors 256 "PNG8:$out/$1.png"
}
# Typed as a learner on an English keyboard would: the keys that the program maps.
as_keys() { sed "s/á/'/g; s/é/;/g; s/í/\`/g; s/ó/=/g; s/ö/0/g; s/ő/[/g; s/ú/]/g; s/ü/-/g;
  s/ű/\\\\/g; s/Á/\"/g; s/É/:/g; s/Í/~/g; s/Ó/+/g; s/Ö/)/g; s/Ő/{/g; s/Ú/}/g; s/Ü/_/g; s/Ű/|/g"; }
type_keys() { xdotool type --delay 30 "$(printf '%s' "$1" | as_keys)"; }
# What the focused box holds (a single-gap window's prompt, say).
focused_text() {
  printf '' | xclip -selection clipboard
  xdotool key ctrl+a ctrl+c; sleep 0.2
  xclip -o -selection clipboard | sed 's/^ *//; s/ *$//'
}
# The window that has the focus (a dialog just opened).
active() { sleep 1; xdotool getactivewindow; }
# The right answer of a single-gap item by its prompt.
answer_of() { awk -F'\t' -v p="$1" '$1 == p { print $2; exit }' "content/banks/$2.tsv"; }
# A whole-text gap's form for a person (column of the story's or paragraph's table).
form_of() { awk -F'\t' -v g="$2" -v c="$3" 'NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i }
  $1 == g { print $col[c]; exit }' "$1"; }
fill_gap() { xdotool key ctrl+a; type_keys "$1"; xdotool key Return; sleep 0.3; }
# A wrong answer is met by a message box; its OK takes the learner back to the hint.
wrong() { fill_gap "$1"; sleep 0.5; xdotool key Return; sleep 0.5; }

# Some practice from the days before, so that My progress has something to show.
mkdir -p "$XDG_DATA_HOME/Lurdo!"
{
  printf 'lurdo-progress 2\n'
  runs=0
  for spec in "1a 16 14,15,16,16 20" "1b 16 10,13 22" "1c 16 12 23" "3 23 17,20 21" \
    "4 17 9,11,12,13,15,17 24" "6 22 15 24"; do
    read -r ex total shares day <<<"$spec"
    IFS=, read -r -a firsts <<<"$shares"
    for n in "${!firsts[@]}"; do
      # One run a day, the last on that day.
      runs=$((runs + 1)); first=${firsts[n]}; date=2026-12-$((day - ${#firsts[@]} + n + 1))
      printf 'run\t%016x\t%s\t0\t-\t%sT10:00:00Z\t%sT10:04:30Z\t%s\t%s\t%s\t%s\tfinished\n' \
        "$runs" "$ex" "$date" "$date" "$first" "$total" "$first" "$((total - first + 1))"
    done
  done
  printf 'item\t1a\t1a:szomszédnál\t4\t2\t2026-12-20T09:04:30Z\t1\tVowelHarmony\t3\tAccents\t2\n'
  printf 'item\t1a\t1a:mérnöknél\t4\t3\t2026-12-20T09:04:30Z\t0\tAccents\t5\n'
  printf 'item\t1b\t1b:lifthez\t2\t0\t2026-12-20T09:04:30Z\t0\tVowelHarmony\t2\tMissingLetter\t1\n'
  printf 'item\t4\t4:Pestről\t6\t4\t2026-12-24T13:04:30Z\t0\tWrongCase\t4\tAccents\t3\n'
  printf 'item\t3\t3:6:0\t2\t1\t2026-12-21T10:04:30Z\t0\tCapitals\t2\n'
  printf 'end\t5\t%s\n' "$runs"
} >"$XDG_DATA_HOME/Lurdo!/progress.txt"

./build/lurdo >/dev/null 2>&1 & app=$!
sleep 3
menu=$(window "7. lecke$")
xdotool key alt+h a
shot about "$(active)"
xdotool key Return; sleep 0.5
xdotool key alt+o
shot main_menu "$menu" frame
xdotool key Escape Escape; sleep 0.3
xdotool key alt+p m
shot progress "$(active)"
xdotool key Escape; sleep 0.5

# Exercise 1a: a wrong case with the wrong harmony gives a hint of two sentences.
xdotool key alt+a
ex=$(window "lecke: 1/a")
xdotool key alt+s; sleep 0.5
# Until the run ends (missed items come back at its end) and the results open.
for i in $(seq 40); do
  [ "$(xdotool getactivewindow)" = "$ex" ] || break
  prompt=$(focused_text)
  answer=$(answer_of "$prompt" ex1a)
  case $i in
    2)
      if [ "${answer%nál}" != "$answer" ]; then wrong "${prompt}nek"; else wrong "${prompt}nak"; fi
      shot single_gap "$ex" frame
      xdotool key alt+w
      shot grammar_notes "$(active)" frame
      xdotool key Escape; sleep 0.5 ;;
    5) wrong "$(printf '%s' "$answer" | sed 's/á/a/g; s/é/e/g; s/[óő]/o/g; s/ö/o/g')" ;;
    9) wrong "${answer%?}" ;;
  esac
  fill_gap "$answer"
  sleep 0.3
done
# The message that the exercise is done comes first, then the results.
sleep 0.5; xdotool key Return
shot results "$(active)"
xdotool key Escape; sleep 0.5

# Exercise 5: the verb left in the singular where the subject is plural.
# The exercise's own sentences (rows first to last of the bank), not its Plus variant's.
read -r first last < <(awk -F'\t' '$1 == 5 { print $5, $6 }' content/exercises/sentence_list.tsv)
xdotool key alt+5
ex=$(window "lecke: 5")
xdotool key alt+s; sleep 0.5
for i in $(seq 12); do
  verb=$(focused_text)
  case $verb in
    játszik | beszélget | dolgozik)
      wrong "$verb"
      shot sentence_list "$ex"
      break ;;
  esac
  fill_gap "$(awk -F'\t' -v v="$verb" -v a="$first" -v z="$last" \
    'NR - 2 >= a && NR - 2 <= z && $2 == v { print $4; exit }' content/banks/ex4_5.tsv)"
done

# Exercise 3: a gap with the wrong case and harmony, then the form of another person.
story=content/story/ex3_story.tsv
xdotool key alt+3
ex=$(window "lecke: 3")
xdotool key alt+s; sleep 0.8
for gap in 0 1 2 3; do fill_gap "$(form_of $story $gap Laci)"; done
wrong "a megállóbe"
shot picture_story_key "$ex"
for gap in 4 5; do fill_gap "$(form_of $story $gap Laci)"; done
wrong "$(form_of $story 6 te)"
shot picture_story "$ex"

# Exercise 6: the form of another person, then Readable done gaps.
paragraph=content/paragraph/ex6_paragraph.tsv
xdotool key alt+6
ex=$(window "lecke: 6")
xdotool key alt+s; sleep 0.8
for gap in 0 1 2 3; do fill_gap "$(form_of $paragraph $gap Anna)"; done
wrong "$(form_of $paragraph 4 te)"
shot paragraph "$ex"
for gap in 4 5 6 7 8; do fill_gap "$(form_of $paragraph $gap Anna)"; done
xdotool key alt+o d; sleep 0.5
shot paragraph_readable "$ex"
