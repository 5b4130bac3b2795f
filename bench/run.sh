#!/bin/bash
# run.sh: builds the bench-x86_64 preset and runs every benchmark in the test environment.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/wine-paths.sh
scripts/build.sh bench-x86_64
for b in frame_bench net_bench mission_bench mission_draw_bench app_bench demoserver_bench lines_bench login_bench; do
  scripts/testenv.sh "$Q7_WINE" "build/bench-x86_64/bin/$b.exe"
done
