#!/usr/bin/env bash
# Flags: help and version succeed; unknown flags and bad values give the usage and status 2;
# an unusable data folder is named in the message.
set -uo pipefail
bin="$1"
fail() { echo "FAIL: $*"; exit 1; }
"$bin" --help | grep -q -- "--headless" || fail "--help"
"$bin" --help | grep -q -- "--clock-shift HOURS" || fail "--help lacks --clock-shift"
"$bin" --version | grep -q "rimrumble" || fail "--version"
for args in "--bogus" "--size 12" "--size 100x" "--seed -3" "--seed abc" "--frames" "--data-dir" \
    "--screenshots" "--screenshots /tmp/x" "--autoplay --headless --screenshots /tmp/x" \
    "--clock-shift" "--clock-shift abc" "--clock-shift 2h" "--clock-shift nan" "--clock-shift 1e9"; do
  out=$("$bin" $args 2>&1); rc=$?
  [ $rc -eq 2 ] || fail "'$args' exited $rc"
  echo "$out" | grep -q "usage:" || fail "'$args' did not print the usage"
done
blocker=$(mktemp)
out=$("$bin" --headless --frames 1 --data-dir "$blocker/sub" 2>&1); rc=$?
rm -f "$blocker"
[ $rc -ne 0 ] || fail "an unusable data folder was accepted"
echo "$out" | grep -q "$blocker/sub" || fail "the message does not name the folder: $out"
echo ok
