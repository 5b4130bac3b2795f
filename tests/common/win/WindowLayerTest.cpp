// The window layer: a class registered once, the object found from WM_NCCREATE on,
// derived message maps chained to their base, the final-message hook, a subclassed
// control, the message loop's filters and idle hooks, and GDI holders that free their own.
#include <gtest/gtest.h>

#include <string>

#include "GdiHolders.h"
#include "MessageLoop.h"
#include "WindowBase.h"

namespace {

// Checks the window layer by driving real windows, a real message queue and real GDI objects, and
// reading back what a caller can observe. The window classes stack ProcessMessage overrides: an
// override that takes a message sets *pResult and returns true, and otherwise passes the message
// to its base, so the value SendMessageA returns shows which level answered. The subclassed edit
// control takes the same path, with DefaultProc carrying a changed message on to the control. In
// the loop test a posted message goes to a filter and an idle handler posts the quit that ends
// Run. The GDI test follows handles through creation, replacement, release and detachment.
const UINT kMsgBase = WM_APP + 1;
const UINT kMsgDerived = WM_APP + 2;

class CBaseWnd : public CWindowBase {
 public:
  int m_nFinal = 0;
  HWND m_hAtCreate = 0;

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    // The handle is only noted here. WM_CREATE is not taken, so it still reaches CWindowBase at
    // the end of the method.
    if (nMsg == WM_CREATE) m_hAtCreate = m_hWnd;
    // The answer carries wParam, which shows that the parameter arrived as well as the message: 5
    // gives 105.
    if (nMsg == kMsgBase) {
      *pResult = 100 + static_cast<LRESULT>(wParam);
      return true;
    }
    return CWindowBase::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
  // A count rather than a flag, so that a hook called twice for one window would show.
  void OnFinalMessage(HWND) override { ++m_nFinal; }
};

class CDerivedWnd : public CBaseWnd {
 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (nMsg == kMsgDerived) {
      *pResult = 200;
      return true;
    }
    // The base would answer 109 for this wParam, so 999 can only come from this branch, while 5
    // still yields the base's 105.
    if (nMsg == kMsgBase && wParam == 9) {  // overrides one case, leaves the rest to the base
      *pResult = 999;
      return true;
    }
    return CBaseWnd::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
};

const char kClass[] = "Q7TESTWINDOW";

// Each test that creates a window of this class calls this first, so the tests do not depend on
// their order; a repeated call returns the atom already registered.
ATOM Register() { return CWindowBase::RegisterClassOnce(kClass, CS_DBLCLKS, LoadCursor(0, IDC_ARROW), 0); }

TEST(WindowLayer, AClassIsRegisteredOnceAndMessagesChainFromDerivedToBase) {
  ATOM nAtom = Register();
  ASSERT_NE(nAtom, 0);
  EXPECT_EQ(Register(), nAtom);
  CDerivedWnd wnd;
  RECT rc = {0, 0, 100, 60};
  HWND hWnd = wnd.Create(kClass, 0, rc, "t", WS_POPUP);
  ASSERT_TRUE(hWnd != 0);
  EXPECT_EQ(wnd.m_hWnd, hWnd);
  EXPECT_EQ(wnd.m_hAtCreate, hWnd);  // known from WM_NCCREATE on
  EXPECT_EQ(SendMessageA(hWnd, kMsgDerived, 0, 0), 200);
  EXPECT_EQ(SendMessageA(hWnd, kMsgBase, 5, 0), 105);
  EXPECT_EQ(SendMessageA(hWnd, kMsgBase, 9, 0), 999);
  EXPECT_EQ(SendMessageA(hWnd, WM_APP + 50, 0, 0), 0);  // DefWindowProc
  CDerivedWnd second;
  ASSERT_TRUE(second.Create(kClass, 0, rc, "u", WS_POPUP) != 0);
  // The second window of the class is still alive here, so wnd's count and handle are checked
  // while another object shares the class.
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.m_nFinal, 1);
  EXPECT_TRUE(wnd.m_hWnd == 0);
  EXPECT_FALSE(IsWindow(hWnd));
  second.DestroyWindow();
}

class CUpperEdit : public CWindowBase {
 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    // 'a' is 97 and becomes 65, 'A'. The '1' the test sends is 49, outside the range, and goes
    // through the base unchanged.
    if (nMsg == WM_CHAR && wParam >= 'a' && wParam <= 'z') {
      *pResult = DefaultProc(nMsg, wParam - 32, lParam);  // on to the control, changed
      return true;
    }
    return CWindowBase::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
};

TEST(WindowLayer, ASubclassedControlSeesItsMessagesFirst) {
  HWND hEdit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, 0, 0, GetModuleHandleA(0), 0);
  ASSERT_TRUE(hEdit != 0);
  CUpperEdit edit;
  ASSERT_TRUE(edit.SubclassWindow(hEdit));
  CUpperEdit other;
  EXPECT_FALSE(other.SubclassWindow(hEdit));  // one object per window
  SendMessageA(hEdit, WM_CHAR, 'a', 0);
  SendMessageA(hEdit, WM_CHAR, '1', 0);
  char sz[16] = "";
  GetWindowTextA(hEdit, sz, sizeof(sz));
  EXPECT_STREQ(sz, "A1");
  // Unsubclassing hands the handle back and leaves the window alive. The 'b' sent next stays lower
  // case because the override no longer sees it, and the test destroys the control itself.
  EXPECT_EQ(edit.UnsubclassWindow(), hEdit);
  SendMessageA(hEdit, WM_CHAR, 'b', 0);
  GetWindowTextA(hEdit, sz, sizeof(sz));
  EXPECT_STREQ(sz, "A1b");
  DestroyWindow(hEdit);
}

class CFilter : public IMessageFilter {
 public:
  int m_nTaken = 0;
  bool PreTranslateMessage(MSG* pMsg) override {
    // True tells the loop that the message is taken; false lets it go on to the window as usual.
    if (pMsg->message != kMsgDerived) return false;
    ++m_nTaken;
    return true;
  }
};

class CIdle : public IIdleHandler {
 public:
  int m_nCalls = 0;
  bool OnIdle() override {
    // Quitting on the first call alone posts a single WM_QUIT, whose code 7 becomes Run's result.
    // Windows hands WM_QUIT out after the posted messages, so it cannot overtake kMsgDerived.
    if (++m_nCalls == 1) PostQuitMessage(7);
    return false;
  }
};

TEST(WindowLayer, TheLoopFiltersRunsIdleHooksAndEndsWithTheQuitCode) {
  Register();
  CDerivedWnd wnd;
  RECT rc = {0, 0, 10, 10};
  ASSERT_TRUE(wnd.Create(kClass, 0, rc, "", WS_POPUP) != 0);
  CMessageLoop loop;
  loop.Register();
  EXPECT_EQ(CMessageLoop::Current(), &loop);
  CFilter filter;
  CIdle idle;
  loop.AddFilter(&filter);
  loop.AddIdleHandler(&idle);
  // The message has to be posted: SendMessageA would call the window procedure directly and the
  // loop's filter would not see it.
  PostMessageA(wnd.m_hWnd, kMsgDerived, 0, 0);
  EXPECT_EQ(loop.Run(), 7);
  EXPECT_EQ(filter.m_nTaken, 1);
  EXPECT_GE(idle.m_nCalls, 1);
  loop.Unregister();
  EXPECT_TRUE(CMessageLoop::Current() == 0);
  wnd.DestroyWindow();
}

TEST(WindowLayer, GdiHoldersFreeWhatTheyOwn) {
  CMemDC dc;
  ASSERT_EQ(dc.Create(12, 8, RGB(0, 0, 255)), 1);
  EXPECT_EQ(dc.m_nWidth, 12);
  EXPECT_EQ(dc.m_nHeight, 8);
  // (11, 7) is the last pixel of a 12 by 8 bitmap, so the fill is shown to reach the far corner.
  EXPECT_EQ(GetPixel(dc.m_hDC, 11, 7), RGB(0, 0, 255));
  ASSERT_EQ(dc.Create(4, 4, RGB(255, 255, 255)), 1);  // again: the first pair is freed
  EXPECT_EQ(GetPixel(dc.m_hDC, 0, 0), RGB(255, 255, 255));
  dc.Release();
  // The second call meets a holder that is already empty and must leave it so.
  dc.Release();
  EXPECT_TRUE(dc.m_hDC == 0 && dc.m_hBitmap == 0);

  CFontHolder font;
  ASSERT_EQ(font.CreateByName(90, "A face name that is far longer than thirty-one characters", 0), 1);
  LOGFONTA lf;
  ASSERT_TRUE(GetObjectA(font.m_hFont, sizeof(lf), &lf) != 0);
  EXPECT_EQ(lf.lfCharSet, HANGUL_CHARSET);
  // LOGFONTA has room for 32 characters including the final zero, so the longer name is cut to 31.
  EXPECT_EQ(std::string(lf.lfFaceName).size(), 31u);
  HDC hScreen = GetDC(0);
  // The size 90 is in tenths of a point, hence the 9 here. At 96 dots per inch the height is -(96
  // * 9 / 72) = -12; a negative height asks for the character height rather than the cell height.
  EXPECT_EQ(lf.lfHeight, -MulDiv(GetDeviceCaps(hScreen, LOGPIXELSY), 9, 72));
  ReleaseDC(0, hScreen);
  font.Release();
  EXPECT_TRUE(font.m_hFont == 0);

  CRgnHolder rgn;
  rgn.Attach(CreateRectRgn(0, 0, 5, 5));
  ASSERT_TRUE(rgn.m_hRgn != 0);
  // Detach passes ownership to the caller, so the region is deleted by hand below and not by the
  // holder.
  HRGN h = rgn.Detach();
  EXPECT_TRUE(rgn.m_hRgn == 0);
  DeleteObject(h);
}

}  // namespace
