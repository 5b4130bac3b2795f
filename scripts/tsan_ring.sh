#!/bin/bash
# Builds the receive ring's two-writer, one-reader soak natively with ThreadSanitizer
# (which cannot share a build with the host preset's AddressSanitizer) and runs it.
# Usage: scripts/tsan_ring.sh <work folder>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/tsan}"
mkdir -p "$out"
g++ -std=c++17 -O1 -g -fsanitize=thread -pthread -I"$root/client/net/core" \
  "$root/client/net/core/RecvRing.cpp" "$root/tests/net/tsan/RingSoak.cpp" -o "$out/ring_soak"
TSAN_OPTIONS="halt_on_error=1 exitcode=66" "$out/ring_soak"
