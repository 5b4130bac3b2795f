/*
 * Turns a line of text into a drawable sprite in three stages that share the width, height and row
 * stride. Init expands the background's first frame from run-length rows into a 24-bit picture,
 * SetText has GDI paint that picture and the text into a bitmap and reads the pixels back, and
 * Build encodes them as run-length rows again and attaches the new set to a new animation. The
 * decoded background is never painted on, so each SetText starts from it afresh.
 */
#include "TextSprite.h"

#include <cstring>

#include "DmsFormat.h"

namespace {

void Put(std::vector<uint8_t>& v, const void* p, size_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  v.insert(v.end(), b, b + n);
}

// 24-bit picture header; a negative height stores the top row first.
BITMAPINFO Info(int32_t w, int32_t h, int32_t nStride) {
  BITMAPINFO bi;
  std::memset(&bi, 0, sizeof(bi));
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  bi.bmiHeader.biSizeImage = static_cast<DWORD>(nStride * (h < 0 ? -h : h));
  return bi;
}

}  // namespace

CTextSprite::CTextSprite()
    : m_Background(), m_pDisplay(nullptr), m_pEngine(nullptr), m_Font(), m_pAni(nullptr), m_pBuilt(nullptr),
      m_hWnd(nullptr), m_szFolder(), m_nWidth(0), m_nHeight(0), m_nTextWidth(0) {}

CTextSprite::~CTextSprite() { Release(); }

int CTextSprite::Init(const char* pName, const char* pFolder, CDisplay* pDisplay, CSpeedEngineManager* pEngine,
                      HWND hWnd, const char* pFontFace) {
  // Every failure below ends in Release too, which leaves the size at 0 and so makes SetText and
  // Build return early.
  Release();
  m_pDisplay = pDisplay;
  m_pEngine = pEngine;
  m_hWnd = hWnd;
  m_Font.Create(6, 12, 0, pFontFace);
  lstrcpynA(m_szFolder, pFolder ? pFolder : "", sizeof(m_szFolder));
  // A set can load with no frames at all, and Frame(0) would then index an empty vector.
  if (!m_Background.Load(pName, pFolder) || m_Background.FrameCount() == 0) {
    Release();
    return 0;
  }
  const SDmsFrame& f = m_Background.Frame(0);
  m_nWidth = f.s_Rec.s_nWidth;
  m_nHeight = f.s_Rec.s_nHeight;
  // Each built row is one run whose length must fit a 16-bit unit.
  if (m_nWidth <= 0 || m_nHeight <= 0 || m_nWidth > 4096 || m_nHeight > 4096) {
    Release();
    return 0;
  }
  const int32_t nStride = Stride();
  // Pixels that no run covers keep this zero and come out black.
  m_vBackground.assign(size_t(nStride) * size_t(m_nHeight), 0);
  const int b565 = CDmsFile::TargetIs565();
  const uint16_t* pPal = m_Background.Palette();
  const uint16_t* p16 = f.s_pPixels16;
  const uint8_t* p8 = f.s_pPixels8;
  // Rows were checked at load: every run lies within the width.
  for (int32_t y = 0; y < m_nHeight; ++y) {
    uint8_t* pRow = &m_vBackground[size_t(y) * size_t(nStride)];
    // A row is a run count, then for each run a skip from the end of the last run, a length and
    // the pixels: 1, 3, 2, a, b puts a at column 3 and b at column 4.
    uint32_t nRuns = p16 ? *p16++ : *p8++;
    int32_t x = 0;
    for (uint32_t k = 0; k < nRuns; ++k) {
      x += p16 ? *p16++ : *p8++;
      uint32_t nLen = p16 ? *p16++ : *p8++;
      for (uint32_t i = 0; i < nLen; ++i, ++x) {
        const uint16_t c = p16 ? *p16++ : (pPal ? pPal[*p8++] : uint16_t(*p8++));
        uint8_t* d = pRow + size_t(x) * 3;
        // DIB bytes go blue, green, red. The shift leaves the low bits 0, so a full 5-bit 31
        // becomes 248, not 255.
        d[0] = uint8_t((c & 31) << 3);
        d[1] = uint8_t(b565 ? ((c >> 5) & 63) << 2 : ((c >> 5) & 31) << 3);
        d[2] = uint8_t(b565 ? ((c >> 11) & 31) << 3 : ((c >> 10) & 31) << 3);
      }
    }
  }
  return 1;
}

void CTextSprite::SetText(const char* pText, COLORREF nColor) {
  if (m_nWidth <= 0 || m_nHeight <= 0) return;
  if (!pText) pText = "";
  HDC hWindow = GetDC(m_hWnd);
  HDC hMem = CreateCompatibleDC(hWindow);
  HBITMAP hBitmap = CreateCompatibleBitmap(hWindow, m_nWidth, m_nHeight);
  HGDIOBJ hOldBitmap = SelectObject(hMem, hBitmap);
  const int32_t nStride = Stride();
  BITMAPINFO top = Info(m_nWidth, -m_nHeight, nStride);
  SetDIBitsToDevice(hMem, 0, 0, m_nWidth, m_nHeight, 0, 0, 0, m_nHeight, m_vBackground.data(), &top, DIB_RGB_COLORS);
  const int nLen = lstrlenA(pText);
  // Reckoned from the width 6 given to the font in Init, not measured: 10 characters give 60, even
  // when the picture is narrower.
  m_nTextWidth = 6 * nLen;
  const int nOldMode = SetBkMode(hMem, TRANSPARENT);
  HGDIOBJ hOldFont = m_Font.GetHandle() ? SelectObject(hMem, m_Font.GetHandle()) : nullptr;
  SetTextColor(hMem, nColor);
  TextOutA(hMem, 0, 2, pText, nLen);
  m_vCaptured.assign(size_t(nStride) * size_t(m_nHeight), 0);
  BITMAPINFO bottom = Info(m_nWidth, m_nHeight, nStride);
  // GetDIBits requires that the bitmap is not selected into a device context, so it is taken out
  // before the read.
  SelectObject(hMem, hOldBitmap);
  GetDIBits(hMem, hBitmap, 0, m_nHeight, m_vCaptured.data(), &bottom, DIB_RGB_COLORS);
  SetBkMode(hMem, nOldMode);
  if (hOldFont) SelectObject(hMem, hOldFont);
  DeleteDC(hMem);
  DeleteObject(hBitmap);
  ReleaseDC(m_hWnd, hWindow);
  Build();
}

void CTextSprite::Build() {
  // The animation goes before the set it points to but does not own. Pointers taken earlier from
  // GetAni or GetBuilt are invalid after this.
  delete m_pAni;
  m_pAni = nullptr;
  delete m_pBuilt;
  m_pBuilt = nullptr;
  if (!m_pEngine || m_nWidth <= 0 || m_nHeight <= 0 || m_vCaptured.empty()) return;
  m_pAni = new CSpriteAni;
  m_pAni->Share(m_pEngine, nullptr);
  SDmsHeader h;
  std::memset(&h, 0, sizeof(h));
  h.s_nVersion = 16;
  h.s_nFormat = eDmsRgb565;
  h.s_nFrames = 1;
  std::strcpy(h.s_szName, "temp.dms");
  SDmsFrameRecord r;
  std::memset(&r, 0, sizeof(r));
  r.s_nReserved0 = 24;
  r.s_nWidth = m_nWidth;
  r.s_nHeight = m_nHeight;
  std::vector<uint16_t> vRuns;
  vRuns.reserve(size_t(m_nWidth + 3) * size_t(m_nHeight));
  const int32_t nStride = Stride();
  for (int32_t y = 0; y < m_nHeight; ++y) {
    // One run per row with skip 0 and the full width, so no pixel is transparent. With the three
    // leading units a 100 x 20 picture takes 103 * 20 = 2060 units.
    vRuns.push_back(1);
    vRuns.push_back(0);
    vRuns.push_back(uint16_t(m_nWidth));
    // The captured rows are bottom first: at height 20, row 0 of the sprite is captured row 19.
    const uint8_t* pRow = &m_vCaptured[size_t(m_nHeight - 1 - y) * size_t(nStride)];
    for (int32_t x = 0; x < m_nWidth; ++x)
      vRuns.push_back(m_pEngine->MakeColor(pRow[x * 3 + 2], pRow[x * 3 + 1], pRow[x * 3]));
  }
  // Counted in 16-bit units, not bytes, which is why the Put of the runs doubles it.
  r.s_nDataSize = uint32_t(vRuns.size());
  std::vector<uint8_t> vFile;
  Put(vFile, &h, sizeof(h));
  Put(vFile, &r, sizeof(r));
  Put(vFile, vRuns.data(), vRuns.size() * 2);
  m_pBuilt = new CDmsFile;
  if (!m_pBuilt->LoadMemory(vFile.data(), vFile.size())) return;
  m_pAni->Attach(m_pBuilt);
}

void CTextSprite::Release() {
  delete m_pAni;
  m_pAni = nullptr;
  delete m_pBuilt;
  m_pBuilt = nullptr;
  m_Background.Release();
  m_Font.Release();
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<uint8_t>().swap(m_vBackground);
  std::vector<uint8_t>().swap(m_vCaptured);
  m_szFolder[0] = 0;
  m_nWidth = m_nHeight = m_nTextWidth = 0;
}
