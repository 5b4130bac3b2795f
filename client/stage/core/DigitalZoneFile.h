// A stage's .dfs file (portal pairs) read from bytes: the 36-byte header whose last field
// is the pair count, then at most five whole 20-byte pair records. Platform-free; the zone
// copies what it needs. A value type: nothing to release.
#ifndef Q7_STAGE_CORE_DIGITALZONEFILE_H
#define Q7_STAGE_CORE_DIGITALZONEFILE_H

#include <cstddef>
#include <cstdint>

enum { kDfsHeaderBytes = 36, kDfsPairBytes = 20, kDfsMaxPairs = 5 };

struct SDigitalZonePair {
  uint32_t s_Unused;
  int32_t s_FirstX;
  int32_t s_FirstY;
  int32_t s_SecondX;
  int32_t s_SecondY;
};

struct SDigitalZoneFile {
  uint8_t s_Header[32];  // not interpreted
  int32_t s_PairCount;   // as stored
  int32_t s_nPairsRead;  // whole records read: min(count, 5, records in the file), >= 0
  SDigitalZonePair s_aPairs[kDfsMaxPairs];
};

// Parses the nSize bytes at pData into *pOut (cleared first). 0 when the header is cut off
// (no pairs then), else 1; a negative count reads no pairs, a cut record is not counted.
int ReadDigitalZoneFile(const uint8_t* pData, size_t nSize, SDigitalZoneFile* pOut);

#endif
