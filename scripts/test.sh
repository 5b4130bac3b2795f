#!/bin/bash
# The project's test command: installs what is missing, builds the host, i686, x86_64 and
# fuzz presets, and runs every test side by side (ctest -j; the Windows ones under Wine,
# and each fuzz target's bounded run: its seeds and kept inputs, then 5 s of fuzzing) in
# the test environment. Ends with each stage's time, ctest's time per label and ctest's
# summary; exits non-zero when anything failed.
#
#   scripts/test.sh [--quick] [CTEST_ARG ...]
#     --quick      a developer's inner loop: the host and x86_64 presets and their tests
#                  only (no i686 link, no fuzz runs)
#     CTEST_ARG    passed to ctest, e.g. -L net or -R '^ui$'
#   Q7_TEST_JOBS   tests run at once (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/stagetimes.sh

quick=0
if [ "${1:-}" = "--quick" ]; then
  quick=1
  shift
fi
presets=(host i686 x86_64 fuzz)
[ $quick = 0 ] || presets=(host x86_64)

status=0
finish() {
  print_stage_times
  if [ -f build/ctest.log ]; then
    # ctest's own per-label sums (seconds of test time, not wall clock) and its summary.
    awk '/^Label Time Summary:/ { on = 1 } on && /^$/ { on = 0 } on' build/ctest.log
    grep -E '^[0-9]+% tests passed' build/ctest.log || true
    awk '/^The following tests (FAILED|did not run):/ { on = 1 } on' build/ctest.log
  fi
}
trap finish EXIT

stage setup scripts/setup.sh
for p in "${presets[@]}"; do
  if [ ! -f "build/$p/CMakeCache.txt" ] || [ CMakePresets.json -nt "build/$p/CMakeCache.txt" ]; then
    stage "configure $p" cmake --preset "$p" >/dev/null
  fi
  stage "build $p" cmake --build --preset "$p"
done

# One ctest run over the test trees gives one summary; of the fuzz tree only the fuzz runs.
{
  echo 'subdirs("host")'
  echo 'subdirs("x86_64")'
  [ $quick = 1 ] || echo 'subdirs("fuzz/tests/fuzz")'
} > build/CTestTestfile.cmake
rm -f build/ctest.log
jobs=${Q7_TEST_JOBS:-$(nproc)}
stage "ctest (-j$jobs)" scripts/testenv.sh ctest --test-dir build -j"$jobs" --output-on-failure \
  --output-log build/ctest.log "$@" || status=$?
exit $status
