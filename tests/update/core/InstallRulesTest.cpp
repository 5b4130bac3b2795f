// The installer's limits on files: zip entry names that stay in their folder, paths inside
// a folder.
#include <gtest/gtest.h>

#include <string>

#include "InstallRules.h"
#include "RelativeNameTable.h"

namespace {

TEST(InstallRules, EntryNames) {
  struct {
    const char* pName;
    bool bSafe;
    bool bFolder;
  } const aCases[] = {
      {"game.exe", true, false},       {"data/map01.dat", true, false}, {"data\\sub\\a.txt", true, false},
      {"data/", true, true},           {"../evil.exe", false, false},   {"data/../../evil.exe", false, false},
      {"..", false, false},            {"./a.txt", false, false},       {"/abs.txt", false, false},
      {"\\abs.txt", false, false},     {"c:\\win.ini", false, false},   {"c:evil", false, false},
      {"a//b.txt", false, false},      {"a\\\\b.txt", false, false},    {"", false, false},
      {"/", false, false},             {"CON", false, false},           {"sub/nul.txt", false, false},
      {"com1.dat", false, false},      {"LPT9", false, false},          {"conin$", false, false},
      {"console.txt", true, false},    {"com10.txt", true, false},      {"a.txt.", false, false},
      {"a.txt ", false, false},        {"a?.txt", false, false},        {"a\x01.txt", false, false},
      {"\xC7\xD1\xB1\xDB.txt", true, false},  // a Korean name in CP949
  };
  for (const auto& c : aCases) {
    bool bFolder = false;
    EXPECT_EQ(IsSafeEntryName(c.pName, &bFolder), c.bSafe) << c.pName;
    if (c.bSafe) {
      EXPECT_EQ(bFolder, c.bFolder) << c.pName;
    }
  }
  bool b = false;
  EXPECT_FALSE(IsSafeEntryName(nullptr, &b));
}

// The shared table of names from outside: as zip entries, and as the rest of an install
// target after its macro (written with its leading backslash, as list authors do).
class InstallNames : public ::testing::TestWithParam<SRelativeNameRow> {};

TEST_P(InstallNames, EntriesAndTargetsJudgedByTheOneRule) {
  const SRelativeNameRow& row = GetParam();
  const bool bSafe = row.s_eVerdict == Kestal::RelativeName::eSafe;
  bool bFolder = true;
  EXPECT_EQ(bSafe, IsSafeEntryName(row.s_pName, &bFolder)) << row.s_pName;
  EXPECT_FALSE(bFolder);
  EXPECT_EQ(bSafe, IsSafeTargetRest(std::string("\\") + row.s_pName + "\\")) << row.s_pName;
}

INSTANTIATE_TEST_SUITE_P(Table, InstallNames, ::testing::ValuesIn(RelativeNameTable::kRows));

TEST(InstallRules, TargetRestsOfTheFolderItself) {
  for (const char* p : {"", "\\", "/"}) EXPECT_TRUE(IsSafeTargetRest(p)) << p;
  for (const char* p : {"\\\\", "\\data\\\\", "\\..\\", "D:\\"}) EXPECT_FALSE(IsSafeTargetRest(p)) << p;
}

TEST(InstallRules, PathInsideFolder) {
  EXPECT_TRUE(IsPathInside("C:\\Games\\Q7\\a.txt", "c:\\games\\q7"));
  EXPECT_TRUE(IsPathInside("C:\\Games\\Q7\\sub\\a.txt", "C:\\Games\\Q7\\"));
  EXPECT_TRUE(IsPathInside("C:/Games/Q7/a.txt", "C:\\Games\\Q7"));
  EXPECT_FALSE(IsPathInside("C:\\Games\\Q7", "C:\\Games\\Q7"));
  EXPECT_FALSE(IsPathInside("C:\\Games\\Q7x\\a.txt", "C:\\Games\\Q7"));
  EXPECT_FALSE(IsPathInside("C:\\Windows\\a.txt", "C:\\Games\\Q7"));
  EXPECT_FALSE(IsPathInside("C:\\a.txt", ""));
}

}  // namespace
