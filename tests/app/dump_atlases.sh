#!/usr/bin/env bash
# --dump-atlases writes every sprite atlas of the game as a drawn PNG with its sprite listing,
# without a window, and exits 0: the sprites are drawn for it even though a headless game
# never draws them.
set -uo pipefail
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
out=$(env -u DISPLAY "$bin" --dump-atlases "$tmp/atlases" --data-dir "$tmp/data" 2>&1) || { echo "failed: $out"; exit 1; }
echo "$out"
for atlas in ui_common ui_players ui_rank ui_scenes; do
  [ -s "$tmp/atlases/$atlas.txt" ] || { echo "no sprite listing for $atlas"; exit 1; }
  python3 - "$tmp/atlases/$atlas.png" "$tmp/atlases/$atlas.txt" <<'PY' || exit 1
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
idat, pos = b"", 8
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
raw = zlib.decompress(idat)
height = struct.unpack(">I", data[20:24])[0]
# An atlas laid out but never drawn is all zeros, but for a filter byte at the start of a row.
drawn = sum(1 for b in raw if b)
sprites = sum(1 for _ in open(sys.argv[2]))
print(f"{sys.argv[1]}: {sprites} sprites, {drawn} non-zero bytes")
if drawn < 10 * height:
    sys.exit(f"{sys.argv[1]} looks undrawn")
PY
done
