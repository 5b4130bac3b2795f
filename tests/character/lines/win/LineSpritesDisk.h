// Test helper (Windows): a scratch folder made current, holding the demo data's creature
// and shot sprites (or none), the sprite loader set to RGB565 without a display, and a box
// recorder; the previous folder and loader state come back afterwards.
#ifndef Q7_TESTS_CHARACTER_LINES_LINESPRITESDISK_H
#define Q7_TESTS_CHARACTER_LINES_LINESPRITESDISK_H

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "BoxRecorder.h"
#include "DemoCreatureFiles.h"
#include "DmsFile.h"
#include "FileCommit.h"
#include "LoadQueue.h"
#include "TestDir.h"

class LineSpritesDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    GetCurrentDirectoryA(MAX_PATH, m_szOld);
    m_pDir.reset(new CTestDir("linesprites"));
    ASSERT_TRUE(SetCurrentDirectoryA(m_pDir->Path().c_str()));
    CDmsFile::SetTarget(nullptr, 1);
  }
  void TearDown() override {
    CDmsFile::SetTarget(nullptr, -1);
    SetCurrentDirectoryA(m_szOld);
    m_pDir.reset();
  }
  // Writes every demo sprite and palette whose path does not contain pSkip.
  void WriteDemo(const char* pSkip = nullptr) {
    for (const SDemoFile& f : DemoCreatureFiles()) {
      if (pSkip != nullptr && f.s_strPath.find(pSkip) != std::string::npos) continue;
      ASSERT_TRUE(CFileCommit::WriteWhole(m_pDir->Path() + "/" + f.s_strPath, f.s_vBytes)) << f.s_strPath;
    }
  }
  // Pumps until the queue is idle or a load fails; the last result.
  static int PumpAll(CLoadQueue& queue) {
    int n;
    while ((n = queue.Pump()) == CLoadQueue::ePumpSliceDone) {
    }
    return n;
  }

  char m_szOld[MAX_PATH];
  std::unique_ptr<CTestDir> m_pDir;
  CBoxRecorder m_Boxes;
};

#endif
