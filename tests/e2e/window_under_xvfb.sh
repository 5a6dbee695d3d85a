# Sourced by the real window's tests: runs the calling script again on a
# virtual X server of its own, and gives it the program's window there.

if [ -z "${PUNCHCHECK_UNDER_XVFB:-}" ]; then
  export PUNCHCHECK_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb

# start_window PROGRAM: starts it and waits for its window by its caption;
# sets `pid` and `window`. The program is ended on every way out.
start_window() {
  "$1" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Check of punching shear' | head -n 1)
  [ -n "$window" ] || { echo "FAIL: no window captioned 'Check of punching shear'"; exit 1; }
}

# end_window: ends the program with Alt+E; it must exit on its own, with
# status 0, within 10 s.
end_window() {
  xdotool key --window "$window" --clearmodifiers alt+e
  for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      local status=0
      wait "$pid" || status=$?
      trap - EXIT
      [ "$status" -eq 0 ] || { echo "FAIL: the program exited with status $status"; exit 1; }
      return 0
    fi
    sleep 0.1
  done
  echo "FAIL: the program was still running 10 s after Alt+E"
  exit 1
}
