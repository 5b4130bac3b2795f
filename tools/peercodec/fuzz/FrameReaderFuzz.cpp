// Fuzz target of the peers' frame reader: the input is a byte stream fed in pieces whose
// sizes come from the first byte; every frame read must fit the limits and survive
// being written and read again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "PeerCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize == 0) return 0;
  const size_t nPiece = 1 + pData[0] % 64;
  const uint32_t nMax = pData[0] & 0x80 ? PeerCodec::kGameMaxPayload : 64;
  ++pData;
  --nSize;
  PeerCodec::CPeerReader reader(PeerCodec::kGameSignature, nMax);
  std::vector<uint8_t> vPayload;
  for (size_t nAt = 0; nAt < nSize || nSize == 0; nAt += nPiece) {
    const size_t nTake = nSize - nAt < nPiece ? nSize - nAt : nPiece;
    reader.Feed(pData + nAt, nTake);
    PeerCodec::CPeerReader::EResult eResult;
    while ((eResult = reader.Next(vPayload)) == PeerCodec::CPeerReader::eFrame) {
      if (vPayload.size() > nMax) std::abort();
      std::vector<uint8_t> vFrame;
      if (!PeerCodec::WriteFrame(vPayload.data(), vPayload.size(), 2 + vPayload.size() % 6,
                                 PeerCodec::kGameSignature, vFrame))
        std::abort();
      PeerCodec::CPeerReader again(PeerCodec::kGameSignature, nMax);
      again.Feed(vFrame.data(), vFrame.size());
      std::vector<uint8_t> vBack;
      if (again.Next(vBack) != PeerCodec::CPeerReader::eFrame || vBack != vPayload) std::abort();
    }
    if (eResult != PeerCodec::CPeerReader::eNeedMore || nSize == 0) break;
  }
  return 0;
}
