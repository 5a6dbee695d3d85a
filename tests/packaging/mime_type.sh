#!/usr/bin/env bash
# Builds a MIME database from the package's MIME type alone, as the
# desktop's shared-mime-info does on installation, and checks what it says
# about a saved check: its glob, its parent type, and no complaint.
#   mime_type.sh PUNCHCHECK_MIME.xml
set -euo pipefail
xml=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
db=$data/mime
mkdir -p "$db/packages"
cp "$xml" "$db/packages/punchcheck.xml"
complaints=$(XDG_DATA_HOME=$data update-mime-database "$db" 2>&1)
[ -z "$complaints" ] || { echo "FAIL: update-mime-database: $complaints"; exit 1; }
grep -qx 'application/x-punchcheck:\*\.punchcheck' <(cut -d: -f2,3 "$db/globs2") ||
  { echo "FAIL: *.punchcheck is not application/x-punchcheck:"; cat "$db/globs2"; exit 1; }
grep -qx 'application/x-punchcheck application/json' "$db/subclasses" ||
  { echo "FAIL: application/x-punchcheck is not a kind of application/json:"; cat "$db/subclasses"; exit 1; }
echo "PASS: *.punchcheck is application/x-punchcheck, a kind of application/json"
