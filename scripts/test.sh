#!/bin/bash
# The project's test command: installs what is missing, builds the x86_64, i686 and host
# presets, and runs every test (the Windows ones under Wine) in the test environment.
# Ends with ctest's summary; exits non-zero when anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh host i686 x86_64

# One ctest run over both test trees gives one summary.
cat > build/CTestTestfile.cmake <<'CT'
subdirs("host")
subdirs("x86_64")
CT

scripts/testenv.sh ctest --test-dir build --output-on-failure "$@"
