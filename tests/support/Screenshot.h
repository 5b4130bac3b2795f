// Test helper: screenshots compared with golden pictures stored under tests/. Reads 24-bit
// BMP files, compares two pictures channel by channel within a tolerance, captures a window's
// client area (Windows builds) and keeps a failing picture beside the golden one (".got.bmp").
// With the environment variable Q7_UPDATE_GOLDEN set, a comparison writes the golden file instead.
#ifndef Q7_TESTS_SCREENSHOT_H
#define Q7_TESTS_SCREENSHOT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

// A picture as top-down rows of red, green, blue bytes.
struct SPicture {
  int32_t s_nWidth = 0;
  int32_t s_nHeight = 0;
  std::vector<uint8_t> s_vRgb;
  const uint8_t* At(int32_t x, int32_t y) const { return &s_vRgb[(static_cast<size_t>(y) * s_nWidth + x) * 3]; }
};

namespace Screenshot {

inline uint32_t Le32(const std::vector<uint8_t>& v, size_t o) {
  return v[o] | (v[o + 1] << 8) | (v[o + 2] << 16) | (static_cast<uint32_t>(v[o + 3]) << 24);
}

inline bool ReadFile(const std::string& strPath, std::vector<uint8_t>& v) {
  std::ifstream f(strPath, std::ios::binary);
  if (!f) return false;
  v.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

// A 24-bit uncompressed BMP, either row order; false with a reason for anything else.
inline bool ReadBmp(const std::string& strPath, SPicture& pic, std::string& strWhy) {
  std::vector<uint8_t> v;
  if (!ReadFile(strPath, v)) return strWhy = "cannot read " + strPath, false;
  if (v.size() < 54 || v[0] != 'B' || v[1] != 'M') return strWhy = strPath + " is no BMP", false;
  uint32_t nOff = Le32(v, 10);
  int32_t nW = static_cast<int32_t>(Le32(v, 18)), nH = static_cast<int32_t>(Le32(v, 22));
  if ((v[28] | v[29] << 8) != 24 || Le32(v, 30) != 0 || nW <= 0 || nH == 0 || nW > 16384 || nH > 16384 || nH < -16384)
    return strWhy = strPath + " is not an uncompressed 24-bit BMP", false;
  bool bTopDown = nH < 0;
  if (bTopDown) nH = -nH;
  size_t nRow = (static_cast<size_t>(nW) * 3 + 3) & ~size_t(3);
  if (nOff > v.size() || v.size() - nOff < nRow * nH) return strWhy = strPath + " is cut short", false;
  pic.s_nWidth = nW;
  pic.s_nHeight = nH;
  pic.s_vRgb.resize(static_cast<size_t>(nW) * nH * 3);
  for (int32_t y = 0; y < nH; ++y) {
    const uint8_t* p = &v[nOff + nRow * (bTopDown ? y : nH - 1 - y)];
    uint8_t* q = &pic.s_vRgb[static_cast<size_t>(y) * nW * 3];
    for (int32_t x = 0; x < nW; ++x, p += 3, q += 3) {
      q[0] = p[2];
      q[1] = p[1];
      q[2] = p[0];
    }
  }
  return true;
}

inline bool WriteBmp(const std::string& strPath, const SPicture& pic) {
  size_t nRow = (static_cast<size_t>(pic.s_nWidth) * 3 + 3) & ~size_t(3);
  uint32_t nImage = static_cast<uint32_t>(nRow * pic.s_nHeight);
  std::vector<uint8_t> v(54, 0);
  auto put = [&v](size_t o, uint32_t n) { for (int i = 0; i < 4; ++i) v[o + i] = static_cast<uint8_t>(n >> (8 * i)); };
  v[0] = 'B';
  v[1] = 'M';
  put(2, nImage + 54);
  put(10, 54);
  put(14, 40);
  put(18, static_cast<uint32_t>(pic.s_nWidth));
  put(22, static_cast<uint32_t>(pic.s_nHeight));
  v[26] = 1;
  v[28] = 24;
  put(34, nImage);
  for (int32_t y = pic.s_nHeight - 1; y >= 0; --y) {
    for (int32_t x = 0; x < pic.s_nWidth; ++x) {
      const uint8_t* p = pic.At(x, y);
      v.push_back(p[2]);
      v.push_back(p[1]);
      v.push_back(p[0]);
    }
    for (size_t k = static_cast<size_t>(pic.s_nWidth) * 3; k < nRow; ++k) v.push_back(0);
  }
  std::ofstream f(strPath, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size()));
  return static_cast<bool>(f);
}

// The rectangle (x, y, w, h) of a picture; it must lie inside.
inline SPicture Crop(const SPicture& pic, int32_t x, int32_t y, int32_t w, int32_t h) {
  SPicture out;
  out.s_nWidth = w;
  out.s_nHeight = h;
  for (int32_t r = 0; r < h; ++r)
    out.s_vRgb.insert(out.s_vRgb.end(), pic.At(x, y + r), pic.At(x, y + r) + static_cast<size_t>(w) * 3);
  return out;
}

// Same size and every channel within nTolerance, except at most nMaxBadPixels pixels.
inline ::testing::AssertionResult Compare(const SPicture& got, const SPicture& want, int nTolerance,
                                          int nMaxBadPixels = 0) {
  if (got.s_nWidth != want.s_nWidth || got.s_nHeight != want.s_nHeight)
    return ::testing::AssertionFailure() << "size " << got.s_nWidth << "x" << got.s_nHeight << ", golden "
                                         << want.s_nWidth << "x" << want.s_nHeight;
  int nBad = 0, nFirstX = -1, nFirstY = -1, nWorst = 0;
  for (int32_t y = 0; y < got.s_nHeight; ++y)
    for (int32_t x = 0; x < got.s_nWidth; ++x) {
      int nDiff = 0;
      for (int c = 0; c < 3; ++c) nDiff = std::max(nDiff, std::abs(got.At(x, y)[c] - want.At(x, y)[c]));
      if (nDiff <= nTolerance) continue;
      if (nBad++ == 0) { nFirstX = x; nFirstY = y; }
      nWorst = std::max(nWorst, nDiff);
    }
  if (nBad <= nMaxBadPixels) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << nBad << " pixels differ by more than " << nTolerance << " (worst "
                                       << nWorst << ", first at " << nFirstX << "," << nFirstY << ")";
}

// The picture against the golden file; on a mismatch the picture is kept as <golden>.got.bmp.
inline ::testing::AssertionResult MatchesGolden(const SPicture& got, const std::string& strGolden, int nTolerance,
                                                int nMaxBadPixels = 0) {
  if (std::getenv("Q7_UPDATE_GOLDEN")) {
    if (!WriteBmp(strGolden, got)) return ::testing::AssertionFailure() << "cannot write " << strGolden;
    return ::testing::AssertionSuccess() << "golden written";
  }
  SPicture want;
  std::string strWhy;
  if (!ReadBmp(strGolden, want, strWhy)) return ::testing::AssertionFailure() << strWhy;
  ::testing::AssertionResult r = Compare(got, want, nTolerance, nMaxBadPixels);
  if (!r) {
    WriteBmp(strGolden + ".got.bmp", got);
    r << " (picture kept as " << strGolden << ".got.bmp)";
  }
  return r;
}

// A BMP file (a SaveBmp result) against the golden file.
inline ::testing::AssertionResult FileMatchesGolden(const std::string& strFile, const std::string& strGolden,
                                                    int nTolerance, int nMaxBadPixels = 0) {
  SPicture got;
  std::string strWhy;
  if (!ReadBmp(strFile, got, strWhy)) return ::testing::AssertionFailure() << strWhy;
  return MatchesGolden(got, strGolden, nTolerance, nMaxBadPixels);
}

#ifdef _WIN32
// The window's client area through its device context; false when it cannot be read.
// (Under Wine a device presents into that context only with the GDI renderer, see testenv.sh.)
inline bool CaptureWindow(HWND hWnd, SPicture& pic) {
  RECT rc;
  if (!hWnd || !GetClientRect(hWnd, &rc) || rc.right <= 0 || rc.bottom <= 0) return false;
  const int32_t nW = rc.right, nH = rc.bottom;
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = nW;
  bi.bmiHeader.biHeight = -nH;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* pBits = nullptr;
  HDC hWin = GetDC(hWnd);
  HDC hMem = CreateCompatibleDC(hWin);
  HBITMAP hBmp = CreateDIBSection(hWin, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
  bool bOk = hWin && hMem && hBmp && pBits;
  if (bOk) {
    HGDIOBJ hOld = SelectObject(hMem, hBmp);
    bOk = BitBlt(hMem, 0, 0, nW, nH, hWin, 0, 0, SRCCOPY) != 0;
    GdiFlush();
    SelectObject(hMem, hOld);
  }
  if (bOk) {
    const size_t nRow = (static_cast<size_t>(nW) * 3 + 3) & ~size_t(3);
    pic.s_nWidth = nW;
    pic.s_nHeight = nH;
    pic.s_vRgb.resize(static_cast<size_t>(nW) * nH * 3);
    for (int32_t y = 0; y < nH; ++y) {
      const uint8_t* p = static_cast<const uint8_t*>(pBits) + nRow * y;
      for (int32_t x = 0; x < nW; ++x) {
        uint8_t* q = &pic.s_vRgb[(static_cast<size_t>(y) * nW + x) * 3];
        q[0] = p[x * 3 + 2];
        q[1] = p[x * 3 + 1];
        q[2] = p[x * 3];
      }
    }
  }
  if (hBmp) DeleteObject(hBmp);
  if (hMem) DeleteDC(hMem);
  if (hWin) ReleaseDC(hWnd, hWin);
  return bOk;
}
#endif

}  // namespace Screenshot

#endif
