#!/usr/bin/env bash
# punchcheck-batch as the user runs it, against the bare reader, in
# alternating rounds so that other work on the machine falls on both alike:
#   bench/batch_whole.sh BUILD [ROWS] [ROUNDS]
# Prints the medians, their ratio (target: 3.0 or less with the face check
# and the perimeter list, and under --code en1992), each output format
# against CSV, the peak memory
# of a schedule with no rows (target: under 8 MiB), report pages a second
# into one PDF (target: 1,800) and --design on 1,000 rows (target: 1 s).
set -euo pipefail
build=$1 rows=${2:-1000000} rounds=${3:-7}
batch=$build/batch/punchcheck-batch bare=$build/bench/bare_reader
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_schedule" "$rows" > "$work/schedule.csv"
"$build/bench/make_schedule" 0 > "$work/norows.csv"
"$build/bench/make_schedule" 2000 > "$work/pages.csv"
"$build/bench/make_schedule" 1000 > "$work/design.csv"

. "$(dirname "${BASH_SOURCE[0]}")/timing.sh"

for ((i = 0; i < rounds; i++)); do
  seconds "$bare" "$work/schedule.csv" >> "$work/bare"
  for format in csv table json; do
    seconds "$batch" --quiet --format "$format" "$work/schedule.csv" >> "$work/$format"
  done
  seconds "$batch" --quiet --format csv --code en1992 "$work/schedule.csv" >> "$work/en1992"
  seconds "$batch" --quiet --format csv --pdf "$work/pages.pdf" "$work/pages.csv" >> "$work/pdf"
  seconds "$batch" --quiet --format csv --design "$work/design.csv" >> "$work/design"
done
bare_s=$(median < "$work/bare")
csv_s=$(median < "$work/csv")
echo "bare reader, $rows rows: $bare_s s (median of $rounds)"
for format in csv table json; do
  s=$(median < "$work/$format")
  echo "punchcheck-batch --format $format, $rows rows: $s s," \
    "$(awk -v a="$s" -v b="$bare_s" 'BEGIN { printf "%.2f", a / b }') x the bare reader," \
    "$(awk -v a="$s" -v b="$csv_s" 'BEGIN { printf "%.2f", a / b }') x CSV"
done
s=$(median < "$work/en1992")
echo "punchcheck-batch --format csv --code en1992, $rows rows: $s s," \
  "$(awk -v a="$s" -v b="$bare_s" 'BEGIN { printf "%.2f", a / b }') x the bare reader," \
  "$(awk -v a="$s" -v b="$csv_s" 'BEGIN { printf "%.2f", a / b }') x BS 8110's CSV"
/usr/bin/time -f "%M" -o "$work/peak" "$batch" --quiet "$work/norows.csv" > /dev/null 2>&1 || true
echo "punchcheck-batch, a schedule with no rows: peak $(tail -n 1 "$work/peak") KiB"
pdf_s=$(median < "$work/pdf")
echo "punchcheck-batch --pdf, 2000 pages: $pdf_s s," \
  "$(awk -v s="$pdf_s" 'BEGIN { printf "%.0f", 2000 / s }') pages/s (whole process)"
echo "punchcheck-batch --design, 1000 rows: $(median < "$work/design") s (whole process)"
