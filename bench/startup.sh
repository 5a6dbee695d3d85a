#!/usr/bin/env bash
# Start-up of the real program against the toolkit's floor, in alternating
# pairs on one virtual X server, as the user waits for it: from launch to
# the first painted frame of the window, seen from outside the program by
# bench/first_frame (the first X Damage report after the window is mapped),
# and the peak memory of each run up to its settled window. Neither program
# is told it is timed. Each pair gives one ratio; the min, median and max of
# those ratios are printed, so that a change of a few per cent shows above
# the noise.
#   bench/startup.sh FIRST_FRAME PUNCHCHECK FLOOR_WINDOW [PAIRS]
set -euo pipefail
watch=$1 program=$2 floor=$3 pairs=${4:-21}

if [ -z "${PUNCHCHECK_UNDER_XVFB:-}" ]; then
  export PUNCHCHECK_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime

stats() { sort -g | awk '{ a[NR] = $1 } END { m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2; printf "min %s, median %s, max %s", a[1], m, a[NR] }'; }

pairs_file=$(mktemp)
trap 'rm -rf "$pairs_file" "$runtime"' EXIT
"$watch" "$program" > /dev/null   # warm the caches for both
"$watch" "$floor" > /dev/null
for _ in $(seq 1 "$pairs"); do
  read -r p_us p_kb < <("$watch" "$program")
  read -r f_us f_kb < <("$watch" "$floor")
  echo "$p_us $f_us $p_kb $f_kb" >> "$pairs_file"
done

echo "launch to first painted frame, $pairs alternating pairs:"
echo "  PunchCheck ms: $(awk '{ print $1 / 1000 }' "$pairs_file" | stats)"
echo "  floor ms:      $(awk '{ print $2 / 1000 }' "$pairs_file" | stats)"
echo "  ratio per pair: $(awk '{ printf "%.3f\n", $1 / $2 }' "$pairs_file" | stats)"
echo "peak memory KiB: PunchCheck $(awk '{ print $3 }' "$pairs_file" | stats); floor $(awk '{ print $4 }' "$pairs_file" | stats)"
echo "  ratio per pair: $(awk '{ printf "%.3f\n", $3 / $4 }' "$pairs_file" | stats)"
