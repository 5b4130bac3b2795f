// The install lookup: the two hives in order, the folder's trailing backslashes, the version
// lists that make an installation, values too long to use, the Palisor rows' current
// directory, and the key closed on every path.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "InstallLookup.h"
#include "UpgradeTarget.h"

namespace {

// Tests FindAppInstall and UseTemporaryInstall against a registry and file system held in memory.
// CFakeInstall answers the lookup's calls from maps and sets that each test fills, and records
// what the lookup did: the count of open keys and the last current directory. Installed builds a
// working installation, which the tests then bend one value at a time before checking the result
// and the SUpgradeTarget fields. Key and file names are compared exactly, including case.
class CFakeInstall : public IInstallSource {
 public:
  std::map<std::string, std::string> m_LocalMachine, m_CurrentUser;  // "key|value" -> text
  bool m_bLocalKey = false, m_bUserKey = false;
  std::set<std::string> m_Files;
  std::string m_strOpenKey, m_strCurrentDir;
  // Goes up in OpenKey and down in CloseKey; a test that ends with 0 here has shown that the key
  // was closed.
  int m_nOpen = 0;
  // Points into this same object, so a fake must not be copied while a key is open. It is set by
  // OpenKey, and ReadString relies on that.
  const std::map<std::string, std::string>* m_pOpen = nullptr;

  int OpenKey(EHive eHive, const char* pPath) override {
    // At most one key may be open at a time, so the first hive must be closed before the second is
    // tried.
    EXPECT_EQ(m_nOpen, 0);
    if (!(eHive == eLocalMachine ? m_bLocalKey : m_bUserKey)) return 0;
    m_pOpen = eHive == eLocalMachine ? &m_LocalMachine : &m_CurrentUser;
    m_strOpenKey = pPath;
    ++m_nOpen;
    return 1;
  }
  int ReadString(const char* pValue, std::string* pText) override {
    auto it = m_pOpen->find(m_strOpenKey + "|" + pValue);
    // A missing value returns 0 and leaves the caller's text as it was.
    if (it == m_pOpen->end()) return 0;
    *pText = it->second;
    return 1;
  }
  void CloseKey() override { --m_nOpen; }
  bool FileExists(const char* pPath) override { return m_Files.count(pPath) != 0; }
  void SetCurrentDir(const char* pPath) override { m_strCurrentDir = pPath; }
};

// The path the lookup is expected to build: a fixed prefix followed by the application's name.
const char kKey[] = "SOFTWARE\\Q7DAVEDA\\Wexhop";

SUpgradeTarget Target(const char* pName) {
  SUpgradeTarget t = {};
  std::snprintf(t.s_szAppName, sizeof t.s_szAppName, "%s", pName);
  return t;
}

CFakeInstall Installed(const std::string& strPath, const char* pList = "list.udt") {
  CFakeInstall f;
  f.m_bLocalKey = true;
  // Only PATH follows the argument; the version list below stays in C:\Games\Wexhop. A PATH that
  // resolves to another folder therefore finds no list and the lookup fails.
  f.m_LocalMachine[std::string(kKey) + "|PATH"] = strPath;
  f.m_LocalMachine[std::string(kKey) + "|APP"] = "C:\\Games\\Wexhop\\Wexhop.exe";
  f.m_Files.insert("C:\\Games\\Wexhop\\" + std::string(pList));
  return f;
}

struct SPathCase {
  const char* s_pPath;
  int s_nFound;
  const char* s_pFolder;  // the install folder after the lookup
};

class InstallPath : public ::testing::TestWithParam<SPathCase> {};

TEST_P(InstallPath, LosesAtMostTwoTrailingBackslashes) {
  const SPathCase& c = GetParam();
  CFakeInstall f = Installed(c.s_pPath);
  // Lets the "C:\" row succeed: the folder becomes "C:", and joining the list name to it gives
  // C:\list.udt.
  f.m_Files.insert("C:\\list.udt");
  SUpgradeTarget t = Target("Wexhop");
  EXPECT_EQ(FindAppInstall(&f, &t), c.s_nFound) << c.s_pPath;
  // Checked for the failing rows as well: the key path is filled in whether or not an installation
  // is found.
  EXPECT_STREQ(t.s_szKeyPath, kKey);
  if (c.s_nFound) {
    EXPECT_STREQ(t.s_szInstallDir, c.s_pFolder);
    EXPECT_STREQ(t.s_szExecutable, "C:\\Games\\Wexhop\\Wexhop.exe");
  }
  EXPECT_EQ(f.m_nOpen, 0);
}

// Zero, one and two trailing backslashes all give the same folder. With three, one remains, and
// the joined name with its doubled backslash is not among the fake's files.
INSTANTIATE_TEST_SUITE_P(
    Paths, InstallPath,
    ::testing::Values(SPathCase{"C:\\Games\\Wexhop", 1, "C:\\Games\\Wexhop"},
                      SPathCase{"C:\\Games\\Wexhop\\", 1, "C:\\Games\\Wexhop"},
                      SPathCase{"C:\\Games\\Wexhop\\\\", 1, "C:\\Games\\Wexhop"},
                      SPathCase{"C:\\Games\\Wexhop\\\\\\", 0, ""},  // a third backslash stays: no list there
                      SPathCase{"C:\\", 1, "C:"}, SPathCase{"C", 0, ""}, SPathCase{"", 0, ""},
                      SPathCase{"C:\\Games\\Other", 0, ""}));

TEST(InstallLookup, OlderVersionListCountsToo) {
  // Only update.fid exists here, so either list file alone is enough.
  CFakeInstall f = Installed("C:\\Games\\Wexhop", "update.fid");
  SUpgradeTarget t = Target("Wexhop");
  EXPECT_EQ(FindAppInstall(&f, &t), 1);
}

TEST(InstallLookup, CurrentUserIsAskedWhenTheMachineHasNoKey) {
  CFakeInstall f = Installed("C:\\Games\\Wexhop");
  f.m_CurrentUser = f.m_LocalMachine;
  // The hives differ only in APP, so the executable found tells which one was read.
  f.m_CurrentUser[std::string(kKey) + "|APP"] = "C:\\Games\\Wexhop\\User.exe";
  SUpgradeTarget t = Target("Wexhop");
  EXPECT_EQ(FindAppInstall(&f, &t), 1);
  EXPECT_STREQ(t.s_szExecutable, "C:\\Games\\Wexhop\\Wexhop.exe");  // the machine's key first
  f.m_bLocalKey = false;
  f.m_bUserKey = true;
  EXPECT_EQ(FindAppInstall(&f, &t), 1);
  EXPECT_STREQ(t.s_szExecutable, "C:\\Games\\Wexhop\\User.exe");
  // Neither hive has the key now, and the lookup must fail with nothing left open.
  f.m_bUserKey = false;
  EXPECT_EQ(FindAppInstall(&f, &t), 0);
  EXPECT_EQ(f.m_nOpen, 0);
}

TEST(InstallLookup, MissingValuesFail) {
  for (const char* pValue : {"PATH", "APP"}) {
    CFakeInstall f = Installed("C:\\Games\\Wexhop");
    f.m_LocalMachine.erase(std::string(kKey) + "|" + pValue);
    SUpgradeTarget t = Target("Wexhop");
    EXPECT_EQ(FindAppInstall(&f, &t), 0) << pValue;
    EXPECT_EQ(f.m_nOpen, 0);
  }
}

TEST(InstallLookup, ValuesOf259CharactersOrMoreAreRefusedNotCut) {
  // 3 + 255 = 258 characters, the longest value accepted.
  const std::string strFolder = "C:\\" + std::string(255, 'd');  // 258 characters: still used
  CFakeInstall f = Installed(strFolder);
  f.m_Files.insert(strFolder + "\\list.udt");
  SUpgradeTarget t = Target("Wexhop");
  EXPECT_EQ(FindAppInstall(&f, &t), 1);
  EXPECT_EQ(std::string(t.s_szInstallDir), strFolder);

  f.m_LocalMachine[std::string(kKey) + "|PATH"] = strFolder + "d";  // 259
  // Puts a list where a PATH cut to 258 characters would lead, so a lookup that shortened the
  // value would succeed and fail this test.
  f.m_Files.insert(strFolder.substr(0, 258) + "\\list.udt");
  EXPECT_EQ(FindAppInstall(&f, &t), 0);

  // A fresh installation, so that APP is the only bad value this time.
  f = Installed("C:\\Games\\Wexhop");
  f.m_LocalMachine[std::string(kKey) + "|APP"] = "C:\\" + std::string(256, 'e');  // 259
  EXPECT_EQ(FindAppInstall(&f, &t), 0);

  f = Installed("C:\\Games\\Wexhop");
  // The explicit length 17 (8 + 1 + 8) keeps the embedded zero in the string. Such a value must be
  // refused, not read as C:\a.exe.
  f.m_LocalMachine[std::string(kKey) + "|APP"] = std::string("C:\\a.exe\0C:\\b.exe", 17);
  EXPECT_EQ(FindAppInstall(&f, &t), 0);
}

TEST(InstallLookup, PalisorRowsMakeTheFolderAsReadTheCurrentDirectory) {
  // The lower-case name shows that case does not matter for this rule; Wexhop is the control, for
  // which the current directory must stay unset.
  for (const char* pName : {"PalisorV.600", "palisorv.700", "Wexhop"}) {
    const std::string strKey = std::string("SOFTWARE\\Q7DAVEDA\\") + pName;
    CFakeInstall f;
    f.m_bLocalKey = true;
    f.m_LocalMachine[strKey + "|PATH"] = "D:\\Palisor\\";
    f.m_LocalMachine[strKey + "|APP"] = "D:\\Palisor\\p.exe";
    f.m_Files.insert("D:\\Palisor\\list.udt");
    SUpgradeTarget t = Target(pName);
    EXPECT_EQ(FindAppInstall(&f, &t), 1);
    // The folder keeps its trailing backslash here, although the install folder itself loses it in
    // the path tests above.
    EXPECT_EQ(f.m_strCurrentDir, std::string(pName) == "Wexhop" ? "" : "D:\\Palisor\\") << pName;
  }
}

TEST(InstallLookup, TheFallbackIsTheTemporaryFolderWithoutProgram) {
  SUpgradeTarget t = Target("Wexhop");
  // Filled beforehand so that the check below shows it being cleared.
  std::snprintf(t.s_szExecutable, sizeof t.s_szExecutable, "x.exe");
  UseTemporaryInstall("C:\\Temp\\", &t);
  // The backslash stays, unlike in a folder found through the registry.
  EXPECT_STREQ(t.s_szInstallDir, "C:\\Temp\\");
  EXPECT_STREQ(t.s_szExecutable, "");
  // An empty temporary folder falls back to "c:".
  UseTemporaryInstall("", &t);
  EXPECT_STREQ(t.s_szInstallDir, "c:");
}

}  // namespace
