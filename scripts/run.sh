#!/bin/bash
# The project's run command: installs what is missing, builds the x86_64 preset and
# starts the game client under Wine with its demo data and demo server.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/wine-paths.sh
scripts/setup.sh
scripts/build.sh x86_64
client=build/x86_64/bin/quorvel.exe
if [ ! -f "$client" ]; then
  echo "run: this build has no game client (quorvel.exe) yet; its libraries, the portal DLLs and the tests are built (scripts/test.sh runs them)." >&2
  exit 1
fi
exec "$Q7_WINE" "$client"
