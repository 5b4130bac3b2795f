// The upgrader's window and event sink in process, over a recorded update object: the
// properties and the start, the events as window messages, the face mid-update against a
// golden picture, the bar's slices, the shape, the abort button and the drag.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "FakeUpdater.h"
#include "Screenshot.h"
#include "TestDir.h"
#include "UpgradeTarget.h"
#include "UpgraderIds.h"
#include "UpgraderSink.h"
#include "UpgraderWnd.h"

namespace {

// The program's resources (bitmaps 212-214), read from the built program as data.
HINSTANCE Resources() {
  // Loaded once and kept until the process ends, so bitmaps taken from it stay usable in each
  // test. A failed load is remembered as 0 as well, and SetUp then stops the test.
  static HMODULE h = LoadLibraryExA((CTestDir::ExeFolder() + "\\Q7Upgrader.exe").c_str(), 0, LOAD_LIBRARY_AS_DATAFILE);
  return reinterpret_cast<HINSTANCE>(h);
}

// Runs the message loop for fifty rounds with a 2 ms sleep between them, at least about 100 ms in
// all. Messages that are posted while others are being handled are therefore still dispatched
// before the caller looks at the result.
void Pump() {
  MSG msg;
  for (int i = 0; i < 50; ++i) {
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(2);
  }
}

// Raises an event on the sink the way the update object does.
void Raise(CUpgraderSink* pSink, DISPID nId, VARIANT* pArgs, UINT nArgs) {
  DISPPARAMS params = {pArgs, 0, nArgs, 0};
  pSink->Invoke(nId, IID_NULL, 0x400, DISPATCH_METHOD, &params, 0, 0, 0);
}

void RaiseMessage(CUpgraderSink* pSink, const wchar_t* pText) {
  VARIANT v;
  VariantInit(&v);
  // VariantClear frees the string as soon as the event returns, while the text message is still
  // waiting in the queue. The sink must therefore have copied the text during Invoke.
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(pText);
  Raise(pSink, eEventMessage, &v, 1);
  VariantClear(&v);
}

void RaiseProgress(CUpgraderSink* pSink, LONG nOp, LONG nTotal) {
  VARIANT a[2];
  VariantInit(&a[0]);
  VariantInit(&a[1]);
  a[1].vt = VT_I4;  // last first: op is rgvarg[1]
  a[1].lVal = nOp;
  a[0].vt = VT_I4;
  a[0].lVal = nTotal;
  Raise(pSink, eEventProgress, a, 2);
}

// Shows a real CUpgraderWnd wired to the recording update object. The object and the target are
// handed over before CreateMain, because the update is started during the set-up. By the time a
// test body runs, m_vCalls already holds the property puts and the start call, so tests that count
// later calls clear it first.
class UpgraderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Resources()) << "Q7Upgrader.exe beside the tests";
    std::snprintf(m_Target.s_szAppName, sizeof m_Target.s_szAppName, "Wexhop");
    std::snprintf(m_Target.s_szServerAddr, sizeof m_Target.s_szServerAddr, "127.0.0.1");
    std::snprintf(m_Target.s_szInstallDir, sizeof m_Target.s_szInstallDir, "C:\\Games\\Wexhop");
    std::snprintf(m_Target.s_szExecutable, sizeof m_Target.s_szExecutable, "C:\\Games\\Wexhop\\Wexhop.exe");
    m_Target.s_nAppId = 12;
    m_Target.s_nPort = 5432;
    ASSERT_TRUE(m_Wnd.UseUpdateObject(&m_Updater));
    m_Wnd.SetTarget(&m_Target, "APPID[011] x");
    const RECT rc = {100, 80, 100 + 254, 80 + 126};
    ASSERT_TRUE(m_Wnd.CreateMain(rc, Resources()));
    ShowWindow(m_Wnd.m_hWnd, SW_SHOWNORMAL);
    UpdateWindow(m_Wnd.m_hWnd);
    Pump();
  }
  void TearDown() override {
    m_Wnd.DestroyWindow();
    m_Wnd.ReleaseSink();
  }
  // Forces a full repaint, child windows included, and lets it settle before the capture, so that
  // the picture shows the current state and not a pending one.
  SPicture Shot() {
    RedrawWindow(m_Wnd.m_hWnd, 0, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    SPicture pic;
    EXPECT_TRUE(Screenshot::CaptureWindow(m_Wnd.m_hWnd, pic));
    return pic;
  }

  // Declared before m_Wnd and so destroyed after it: the window works with pointers to the updater
  // and the target, which have to outlive it.
  CFakeUpdater m_Updater;
  SUpgradeTarget m_Target = {};
  CUpgraderWnd m_Wnd;
};

TEST_F(UpgraderWindow, SetsThePropertiesInOrderThenStartsTheUpdate) {
  // Nothing is triggered in this test; the calls were all recorded during SetUp.
  const std::vector<SUpdaterCall>& v = m_Updater.m_vCalls;
  const SUpdaterCall want[] = {
      {eDispAppExecutable, DISPATCH_PROPERTYPUT, "C:\\Games\\Wexhop\\Wexhop.exe"},
      {eDispAppId, DISPATCH_PROPERTYPUT, "12"},
      {eDispAppName, DISPATCH_PROPERTYPUT, "Wexhop"},
      {eDispAppPath, DISPATCH_PROPERTYPUT, "C:\\Games\\Wexhop"},
      {eDispCloseAfterLaunch, DISPATCH_PROPERTYPUT, "1"},
      {eDispCommandParam, DISPATCH_PROPERTYPUT, "APPID[011] x"},
      {eDispUpgradeServerAddr, DISPATCH_PROPERTYPUT, "127.0.0.1"},
      {eDispUpgradeServerPort, DISPATCH_PROPERTYPUT, "5432"},
      {eDispStartUpdate, DISPATCH_METHOD, ""},
  };
  // Checked with ASSERT because the loop below indexes want by the size of v.
  ASSERT_EQ(v.size(), sizeof want / sizeof want[0]);
  for (size_t i = 0; i < v.size(); ++i) {
    EXPECT_EQ(v[i].s_nId, want[i].s_nId) << i;
    EXPECT_EQ(v[i].s_nFlags, want[i].s_nFlags) << i;
    EXPECT_EQ(v[i].s_strValue, want[i].s_strValue) << i;
  }
}

TEST_F(UpgraderWindow, MidUpdateLooksAsTheGoldenPicture) {
  RaiseMessage(m_Wnd.m_pSink, L"\xD30C\xC77C \xBCF5\xC0AC\xC911.. (1/3)");  // 파일 복사중.. (1/3)
  RaiseProgress(m_Wnd.m_pSink, 1, 3);
  Pump();
  const SPicture pic = Shot();
  EXPECT_TRUE(Screenshot::MatchesGolden(pic, std::string(Q7_TESTS_DIR) + "/upgrader/golden/midupdate.bmp", 8));
  // 33 % of 228 columns is 75: the last drawn column is 13 + 74.
  const SPicture empty = Screenshot::Crop(pic, 13 + 80, 66, 1, 1);
  // The reference pixel at column 93 lies beyond the filled part. Column 87 has to differ from it
  // and column 88 has to match, which pins the bar's end to the exact column.
  EXPECT_FALSE(Screenshot::Compare(Screenshot::Crop(pic, 13 + 74, 66, 1, 1), empty, 8));
  EXPECT_TRUE(Screenshot::Compare(Screenshot::Crop(pic, 13 + 75, 66, 1, 1), empty, 8));
}

TEST_F(UpgraderWindow, BarKeepsItsLengthOnASmallerPercentAndClearsOnZero) {
  const SPicture before = Shot();
  // Measures the bar on pixel row 66 as one past the last column that differs from the picture
  // taken before any progress, or 0 when none differs. It scans all 228 columns instead of
  // stopping at the first match, so a bar pixel that happens to look like the empty face does not
  // shorten the result.
  auto drawnTo = [&](const SPicture& pic) {
    int n = 0;
    for (int x = 0; x < 228; ++x)
      if (!Screenshot::Compare(Screenshot::Crop(pic, 13 + x, 66, 1, 1), Screenshot::Crop(before, 13 + x, 66, 1, 1), 8))
        n = x + 1;
    return n;
  };
  // Lengths are 228 * percent / 100 rounded down: 10 gives 22, 40 gives 91, 90 gives 205. 60 alone
  // would give 136, but the bar stays at the 182 that 80 drew. The 0 has to stand between 100 and
  // 80, since without the clearing the bar would remain at 228.
  const struct { WPARAM s_nPercent; int s_nWant; } aSteps[] = {{10, 22}, {40, 91}, {100, 228}, {0, 0}, {80, 182}, {60, 182}, {90, 205}};
  for (const auto& s : aSteps) {
    PostMessageA(m_Wnd.m_hWnd, WM_UPGRADER_PROGRESS, s.s_nPercent, 0);
    Pump();
    EXPECT_EQ(drawnTo(Shot()), s.s_nWant) << s.s_nPercent;
  }
}

TEST_F(UpgraderWindow, NewStatusTextReplacesTheOld) {
  const SPicture before = Shot();
  RaiseMessage(m_Wnd.m_pSink, L"WWWWWWWWWWWWWWWWWWWW");
  // Lets the long text be drawn before the next event. The message carries a pointer to the sink's
  // one buffer, so without this pump the second text would overwrite the first unseen, and the
  // test would not show that old text is erased.
  Pump();
  RaiseMessage(m_Wnd.m_pSink, L"i");
  Pump();
  const SPicture after = Shot();
  // Far right of the line the long text is gone again; the short one is drawn at the start.
  EXPECT_TRUE(Screenshot::Compare(Screenshot::Crop(after, 60, 80, 180, 12), Screenshot::Crop(before, 60, 80, 180, 12), 8));
  EXPECT_FALSE(Screenshot::Compare(Screenshot::Crop(after, 20, 80, 10, 12), Screenshot::Crop(before, 20, 80, 10, 12), 8));
  EXPECT_STREQ(m_Wnd.m_pText, "i");
}

TEST_F(UpgraderWindow, MagentaCornersLieOutsideTheShape) {
  // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
  // ERROR for a window without a region, and the copy belongs to the test, which deletes it.
  HRGN hRgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(m_Wnd.m_hWnd, hRgn), ERROR);
  EXPECT_FALSE(PtInRegion(hRgn, 0, 0));
  // The last pixel of the 254 by 126 window. The point (20, 0) below is on the top edge but inside
  // the shape, so the edge as a whole is not cut away.
  EXPECT_FALSE(PtInRegion(hRgn, 253, 125));
  EXPECT_TRUE(PtInRegion(hRgn, 127, 63));
  EXPECT_TRUE(PtInRegion(hRgn, 20, 0));
  DeleteObject(hRgn);
}

TEST_F(UpgraderWindow, ReleasingTheAbortButtonCallsAbortUpdating) {
  HWND hButton = GetWindow(m_Wnd.m_hWnd, GW_CHILD);
  ASSERT_TRUE(hButton);
  RECT rc;
  GetWindowRect(hButton, &rc);
  EXPECT_EQ(rc.right - rc.left, 44);
  EXPECT_EQ(rc.bottom - rc.top, 16);
  // Drops the calls recorded during SetUp, so that the count of 1 below stands for the click
  // alone.
  m_Updater.m_vCalls.clear();
  SendMessageA(hButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(hButton, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(6, 5));
  SendMessageA(hButton, WM_LBUTTONUP, 0, MAKELPARAM(6, 5));
  Pump();
  ASSERT_EQ(m_Updater.m_vCalls.size(), 1u);
  EXPECT_EQ(m_Updater.m_vCalls[0].s_nId, eDispAbortUpdating);
  EXPECT_EQ(m_Updater.m_vCalls[0].s_nFlags, DISPATCH_METHOD);
}

TEST_F(UpgraderWindow, ClosingTheWindowAbortsInsteadOfHidingTheUpgrader) {
  m_Updater.m_vCalls.clear();
  // Default handling of WM_CLOSE would destroy the window. Here it only asks the update object to
  // abort, and since the fake raises no End event, the window is still there afterwards.
  SendMessageA(m_Wnd.m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(m_Wnd.m_hWnd));  // it goes with the End that the abort raises
  ASSERT_EQ(m_Updater.m_vCalls.size(), 1u);
  EXPECT_EQ(m_Updater.m_vCalls[0].s_nId, eDispAbortUpdating);
}

TEST_F(UpgraderWindow, DraggingTheFaceMovesTheWindow) {
  RECT rcBefore, rcAfter;
  GetWindowRect(m_Wnd.m_hWnd, &rcBefore);
  SendMessageA(m_Wnd.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 40));
  // The pointer goes from (50, 40) to (60, 35) in client coordinates, so the window moves by +10
  // and -5. The button-up message repeats the same point and must not move it a second time.
  SendMessageA(m_Wnd.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 35));
  SendMessageA(m_Wnd.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(60, 35));
  GetWindowRect(m_Wnd.m_hWnd, &rcAfter);
  EXPECT_EQ(rcAfter.left - rcBefore.left, 10);
  EXPECT_EQ(rcAfter.top - rcBefore.top, -5);
  EXPECT_EQ(rcAfter.right - rcAfter.left, 254);
  EXPECT_EQ(rcAfter.bottom - rcAfter.top, 126);
  // A capture kept after the release would go on sending the mouse to this window.
  EXPECT_NE(GetCapture(), m_Wnd.m_hWnd);
}

TEST(UpgraderResources, BitmapsAndIconHaveTheirSizesAndKey) {
  const struct { int s_nId, s_nWidth, s_nHeight; } aBitmaps[] = {{214, 254, 126}, {212, 44, 32}, {213, 228, 8}};
  for (const auto& b : aBitmaps) {
    // LR_CREATEDIBSECTION keeps the bitmap's own format. Without it the image is converted to suit
    // the display, so the 24-bit check would depend on the screen, and GetObject would not fill a
    // whole DIBSECTION.
    HBITMAP h = static_cast<HBITMAP>(LoadImageA(Resources(), MAKEINTRESOURCEA(b.s_nId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_TRUE(h) << b.s_nId;
    DIBSECTION ds = {};
    ASSERT_EQ(GetObjectA(h, sizeof ds, &ds), int(sizeof ds)) << b.s_nId;
    EXPECT_EQ(ds.dsBm.bmWidth, b.s_nWidth);
    EXPECT_EQ(ds.dsBm.bmHeight, b.s_nHeight);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);
    // Rows are padded to a multiple of four bytes: 254 * 3 = 762 becomes 764, so the top row
    // starts at 764 * 125 = 95500. Using bmWidthBytes takes the padding into account.
    if (b.s_nId == 214) {
      // Bottom-up rows: the last row in memory is the top one; its first pixel is magenta.
      const uint8_t* pTop = static_cast<const uint8_t*>(ds.dsBm.bmBits) + size_t(ds.dsBm.bmWidthBytes) * (b.s_nHeight - 1);
      EXPECT_EQ(pTop[0], 255);  // blue
      EXPECT_EQ(pTop[1], 0);
      EXPECT_EQ(pTop[2], 255);
    }
    DeleteObject(h);
  }
  HICON hIcon = static_cast<HICON>(LoadImageA(Resources(), MAKEINTRESOURCEA(209), IMAGE_ICON, 32, 32, 0));
  ASSERT_TRUE(hIcon);
  ICONINFO ii = {};
  ASSERT_TRUE(GetIconInfo(hIcon, &ii));
  BITMAP bm = {};
  GetObjectA(ii.hbmColor, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 32);
  EXPECT_EQ(bm.bmHeight, 32);
  // GetIconInfo hands out new bitmaps that the caller has to delete, apart from the icon itself.
  DeleteObject(ii.hbmColor);
  DeleteObject(ii.hbmMask);
  DestroyIcon(hIcon);
}

// Posted messages of one event, read off the queue of a plain window.
struct SPosted {
  UINT s_nMsg;
  WPARAM s_wParam;
  // True when lParam is the very pointer that was given to Drain.
  bool s_bText;
};

// Empties the queue of the whole thread, returning the upgrader's two messages and WM_QUIT in
// order and dispatching the rest. The window filter is 0 because WM_QUIT belongs to no window.
std::vector<SPosted> Drain(HWND hWnd, const char* pText) {
  std::vector<SPosted> v;
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
    if (msg.message == WM_UPGRADER_PROGRESS || msg.message == WM_UPGRADER_TEXT || msg.message == WM_QUIT)
      v.push_back({msg.message, msg.wParam, msg.lParam == reinterpret_cast<LPARAM>(pText)});
    else
      DispatchMessageA(&msg);
  }
  (void)hWnd;
  return v;
}

TEST(UpgraderSink, EventsBecomePostedMessages) {
  HWND hWnd = CreateWindowA("STATIC", "", 0, 0, 0, 1, 1, HWND_MESSAGE, 0, 0, 0);
  ASSERT_TRUE(hWnd);
  CUpgraderSink* p = CUpgraderSink::Create();
  ASSERT_TRUE(p);
  p->SetWindow(hWnd);
  // Clears whatever creating the window left in the queue, so the counts below cover the raised
  // events alone.
  Drain(hWnd, 0);

  RaiseMessage(p, L"abc");
  std::vector<SPosted> v = Drain(hWnd, p->TextBuffer());
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].s_nMsg, UINT(WM_UPGRADER_TEXT));
  EXPECT_EQ(v[0].s_wParam, 0u);
  EXPECT_TRUE(v[0].s_bText);
  EXPECT_STREQ(p->TextBuffer(), "abc");

  VARIANT a[2];
  VariantInit(&a[0]);
  VariantInit(&a[1]);
  a[0].vt = a[1].vt = VT_BSTR;
  a[0].bstrVal = a[1].bstrVal = SysAllocString(L"x");
  Raise(p, eEventMessage, a, 2);  // two arguments: ignored
  a[0].vt = VT_I4;
  a[0].lVal = 5;
  Raise(p, eEventMessage, a, 1);  // a number: ignored
  a[0].vt = VT_BSTR;
  VariantClear(&a[0]);
  EXPECT_TRUE(Drain(hWnd, 0).empty());
  EXPECT_STREQ(p->TextBuffer(), "abc");

  // A total of 0 gives 0 instead of a division by zero, 1 of 3 is rounded down to 33, and 3 of 2
  // is passed on as 150: the sink does not limit the percentage.
  const struct { LONG s_nOp, s_nTotal; WPARAM s_nWant; } aProgress[] = {{5, 0, 0}, {1, 3, 33}, {3, 2, 150}};
  for (const auto& c : aProgress) {
    RaiseProgress(p, c.s_nOp, c.s_nTotal);
    v = Drain(hWnd, 0);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].s_nMsg, UINT(WM_UPGRADER_PROGRESS));
    EXPECT_EQ(v[0].s_wParam, c.s_nWant);
  }
  Raise(p, 9, 0, 0);  // not an event of the object
  EXPECT_TRUE(Drain(hWnd, 0).empty());
  // The end of the update arrives as WM_QUIT, which is what ends an ordinary message loop.
  Raise(p, eEventEnd, 0, 0);
  v = Drain(hWnd, 0);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].s_nMsg, UINT(WM_QUIT));

  // A text longer than the buffer keeps its first 4095 bytes.
  std::wstring strLong(5000, L'k');
  RaiseMessage(p, strLong.c_str());
  Drain(hWnd, 0);
  EXPECT_EQ(std::string(p->TextBuffer()), std::string(4095, 'k'));

  // Counted while the sink is still alive. The single Release has to destroy it, which shows that
  // the events raised above left no extra reference behind.
  const LONG nSinks = UpgraderSinkCount();
  p->Release();
  EXPECT_EQ(UpgraderSinkCount(), nSinks - 1);
  DestroyWindow(hWnd);
}

}  // namespace
