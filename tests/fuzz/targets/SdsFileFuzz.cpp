// Fuzz target of the .sds reader: the first byte is the stage (any value), the rest the
// file. Asserts: no sanitizer report; a refusal leaves no records; never more records than
// the count or the whole records the file holds.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "SdsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 1) return 0;
  const int32_t nStage = int32_t(int8_t(pData[0]));
  std::vector<SSdsRecord> v(2);
  const ESdsRead e = ReadSds(pData + 1, nSize - 1, nStage, &v);
  if (e != eSdsOk) {
    if (!v.empty()) std::abort();
    return 0;
  }
  const size_t nFile = nSize - 1;
  const uint32_t nCount = uint32_t(pData[33]) | (uint32_t(pData[34]) << 8) | (uint32_t(pData[35]) << 16) |
                          (uint32_t(pData[36]) << 24);
  if (v.size() > nCount || v.size() > (nFile - kSdsHeaderSize) / kSdsRecordSize) std::abort();
  return 0;
}
