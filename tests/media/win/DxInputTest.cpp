// The real DirectInput keyboard and the system cursor, on a hidden window of the test's own.
#include <gtest/gtest.h>

#include "BoxRecorder.h"
#include "DxInput.h"
#include "InputMgr.h"
#include "InputMgrInit.h"

namespace {

class CHiddenWindow {
 public:
  CHiddenWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "Q7InputTestWindow";
    // A later test in the same process registers this name again and the call fails, but
    // CreateWindowExA still finds the class by its name.
    RegisterClassA(&wc);
    // Without WS_VISIBLE the window stays hidden. A bare popup has no frame, so its client origin
    // is the screen point (100, 50): a cursor at screen (0, 0) is at client (-100, -50), which
    // keeps the two systems apart in the pointer test.
    m_hWnd = CreateWindowExA(0, wc.lpszClassName, "input test", WS_POPUP, 100, 50, 200, 100, NULL, NULL,
                             wc.hInstance, NULL);
  }
  ~CHiddenWindow() {
    if (m_hWnd) DestroyWindow(m_hWnd);
  }
  HWND m_hWnd;
};

TEST(DxInput, KeyboardIsCreatedAcquiredAndRead) {
  CHiddenWindow wnd;
  ASSERT_NE(wnd.m_hWnd, nullptr);
  CBoxRecorder boxes;
  CDxInput input;
  ASSERT_EQ(input.Init(wnd.m_hWnd, GetModuleHandleA(NULL)), 1);
  ASSERT_EQ(input.CreateKeyboard(), 1);
  input.GetKeys()[kScanEnter] = 0x80;
  input.ReadKeyboard();  // nobody types here: the state read replaces the byte
  EXPECT_EQ(input.IsAnyKeyDown(), 0);
  input.ReadPointer();
  EXPECT_TRUE(boxes.m_vBoxes.empty());
  input.Release();
  // The second call must find nothing left to give back.
  input.Release();
  input.ReadKeyboard();  // released: keeps its bytes, does nothing
}

TEST(DxInput, PointerIsInTheWindowsClientCoordinates) {
  CHiddenWindow wnd;
  ASSERT_NE(wnd.m_hWnd, nullptr);
  CDxInput input;
  ASSERT_EQ(input.Init(wnd.m_hWnd, GetModuleHandleA(NULL)), 1);
  POINT screen = {0, 0};
  GetCursorPos(&screen);
  POINT client = screen;
  ScreenToClient(wnd.m_hWnd, &client);
  // The test has read the cursor itself and this reads it again, so the mouse must rest between
  // the two.
  input.ReadPointer();
  EXPECT_EQ(input.GetX(), client.x);
  EXPECT_EQ(input.GetY(), client.y);
}

TEST(DxInput, InputManagerInitPollsTheRealDevice) {
  CHiddenWindow wnd;
  CBoxRecorder boxes;
  CInputMgr mgr;
  ASSERT_EQ(InitInputMgr(mgr, wnd.m_hWnd, GetModuleHandleA(NULL)), 1);
  mgr.SelectKeyPreset(1);
  mgr.Poll();
  EXPECT_EQ(mgr.IsClickReady(), 1);
  EXPECT_EQ(mgr.GetCmdKey(), 0);
  EXPECT_TRUE(boxes.m_vBoxes.empty());
}

TEST(DxInput, KeyboardWithoutDirectInputFails) {
  CDxInput input;
  // Init has not run, so the keyboard has nothing to be made from.
  EXPECT_EQ(input.CreateKeyboard(), 0);
}

}  // namespace
