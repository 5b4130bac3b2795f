/*
 * Checks, loads, converts and unpacks run-length sprite sets. WalkRows is the one check of the row
 * data: Parse runs it on each frame, and Unpack later reads the same rows without bounds tests
 * because of it. Parse works on local copies and swaps them into the members only when all frames
 * have passed. Each frame's pixel pointer points into the vectors of the same object, so a change
 * of those vectors must renew the pointers. ConvertDmsImage builds on Parse and copies the
 * converted pixels back into the caller's buffer.
 */
#include "DmsData.h"

#include <cstring>
#include <new>

#include "PixelFormat.h"

namespace {

// All zeros stands for "not set", so Relative leaves such a point or box alone. With origin (40,
// 60) the point (50, 20) becomes (10, -40), but (0, 0) stays (0, 0).
bool IsPointSet(const SDmsPoint& p) { return p.s_nX != 0 || p.s_nY != 0; }
bool IsBoxSet(const SDmsBox& b) { return b.s_nLeft != 0 || b.s_nTop != 0 || b.s_nRight != 0 || b.s_nBottom != 0; }
// Coordinates of a hostile file may be anything: arithmetic wraps instead of overflowing.
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

void Relative(SDmsPoint& p, int32_t ox, int32_t oy) {
  if (!IsPointSet(p)) return;
  p.s_nX = Sub(p.s_nX, ox);
  p.s_nY = Sub(p.s_nY, oy);
}
void Relative(SDmsBox& b, int32_t ox, int32_t oy) {
  if (!IsBoxSet(b)) return;
  b.s_nLeft = Sub(b.s_nLeft, ox);
  b.s_nRight = Sub(b.s_nRight, ox);
  b.s_nTop = Sub(b.s_nTop, oy);
  b.s_nBottom = Sub(b.s_nBottom, oy);
}
SDmsPoint Mirror(const SDmsPoint& p) { return SDmsPoint{Sub(0, p.s_nX), p.s_nY}; }
// Left and right trade places as they are negated, which keeps left below right: -10 .. 30 becomes
// -30 .. 10.
SDmsBox Mirror(const SDmsBox& b) { return SDmsBox{Sub(0, b.s_nRight), b.s_nTop, Sub(0, b.s_nLeft), b.s_nBottom}; }

// Walks nHeight rows; f(run pixels, length) sees every run. eDmsBadRows when the data does
// not make exactly those rows within the width, eDmsRunsNoWidth for runs in a frame 0 wide.
template <class T, class F>
EDmsResult WalkRows(T* p, size_t nUnits, int32_t nWidth, int32_t nHeight, F f) {
  size_t i = 0;
  for (int32_t r = 0; r < nHeight; ++r) {
    if (i >= nUnits) return eDmsBadRows;
    uint32_t nRuns = p[i++];
    if (nRuns != 0 && nWidth == 0) return eDmsRunsNoWidth;
    // Signed 64 bits keep the sum with the unsigned length, and its comparison with nWidth,
    // signed.
    int64_t nCol = 0;
    for (uint32_t k = 0; k < nRuns; ++k) {
      if (nUnits - i < 2) return eDmsBadRows;
      nCol += p[i];
      uint32_t nLen = p[i + 1];
      i += 2;
      // At width 10 a skip of 4 and a length of 7 end at 11 and are refused. Comparing with what
      // is left, not adding to i, cannot overflow, since i never passes nUnits.
      if (nCol + nLen > nWidth || nUnits - i < nLen) return eDmsBadRows;
      f(p + i, nLen);
      i += nLen;
      nCol += nLen;
    }
  }
  // Units left over after the last row are an error as well.
  return i == nUnits ? eDmsOk : eDmsBadRows;
}

void ToRelative(SDmsFrame& f) {
  SDmsFrameRecord& r = f.s_Rec;
  const int32_t ox = r.s_nOriginX, oy = r.s_nOriginY;
  // The shifts come first: the mirrored copies and the bound flag below are made from the relative
  // values.
  Relative(r.s_PointA, ox, oy);
  Relative(r.s_BoxA, ox, oy);
  Relative(r.s_BoxB, ox, oy);
  Relative(r.s_PointB, ox, oy);
  Relative(r.s_Bound, ox, oy);
  Relative(r.s_PointC, ox, oy);
  // The origin's column counted from the other edge: width 64 and origin 20 give 64 - 20 - 1 = 43.
  f.s_MirrorOrigin = SDmsPoint{Sub(Sub(r.s_nWidth, ox), 1), oy};
  f.s_nMirrorAngle = r.s_nAngle;
  f.s_MirrorPointA = Mirror(r.s_PointA);
  f.s_MirrorBoxA = Mirror(r.s_BoxA);
  f.s_MirrorBoxB = Mirror(r.s_BoxB);
  f.s_MirrorPointB = Mirror(r.s_PointB);
  f.s_MirrorBound = Mirror(r.s_Bound);
  f.s_MirrorPointC = Mirror(r.s_PointC);
  const SDmsBox& b = r.s_Bound;
  // Four equal edges, as in a box left all zero, count as no bound.
  f.s_bHasBound = (b.s_nLeft == b.s_nRight && b.s_nRight == b.s_nTop && b.s_nTop == b.s_nBottom) ? 0 : 1;
}

}  // namespace

void ConvertPalette(const uint8_t* pEntries, int b565, uint16_t* pOut) {
  for (int i = 0; i < 256; ++i) {
    // Needs 1024 readable bytes at pEntries and room for 256 values at pOut.
    const uint8_t* e = pEntries + i * 4;
    pOut[i] = MakeColor(b565, e[2], e[1], e[0]);
  }
}

bool CheckRows8(const uint8_t* p, size_t nUnits, int32_t nWidth, int32_t nHeight) {
  return WalkRows(p, nUnits, nWidth, nHeight, [](const uint8_t*, uint32_t) {}) == eDmsOk;
}

bool CheckRows16(const uint16_t* p, size_t nUnits, int32_t nWidth, int32_t nHeight) {
  return WalkRows(p, nUnits, nWidth, nHeight, [](const uint16_t*, uint32_t) {}) == eDmsOk;
}

CDmsData::CDmsData() : m_Header(), m_bLoaded(false) {}

CDmsData::~CDmsData() { Release(); }

void CDmsData::Release() {
  m_Header = SDmsHeader();
  m_bLoaded = false;
  std::vector<uint8_t>().swap(m_vPalette);
  std::vector<SDmsFrame>().swap(m_vFrames);
  std::vector<std::vector<uint8_t>>().swap(m_vData8);
  std::vector<std::vector<uint16_t>>().swap(m_vData16);
}

EDmsResult CDmsData::Parse(const uint8_t* pData, size_t nSize, int nTarget) {
  Release();
  if (!pData || nSize < sizeof(SDmsHeader)) return eDmsShortHeader;
  SDmsHeader h;
  std::memcpy(&h, pData, sizeof(h));
  // The file need not end its texts with a zero, so both are cut at their last byte.
  h.s_szSound[sizeof(h.s_szSound) - 1] = 0;
  h.s_szName[sizeof(h.s_szName) - 1] = 0;
  if (h.s_nFormat != eDmsPal8 && h.s_nFormat != eDmsRgb555 && h.s_nFormat != eDmsRgb565) return eDmsBadFormat;
  const bool b8 = h.s_nFormat == eDmsPal8;
  size_t nAt = sizeof(h);
  std::vector<uint8_t> vPalette;
  if (b8) {
    if (nSize - nAt < kDmsPaletteBytes) return eDmsShortPalette;
    vPalette.assign(pData + nAt, pData + nAt + kDmsPaletteBytes);
    nAt += kDmsPaletteBytes;
  }
  // Every frame needs its record, so the count is bounded by what the file can hold.
  if (h.s_nFrames > (nSize - nAt) / sizeof(SDmsFrameRecord)) return eDmsShortFrame;
  std::vector<SDmsFrame> vFrames(h.s_nFrames);
  std::vector<std::vector<uint8_t>> v8(b8 ? h.s_nFrames : 0);
  std::vector<std::vector<uint16_t>> v16(b8 ? 0 : h.s_nFrames);
  // True only for a 16-bit file whose format differs from the one asked for: RGB565 with target 0,
  // or RGB555 with target 1.
  const bool bConvert = !b8 && nTarget >= 0 && (h.s_nFormat == eDmsRgb565) != (nTarget == 1);
  uint64_t nPixels = 0;
  for (uint32_t n = 0; n < h.s_nFrames; ++n) {
    SDmsFrame& f = vFrames[n];
    std::memset(&f, 0, sizeof(f));
    // Tested again for each frame, because the pixel data of earlier frames uses up space that the
    // check of the count allowed for records.
    if (nSize - nAt < sizeof(SDmsFrameRecord)) return eDmsShortFrame;
    std::memcpy(&f.s_Rec, pData + nAt, sizeof(f.s_Rec));
    nAt += sizeof(f.s_Rec);
    const SDmsFrameRecord& r = f.s_Rec;
    if (r.s_nWidth < 0 || r.s_nHeight < 0 || r.s_nWidth > kDmsMaxSide || r.s_nHeight > kDmsMaxSide) return eDmsBadGeometry;
    // Bounds what Unpack may allocate: a few KB of empty rows can name a frame of 8192 x 8192.
    nPixels += uint64_t(r.s_nWidth) * uint64_t(r.s_nHeight);
    if (nPixels > uint64_t(kDmsMaxPixels)) return eDmsTooManyPixels;
    const size_t nUnit = b8 ? 1 : 2;
    // s_nDataSize counts pixels units of 1 or 2 bytes. Dividing the rest avoids an overflowing
    // product: 5 bytes left hold two 16-bit units, so 3 are refused.
    if (r.s_nDataSize > (nSize - nAt) / nUnit) return eDmsDataBeyondFile;
    const size_t nBytes = size_t(r.s_nDataSize) * nUnit;
    if (b8) {
      v8[n].assign(pData + nAt, pData + nAt + nBytes);
      const EDmsResult e = WalkRows(v8[n].data(), v8[n].size(), r.s_nWidth, r.s_nHeight, [](const uint8_t*, uint32_t) {});
      if (e != eDmsOk) return e;
    } else {
      v16[n].resize(r.s_nDataSize);
      // Copied bytewise, as the data may start at an odd address in the file image.
      if (nBytes) std::memcpy(v16[n].data(), pData + nAt, nBytes);
      const bool bTo565 = nTarget == 1;
      // Converting inside the walk touches run pixels only; counts, skips and lengths must keep
      // their values. A bad row found later costs nothing, as this is a local copy.
      const EDmsResult e = WalkRows(v16[n].data(), v16[n].size(), r.s_nWidth, r.s_nHeight, [&](uint16_t* p, uint32_t nLen) {
        if (!bConvert) return;
        for (uint32_t i = 0; i < nLen; ++i) p[i] = bTo565 ? Pixel555To565(p[i]) : Pixel565To555(p[i]);
      });
      if (e != eDmsOk) return e;
    }
    nAt += nBytes;
  }
  // The header must name the format the pixels now have, since Unpack and ConvertDmsImage go by
  // it.
  if (bConvert) h.s_nFormat = nTarget == 1 ? eDmsRgb565 : eDmsRgb555;
  for (uint32_t n = 0; n < h.s_nFrames; ++n) {
    ToRelative(vFrames[n]);
    // These pointers stay valid through the swaps below, because swapping vectors does not move
    // their elements. A frame without data, such as one of height 0, gets null.
    if (b8) vFrames[n].s_pPixels8 = v8[n].empty() ? nullptr : v8[n].data();
    else vFrames[n].s_pPixels16 = v16[n].empty() ? nullptr : v16[n].data();
  }
  m_Header = h;
  m_vPalette.swap(vPalette);
  m_vFrames.swap(vFrames);
  m_vData8.swap(v8);
  m_vData16.swap(v16);
  m_bLoaded = true;
  return eDmsOk;
}

void CDmsData::Unpack() {
  if (m_Header.s_nFormat == eDmsPal8) return;
  for (size_t n = 0; n < m_vFrames.size(); ++n) {
    SDmsFrame& f = m_vFrames[n];
    // A plain image read as runs would take pixel values for counts and offsets.
    if (f.s_nKind != eDmsFrameRuns) continue;
    const int32_t w = f.s_Rec.s_nWidth;
    std::vector<uint16_t> vImage;
    try {
      vImage.assign(size_t(w) * size_t(f.s_Rec.s_nHeight), 0);
    } catch (const std::bad_alloc&) {
      continue;  // this frame keeps its runs, and says so
    }
    size_t nRow = 0;
    const uint16_t* p = m_vData16[n].data();
    // Parse checked every row: each run lies within the width, so it lies within the image.
    for (int32_t r = 0; r < f.s_Rec.s_nHeight; ++r, nRow += size_t(w)) {
      // At width 4 the row 1, 1, 2, a, b becomes 0, a, b, 0.
      uint32_t nRuns = *p++;
      size_t nCol = 0;
      for (uint32_t k = 0; k < nRuns; ++k) {
        nCol += *p++;
        uint32_t nLen = *p++;
        // An empty run may sit at the right edge of the last row, where the index would be one
        // past the image.
        if (nLen) std::memcpy(&vImage[nRow + nCol], p, nLen * 2u);
        p += nLen;
        nCol += nLen;
      }
    }
    // vImage now holds the old runs and frees them at the end of this pass, so the pointer has to
    // be renewed. s_nDataSize still gives the size of the runs, not of the image.
    m_vData16[n].swap(vImage);
    f.s_pPixels16 = m_vData16[n].empty() ? nullptr : m_vData16[n].data();
    f.s_nKind = eDmsFrameImage;
  }
}

EDmsResult ConvertDmsImage(uint8_t* pData, size_t nSize, int b565) {
  CDmsData d;
  // The first pass converts nothing: it checks the image and tells its own format, and the buffer
  // is not written before both passes succeed.
  const EDmsResult e = d.Parse(pData, nSize, -1);
  if (e != eDmsOk) return e;
  if (d.Header().s_nFormat == eDmsPal8) return eDmsBadFormat;
  const uint16_t nTarget = b565 ? uint16_t(eDmsRgb565) : uint16_t(eDmsRgb555);
  if (d.Header().s_nFormat == nTarget) return eDmsOk;
  if (d.Parse(pData, nSize, b565 ? 1 : 0) != eDmsOk) return eDmsBadRows;
  // The layout Parse walked: header, then each record and its data; bytes after the last
  // frame stay as they are.
  size_t nAt = sizeof(SDmsHeader);
  for (uint32_t n = 0; n < d.FrameCount(); ++n) {
    nAt += sizeof(SDmsFrameRecord);
    const size_t nBytes = size_t(d.Frame(n).s_Rec.s_nDataSize) * 2u;
    // Copies the whole block, counts and skips included; those are unchanged, and so is the size,
    // so every later offset holds.
    if (nBytes) std::memcpy(pData + nAt, d.Frame(n).s_pPixels16, nBytes);
    nAt += nBytes;
  }
  std::memcpy(pData + offsetof(SDmsHeader, s_nFormat), &nTarget, sizeof(nTarget));
  return eDmsOk;
}
