// The display under Wine on Xvfb (800x600x16): the windowed device, the offscreen table,
// copies to the back buffer, the BMP bytes, and a recorded box for every set-up failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BitmapSurface.h"
#include "BoxRecorder.h"
#include "Display.h"

namespace {

// The fault tests search for a window by this class name, so it has to differ from the classes of
// other windows on the desktop.
const char kClass[] = "Q7DisplayTest";

// GetTempPathA returns the folder with its closing backslash, so the name is appended directly.
std::string TempPath(const char* pName) {
  char sz[MAX_PATH];
  GetTempPathA(sizeof sz, sz);
  return std::string(sz) + pName;
}

class Display : public ::testing::Test {
 protected:
  // The injected fault and green mask are static in CDisplay and outlive m_Display; left set, they
  // would change the set-up in the next test.
  void TearDown() override {
    CDisplay::InjectSetupFault(eStepNone);
    CDisplay::InjectGreenMask(0);
    Close();
  }
  HWND Open(int bFullScreen = 0) {
    m_hWnd = m_Display.CreateWindow(800, 600, kClass, DefWindowProcA, GetModuleHandleA(nullptr), bFullScreen, 0, 1);
    return m_hWnd;
  }
  // The window is destroyed before the display is released. IsWindow covers a handle whose window
  // has already gone, and clearing m_hWnd lets Close run again.
  void Close() {
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    m_Display.Release();
  }
  CDisplay m_Display;
  HWND m_hWnd = nullptr;
};

TEST_F(Display, WindowedDeviceIs565WithAFullClientArea) {
  CBoxRecorder rec;
  ASSERT_TRUE(Open());
  EXPECT_TRUE(rec.m_vBoxes.empty());
  EXPECT_EQ(m_Display.Is565(), 1);
  RECT rc;
  // The requested 800x600 must be the client area, so the frame and caption have to be added
  // around it.
  GetClientRect(m_hWnd, &rc);
  EXPECT_EQ(rc.right, 800);
  EXPECT_EQ(rc.bottom, 600);
  SLockInfo* p = m_Display.LockBack();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->s_nWidth, 800);
  EXPECT_EQ(p->s_nHeight, 600);
  // The pitch is counted in 16-bit pixels, not bytes, and may be wider than the picture.
  EXPECT_GE(p->s_nPitch, 800);
  EXPECT_EQ(m_Display.Present(), 0);
}

// The table holds 200 buffers with indices 0 to 199. The next request returns -1 without changing
// the count, and Lock gives null on either side of the range.
TEST_F(Display, TheTwoHundredAndFirstOffscreenFails) {
  ASSERT_TRUE(Open());
  for (int i = 0; i < 200; ++i) ASSERT_EQ(m_Display.CreateOffscreen(3, 2), i);
  EXPECT_EQ(m_Display.CreateOffscreen(3, 2), -1);
  EXPECT_EQ(m_Display.GetOffscreenCount(), 200);
  EXPECT_EQ(m_Display.Lock(-1), nullptr);
  EXPECT_EQ(m_Display.Lock(200), nullptr);
  SLockInfo* p = m_Display.Lock(199);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->s_nWidth, 3);
  // Three 16-bit pixels take 6 bytes, and the row is padded to 8 bytes, which is 4 pixels. Code
  // that walks a buffer must therefore step by the pitch.
  EXPECT_EQ(p->s_nPitch, 4);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(p->s_pPixels[y * p->s_nPitch + x], 0);
}

// Pixel (x, y) of the source holds x + 1 in its low bits and y in its high bits.
uint16_t Mark(int x, int y) { return static_cast<uint16_t>((x + 1) | ((y & 31) << 11)); }

TEST_F(Display, BltToBackFromTakesTheShiftedRectangle) {
  ASSERT_TRUE(Open());
  int32_t n = m_Display.CreateOffscreen(800, 600);
  SLockInfo src = *m_Display.Lock(n);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) src.s_pPixels[y * src.s_nPitch + x] = Mark(x, y);

  // A positive shift is taken off twice: x = 10 starts at source column 10 and copies 800 - 2 * 10
  // = 780 columns, and y = 7 copies 600 - 14 = 586 rows. A negative shift counts as 0 and copies
  // the whole picture, while x = 800 copies nothing.
  struct SCase {
    int x, y;
    int nCols, nRows;  // copied columns and rows, from (max(x,0), max(y,0))
  } aCases[] = {{10, 0, 780, 600}, {-10, -10, 800, 600}, {0, 7, 800, 586}, {800, 0, 0, 0}};
  for (const SCase& c : aCases) {
    // Mark cannot produce 0xFFFF, since its low eleven bits reach at most 800, so a pixel still
    // holding the fill was certainly not copied.
    m_Display.FillBack(0xFFFF);
    m_Display.BltToBackFrom(c.x, c.y, n);
    SLockInfo* p = m_Display.LockBackKeep();
    ASSERT_TRUE(p);
    int l = c.x > 0 ? c.x : 0, t = c.y > 0 ? c.y : 0;
    for (int y : {0, 299, 599}) {
      // Columns 778 to 780 straddle the edge of the first case: column 779 must hold Mark(789, y),
      // and column 780 the fill.
      for (int x : {0, 1, 399, 778, 779, 780, 799}) {
        uint16_t nWant = (x < c.nCols && y < c.nRows) ? Mark(x + l, y + t) : 0xFFFF;
        ASSERT_EQ(p->s_pPixels[y * p->s_nPitch + x], nWant) << c.x << "," << c.y << " at " << x << "," << y;
      }
    }
    // The buffer is unlocked before the next round fills and blits into it again; DirectDraw
    // refuses a blit to a locked surface.
    m_Display.UnlockBack();
  }
  m_Display.BltToBack(n);
  SLockInfo* p = m_Display.LockBackKeep();
  ASSERT_TRUE(p);
  // The unshifted copy has to reach the far corner: 800 in the low bits and 599 & 31 = 23 in the
  // high ones, which gives 0xBB20.
  EXPECT_EQ(p->s_pPixels[599 * p->s_nPitch + 799], Mark(799, 599));
  m_Display.UnlockBack();
}

// 2x2 on an RGB555 display: top row white, red; bottom row green, blue.
TEST_F(Display, BmpBytesOfATwoByTwoPictureInRgb555) {
  // The mask is read while the display is set up, so it has to be injected before Open.
  CDisplay::InjectGreenMask(0x03E0);
  ASSERT_TRUE(Open());
  ASSERT_EQ(m_Display.Is565(), 0);
  int32_t n = m_Display.CreateOffscreen(2, 2);
  SLockInfo* p = m_Display.Lock(n);
  ASSERT_TRUE(p);
  p->s_pPixels[0] = 0x7FFF;
  p->s_pPixels[1] = 0x7C00;
  p->s_pPixels[p->s_nPitch] = 0x03E0;
  p->s_pPixels[p->s_nPitch + 1] = 0x001F;
  const std::string strPath = TempPath("q7_display_2x2.bmp");
  ASSERT_EQ(m_Display.SaveSurfaceBmp(strPath.c_str(), n), 1);
  FILE* f = fopen(strPath.c_str(), "rb");
  ASSERT_TRUE(f);
  // Room for more than the expected 70 bytes, so that a file that is too long shows up as a size
  // difference instead of being cut to fit.
  std::vector<uint8_t> v(100);
  v.resize(fread(v.data(), 1, v.size(), f));
  fclose(f);
  DeleteFileA(strPath.c_str());
  // Two pixels take 6 bytes and are padded to 8, so the size is 54 + 2 * 8 = 70. Rows are stored
  // bottom first with the bytes in blue, green, red order, and a full 5-bit channel becomes 31 <<
  // 3 = 248.
  const std::vector<uint8_t> vWant = {
      'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                      // file header
      40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,  // info header
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 248, 0, 248, 0, 0, 0, 0,                                          // green, blue, padding
      248, 248, 248, 0, 0, 248, 0, 0};                                     // white, red, padding
  EXPECT_EQ(v, vWant);
  // No buffer was created at n + 1, so saving fails.
  EXPECT_EQ(m_Display.SaveSurfaceBmp(strPath.c_str(), n + 1), 0);
}

// One failing set-up step, the window mode it is tried in, and the exact text of the box it must
// show.
struct SFaultCase {
  EDisplayStep eStep;
  int bFullScreen;
  const char* pText;
};

class DisplayFault : public Display, public ::testing::WithParamInterface<SFaultCase> {};

TEST_P(DisplayFault, RecordedBoxAndNoWindow) {
  const SFaultCase& c = GetParam();
  // The recorder exists before Open, so it catches the box raised during set-up.
  CBoxRecorder rec;
  CDisplay::InjectSetupFault(c.eStep);
  EXPECT_EQ(Open(c.bFullScreen), nullptr);
  ASSERT_EQ(rec.m_vBoxes.size(), 1u);
  EXPECT_EQ(rec.m_vBoxes[0].s_strText, c.pText);
  EXPECT_EQ(rec.m_vBoxes[0].s_strCaption, "Error");
  // A step that fails after the window was created must also destroy it; searching by class name
  // finds a window whose handle Open did not return.
  EXPECT_EQ(FindWindowA(kClass, nullptr), nullptr);
  EXPECT_EQ(m_Display.GetDirectDraw(), nullptr);
  // The class went with the window: the next test registers it again.
}

// The clipper steps appear only in this windowed table; the display mode and attached surface
// steps only in the full-screen one.
const SFaultCase kFaults[] = {
    {eStepRegisterClass, 0, "Window class not registered"},
    {eStepCreateWindow, 0, "Window not created"},
    {eStepDirectDraw, 0, "DirectDrawCreateEx"},
    {eStepCooperative, 0, "Cooperative level not set"},
    {eStepPrimary, 0, "Surface not created"},
    {eStepPixelFormat, 0, "Pixel format not available"},
    {eStepColorMode, 0, "Color mode not supported"},
    {eStepClipper, 0, "Clipper not created"},
    {eStepClipperWindow, 0, "Surface not assigned to hwnd"},
    {eStepClipperSet, 0, "Clipper not set on primary surface"},
    {eStepBackBuffer, 0, "Back buffer not made"},
};

INSTANTIATE_TEST_SUITE_P(Windowed, DisplayFault, ::testing::ValuesIn(kFaults));

const SFaultCase kFullScreenFaults[] = {
    {eStepCooperative, 1, "Cooperative level not set"},
    {eStepDisplayMode, 1, "Display not set"},
    {eStepPrimary, 1, "Surface not created"},
    {eStepAttached, 1, "Primary surface not attached"},
};

INSTANTIATE_TEST_SUITE_P(FullScreen, DisplayFault, ::testing::ValuesIn(kFullScreenFaults));

// A set-up run again on an open display: the failing step's box, and none of the
// DirectDraw objects that the earlier steps made is kept.
class DisplayRedo : public Display, public ::testing::WithParamInterface<SFaultCase> {};

// The first set-up runs without a fault and the recorder starts after it, so the single box
// belongs to the second run. That run must drop the objects of the first one too, and afterwards
// locking gives null and Present reports a dropped frame instead of using released surfaces.
TEST_P(DisplayRedo, FailedStepKeepsNoDirectDrawObject) {
  const SFaultCase& c = GetParam();
  ASSERT_TRUE(Open(c.bFullScreen));
  CBoxRecorder rec;
  CDisplay::InjectSetupFault(c.eStep);
  EXPECT_EQ(m_Display.InitDirectDraw(), 0);
  ASSERT_EQ(rec.m_vBoxes.size(), 1u);
  EXPECT_EQ(rec.m_vBoxes[0].s_strText, c.pText);
  EXPECT_EQ(m_Display.GetDirectDraw(), nullptr);
  EXPECT_EQ(m_Display.GetBackSurface(), nullptr);
  EXPECT_EQ(m_Display.LockBack(), nullptr);
  EXPECT_EQ(m_Display.Present(), ePresentDropped);
}

// Failures after each resource of the set-up: the device, the primary, the clipper, all but
// the back buffer.
const SFaultCase kRedoFaults[] = {
    {eStepCooperative, 0, "Cooperative level not set"},
    {eStepColorMode, 0, "Color mode not supported"},
    {eStepClipperSet, 0, "Clipper not set on primary surface"},
    {eStepBackBuffer, 0, "Back buffer not made"},
    {eStepDisplayMode, 1, "Display not set"},
    {eStepAttached, 1, "Primary surface not attached"},
};

INSTANTIATE_TEST_SUITE_P(Steps, DisplayRedo, ::testing::ValuesIn(kRedoFaults));

TEST_F(Display, FullScreenFlipChain) {
  CBoxRecorder rec;
  ASSERT_TRUE(Open(1));
  EXPECT_TRUE(rec.m_vBoxes.empty());
  EXPECT_EQ(m_Display.Is565(), 1);
  m_Display.FillBack(0xF800);
  SLockInfo* p = m_Display.LockBack();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->s_nWidth, 800);
  EXPECT_EQ(p->s_nHeight, 600);
  // Handed on, or dropped while the previous flip still runs; never an error box.
  int n = m_Display.Present();
  EXPECT_TRUE(n == 0 || n == 1);
  EXPECT_TRUE(rec.m_vBoxes.empty());
}

// A bitmap file read into a new buffer, and the DirectDraw helpers on the same file.
TEST_F(Display, BitmapFileIntoABufferAndASurface) {
  ASSERT_TRUE(Open());
  const std::string strPath = TempPath("q7_display_bitmap.bmp");
  // Pure red, green, blue and white in RGB565. Their channels are either 0 or full, so they come
  // back unchanged from the 24-bit file.
  uint16_t aPix[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  int32_t n = m_Display.CreateOffscreen(2, 2);
  SLockInfo* p = m_Display.Lock(n);
  p->s_pPixels[0] = aPix[0];
  p->s_pPixels[1] = aPix[1];
  p->s_pPixels[p->s_nPitch] = aPix[2];
  p->s_pPixels[p->s_nPitch + 1] = aPix[3];
  ASSERT_EQ(m_Display.SaveSurfaceBmp(strPath.c_str(), n), 1);

  // Zero for width and height takes the size from the file, here 2x2.
  int32_t m = m_Display.CreateFromBitmap(strPath.c_str(), 0, 0);
  ASSERT_GE(m, 0);
  p = m_Display.Lock(m);
  ASSERT_EQ(p->s_nWidth, 2);
  EXPECT_EQ(p->s_pPixels[0], aPix[0]);
  EXPECT_EQ(p->s_pPixels[1], aPix[1]);
  EXPECT_EQ(p->s_pPixels[p->s_nPitch], aPix[2]);
  EXPECT_EQ(p->s_pPixels[p->s_nPitch + 1], aPix[3]);
  EXPECT_EQ(m_Display.CreateFromBitmap("no_such_q7.bmp", 0, 0), -1);

  LPDIRECTDRAWSURFACE7 pSurface = LoadBitmapSurface(m_Display.GetDirectDraw(), strPath.c_str(), 0, 0);
  ASSERT_TRUE(pSurface);
  // The match returns the surface's own pixel value: full blue in RGB565 is 0x001F.
  EXPECT_EQ(MatchSurfaceColor(pSurface, RGB(0, 0, 255)), 0x001Fu);
  EXPECT_EQ(SetSurfaceColorKey(pSurface, RGB(255, 0, 0)), DD_OK);
  EXPECT_EQ(ReloadBitmapSurface(pSurface, strPath.c_str()), DD_OK);
  // A missing file must be reported as an error; the surface stays valid and is still released by
  // the test.
  EXPECT_NE(ReloadBitmapSurface(pSurface, "no_such_q7.bmp"), DD_OK);
  pSurface->Release();
  LPDIRECTDRAWPALETTE pPal = LoadBitmapPalette(m_Display.GetDirectDraw(), strPath.c_str());
  ASSERT_TRUE(pPal);
  PALETTEENTRY aPe[256];
  ASSERT_EQ(pPal->GetEntries(0, 0, 256, aPe), DD_OK);
  EXPECT_EQ(aPe[255].peRed, 255);  // no colour table in a 24-bit file: the colour cube
  EXPECT_EQ(aPe[255].peBlue, 255);
  // The cube keeps blue in the two lowest index bits, so index 1 is blue level 1 of 3: 255 / 3 =
  // 85.
  EXPECT_EQ(aPe[1].peBlue, 85);
  pPal->Release();
  DeleteFileA(strPath.c_str());
}

TEST_F(Display, OtherGreenMaskIsRefused) {
  CBoxRecorder rec;
  // Six green bits one place higher than in RGB565. It matches neither 0x07E0 nor 0x03E0, so
  // set-up stops with the same box as the colour mode fault.
  CDisplay::InjectGreenMask(0x0FC0);
  EXPECT_EQ(Open(), nullptr);
  ASSERT_EQ(rec.m_vBoxes.size(), 1u);
  EXPECT_EQ(rec.m_vBoxes[0].s_strText, "Color mode not supported");
}

TEST_F(Display, GetDCOfABadIndexShowsItsBox) {
  ASSERT_TRUE(Open());
  CBoxRecorder rec;
  // No offscreen buffer has been created, so index 3 is unused. The recorder starts after Open and
  // sees only this box.
  EXPECT_EQ(m_Display.GetDC(3), nullptr);
  ASSERT_EQ(rec.m_vBoxes.size(), 1u);
  EXPECT_EQ(rec.m_vBoxes[0].s_strText, "Surface GetDC Failed!!");
  m_Display.ReleaseDC(3);
}

}  // namespace
