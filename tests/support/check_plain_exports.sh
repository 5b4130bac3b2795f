#!/bin/bash
# check_plain_exports.sh OBJDUMP DLL NAME... [-- OBJDUMP DLL NAME...]
# Checks that each DLL exports exactly the given names, undecorated (no "_" prefix, no
# "@n" suffix), as programs outside the system look them up.
set -euo pipefail
status=0
while [ $# -gt 0 ]; do
  objdump=$1 dll=$2
  shift 2
  want=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do want+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  if [ ! -f "$dll" ]; then echo "missing: $dll" >&2; status=1; continue; fi
  have=$("$objdump" -p "$dll" | awk '/\[Ordinal\/Name Pointer\] Table/{t=1;next} t==1&&/^\t\[/{print $NF;next} t==1{t=2}' | sort)
  expected=$(printf '%s\n' "${want[@]}" | sort)
  if [ "$have" != "$expected" ]; then
    echo "$dll exports:" $have "; expected:" $expected >&2
    status=1
  else
    echo "$dll: $(echo $have)"
  fi
done
exit $status
