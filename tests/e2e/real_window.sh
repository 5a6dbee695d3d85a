#!/usr/bin/env bash
# Starts the real program on a virtual X server, waits for its window by
# its caption, keeps a screenshot, and ends it with Alt+E: the program must
# exit on its own, with status 0.
#   real_window.sh PUNCHCHECK WINDOW_GRAB SCREENSHOT.png
set -euo pipefail
program=$1 grab=$2 shot=$3
mkdir -p "$(dirname "$shot")"

source "$(dirname "$0")/window_under_xvfb.sh"
start_window "$program"
# Let the first check fill the boxes before the picture is taken.
sleep 1
# Qt's print support and libcups come with the first print, not with the window.
if grep -E 'libQt6PrintSupport|libcups|punchcheck-print' "/proc/$pid/maps"; then
  echo "FAIL: the window loaded its print support before anything was printed"; exit 1
fi
"$grab" "$window" "$shot"
echo "screenshot: $shot"

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

# The dark pixels in a rectangle of the window (X Y WIDTH HEIGHT), as the
# helper counts them; a helper that counts nothing stops the test, so that
# no comparison below is made on empty counts.
dark() {
  local count
  count=$("$grab" "$window" "$shot.part.png" "$@")
  [[ $count =~ ^[0-9]+$ ]] || { echo "FAIL: $grab gave no count of dark pixels (it printed \"$count\")" >&2; exit 1; }
  echo "$count"
}

# The further checks, right of the 349 pixels of the window's own layout:
# the text drawn there after the first check, after an edit (the same Q
# typed again: the verdict and the checks go), and after "&Calc" again.
further() { sleep 0.5; dark 352 30 440 330; }
checked=$(further)
xdotool key --window "$window" --clearmodifiers alt+q ctrl+a
xdotool type --window "$window" --delay 50 "10.00"
edited=$(further)
xdotool key --window "$window" --clearmodifiers alt+c
again=$(further)
rm -f "$shot.part.png"
echo "dark pixels in the further checks: $checked after the check, $edited after an edit, $again after Calc"
[ "$edited" -lt "$checked" ] || { echo "FAIL: the further checks stayed after an edit"; exit 1; }
[ "$again" -eq "$checked" ] || { echo "FAIL: Calc did not show the further checks again as they were"; exit 1; }

# The Code menu: EN 1992-1-1 relabels the result boxes and fills them anew;
# BS 8110 again brings back the labels and values as they were.
results() { sleep 0.5; dark 0 20 349 70; }
bs=$(results)
xdotool key --window "$window" --clearmodifiers alt+o
sleep 0.3
xdotool key --window "$window" Down Return
en=$(results)
xdotool key --window "$window" --clearmodifiers alt+o
sleep 0.3
xdotool key --window "$window" Return
back=$(results)
rm -f "$shot.part.png"
echo "dark pixels in the results: $bs under BS 8110, $en under EN 1992-1-1, $back under BS 8110 again"
[ "$en" -ne "$bs" ] || { echo "FAIL: the results looked the same under EN 1992-1-1"; exit 1; }
[ "$back" -eq "$bs" ] || { echo "FAIL: BS 8110 again did not bring the results back"; exit 1; }

end_window
echo "PASS: the window came up and Alt+E ended the program"
