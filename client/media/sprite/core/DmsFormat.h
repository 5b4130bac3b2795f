// File records of sprite sets (.dms), palettes (.pal) and stage headers (.smp), as stored
// (little-endian, the layout of the host). Shared by the loader, the drawing code and the
// writer tool. Platform-free.
#ifndef Q7_MEDIA_SPRITE_CORE_DMSFORMAT_H
#define Q7_MEDIA_SPRITE_CORE_DMSFORMAT_H

#include <cstddef>
#include <cstdint>

enum EDmsPixels { eDmsPal8 = 8, eDmsRgb555 = 15, eDmsRgb565 = 16 };
// No picture of the game comes near kDmsMaxSide, nor a whole set near kDmsMaxPixels (what
// its frames unpack to: 128 MiB of 16-bit pixels); larger ones are refused as damaged.
enum { kDmsPaletteBytes = 1024, kDmsVersion = 13, kDmsMaxSide = 8192, kDmsMaxPixels = 64 * 1024 * 1024 };

struct SDmsHeader {
  uint16_t s_nVersion;
  uint16_t s_nFormat;
  uint32_t s_nFrames;
  char s_szSound[30];
  uint16_t s_nSoundDelay;
  char s_szName[32];
};

struct SDmsPoint {
  int32_t s_nX;
  int32_t s_nY;
};

struct SDmsBox {
  int32_t s_nLeft;
  int32_t s_nTop;
  int32_t s_nRight;
  int32_t s_nBottom;
};

struct SDmsFrameRecord {
  uint16_t s_nReserved0;
  uint16_t s_nReserved1;
  uint8_t s_nReserved2;
  uint8_t s_nReserved3;
  uint8_t s_aPad0[2];
  uint32_t s_nReserved4;
  int32_t s_nWidth;
  int32_t s_nHeight;
  int32_t s_nOriginX;
  int32_t s_nOriginY;
  uint8_t s_nAngle;
  uint8_t s_aPad1[3];
  SDmsPoint s_PointA;
  SDmsBox s_BoxA;
  SDmsBox s_BoxB;
  SDmsPoint s_PointB;
  SDmsBox s_Bound;
  SDmsPoint s_PointC;
  uint32_t s_nTicks;
  uint32_t s_nDataSize;  // bytes (8-bit) or 16-bit units
  uint32_t s_nReserved5;
  uint32_t s_nReserved6;
};

struct SSmpHeader {
  uint8_t s_nUnused;
  char s_szName[63];
  SDmsPoint s_aStart[16];
};

static_assert(sizeof(SDmsHeader) == 72, "sprite set header");
static_assert(offsetof(SDmsHeader, s_szSound) == 8 && offsetof(SDmsHeader, s_nSoundDelay) == 38 &&
                  offsetof(SDmsHeader, s_szName) == 40, "sprite set header fields");
static_assert(sizeof(SDmsFrameRecord) == 120, "frame record");
static_assert(offsetof(SDmsFrameRecord, s_nWidth) == 12 && offsetof(SDmsFrameRecord, s_nAngle) == 28 &&
                  offsetof(SDmsFrameRecord, s_PointA) == 32 && offsetof(SDmsFrameRecord, s_BoxB) == 56 &&
                  offsetof(SDmsFrameRecord, s_PointB) == 72 && offsetof(SDmsFrameRecord, s_Bound) == 80 &&
                  offsetof(SDmsFrameRecord, s_PointC) == 96 && offsetof(SDmsFrameRecord, s_nTicks) == 104 &&
                  offsetof(SDmsFrameRecord, s_nDataSize) == 108, "frame record fields");
static_assert(sizeof(SSmpHeader) == 192 && offsetof(SSmpHeader, s_aStart) == 64, "stage header");

#endif
