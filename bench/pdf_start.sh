#!/usr/bin/env bash
# What --pdf costs over the same run without pages, for a schedule of one
# row: the start of the page program, its fonts and the one page. Each
# round runs, for every build in turn, the batch without pages and then
# with --pdf; each such pair gives one difference. Prints the min, median
# and max of the differences, and of the runs, for each build. The same
# rounds run the toolkit's floor, from the last build's bench/floor_pdf: a
# bare Qt program that only loads Qt's painting, and one that writes a page
# of two lines in the report's two faces; each is set against that round's
# run without pages of the last build.
#   bench/pdf_start.sh ROUNDS BUILD...
set -euo pipefail
rounds=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1/bench/make_schedule" 1 > "$work/one.csv"

. "$(dirname "${BASH_SOURCE[0]}")/timing.sh"
stats() { sort -g | awk '{ v[NR] = $1 } END { printf "min %.1f, median %.1f, max %.1f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

for build in "$@"; do  # once each, for the caches
  millis "$build/batch/punchcheck-batch" --quiet --format csv --pdf "$work/one.pdf" "$work/one.csv" > /dev/null
done
floor="${!#}/bench/floor_pdf"
for ((i = 0; i < rounds; i++)); do
  n=0
  for build in "$@"; do
    n=$((n + 1))
    plain=$(millis "$build/batch/punchcheck-batch" --quiet --format csv "$work/one.csv")
    pages=$(millis "$build/batch/punchcheck-batch" --quiet --format csv --pdf "$work/one.pdf" "$work/one.csv")
    echo "$plain $pages" >> "$work/build$n"
  done
  if [ -x "$floor" ]; then
    loaded=$(millis "$floor" --loaded)
    page=$(millis "$floor" "$work/floor.pdf")
    echo "$plain $loaded $page" >> "$work/floor"
  fi
done
n=0
for build in "$@"; do
  n=$((n + 1))
  echo "$build, one row, $rounds rounds:"
  echo "  without pages, ms: $(awk '{ print $1 }' "$work/build$n" | stats)"
  echo "  --pdf, ms:         $(awk '{ print $2 }' "$work/build$n" | stats)"
  echo "  --pdf over the run without pages, per pair, ms: $(awk '{ print $2 - $1 }' "$work/build$n" | stats)"
done
if [ -s "$work/floor" ]; then
  echo "the toolkit's floor ($floor), $rounds rounds:"
  echo "  Qt's painting loaded, nothing done, over the run without pages, ms: $(awk '{ print $2 - $1 }' "$work/floor" | stats)"
  echo "  a bare Qt page of two lines, over the run without pages, ms:        $(awk '{ print $3 - $1 }' "$work/floor" | stats)"
fi
