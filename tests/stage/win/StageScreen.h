// The stage picture tests' screen: an 800 x 600 window on a 565 display and the blitter
// drawing into its frame buffer. Open in the fixture's SetUp, Close in its TearDown
// (idempotent); main thread.
#ifndef Q7_TESTS_STAGE_STAGESCREEN_H
#define Q7_TESTS_STAGE_STAGESCREEN_H

#include <gtest/gtest.h>
#include <windows.h>

#include "Display.h"
#include "SpeedEngineManager.h"

struct CStageScreen {
  void Open(const char* pClass) {
    m_hWnd = m_Display.CreateWindow(800, 600, pClass, DefWindowProcA, GetModuleHandleA(nullptr), 0, 0, 1);
    ASSERT_TRUE(m_hWnd);
    ASSERT_EQ(1, m_Engine.CreateSpeedEngine(800, 600, &m_Display));
    ASSERT_EQ(1, m_Display.Is565());
  }
  void Close() {
    m_Engine.Release();
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    m_Display.Release();
  }

  CDisplay m_Display;
  CSpeedEngineManager m_Engine;
  HWND m_hWnd = nullptr;
};

#endif
