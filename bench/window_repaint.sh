#!/usr/bin/env bash
# The repaint after "&Calc" and after a case step on the real window, on
# its own virtual X server, against the bare loop (bench/window_repaint.cpp).
#   bench/window_repaint.sh WINDOW_REPAINT [PAIRS] [PRESSES]
set -euo pipefail
program=$1
shift
if [ -z "${PUNCHCHECK_UNDER_XVFB:-}" ]; then
  export PUNCHCHECK_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$0" "$program" "$@"
fi
export QT_QPA_PLATFORM=xcb
exec "$program" "$@"
