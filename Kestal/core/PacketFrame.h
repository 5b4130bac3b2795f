// The packet frame's arithmetic, platform-free: the bit rotation of the 8-byte header,
// the header's layout and the check of a received frame's front, and little-endian
// packing. Wrapped by CWsaBufPacket and CEncryption; also built natively for the tests.
// Pure functions over caller-owned bytes; they never read or write past the lengths given.
#ifndef KESTAL_PACKETFRAME_H
#define KESTAL_PACKETFRAME_H

#include <cstdint>

#include "KestalApi.h"

namespace Kestal {
namespace Frame {

// Frame of an n-byte payload: header (8, rotated), shift (1), payload (n), reserved (3).
const uint32_t kHeaderSize = 8;
const uint32_t kShiftOffset = 8;
const uint32_t kPayloadOffset = 9;
const uint32_t kOverhead = 12;
const uint32_t kMaxLengthField = 0xFFFF;
const unsigned kShiftMin = 2;
const unsigned kShiftMax = 7;

// Results of ReadFront, the values CWsaBufPacket::IsInvalid answers.
enum EFront : int {
  eFrontOk = -1,            // header read: the payload length is known
  eFrontWait = 0,           // fewer than 12 bytes held
  eFrontBadSignature = 1,   // signature differs, or the shift byte is outside 2..7
  eFrontTooLong = 2         // payload length above the maximum
};

inline bool IsShiftValid(unsigned nShift) { return nShift >= kShiftMin && nShift <= kShiftMax; }
// The shift a random draw gives: 2 + (r mod 6).
inline unsigned ShiftFromDraw(int nDraw) {
  return kShiftMin + static_cast<unsigned>(nDraw < 0 ? -(nDraw % 6) : nDraw % 6);
}

// Rotates nLen bytes (one bit string, byte 0 and each byte's high bit first) right by
// nShift (1..7) bits into pDst; pDst may be pSrc. Nothing happens when nLen is 0.
KESTAL_API void RotateRight(const uint8_t* pSrc, uint32_t nLen, uint8_t* pDst, unsigned nShift);
// The inverse: rotates left by nShift (1..7) bits; pDst may be pSrc.
KESTAL_API void RotateLeft(const uint8_t* pSrc, uint32_t nLen, uint8_t* pDst, unsigned nShift);

// The unrotated header: payload length (16 bits), two reserved bytes (0), signature.
KESTAL_API void BuildHeader(uint32_t nPayload, uint32_t nSignature, uint8_t* pHeader);
// Reads the front of a received stream of nHeld bytes at pFrame. On eFrontOk and on
// eFrontTooLong *pPayload gets the header's payload length; else it is left alone.
KESTAL_API EFront ReadFront(const uint8_t* pFrame, uint32_t nHeld, uint32_t nSignature,
                 uint32_t nMaxPayload, uint32_t* pPayload);

// Zeroes nCount bytes at pDst and stores nValue little-endian in the first (at most 4).
// False, writing nothing, when nValue needs more than nCount bytes.
KESTAL_API bool PackLe(uint32_t nValue, uint8_t* pDst, uint32_t nCount);
// The little-endian number in the first nCount bytes (only the first 4 count).
KESTAL_API uint32_t UnpackLe(const uint8_t* pSrc, uint32_t nCount);

}  // namespace Frame
}  // namespace Kestal

#endif
