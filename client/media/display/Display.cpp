/*
 * Owns the game window's DirectDraw chain and a table of 16-bit off-screen bitmaps. CreateWindow
 * registers the class, makes the window and runs InitDirectDraw, which builds device, primary,
 * clipper and back buffer in that order. Drawing goes to the off-screen bitmaps or, under a short
 * lock, to the back buffer; Present then flips it in full screen or blits it to the window. The
 * off-screen bitmaps are DIB sections, so GDI text and direct pixel access share the same memory,
 * and they share the screen's pixel format, so rows are copied without conversion. One lock record
 * and one held device context serve the whole object.
 */
#include "Display.h"

#include <algorithm>
#include <cstring>

#include "AppSys.h"
#include "BitmapSurface.h"
#include "BmpWriter.h"
#include "ComRelease.h"
#include "PixelFormat.h"

namespace {

// Box text of each set-up step, in the order of EDisplayStep.
const char* const kStepText[eStepCount] = {
    "", "Window class not registered", "Window not created", "DirectDrawCreateEx",
    "Cooperative level not set", "Display not set", "Surface not created", "Pixel format not available",
    "Color mode not supported", "Clipper not created", "Surface not assigned to hwnd",
    "Clipper not set on primary surface", "Primary surface not attached", "Back buffer not made",
};

// A lost or busy back buffer is retried this often before the frame gives up.
const int kLockTries = 16;

// Both values are shared by every display object and stay in force until set again. With eStepNone
// and 0 the real results count.
EDisplayStep g_eFault = eStepNone;
uint32_t g_nGreenMask = 0;

}  // namespace

void CDisplay::InjectSetupFault(EDisplayStep eStep) { g_eFault = eStep; }
void CDisplay::InjectGreenMask(uint32_t nMask) { g_nGreenMask = nMask; }

uint16_t CDisplay::Pack565(uint32_t r, uint32_t g, uint32_t b) { return MakeColor565(r, g, b); }

CDisplay::CDisplay()
    : m_bFullScreen(0), m_hInstance(nullptr), m_hWnd(nullptr), m_nWidth(0), m_nHeight(0), m_b565(0),
      m_nPosX(0), m_nPosY(0), m_szTitle(), m_Lock{nullptr, 0, 0, 0}, m_hHeldDC(nullptr),
      m_hOldFont(nullptr), m_hOldBitmap(nullptr), m_pDD(nullptr), m_pPrimary(nullptr), m_pBack(nullptr),
      m_pClipper(nullptr), m_ddsd(), m_ddscaps(), m_nSurfaces(0), m_aSurfaces(), m_bBackLocked(0),
      m_bCursorHidden(0), m_bClassRegistered(0), m_nScreenWidth(0), m_nScreenHeight(0) {}

CDisplay::~CDisplay() { Release(); }

bool CDisplay::Failed(EDisplayStep eStep, HRESULT hr) {
  // An injected fault overrides even a success. Whatever the step has created by then is already
  // in its member, so the release that follows a failed set-up still frees it.
  if (g_eFault == eStep) hr = E_FAIL;
  if (SUCCEEDED(hr)) return false;
  ErrorExit(kStepText[eStep]);
  return true;
}

void CDisplay::ErrorExit(const char* pText) {
  AppMessageBox(m_hWnd, pText, "Error", MB_OK);
  // DestroyWindow runs the window procedure before it returns, so m_hWnd still holds the handle
  // during that call. Clearing it afterwards lets Release unregister the class, and makes
  // InitDirectDraw and BltWindow turn away further calls.
  if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
}

HWND CDisplay::CreateWindow(int32_t nWidth, int32_t nHeight, const char* pTitle, WNDPROC pProc,
                            HINSTANCE hInst, int bFullScreen, int nIconId, int bPopup) {
  Release();
  if (!pTitle || nWidth <= 0 || nHeight <= 0) return nullptr;
  // The title is also the class name. The copy, cut to fit the array, is kept because Release
  // needs the same name to unregister the class.
  lstrcpynA(m_szTitle, pTitle, sizeof m_szTitle);
  m_hInstance = hInst;
  m_bFullScreen = bFullScreen ? 1 : 0;

  WNDCLASSA wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = pProc ? pProc : DefWindowProcA;
  wc.hInstance = hInst;
  wc.hIcon = nIconId ? LoadIconA(hInst, MAKEINTRESOURCEA(nIconId)) : LoadIconA(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = m_szTitle;
  // With an injected fault the class is not registered at all. Registering it and then reporting
  // failure would leave m_bClassRegistered at 0, and the class would stay behind.
  ATOM nAtom = g_eFault == eStepRegisterClass ? 0 : RegisterClassA(&wc);
  if (Failed(eStepRegisterClass, nAtom ? S_OK : E_FAIL)) return nullptr;
  m_bClassRegistered = 1;

  DWORD nExStyle = 0, nStyle = WS_POPUP;
  RECT rc = {0, 0, nWidth, nHeight};
  if (m_bFullScreen) {
    nExStyle = WS_EX_TOPMOST;
    rc.right = 640;
    rc.bottom = 480;
  } else if (bPopup) {
    // A captioned window whose client area, where everything is drawn and clicked, has the full
    // size. Popup, so the system does not shrink it to the screen's size when the screen is small.
    nStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // The rectangle grows outwards, so left and top turn negative and the size must be taken as
    // differences. With borders of 3 and a top of 26, 800 by 600 becomes {-3, -26, 803, 603}, a
    // window of 806 by 629.
    AdjustWindowRect(&rc, nStyle, FALSE);
  }
  HWND hWnd = g_eFault == eStepCreateWindow
                  ? nullptr
                  : CreateWindowExA(nExStyle, m_szTitle, m_szTitle, nStyle, m_nPosX, m_nPosY, rc.right - rc.left,
                                    rc.bottom - rc.top, nullptr, nullptr, hInst, nullptr);
  if (Failed(eStepCreateWindow, hWnd ? S_OK : E_FAIL)) {
    Release();
    return nullptr;
  }
  // Messages sent while CreateWindowExA runs find m_hWnd not yet set to the new window.
  // UpdateWindow below may send a paint message at once, before any surface exists, so the window
  // procedure must cope with both.
  m_hWnd = hWnd;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  ShowWindow(m_hWnd, SW_SHOWNORMAL);
  UpdateWindow(m_hWnd);
  if (m_bFullScreen) {
    // ShowCursor moves a counter, not a switch. The flag makes sure that Release raises it exactly
    // once for this one lowering.
    ShowCursor(FALSE);
    m_bCursorHidden = 1;
  }
  if (!InitDirectDraw()) {
    // The failed step has already shown its text and destroyed the window through ErrorExit, so
    // Release can unregister the class as well.
    Release();
    return nullptr;
  }
  return m_hWnd;
}

// Can be called again to rebuild the chain, as it releases the old one first. The steps run left
// to right and stop at the first failure, each relying on the objects made before it. The
// off-screen bitmaps are left alone.
int CDisplay::InitDirectDraw() {
  ReleaseDirectDraw();
  if (!m_hWnd) return 0;
  if (CreateDevice() && CreatePrimary() && CreateClipper() && CreateBackBuffer()) return 1;
  ReleaseDirectDraw();
  return 0;
}

bool CDisplay::CreateDevice() {
  HRESULT hr = DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&m_pDD), IID_IDirectDraw7, nullptr);
  // Clears the pointer on a real failure, so that the later release does not touch a value that
  // was never a valid object. Under an injected fault the device is real and stays set, to be
  // released.
  if (FAILED(hr)) m_pDD = nullptr;
  if (Failed(eStepDirectDraw, hr)) return false;
  // Changing the display mode and flipping both need the exclusive level. A window runs at the
  // normal level and takes the desktop's mode as it is, which is why CreatePrimary checks the
  // pixel format.
  DWORD nCoop = m_bFullScreen ? DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT : DDSCL_NORMAL;
  if (Failed(eStepCooperative, m_pDD->SetCooperativeLevel(m_hWnd, nCoop))) return false;
  if (m_bFullScreen && Failed(eStepDisplayMode, m_pDD->SetDisplayMode(m_nWidth, m_nHeight, 16, 0, 0))) return false;
  return true;
}

bool CDisplay::CreatePrimary() {
  std::memset(&m_ddsd, 0, sizeof m_ddsd);
  m_ddsd.dwSize = sizeof m_ddsd;
  m_ddsd.dwFlags = DDSD_CAPS;
  m_ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  // The primary and its one back buffer are created together as a flip chain; CreateBackBuffer
  // later just asks for the attached surface.
  if (m_bFullScreen) {
    m_ddsd.dwFlags |= DDSD_BACKBUFFERCOUNT;
    m_ddsd.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    m_ddsd.dwBackBufferCount = 1;
  }
  if (Failed(eStepPrimary, m_pDD->CreateSurface(&m_ddsd, &m_pPrimary, nullptr))) return false;

  std::memset(&m_ddsd, 0, sizeof m_ddsd);
  m_ddsd.dwSize = sizeof m_ddsd;
  if (Failed(eStepPixelFormat, m_pPrimary->GetSurfaceDesc(&m_ddsd))) return false;
  // The format is judged by the green mask alone, or by the injected mask when that is not 0.
  // m_b565 is set after the check, so an unknown format is not stored.
  uint32_t nGreen = g_nGreenMask ? g_nGreenMask : m_ddsd.ddpfPixelFormat.dwGBitMask;
  int nFormat = FormatFromGreenMask(nGreen);
  m_nScreenWidth = static_cast<int32_t>(m_ddsd.dwWidth);
  m_nScreenHeight = static_cast<int32_t>(m_ddsd.dwHeight);
  if (Failed(eStepColorMode, nFormat == ePixelUnknown ? E_FAIL : S_OK)) return false;
  m_b565 = nFormat;
  return true;
}

bool CDisplay::CreateClipper() {
  // Full screen flips: nothing clips the primary there.
  if (m_bFullScreen) return true;
  // Tied to the window, the clipper keeps BltWindow from painting over other windows that cover
  // this one.
  if (Failed(eStepClipper, m_pDD->CreateClipper(0, &m_pClipper, nullptr))) return false;
  if (Failed(eStepClipperWindow, m_pClipper->SetHWnd(0, m_hWnd))) return false;
  return !Failed(eStepClipperSet, m_pPrimary->SetClipper(m_pClipper));
}

bool CDisplay::CreateBackBuffer() {
  if (m_bFullScreen) {
    std::memset(&m_ddscaps, 0, sizeof m_ddscaps);
    m_ddscaps.dwCaps = DDSCAPS_BACKBUFFER;
    return !Failed(eStepAttached, m_pPrimary->GetAttachedSurface(&m_ddscaps, &m_pBack));
  }
  // No pixel format is given, so the surface gets that of the primary and the blit to the window
  // needs no conversion.
  std::memset(&m_ddsd, 0, sizeof m_ddsd);
  m_ddsd.dwSize = sizeof m_ddsd;
  m_ddsd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  m_ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  m_ddsd.dwWidth = m_nWidth;
  m_ddsd.dwHeight = m_nHeight;
  return !Failed(eStepBackBuffer, m_pDD->CreateSurface(&m_ddsd, &m_pBack, nullptr));
}

void CDisplay::ReleaseDirectDraw() {
  // Unlocking needs the back buffer, so it comes before any release. The device goes last, after
  // the objects made from it.
  if (m_bBackLocked) UnlockBack();
  ReleaseCom(m_pClipper);
  // The back buffer of a flip chain goes with its primary; the reference we took is ours.
  ReleaseCom(m_pBack);
  ReleaseCom(m_pPrimary);
  ReleaseCom(m_pDD);
  m_b565 = 0;
}

// Safe to repeat, as flags, counts and handles are cleared on the way. The window itself is not
// destroyed here; while it still exists its class stays registered and the flag stays set for a
// later call.
void CDisplay::Release() {
  // The held context has an off-screen bitmap selected, and GDI would refuse to delete that bitmap
  // in the loop below.
  if (m_hHeldDC) ReleaseDC(-1);
  for (int32_t i = 0; i < m_nSurfaces; ++i)
    if (m_aSurfaces[i].s_hBitmap) DeleteObject(m_aSurfaces[i].s_hBitmap);
  std::memset(m_aSurfaces, 0, sizeof m_aSurfaces);
  m_nSurfaces = 0;
  ReleaseDirectDraw();
  if (m_bCursorHidden) ShowCursor(TRUE);
  m_bCursorHidden = 0;
  // The class can go once its window has (the window procedure's own shutdown destroys it first).
  if (m_bClassRegistered && !(m_hWnd && IsWindow(m_hWnd))) {
    UnregisterClassA(m_szTitle, m_hInstance);
    m_bClassRegistered = 0;
  }
  m_Lock = SLockInfo{nullptr, 0, 0, 0};
}

int32_t CDisplay::CreateOffscreen(int32_t nWidth, int32_t nHeight) {
  // The limit of 8192 per side keeps the largest bitmap at 134217728 bytes, well within the ranges
  // used for sizes and offsets.
  if (m_nSurfaces >= kMaxOffscreen || nWidth <= 0 || nHeight <= 0 || nWidth > 8192 || nHeight > 8192) return kNoSurface;
  struct {
    BITMAPINFOHEADER h;
    DWORD aMasks[3];
  } bi = {};
  bi.h.biSize = sizeof bi.h;
  bi.h.biWidth = nWidth;
  bi.h.biHeight = -nHeight;  // top-down: row 0 first
  bi.h.biPlanes = 1;
  bi.h.biBitCount = 16;
  bi.h.biCompression = BI_BITFIELDS;
  // The masks follow m_b565, which the primary's format sets and ReleaseDirectDraw clears. Bitmaps
  // made before InitDirectDraw has succeeded therefore get the 5-5-5 layout.
  bi.aMasks[0] = m_b565 ? 0xF800 : 0x7C00;
  bi.aMasks[1] = m_b565 ? 0x07E0 : 0x03E0;
  bi.aMasks[2] = 0x001F;
  void* pBits = nullptr;
  HBITMAP hBmp = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS, &pBits, nullptr, 0);
  if (!hBmp || !pBits) {
    if (hBmp) DeleteObject(hBmp);
    return kNoSurface;
  }
  SOffscreen& s = m_aSurfaces[m_nSurfaces];
  s.s_hBitmap = hBmp;
  s.s_pPixels = static_cast<uint16_t*>(pBits);
  s.s_nWidth = nWidth;
  s.s_nHeight = nHeight;
  // The pitch counts pixels, not bytes: a width of 101 gives 102 (204 bytes), while 100 stays 100.
  s.s_nPitch = (nWidth + 1) & ~1;  // DIB rows are padded to 4 bytes
  std::memset(pBits, 0, static_cast<size_t>(s.s_nPitch) * 2 * static_cast<size_t>(nHeight));
  // The index handed out is the old count. Slots are not freed singly; Release drops them all, and
  // indices start again at 0.
  return m_nSurfaces++;
}

int32_t CDisplay::CreateFromBitmap(const char* pName, int32_t nWidth, int32_t nHeight) {
  if (m_nSurfaces >= kMaxOffscreen) return kNoSurface;
  HBITMAP hBmp = LoadBitmapHandle(m_hInstance, pName);
  if (!hBmp) return kNoSurface;
  BITMAP bm = {};
  GetObjectA(hBmp, sizeof bm, &bm);
  if (nWidth <= 0) nWidth = bm.bmWidth;
  if (nHeight <= 0) nHeight = bm.bmHeight;
  int32_t nIndex = CreateOffscreen(nWidth, nHeight);
  if (nIndex >= 0) {
    HDC hSrc = CreateCompatibleDC(nullptr), hDst = CreateCompatibleDC(nullptr);
    HGDIOBJ hOldSrc = SelectObject(hSrc, hBmp), hOldDst = SelectObject(hDst, m_aSurfaces[nIndex].s_hBitmap);
    // GDI scales the picture and converts its colours to the 16-bit layout of the new bitmap in
    // this one call.
    StretchBlt(hDst, 0, 0, nWidth, nHeight, hSrc, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    SelectObject(hSrc, hOldSrc);
    SelectObject(hDst, hOldDst);
    DeleteDC(hSrc);
    DeleteDC(hDst);
    GdiFlush();
  }
  DeleteObject(hBmp);
  return nIndex;
}

// Does not check the index, so callers test Valid first. It returns a separate record, which lets
// BltSurface hold two views at once; the pixel pointer in it lasts until Release.
SLockInfo CDisplay::View(int32_t nIndex) const {
  const SOffscreen& s = m_aSurfaces[nIndex];
  return SLockInfo{s.s_pPixels, s.s_nWidth, s.s_nHeight, s.s_nPitch};
}

// The result points to the shared m_Lock, so the next Lock or a new lock of the back buffer
// overwrites it. Off-screen memory needs no unlock.
SLockInfo* CDisplay::Lock(int32_t nIndex) {
  if (!Valid(nIndex)) return nullptr;
  m_Lock = View(nIndex);
  return &m_Lock;
}

// Returns 0 only when the surfaces were lost and could not be restored. Other errors return 1,
// meaning that the caller may try again or drop the frame.
int CDisplay::RestoreAfterLoss(HRESULT hr) {
  if (hr != DDERR_SURFACELOST) return 1;
  if (m_pDD && SUCCEEDED(m_pDD->RestoreAllSurfaces())) return 1;
  return 0;
}

SLockInfo* CDisplay::LockBackKeep() {
  if (!m_pBack) return nullptr;
  // A second call while the lock is held gets the same record and does not nest, so a single
  // UnlockBack ends it.
  if (m_bBackLocked) return &m_Lock;
  for (int nTry = 0; nTry < kLockTries; ++nTry) {
    std::memset(&m_ddsd, 0, sizeof m_ddsd);
    m_ddsd.dwSize = sizeof m_ddsd;
    HRESULT hr = m_pBack->Lock(nullptr, &m_ddsd, DDLOCK_WAIT | DDLOCK_SURFACEMEMORYPTR, nullptr);
    if (SUCCEEDED(hr)) {
      m_bBackLocked = 1;
      // DirectDraw reports the pitch in bytes; halving it gives 16-bit pixels, so 1600 bytes
      // become 800. It can exceed the width, so rows must be stepped by the pitch.
      m_Lock = SLockInfo{static_cast<uint16_t*>(m_ddsd.lpSurface), static_cast<int32_t>(m_ddsd.dwWidth),
                         static_cast<int32_t>(m_ddsd.dwHeight), static_cast<int32_t>(m_ddsd.lPitch / 2)};
      return &m_Lock;
    }
    if (!RestoreAfterLoss(hr)) break;
    Sleep(0);
  }
  return nullptr;
}

void CDisplay::UnlockBack() {
  if (!m_bBackLocked) return;
  m_pBack->Unlock(nullptr);
  m_bBackLocked = 0;
}

SLockInfo* CDisplay::LockBack() {
  SLockInfo* p = LockBackKeep();
  if (!p) return nullptr;
  UnlockBack();
  return p;
}

// Runs a drawing function under the lock and skips it when no lock can be had. A lock already held
// by the caller is used and also ended here, so the caller must lock again before touching the
// pixels.
template <class F> void CDisplay::OnBack(F f) {
  SLockInfo* p = LockBackKeep();
  if (!p) return;
  f(*p);
  UnlockBack();
}

void CDisplay::FillBack(uint16_t nColor) {
  // Right and bottom are passed as the last column and row, 799 and 599 for an 800 by 600 buffer.
  OnBack([nColor](const SLockInfo& v) { PixFillRectRaw(v, 0, 0, v.s_nWidth - 1, v.s_nHeight - 1, nColor); });
}

void CDisplay::FillSurface(int32_t nIndex, uint16_t nColor) {
  if (!Valid(nIndex)) return;
  SLockInfo v = View(nIndex);
  PixFillRectRaw(v, 0, 0, v.s_nWidth - 1, v.s_nHeight - 1, nColor);
}

void CDisplay::BackPutPixel(int32_t x, int32_t y, uint16_t c) { OnBack([&](const SLockInfo& v) { PixPut(v, x, y, c); }); }
void CDisplay::BackLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) {
  OnBack([&](const SLockInfo& v) { PixLine(v, x0, y0, x1, y1, c); });
}
void CDisplay::BackRect(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c) {
  OnBack([&](const SLockInfo& v) { PixRect(v, l, t, r, b, c); });
}
void CDisplay::BackFillRect(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t c) {
  OnBack([&](const SLockInfo& v) { PixFillRect(v, l, t, r, b, c); });
}

void CDisplay::CopyToBack(int32_t nIndex, int32_t l, int32_t t, int32_t r, int32_t b) {
  SLockInfo src = View(nIndex);
  OnBack([&](const SLockInfo& dst) {
    // r and b lie one past the end, and the part lands at the top left of the back buffer. The
    // size is cut to the buffer: 1024 by 768 onto 800 by 600 copies 600 rows of 800 pixels. The
    // caller must keep the part inside the source.
    int32_t nW = std::min(r - l, dst.s_nWidth), nH = std::min(b - t, dst.s_nHeight);
    for (int32_t y = 0; nW > 0 && y < nH; ++y)
      std::memcpy(dst.s_pPixels + static_cast<intptr_t>(y) * dst.s_nPitch,
                  src.s_pPixels + static_cast<intptr_t>(y + t) * src.s_nPitch + l, static_cast<size_t>(nW) * 2);
  });
}

void CDisplay::BltToBack(int32_t nIndex) {
  if (Valid(nIndex)) CopyToBack(nIndex, 0, 0, m_aSurfaces[nIndex].s_nWidth, m_aSurfaces[nIndex].s_nHeight);
}

void CDisplay::BltToBackFrom(int32_t x, int32_t y, int32_t nIndex) {
  if (!Valid(nIndex)) return;
  // Works in 64 bits because a width minus a far negative x, such as 100 minus -2147483648, does
  // not fit in 32.
  const int64_t nW = m_aSurfaces[nIndex].s_nWidth, nH = m_aSurfaces[nIndex].s_nHeight;
  int64_t l = std::max<int64_t>(x, 0), t = std::max<int64_t>(y, 0);
  int64_t r = std::min<int64_t>(nW - x, nW), b = std::min<int64_t>(nH - y, nH);
  if (l >= r || t >= b) return;
  CopyToBack(nIndex, static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r), static_cast<int32_t>(b));
}

void CDisplay::BltSurface(int32_t x, int32_t y, int32_t nDst, int32_t nSrc) {
  // Copying a surface onto itself is refused, since memcpy must not be given overlapping rows.
  if (!Valid(nDst) || !Valid(nSrc) || nDst == nSrc) return;
  SLockInfo d = View(nDst), s = View(nSrc);
  // Skips the part of the source left of or above the target. With x -5, a source 20 wide and a
  // target 100 wide, sx is 5 and nW is min(20, 105) - 5 = 15, copied to column 0.
  int32_t sx = std::max(0, -x), sy = std::max(0, -y);
  int64_t nW = std::min<int64_t>(s.s_nWidth, int64_t(d.s_nWidth) - x) - sx;
  int64_t nH = std::min<int64_t>(s.s_nHeight, int64_t(d.s_nHeight) - y) - sy;
  for (int64_t row = 0; nW > 0 && row < nH; ++row)
    std::memcpy(d.s_pPixels + (y + sy + row) * d.s_nPitch + x + sx, s.s_pPixels + (sy + row) * s.s_nPitch + sx,
                static_cast<size_t>(nW) * 2);
}

int CDisplay::Flip() {
  if (!m_pPrimary || !m_pBack) return ePresentDropped;
  // A flip still under way drops this frame instead of making the caller wait, and the Flip below
  // passes no wait flag either. After a flip the back buffer holds an earlier picture, not the one
  // just shown.
  if (m_pBack->GetFlipStatus(DDGFS_ISFLIPDONE) == DDERR_WASSTILLDRAWING) return ePresentDropped;
  HRESULT hr = m_pPrimary->Flip(nullptr, 0);
  if (SUCCEEDED(hr)) return ePresentShown;
  if (!RestoreAfterLoss(hr)) ErrorExit("Surfaces lost");
  return ePresentDropped;
}

int CDisplay::BltWindow() {
  if (!m_pPrimary || !m_pBack || !m_hWnd) return ePresentDropped;
  POINT pt = {0, 0};
  ClientToScreen(m_hWnd, &pt);
  RECT rc = {pt.x, pt.y, pt.x + m_nWidth, pt.y + m_nHeight};
  // Only the part on the screen: not every driver clips a destination beyond the primary.
  RECT rcScreen = {0, 0, m_nScreenWidth, m_nScreenHeight}, rcDst;
  if (!IntersectRect(&rcDst, &rc, &rcScreen)) return ePresentDropped;
  // Shifts the visible part back into window coordinates, so both rectangles have the same size
  // and nothing is stretched. A client area of 800 by 600 at (-100, 50) on a 1024 by 768 screen
  // gives target {0, 50, 700, 650} and source {100, 0, 800, 600}.
  RECT rcSrc = {rcDst.left - pt.x, rcDst.top - pt.y, rcDst.right - pt.x, rcDst.bottom - pt.y};
  HRESULT hr = m_pPrimary->Blt(&rcDst, m_pBack, &rcSrc, 0, nullptr);
  if (SUCCEEDED(hr)) return ePresentShown;
  if (!RestoreAfterLoss(hr)) ErrorExit("Surfaces lost");
  return ePresentDropped;
}

int CDisplay::Present() {
  // A locked surface can be neither flipped nor blitted, so a lock left from LockBackKeep ends
  // here and its pixel pointer must not be used afterwards.
  if (m_bBackLocked) UnlockBack();
  return m_bFullScreen ? Flip() : BltWindow();
}

// Opens a text bracket on an off-screen surface; TextOut draws into it until ReleaseDC closes it.
// Only one can be open, so an earlier one is closed first. A bad index or a failed context shows a
// box and returns null.
HDC CDisplay::GetDC(int32_t nIndex) {
  if (m_hHeldDC) ReleaseDC(-1);
  HDC hDC = nullptr;
  if (Valid(nIndex)) {
    hDC = CreateCompatibleDC(nullptr);
    if (hDC) m_hOldBitmap = SelectObject(hDC, m_aSurfaces[nIndex].s_hBitmap);
  }
  if (!hDC) AppMessageBox(m_hWnd, "Surface GetDC Failed!!", "Error", MB_OK);
  m_hHeldDC = hDC;
  return m_hHeldDC;
}

HDC CDisplay::GetDCFont(int32_t nIndex, HFONT hFont) {
  HDC hDC = GetDC(nIndex);
  // The font stays the caller's and must live until ReleaseDC, which selects the old one back.
  if (hDC && hFont) m_hOldFont = static_cast<HFONT>(SelectObject(hDC, hFont));
  return hDC;
}

void CDisplay::TextOut(int32_t x, int32_t y, const char* pText, COLORREF nColor) {
  if (pText) TextOutN(x, y, pText, lstrlenA(pText), nColor);
}

void CDisplay::TextOutN(int32_t x, int32_t y, const char* pText, int32_t nLen, COLORREF nColor) {
  if (!m_hHeldDC || !pText || nLen <= 0) return;
  SetTextColor(m_hHeldDC, nColor);
  SetBkMode(m_hHeldDC, TRANSPARENT);
  TextOutA(m_hHeldDC, x, y, pText, nLen);
}

// The index is ignored, as there is at most one held context. The old font and bitmap go back in
// before the context is deleted, which frees the surface's bitmap for the next GetDC.
void CDisplay::ReleaseDC(int32_t) {
  if (!m_hHeldDC) return;
  if (m_hOldFont) SelectObject(m_hHeldDC, m_hOldFont);
  if (m_hOldBitmap) SelectObject(m_hHeldDC, m_hOldBitmap);
  DeleteDC(m_hHeldDC);
  // GDI may batch; the pixels are read directly right after.
  GdiFlush();
  m_hHeldDC = nullptr;
  m_hOldFont = nullptr;
  m_hOldBitmap = nullptr;
}

void CDisplay::BackTextOut(int32_t x, int32_t y, const char* pText, COLORREF nColor, int32_t nIndex) {
  if (!pText) return;
  if (nIndex >= 0) {
    // Uses the shared text bracket, so one that the caller had open is closed by this call.
    if (!GetDC(nIndex)) return;
    TextOut(x, y, pText, nColor);
    ReleaseDC(nIndex);
    return;
  }
  HDC hDC = nullptr;
  // A surface's context cannot be taken while the surface is locked, so the text is left out while
  // a lock from LockBackKeep is held.
  if (!m_pBack || m_bBackLocked || FAILED(m_pBack->GetDC(&hDC))) return;
  SetTextColor(hDC, nColor);
  SetBkMode(hDC, TRANSPARENT);
  TextOutA(hDC, x, y, pText, lstrlenA(pText));
  m_pBack->ReleaseDC(hDC);
}

void CDisplay::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b, COLORREF nColor, int32_t nIndex) {
  // A context of its own, so a text bracket that is open stays as it is.
  if (!Valid(nIndex)) return;
  HDC hDC = CreateCompatibleDC(nullptr);
  if (!hDC) return;
  HGDIOBJ hOld = SelectObject(hDC, m_aSurfaces[nIndex].s_hBitmap);
  SetTextColor(hDC, nColor);
  SetBkMode(hDC, TRANSPARENT);
  ::Ellipse(hDC, l, t, r, b);
  SelectObject(hDC, hOld);
  DeleteDC(hDC);
  GdiFlush();
}

int CDisplay::SaveBmp(const char* pPath) {
  SLockInfo* p = LockBackKeep();
  if (!p) return 0;
  // Crops a copy, so that the shared m_Lock keeps the real size of the buffer. The lock is held
  // until the file has been written, because the pixels are read straight from the surface.
  SLockInfo v = *p;
  v.s_nWidth = std::min(v.s_nWidth, m_nWidth);
  v.s_nHeight = std::min(v.s_nHeight, m_nHeight);
  int nOk = WriteBmp24(pPath, v, m_b565);
  UnlockBack();
  return nOk;
}

int CDisplay::SaveSurfaceBmp(const char* pPath, int32_t nIndex) {
  if (!Valid(nIndex)) return 0;
  // The pixels are decoded with the current m_b565, which must still be the layout the bitmap was
  // created with.
  return WriteBmp24(pPath, View(nIndex), m_b565);
}
