#!/usr/bin/env bash
# The Units menu on the real window under a virtual X server, typed into as
# the user types: "209mm" in d reads as 20.9 cm; "kN and mm" and "kip and
# inch" relabel every unit beside the boxes and convert the boxes; "500 kx"
# in Q is refused with its message box, answered as the user answers it;
# the choice is kept in the settings for the next run. The boxes' texts are
# read through the clipboard (Ctrl+C), the labels by the text drawn in them.
#   real_window_units.sh PUNCHCHECK WINDOW_GRAB CLIPBOARD_TEXT FOLDER
set -euo pipefail
program=$1 grab=$2 clip=$3 folder=$4
mkdir -p "$folder"

source "$(dirname "$0")/window_under_xvfb.sh"
# Settings of this run's own, never the user's, and empty: a first run.
export XDG_CONFIG_HOME="$folder/config"
rm -rf "$XDG_CONFIG_HOME"
settings="$XDG_CONFIG_HOME/PunchCheck/PunchCheck.conf"

fail() { echo "FAIL: $1"; exit 1; }
focus() { xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"; }
# type_into KEY TEXT: TEXT over what the box holds, found by its label's access key.
type_into() {
  xdotool key --window "$window" --clearmodifiers "alt+$1" ctrl+a
  xdotool type --window "$window" --delay 30 "$2"
}
# box_text KEY: the text of that box, copied to the clipboard.
box_text() {
  xdotool key --window "$window" --clearmodifiers "alt+$1" ctrl+a ctrl+c
  sleep 0.3
  "$clip"
}
expect_box() {
  local shown
  shown=$(box_text "$1")
  [ "$shown" = "$2" ] || fail "the box of Alt+$1 shows \"$shown\" $3, not \"$2\""
}
calc() { xdotool key --window "$window" --clearmodifiers alt+c; sleep 0.7; }
# choose_units DOWNS: the Units menu's item DOWNS below its first.
choose_units() {
  xdotool key --window "$window" --clearmodifiers alt+t
  sleep 0.3
  local keys=()
  for _ in $(seq 1 "$1"); do keys+=(Down); done
  xdotool key --window "$window" "${keys[@]}" Return
  sleep 0.7
}

# The unit labels, as "NAME X Y WIDTH" in the window's pixels (twips over
# 15, below the menu bar's 20 pixels): the inputs' of Fy, Fcu, W and Q,
# then of d, As, a and b, then the results' of Qnet, P, V and Vc. Each is
# 16 pixels high.
labels=(
  "Fy 110 208 40" "Fcu 110 234 40" "W 110 263 40" "Q 110 290 40"
  "d 244 206 34" "As 244 234 34" "a 244 263 34" "b 244 293 34"
  "Qnet 116 42 40" "P 116 68 40" "V 230 42 34" "Vc 230 68 34"
)
# The dark pixels drawn in each label, in the order above.
label_pixels() {
  local counts=() name x y w count
  for entry in "${labels[@]}"; do
    read -r name x y w <<<"$entry"
    count=$("$grab" "$window" "$folder/part.png" "$x" "$y" "$w" 16)
    [[ $count =~ ^[0-9]+$ ]] || fail "$grab gave no count for the label of $name (it printed \"$count\")"
    counts+=("$count")
  done
  rm -f "$folder/part.png"
  echo "${counts[*]}"
}
# changed BEFORE AFTER WHICH...: each label named (by its place, from 0)
# shows other text after than before; the others the same.
compare_labels() {
  local -a before after
  read -ra before <<<"$1"
  read -ra after <<<"$2"
  local changes=" $3 " i name
  for i in "${!labels[@]}"; do
    name=${labels[$i]%% *}
    if [[ $changes == *" $name "* ]]; then
      [ "${before[$i]}" -ne "${after[$i]}" ] || fail "the unit label of $name did not change ($4)"
    else
      [ "${before[$i]}" -eq "${after[$i]}" ] || fail "the unit label of $name changed ($4)"
    fi
  done
}

start_window "$program"
sleep 1
focus
[ "$(label_pixels | wc -w)" -eq "${#labels[@]}" ] || fail "not every unit label was counted"
tons=$(label_pixels)
"$grab" "$window" "$folder/tons-and-cm.png"
for n in $tons; do [ "$n" -gt 0 ] || fail "a unit label is empty, or not where it is looked for: $tons"; done

# A number with its unit: 209 mm in a box of cm.
type_into d 209mm
calc
expect_box d "20.90" "after 209mm under Tons and cm"

# kN and mm: the stresses keep N/mm2, every other unit changes.
choose_units 1
kilonewtons=$(label_pixels)
"$grab" "$window" "$folder/kn-and-mm.png"
"$grab" "$window" "$folder/tons-and-cm.png"
compare_labels "$tons" "$kilonewtons" "W Q d As a b Qnet" "kN and mm"
expect_box d "209.00" "in kN and mm"
expect_box q "100.00" "in kN and mm (10 tons)"
expect_box s "500.00" "in kN and mm (5 cm2/m)"
grep -qx 'units=kN-mm' "$settings" || fail "the settings do not keep kN and mm: $(cat "$settings" 2>&1)"

# kip and inch: every unit changes, P's mm too.
choose_units 2
kips=$(label_pixels)
"$grab" "$window" "$folder/kip-and-inch.png"
compare_labels "$tons" "$kips" "Fy Fcu W Q d As a b Qnet P V Vc" "kip and inch"
expect_box d "8.23" "in kip and inch (209 mm)"
expect_box s "0.236" "in kip and inch (5 cm2/m)"

# A word that is no force: the check stops with the real message box,
# answered as the user answers it; Q keeps what was typed. (Qt copies a
# message box's text only on Windows: the message itself is read from a
# real box in tst_units_menu.)
choose_units 1
type_into q "500 kx"
calc
timeout 10 xdotool search --sync --onlyvisible --name '^Attention' >/dev/null || fail "no message box for \"500 kx\""
sleep 0.3
xdotool key Return
sleep 0.3
if xdotool search --onlyvisible --name '^Attention' >/dev/null; then fail "the message box stayed after Return"; fi
focus
expect_box q "500 kx" "after its refusal"
echo "refused: 500 kx in Q, with a message box"

# The next run starts in the units chosen last: its labels are kN and mm's.
kill "$pid"
wait "$pid" 2>/dev/null || true
trap - EXIT
start_window "$program"
sleep 1
focus
again=$(label_pixels)
[ "$again" = "$kilonewtons" ] || fail "the next run's unit labels ($again) are not kN and mm's ($kilonewtons)"
expect_box d "170.00" "at the start of the next run in kN and mm"

end_window
echo "PASS: the Units menu relabels, converts, refuses and is kept"
