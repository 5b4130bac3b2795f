#!/bin/sh
# Runs a Windows test program under 64-bit Wine for ctest. The program's output goes to a
# file first: a resident Wine process that a test starts (explorer, services, rpcss ...)
# inherits the program's output handles and would otherwise keep ctest's pipe open, and
# ctest waiting, long after the test ended.
out=$(mktemp "${TMPDIR:-/tmp}/q7-wine-run.XXXXXX") || exit 1
/usr/lib/wine/wine64 "$@" </dev/null >"$out" 2>&1
status=$?
cat "$out"
rm -f "$out"
exit $status
