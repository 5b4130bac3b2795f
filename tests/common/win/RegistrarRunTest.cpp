// The registrar-script interpreter against the system registry: a script with every
// modifier, registered and unregistered under a scratch key, leaves the same tree as in
// the in-memory registry of the host tests and what its modifiers promise; a hostile
// script file writes nothing.
#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ComRegistrar.h"
#include "MemoryRegistry.h"

namespace {

// Every key and value below HKCU\Software\<base>, as sorted lines relative to it.
void DumpKey(HKEY hKey, const std::string& strPath, std::vector<std::string>* pLines) {
  pLines->push_back(strPath);
  char szName[256];
  BYTE aData[1024];
  for (DWORD i = 0;; ++i) {
    DWORD nName = sizeof(szName), nData = sizeof(aData), nType = 0;
    if (RegEnumValueA(hKey, i, szName, &nName, 0, &nType, aData, &nData) != ERROR_SUCCESS) break;
    std::string str = strPath + " [" + szName + "] " + std::to_string(nType) + " ";
    for (DWORD k = 0; k < nData; ++k) str += "0123456789ABCDEF"[aData[k] >> 4], str += "0123456789ABCDEF"[aData[k] & 15];
    pLines->push_back(str);
  }
  for (DWORD i = 0;; ++i) {
    DWORD nName = sizeof(szName);
    if (RegEnumKeyExA(hKey, i, szName, &nName, 0, 0, 0, 0) != ERROR_SUCCESS) break;
    HKEY hChild = 0;
    if (RegOpenKeyExA(hKey, szName, 0, KEY_READ, &hChild) == ERROR_SUCCESS) {
      DumpKey(hChild, strPath + "\\" + szName, pLines);
      RegCloseKey(hChild);
    }
  }
}

std::vector<std::string> Dump(const char* pBase) {
  std::vector<std::string> v;
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, (std::string("Software\\") + pBase).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
    return v;
  DumpKey(hKey, "", &v);
  RegCloseKey(hKey);
  std::sort(v.begin(), v.end());
  return v;
}

void MakeKey(const std::string& strPath) {
  HKEY h = 0;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, strPath.c_str(), 0, 0, 0, KEY_WRITE, 0, &h, 0) == ERROR_SUCCESS) RegCloseKey(h);
}

void DeleteScratch(const char* pBase) {
  CWinRegistrySink sink;
  sink.DeleteTree(Registrar::eRootCurrentUser, std::string("Software\\") + pBase);
}

// What was there before: a stale key for Delete, old content of a ForceRemove key,
// foreign content in a plain key.
void Prepare(const char* pBase) {
  DeleteScratch(pBase);
  std::string strBase = std::string("Software\\") + pBase;
  MakeKey(strBase + "\\Stale\\Sub");
  MakeKey(strBase + "\\Forced\\Old");
  MakeKey(strBase + "\\Plain\\Foreign");
}

const char kScript[] =
    "HKCU\r\n"
    "{\r\n"
    "  NoRemove Software\r\n"
    "  {\r\n"
    "    %BASE%\r\n"
    "    {\r\n"
    "      Plain = s 'plain value'\r\n"
    "      {\r\n"
    "        val Number = d '1234'\r\n"
    "        val Hex = d '0x10'\r\n"
    "        val Bin = b '0A0B0C'\r\n"
    "        Child\r\n"
    "      }\r\n"
    "      ForceRemove Forced = s 'forced'\r\n"
    "      {\r\n"
    "        Inner = s 'inner'\r\n"
    "      }\r\n"
    "      'Quoted Name' = s 'it''s'\r\n"
    "      NoRemove Kept\r\n"
    "      {\r\n"
    "        val KeptValue = s 'kept'\r\n"
    "        Gone\r\n"
    "      }\r\n"
    "      Delete Stale\r\n"
    "      Leaf\r\n"
    "    }\r\n"
    "  }\r\n"
    "}\r\n";

std::vector<std::string> Lower(std::vector<std::string> v) {
  for (std::string& s : v)
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  std::sort(v.begin(), v.end());
  return v;
}

// The system registry after the script, line by line, against the in-memory registry
// the host tests use and against what the script's modifiers promise.
std::vector<std::string> MemoryDump(const CMemoryRegistry& reg) {
  std::vector<std::string> v;
  const std::string strPrefix = "1\\software\\q7registrarrun";
  for (const std::string& strLine : reg.Dump()) {
    if (strLine.compare(0, strPrefix.size(), strPrefix) != 0) continue;
    v.push_back(strLine.substr(strPrefix.size()));
  }
  std::sort(v.begin(), v.end());
  return v;
}

TEST(RegistrarRun, TheSystemRegistryEndsAsTheScriptSays) {
  const char* pBase = "Q7RegistrarRun";
  Prepare(pBase);
  CMemoryRegistry mem;
  for (const char* p : {"Stale\\Sub", "Forced\\Old", "Plain\\Foreign"})
    mem.CreateKey(Registrar::eRootCurrentUser, std::string("Software\\Q7RegistrarRun\\") + p);
  Registrar::TReplacements repl = {{"BASE", pBase}};
  int nParse = -1;
  ASSERT_EQ(RunRegistrarScript(kScript, sizeof(kScript) - 1, "", true, &repl, &nParse), S_OK);
  ASSERT_EQ(Registrar::CRegistrar::Run(kScript, sizeof(kScript) - 1, repl, true, &mem, 0), Registrar::eRunOk);
  std::vector<std::string> vSystem = Lower(Dump(pBase));
  EXPECT_EQ(vSystem, Lower(MemoryDump(mem)));
  auto Has = [&](const std::string& s) { return std::find(vSystem.begin(), vSystem.end(), s) != vSystem.end(); };
  EXPECT_TRUE(Has("\\plain\\foreign"));          // a plain key keeps what was there
  EXPECT_FALSE(Has("\\forced\\old"));            // ForceRemove made it afresh
  EXPECT_FALSE(Has("\\stale"));                   // Delete removed it
  EXPECT_TRUE(Has("\\plain [number] 4 d2040000"));
  EXPECT_TRUE(Has("\\quoted name [] 1 69742773" "00"));

  ASSERT_EQ(RunRegistrarScript(kScript, sizeof(kScript) - 1, "", false, &repl, &nParse), S_OK);
  ASSERT_EQ(Registrar::CRegistrar::Run(kScript, sizeof(kScript) - 1, repl, false, &mem, 0), Registrar::eRunOk);
  vSystem = Lower(Dump(pBase));
  EXPECT_EQ(vSystem, Lower(MemoryDump(mem)));
  // Left: the base (it holds the foreign key and the kept one), the plain key with the
  // foreign key, and the NoRemove key itself (what the script put in it is gone).
  EXPECT_EQ(vSystem, (std::vector<std::string>{"", "\\kept", "\\plain", "\\plain\\foreign"}));
  DeleteScratch(pBase);
}

TEST(RegistrarRun, AHostileScriptFileWritesNothing) {
  char szTemp[MAX_PATH];
  GetTempPathA(MAX_PATH, szTemp);
  std::string strPath = std::string(szTemp) + "q7hostile.rgs";
  const char kHostile[] = "HKCU { NoRemove Software { Q7Hostile { A = s 'never closed } } }";
  HANDLE h = CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  WriteFile(h, kHostile, sizeof(kHostile) - 1, &n, 0);
  CloseHandle(h);
  EXPECT_EQ(RegisterFromFile(strPath.c_str(), true), E_INVALIDARG);
  EXPECT_TRUE(Dump("Q7Hostile").empty());
  EXPECT_EQ(RegisterFromFile((strPath + ".missing").c_str(), true), E_FAIL);
  DeleteFileA(strPath.c_str());
}

}  // namespace
