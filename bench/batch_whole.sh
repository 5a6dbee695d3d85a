#!/usr/bin/env bash
# punchcheck-batch as the user runs it, side by side in one run with the
# bare reader (bench/bare_reader.cpp) and, for the pages and --design, with
# a build from before, in alternating rounds so that other work on the
# machine falls on each alike:
#   bench/batch_whole.sh BUILD BEFORE [ROWS] [ROUNDS]
# Prints the min, median and max of each round's ratios: CSV's wall and
# processor time over the bare reader's, JSON and the table over CSV,
# --design on 1,000 rows and --pdf of 1,000 columns over BEFORE's; then
# the peak memory of ten times ROWS over that of ROWS.
set -euo pipefail
build=$1 before=$2 rows=${3:-1000000} rounds=${4:-7}
batch=$build/batch/punchcheck-batch old=$before/batch/punchcheck-batch
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_schedule" "$rows" > "$work/schedule.csv"
"$build/bench/make_schedule" 1000 > "$work/thousand.csv"

# Wall and processor seconds of one run, its output thrown away.
run() {
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" > /dev/null 2>&1 || true
  tail -n 1 "$work/time" | awk '{ printf "%s %.3f\n", $1, $2 + $3 }'
}
ratio() { paste -d ' ' "$work/$1" "$work/$2" | awk -v c="$3" '{ print $c / $(c + 2) }'; }
stats() { sort -g | awk '{ v[NR] = $1 } END { printf "min %.2f, median %.2f, max %.2f\n", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

for ((i = 0; i < rounds; i++)); do
  run "$build/bench/bare_reader" "$work/schedule.csv" >> "$work/bare"
  for format in csv table json; do
    run "$batch" --quiet --format "$format" "$work/schedule.csv" >> "$work/$format"
  done
  run "$batch" --quiet --format csv --design "$work/thousand.csv" >> "$work/design"
  run "$old" --quiet --format csv --design "$work/thousand.csv" >> "$work/design-before"
  run "$batch" --quiet --format csv --pdf "$work/new.pdf" "$work/thousand.csv" >> "$work/pdf"
  run "$old" --quiet --format csv --pdf "$work/old.pdf" "$work/thousand.csv" >> "$work/pdf-before"
done
echo "CSV, $rows rows, over the bare reader: wall $(ratio csv bare 1 | stats)"
echo "CSV, $rows rows, over the bare reader: processor $(ratio csv bare 2 | stats)"
echo "JSON over CSV: wall $(ratio json csv 1 | stats)"
echo "table over CSV: wall $(ratio table csv 1 | stats)"
echo "--design, 1,000 rows, over $before: wall $(ratio design design-before 1 | stats)"
echo "--pdf, 1,000 columns, over $before: wall $(ratio pdf pdf-before 1 | stats)"
echo "bare reader: median $(cut -d ' ' -f 1 "$work/bare" | stats | sed 's/.*median \([^,]*\),.*/\1/') s; CSV: median $(cut -d ' ' -f 1 "$work/csv" | stats | sed 's/.*median \([^,]*\),.*/\1/') s"

# Memory: the peak of ten times the rows over the peak of the rows.
"$build/bench/make_schedule" $((rows * 10)) > "$work/ten.csv"
for ((i = 0; i < 3; i++)); do
  for n in schedule ten; do
    /usr/bin/time -f "%M" -o "$work/peak" "$batch" --quiet --format csv "$work/$n.csv" > /dev/null 2>&1 || true
    tail -n 1 "$work/peak" >> "$work/peak-$n"
  done
done
paste -d ' ' "$work/peak-ten" "$work/peak-schedule" | awk '{ print $1 / $2 }' > "$work/peaks"
echo "peak memory, $((rows * 10)) rows over $rows: $(stats < "$work/peaks") ($(sort -g "$work/peak-schedule" | tail -n 1) KiB for $rows rows)"
