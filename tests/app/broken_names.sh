#!/usr/bin/env bash
# The simulated players' names are part of the game's data: a names list that is missing, or
# holds no name, stops start-up with a message naming it and a non-zero status, as a broken
# table does.
set -uo pipefail
bin="$1"
source "$(dirname "$0")/lib/asset_copy.sh"
names="$tmp/assets/names/PlayerNames.txt"
for broken in empty missing; do
  if [ $broken = empty ]; then printf ' , ,\r\n' > "$names"; want="holds no names"; else rm -f "$names"; want="cannot be loaded"; fi
  out=$(RR_ASSETS="$tmp/assets" timeout 120 "$bin" --headless --frames 5 --data-dir "$tmp/data" 2>&1); rc=$?
  echo "$broken: $out"
  expect_refusal "$broken: " $rc "$out" "PlayerNames" "$want"
done
