// The structure tests' working folder: the demo data set written to a fresh folder under
// the temporary path, made current for the test and left afterwards; the services of a 565
// display with a load queue and no blitter, and a scene double for the structures' links.
// PutSeoul replaces the first stage's placement file; PumpAll reads every queued sprite.
#ifndef Q7_TESTS_STAGE_STRUCTUREDISKFIXTURE_H
#define Q7_TESTS_STAGE_STRUCTUREDISKFIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DemoDataSet.h"
#include "DmsFile.h"
#include "FakeStageScene.h"
#include "LoadQueue.h"
#include "StageServices.h"
#include "StructureSet.h"

class StructureMgrOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    GetCurrentDirectoryA(MAX_PATH, m_szOld);
    char szTemp[MAX_PATH];
    GetTempPathA(sizeof(szTemp), szTemp);
    m_strRoot = std::string(szTemp) + "q7structures_" + std::to_string(GetCurrentProcessId());
    CDemoDataSet set;
    ASSERT_EQ(set.Init(), 1) << set.GetFailedPath();
    ASSERT_EQ(set.Write(m_strRoot), 1) << set.GetFailedPath();
    ASSERT_TRUE(SetCurrentDirectoryA(m_strRoot.c_str()));
    CDmsFile::SetTarget(nullptr, 1);
    m_Services = SStageServices();
    m_Services.s_b565 = 1;
    m_Services.s_pLoadQueue = &m_Queue;
  }
  void TearDown() override {
    CDmsFile::SetTarget(nullptr, -1);
    SetCurrentDirectoryA(m_szOld);
  }
  static void PutSeoul(const std::vector<uint8_t>& v) {
    FILE* f = std::fopen("kor\\data\\map\\seoul\\seoul.sds", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(v.data(), 1, v.size(), f);
    std::fclose(f);
  }
  SStructureLinks Links() {
    SStructureLinks l = {};
    l.s_pScene = &m_Scene;
    return l;
  }
  void PumpAll() {
    for (int i = 0; i < 1000 && m_Queue.Pump() == CLoadQueue::ePumpSliceDone; ++i) {
    }
    EXPECT_EQ(m_Queue.GetDone(), m_Queue.GetCount());
  }

  char m_szOld[MAX_PATH];
  std::string m_strRoot;
  CLoadQueue m_Queue;
  SStageServices m_Services;
  CFakeStageScene m_Scene;
};

#endif
