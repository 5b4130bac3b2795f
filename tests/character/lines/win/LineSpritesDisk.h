// Test helper (Windows): a scratch folder holding the demo data's creature and shot sprites
// and palettes, written once per test program and made current for each test; a test may
// hide files, which come back afterwards. The sprite loader is set to RGB565 without a
// display and a box recorder records every box; the previous folder and state come back.
#ifndef Q7_TESTS_CHARACTER_LINES_LINESPRITESDISK_H
#define Q7_TESTS_CHARACTER_LINES_LINESPRITESDISK_H

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "DemoCreatureFiles.h"
#include "DmsFile.h"
#include "FileCommit.h"
#include "LoadQueue.h"
#include "TestDir.h"

class LineSpritesDisk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (Dir() != nullptr) return;
    Dir().reset(new CTestDir("linesprites"));
    for (const SDemoFile& f : DemoCreatureFiles())
      ASSERT_TRUE(CFileCommit::WriteWhole(Dir()->Path() + "/" + f.s_strPath, f.s_vBytes)) << f.s_strPath;
  }
  void SetUp() override {
    GetCurrentDirectoryA(MAX_PATH, m_szOld);
    ASSERT_NE(nullptr, Dir());
    ASSERT_TRUE(SetCurrentDirectoryA(Dir()->Path().c_str()));
    CDmsFile::SetTarget(nullptr, 1);
  }
  void TearDown() override {
    for (const std::string& s : m_vHidden) MoveFileA((s + ".hidden").c_str(), s.c_str());
    CDmsFile::SetTarget(nullptr, -1);
    SetCurrentDirectoryA(m_szOld);
  }
  // Moves the demo file (a path of the manifest) out of the loaders' way for this test.
  void Hide(const std::string& strPath) {
    const std::string s = Dir()->Path() + "/" + strPath;
    ASSERT_TRUE(MoveFileA(s.c_str(), (s + ".hidden").c_str())) << strPath;
    m_vHidden.push_back(s);
  }
  // Pumps until the queue is idle or a load fails; the last result.
  static int PumpAll(CLoadQueue& queue) {
    int n;
    while ((n = queue.Pump()) == CLoadQueue::ePumpSliceDone) {
    }
    return n;
  }
  static std::unique_ptr<CTestDir>& Dir() {
    static std::unique_ptr<CTestDir> s_pDir;
    return s_pDir;
  }

  char m_szOld[MAX_PATH];
  std::vector<std::string> m_vHidden;
  CBoxRecorder m_Boxes;
};

#endif
