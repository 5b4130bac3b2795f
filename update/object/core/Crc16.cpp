/*
 * Computes the CRC bit by bit in a 16-bit register, without a table.
 */
#include "Crc16.h"

uint16_t Crc16More(uint16_t nCrc, const void* pData, int32_t nLength) {
  if (nLength < 1 || pData == nullptr) return nCrc;
  const uint8_t* p = static_cast<const uint8_t*>(pData);
  uint32_t nReg = nCrc;
  for (int32_t i = 0; i < nLength; ++i) {
    for (int nBit = 7; nBit >= 0; --nBit) {
      const uint32_t nIn = (p[i] >> nBit) & 1u;
      const uint32_t nTop = (nReg >> 15) & 1u;
      nReg = (nReg << 1) & 0xFFFF;
      // Starting from 0xFFFF, a first input bit of 0 differs from the top bit, giving 0xFFFE xor
      // 0x8005 = 0x7FFB.
      if (nIn != nTop) nReg ^= 0x8005;
    }
  }
  return uint16_t(nReg);
}

uint16_t Crc16(const void* pData, int32_t nLength) {
  if (nLength < 1) return 0xFFFF;
  if (pData == nullptr) return 0;
  return Crc16More(0xFFFF, pData, nLength);
}
