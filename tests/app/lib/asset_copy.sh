# Sourced by the start-up refusal tests: a private copy of the game's assets to break, and the
# check that the game refused it cleanly (a non-zero status that is not a signal) with a message
# naming every given piece.
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/assets"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$src" "$tmp/assets"

# expect_refusal PREFIX STATUS OUTPUT WANT...
expect_refusal() {
  local prefix="$1" rc="$2" out="$3"
  shift 3
  [ "$rc" -ne 0 ] && [ "$rc" -lt 128 ] || { echo "${prefix}expected a clean non-zero exit, got $rc"; exit 1; }
  local want
  for want in "$@"; do
    echo "$out" | grep -q -- "$want" || { echo "${prefix}message lacks $want"; exit 1; }
  done
}
