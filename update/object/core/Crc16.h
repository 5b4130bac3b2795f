// The update protocol's CRC-16: polynomial 0x8005, initial value 0xFFFF, most significant
// bit first, no reflection and no final exclusive-or (check value 0xAEE7 for "123456789").
// Platform-free, no state.
#ifndef Q7_UPDATE_CORE_CRC16_H
#define Q7_UPDATE_CORE_CRC16_H

#include <cstdint>

// 0xFFFF for a length below 1, 0 for no block.
uint16_t Crc16(const void* pData, int32_t nLength);
// The CRC of a block continued over more bytes: Crc16(a + b) is Crc16More(Crc16(a), b).
uint16_t Crc16More(uint16_t nCrc, const void* pData, int32_t nLength);

#endif
