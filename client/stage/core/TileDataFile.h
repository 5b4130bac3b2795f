// The tile data file "kor\public\tdata.tpd" read from bytes: an 8-byte header whose second
// 32-bit word is the payload length n, then n scrambled bytes (stored in reverse order, each
// less kTileDataAdd, modulo 256). Platform-free; no battle code reads it yet. A value type.
#ifndef Q7_STAGE_CORE_TILEDATAFILE_H
#define Q7_STAGE_CORE_TILEDATAFILE_H

#include <cstddef>
#include <cstdint>
#include <vector>

enum { kTileDataHeaderBytes = 8, kTileDataAdd = 0x5D };

// Unscrambles the payload of the nSize bytes at pData into *pOut (cleared first). 1, or 0
// when the header is cut off or the length runs past the file (nothing is kept then).
int ReadTileDataFile(const uint8_t* pData, size_t nSize, std::vector<uint8_t>* pOut);

#endif
