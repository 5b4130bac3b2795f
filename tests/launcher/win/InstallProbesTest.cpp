// The install probes against registry fixtures, StartProgram's boxes, and the refresh of
// the upgrader's files by file version (fixture libraries 1.0.2.0 and 1.0.1.9).
#include <gtest/gtest.h>

#include <string>

#include "InstallProbes.h"
#include "LauncherFixture.h"
#include "PortalRecorder.h"
#include "ProgramStart.h"
#include "TestDir.h"

namespace {

const char kUpgrader[] = "software\\Q7DAVEDA\\Q7UPGRADER";

TEST(InstallProbes, WithoutTheUpgraderNothingCountsAsInstalled) {
  CTestDir dir("probes_none");
  CRegistryFixture reg;
  ASSERT_TRUE(WriteStub(dir.Path("starcraft.exe")));
  reg.Set("software\\Blizzard Entertainment\\Starcraft", "InstallPath", dir.Path());
  EXPECT_EQ(CheckInstall(), 0);
  EXPECT_EQ(InstallRecords().s_starCraft.s_nFound, 0);
  EXPECT_EQ(InstallRecords().s_upgrader.s_nFound, 0);
}

TEST(InstallProbes, EachProbeReadsItsKeyAndSearchesItsFolder) {
  CTestDir dir("probes");
  CreateDirectoryA(dir.Path("Binup").c_str(), 0);
  CRegistryFixture reg;
  ASSERT_TRUE(WriteStub(dir.Path("Q7Upgrader.exe")));
  ASSERT_TRUE(WriteStub(dir.Path("Binup\\Quorvel.exe")));
  ASSERT_TRUE(WriteStub(dir.Path("P2.exe")));
  ASSERT_TRUE(WriteStub(dir.Path("palisor.exe")));
  reg.Set(kUpgrader, "APP", dir.Path("Q7Upgrader.exe"));
  reg.Set("SOFTWARE\\Q7DAVEDA\\Quorvel Daveda V1.5", "Location", dir.Path());
  reg.Set("software\\VTQ Ent.", "Location", dir.Path());
  reg.Set("software\\Q7DAVEDA\\IKO", "APP", dir.Path("missing.exe"));
  reg.Set("software\\Blizzard Entertainment\\Diablo II", "InstallPath", std::string(300, 'x'));
  EXPECT_EQ(CheckInstall(), 1);
  const SInstallRecords& r = InstallRecords();
  EXPECT_EQ(r.s_upgrader.s_nFound, 1);
  EXPECT_EQ(r.s_quorvel.s_nFound, 1);
  EXPECT_EQ(std::string(r.s_quorvel.s_szFolder), dir.Path("Binup"));
  EXPECT_STRCASEEQ(r.s_quorvel.s_szFilePart, "Quorvel.exe");
  EXPECT_EQ(r.s_palisor2.s_nFound, 0);
  EXPECT_EQ(r.s_palisor2Maker.s_nFound, 1);  // probed because the portal edition is missing
  EXPECT_EQ(r.s_iko.s_nFound, 0);            // the value names no file
  EXPECT_EQ(r.s_diablo2.s_nFound, 0);        // a folder value too long for its field
  EXPECT_EQ(r.s_diablo2.s_szFolder[0], 0);
  // With the portal edition installed the maker's edition is not probed.
  reg.Set("software\\Q7DAVEDA\\PalisorV.600", "APP", dir.Path("palisor.exe"));
  EXPECT_EQ(CheckInstall(), 1);
  EXPECT_EQ(r.s_palisor2.s_nFound, 1);
  EXPECT_EQ(r.s_palisor2Maker.s_nFound, 0);
  EXPECT_EQ(r.s_palisor2Maker.s_szFolder[0], 0);
  // A path value of 259 characters or more is refused, not cut.
  reg.Set(kUpgrader, "APP", dir.Path("Q7Upgrader.exe") + std::string(260, ' '));
  EXPECT_EQ(ProbeAppValue(InstallRecords().s_upgrader, kUpgrader), 0);
  EXPECT_EQ(r.s_upgrader.s_szExePath[0], 0);
}

TEST(InstallProbes, StartProgramShowsWhyAProgramDidNotStart) {
  CTestDir dir("starts");
  ASSERT_TRUE(WriteStub(dir.Path("Q7Upgrader.exe")));
  CPortalRecorder rec;
  EXPECT_EQ(StartProgram(dir.Path("gone.exe").c_str(), "=iko=11="), 0);
  ASSERT_EQ(rec.m_vBoxes.size(), 1u);
  // "설치된 프로그램 <path> 을 찾을 수 없습니다." captioned "프로그램 실행오류", topmost.
  EXPECT_EQ(rec.m_vBoxes[0].s_strText, "\xBC\xB3\xC4\xA1\xB5\xC8 \xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5 " + dir.Path("gone.exe") +
                                           " \xC0\xBB \xC3\xA3\xC0\xBB \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.");
  EXPECT_EQ(rec.m_vBoxes[0].s_strCaption, "\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5 \xBD\xC7\xC7\xE0\xBF\xC0\xB7\xF9");
  EXPECT_TRUE(rec.m_vBoxes[0].s_nType & MB_TOPMOST);
  EXPECT_TRUE(rec.m_vOpened.empty());
  // Started: the command line is the whole parameter text.
  EXPECT_EQ(StartProgram(dir.Path("Q7Upgrader.exe").c_str(), "=iko=11="), 1);
  ASSERT_EQ(rec.m_vOpened.size(), 1u);
  EXPECT_EQ(rec.m_vOpened[0].s_strFile, dir.Path("Q7Upgrader.exe"));
  EXPECT_EQ(rec.m_vOpened[0].s_strParams, "=iko=11=");
  // A failed start names its code; a missing library has its own text.
  rec.m_nOpenResult = 5;
  EXPECT_EQ(StartProgram(dir.Path("Q7Upgrader.exe").c_str(), ""), 0);
  EXPECT_NE(rec.m_vBoxes.back().s_strText.find("(5)."), std::string::npos);
  rec.m_nOpenResult = 32;
  StartProgram(dir.Path("Q7Upgrader.exe").c_str(), "");
  EXPECT_NE(rec.m_vBoxes.back().s_strText.find("\xB1\xB8\xBC\xBA\xBF\xE4\xBC\xD2"), std::string::npos);  // 구성요소
  // A path of 259 characters or more never starts.
  EXPECT_EQ(RunProgram(std::string(259, 'a').c_str(), ""), 2);
}

TEST(InstallProbes, TheUpgraderFilesAreRefreshedByFileVersion) {
  CTestDir target("sync_target");
  std::string strSource = CTestDir::ExeFolder() + "\\upgrader";
  CreateDirectoryA(strSource.c_str(), 0);
  std::string strNew = CTestDir::ExeFolder() + "\\launcher_ver_1020.dll";
  std::string strOld = CTestDir::ExeFolder() + "\\launcher_ver_1019.dll";
  struct SFile {
    const char* s_pName;
    std::string s_strSource;  // copied into the launcher's "upgrader" folder
    std::string s_strTarget;  // already in the upgrader's folder ("" none)
    DWORD s_nAttributes;
    std::string s_strWant;  // the target afterwards
  } aFiles[] = {
      {"q7fix_newer.dll", strNew, strOld, FILE_ATTRIBUTE_ARCHIVE, strNew},
      {"q7fix_same.dll", strOld, "", FILE_ATTRIBUTE_ARCHIVE, strOld},
      {"q7fix_missing.dll", strNew, "", FILE_ATTRIBUTE_ARCHIVE, strNew},
      {"q7fix_older.dll", strOld, strNew, FILE_ATTRIBUTE_ARCHIVE, strNew},
      {"q7fix_unversioned.dll", strOld, "stub", FILE_ATTRIBUTE_ARCHIVE, strOld},
      {"q7fix_readonly.dll", strNew, strOld, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, strOld},
  };
  aFiles[1].s_strTarget = strOld;  // the same version: left alone (the target is marked below)
  for (const SFile& f : aFiles) {
    std::string strIn = strSource + "\\" + f.s_pName, strOut = target.Path(f.s_pName);
    SetFileAttributesA(strIn.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(CopyFileA(f.s_strSource.c_str(), strIn.c_str(), FALSE)) << f.s_pName;
    SetFileAttributesA(strIn.c_str(), f.s_nAttributes);
    if (f.s_strTarget == "stub") {
      ASSERT_TRUE(WriteStub(strOut));
    } else if (!f.s_strTarget.empty()) {
      ASSERT_TRUE(CopyFileA(f.s_strTarget.c_str(), strOut.c_str(), FALSE));
    }
  }
  // The same-version target gets a mark of its own, which must survive.
  std::string strSame = target.Path("q7fix_same.dll");
  std::string strMarked = CTestDir::ReadAll(strSame) + "mark";
  ASSERT_TRUE(CTestDir::WriteAll(strSame, strMarked));
  SyncUpgraderFiles(target.Path().c_str());
  for (const SFile& f : aFiles) {
    std::string strGot = CTestDir::ReadAll(target.Path(f.s_pName));
    std::string strWant = std::string(f.s_pName) == "q7fix_same.dll" ? strMarked : CTestDir::ReadAll(f.s_strWant);
    EXPECT_EQ(strGot, strWant) << f.s_pName;
    std::string strIn = strSource + "\\" + f.s_pName;
    SetFileAttributesA(strIn.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(strIn.c_str());
  }
  RemoveDirectoryA(strSource.c_str());
}

}  // namespace
