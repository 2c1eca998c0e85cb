#!/usr/bin/env bash
# The install rules: a copy installed into a fresh prefix has its executable, data, menu entry and
# icons where a desktop looks for them, and starts headless from any folder without RR_ASSETS,
# reading the data installed beside it (not the source tree's). The asset folders are searched
# in their documented order: RR_ASSETS, "assets" beside the executable, the installed share.
set -uo pipefail
bin="$1"
build="$(cd "$(dirname "$bin")" && pwd)"
src="$(cd "$(dirname "$0")/../.." && pwd)/assets"
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; fail "cmake --install"; }

inst="$prefix/bin/rimrumble"
share="$prefix/share/rimrumble"
[ -x "$inst" ] || fail "no executable at $inst"
for f in data/Shoot.csv data/BasicRole.csv names/PlayerNames.txt; do
  [ -f "$share/$f" ] || fail "$f not installed"
done
cmp -s "$src/data/Shoot.csv" "$share/data/Shoot.csv" || fail "the installed table differs from the shipped one (line ends?)"
entry="$prefix/share/applications/rimrumble.desktop"
[ -f "$entry" ] || fail "no desktop entry"
for want in "Type=Application" "Exec=rimrumble" "Icon=rimrumble" "Categories=Game;"; do
  grep -q "^$want" "$entry" || fail "the desktop entry lacks $want"
done
python3 - "$prefix/share/icons/hicolor" <<'PY' || fail "icons"
import os, struct, sys, zlib
root = sys.argv[1]
for size in (48, 64, 128, 256, 512):
    path = os.path.join(root, f"{size}x{size}", "apps", "rimrumble.png")
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    w, h = struct.unpack(">II", data[16:24])
    assert (w, h) == (size, size), f"{path} is {w}x{h}"
    # Not a blank square: a picture with a ball, a board and a tile compresses far worse than
    # a flat colour does.
    idat = b"".join(data[p + 8:p + 8 + struct.unpack(">I", data[p:p + 4])[0]]
                    for p in range(8, len(data) - 8) if data[p + 4:p + 8] == b"IDAT")
    assert len(set(zlib.decompress(idat))) > 64, f"{path} looks blank"
print("icons ok")
PY

# From a folder that is neither the build's nor the prefix's, with no hint where the data is.
elsewhere="$tmp/elsewhere"
mkdir -p "$elsewhere"
run() { (cd "$elsewhere" && env -u RR_ASSETS "$@" --headless --frames 120 --seed 7 --data-dir "$tmp/data-$RANDOM" 2>&1); }
want=$(run "$bin") || fail "the build's own copy did not run: $want"
got=$(run "$inst") || fail "the installed copy did not run: $got"
echo "$got"
[ "$got" = "$want" ] || fail "the installed copy plays differently: $got vs $want"
ln -s "$inst" "$elsewhere/rimrumble-link"
got=$(run "$elsewhere/rimrumble-link") || fail "started through a link, the installed copy did not run: $got"

# It read the installed data: a broken installed table stops it, naming the table.
python3 - "$share/data/Shoot.csv" <<'PY'
import sys
p = sys.argv[1]
lines = open(p, 'rb').read().split(b'\r\n')
cells = lines[3].split(b',')
cells[1] = b'abc'
lines[3] = b','.join(cells)
open(p, 'wb').write(b'\r\n'.join(lines))
PY
out=$(run "$inst"); rc=$?
[ $rc -ne 0 ] && [ $rc -lt 128 ] || fail "with its installed table broken the copy exited $rc"
echo "$out" | grep -q "Shoot" || fail "the message does not name the broken installed table: $out"
# RR_ASSETS comes first, then "assets" beside the executable, before the installed share.
out=$(cd "$elsewhere" && RR_ASSETS="$src" "$inst" --headless --frames 5 --data-dir "$tmp/data-env" 2>&1) ||
  fail "RR_ASSETS did not win over the installed data: $out"
cp -r "$src" "$prefix/bin/assets"
out=$(run "$inst") || fail "assets beside the executable did not win over the installed data: $out"
echo ok
