#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan, and runs each for a while
# (RR_FUZZ_SECONDS, default 60) on a copy of its seed corpus. Any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${RR_FUZZ_SECONDS:-60}"
targets=()
for src in fuzz/*.cpp; do
  [ -e "$src" ] || continue
  targets+=("$(basename "$src" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets"
  exit 0
fi
if [ ! -f build-fuzz/CMakeCache.txt ] || [ CMakePresets.json -nt build-fuzz/CMakeCache.txt ]; then
  cmake --preset fuzz >/dev/null
fi
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
for t in "${targets[@]}"; do
  name="${t#fuzz_}"
  mkdir -p "$work/$t/corpus" "$work/$t/artifacts"
  if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$work/$t/corpus/"; fi
  ( cd "$work/$t" && \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
    "$OLDPWD/build-fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/$t/artifacts/" corpus > "$work/$t/log" 2>&1 ) &
  pids+=("$!")
done
status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    echo "fuzz: $t: clean for ${seconds}s ($(grep -Eo 'stat::number_of_executed_units: [0-9]+' "$work/$t/log" | grep -Eo '[0-9]+' || echo '?') runs)"
  else
    echo "fuzz: $t FOUND A PROBLEM:"
    tail -n 60 "$work/$t/log"
    mkdir -p fuzz-findings && cp -r "$work/$t/artifacts" "fuzz-findings/$t" || true
    status=1
  fi
done
exit $status
