#!/usr/bin/env bash
# The bot plays a fresh save's tutorial and a league match to the end, the same way twice for
# one seed, and the same when what only the window needs is worked out too; a recording of the
# run plays back to the same lines, hashes included; a damaged recording is refused with its
# reason.
set -euo pipefail
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
a=$("$bin" --headless --autoplay --matches 1 --seed 21 --record "$tmp/run.rrpl" 2>/dev/null)
b=$("$bin" --headless --autoplay --matches 1 --seed 21 2>/dev/null)
echo "$a"
[ "$a" = "$b" ] || { echo "same seed, different matches:"; echo "$b"; exit 1; }
# What only the window needs (bone poses, ragdolls' tumbles, moving particles) is skipped
# headless; working it out anyway must not change a single match.
c=$("$bin" --headless --work-out-look --autoplay --matches 1 --seed 21 2>/dev/null)
[ "$a" = "$c" ] || { echo "working out the look changed the match:"; echo "$c"; exit 1; }
[ "$(echo "$a" | grep -c '"mode": "tutorial"')" = 3 ] || { echo "a fresh save did not play the three tutorial steps"; exit 1; }
echo "$a" | grep '"mode": "league"' | grep -q '"seconds": 6[0-9]' || { echo "the league match did not run its clock out"; exit 1; }
echo "$a" | tail -n 1 | grep -q "^autoplay: 1 league matches" || { echo "no summary line"; exit 1; }
r=$("$bin" --headless --replay "$tmp/run.rrpl" 2>/dev/null)
[ "$a" = "$r" ] || { echo "the replay parted from the recorded run:"; echo "$r"; exit 1; }
head -c 40 "$tmp/run.rrpl" > "$tmp/cut.rrpl"
set +e
out=$("$bin" --headless --replay "$tmp/cut.rrpl" 2>&1)
status=$?
set -e
[ $status -ne 0 ] || { echo "a cut recording was played"; exit 1; }
echo "$out" | grep -q "damaged\|cut short" || { echo "the refusal gives no reason: $out"; exit 1; }
