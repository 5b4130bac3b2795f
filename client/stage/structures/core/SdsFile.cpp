#include "SdsFile.h"

#include "StageBytes.h"
#include "StageTable.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

int SdsNameMatches(const uint8_t* pStored, const char* pName) {
  // The stored name ends at its NUL or at the field's end, whichever comes first.
  for (size_t i = 0; i < kSdsNameSize; ++i) {
    const char a = Lower(char(pStored[i]));
    const char b = Lower(pName[i]);
    if (a != b) return 0;
    if (a == '\0') return 1;
  }
  return pName[kSdsNameSize] == '\0' ? 1 : 0;
}

ESdsRead ReadSds(const uint8_t* pData, size_t nSize, int32_t nStage, std::vector<SSdsRecord>* pRecords) {
  pRecords->clear();
  if (!IsStageIndex(nStage)) return eSdsBadStage;
  if (pData == nullptr || nSize < kSdsHeaderSize) return eSdsShortHeader;
  if (!SdsNameMatches(pData + 1, g_SdsName[nStage])) return eSdsWrongName;
  CStageReader r(pData + 32, nSize - 32);
  uint32_t nCount = 0;
  r.U32(&nCount);
  // Only whole records; the count is not trusted to fit the file.
  const size_t nWhole = r.Left() / kSdsRecordSize;
  const size_t n = nCount < nWhole ? nCount : nWhole;
  pRecords->reserve(n);
  for (size_t i = 0; i < n; ++i) {
    SSdsRecord rec = {};
    uint8_t aSkip[3];
    r.U32(&rec.s_nType);
    r.U8(&rec.s_nLayer);
    r.Bytes(aSkip, sizeof(aSkip));
    r.I32(&rec.s_nX);
    r.I32(&rec.s_nY);
    pRecords->push_back(rec);
  }
  return eSdsOk;
}
