// Test helper: sprite sets of known boxes written by the sprite-set writer into a scratch
// "kor\ui\" tree, which becomes the working folder for the test; and an input manager on
// a scripted pointer.
#ifndef Q7_TESTS_UI_UIFIXTURE_H
#define Q7_TESTS_UI_UIFIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Display.h"
#include "DmsFile.h"
#include "DmsWriter.h"
#include "Screenshot.h"
#include "ScriptedInput.h"
#include "SpeedEngineManager.h"
#include "TestDir.h"

// RGB565 colours of the fixtures' frames.
const int32_t kUiRed = 0xF800, kUiGreen = 0x07E0, kUiBlue = 0x001F, kUiGray = 0x8410, kUiYellow = 0xFFE0;

class CUiFiles : public ::testing::Test {
 protected:
  CUiFiles() : m_Dir("ui_sets") {}
  void SetUp() override {
    GetCurrentDirectoryA(MAX_PATH, m_szOld);
    CreateDirectoryA(m_Dir.Path("kor").c_str(), nullptr);
    CreateDirectoryA(m_Dir.Path("kor\\ui").c_str(), nullptr);
    CreateDirectoryA(m_Dir.Path("kor\\public").c_str(), nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA(m_Dir.Path().c_str()));
    CDmsFile::SetTarget(nullptr, 1);
    // A button: frames 0, 1, 2 of 20 x 10, box 0..20 by 0..10 from the drawing point.
    Write("button.dms", {Frame(20, 10, kUiRed), Frame(20, 10, kUiGreen), Frame(20, 10, kUiBlue)});
    // Four frames that change every tick, for the four-image buttons.
    Write("anim.dms", {Frame(20, 10, kUiRed), Frame(20, 10, kUiGreen), Frame(20, 10, kUiBlue), Frame(20, 10, kUiGray)});
    Write("body.dms", {Frame(200, 150, kUiGray)});
    Write("folded.dms", {Frame(40, 20, kUiYellow)});
    Write("public\\tip.dms", {Frame(200, 120, kUiBlue)});
    Write("public\\tip_bg.dms", {Frame(200, 120, kUiGray)});
  }
  void TearDown() override { SetCurrentDirectoryA(m_szOld); }

  static SDmsFrameDesc Frame(int32_t w, int32_t h, int32_t nColor) {
    SDmsFrameDesc f;
    f.s_nWidth = w;
    f.s_nHeight = h;
    f.s_Bound = SDmsBox{0, 0, w, h};
    f.s_nTicks = 0;
    FillRect(f, nColor);
    return f;
  }
  // strRel: a name in "kor\ui\" or a path below "kor\".
  void Write(const std::string& strRel, const std::vector<SDmsFrameDesc>& frames) {
    const bool bPath = strRel.find('\\') != std::string::npos;
    SDmsDesc d;
    d.s_nFormat = eDmsRgb565;
    d.s_strName = bPath ? strRel.substr(strRel.find('\\') + 1) : strRel;
    d.s_vFrames = frames;
    ASSERT_TRUE(WriteFileBytes(m_Dir.Path("kor\\" + (bPath ? strRel : "ui\\" + strRel)), WriteDms(d)));
  }

  CTestDir m_Dir;
  char m_szOld[MAX_PATH] = {};
  SScriptedInput m_In;
};

// The 800 x 600 display window and the blitter of the picture tests; sprite sets loaded
// after Open take the display's format.
struct SUiScreen {
  bool Open(const char* pClass) {
    hWnd = display.CreateWindow(800, 600, pClass, DefWindowProcA, GetModuleHandleA(nullptr), 0, 0, 1);
    if (!hWnd || engine.CreateSpeedEngine(800, 600, &display) != 1) return false;
    CDmsFile::SetTarget(display);
    return true;
  }
  void Close() {
    engine.Release();
    if (hWnd && IsWindow(hWnd)) DestroyWindow(hWnd);
    hWnd = nullptr;
    display.Release();
  }
  // The back buffer as a picture, through the engine's own BMP writer.
  bool Capture(SPicture& pic, const char* pName) {
    char sz[MAX_PATH];
    GetTempPathA(sizeof sz, sz);
    const std::string strSaved = std::string(sz) + pName;
    std::string strWhy;
    const bool bOk = engine.SaveBmp(strSaved.c_str()) == 1 && Screenshot::ReadBmp(strSaved, pic, strWhy);
    DeleteFileA(strSaved.c_str());
    return bOk;
  }
  CDisplay display;
  CSpeedEngineManager engine;
  HWND hWnd = nullptr;
};

#endif
