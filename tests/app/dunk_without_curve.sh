#!/usr/bin/env bash
# A dunk the content cannot play (here a row with id 0, which has no travel curve) stops start-up
# with one message naming the table, the line and what is missing, and a non-zero status: never
# a player frozen in the middle of a match.
set -uo pipefail
bin="$1"
source "$(dirname "$0")/lib/asset_copy.sh"
# A copy of the first dunk (line 4) as dunk 0, appended as the last line.
python3 - "$tmp/assets/data/Dunk.csv" <<'PY'
import sys
p = sys.argv[1]
lines = open(p, 'rb').read().split(b'\r\n')
while lines and lines[-1] == b'':
    lines.pop()
cells = lines[3].split(b',')
cells[0] = b'0'
lines.append(b','.join(cells))
open(p, 'wb').write(b'\r\n'.join(lines) + b'\r\n')
PY
line=$(grep -c $'\r' "$tmp/assets/data/Dunk.csv")
out=$(RR_ASSETS="$tmp/assets" "$bin" --headless --frames 5 --data-dir "$tmp/data" 2>&1); rc=$?
echo "$out"
expect_refusal "" $rc "$out" "Dunk" "line $line" "travel curve"
[ "$(echo "$out" | grep -c "travel curve")" -eq 1 ] || { echo "expected one message"; exit 1; }
