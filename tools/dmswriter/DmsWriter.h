// Writers of sprite sets (.dms: 8-bit with palette, RGB555, RGB565), palettes (.pal) and
// stage headers (.smp) from a small description, with the loader's own record layouts.
// Platform-free; every writer returns the whole file as bytes (empty when it cannot be
// written). Names are written in lower case.
#ifndef Q7_TOOLS_DMSWRITER_H
#define Q7_TOOLS_DMSWRITER_H

#include <cstdint>
#include <string>
#include <vector>

#include "DmsFormat.h"

typedef std::vector<uint8_t> CDmsBytes;

// A frame: w x h pixels row after row, -1 transparent, else the pixel (index or 16-bit).
struct SDmsFrameDesc {
  int32_t s_nWidth = 0;
  int32_t s_nHeight = 0;
  int32_t s_nOriginX = 0;
  int32_t s_nOriginY = 0;
  uint8_t s_nAngle = 0;
  SDmsPoint s_PointA = {0, 0};
  SDmsPoint s_PointB = {0, 0};
  SDmsPoint s_PointC = {0, 0};
  SDmsBox s_BoxA = {0, 0, 0, 0};
  SDmsBox s_BoxB = {0, 0, 0, 0};
  SDmsBox s_Bound = {0, 0, 0, 0};
  uint32_t s_nTicks = 0;
  std::vector<int32_t> s_vPixels;
};

struct SDmsDesc {
  uint16_t s_nFormat = eDmsRgb565;
  std::string s_strName;
  std::string s_strSound;
  uint16_t s_nSoundDelay = 0;
  std::vector<uint8_t> s_vPalette;  // 1024 bytes {b, g, r, 0} for format 8 (zeros when empty)
  std::vector<SDmsFrameDesc> s_vFrames;
};

// The pixel formats the loader reads: 8, 15 and 16.
bool IsDmsFormat(uint32_t nFormat);
// Width and height within 0 .. kDmsMaxSide, and no rows without columns.
bool IsFrameShapeGood(const SDmsFrameDesc& f);

// Run-length rows of one frame in the format's units; false for a bad shape, pixels that
// do not match it, a row that needs more runs than a count can hold or a pixel that does
// not fit the unit.
bool EncodeRows8(const SDmsFrameDesc& f, std::vector<uint8_t>& out);
bool EncodeRows16(const SDmsFrameDesc& f, std::vector<uint16_t>& out);

// Empty for a format the loader does not read, a name or sound longer than its field
// (31 and 29 bytes) or a frame that cannot be encoded.
CDmsBytes WriteDms(const SDmsDesc& d);
// 256 entries {b, g, r, 0}.
CDmsBytes WritePal(const std::vector<uint8_t>& entries);
// Empty for a name longer than its 62 bytes.
CDmsBytes WriteSmp(const std::string& strName, const std::vector<SDmsPoint>& starts);

// Generated pictures: a filled rectangle, a disc inscribed in the frame, a checker of
// 4-pixel squares of two values (b = -1 gives holes).
void FillRect(SDmsFrameDesc& f, int32_t nValue);
void FillDisc(SDmsFrameDesc& f, int32_t nValue);
void FillChecker(SDmsFrameDesc& f, int32_t a, int32_t b);

bool WriteFileBytes(const std::string& path, const CDmsBytes& bytes);

#endif
