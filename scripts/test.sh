#!/bin/bash
# The project's test command: installs what is missing, builds the x86_64, i686, host and
# fuzz presets, and runs every test (the Windows ones under Wine, and each fuzz target's
# bounded run: its seeds and kept inputs, then 5 s of fuzzing) in the test environment.
# Ends with ctest's summary; exits non-zero when anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh host i686 x86_64 fuzz

# One ctest run over the test trees gives one summary; of the fuzz tree only the fuzz runs.
cat > build/CTestTestfile.cmake <<'CT'
subdirs("host")
subdirs("x86_64")
subdirs("fuzz/tests/fuzz")
CT

scripts/testenv.sh ctest --test-dir build --output-on-failure "$@"
