#!/bin/sh
# check_exports.sh OBJDUMP DLL [OBJDUMP DLL ...]
# Fails unless every DLL exports each mangled name listed in exports/*.txt (one a line)
# beside this script: the base library's classes and free functions.
set -u
here=$(dirname "$0")
status=0
while [ $# -ge 2 ]; do
  objdump=$1 dll=$2
  shift 2
  if [ ! -f "$dll" ]; then
    echo "missing: $dll"; status=1; continue
  fi
  exports=$("$objdump" -p "$dll")
  missing=0
  for sym in $(cat "$here"/exports/*.txt); do
    if ! printf '%s\n' "$exports" | grep -q "[[:space:]]$sym\$"; then
      echo "$dll: does not export $sym"; missing=1; status=1
    fi
  done
  [ $missing -eq 0 ] && echo "$dll: exports complete"
done
exit $status
