#!/usr/bin/env bash
# Builds the Debian package in its own release build folder and runs lintian
# on it: no error, no warning, pedantic tags included.
#   package_lintian.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
source=$1 build=$2
deb=$("$source/scripts/package" "$build" | tail -n 1)
lintian --pedantic --info --fail-on error,warning,pedantic "$deb"
echo "PASS: lintian --pedantic found nothing to report in $deb"
