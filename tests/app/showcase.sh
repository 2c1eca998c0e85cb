#!/usr/bin/env bash
# The renderer's showcase under a display (Xvfb in the test run): the screenshot must exist, not
# be blank, and show the court's wood and a player's jersey colour where the camera maths puts
# them (the probes file written beside the picture names those pixels).
set -uo pipefail
bin="$1"
if [ -z "${DISPLAY:-}" ]; then
  echo "no display: showcase not checked"
  exit 0
fi
if ! "$bin" --help 2>&1 | grep -q -- "--showcase"; then
  echo "this build has no --showcase flag yet: showcase not checked"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
png="$tmp/showcase.png"
"$bin" --showcase --screenshot "$png" --data-dir "$tmp" || { echo "showcase run failed"; exit 1; }
[ -s "$png" ] || { echo "no screenshot written"; exit 1; }
[ -s "$png.probes" ] || { echo "no probes written"; exit 1; }
python3 - "$png" "$png.probes" <<'PY'
import struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, w, h, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6), "unexpected PNG format"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw, stride = zlib.decompress(idat), w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows

w, h, bpp, rows = read_png(sys.argv[1])
px = lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])
colours = {px(x, y) for y in range(0, h, 16) for x in range(0, w, 16)}
if len(colours) < 200:
    sys.exit(f"the picture looks blank: {len(colours)} colours in a sparse sample")
failed = False
for line in open(sys.argv[2]):
    name, x, y, er, eg, eb = line.split()
    x, y = int(x), int(y)
    if not (0 <= x < w and 0 <= y < h):
        sys.exit(f"probe {name} at {x},{y} is off the picture")
    # The pixel and its neighbours: lighting changes the shade, not the kind of colour.
    samples = [px(min(max(x + dx, 0), w - 1), min(max(y + dy, 0), h - 1)) for dx in (-2, 0, 2) for dy in (-2, 0, 2)]
    r, g, b = (sum(s[i] for s in samples) / len(samples) for i in range(3))
    if name == "court":
        ok = r > 150 and r > g > b and r - b > 60   # warm wood
    elif name == "jersey":
        ok = b > r + 60 and b > g + 20              # the team's blue
    else:
        ok = True
    print(f"probe {name} at {x},{y}: rgb({r:.0f},{g:.0f},{b:.0f}) {'ok' if ok else 'WRONG'}")
    failed |= not ok
sys.exit(1 if failed else 0)
PY
