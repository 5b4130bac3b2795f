/*
 * Rotates bytes as one bit string, lays out the frame header and checks the front of a received
 * stream. A header from BuildHeader that was rotated right is restored by RotateLeft with the same
 * shift, which ReadFront takes from the unrotated byte behind the header. PackLe and UnpackLe
 * convert little-endian numbers; ReadFront uses the latter for both header fields.
 */
#include "PacketFrame.h"

#include <cstring>

namespace Kestal {
namespace Frame {

void RotateRight(const uint8_t* pSrc, uint32_t nLen, uint8_t* pDst, unsigned nShift) {
  if (nLen == 0) return;
  // Kept first: in place, the loop overwrites the last byte before byte 0 needs it.
  const unsigned nLast = pSrc[nLen - 1];
  // Runs downwards so that, in place, pSrc[i - 1] is still unwritten when it is read. With shift
  // 4, 12 34 (hex) becomes 41 23.
  for (uint32_t i = nLen - 1; i >= 1; --i)
    pDst[i] = static_cast<uint8_t>((pSrc[i - 1] << (8 - nShift)) | (pSrc[i] >> nShift));
  pDst[0] = static_cast<uint8_t>((nLast << (8 - nShift)) | (pSrc[0] >> nShift));
}

void RotateLeft(const uint8_t* pSrc, uint32_t nLen, uint8_t* pDst, unsigned nShift) {
  if (nLen == 0) return;
  // Kept because the upward loop overwrites byte 0 in place, and the last byte takes its low bits
  // from it. A single byte skips the loop and rotates within itself.
  const unsigned nFirst = pSrc[0];
  for (uint32_t i = 0; i + 1 < nLen; ++i)
    pDst[i] = static_cast<uint8_t>((pSrc[i] << nShift) | (pSrc[i + 1] >> (8 - nShift)));
  pDst[nLen - 1] = static_cast<uint8_t>((pSrc[nLen - 1] << nShift) | (nFirst >> (8 - nShift)));
}

void BuildHeader(uint32_t nPayload, uint32_t nSignature, uint8_t* pHeader) {
  // The length field keeps the low 16 bits, so nPayload must not exceed kMaxLengthField.
  pHeader[0] = static_cast<uint8_t>(nPayload);
  pHeader[1] = static_cast<uint8_t>(nPayload >> 8);
  pHeader[2] = 0;
  pHeader[3] = 0;
  pHeader[4] = static_cast<uint8_t>(nSignature);
  pHeader[5] = static_cast<uint8_t>(nSignature >> 8);
  pHeader[6] = static_cast<uint8_t>(nSignature >> 16);
  pHeader[7] = static_cast<uint8_t>(nSignature >> 24);
}

EFront ReadFront(const uint8_t* pFrame, uint32_t nHeld, uint32_t nSignature,
                 uint32_t nMaxPayload, uint32_t* pPayload) {
  // Twelve bytes is a whole frame with an empty payload, so no complete frame is shorter. eFrontOk
  // does not mean that the payload has arrived: nHeld is not compared with its length.
  if (nHeld < kOverhead) return eFrontWait;
  const unsigned nShift = pFrame[kShiftOffset];
  // A bad shift is a broken stream whatever the signature (a zeroed header would match 0).
  if (!IsShiftValid(nShift)) return eFrontBadSignature;
  uint8_t aHeader[kHeaderSize];
  RotateLeft(pFrame, kHeaderSize, aHeader, nShift);
  if (UnpackLe(aHeader + 4, 4) != nSignature) return eFrontBadSignature;
  *pPayload = UnpackLe(aHeader, 2);
  return *pPayload > nMaxPayload ? eFrontTooLong : eFrontOk;
}

bool PackLe(uint32_t nValue, uint8_t* pDst, uint32_t nCount) {
  // Bits left above nCount bytes mean the value does not fit: 256 into one byte leaves 256 >> 8 =
  // 1. With nCount 0 only the value 0 passes.
  if (nCount < 4 && (static_cast<uint64_t>(nValue) >> (8 * nCount)) != 0) return false;
  std::memset(pDst, 0, nCount);
  for (uint32_t i = 0; i < nCount && i < 4; ++i) pDst[i] = static_cast<uint8_t>(nValue >> (8 * i));
  return true;
}

uint32_t UnpackLe(const uint8_t* pSrc, uint32_t nCount) {
  uint32_t nValue = 0;
  for (uint32_t i = 0; i < nCount && i < 4; ++i) nValue |= static_cast<uint32_t>(pSrc[i]) << (8 * i);
  return nValue;
}

}  // namespace Frame
}  // namespace Kestal
