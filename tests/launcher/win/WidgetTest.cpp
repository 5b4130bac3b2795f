// The skinned widgets driven by messages: a text button's hover command (id + 1000, once)
// and click, its tooltip; an image button's press, drag out and back, release, disabled
// image and shaped region; an animated button's frames and delays tick by tick.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "AnimButton.h"
#include "DibDC.h"
#include "ImageButton.h"
#include "KeyRegion.h"
#include "TextButton.h"

namespace {

// Commands and state changes go as text into one list, so a single string comparison checks what
// was sent and also in which order.
class CRecorder : public CCommandTarget {
 public:
  void OnCommand(int32_t nId) override { m_vEvents.push_back("cmd " + std::to_string(nId)); }
  void OnState(int32_t nId, int32_t nState) override {
    m_vEvents.push_back("state " + std::to_string(nId) + " " + std::to_string(nState));
  }
  int32_t OnPrePaint(int32_t, CMemDC*) override { return ++m_nPrePaints, 0; }
  // Joins the events with ", " and empties the list, so each check sees only what came since the
  // previous call. Calling it without a comparison drops events that don't matter to the next
  // check.
  std::string Take() {
    std::string s;
    for (const std::string& e : m_vEvents) s += (s.empty() ? "" : ", ") + e;
    m_vEvents.clear();
    return s;
  }
  std::vector<std::string> m_vEvents;
  int m_nPrePaints = 0;
};

// A top-level window to hold the widgets.
class CHost : public CStaticImage {};

// Each coordinate is packed into 16 bits: -3 becomes 0xFFFD, which reads as -3 again only when the
// word is taken as signed.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// Within the rounding of a 16-bit screen.
bool Near(COLORREF a, COLORREF b) {
  // A 5-bit channel moves in steps of 8, so 100 may come back as 96. Colours compared here must
  // differ by more than 8 in some channel to be told apart.
  return abs(GetRValue(a) - GetRValue(b)) <= 8 && abs(GetGValue(a) - GetGValue(b)) <= 8 &&
         abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// The widgets are locals of each test, so they go out of scope before TearDown destroys the host
// window they were created in.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    RECT rc = {0, 0, 300, 200};
    ASSERT_TRUE(m_host.Create(0, rc, WS_POPUP | WS_VISIBLE) != 0);
    // An atlas: four 20 x 10 state images side by side, each a colour of its own.
    ASSERT_EQ(m_atlas.Create(200, 100, 0xFFFFFF), 1);
    // State s lies at x = s * 20, so state 2 covers x 40 to 59 of the atlas.
    for (int s = 0; s < 4; ++s) Paint(s * 20, 0, 20, 10, m_aState[s]);
  }
  void TearDown() override { m_host.DestroyWindow(); }
  // ExtTextOut with ETO_OPAQUE and no characters fills the rectangle with the background colour,
  // so no brush has to be made and freed.
  void Paint(int x, int y, int w, int h, COLORREF n) {
    RECT rc = {x, y, x + w, y + h};
    SetBkColor(m_atlas.m_hDC, n);
    ExtTextOutA(m_atlas.m_hDC, 0, 0, ETO_OPAQUE, &rc, 0, 0, 0);
  }
  // Reads the widget's own back buffer and not the screen, so windows lying over it can't change
  // the result. The default point must lie inside the widget.
  COLORREF Shown(CSkinWindow& w, int x = 5, int y = 5) { return GetPixel(w.m_backBuffer.m_hDC, x, y); }
  CHost m_host;
  CDibDC m_atlas;
  CRecorder m_owner;
  // Indexed by state number: 0 normal, 1 pressed, 2 hover, 3 disabled. The colours are further
  // apart than Near's tolerance.
  const COLORREF m_aState[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(100, 100, 100)};
};

TEST_F(Widgets, ATextButtonSendsItsHoverCommandOnceAndItsIdOnRelease) {
  CTextButton button(&m_owner, 7, "Help");
  // The constructor already reports state 0, before there is a window.
  EXPECT_EQ(m_owner.Take(), "state 7 0");
  RECT rc = {10, 10, 60, 30};
  ASSERT_TRUE(button.Create(m_host.m_hWnd, rc) != 0);
  EXPECT_GT(m_owner.m_nPrePaints, 0);  // the owner paints its look
  SendMessageA(button.m_hWnd, WM_MOUSEMOVE, 0, At(3, 3));
  // The second move comes while the button is already in hover, so 1007 (7 + 1000) must not be
  // sent again.
  SendMessageA(button.m_hWnd, WM_MOUSEMOVE, 0, At(4, 4));
  EXPECT_EQ(button.m_nState, CSkinWindow::eStateHover);
  SendMessageA(button.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(4, 4));
  SendMessageA(button.m_hWnd, WM_LBUTTONUP, 0, At(4, 4));
  EXPECT_EQ(m_owner.Take(), "cmd 1007, cmd 7");
  // Sent by hand, because the real cursor need not be over the button. The next Take holds only
  // "state 7 3", so neither the hover nor this leave is reported to the owner as a state.
  SendMessageA(button.m_hWnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(button.m_nState, CSkinWindow::eStateNormal);
  EnableWindow(button.m_hWnd, FALSE);
  EXPECT_EQ(m_owner.Take(), "state 7 3");
  EnableWindow(button.m_hWnd, TRUE);
  EXPECT_EQ(m_owner.Take(), "state 7 0");
  // The tooltip: a topmost tooltip window with one tool holding the text.
  ASSERT_TRUE(button.m_hToolTip != 0);
  char szClass[64] = "";
  GetClassNameA(button.m_hToolTip, szClass, sizeof(szClass));
  EXPECT_STREQ(szClass, TOOLTIPS_CLASSA);
  EXPECT_TRUE(GetWindowLongA(button.m_hToolTip, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(SendMessageA(button.m_hToolTip, TTM_GETTOOLCOUNT, 0, 0), 1);
  char szText[80] = "";
  TOOLINFOA ti = TOOLINFOA();
  // Common controls before version 6 refuse the full structure size of newer headers, so the V2
  // size is given.
  ti.cbSize = TTTOOLINFOA_V2_SIZE;
  // The tooltip copies its text into the caller's buffer, so the pointer must be set before the
  // message is sent.
  ti.lpszText = szText;
  ASSERT_TRUE(SendMessageA(button.m_hToolTip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_STREQ(szText, "Help");
  // Keeps the handle so that it can still be tested after the button's window is destroyed.
  HWND hTip = button.m_hToolTip;
  button.DestroyWindow();
  EXPECT_FALSE(IsWindow(hTip));  // it goes with its window
}

TEST_F(Widgets, AnImageButtonClicksOnlyWhenReleasedInside) {
  CImageButton button(&m_owner, 3, "", 0, false);
  // The source rectangles come in state order, normal, pressed, hover, disabled, each given as x,
  // y, width and height.
  button.SetImages(m_atlas.m_hDC, SkinRect(0, 0, 20, 10), SkinRect(20, 0, 20, 10), SkinRect(40, 0, 20, 10),
                   SkinRect(60, 0, 20, 10), RGB(255, 255, 255));
  ASSERT_TRUE(button.Create(m_host.m_hWnd, SkinRect(10, 50, 20, 10)) != 0);
  EXPECT_TRUE(button.m_hToolTip == 0);  // no text, no tooltip
  EXPECT_TRUE(Near(Shown(button), m_aState[0]));
  // Drops the events of construction and creation, so the next check starts with the press.
  m_owner.Take();
  // Press, drag out, release: nothing.
  SendMessageA(button.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  // Without the capture, real mouse moves outside the 20 x 10 window would not reach the button,
  // and dragging out could not be noticed.
  EXPECT_EQ(GetCapture(), button.m_hWnd);
  EXPECT_TRUE(Near(Shown(button), m_aState[1]));
  // x = 40 is beyond the width of 20: the button falls back to the hover image but keeps waiting
  // for the release.
  SendMessageA(button.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(40, 5));
  EXPECT_TRUE(Near(Shown(button), m_aState[2]));
  SendMessageA(button.m_hWnd, WM_LBUTTONUP, 0, At(40, 5));
  EXPECT_EQ(m_owner.Take(), "state 3 1, state 3 2");
  EXPECT_TRUE(GetCapture() == 0);
  // Press, out, back in, release: the command, then state 4.
  SendMessageA(button.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  SendMessageA(button.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(-3, 5));
  SendMessageA(button.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(6, 6));
  SendMessageA(button.m_hWnd, WM_LBUTTONUP, 0, At(6, 6));
  // The press gives 1, leaving 2, coming back 1; then the command goes out before state 4. State 4
  // is only reported: the button's own state is normal again afterwards.
  EXPECT_EQ(m_owner.Take(), "state 3 1, state 3 2, state 3 1, cmd 3, state 3 4");
  EXPECT_EQ(button.m_nState, CSkinWindow::eStateNormal);
  // A release without a press of its own sends nothing.
  SendMessageA(button.m_hWnd, WM_LBUTTONUP, 0, At(6, 6));
  EXPECT_EQ(m_owner.Take(), "");
  // Hover, then leave.
  SendMessageA(button.m_hWnd, WM_MOUSEMOVE, 0, At(6, 6));
  EXPECT_TRUE(Near(Shown(button), m_aState[2]));
  SendMessageA(button.m_hWnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(m_owner.Take(), "state 3 2, state 3 0");
  // Disabled: the fourth image, state 3.
  EnableWindow(button.m_hWnd, FALSE);
  EXPECT_EQ(m_owner.Take(), "state 3 3");
  EXPECT_TRUE(Near(Shown(button), m_aState[3]));
  // SetState works on a disabled window too: it reports the state and shows its image.
  button.SetState(CSkinWindow::eStatePressed);
  EXPECT_EQ(m_owner.Take(), "state 3 1");
  EXPECT_TRUE(Near(Shown(button), m_aState[1]));
}

TEST_F(Widgets, OneImageForAllStatesLooksTheSameInEveryState) {
  CImageButton button(&m_owner, 1, "", 0, false);
  RECT rc = SkinRect(40, 0, 20, 10);
  button.SetImages(m_atlas.m_hDC, rc, rc, rc, rc, RGB(255, 255, 255));
  ASSERT_TRUE(button.Create(m_host.m_hWnd, SkinRect(0, 0, 20, 10)) != 0);
  for (int s = 0; s < 4; ++s) {
    // All four rectangles are the third atlas image, so the colour expected is that of m_aState[2]
    // whatever the state.
    button.SetState(s);
    EXPECT_TRUE(Near(Shown(button), m_aState[2])) << "state " << s;
  }
}

TEST_F(Widgets, AShapedButtonLosesItsWhiteBorder) {
  // A 20 x 10 face at (0, 20): white border of one pixel, a notch cut into the bottom row.
  Paint(0, 20, 20, 10, RGB(255, 255, 255));
  Paint(1, 21, 18, 8, RGB(10, 20, 30));
  // Atlas row 28 is row 8 of the button, so columns 5 to 7 of its last coloured row become white.
  Paint(5, 28, 3, 1, RGB(255, 255, 255));
  // The last argument asks for the shaped window; the other tests pass false and keep the full
  // rectangle.
  CImageButton button(&m_owner, 2, "", 0, true);
  RECT rc = SkinRect(0, 20, 20, 10);
  button.SetImages(m_atlas.m_hDC, rc, rc, rc, rc, RGB(255, 255, 255));
  ASSERT_TRUE(button.Create(m_host.m_hWnd, SkinRect(0, 0, 20, 10)) != 0);
  HRGN hRgn = CreateRectRgn(0, 0, 0, 0);
  // GetWindowRgn copies into a region that must already exist, hence the empty one made first. It
  // returns ERROR when the window has no region.
  ASSERT_NE(GetWindowRgn(button.m_hWnd, hRgn), ERROR);
  EXPECT_FALSE(PtInRegion(hRgn, 0, 0));
  EXPECT_FALSE(PtInRegion(hRgn, 19, 5));
  EXPECT_TRUE(PtInRegion(hRgn, 1, 1));
  EXPECT_TRUE(PtInRegion(hRgn, 18, 8));
  EXPECT_FALSE(PtInRegion(hRgn, 6, 8));  // the notch
  RECT rcBox;
  GetRgnBox(hRgn, &rcBox);
  EXPECT_EQ(rcBox.left, 1);
  EXPECT_EQ(rcBox.top, 1);
  // The right and bottom edges of a region's box are exclusive: the last coloured pixel is (18,
  // 8), so they are 19 and 9.
  EXPECT_EQ(rcBox.right, 19);
  EXPECT_EQ(rcBox.bottom, 9);
  DeleteObject(hRgn);
  // Rows 1-7 are identical: one tall rectangle, then the notched row's two.
  HRGN hDirect = 0;
  ASSERT_EQ(BuildKeyRegion(button.m_face.m_hDC, SkinRect(0, 0, 20, 10), RGB(255, 255, 255), &hDirect), eKeyRegionOk);
  // The first call, without a buffer, returns the size needed; the second fills it.
  DWORD nSize = GetRegionData(hDirect, 0, 0);
  std::vector<unsigned char> v(nSize);
  ASSERT_EQ(GetRegionData(hDirect, nSize, reinterpret_cast<RGNDATA*>(v.data())), nSize);
  // The three are columns 1 to 18 over rows 1 to 7, then columns 1 to 4 and 8 to 18 in row 8. The
  // caller owns the region and deletes it.
  EXPECT_EQ(reinterpret_cast<RGNDATA*>(v.data())->rdh.nCount, 3u);
  DeleteObject(hDirect);
  // hDirect still holds the deleted region's handle here, so the check after this proves that a
  // failing call sets it to 0.
  EXPECT_EQ(BuildKeyRegion(0, SkinRect(0, 0, 20, 10), 0, &hDirect), eKeyRegionPixels);
  EXPECT_TRUE(hDirect == 0);
}

TEST_F(Widgets, AnAnimatedButtonPlaysItsStatesFrameByFrame) {
  // A 4 x 4 grid of 10 x 8 cells at (100, 20), each cell's colour from its state and frame.
  auto Cell = [](int nState, int nFrame) { return RGB(40 + 50 * nFrame, 30 + 60 * nState, 128); };
  // Rows are states and columns are frames. Neighbouring cells differ by 50 in red or 60 in green,
  // so Near can't take one for another.
  for (int s = 0; s < 4; ++s)
    for (int f = 0; f < 4; ++f) Paint(100 + 10 * f, 20 + 8 * s, 10, 8, Cell(s, f));
  CAnimButton tab(&m_owner, 5, "", 0, false);
  // The numbers 1, 0, 3, 0 are the last frame of each state: normal plays frames 0 and 1, pressed
  // has only frame 0, hover plays 0 to 3.
  tab.SetAnimImages(m_atlas.m_hDC, SkinRect(100, 20, 10, 8), 1, 0, 3, 0, RGB(255, 255, 255));
  // Only the normal state loops, so hover stops on its last frame.
  tab.m_timeline.SetLoop(0, true);
  // The key is state * 100 + frame: {201, 400} keeps hover frame 1 for 400 ms. The delay for 203
  // is never seen in a check, as the timer is off once hover reaches frame 3.
  const uint32_t aDelays[][2] = {{0, 200}, {1, 300}, {100, 500000}, {200, 300}, {201, 400}, {202, 200}, {203, 1000}};
  for (const auto& d : aDelays) tab.m_timeline.AddDelay(static_cast<int32_t>(d[0]), d[1]);
  ASSERT_TRUE(tab.Create(m_host.m_hWnd, SkinRect(0, 100, 10, 8)) != 0);
  struct SStep {
    int s_nFrame;
    UINT_PTR s_nTimer;
    uint32_t s_nDelay;
  };
  // The timer's number is the button's id plus 100 times the state: 5 normal, 105 pressed, 205
  // hover. 0 means no timer runs, and then the delay is not compared.
  auto Expect = [&](int nState, const SStep& want, const char* pWhat) {
    EXPECT_EQ(tab.m_nFrame, want.s_nFrame) << pWhat;
    EXPECT_EQ(tab.m_nTimerId, want.s_nTimer) << pWhat;
    if (want.s_nTimer) {
      EXPECT_EQ(tab.m_nTimerDelay, want.s_nDelay) << pWhat;
    }
    EXPECT_TRUE(Near(Shown(tab, 2, 2), Cell(nState, want.s_nFrame))) << pWhat;
  };
  // Sends the timer message directly, so the test needn't wait out delays such as 500000 ms. With
  // no timer running it uses the normal state's number, 5.
  auto Tick = [&]() { SendMessageA(tab.m_hWnd, WM_TIMER, tab.m_nTimerId ? tab.m_nTimerId : 5, 0); };
  Expect(0, {0, 5, 200}, "created: normal frame 0");
  Tick();
  Expect(0, {1, 5, 300}, "normal frame 1");
  Tick();
  Expect(0, {0, 5, 200}, "normal again");
  SendMessageA(tab.m_hWnd, WM_MOUSEMOVE, 0, At(2, 2));
  Expect(2, {0, 205, 300}, "hover frame 0");
  Tick();
  Expect(2, {1, 205, 400}, "hover frame 1");
  Tick();
  Expect(2, {2, 205, 200}, "hover frame 2");
  Tick();
  Expect(2, {3, 0, 0}, "hover stops on the fourth");
  SendMessageA(tab.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(2, 2));
  // A state with a single frame still starts its timer; the tick after it finds no next frame and
  // stops it.
  Expect(1, {0, 105, 500000}, "pressed");
  Tick();
  Expect(1, {0, 0, 0}, "the pressed frame stays");
  // Although the mouse is still inside, the release goes to normal and not to hover, and the
  // animation restarts at frame 0.
  SendMessageA(tab.m_hWnd, WM_LBUTTONUP, 0, At(2, 2));
  Expect(0, {0, 5, 200}, "released: normal from frame 0");
  SendMessageA(tab.m_hWnd, WM_TIMER, 999, 0);  // not its timer
  Expect(0, {0, 5, 200}, "another timer changes nothing");
}

}  // namespace
