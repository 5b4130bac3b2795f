// Test helper: a scratch client folder that becomes the data root while the working
// folder stays elsewhere, so every file of the start-up services must be found by
// absolute path; sprite sets of known sizes written into it.
#ifndef Q7_TESTS_UI_STARTUPFIXTURE_H
#define Q7_TESTS_UI_STARTUPFIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "DataRoot.h"
#include "DmsFile.h"
#include "DmsWriter.h"
#include "TestDir.h"

class CStartupFiles : public ::testing::Test {
 protected:
  explicit CStartupFiles(const char* pName = "startup_root") : m_Dir(pName), m_Elsewhere("startup_cwd") {}
  void SetUp() override {
    GetCurrentDirectoryA(MAX_PATH, m_szOld);
    ASSERT_TRUE(SetCurrentDirectoryA(m_Elsewhere.Path().c_str()));
    DataRoot::Choose(m_Dir.Path().c_str(), "");
    CDmsFile::SetTarget(nullptr, 1);
  }
  void TearDown() override {
    DataRoot::Choose("", "");
    SetCurrentDirectoryA(m_szOld);
  }
  // Folders below the root, made one by one ("kor\banner").
  void MakeDirs(const std::string& strRel) {
    size_t pos = 0;
    while (pos != std::string::npos) {
      pos = strRel.find('\\', pos + 1);
      CreateDirectoryA(m_Dir.Path(strRel.substr(0, pos)).c_str(), nullptr);
    }
  }
  // A set of nFrames frames of w x h below the root ("kor\banner\banner_up.dms"); each frame
  // shows for nTicks ticks.
  void WriteSet(const std::string& strRel, int32_t w, int32_t h, int32_t nFrames, uint32_t nTicks = 0) {
    MakeDirs(strRel.substr(0, strRel.find_last_of('\\')));
    SDmsDesc d;
    d.s_nFormat = eDmsRgb565;
    d.s_strName = strRel.substr(strRel.find_last_of('\\') + 1);
    for (int32_t i = 0; i < nFrames; ++i) {
      SDmsFrameDesc f;
      f.s_nWidth = w;
      f.s_nHeight = h;
      f.s_Bound = SDmsBox{0, 0, w, h};
      f.s_nTicks = nTicks;
      FillRect(f, 0xF800 + 0x20 * i);
      d.s_vFrames.push_back(f);
    }
    ASSERT_TRUE(WriteFileBytes(m_Dir.Path(strRel), WriteDms(d))) << strRel;
  }
  void WriteText(const std::string& strRel, const std::string& strText) {
    MakeDirs(strRel.substr(0, strRel.find_last_of('\\')));
    ASSERT_TRUE(CTestDir::WriteAll(m_Dir.Path(strRel), strText)) << strRel;
  }

  CTestDir m_Dir;
  CTestDir m_Elsewhere;
  char m_szOld[MAX_PATH] = {};
};

#endif
