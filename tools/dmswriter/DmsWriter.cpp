/*
 * Turns a description of a sprite set, palette or stage header into the bytes of its file, and
 * fills frames with generated pictures. WriteDms puts down one header, a palette for 8-bit sets,
 * then for each frame a fixed record followed by its run-length rows. Both row encoders share
 * Encode and differ in unit type and limits. Headers and records are copied as they lie in memory,
 * so the struct layouts are the file layout. The Fill functions read the frame's width and height,
 * which must be set first.
 */
#include "DmsWriter.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

std::string Lower(const std::string& s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

void CopyName(char* pDst, size_t nSize, const std::string& s) {
  std::memset(pDst, 0, nSize);
  std::memcpy(pDst, s.data(), s.size() < nSize - 1 ? s.size() : nSize - 1);
}

// Rows as count, then per run skip, length, pixels; skips and lengths longer than nMax are
// split (a gap by runs of length 0, a long run by runs with skip 0).
template <class T>
bool Encode(const SDmsFrameDesc& f, std::vector<T>& out, uint32_t nMax, int32_t nMaxPixel) {
  out.clear();
  // The rows below are addressed by width times row number, so the pixel count has to match before
  // the first one is read.
  if (f.s_vPixels.size() != size_t(f.s_nWidth) * size_t(f.s_nHeight)) return false;
  for (int32_t y = 0; y < f.s_nHeight; ++y) {
    // Not &v[i]: a frame of width 0 has rows but no pixels.
    const int32_t* row = f.s_vPixels.data() + size_t(y) * size_t(f.s_nWidth);
    // The run count is known only after the row, so a slot is kept by index; a pointer would
    // dangle once push_back reallocates.
    const size_t nCountAt = out.size();
    out.push_back(0);
    uint32_t nRuns = 0;
    int32_t nCol = 0;
    for (int32_t x = 0; x < f.s_nWidth;) {
      if (row[x] < 0) { ++x; continue; }
      int32_t e = x;
      while (e < f.s_nWidth && row[e] >= 0) ++e;
      // With nMax 255, a lone pixel at column 599 gives the pairs 255,0 and 255,0, then 89,1 and
      // the pixel: three runs. Transparent pixels after the last run are not written.
      uint32_t nSkip = uint32_t(x - nCol);
      while (nSkip > nMax) {
        out.push_back(T(nMax));
        out.push_back(0);
        nSkip -= nMax;
        ++nRuns;
      }
      // Only the first piece carries the skip: 300 pixels from column 10 become 10,255 and then
      // 0,45.
      for (int32_t s = x; s < e;) {
        const int32_t n = (e - s) > int32_t(nMax) ? int32_t(nMax) : e - s;
        out.push_back(T(s == x ? nSkip : 0));
        out.push_back(T(n));
        for (int32_t i = 0; i < n; ++i) {
          // Checked before the cast to T, which would cut a larger value to another pixel. On
          // failure out holds a partial row.
          if (row[s + i] > nMaxPixel) return false;
          out.push_back(T(row[s + i]));
        }
        ++nRuns;
        s += n;
      }
      nCol = e;
      x = e;
    }
    if (nRuns > nMax) return false;
    out[nCountAt] = T(nRuns);
  }
  return true;
}

template <class T>
void Append(CDmsBytes& b, const T& v) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
  b.insert(b.end(), p, p + sizeof(T));
}

}  // namespace

bool EncodeRows8(const SDmsFrameDesc& f, std::vector<uint8_t>& out) { return Encode(f, out, 255, 255); }

bool EncodeRows16(const SDmsFrameDesc& f, std::vector<uint16_t>& out) { return Encode(f, out, 65535, 65535); }

CDmsBytes WriteDms(const SDmsDesc& d) {
  CDmsBytes b;
  SDmsHeader h;
  // Clears padding and unset fields too, so equal descriptions give equal bytes.
  std::memset(&h, 0, sizeof(h));
  h.s_nVersion = kDmsVersion;
  h.s_nFormat = d.s_nFormat;
  h.s_nFrames = uint32_t(d.s_vFrames.size());
  CopyName(h.s_szSound, sizeof(h.s_szSound), Lower(d.s_strSound));
  h.s_nSoundDelay = d.s_nSoundDelay;
  CopyName(h.s_szName, sizeof(h.s_szName), Lower(d.s_strName));
  Append(b, h);
  if (d.s_nFormat == eDmsPal8) {
    std::vector<uint8_t> pal(d.s_vPalette);
    pal.resize(kDmsPaletteBytes, 0);
    b.insert(b.end(), pal.begin(), pal.end());
  }
  for (const SDmsFrameDesc& f : d.s_vFrames) {
    SDmsFrameRecord r;
    std::memset(&r, 0, sizeof(r));
    r.s_nWidth = f.s_nWidth;
    r.s_nHeight = f.s_nHeight;
    r.s_nOriginX = f.s_nOriginX;
    r.s_nOriginY = f.s_nOriginY;
    r.s_nAngle = f.s_nAngle;
    r.s_PointA = f.s_PointA;
    r.s_BoxA = f.s_BoxA;
    r.s_BoxB = f.s_BoxB;
    r.s_PointB = f.s_PointB;
    r.s_Bound = f.s_Bound;
    r.s_PointC = f.s_PointC;
    r.s_nTicks = f.s_nTicks;
    if (d.s_nFormat == eDmsPal8) {
      std::vector<uint8_t> v;
      // The rows are encoded before the record is appended, because the record in front of them
      // holds their size. One failing frame discards the whole set.
      if (!EncodeRows8(f, v)) return CDmsBytes();
      r.s_nDataSize = uint32_t(v.size());
      Append(b, r);
      b.insert(b.end(), v.begin(), v.end());
    } else {
      std::vector<uint16_t> v;
      if (!EncodeRows16(f, v)) return CDmsBytes();
      // Counts 16-bit units, not bytes: a size of 10 stands for 20 bytes in the file.
      r.s_nDataSize = uint32_t(v.size());
      Append(b, r);
      for (uint16_t u : v) Append(b, u);
    }
  }
  return b;
}

CDmsBytes WritePal(const std::vector<uint8_t>& entries) {
  CDmsBytes b(entries);
  b.resize(kDmsPaletteBytes, 0);
  return b;
}

CDmsBytes WriteSmp(const std::string& strName, const std::vector<SDmsPoint>& starts) {
  SSmpHeader h;
  std::memset(&h, 0, sizeof(h));
  CopyName(h.s_szName, sizeof(h.s_szName), Lower(strName));
  // Starts past the sixteenth are ignored, and missing ones stay zero.
  for (size_t i = 0; i < starts.size() && i < 16; ++i) h.s_aStart[i] = starts[i];
  CDmsBytes b;
  Append(b, h);
  return b;
}

void FillRect(SDmsFrameDesc& f, int32_t nValue) {
  f.s_vPixels.assign(size_t(f.s_nWidth) * size_t(f.s_nHeight), nValue);
}

void FillDisc(SDmsFrameDesc& f, int32_t nValue) {
  f.s_vPixels.assign(size_t(f.s_nWidth) * size_t(f.s_nHeight), -1);
  const int64_t w = f.s_nWidth, h = f.s_nHeight;
  for (int64_t y = 0; y < h; ++y)
    for (int64_t x = 0; x < w; ++x) {
      // Pixel centres in doubled coordinates keep the ellipse test in integers. In a 4 x 4 frame
      // the corner has dx = dy = -3, and 288 > 256 leaves it transparent; its neighbour with dx =
      // -1 gives 160 and is filled.
      const int64_t dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
      if (dx * dx * h * h + dy * dy * w * w <= w * w * h * h) f.s_vPixels[size_t(y * w + x)] = nValue;
    }
}

void FillChecker(SDmsFrameDesc& f, int32_t a, int32_t b) {
  f.s_vPixels.resize(size_t(f.s_nWidth) * size_t(f.s_nHeight));
  for (int32_t y = 0; y < f.s_nHeight; ++y)
    for (int32_t x = 0; x < f.s_nWidth; ++x)
      f.s_vPixels[size_t(y) * size_t(f.s_nWidth) + size_t(x)] = (((x >> 2) + (y >> 2)) & 1) ? b : a;
}

bool WriteFileBytes(const std::string& path, const CDmsBytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool bOk = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose flushes what is still buffered, so its failure counts as a failed write; it runs even
  // after a short fwrite.
  return std::fclose(f) == 0 && bOk;
}
