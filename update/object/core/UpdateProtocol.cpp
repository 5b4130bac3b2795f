/*
 * Turns the update protocol's records into bytes and back, one byte at a time, so the host's byte
 * order, alignment and struct padding play no part. Outgoing, a version list becomes one buffer
 * sealed with its CRC. Incoming, a reply block is unpacked, then its marker, CRC and size are
 * tested in turn. Nothing here keeps state between calls.
 */
#include "UpdateProtocol.h"

#include <cstring>

#include "Crc16.h"

namespace {
void Put16(uint8_t* p, uint16_t n) {
  p[0] = uint8_t(n);
  p[1] = uint8_t(n >> 8);
}
void Put32(uint8_t* p, uint32_t n) {
  Put16(p, uint16_t(n));
  Put16(p + 2, uint16_t(n >> 16));
}
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// The high half is widened before its shift: as a promoted int, 0x8000 or more shifted by 16 would
// overflow.
uint32_t Get32(const uint8_t* p) { return uint32_t(Get16(p)) | (uint32_t(Get16(p + 2)) << 16); }
}  // namespace

void BuildVersionRequest(uint16_t nAppId, const std::vector<SVersionEntry>& vEntries, std::vector<uint8_t>* pOut) {
  const size_t nCount = vEntries.size() < size_t(kRequestMaxEntries) ? vEntries.size() : size_t(kRequestMaxEntries);
  pOut->assign(kRequestHeadBytes + nCount * kRequestEntryBytes, 0);
  uint8_t* p = pOut->data();
  p[0] = 3;
  p[1] = 0xFF;
  Put16(p + 2, nAppId);
  Put16(p + 4, uint16_t(nCount));
  for (size_t i = 0; i < nCount; ++i) {
    Put16(p + kRequestHeadBytes + 4 * i, uint16_t(vEntries[i].s_nFileId));
    Put16(p + kRequestHeadBytes + 4 * i + 2, vEntries[i].s_wCrc);
  }
  // Must come last: the CRC covers the finished entries, and bytes 6 and 7 are still 0 from the
  // assign.
  Put16(p + 6, Crc16(p, int32_t(pOut->size())));
}

void ReadReplyHeader(const uint8_t aBlock[kReplyHeaderBytes], SReplyHeader* pOut) {
  pOut->s_dwMarker = Get32(aBlock);
  pOut->s_nSize = int32_t(Get32(aBlock + 4));
  pOut->s_nAction = int32_t(Get32(aBlock + 8));
  pOut->s_nFileId = int32_t(Get32(aBlock + 12));
  pOut->s_nFileCount = int32_t(Get32(aBlock + 16));
  pOut->s_wHeaderCrc = Get16(aBlock + 20);
  pOut->s_wDataCrc = Get16(aBlock + 22);
  pOut->s_dwStatus = Get32(aBlock + 24);
  pOut->s_dwReserved = Get32(aBlock + 28);
}

void WriteReplyHeader(const SReplyHeader& h, uint8_t aBlock[kReplyHeaderBytes]) {
  Put32(aBlock, h.s_dwMarker);
  Put32(aBlock + 4, uint32_t(h.s_nSize));
  Put32(aBlock + 8, uint32_t(h.s_nAction));
  Put32(aBlock + 12, uint32_t(h.s_nFileId));
  Put32(aBlock + 16, uint32_t(h.s_nFileCount));
  Put16(aBlock + 20, h.s_wHeaderCrc);
  Put16(aBlock + 22, h.s_wDataCrc);
  Put32(aBlock + 24, h.s_dwStatus);
  Put32(aBlock + 28, h.s_dwReserved);
}

uint16_t ReplyHeaderCrc(const uint8_t aBlock[kReplyHeaderBytes]) {
  uint8_t a[kReplyHeaderBytes];
  std::memcpy(a, aBlock, 20);
  std::memset(a + 20, 0, kReplyHeaderBytes - 20);
  return Crc16(a, kReplyHeaderBytes);
}

EReplyCheck CheckReplyHeader(const uint8_t aBlock[kReplyHeaderBytes], SReplyHeader* pOut) {
  ReadReplyHeader(aBlock, pOut);
  pOut->s_dwReserved = 0;
  if (pOut->s_dwMarker != kReplyMarker) return eReplyBadMarker;
  // Taken over the raw block, so clearing the reserved field in *pOut cannot change the result.
  if (ReplyHeaderCrc(aBlock) != pOut->s_wHeaderCrc) return eReplyBadCrc;
  if (pOut->s_nSize < 0 || pOut->s_nSize > kReplyMaxFileBytes) return eReplyBadSize;
  return eReplyOk;
}

int32_t RecvPieceSize(int32_t nBufferSize, double dRateKBps) {
  if (nBufferSize <= 0) return 128;
  if (dRateKBps > 1000.0) return nBufferSize;
  const int32_t q = nBufferSize / 8;
  // For a buffer of 8192, q is 1024 and the piece 1152: an exact multiple still moves up by 128.
  // For 1000, q is 125 and the piece 128.
  const int32_t n = q + 128 - (q % 128);
  return n < 128 ? 128 : n;
}
