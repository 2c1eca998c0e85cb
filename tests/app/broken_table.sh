#!/usr/bin/env bash
# A table that does not parse stops start-up with one message naming the table, line, column
# and text, and a non-zero status: no crash, no half-started game, whatever the mode.
set -uo pipefail
bin="$1"
source "$(dirname "$0")/lib/asset_copy.sh"
# Line 4 of Shoot (its first row): make frame_hit_rate "abc".
python3 - "$tmp/assets/data/Shoot.csv" <<'PY'
import sys
p = sys.argv[1]
lines = open(p, 'rb').read().split(b'\r\n')
cells = lines[3].split(b',')
cells[1] = b'abc'
lines[3] = b','.join(cells)
open(p, 'wb').write(b'\r\n'.join(lines))
PY
# Every mode boots the same way, so each of them stops on it; the views only with a window.
modes=("--headless --frames 5" "--dump-atlases $tmp/atlases")
[ -n "${DISPLAY:-}" ] && modes+=("--showcase --frames 1" "--preview match --frames 1")
for mode in "${modes[@]}"; do
  out=$(RR_ASSETS="$tmp/assets" timeout 120 "$bin" $mode --data-dir "$tmp/data" 2>&1); rc=$?
  echo "$mode: $out"
  expect_refusal "$mode: " $rc "$out" "Shoot" "line 4" "frame_hit_rate" '"abc"'
done
