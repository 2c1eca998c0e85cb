#!/usr/bin/env bash
# The real window opens under a display (Xvfb in the test run), runs frames and exits cleanly.
# Without a display it must say so and point at --headless.
set -uo pipefail
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  out=$(env -u SDL_VIDEODRIVER "$bin" --frames 5 --data-dir "$tmp" 2>&1); rc=$?
  [ $rc -ne 0 ] || { echo "no display, yet the window 'opened'"; exit 1; }
  echo "$out" | grep -q -- "--headless" || { echo "message does not name --headless: $out"; exit 1; }
  echo "no display: checked the message"
  exit 0
fi
# A window that never regains focus would pause forever: bound the run.
timeout 120 "$bin" --frames 30 --data-dir "$tmp" || { echo "windowed run failed"; exit 1; }
# A landscape window letterboxes the portrait game; it must open and run the same.
timeout 120 "$bin" --frames 10 --size 1000x600 --data-dir "$tmp" || { echo "letterboxed run failed"; exit 1; }
out=$(env DISPLAY= WAYLAND_DISPLAY= "$bin" --frames 5 --data-dir "$tmp" 2>&1); rc=$?
[ $rc -ne 0 ] || { echo "no display, yet the window 'opened'"; exit 1; }
echo "$out" | grep -q -- "--headless" || { echo "message does not name --headless: $out"; exit 1; }
