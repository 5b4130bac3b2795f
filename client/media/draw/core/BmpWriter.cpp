/*
 * Encodes a 16-bit picture as a complete BMP in memory, then writes those bytes to disk in one
 * call. The target file is therefore opened only after the picture has been accepted.
 */
#include "BmpWriter.h"

#include <cstdio>

namespace {

// Low byte first whatever the host's byte order, as BMP fields require: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& v, uint32_t n) {
  v.push_back(static_cast<uint8_t>(n));
  v.push_back(static_cast<uint8_t>(n >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t n) {
  Put16(v, n & 0xFFFF);
  Put16(v, n >> 16);
}

}  // namespace

int BuildBmp24(const SLockInfo& pic, int b565, std::vector<uint8_t>& out) {
  out.clear();
  if (!pic.s_pPixels || pic.s_nWidth <= 0 || pic.s_nHeight <= 0 || pic.s_nPitch < pic.s_nWidth) return 0;
  const uint32_t nW = static_cast<uint32_t>(pic.s_nWidth), nH = static_cast<uint32_t>(pic.s_nHeight);
  // Rounds a row up to a multiple of 4 bytes: width 5 has 15 bytes of pixels and takes 16.
  const uint32_t nRow = (nW * 3 + 3) & ~3u, nImage = nRow * nH;
  out.reserve(54 + nImage);
  out.push_back('B');
  out.push_back('M');
  Put32(out, nImage + 54);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, nW);
  Put32(out, nH);
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, nImage);
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (uint32_t y = nH; y-- > 0;) {
    const uint16_t* p = pic.s_pPixels + static_cast<size_t>(y) * static_cast<size_t>(pic.s_nPitch);
    for (uint32_t x = 0; x < nW; ++x) {
      uint32_t c = p[x];
      // Channels go out as blue, green, red; the shift leaves the low bits 0, so a full 31 becomes
      // 248.
      out.push_back(static_cast<uint8_t>((c & 31) << 3));
      if (b565) {
        out.push_back(static_cast<uint8_t>(((c >> 5) & 63) << 2));
        out.push_back(static_cast<uint8_t>(((c >> 11) & 31) << 3));
      } else {
        out.push_back(static_cast<uint8_t>(((c >> 5) & 31) << 3));
        out.push_back(static_cast<uint8_t>(((c >> 10) & 31) << 3));
      }
    }
    for (uint32_t k = nW * 3; k < nRow; ++k) out.push_back(0);
  }
  return 1;
}

int WriteBmp24(const char* pPath, const SLockInfo& pic, int b565) {
  std::vector<uint8_t> v;
  if (!pPath || !BuildBmp24(pic, b565, v)) return 0;
  std::FILE* f = std::fopen(pPath, "wb");
  if (!f) return 0;
  bool bOk = std::fwrite(v.data(), 1, v.size(), f) == v.size();
  // The close also counts, because buffered bytes may fail to reach the disk only then.
  bOk = std::fclose(f) == 0 && bOk;
  if (!bOk) std::remove(pPath);
  return bOk ? 1 : 0;
}
