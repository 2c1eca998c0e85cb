#!/usr/bin/env bash
# The headless runner with the same seed twice gives the same summary; another seed differs.
set -euo pipefail
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
a=$("$bin" --headless --frames 300 --seed 99 --data-dir "$tmp/a")
b=$("$bin" --headless --frames 300 --seed 99 --data-dir "$tmp/b")
c=$("$bin" --headless --frames 300 --seed 100 --data-dir "$tmp/c")
echo "$a"
[ "$a" = "$b" ] || { echo "same seed, different summaries:"; echo "$b"; exit 1; }
[ "$a" != "$c" ] || { echo "different seeds gave the same summary"; exit 1; }
echo "$a" | grep -q "frames=300" || { echo "summary lacks the frame count"; exit 1; }
