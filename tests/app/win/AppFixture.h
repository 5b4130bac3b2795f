// Test helper: a client folder holding the demo data set, named by the registry's PATH so
// the client finds it from anywhere; the working folder is that folder (screenshots land in
// it). Drives the client's start-up and its main loop one 33 ms tick at a time on a fake
// clock, with every box recorded.
#ifndef Q7_TESTS_APP_APPFIXTURE_H
#define Q7_TESTS_APP_APPFIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "App.h"
#include "AppMain.h"
#include "BoxRecorder.h"
#include "DemoDataSet.h"
#include "FakeClock.h"
#include "NetSettings.h"
#include "TestDir.h"

class CAppFixture : public ::testing::Test {
 protected:
  CAppFixture() : m_Dir("app_root"), m_Clock(100000) {}

  void SetUp() override {
    CDemoDataSet set;
    ASSERT_EQ(1, set.Init()) << set.GetFailedPath();
    ASSERT_EQ(1, set.Write(m_Dir.Path())) << set.GetFailedPath();
    GetCurrentDirectoryA(MAX_PATH, m_szOld);
    ASSERT_TRUE(SetCurrentDirectoryA(m_Dir.Path().c_str()));
    SetRegistry("PATH", m_Dir.Path());
    DeleteValue("ScreenShot");
    AppLoop().s_nDestroySleepMs = 0;
  }
  void TearDown() override {
    EndApp();
    CApp::InjectFault(eAppFaultNone);
    DeleteValue("PATH");
    SetCurrentDirectoryA(m_szOld);
  }

  static void SetRegistry(const char* pName, const std::string& strValue) {
    HKEY hKey = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, kClientRegKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr));
    RegSetValueExA(hKey, pName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strValue.c_str()), DWORD(strValue.size() + 1));
    RegCloseKey(hKey);
  }
  static DWORD ReadDword(const char* pName) {
    DWORD n = 0, nLen = sizeof n;
    RegGetValueA(HKEY_LOCAL_MACHINE, kClientRegKey, pName, RRF_RT_REG_DWORD, nullptr, &n, &nLen);
    return n;
  }
  static void DeleteValue(const char* pName) {
    HKEY hKey = 0;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kClientRegKey, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS) return;
    RegDeleteValueA(hKey, pName);
    RegCloseKey(hKey);
  }

  // The developer's start: windowed, no validity test.
  int StartApp() {
    const char* const args[] = {"quorvel.exe", "1 1", "x", "tester", "y", "0123456789abcdef01234567", "/vorbinex"};
    return StartClient(7, args, GetModuleHandleA(nullptr));
  }
  // One pass with a tick: messages first, then 33 ms later the tick and its frame.
  void Tick() {
    Drain();
    m_Clock.Advance(33);
    RunTicks();
    Drain();
  }
  void Ticks(int n) {
    for (int i = 0; i < n && g_pApp; ++i) Tick();
  }
  void Drain() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    FreeRetiredApp();
  }
  // Ends a running client as the close button does.
  void EndApp() {
    if (g_pApp) {
      g_pApp->m_nSceneKind = eSceneNone;
      HWND hWnd = g_pApp->m_hWnd;
      if (hWnd) DestroyWindow(hWnd);
    }
    Drain();
  }
  bool HasBox(const char* pText, const char* pCaption) const {
    for (const SRecordedBox& b : m_Boxes.m_vBoxes)
      if (b.s_strText == pText && b.s_strCaption == pCaption) return true;
    return false;
  }
  std::string Boxes() const {
    std::string s;
    for (const SRecordedBox& b : m_Boxes.m_vBoxes) s += "[" + b.s_strCaption + "] " + b.s_strText + "\n";
    return s;
  }

  CTestDir m_Dir;
  CFakeClock m_Clock;
  CBoxRecorder m_Boxes;
  char m_szOld[MAX_PATH] = {};
};

#endif
