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
             _ZN6Kestal7CThread5StartEv _ZN6Kestal7CThread8IsActiveERi _ZN6Kestal7CThread11_cFlagIsRunE \
             _ZN6Kestal10CThreadMgr4WaitEm _ZN6Kestal4CAdr3SetEtPKci _ZNK6Kestal4CAdr8GetDotIpEPcm \
             _ZN6Kestal8CAdrList7GetListEii _ZN6Kestal8CWinSock4OpenEii \
             _ZN6Kestal14CWsaOverlapped9SetCntRefEl _ZN6Kestal7CIocpEx6__mQueE \
             _ZN6Kestal7CIocpEx3PopERmRPNS_14CWsaOverlappedES1_m _ZN6Kestal7CIocpEx6AttachERNS_14CWsaOverlappedEm \
             _ZN6Kestal5CIocp4PushEv; do
    if ! printf '%s\n' "$exports" | grep -q "[[:space:]]$sym\$"; then
      echo "$dll: does not export $sym"; status=1
    fi
  done
  [ $status -eq 0 ] && echo "$dll: exports complete"
done
exit $status
