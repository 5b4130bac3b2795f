// Fuzz target of the sprite-set loader: any bytes are parsed (and converted); a set that
// is accepted is drawn, plain, mirrored and in part, half off a small buffer. Nothing may
// read or write outside its buffers.
#include <cstdint>
#include <vector>

#include "DmsData.h"
#include "RleDraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static std::vector<uint16_t> vPixels(48 * 32);
  CFrameBuffer fb;
  fb.Init(SLockInfo{vPixels.data(), 48, 32, 48}, 1);
  uint16_t aPal[256];
  for (int nTarget = -1; nTarget <= 1; ++nTarget) {
    CDmsData d;
    if (d.Parse(pData, nSize, nTarget) != eDmsOk) continue;
    if (d.RawPalette()) ConvertPalette(d.RawPalette(), nTarget == 1, aPal);
    for (uint32_t n = 0; n < d.FrameCount(); ++n) {
      const SDmsFrame& f = d.Frame(n);
      const int32_t w = f.s_Rec.s_nWidth, h = f.s_Rec.s_nHeight;
      for (int32_t x : {-w / 2, 10, 48 - w / 2}) {
        const int32_t y = x / 2;
        if (f.s_pPixels8) {
          Rle::Draw8(fb, x, y, w, h, f.s_pPixels8, aPal, n % 8, 20, n & 1);
          Rle::Draw8Fade(fb, x, y, w, h, f.s_pPixels8, aPal, 32);
        } else if (f.s_pPixels16) {
          Rle::Draw16(fb, x, y, w, h, f.s_pPixels16, n % 8, 20, false);
          Rle::Draw16(fb, x, y, w, h, f.s_pPixels16, 1, 16, true);
          Rle::DrawPart16(fb, x, y, w / 4, h / 4, w - w / 4, h, f.s_pPixels16, 0, 32, true);
        }
      }
    }
    uint64_t nPixels = 0;
    for (uint32_t n = 0; n < d.FrameCount(); ++n)
      nPixels += uint64_t(d.Frame(n).s_Rec.s_nWidth) * uint64_t(d.Frame(n).s_Rec.s_nHeight);
    if (nPixels < (1u << 20)) d.Unpack();
  }
  return 0;
}
