// The error log: appended beside the program, cut at 4096 bytes, in the temporary folder
// when the program's path is unknown, silently skipped when it cannot be opened.
#include <gtest/gtest.h>

#include <string>

#include "ErrorLog.h"
#include "LogFolder.h"

namespace {

TEST(AppendErrorLog, AppendsFormattedTextBesideTheProgram) {
  CLogFolder folder;
  EXPECT_EQ(AppendErrorLog("error.log", "one %d %s", 1, "x"), 1);
  EXPECT_EQ(AppendErrorLog("error.log", "\r\ntwo"), 1);
  EXPECT_EQ(folder.Read("error.log"), "one 1 x\r\ntwo");
}

TEST(AppendErrorLog, LongTextIsCutAt4096Bytes) {
  CLogFolder folder;
  std::string strLong(5000, 'a');
  strLong[4095] = 'z';
  EXPECT_EQ(AppendErrorLog("error.log", "%s", strLong.c_str()), 1);
  std::string strLog = folder.Read("error.log");
  ASSERT_EQ(strLog.size(), 4096u);
  EXPECT_EQ(strLog.back(), 'z');
  // Exactly 4096 is kept whole.
  EXPECT_EQ(AppendErrorLog("error.log", "%s", std::string(4096, 'b').c_str()), 1);
  EXPECT_EQ(folder.Read("error.log").size(), 8192u);
}

DWORD WINAPI NoPath(HMODULE, LPSTR, DWORD) { return 0; }

TEST(AppendErrorLog, WithoutTheProgramPathItWritesInTheTemporaryFolder) {
  char szTemp[MAX_PATH];
  GetTempPathA(MAX_PATH, szTemp);
  std::string strPath = std::string(szTemp) + "q7nopath.log";
  DeleteFileA(strPath.c_str());
  SetErrorLogPathSource(&NoPath);
  EXPECT_EQ(AppendErrorLog("q7nopath.log", "lost %d", 3), 1);
  SetErrorLogPathSource(0);
  EXPECT_EQ(CLogFolder::ReadFile(strPath), "lost 3");
  DeleteFileA(strPath.c_str());
}

TEST(AppendErrorLog, AFileThatCannotBeOpenedIsSkipped) {
  CLogFolder folder;
  CreateDirectoryA((folder.m_strFolder + "\\taken.log").c_str(), 0);  // a folder of that name
  EXPECT_EQ(AppendErrorLog("taken.log", "text"), 1);
  RemoveDirectoryA((folder.m_strFolder + "\\taken.log").c_str());
}

TEST(AppendErrorLog, AFaultWhileFormattingReturnsZero) {
  CLogFolder folder;
  EXPECT_EQ(AppendErrorLog("error.log", "%s", reinterpret_cast<const char*>(0x40)), 0);
  EXPECT_EQ(AppendErrorLog("error.log", "after"), 1);
  EXPECT_EQ(folder.Read("error.log"), "after");
}

}  // namespace
