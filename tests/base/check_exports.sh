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
             _ZTVN6Kestal7CWsaBufE _ZN6Kestal7CWsaBuf4OpenEmi _ZN6Kestal7CWsaBuf7PlusLngEm \
             _ZTVN6Kestal13CWsaBufPacketE _ZN6Kestal13CWsaBufPacket9SetHeaderEmPv \
             _ZN6Kestal13CWsaBufPacket9IsInvalidEv _ZN6Kestal11CEncryption4OpenEPKhm \
             _ZN6Kestal11CEncryption7EncryptEPhm _ZN6Kestal11CEncryption6EncodeEPKhiPhS3_ \
             _ZN6Kestal11CEncryption6DecodeEPKhiPhS2_; do
    if ! printf '%s\n' "$exports" | grep -q "[[:space:]]$sym\$"; then
      echo "$dll: does not export $sym"; status=1
    fi
  done
  [ $status -eq 0 ] && echo "$dll: exports complete"
done
exit $status
