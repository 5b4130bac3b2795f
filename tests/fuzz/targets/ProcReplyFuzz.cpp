// Fuzz target of the external data object's reply reader: the 4-byte head, then the row-set
// parser over the bytes as received and again with their first word set to their length
// (so the fuzzer reaches past the length check). Asserts: no sanitizer report; a set that
// parses has counts that fit the bytes, and every name and cell reads, inside and just
// outside the set, with texts no longer than the reply.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProcRequest.h"
#include "RowSet.h"

namespace {
void Check(const uint8_t* p, size_t n) {
  std::unique_ptr<CRowSet> pSet = CRowSet::Parse(p, n);
  if (!pSet) return;
  const int32_t nColumns = pSet->GetColumnCount(), nRows = pSet->GetRowCount();
  if (nColumns < 1 || nRows < 0 || static_cast<uint64_t>(nColumns) * 76 + 8 > n) std::abort();
  if (nRows > 0 && static_cast<uint64_t>(nRows) * pSet->GetStride() + 8 + 76u * nColumns != n) std::abort();
  std::u16string str;
  for (int32_t c = -1; c <= nColumns; ++c) {
    if (pSet->GetColumnName(c, &str) != (c >= 0 && c < nColumns) || str.size() > 32) std::abort();
    for (int32_t r = -1; r <= nRows; ++r)
      if (pSet->GetCellText(r, c).size() * 2 > n) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize >= 4) {
    uint32_t nLength = 0;
    ProcRequest::ReadReplyHead(pData, &nLength);
  }
  Check(pData, nSize);
  if (nSize >= 8) {
    std::vector<uint8_t> v(pData, pData + nSize);
    v[0] = static_cast<uint8_t>(nSize);
    v[1] = static_cast<uint8_t>(nSize >> 8);
    v[2] = static_cast<uint8_t>(nSize >> 16);
    v[3] = static_cast<uint8_t>(nSize >> 24);
    Check(v.data(), v.size());
  }
  return 0;
}
