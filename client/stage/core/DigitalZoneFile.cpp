/*
 * Reads portal pairs from bytes; a short header fails the read, while a short pair list just gives
 * fewer pairs.
 */
#include "DigitalZoneFile.h"

#include <cstring>

#include "StageBytes.h"

int ReadDigitalZoneFile(const uint8_t* pData, size_t nSize, SDigitalZoneFile* pOut) {
  std::memset(pOut, 0, sizeof(*pOut));
  CStageReader in(pData, nSize);
  if (!in.Bytes(pOut->s_Header, sizeof(pOut->s_Header)) || !in.I32(&pOut->s_PairCount)) {
    std::memset(pOut, 0, sizeof(*pOut));
    return 0;
  }
  const int32_t nWant = pOut->s_PairCount < kDfsMaxPairs ? pOut->s_PairCount : int32_t(kDfsMaxPairs);
  // The room test covers the five reads below: 45 bytes after the header give at most two pairs.
  for (int32_t i = 0; i < nWant && in.Left() >= kDfsPairBytes; ++i) {
    SDigitalZonePair& p = pOut->s_aPairs[i];
    in.U32(&p.s_Unused);
    in.I32(&p.s_FirstX);
    in.I32(&p.s_FirstY);
    in.I32(&p.s_SecondX);
    in.I32(&p.s_SecondY);
    pOut->s_nPairsRead = i + 1;
  }
  return 1;
}
