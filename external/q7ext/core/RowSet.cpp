/*
 * Checks a raw reply once and then serves column names and cell text from copies of its bytes. The
 * reply is a length word, a descriptor block size, the descriptors and then rows of equal stride.
 * Parse walks these in order, each check making the next read possible, and builds the object only
 * when all have passed. The getters rely on that and check only the row and column numbers.
 */
#include "RowSet.h"

#include "ProcRequest.h"

uint32_t CRowSet::Word(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

std::unique_ptr<CRowSet> CRowSet::Parse(const uint8_t* pReply, size_t nLength, ERowSetError* pError) {
  ERowSetError eDummy;
  ERowSetError& e = pError ? *pError : eDummy;
  // The reason is set ahead of each group of checks, so an early return leaves the right one
  // behind.
  e = eRowSetLength;
  if (!pReply || nLength < 8 || nLength > ProcRequest::kBufferSize || Word(pReply) != nLength) return nullptr;
  const uint64_t nTotal = nLength;
  const uint64_t nBlock = Word(pReply + 4);
  e = eRowSetColumns;
  if (nBlock > nTotal - 8 || nBlock < kDescriptorSize || nBlock % kDescriptorSize != 0) return nullptr;
  const uint64_t nColumns = nBlock / kDescriptorSize;
  const uint8_t* pLast = pReply + 8 + nBlock - kDescriptorSize;
  // The last descriptor's width and offset plus 8 bytes of cell head per column give the stride:
  // one column of width 20 at offset 0 makes 28. The sum is 64-bit so that large words cannot wrap
  // round and pass the checks.
  const uint64_t nStride = static_cast<uint64_t>(Word(pLast + 64)) + Word(pLast + 72) + 8 * nColumns;
  const uint64_t nRowBytes = nTotal - 8 - nBlock;
  e = eRowSetStride;
  if (nStride == 0 || nRowBytes % nStride != 0) return nullptr;
  const uint64_t nRows = nRowBytes / nStride;
  const uint8_t* pRows = pReply + 8 + nBlock;
  e = eRowSetCell;
  for (uint64_t r = 0; r < nRows; ++r) {
    const uint8_t* pRow = pRows + r * nStride;
    for (uint64_t c = 0; c < nColumns; ++c) {
      uint64_t nOffset = Word(pReply + 8 + c * kDescriptorSize + 72);
      // The 8-byte cell head must be known to lie inside the row before the next test reads its
      // kind and data length.
      if (nOffset + 8 > nStride) return nullptr;
      const uint8_t* pCell = pRow + nOffset;
      if (Word(pCell) > kMaxKind || nOffset + 8 + Word(pCell + 4) > nStride) return nullptr;
    }
  }
  std::unique_ptr<CRowSet> p(new CRowSet());
  p->m_vColumns.assign(pReply + 8, pReply + 8 + nBlock);
  p->m_vRows.assign(pRows, pRows + nRowBytes);
  p->m_nColumns = static_cast<int32_t>(nColumns);
  p->m_nRows = static_cast<int32_t>(nRows);
  // Without rows the remainder test passes for any stride, even one too large for 32 bits, so 0 is
  // stored instead.
  p->m_nStride = nRows ? static_cast<uint32_t>(nStride) : 0;  // at most T when rows exist
  e = eRowSetOk;
  return p;
}

bool CRowSet::GetColumnName(int32_t nCol, std::u16string* pName) const {
  pName->clear();
  if (nCol < 0 || nCol >= m_nColumns) return false;
  const uint8_t* p = &m_vColumns[static_cast<size_t>(nCol) * kDescriptorSize];
  // Reads at most 32 units, so a name that fills its field without a zero ends there and does not
  // run into the width at byte 64.
  for (uint32_t i = 0; i + 1 < kNameBytes; i += 2) {
    char16_t ch = static_cast<char16_t>(p[i] | p[i + 1] << 8);
    if (!ch) break;
    pName->push_back(ch);
  }
  return true;
}

std::u16string CRowSet::GetCellText(int32_t nRow, int32_t nCol) const {
  std::u16string str;
  if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nColumns) return str;
  uint32_t nOffset = Word(&m_vColumns[static_cast<size_t>(nCol) * kDescriptorSize + 72]);
  // Parse has checked this offset and the data length for each cell, so neither is tested again
  // here.
  const uint8_t* pCell = &m_vRows[static_cast<size_t>(nRow) * m_nStride + nOffset];
  if (Word(pCell) == kKindNull) return str;
  uint32_t nData = Word(pCell + 4);
  const uint8_t* pData = pCell + 8;
  // The data as UTF-16 up to its first zero unit; an odd last byte pairs with a zero.
  for (uint32_t i = 0; i < nData; i += 2) {
    char16_t ch = static_cast<char16_t>(pData[i] | (i + 1 < nData ? pData[i + 1] << 8 : 0));
    if (!ch) break;
    str.push_back(ch);
  }
  return str;
}
