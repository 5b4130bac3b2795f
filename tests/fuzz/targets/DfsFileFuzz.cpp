// Fuzz target of the .dfs reader: the input is the file. Asserts: no sanitizer report;
// at most five pairs, never more than the count or the whole records the file holds, the
// rest of the room zero.
#include <cstdint>
#include <cstdlib>

#include "DigitalZoneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  SDigitalZoneFile f;
  const int n = ReadDigitalZoneFile(pData, nSize, &f);
  if (n != (nSize >= size_t(kDfsHeaderBytes) ? 1 : 0)) std::abort();
  if (f.s_nPairsRead < 0 || f.s_nPairsRead > kDfsMaxPairs) std::abort();
  // A negative count reads none.
  if (n && f.s_nPairsRead > (f.s_PairCount < 0 ? 0 : f.s_PairCount)) std::abort();
  if (n && size_t(f.s_nPairsRead) > (nSize - kDfsHeaderBytes) / kDfsPairBytes) std::abort();
  for (int i = f.s_nPairsRead; i < kDfsMaxPairs; ++i)
    if (f.s_aPairs[i].s_FirstX != 0 || f.s_aPairs[i].s_SecondY != 0) std::abort();
  return 0;
}
