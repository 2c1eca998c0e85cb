#!/usr/bin/env bash
# --clock-shift moves the game's local clock for one run: a season begun today, then the clock
# set a year back (the season lies in the future: a new one starts then), then half an hour
# ahead of today (that season is over: another one starts). Each run's saved season start shows
# where its clock stood.
set -euo pipefail
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
season_start() {
  "$bin" --headless --frames 120 --seed 5 --data-dir "$tmp/data" "$@" >/dev/null
  python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(
    \"select value from kv where key = 'LeagueTime'\").fetchone()[0])" "$tmp/data/save.db"
}
today=$(season_start)
back=$(season_start --clock-shift -8784)
ahead=$(season_start --clock-shift 0.5)
python3 - "$today" "$back" "$ahead" <<'PY'
import sys
today, back, ahead = (int(v) for v in sys.argv[1:])
hour = 36_000_000_000
slack = 10 * 60 * 10_000_000  # the runs' own time between them
def near(got, want, what):
    if abs(got - want) > slack:
        sys.exit(f"FAIL: {what}: off by {(got - want) / hour:.3f} h")
near(back, today - 8784 * hour, "a year back")
near(ahead, today + hour // 2, "half an hour ahead")
print("ok")
PY
