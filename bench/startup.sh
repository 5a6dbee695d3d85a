#!/usr/bin/env bash
# Start-up of the real program against the toolkit's floor, in alternating
# pairs on one virtual X server: the time from launch to the first painted
# frame of the shown window (both programs end themselves right after it,
# through PUNCHCHECK_QUIT_AFTER_FIRST_PAINT), and the peak memory of each run.
# Each pair gives one ratio; the min, median and max of those ratios are
# printed, so that a change of a few per cent shows above the noise.
#   bench/startup.sh PUNCHCHECK FLOOR_WINDOW [PAIRS]
set -euo pipefail
program=$1 floor=$2 pairs=${3:-21}

if [ -z "${PUNCHCHECK_UNDER_XVFB:-}" ]; then
  export PUNCHCHECK_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
export PUNCHCHECK_QUIT_AFTER_FIRST_PAINT=1

# One run: microseconds from launch to exit, then peak KiB.
measure() {
  local log start end
  log=$(mktemp)
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$log" "$1" > /dev/null 2>&1
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) $(cat "$log")"
  rm -f "$log"
}

stats() { sort -g | awk '{ a[NR] = $1 } END { m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2; printf "min %s, median %s, max %s", a[1], m, a[NR] }'; }

pairs_file=$(mktemp)
trap 'rm -f "$pairs_file"' EXIT
measure "$program" > /dev/null   # warm the caches for both
measure "$floor" > /dev/null
for _ in $(seq 1 "$pairs"); do
  read -r p_us p_kb < <(measure "$program")
  read -r f_us f_kb < <(measure "$floor")
  echo "$p_us $f_us $p_kb $f_kb" >> "$pairs_file"
done

echo "launch to first paint, $pairs alternating pairs:"
echo "  PunchCheck ms: $(awk '{ print $1 / 1000 }' "$pairs_file" | stats)"
echo "  floor ms:      $(awk '{ print $2 / 1000 }' "$pairs_file" | stats)"
echo "  ratio per pair: $(awk '{ printf "%.3f\n", $1 / $2 }' "$pairs_file" | stats)"
echo "peak memory KiB: PunchCheck $(awk '{ print $3 }' "$pairs_file" | stats); floor $(awk '{ print $4 }' "$pairs_file" | stats)"
echo "  ratio per pair: $(awk '{ printf "%.3f\n", $3 / $4 }' "$pairs_file" | stats)"
