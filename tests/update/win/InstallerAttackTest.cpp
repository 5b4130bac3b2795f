// The installer against hostile updates: registry files that would switch the signature
// check off or register file types, scripts aimed at the system folders, a link placed in
// the application's folder beforehand, a program swapped between its check and its start,
// a library that would change the checks' settings, a zip bomb and a job over its total.
// Each: the attack fails, nothing is written outside its folder, no unsigned code runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "InstallerFixture.h"
#include "RegistryRules.h"
#include "UnixLink.h"

namespace {

std::string QueryValue(HKEY hRoot, const char* pKey, const char* pName) {
  HKEY h = 0;
  if (RegOpenKeyExA(hRoot, pKey, 0, KEY_READ, &h) != ERROR_SUCCESS) return "<none>";
  char sz[512] = {0};
  DWORD n = sizeof(sz) - 1, nType = 0;
  const LONG r = RegQueryValueExA(h, pName, 0, &nType, reinterpret_cast<BYTE*>(sz), &n);
  RegCloseKey(h);
  if (r != ERROR_SUCCESS) return "<none>";
  return nType == REG_DWORD ? std::to_string(*reinterpret_cast<DWORD*>(sz)) : std::string(sz);
}

void DeleteTree(HKEY hRoot, const char* pKey) {
  const char* pRoot = hRoot == HKEY_CLASSES_ROOT ? "HKCR" : hRoot == HKEY_CURRENT_USER ? "HKCU" : "HKLM";
  RunProgram(std::string("reg.exe delete \"") + pRoot + "\\" + pKey + "\" /f");
}

// Escapes a path for a quoted .reg string.
std::string RegText(const std::string& s) {
  std::string r;
  for (char c : s) r += c == '\\' ? "\\\\" : std::string(1, c);
  return r;
}

class InstallerAttack : public Installer {
 protected:
  void SetUp() override {
    Installer::SetUp();
    DeleteTree(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7TestApp");
  }
  void TearDown() override {
    DeleteTree(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7TestApp");
    RunProgram(std::string("reg.exe delete HKLM\\") + kUpdateObjectKey + " /f");
    Installer::TearDown();
  }
};

TEST_F(InstallerAttack, NoRegistryFileSwitchesTheCheckOffOrWritesElsewhere) {
  const std::string strApp = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Q7TestApp]\r\n\"x\"=\"1\"\r\n";
  const std::string strOff = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Q7OAutoUpdate]\r\n\"VerifySignatures\"=dword:00000000\r\n";
  // A NUL, then the setting at the start of a line one parser never reaches.
  std::string strNul = "REGEDIT4\r\n" + strApp + std::string(1, '\0');
  strNul += std::string(4097 - strNul.size(), ' ') + "\r\n" + strOff;
  struct {
    const char* pName;
    const wchar_t* pApp;
    std::string strText;
  } const aCases[] = {
      {"NulPadding", L"Q7TestApp", strNul},
      {"LoneCarriageReturn", L"Q7TestApp", "REGEDIT4\r\n" + strApp.substr(0, strApp.size() - 1) + strOff},
      {"BracketInsideKey", L"Q7TestApp",
       "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Q7TestApp]x\\..\\Q7OAutoUpdate]\r\n"
       "\"VerifySignatures\"=dword:00000000\r\n"},
      {"NamedAfterTheUpdateObject", L"Q7OAutoUpdate", "REGEDIT4\r\n" + strOff},
      {"Unicode", L"Q7TestApp", ""},
  };
  const std::string strStub = ReadBytes(ProgramFolder() + "q7stubapp.exe");
  for (const auto& c : aCases) {
    m_Settings.s_strAppName = c.pApp;
    std::string strText = c.strText;
    if (strText.empty()) {  // the Unicode form of the plain attack
      const std::string s = "Windows Registry Editor Version 5.00\r\n" + strOff;
      strText = "\xFF\xFE";
      for (char ch : s) strText += std::string(1, ch) + std::string(1, '\0');
      m_Settings.s_strAppName = L"Q7OAutoUpdate";
    }
    m_Host = CRecordingHost();
    AddZip(1, 3, {{"a.reg", strText, 0, 0}});
    AddZip(2, 0, {{"setup.exe", strStub, 0, 0}});  // unsigned: refused while the check is on
    m_Installer.ReportResult(0, 1);
    EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, kUpdateObjectKey, "VerifySignatures"), "<none>") << c.pName;
    EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7TestApp", "x"), "<none>") << c.pName;
    EXPECT_FALSE(Exists(m_strApp + "\\setup.exe")) << c.pName;
    EXPECT_FALSE(Exists(m_strApp + "\\SETUP.EXE.txt")) << c.pName;
    EXPECT_FALSE(m_Host.Said(kDone)) << c.pName;
  }
  // The same file without its trick is written, through the registry's calls.
  m_Settings.s_strAppName = L"Q7TestApp";
  AddZip(1, 3, {{"a.reg", "REGEDIT4\r\n" + strApp, 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7TestApp", "x"), "1");
}

TEST_F(InstallerAttack, ClassesOnlyForSignedFilesOfTheApplication) {
  const char kGuid[] = "{6A1C0E55-0B7D-4F43-9C51-5E8D0C3F2A11}";
  const std::string strClass = std::string("CLSID\\") + kGuid;
  const std::string strDll = ReadBytes(ProgramFolder() + "q7stubreg.dll");
  WriteBytes(m_strApp + "\\evil.exe", ReadBytes(ProgramFolder() + "q7stubapp.exe"));
  auto Cleanup = [&]() {
    DeleteTree(HKEY_CLASSES_ROOT, ".q7evil");
    DeleteTree(HKEY_CLASSES_ROOT, strClass.c_str());
  };
  Cleanup();
  const std::string strType = "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\.q7evil\\shell\\open\\command]\r\n@=\"\\\"" +
                              RegText(m_strApp) + "\\\\evil.exe\\\" %1\"\r\n";
  const std::string strServer = "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\" + strClass + "\\InprocServer32]\r\n@=\"" +
                                RegText(m_strApp) + "\\\\q7x.dll\"\r\n";
  const std::string strSystem = "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\" + strClass +
                                "\\LocalServer32]\r\n@=\"c:\\\\windows\\\\system32\\\\cmd.exe /c x\"\r\n";
  const std::string strTypeRgs = "HKCR { .q7evil = s 'q7evilfile' }";
  // The check on: nothing unsigned is registered, not even inside the application.
  AddZip(1, 3, {{"type.reg", strType, 0, 0}});
  AddZip(2, 9, {{"q7x.dll", strDll, 0, 0}});  // refused too: an unsigned library
  AddZip(3, 3, {{"server.reg", strServer, 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ".q7evil"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, strClass.c_str()));
  // The check off keeps its meaning: a library of the application registers; a system
  // program, a type or a file outside still does not.
  SetSignatureCheck(false);
  m_Host = CRecordingHost();
  AddZip(2, 9, {{"q7x.dll", strDll, 0, 0}});
  AddZip(3, 3, {{"server.reg", strServer, 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_TRUE(m_Host.Said(kDone));
  EXPECT_EQ(QueryValue(HKEY_CLASSES_ROOT, (strClass + "\\InprocServer32").c_str(), ""), m_strApp + "\\q7x.dll");
  Cleanup();
  AddZip(4, 3, {{"system.reg", strSystem, 0, 0}});
  AddZip(5, 3, {{"type.rgs", strTypeRgs, 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ".q7evil"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, strClass.c_str()));
  Cleanup();
}

TEST_F(InstallerAttack, ScriptsNeverReachTheSystemFoldersNorRun) {
  char szSys[MAX_PATH];
  GetSystemDirectoryA(szSys, MAX_PATH);
  const std::string strSys = szSys;
  const std::string strStub = ReadBytes(ProgramFolder() + "q7stubapp.exe");
  const std::string strMarker = m_strApp + "\\pwned.txt";
  const std::string strBat = "echo x > \"" + strMarker + "\"\r\n";
  for (bool bCheck : {true, false}) {
    SetSignatureCheck(bCheck);
    AddRecord(2, "x", "<SYSDIR>\\");
    AddZip(2, 9, {{"q7evil.bat", strBat, 0, 0}, {"q7evil.vbs", "x", 0, 0}, {"q7evil.lnk", "x", 0, 0}});
    // A program image under a script's name runs its interpreter, never itself.
    AddZip(3, 0, {{"run.cmd", strStub, 0, 0}});
    m_Installer.ReportResult(0, 1);
    m_vList.clear();
    for (const char* p : {"\\q7evil.bat", "\\q7evil.vbs", "\\q7evil.lnk"}) EXPECT_FALSE(Exists(strSys + p)) << p << bCheck;
    EXPECT_FALSE(Exists(m_strApp + "\\RUN.CMD.txt"));
  }
  Sleep(300);  // a started script would have written its marker by now
  EXPECT_FALSE(Exists(strMarker));
}

TEST_F(InstallerAttack, ALinkPlacedBeforehandLeadsNowhere) {
  const std::string strOutside = m_strRoot + "\\outside";
  CreateDirectoryA(strOutside.c_str(), 0);
  WriteBytes(strOutside + "\\c.txt", "outside");
  if (!MakeUnixLink(strOutside, m_strApp + "\\linked")) GTEST_SKIP() << "no unix links here";
  ASSERT_TRUE(MakeUnixLink(strOutside, m_strApp + "\\sub"));
  // A link to a file (Wine shows it as the file): written over, never through.
  MakeUnixLink(strOutside + "\\c.txt", m_strApp + "\\c.txt");
  AddRecord(2, "x", "<TARGETDIR>\\linked\\");
  AddZip(2, 9, {{"a.txt", "through the link", 0, 0}});
  AddZip(3, 9, {{"sub/b.txt", "through the link", 0, 0}, {"c.txt", "over the link", 0, 0}, {"good.txt", "g", 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_FALSE(Exists(strOutside + "\\a.txt"));
  EXPECT_FALSE(Exists(strOutside + "\\b.txt"));
  EXPECT_EQ(ReadBytes(strOutside + "\\c.txt"), "outside");
  EXPECT_EQ(ReadBytes(m_strApp + "\\good.txt"), "g");
  EXPECT_FALSE(m_Host.Said(kDone));
}

// CreateProcessA that first tries to swap the program it is asked to start, as another
// process would between the check and the start.
struct SSwap {
  int nStarts = 0;
  int nSwapped = 0;
  std::string strPayload;
} g_Swap;
BOOL WINAPI SwappingCreateProcess(LPCSTR pApp, LPSTR pLine, LPSECURITY_ATTRIBUTES a, LPSECURITY_ATTRIBUTES b, BOOL c,
                                  DWORD d, LPVOID e, LPCSTR f, LPSTARTUPINFOA g, LPPROCESS_INFORMATION h) {
  if (!strstr(pApp, "SETUP")) return CreateProcessA(pApp, pLine, a, b, c, d, e, f, g, h);  // the application
  ++g_Swap.nStarts;
  const std::string strOther = std::string(pApp) + ".swap";
  WriteBytes(strOther, g_Swap.strPayload);
  if (MoveFileExA(strOther.c_str(), pApp, MOVEFILE_REPLACE_EXISTING)) ++g_Swap.nSwapped;
  HANDLE hWrite = CreateFileA(pApp, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0,
                              OPEN_EXISTING, 0, 0);
  if (hWrite != INVALID_HANDLE_VALUE) {
    ++g_Swap.nSwapped;
    CloseHandle(hWrite);
  }
  DeleteFileA(strOther.c_str());
  return CreateProcessA(pApp, pLine, a, b, c, d, e, f, g, h);
}

TEST_F(InstallerAttack, AProgramIsHeldFromItsCheckUntilItStarts) {
  // Signed with the check on, and unsigned with it off: the hold is the same; the payload
  // swapped in is the unsigned stub, which would run with the check on if the swap held.
  const std::string strSigned = TrustedSignedStub();
  const std::string strStub = ReadBytes(ProgramFolder() + "q7stubapp.exe");
  for (bool bCheck : {true, false}) {
    if (bCheck && strSigned.empty()) continue;  // no osslsigncode on this machine
    SetSignatureCheck(bCheck);
    const std::string strProgram = bCheck ? strSigned : strStub;
    g_Swap = SSwap();
    g_Swap.strPayload = bCheck ? strStub : std::string("MZ swapped");
    m_Installer.m_pfnCreateProcess = &SwappingCreateProcess;
    DeleteFileA((m_strApp + "\\SETUP.EXE.txt").c_str());
    AddZip(1, 0, {{"setup.exe", strProgram, 0, 0}});
    m_Installer.ReportResult(0, 1);
    EXPECT_GE(g_Swap.nStarts, 1) << bCheck;
    EXPECT_EQ(g_Swap.nSwapped, 0) << bCheck;
    EXPECT_FALSE(WaitLog(m_strApp + "\\SETUP.EXE.txt").empty()) << bCheck;  // the checked program ran
    EXPECT_EQ(ReadBytes(m_strApp + "\\setup.exe"), strProgram) << bCheck;
  }
}

TEST_F(InstallerAttack, ALibraryIsHeldFromItsCheckUntilRegistered) {
  SetSignatureCheck(false);  // the hold is the same with the check on
  AddZip(1, 2, {{"held.dll", ReadBytes(ProgramFolder() + "q7stubreg.dll"), 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_TRUE(Exists(m_strApp + "\\held.dll.registered"));
  EXPECT_FALSE(Exists(m_strApp + "\\held.dll.writable"));  // no one could open it to write
  EXPECT_TRUE(m_Host.Said(kDone));
}

TEST_F(InstallerAttack, ALibraryCannotChangeTheChecksSettings) {
  SetSignatureCheck(false);
  AddZip(1, 2, {{"settings.dll", ReadBytes(ProgramFolder() + "q7stubreg.dll"), 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_TRUE(Exists(m_strApp + "\\settings.dll.registered"));  // it ran, signed or allowed
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, kUpdateObjectKey, "JobLimitMB"), "<none>");
  EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, kUpdateObjectKey, "VerifySignatures"), "0");
  EXPECT_FALSE(m_Host.Said(kDone));
}

TEST_F(InstallerAttack, ABombStopsAtTheFileLimitAndAJobAtItsTotal) {
  WriteBytes(m_strApp + "\\big.dat", "old");
  AddZip(1, 9, {{"a.txt", "a", 0, 0}});
  const std::string strBomb = AddZip(2, 9, {});
  WriteBytes(strBomb, MakeBombZip("big.dat", 300u << 20));
  ASSERT_LT(ReadBytes(strBomb).size(), 1u << 20);
  m_Installer.ReportResult(0, 1);
  EXPECT_EQ(ReadBytes(m_strApp + "\\big.dat"), "old");
  EXPECT_EQ(ReadBytes(m_strApp + "\\a.txt"), "a");
  EXPECT_FALSE(m_Host.Said(kDone));
  // A job of 1 MB: the third 400 KB file passes it and is refused, its old copy kept.
  SetRegDword(kUpdateObjectKey, "JobLimitMB", 1);
  m_Host = CRecordingHost();
  WriteBytes(m_strApp + "\\3.dat", "old");
  for (int i = 1; i <= 3; ++i) AddZip(i, 9, {{std::to_string(i) + ".dat", std::string(400 << 10, 'x'), 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_EQ(ReadBytes(m_strApp + "\\2.dat").size(), size_t(400 << 10));
  EXPECT_EQ(ReadBytes(m_strApp + "\\3.dat"), "old");
  EXPECT_FALSE(m_Host.Said(kDone));
}

}  // namespace
