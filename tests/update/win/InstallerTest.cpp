// The installer on the update job's side: received zips installed in file-number order
// with backup and restore, zip-slip entries and outside targets refused, the actions
// (list reload, self-registration and a foreign library's fault, .RGS and .reg with their
// key limits, running a program), programs refused unless signed or the check is
// off, the launch with its tries, the result boxes and "update_report.txt".
#include <gtest/gtest.h>

#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CodeTrust.h"
#include "ComTestProcess.h"
#include "InstallerFixture.h"
#include "PortalSys.h"
#include "WaitFor.h"
#include "ZipWriter.h"

namespace {

TEST_F(Installer, ZipsGoInFileNumberOrderThenTheApplicationStarts) {
  AddRecord(3, "a.txt", "<TARGETDIR>\\");
  AddRecord(7, "b.txt", "<TARGETDIR>\\data");
  WriteBytes(m_strApp + "\\a.txt", "old a");
  const std::string strZip7 = AddZip(7, 9, {{"b.txt", "seven", 0, 0}, {"sub/c.txt", "deep", 0, 0}});
  AddZip(3, 9, {{"a.txt", "three", (44 << 9) | (3 << 5) | 15, (10 << 11) | (20 << 5)}});
  m_Installer.ReportResult(0, 1);
  EXPECT_EQ(ReadBytes(m_strApp + "\\a.txt"), "three");
  EXPECT_FALSE(Exists(m_strApp + "\\a.txt_"));  // the backup went with success
  EXPECT_EQ(ReadBytes(m_strApp + "\\data\\b.txt"), "seven");
  EXPECT_EQ(ReadBytes(m_strApp + "\\data\\sub\\c.txt"), "deep");
  EXPECT_FALSE(Exists(strZip7));  // the temporary zips are deleted
  ASSERT_EQ(m_Host.m_vProgress.size(), 2u);
  EXPECT_EQ(m_Host.m_vProgress[1], std::make_pair(2, 2));
  EXPECT_TRUE(m_Host.Said(kDone));
  EXPECT_EQ(m_Host.m_nEnds, 1);
  EXPECT_TRUE(m_vBoxes.empty());
  EXPECT_EQ(WaitLog(m_strApp + "\\q7stubapp.exe.txt"), "APPID[011] -fast\n");
  // The zip's date, taken as UTC and made local, is the file's last-write time.
  WIN32_FILE_ATTRIBUTE_DATA d;
  ASSERT_TRUE(GetFileAttributesExA((m_strApp + "\\a.txt").c_str(), GetFileExInfoStandard, &d));
  FILETIME ftUtc;
  SYSTEMTIME st;
  LocalFileTimeToFileTime(&d.ftLastWriteTime, &ftUtc);
  FileTimeToSystemTime(&ftUtc, &st);
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wMonth, 3);
  EXPECT_EQ(st.wDay, 15);
  EXPECT_EQ(st.wHour, 10);
  EXPECT_EQ(st.wMinute, 20);
}

TEST_F(Installer, AFailedEntryGetsItsOldFileBack) {
  WriteBytes(m_strApp + "\\a.txt", "old a");
  std::string strZip = MakeZip({{"a.txt", "new a", 0, 0}, {"b.txt", "new b", 0, 0}});
  strZip[strZip.find("new a")] = 'N';  // the data no longer matches its CRC
  const std::string strPath = AddZip(1, 9, {});
  WriteBytes(strPath, strZip);
  m_Installer.ReportResult(0, 1);
  EXPECT_EQ(ReadBytes(m_strApp + "\\a.txt"), "old a");
  EXPECT_FALSE(Exists(m_strApp + "\\a.txt_"));
  EXPECT_EQ(ReadBytes(m_strApp + "\\b.txt"), "new b");  // the next entry is still tried
  EXPECT_FALSE(m_Host.Said(kDone));
  EXPECT_EQ(m_Host.m_nEnds, 1);  // the application is still started
}

TEST_F(Installer, NothingIsWrittenOutsideTheTargetFolders) {
  AddRecord(2, "x", "<TARGETDIR>\\..\\outside\\");
  AddRecord(4, "x", "<TARGETDIR>\\c:\\windows\\");
  AddZip(1, 9, {{"../evil1.txt", "e", 0, 0}, {"sub/../../evil2.txt", "e", 0, 0}, {"/evil3.txt", "e", 0, 0},
                {"c:evil4.txt", "e", 0, 0}, {"nul.txt", "e", 0, 0}, {"good.txt", "g", 0, 0}});
  AddZip(2, 9, {{"evil5.txt", "e", 0, 0}});
  AddZip(4, 9, {{"evil6.txt", "e", 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_EQ(ReadBytes(m_strApp + "\\good.txt"), "g");
  for (const char* p : {"\\evil1.txt", "\\evil2.txt", "\\outside\\evil5.txt", "\\outside"})
    EXPECT_FALSE(Exists(m_strRoot + p)) << p;
  EXPECT_FALSE(Exists("c:\\evil3.txt"));
  EXPECT_FALSE(Exists("c:\\windows\\evil6.txt"));
  EXPECT_TRUE(m_Host.Said(kBadDownload));
  EXPECT_FALSE(m_Host.Said(kDone));
}

TEST_F(Installer, UnverifiedAndUnopenableFilesAreFailures) {
  AddZip(1, 9, {{"a.txt", "a", 0, 0}}, false);
  const std::string strBad = AddZip(2, 9, {});
  WriteBytes(strBad, "not a zip");
  AddZip(3, 9, {{"c.txt", "c", 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_FALSE(Exists(m_strApp + "\\a.txt"));
  EXPECT_EQ(ReadBytes(m_strApp + "\\c.txt"), "c");
  EXPECT_TRUE(m_Host.Said(std::string(kBadDownload) + m_strRoot + "\\~tmp1_0.zip)"));
  EXPECT_FALSE(m_Host.Said(kDone));
  EXPECT_EQ(m_Files.Size(), 0u);
}

TEST_F(Installer, ANewVersionListFindsTheTargetsOfLaterFiles) {
  AddRecord(0, "list.udt", "<TARGETDIR>\\");
  AddZip(0, 1, {{"list.udt", "1|0|list.udt|<TARGETDIR>\\|\r\n1|5|m.dat|<TARGETDIR>\\maps\\|\r\n", 0, 0}});
  AddZip(5, 9, {{"m.dat", "map", 0, 0}});
  m_Installer.ReportResult(0, 1);
  ASSERT_EQ(m_vList.size(), 2u);
  EXPECT_EQ(ReadBytes(m_strApp + "\\maps\\m.dat"), "map");
}

TEST_F(Installer, ProgramsAreRefusedUnlessSignedOrTheCheckIsOff) {
  const std::string strStub = ReadBytes(ProgramFolder() + "q7stubapp.exe");
  WriteBytes(m_strApp + "\\setup.exe", "old setup");
  AddZip(1, 0, {{"setup.exe", strStub, 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_EQ(ReadBytes(m_strApp + "\\setup.exe"), "old setup");  // refused: the old file stays
  EXPECT_TRUE(m_Host.Said(kBadDownload));
  Sleep(300);
  EXPECT_FALSE(Exists(m_strApp + "\\setup.exe.txt"));

  SetSignatureCheck(false);
  m_Host = CRecordingHost();
  AddZip(1, 0, {{"setup.exe", strStub, 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_EQ(ReadBytes(m_strApp + "\\setup.exe"), strStub);
  EXPECT_TRUE(m_Host.Said(kDone));
  // Action 0 runs it with an empty command line (the path is upper-cased first); Wine
  // then gives the program its quoted path as its command line.
  const std::string strLog = WaitLog(m_strApp + "\\SETUP.EXE.txt");
  EXPECT_TRUE(strLog == "\n" || strLog == "\"" + m_strApp + "\\SETUP.EXE\"\n" ||
              strLog == "\"" + std::string(CharUpperA(&std::string(m_strApp)[0])) + "\\SETUP.EXE\"\n")
      << strLog;
}

TEST_F(Installer, ActionZeroRunsOnlyPrograms) {
  SetSignatureCheck(false);
  AddZip(1, 0, {{"run.bat", "echo x > pwned.txt\r\n", 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_TRUE(Exists(m_strApp + "\\run.bat"));
  Sleep(300);
  EXPECT_FALSE(Exists(m_strApp + "\\pwned.txt"));
  EXPECT_FALSE(m_Host.Said(kDone));
}

TEST_F(Installer, SelfRegistersAndStopsAfterAFaultInTheLibrary) {
  SetSignatureCheck(false);
  const std::string strDll = ReadBytes(ProgramFolder() + "q7stubreg.dll");
  AddZip(1, 2, {{"good.dll", strDll, 0, 0}});
  AddZip(2, 2, {{"fault.dll", strDll, 0, 0}});
  AddZip(3, 9, {{"after.txt", "a", 0, 0}});
  const std::string strLog = ProgramFolder() + "error.log";
  DeleteFileA(strLog.c_str());
  m_Installer.ReportResult(0, 1);
  EXPECT_TRUE(Exists(m_strApp + "\\good.dll.registered"));
  EXPECT_FALSE(Exists(m_strApp + "\\after.txt"));  // nothing more after the fault
  EXPECT_NE(ReadBytes(strLog).find("code=0xC0000005"), std::string::npos);
  EXPECT_EQ(m_Host.m_nEnds, 1);  // the application starts with the files it has
  EXPECT_EQ(WaitLog(m_strApp + "\\q7stubapp.exe.txt"), "APPID[011] -fast\n");
}

TEST_F(Installer, RegistryScriptsTouchOnlyTheirOwnKeys) {
  RegDeleteKeyA(HKEY_CLASSES_ROOT, "Q7InstallTest.Rgs");
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7TestApp");
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Q7Evil");
  AddZip(1, 3, {{"classes.rgs", "HKCR { Q7InstallTest.Rgs = s 'from rgs' }", 0, 0}});
  AddZip(2, 3, {{"app.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Q7TestApp]\r\n\"PATH\"=\"c:\\\\q7\"\r\n", 0, 0}});
  AddZip(3, 3, {{"evil.reg", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Q7DAVEDA\\Q7TestApp]\r\n\"x\"=\"1\"\r\n"
                             "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Q7Evil]\r\n\"x\"=\"1\"\r\n", 0, 0}});
  AddZip(4, 3, {{"evil.rgs", "HKLM { NoRemove Software { Microsoft { Q7Evil = s 'x' } } }", 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "Q7InstallTest.Rgs"));
  char sz[64] = {0};
  DWORD n = sizeof(sz);
  HKEY h = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7TestApp", 0, KEY_READ, &h), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExA(h, "PATH", 0, 0, reinterpret_cast<BYTE*>(sz), &n), ERROR_SUCCESS);
  EXPECT_STREQ(sz, "c:\\q7");
  n = sizeof(sz);
  EXPECT_NE(RegQueryValueExA(h, "x", 0, 0, reinterpret_cast<BYTE*>(sz), &n), ERROR_SUCCESS);  // the whole file refused
  RegCloseKey(h);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Q7Evil"));
  EXPECT_FALSE(m_Host.Said(kDone));
  RegDeleteKeyA(HKEY_CLASSES_ROOT, "Q7InstallTest.Rgs");
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7TestApp");
}

// CreateProcessA as a failing system: the error of the table's row, every call counted.
int g_nTries = 0;
DWORD g_nError = 0;
BOOL WINAPI FailingCreateProcess(LPCSTR, LPSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID,
                                 LPCSTR, LPSTARTUPINFOA, LPPROCESS_INFORMATION) {
  ++g_nTries;
  SetLastError(g_nError);
  return FALSE;
}

TEST_F(Installer, FailedLaunchesShowTheirBoxes) {
  struct {
    DWORD nError;
    int nTries;
    size_t nBoxes;
    bool bReport;
  } const aCases[] = {{1157, 1, 1, false}, {31, 4, 2, false}, {5, 4, 2, true}, {193, 4, 2, true}};
  const std::string strReport = ProgramFolder() + "update_report.txt";
  m_Installer.m_pfnCreateProcess = &FailingCreateProcess;
  for (const auto& c : aCases) {
    DeleteFileA(strReport.c_str());
    m_vBoxes.clear();
    m_Host = CRecordingHost();
    g_nTries = 0;
    g_nError = c.nError;
    m_Installer.ReportResult(0, 0);
    EXPECT_EQ(g_nTries, c.nTries) << c.nError;
    ASSERT_EQ(m_vBoxes.size(), c.nBoxes) << c.nError;
    EXPECT_EQ(m_vBoxes[0].s_strCaption, kRunError);
    EXPECT_EQ(Exists(strReport), c.bReport) << c.nError;
    EXPECT_EQ(m_Host.m_nEnds, 0);
    if (c.nError != 1157) {
      EXPECT_TRUE(m_Host.Said("\xBD\xC7\xC7\xE0 \xBD\xC7\xC6\xD0 : " + std::to_string(c.nError)));
    }
  }
  EXPECT_NE(m_vBoxes[0].s_strText.find("193"), std::string::npos);
  EXPECT_EQ(m_vBoxes[1].s_strText.find("\xC0\xCC \xB9\xAE\xC1\xA6\xB0\xA1 \xB0\xE8\xBC\xD3 \xB9\xDF\xBB\xFD\xC7\xCF\xB8\xE9"), 0u);  // 이 문제가 계속 발생하면
  // A busy server shows only its own box, whatever the launch error.
  m_vBoxes.clear();
  m_Files.AddBusy();
  m_Installer.ReportResult(0, 0);
  ASSERT_EQ(m_vBoxes.size(), 1u);
  EXPECT_EQ(m_vBoxes[0].s_strCaption, "\xBE\xF7\xB5\xA5\xC0\xCC\xC6\xAE \xBD\xC7\xC6\xD0");  // 업데이트 실패
  DeleteFileA(strReport.c_str());
}

TEST_F(Installer, TheReportListsOnlyPathAppAndVersionValues) {
  const std::string strReport = ProgramFolder() + "update_report.txt";
  DeleteFileA(strReport.c_str());
  RunProgram("reg.exe delete HKLM\\SOFTWARE\\Q7DAVEDA /f");
  HKEY h = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Wexhop", 0, 0, 0, KEY_WRITE, 0, &h, 0), ERROR_SUCCESS);
  // Made in the order of their names: Wine lists values sorted, Windows as made.
  const BYTE aVer[] = {0x01, 0xAB};
  RegSetValueExA(h, "BinVer", 0, REG_BINARY, aVer, 2);
  RegSetValueExA(h, "PATH", 0, REG_SZ, reinterpret_cast<const BYTE*>("c:\\wexhop"), 10);
  RegSetValueExA(h, "Password", 0, REG_SZ, reinterpret_cast<const BYTE*>("secret"), 7);
  // A name holding "VER" is no version value: listed by exact name only.
  RegSetValueExA(h, "ServerPassword", 0, REG_SZ, reinterpret_cast<const BYTE*>("secret"), 7);
  const DWORD nVersion = 17;
  RegSetValueExA(h, "Version", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nVersion), 4);
  RegCloseKey(h);
  lstrcpyA(m_Settings.s_szAppExecutable, (m_strApp + "\\missing.exe").c_str());
  m_Installer.ReportResult(0, 0);
  const std::string strExpected = std::string("<\xBC\xB3\xC4\xA1 \xC1\xA4\xBA\xB8 \xB4\xFD\xC7\xC1>\r\n") + "1. " + m_strApp +
                                  "\\missing.exe\r\n2. APPID[011] -fast\r\n3. 2\r\nSOFTWARE\\Q7DAVEDA\\Wexhop\r\n"
                                  "REG_BINARY(BinVer) :  01 AB\r\nREG_SZ(PATH) : c:\\wexhop\r\nREG_DWORD(Version) : 17\r\n";
  EXPECT_EQ(ReadBytes(strReport), strExpected);
  ASSERT_EQ(m_vBoxes.size(), 2u);
  EXPECT_NE(m_vBoxes[0].s_strText.find(m_strApp + "\\missing.exe"), std::string::npos);
  RunProgram("reg.exe delete HKLM\\SOFTWARE\\Q7DAVEDA /f");
  DeleteFileA(strReport.c_str());
}

TEST_F(Installer, TheApplicationMustLieInItsFolder) {
  lstrcpyA(m_Settings.s_szAppExecutable, (m_strApp + "\\..\\app\\q7stubapp.exe").c_str());
  EXPECT_EQ(m_Installer.LaunchApp(), ERROR_ACCESS_DENIED);
  char szCmd[MAX_PATH];
  GetSystemDirectoryA(szCmd, MAX_PATH);
  lstrcatA(szCmd, "\\cmd.exe");
  lstrcpyA(m_Settings.s_szAppExecutable, szCmd);
  EXPECT_EQ(m_Installer.LaunchApp(), ERROR_ACCESS_DENIED);
  lstrcpyA(m_Settings.s_szAppExecutable, (m_strApp + "\\none.exe").c_str());
  EXPECT_EQ(m_Installer.LaunchApp(), eLaunchMissing);
}

}  // namespace

namespace {

// The stub signed at build time by a test chain whose root this test adds to the test
// prefix's root store.
TEST_F(Installer, ASignedProgramRuns) {
  const std::string strDir = ProgramFolder() + "fixtures\\signed\\";
  const std::string strSigned = TrustedSignedStub();
  if (strSigned.empty()) GTEST_SKIP() << "no osslsigncode on this machine";
  WriteBytes(m_strRoot + "\\probe.exe", strSigned);
  ASSERT_TRUE(HasValidSignature((m_strRoot + "\\probe.exe").c_str()));
  AddZip(1, 0, {{"setup.exe", strSigned, 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_EQ(ReadBytes(m_strApp + "\\setup.exe"), strSigned);
  EXPECT_TRUE(m_Host.Said(kDone));
  EXPECT_FALSE(WaitLog(m_strApp + "\\SETUP.EXE.txt").empty());
  // Signed by a chain of no trusted root: refused.
  const std::string strUntrusted = ReadBytes(strDir + "q7stubapp_untrusted.exe");
  WriteBytes(m_strRoot + "\\probe2.exe", strUntrusted);
  EXPECT_FALSE(HasValidSignature((m_strRoot + "\\probe2.exe").c_str()));
  // A byte changed after signing: refused.
  std::string strSpoiled = strSigned;
  strSpoiled[strSpoiled.size() / 2] ^= 0x55;
  m_Host = CRecordingHost();
  AddZip(2, 9, {{"other.exe", strSpoiled, 0, 0}});
  m_Installer.ReportResult(0, 1);
  EXPECT_FALSE(Exists(m_strApp + "\\other.exe"));
  EXPECT_TRUE(m_Host.Said(kBadDownload));
}

}  // namespace
