#!/usr/bin/env bash
# A line-up naming an AI state that has no state to run (9) stops start-up with one message
# naming the table, line, column and cell, and a non-zero status: never a match that finds out.
set -uo pipefail
bin="$1"
source "$(dirname "$0")/lib/asset_copy.sh"
# Line 6 of Team (its third row): the "an opponent holds" state becomes 9.
python3 - "$tmp/assets/data/Team.csv" <<'PY'
import sys
p = sys.argv[1]
lines = open(p, 'rb').read().split(b'\r\n')
cells = lines[5].split(b',')
states = cells[3].split(b'$')
states[2] = b'9'
cells[3] = b'$'.join(states)
lines[5] = b','.join(cells)
open(p, 'wb').write(b'\r\n'.join(lines))
PY
out=$(RR_ASSETS="$tmp/assets" "$bin" --headless --frames 5 --data-dir "$tmp/data" 2>&1); rc=$?
echo "$out"
expect_refusal "" $rc "$out" "Team" "line 6" "aiGroup" "AI state 9"
[ "$(echo "$out" | grep -c .)" -eq 1 ] || { echo "expected one message"; exit 1; }
