// The stage tests' working folder: a fresh folder under the temporary path holding
// kor\data\map\seoul\, made current for the test and left afterwards; the services of a
// 565 display without a blitter, a game-tile list and a map to load. Put and Get write and
// read the stage's .map.
#ifndef Q7_TESTS_STAGE_STAGEDISKFIXTURE_H
#define Q7_TESTS_STAGE_STAGEDISKFIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameTileMgr.h"
#include "Map.h"

inline constexpr char kMapPath[] = "kor\\data\\map\\seoul\\seoul.map";

class MapOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    GetCurrentDirectoryA(MAX_PATH, m_szOld);
    char szTemp[MAX_PATH];
    GetTempPathA(sizeof(szTemp), szTemp);
    m_strRoot = std::string(szTemp) + "q7stage_" + std::to_string(GetCurrentProcessId());
    for (const char* p : {"", "\\kor", "\\kor\\data", "\\kor\\data\\map", "\\kor\\data\\map\\seoul"})
      CreateDirectoryA((m_strRoot + p).c_str(), nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA(m_strRoot.c_str()));
    SetFileAttributesA(kMapPath, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(kMapPath);
    m_Services = SStageServices();
    m_Services.s_b565 = 1;
    ASSERT_EQ(m_Tiles.Create(), 1);
  }
  void TearDown() override {
    m_Map.Release();
    m_Tiles.Release();
    SetFileAttributesA(kMapPath, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(kMapPath);
    SetCurrentDirectoryA(m_szOld);
  }
  static void Put(const std::vector<uint8_t>& v) {
    FILE* f = std::fopen(kMapPath, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(v.data(), 1, v.size(), f);
    std::fclose(f);
  }
  static std::vector<uint8_t> Get() {
    std::vector<uint8_t> v;
    FILE* f = std::fopen(kMapPath, "rb");
    if (f == nullptr) return v;
    int c;
    while ((c = std::fgetc(f)) != EOF) v.push_back(uint8_t(c));
    std::fclose(f);
    return v;
  }
  int Load(int32_t nStage = 0) { return m_Map.Load(m_Services, &m_Tiles, &m_Camera, nStage); }

  char m_szOld[MAX_PATH];
  std::string m_strRoot;
  SStageServices m_Services;
  CGameTileMgr m_Tiles;
  POINT m_Camera = {0, 0};
  CMap m_Map;
};

#endif
