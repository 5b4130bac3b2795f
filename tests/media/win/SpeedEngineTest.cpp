// The blitter on the display under Wine: creation, effects that end on the back buffer, the
// text bracket, and a drawn test pattern against its golden picture (saved and on screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BoxRecorder.h"
#include "SpeedEngineManager.h"
#include "Screenshot.h"

namespace {

// Gives each test its own window, display and engine of 800x600, so pixels drawn by one test can't
// reach the next.
class SpeedEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    m_hWnd = m_Display.CreateWindow(800, 600, "Q7SpeedEngineTest", DefWindowProcA, GetModuleHandleA(nullptr), 0, 0, 1);
    ASSERT_TRUE(m_hWnd);
    ASSERT_EQ(m_Engine.CreateSpeedEngine(800, 600, &m_Display), 1);
  }
  void TearDown() override {
    // The engine was created on the display, so it is released first and the display last.
    m_Engine.Release();
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_Display.Release();
  }
  uint16_t Back(int x, int y) {
    SLockInfo* p = m_Display.LockBackKeep();
    // The pitch counts pixels, not bytes, as it indexes 16-bit values. 0xDEAD stands for a failed
    // lock and differs from the black and white expected by the tests.
    uint16_t n = p ? p->s_pPixels[y * p->s_nPitch + x] : 0xDEAD;
    m_Display.UnlockBack();
    return n;
  }
  CDisplay m_Display;
  CSpeedEngineManager m_Engine;
  HWND m_hWnd = nullptr;
};

// Without a display, creation must return 0 and show one box. The text is compared literally,
// spelling included, and Release must cope with the engine that was never created.
TEST(SpeedEngineNoDisplay, BoxAndZero) {
  CBoxRecorder rec;
  CSpeedEngineManager e;
  EXPECT_EQ(e.CreateSpeedEngine(800, 600, nullptr), 0);
  ASSERT_EQ(rec.m_vBoxes.size(), 1u);
  EXPECT_EQ(rec.m_vBoxes[0].s_strText, "CreateSpeedEngine Faild!");
  EXPECT_EQ(rec.m_vBoxes[0].s_strCaption, "SpeedEngineManager");
  e.Release();
}

TEST_F(SpeedEngine, BufferRowsFormatAndSize) {
  SEngineSize size;
  m_Engine.GetSize(size);
  EXPECT_EQ(size.s_nWidth, 800);
  EXPECT_EQ(size.s_nHeight, 600);
  EXPECT_EQ(m_Engine.Is565(), 1);
  EXPECT_EQ(m_Engine.Row(0), m_Engine.GetPixels());
  // Rows follow each other without padding: row 599 starts 599 * 800 pixels after row 0.
  EXPECT_EQ(m_Engine.Row(599), m_Engine.GetPixels() + 599 * 800);
  EXPECT_EQ(m_Engine.MakeColor(255, 255, 255), 0xFFFF);
}

TEST_F(SpeedEngine, FadeBlackEndsOnTheBackBuffer) {
  m_Engine.FillRect(0, 0, 799, 599, 0xFFFF);
  // Level 32 leaves the picture at full brightness and level 0 turns it black. In both cases the
  // result must already be on the back buffer.
  m_Engine.FadeBlack(32);
  EXPECT_EQ(Back(400, 300), 0xFFFF);
  m_Engine.FadeBlack(0);
  EXPECT_EQ(Back(400, 300), 0);
  // The fade to 0 also blackens the engine's own buffer, not just the copy on the back buffer.
  EXPECT_EQ(m_Engine.Row(300)[400], 0);
  m_Engine.ClearBack();
  EXPECT_EQ(Back(0, 0), 0);
}

TEST_F(SpeedEngine, TextBracketDrawsIntoTheBuffer) {
  HFONT hFont = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "GulimChe");
  ASSERT_TRUE(m_Engine.BeginText(hFont));
  m_Engine.TextOut(10, 10, "HELLO", RGB(255, 255, 255));
  m_Engine.TextOutN(10, 40, "HELLO WORLD", 2, RGB(255, 0, 0));
  m_Engine.EndText();
  // GDI can't properly delete a font that is still selected into a device context, so this follows
  // EndText.
  DeleteObject(hFont);
  int nWhite = 0, nRed = 0;
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 120; ++x) {
      // Counts pure white and pure RGB565 red. Glyph shapes and smoothing vary between systems, so
      // the limits below are low minimums, not exact counts.
      nWhite += m_Engine.Row(y)[x] == 0xFFFF;
      nRed += m_Engine.Row(y)[x] == 0xF800;
    }
  EXPECT_GT(nWhite, 20);
  EXPECT_GT(nRed, 5);
}

// Bars of every channel, shapes and each drawing mode over a grey ramp.
void DrawPattern(CSpeedEngineManager& e) {
  for (int x = 0; x < 800; ++x) {
    // Spreads 0 to 255 over the width: x = 400 gives 127 and x = 799 gives exactly 255.
    uint32_t v = static_cast<uint32_t>(x * 255 / 799);
    e.DrawLine(x, 0, x, 39, e.MakeColor(v, 0, 0));
    e.DrawLine(x, 40, x, 79, e.MakeColor(0, v, 0));
    e.DrawLine(x, 80, x, 119, e.MakeColor(0, 0, v));
    e.DrawLine(x, 120, x, 159, e.MakeColor(v, v, v));
  }
  e.FillRect(0, 160, 799, 599, e.MakeColor(40, 40, 40));
  const uint16_t nOrange = e.MakeColor(255, 140, 20);
  for (int nMode = 0; nMode < 8; ++nMode) {
    for (int y = 0; y < 100; ++y) {
      // Panels are 80 pixels wide and 95 apart. Mode 7 starts at 20 + 7 * 95 = 685 and ends at
      // 764, inside the row; a ninth would run past it.
      uint16_t* pRow = e.Row(180 + y) + 20 + nMode * 95;
      // The factors keep the channels within a byte: at most 79 * 3 = 237 and 99 * 2 = 198, and
      // 255 - 237 = 18 at the least.
      for (int x = 0; x < 80; ++x) pRow[x] = e.MakeColor(x * 3, y * 2, 255 - x * 3);
      uint16_t aSrc[80];
      for (int x = 0; x < 80; ++x) aSrc[x] = nOrange;
      // The last argument grows down the panel from 0 to 99 / 3 = 33, so one panel shows a mode
      // over that whole span.
      e.Spans().s_pSpan(pRow, aSrc, 80, nMode, y / 3);
    }
  }
  e.DrawRect(20, 300, 779, 579, e.MakeColor(255, 255, 0));
  for (int i = 0; i < 20; ++i) e.DrawLine(30 + i * 37, 310, 770 - i * 20, 570, e.MakeColor(0, 255, 255));
  // Both ends lie outside the 800 columns, which makes the line drawing clip on the left and on
  // the right.
  e.DrawLine(-50, 590, 900, 320, e.MakeColor(255, 0, 255));
}

TEST_F(SpeedEngine, DrawnPatternMatchesItsGolden) {
  DrawPattern(m_Engine);
  const std::string strGolden = std::string(Q7_TESTS_DIR) + "/media/golden/pattern.bmp";
  char sz[MAX_PATH];
  GetTempPathA(sizeof sz, sz);
  const std::string strSaved = std::string(sz) + "q7_pattern.bmp";
  ASSERT_EQ(m_Engine.SaveBmp(strSaved.c_str()), 1);
  SPicture saved;
  std::string strWhy;
  ASSERT_TRUE(Screenshot::ReadBmp(strSaved, saved, strWhy)) << strWhy;
  DeleteFileA(strSaved.c_str());
  // The engine's own buffer never passes through the screen, so no difference is allowed. A
  // deliberate change of DrawPattern needs a new golden picture.
  EXPECT_TRUE(Screenshot::MatchesGolden(saved, strGolden, 0));

  // The same picture through the back buffer and onto the window; the screen may round channels.
  m_Engine.CopyToBack();
  ASSERT_EQ(m_Display.Present(), 0);
  SPicture shown;
  ASSERT_TRUE(Screenshot::CaptureWindow(m_hWnd, shown));
  // On a screen of just 800x600 the caption pushes the client's edges off the screen.
  POINT pt = {0, 0};
  ClientToScreen(m_hWnd, &pt);
  // Cuts the comparison to the part that is on the screen: with the client at x = 4 on a screen
  // 800 wide, 796 columns remain.
  const int32_t nW = std::min<int32_t>(800, GetSystemMetrics(SM_CXSCREEN) - pt.x);
  const int32_t nH = std::min<int32_t>(600, GetSystemMetrics(SM_CYSCREEN) - pt.y);
  // Without these limits a nearly hidden window would pass on a sliver of the picture.
  ASSERT_GT(nW, 700);
  ASSERT_GT(nH, 500);
  // A tolerance of 8 covers one step of a 5-bit channel widened to 8 bits.
  EXPECT_TRUE(Screenshot::Compare(Screenshot::Crop(shown, 0, 0, nW, nH), Screenshot::Crop(saved, 0, 0, nW, nH), 8));
}

}  // namespace
