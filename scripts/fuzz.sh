#!/bin/bash
# fuzz.sh [seconds]: builds the libFuzzer targets (preset fuzz, clang) and runs each for
# a bounded time (default 60 s) on its corpus in build/fuzz/corpus/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(peer_frame_fuzz fixed_settings_fuzz dms_loader_fuzz)
[ -f build/fuzz/CMakeCache.txt ] || cmake --preset fuzz
cmake --build build/fuzz --target "${targets[@]}"
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t"
  "build/fuzz/bin/$t" -max_total_time="$seconds" -max_len=24000 "build/fuzz/corpus/$t"
done
