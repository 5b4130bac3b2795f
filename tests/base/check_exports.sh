#!/bin/sh
# check_exports.sh OBJDUMP DLL [OBJDUMP DLL ...]
# Fails unless every DLL exports the base library's classes and free functions.
set -u
status=0
while [ $# -ge 2 ]; do
  objdump=$1 dll=$2
  shift 2
  if [ ! -f "$dll" ]; then
    echo "missing: $dll"; status=1; continue
  fi
  exports=$("$objdump" -p "$dll")
  for sym in _ZN6Kestal8CErrorNoaSEm _ZN6Kestal8CErrorNopLEm _ZNK6Kestal8CErrorNo3GetEv \
             _ZN6Kestal5CTick3SetEv _ZNK6Kestal5CTick5SinceEv _ZNK6Kestal5CTickmiERKS0_ \
             _ZN6Kestal5CSyncC1Em _ZN6Kestal5CSync4LockEv _ZN6Kestal5CSync6UnlockEv \
             _ZN6Kestal5CSync7LockTryEv \
             _ZN6Kestal13CnvWideToAnsiEPKtPcm _ZN6Kestal13CnvAnsiToWideEPKcPtm \
             _ZN6Kestal6MsgBoxEPKcz _ZN6Kestal18SetPriorityProcessEm \
             _ZN6Kestal9CRegistry4OpenEPKcP6HKEY__ii _ZN6Kestal9CRegistry5CloseEv \
             _ZN6Kestal5CFile4OpenEPKcii _ZN6Kestal5CFile7LoggingEPKvmPKcz \
             _ZN6Kestal10CDirectory4MakeEPKc _ZN6Kestal10CDirectory4MoveEPKcS2_i \
             _ZN6Kestal10CDirectory6RemoveEPKc _ZN6Kestal15CDirectoryWatch3PopEv \
             _ZN6Kestal8CCabinet7ExtractEv _ZN6Kestal8CCabinet9IsCabinetEPKc \
             _ZN6Kestal6CAlarm4WaitEv; do
    if ! printf '%s\n' "$exports" | grep -q "[[:space:]]$sym\$"; then
      echo "$dll: does not export $sym"; status=1
    fi
  done
  [ $status -eq 0 ] && echo "$dll: exports complete"
done
exit $status
