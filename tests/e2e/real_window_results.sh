#!/usr/bin/env bash
# The real window's result boxes on a virtual X server, typed into as the
# user types: "&Calc" twice on inputs with three decimals shows the same
# window both times, and a check that stops empties every result box but
# the new perimeter's, and that one too where EN 1992-1-1 gives none.
#   real_window_results.sh PUNCHCHECK WINDOW_GRAB FOLDER
set -euo pipefail
program=$1 grab=$2 folder=$3
mkdir -p "$folder"

source "$(dirname "$0")/window_under_xvfb.sh"
start_window "$program"
# Let the first check fill the boxes.
sleep 1
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

fail() { echo "FAIL: $1"; exit 1; }
# type_into KEY TEXT: TEXT over what the box holds, found by its label's access key.
type_into() {
  xdotool key --window "$window" --clearmodifiers "alt+$1" ctrl+a
  xdotool type --window "$window" --delay 30 "$2"
}
# Answers the stop's message box once it is up.
answer() {
  timeout 10 xdotool search --sync --onlyvisible --name '^Attention' >/dev/null || fail "no message box for the stop"
  sleep 0.3
  xdotool key Return
  sleep 0.3
  xdotool windowfocus --sync "$window"
}
# The dark pixels inside the result boxes Qnet, P, V and Vc: text drawn
# there. Each box is 50 x 20 pixels, Qnet and V at 17 pixels from the top
# of the form, P and Vc at 45, Qnet and P at 61 from its left and V and Vc
# at 174; the form stands below the 20 pixels of the menu bar. 3 pixels
# of each side are left for the box's frame.
results() {
  sleep 0.5
  local counts=()
  for box in "64 40" "64 68" "177 40" "177 68"; do
    # shellcheck disable=SC2086
    counts+=("$("$grab" "$window" "$folder/part.png" $box 44 14)")
  done
  echo "${counts[*]}"
}

# Checked as typed, this column is NOT OK with V 0.55, and OK with V 0.54
# at the next "&Calc" of the 32.97 and 17.46 that its boxes then show. The
# focus goes on to "&Calc" (after b in the tab order), so that no text
# cursor blinks in the pictures.
type_into q 32.975
type_into d 17.456
xdotool key --window "$window" --clearmodifiers alt+b Tab
xdotool key --window "$window" --clearmodifiers alt+c
sleep 0.7
"$grab" "$window" "$folder/first-calc.png"
xdotool key --window "$window" --clearmodifiers alt+c
sleep 0.7
"$grab" "$window" "$folder/second-calc.png"
cmp -s "$folder/first-calc.png" "$folder/second-calc.png" ||
  fail "a second Calc changed the window (see $folder/first-calc.png and second-calc.png)"
echo "a second Calc on Q = 32.975 and d = 17.456 changed nothing"

read -r qnet p v vc <<<"$(results)"
echo "dark pixels in Qnet, P, V and Vc with a verdict: $qnet $p $v $vc"
for n in $qnet $p $v $vc; do [ "$n" -gt 0 ] || fail "a result box is empty, or not where it is looked for"; done

# A zero steel area: the new perimeter, and none of the old results.
type_into s 0
xdotool key --window "$window" --clearmodifiers alt+c
answer
read -r qnet p v vc <<<"$(results)"
echo "after the zero stop under BS 8110: $qnet $p $v $vc"
[ "$p" -gt 0 ] || fail "the zero stop emptied the perimeter's box"
[ "$qnet" -eq 0 ] && [ "$v" -eq 0 ] && [ "$vc" -eq 0 ] || fail "results stayed beside the zero stop"

# EN 1992-1-1 from the Code menu checks the column again; four steps on
# the case selector's lower arrow give case 5, an opening, for which its
# rules give no control perimeter.
type_into s 5
xdotool key --window "$window" --clearmodifiers alt+o
sleep 0.3
xdotool key --window "$window" Down Return
read -r qnet p v vc <<<"$(results)"
echo "under EN 1992-1-1: $qnet $p $v $vc"
for n in $qnet $p $v $vc; do [ "$n" -gt 0 ] || fail "a result box is empty under EN 1992-1-1"; done
for _ in 1 2 3 4; do
  # The selector's lower arrow: the bar is 10 x 27 pixels at 327, 261 in the form.
  xdotool mousemove --window "$window" 332 304 click 1
  sleep 0.3
done
answer
read -r qnet p v vc <<<"$(results)"
echo "after case 5 under EN 1992-1-1: $qnet $p $v $vc"
[ "$qnet" -eq 0 ] && [ "$p" -eq 0 ] && [ "$v" -eq 0 ] && [ "$vc" -eq 0 ] ||
  fail "a result box kept a value beside a case EN 1992-1-1 does not cover"
rm -f "$folder/part.png"

end_window
echo "PASS: a second Calc changed nothing, and each stop emptied the result boxes"
