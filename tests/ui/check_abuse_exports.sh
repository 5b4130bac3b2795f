#!/bin/sh
# check_abuse_exports.sh OBJDUMP DLL [OBJDUMP DLL ...]
# Fails unless every DLL exports ABuse_LoadDic, ABuse_DecodeDic, ABuse_InitDic and
# ABuse_CheckAbuse by those plain names and nothing decorated (no "_" prefix, no "@n").
set -u
status=0
while [ $# -ge 2 ]; do
  objdump=$1 dll=$2
  shift 2
  if [ ! -f "$dll" ]; then
    echo "missing: $dll"; status=1; continue
  fi
  table=$("$objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | grep '\]' | sed 's/.*\] *//')
  for sym in ABuse_LoadDic ABuse_DecodeDic ABuse_InitDic ABuse_CheckAbuse; do
    if ! printf '%s\n' "$table" | grep -qx "$sym"; then
      echo "$dll: does not export $sym"; status=1
    fi
  done
  if printf '%s\n' "$table" | grep -q '@\|^_'; then
    echo "$dll: decorated export:"; printf '%s\n' "$table"; status=1
  fi
  [ $status -eq 0 ] && echo "$dll: four undecorated exports"
done
exit $status
