#!/bin/sh
# Runs a Windows test program under 64-bit Wine for ctest. The program's output goes to a
# file first: a resident Wine process that a test starts (explorer, services, rpcss ...)
# inherits the program's output handles and would otherwise keep ctest's pipe open, and
# ctest waiting, long after the test ended.
. "$(dirname "$0")/../scripts/wine-paths.sh"
out=$(mktemp "${TMPDIR:-/tmp}/q7-wine-run.XXXXXX") || exit 1
# A hung program is ended before ctest's own time-out, so its output is still shown.
timeout --kill-after=10 "${Q7_WINE_TIMEOUT:-540}" "$Q7_WINE" "$@" </dev/null >"$out" 2>&1
status=$?
[ $status -eq 124 ] && echo "wine-run: $1 did not end within ${Q7_WINE_TIMEOUT:-540} s" >>"$out"
cat "$out"
rm -f "$out"
exit $status
