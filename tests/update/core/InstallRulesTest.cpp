// The installer's limits: zip entry names that stay in their folder, paths inside a
// folder, the keys a registry file or registrar script may touch, the report's values.
#include <gtest/gtest.h>

#include <cstring>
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

TEST(InstallRules, RegistryKeys) {
  struct {
    const char* pKey;
    bool bAllowed;
  } const aCases[] = {
      {"HKEY_CLASSES_ROOT\\CLSID\\{1}", true},
      {"HKCR\\Wexhop.File", true},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Wexhop", true},
      {"HKEY_LOCAL_MACHINE\\Software\\q7daveda\\WEXHOP\\Options", true},
      {"HKEY_CURRENT_USER\\SOFTWARE\\Q7DAVEDA\\Wexhop\\x", true},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\WexhopX", false},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Other", false},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA", false},
      {"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", false},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Wexhop\\\\..", false},
      {"HKEY_USERS\\.DEFAULT\\SOFTWARE\\Q7DAVEDA\\Wexhop", false},
      {"HKEY_CURRENT_CONFIG\\x", false},
      {"HKEY_CLASSES_ROOT", true},
      {"Wexhop", false},
  };
  for (const auto& c : aCases) EXPECT_EQ(IsAllowedRegKey(c.pKey, "Wexhop"), c.bAllowed) << c.pKey;
  EXPECT_FALSE(IsAllowedRegKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\", ""));
  EXPECT_TRUE(IsAllowedRegKey("HKEY_CLASSES_ROOT\\.q7", ""));
}

TEST(InstallRules, RegistryFiles) {
  std::string strRefused;
  const std::string strGood =
      "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\Wexhop.File]\r\n@=\"Wexhop [file]\"\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Wexhop]\r\n\"PATH\"=\"c:\\\\games\"\r\n"
      "\"Data\"=hex:00,01,\\\r\n  02,03\r\n[-HKEY_CURRENT_USER\\SOFTWARE\\Q7DAVEDA\\Wexhop\\Old]\r\n";
  EXPECT_EQ(CheckRegFile(strGood.data(), strGood.size(), "Wexhop", &strRefused), 1) << strRefused;
  struct {
    const char* pText;
    const char* pRefused;
  } const aBad[] = {
      {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n\"x\"=\"evil.exe\"\r\n",
       "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"},
      {"REGEDIT4\n[HKEY_CLASSES_ROOT\\a]\n  [HKEY_USERS\\x]\n", "HKEY_USERS\\x"},
      {"REGEDIT4\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n", "HKEY_LOCAL_MACHINE\\SOFTWARE"},
      {"REGEDIT4\r\n[HKEY_CLASSES_ROOT\\unclosed\r\n", "HKEY_CLASSES_ROOT\\unclosed"},
  };
  for (const auto& c : aBad) {
    EXPECT_EQ(CheckRegFile(c.pText, std::strlen(c.pText), "Wexhop", &strRefused), 0) << c.pText;
    EXPECT_EQ(strRefused, c.pRefused);
  }
  // The registry editor's Unicode form: UTF-16LE with its mark.
  const std::string strAscii = "Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft]\r\n";
  std::string strWide = "\xFF\xFE";
  for (char c : strAscii) strWide += std::string(1, c) + std::string(1, '\0');
  EXPECT_EQ(CheckRegFile(strWide.data(), strWide.size(), "Wexhop", &strRefused), 0);
  EXPECT_EQ(strRefused, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft");
}

TEST(InstallRules, RegistrarScripts) {
  struct {
    const char* pText;
    bool bAllowed;
  } const aCases[] = {
      {"HKCR { NoRemove CLSID { ForceRemove {1} = s 'x' { InprocServer32 = s '%MODULE%' } } }", true},
      {"HKLM { NoRemove SOFTWARE { NoRemove Q7DAVEDA { Wexhop { val PATH = s 'c:\\g' } } } }", true},
      {"HKLM { SOFTWARE { Q7DAVEDA { Wexhop = s 'x' } } }", true},
      {"HKLM { SOFTWARE { Microsoft { val x = s 'y' } } }", false},
      {"HKLM { SOFTWARE { Q7DAVEDA { val Secret = s 'y' } } }", false},
      {"HKLM { SOFTWARE = s 'overwritten' }", false},
      {"HKLM { ForceRemove SOFTWARE { Q7DAVEDA { Wexhop } } }", false},
      {"HKLM { SOFTWARE { Q7DAVEDA { Delete Other } } }", false},
      {"HKU { x }", false},
  };
  for (const auto& c : aCases) {
    Registrar::CRegistrarScript script;
    ASSERT_EQ(script.Parse(c.pText, std::strlen(c.pText), {{"MODULE", "c:\\a.dll"}}), Registrar::eParseOk) << c.pText;
    std::string strRefused;
    EXPECT_EQ(CheckRegistrarScript(script, "Wexhop", &strRefused), c.bAllowed ? 1 : 0) << c.pText;
  }
}

TEST(InstallRules, ReportedValues) {
  for (const char* p : {"PATH", "path", "APP", "Version", "VER", "ClientVer"}) EXPECT_TRUE(IsReportedValue(p)) << p;
  for (const char* p : {"Password", "UserID", "Ticket", "APPS", "", "PATHX"}) EXPECT_FALSE(IsReportedValue(p)) << p;
  EXPECT_FALSE(IsReportedValue(nullptr));
}

}  // namespace
