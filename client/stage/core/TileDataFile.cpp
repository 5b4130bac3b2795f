#include "TileDataFile.h"

#include "StageBytes.h"

int ReadTileDataFile(const uint8_t* pData, size_t nSize, std::vector<uint8_t>* pOut) {
  pOut->clear();
  CStageReader r(pData, nSize);
  uint32_t nFirst = 0, nLength = 0;
  if (!r.U32(&nFirst) || !r.U32(&nLength)) return 0;
  // The length is checked against what the file holds before anything is allocated.
  if (nLength > r.Left()) return 0;
  const uint8_t* pStored = pData + kTileDataHeaderBytes;
  pOut->resize(nLength);
  for (uint32_t i = 0; i < nLength; ++i) (*pOut)[i] = uint8_t(pStored[nLength - 1 - i] + kTileDataAdd);
  return 1;
}
