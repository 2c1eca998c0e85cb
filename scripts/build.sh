#!/usr/bin/env bash
# Configures (once, and again when the presets change) and builds the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
# A cache older than the presets would keep building with the old settings (warnings as errors
# among them) without a word.
if [ ! -f build/CMakeCache.txt ] || [ CMakePresets.json -nt build/CMakeCache.txt ]; then
  cmake --preset default >/dev/null
fi
cmake --build --preset default -j "$(nproc)"
