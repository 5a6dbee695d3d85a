#!/usr/bin/env bash
# punchcheck-batch of two or more builds side by side, against the bare
# reader, in alternating rounds so that other work on the machine falls on
# each alike: a change measured against the build before it.
#   bench/batch_builds.sh ROWS ROUNDS "FORMATS" BUILD...
# e.g. bench/batch_builds.sh 1000000 9 "csv json design" build/before build/after
# Prints each build's median and its ratio to the bare reader's, format by
# format; the schedule and the bare reader are the first build's. "design"
# is --format csv --design on 1,000 rows (target: 1 s), timed alone.
set -euo pipefail
rows=$1 rounds=$2 formats=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1/bench/make_schedule" "$rows" > "$work/schedule.csv"
"$1/bench/make_schedule" 1000 > "$work/design.csv"

. "$(dirname "${BASH_SOURCE[0]}")/timing.sh"

for ((i = 0; i < rounds; i++)); do
  seconds "$1/bench/bare_reader" "$work/schedule.csv" >> "$work/bare"
  for format in $formats; do
    n=0
    for build in "$@"; do
      n=$((n + 1))
      if [ "$format" = design ]; then
        seconds "$build/batch/punchcheck-batch" --quiet --format csv --design "$work/design.csv" >> "$work/$n-$format"
      else
        seconds "$build/batch/punchcheck-batch" --quiet --format "$format" "$work/schedule.csv" >> "$work/$n-$format"
      fi
    done
  done
done
bare_s=$(median < "$work/bare")
echo "bare reader, $rows rows: $bare_s s (median of $rounds)"
for format in $formats; do
  n=0
  for build in "$@"; do
    n=$((n + 1))
    s=$(median < "$work/$n-$format")
    if [ "$format" = design ]; then
      echo "$build --design, 1000 rows: $s s (whole process)"
    else
      echo "$build --format $format: $s s, $(awk -v a="$s" -v b="$bare_s" 'BEGIN { printf "%.2f", a / b }') x the bare reader"
    fi
  done
done
