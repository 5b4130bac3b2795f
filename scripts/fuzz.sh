#!/bin/bash
# fuzz.sh [seconds [jobs [target ...]]]: builds the libFuzzer targets (preset fuzz, clang,
# every library instrumented) and runs each target's bounded run, the test fuzz_<target>:
# replay of its seeds and kept inputs, then `seconds` of fuzzing (default 60) with `jobs`
# parallel workers (default 1) on its corpus build/fuzz/corpus/<target>. Without targets
# every one runs. The test command runs the same tests for 5 s each.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-1}
shift $(( $# < 2 ? $# : 2 ))
scripts/build.sh fuzz
filter=()
if [ $# -gt 0 ]; then
  filter=(-R "^fuzz_($(IFS='|'; echo "$*"))\$")
fi
Q7_FUZZ_SECONDS=$seconds Q7_FUZZ_JOBS=$jobs \
  ctest --test-dir build/fuzz -L '^fuzz$' --timeout $((seconds + 600)) --output-on-failure "${filter[@]}"
