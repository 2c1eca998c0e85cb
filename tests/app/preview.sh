#!/usr/bin/env bash
# The content previews under a display (Xvfb in the test run): each view of the game's own
# templates, built from the shipped tables (and a dunk played by the match code), draws a picture
# that is not one flat colour. A view the program does not know is a usage error.
set -uo pipefail
bin="$1"
out=$("$bin" --preview nosuch 2>&1); rc=$?
[ $rc -eq 2 ] || { echo "an unknown view gave status $rc"; exit 1; }
echo "$out" | grep -q "match, lineup, closeup, slowmo, ragdoll, shot, fx or camera" || { echo "the message does not name the views: $out"; exit 1; }
out=$("$bin" --showcase --headless 2>&1); rc=$?
[ $rc -eq 2 ] || { echo "--showcase --headless gave status $rc"; exit 1; }
echo "$out" | grep -q "window" || { echo "the message does not say a view needs a window: $out"; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  echo "no display: previews not drawn"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for view in match lineup closeup slowmo ragdoll shot fx dunk07 camera; do
  png="$tmp/$view.png"
  timeout 120 "$bin" --preview "$view" --screenshot "$png" --data-dir "$tmp" || { echo "$view preview failed"; exit 1; }
  [ -s "$png" ] || { echo "no $view picture written"; exit 1; }
  # A picture of one colour compresses to a few kilobytes; these scenes to tens of them.
  size=$(stat -c %s "$png")
  [ "$size" -gt 10000 ] || { echo "the $view picture looks blank ($size bytes)"; exit 1; }
  echo "$view: $size bytes"
done
# Without a picture to take, --frames still closes the window after that many frames.
timeout 60 "$bin" --preview closeup --frames 3 --data-dir "$tmp" || { echo "--frames did not end the preview"; exit 1; }
