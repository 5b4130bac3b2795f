// Fuzz target of the tile data reader: the input is the file. Asserts: no sanitizer report;
// accepted exactly when the header is whole and the length fits; the payload is the stored
// bytes reversed plus the constant, nothing kept on refusal.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "TileDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  std::vector<uint8_t> v;
  const int n = ReadTileDataFile(pData, nSize, &v);
  uint32_t nLength = 0;
  if (nSize >= 8) nLength = uint32_t(pData[4]) | uint32_t(pData[5]) << 8 | uint32_t(pData[6]) << 16 | uint32_t(pData[7]) << 24;
  const bool bFits = nSize >= 8 && nLength <= nSize - 8;
  if (n != (bFits ? 1 : 0)) std::abort();
  if (!n) {
    if (!v.empty()) std::abort();
    return 0;
  }
  if (v.size() != nLength) std::abort();
  for (uint32_t i = 0; i < nLength; ++i)
    if (uint8_t(v[i] - kTileDataAdd) != pData[8 + nLength - 1 - i]) std::abort();
  return 0;
}
