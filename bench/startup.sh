#!/usr/bin/env bash
# Start-up of the real program against the toolkit's floor, alternating in
# one run on one virtual X server: the time from launch until its window
# is up and Alt+E has ended it, and the peak memory of each run.
#   bench/startup.sh PUNCHCHECK FLOOR_WINDOW [RUNS]
set -euo pipefail
program=$1 floor=$2 runs=${3:-15}

if [ -z "${PUNCHCHECK_UNDER_XVFB:-}" ]; then
  export PUNCHCHECK_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb

# One run: milliseconds from launch to exit, then peak KiB.
measure() {
  local binary=$1 title=$2 log
  log=$(mktemp)
  local start end window
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$log" "$binary" &
  local pid=$!
  local tries=0
  until window=$(xdotool search --onlyvisible --name "^$title" 2>/dev/null | head -n 1) && [ -n "$window" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 5000 ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "no window titled '$title' came up" >&2
      kill "$pid" 2>/dev/null || true
      exit 1
    fi
  done
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" --clearmodifiers alt+e
  wait "$pid"
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000000 )) $(cat "$log")"
  rm -f "$log"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

: > /tmp/startup-program.txt
: > /tmp/startup-floor.txt
measure "$program" "Check of punching shear" > /dev/null   # warm the caches for both
measure "$floor" "Floor window" > /dev/null
for _ in $(seq 1 "$runs"); do
  measure "$program" "Check of punching shear" >> /tmp/startup-program.txt
  measure "$floor" "Floor window" >> /tmp/startup-floor.txt
done

p_ms=$(cut -d' ' -f1 /tmp/startup-program.txt | median)
f_ms=$(cut -d' ' -f1 /tmp/startup-floor.txt | median)
p_kb=$(cut -d' ' -f2 /tmp/startup-program.txt | median)
f_kb=$(cut -d' ' -f2 /tmp/startup-floor.txt | median)
echo "start-up to exit, median of $runs: PunchCheck $p_ms ms, floor $f_ms ms, ratio $(awk "BEGIN { printf \"%.2f\", $p_ms / $f_ms }")"
echo "peak memory, median of $runs: PunchCheck $p_kb KiB, floor $f_kb KiB, ratio $(awk "BEGIN { printf \"%.2f\", $p_kb / $f_kb }")"
