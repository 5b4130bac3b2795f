// The stage header (.smp) read from bytes: the 192-byte record of DmsFormat.h, whose stored
// name (NUL-terminated within its 63 bytes) must be the file name the stage table opens it
// by, letter case ignored. Platform-free; nothing is kept. CMapHeader reads the file and
// calls it; the fuzz target feeds it any bytes.
#ifndef Q7_MEDIA_SPRITE_CORE_SMPHEADER_H
#define Q7_MEDIA_SPRITE_CORE_SMPHEADER_H

#include <cstddef>
#include <cstdint>

#include "DmsFormat.h"

enum ESmpResult {
  eSmpOk = 0,
  eSmpShort,         // fewer than 192 bytes: as unreadable as a missing file
  eSmpNameMismatch,  // the stored name is not the file's name
};

// The header of nSize bytes at pData (null with nSize 0 is a short file). *pOut holds the
// 192 bytes as read, the stored name terminated, on eSmpOk and on eSmpNameMismatch; on
// eSmpShort it is zeroed.
ESmpResult ParseSmpHeader(const uint8_t* pData, size_t nSize, const char* pFileName, SSmpHeader* pOut);

// The two names equal with ASCII letters folded (table names are ASCII, so a byte of a
// double-byte character never matches one of them).
bool SameFileName(const char* pA, const char* pB);

#endif
