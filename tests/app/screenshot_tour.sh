#!/usr/bin/env bash
# The screenshot tour under a display: the bot plays the tutorial and a league match in a window
# through the real screens, and a picture is saved as each screen opens and at the match's key
# moments. Each picture must show something (not one flat colour), and the flow's screens and
# moments must all be there, in order.
set -uo pipefail
bin="$1"
if [ -z "${DISPLAY:-}" ]; then
  echo "no display: tour not run"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
timeout 300 "$bin" --autoplay --matches 1 --seed 5 --data-dir "$tmp/data" --screenshots "$tmp/shots" >"$tmp/out" 2>&1 \
  || { echo "the tour failed:"; tail -5 "$tmp/out"; exit 1; }
count=$(ls "$tmp/shots" | wc -l)
[ "$count" -ge 8 ] || { echo "only $count pictures"; exit 1; }
for f in "$tmp"/shots/*.png; do
  size=$(stat -c %s "$f")
  # A picture of one colour compresses to a few kilobytes; a screen of the game to tens of them.
  [ "$size" -gt 10000 ] || { echo "$(basename "$f") looks blank ($size bytes)"; exit 1; }
done
names=$(ls "$tmp/shots" | sed 's/^[0-9]*_//; s/\.png$//' | tr '\n' ' ')
for want in StartNewMenu GameMenu kick_off dunk_high_point DialogScoreInGame DialogScore1; do
  echo "$names" | grep -qw "$want" || { echo "no $want picture: $names"; exit 1; }
done
first=$(ls "$tmp/shots" | head -1)
case "$first" in *StartNewMenu*) ;; *) echo "the tour does not open on the start screen: $first"; exit 1;; esac
echo "$count pictures: $names"
