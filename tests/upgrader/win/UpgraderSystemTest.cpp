// The upgrader's system ties under Wine: the Winsock 2.2 check, the install lookup over the
// real registry (the user's key when the machine has none; values that are too long or no
// text), and the pool addresses from the settings file.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "InstallLookup.h"
#include "TestDir.h"
#include "UpgradeTarget.h"
#include "UpgraderSystem.h"

namespace {

const char kKey[] = "SOFTWARE\\Q7DAVEDA\\UpgraderLookupTest";

// Owns the registry key for one test: the constructor creates it under the current user, and the
// destructor closes the handle before it deletes the key, so no value is left for a later run.
// m_hKey stays 0 when creation fails, which the test asserts before it sets a value.
struct CUserKey {
  HKEY m_hKey = 0;
  CUserKey() { RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, 0, 0, KEY_WRITE, 0, &m_hKey, 0); }
  ~CUserKey() {
    if (m_hKey) RegCloseKey(m_hKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
  }
  void Set(const char* pName, const std::string& s) {
    // The size counts the closing zero, as REG_SZ data should.
    RegSetValueExA(m_hKey, pName, 0, REG_SZ, reinterpret_cast<const BYTE*>(s.c_str()), DWORD(s.size() + 1));
  }
};

SUpgradeTarget Target() {
  // The name equals the last part of kKey, which ties the target to the key that CUserKey makes.
  SUpgradeTarget t = {};
  std::snprintf(t.s_szAppName, sizeof t.s_szAppName, "UpgraderLookupTest");
  return t;
}

TEST(UpgraderSystem, Winsock22IsFound) { EXPECT_EQ(CheckWinsock2(), 1); }

TEST(UpgraderSystem, InstallIsFoundUnderTheUserWhenTheMachineHasNoKey) {
  CTestDir dir("upgrader_lookup");
  ASSERT_TRUE(CTestDir::WriteAll(dir.Path("list.udt"), "1|0|list.udt|<TARGETDIR>\\|\r\n"));
  CUserKey key;
  ASSERT_TRUE(key.m_hKey);
  // The stored path ends in two backslashes, yet the lookup has to return the folder without them.
  key.Set("PATH", dir.Path() + "\\\\");
  key.Set("APP", dir.Path("app.exe"));
  CInstallRegistry registry;
  SUpgradeTarget t = Target();
  ASSERT_EQ(FindAppInstall(&registry, &t), 1);
  EXPECT_EQ(std::string(t.s_szInstallDir), dir.Path());
  EXPECT_EQ(std::string(t.s_szExecutable), dir.Path("app.exe"));

  key.Set("APP", std::string(300, 'a'));  // longer than the 260 bytes asked for
  EXPECT_EQ(FindAppInstall(&registry, &t), 0);
  // PATH is still good here, so the 0 can only come from APP no longer being text.
  const DWORD n = 7;
  RegSetValueExA(key.m_hKey, "APP", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof n);
  EXPECT_EQ(FindAppInstall(&registry, &t), 0);
}

TEST(UpgraderSystem, PoolAddressesComeFromTheSettingsFile) {
  CTestDir dir("upgrader_settings");
  const std::string strFile = dir.Path("Q7Upgrader.ini");
  ASSERT_TRUE(CTestDir::WriteAll(strFile, "[UpgradeServers]\r\nlauncher1=10.0.0.1\r\nlauncher8=10.0.0.8\r\n"
                                          "[Portal]\r\nHomePage=http://127.0.0.1/\r\n"));
  char sz[18] = {};
  void* pCtx = const_cast<char*>(strFile.c_str());
  // The index counts from 0 but the setting names count from 1: index 0 reads launcher1 and 7
  // reads launcher8. Index 1 would need launcher2, which the file lacks, so the call gives 0.
  EXPECT_EQ(SettingsPoolAddress(pCtx, "launcher", 0, sz, sizeof sz), 1);
  EXPECT_STREQ(sz, "10.0.0.1");
  EXPECT_EQ(SettingsPoolAddress(pCtx, "launcher", 7, sz, sizeof sz), 1);
  EXPECT_STREQ(sz, "10.0.0.8");
  EXPECT_EQ(SettingsPoolAddress(pCtx, "launcher", 1, sz, sizeof sz), 0);
  EXPECT_EQ(SettingsHomePage(strFile), "http://127.0.0.1/");
  EXPECT_EQ(SettingsHomePage(dir.Path("none.ini")), "");
}

}  // namespace
