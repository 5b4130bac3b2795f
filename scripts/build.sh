#!/bin/bash
# build.sh [preset ...]: configures (once, and again when the presets change) and builds
# the given presets, by default host, i686 and x86_64.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(host i686 x86_64)
for p in "${presets[@]}"; do
  if [ ! -f "build/$p/CMakeCache.txt" ] || [ CMakePresets.json -nt "build/$p/CMakeCache.txt" ]; then
    cmake --preset "$p"
  fi
  cmake --build --preset "$p"
done
