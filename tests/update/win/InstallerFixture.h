// Test fixture of the installer: a fresh application folder with the stub program, the
// module's records the installer borrows, boxes recorded, the signature check on; helpers
// that add verified zips and read the stub's log. Used by InstallerTest.cpp and
// InstallerAttackTest.cpp.
#ifndef Q7_TESTS_INSTALLERFIXTURE_H
#define Q7_TESTS_INSTALLERFIXTURE_H

#include <gtest/gtest.h>

#include <windows.h>
#include <wincrypt.h>

#include <string>
#include <vector>

#include "CodeTrust.h"
#include "ComTestProcess.h"
#include "Installer.h"
#include "PortalSys.h"
#include "WaitFor.h"
#include "ZipWriter.h"


const char kDone[] = "\xBE\xF7\xB5\xA5\xC0\xCC\xC6\xAE\xB0\xA1 \xBF\xCF\xB7\xE1\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9.";  // 업데이트가 완료되었습니다.
const char kBadDownload[] = "\xB4\xD9\xBF\xEE\xB7\xCE\xB5\xE5 \xC6\xC4\xC0\xCF \xBF\xA1\xB7\xAF""1 (";  // 다운로드 파일 에러1 (
const char kRunError[] = "\xBD\xC7\xC7\xE0\xBF\xA1\xB7\xAF";  // 실행에러

class CRecordingHost : public IInstallHost {
 public:
  void Message(const char* p) override { m_vMessages.push_back(p); }
  void Progress(int32_t a, int32_t b) override { m_vProgress.push_back({a, b}); }
  void End() override { ++m_nEnds; }
  bool Said(const std::string& s) const {
    for (const std::string& m : m_vMessages)
      if (m.find(s) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> m_vMessages;
  std::vector<std::pair<int32_t, int32_t>> m_vProgress;
  int m_nEnds = 0;
};

struct SBox {
  std::string s_strText, s_strCaption;
};
inline int RecordBox(void* pCtx, void*, const char* pText, const char* pCaption, unsigned) {
  static_cast<std::vector<SBox>*>(pCtx)->push_back({pText, pCaption});
  return IDOK;
}

inline void SetRegDword(const char* pKey, const char* pName, DWORD n) {
  HKEY h = 0;
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, pKey, 0, 0, 0, KEY_WRITE, 0, &h, 0);
  RegSetValueExA(h, pName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&n), sizeof(n));
  RegCloseKey(h);
}

inline bool KeyExists(HKEY hRoot, const char* pKey) {
  HKEY h = 0;
  if (RegOpenKeyExA(hRoot, pKey, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  RegCloseKey(h);
  return true;
}

inline bool Exists(const std::string& s) { return GetFileAttributesA(s.c_str()) != INVALID_FILE_ATTRIBUTES; }

class Installer : public ::testing::Test {
 protected:
  void SetUp() override {
    char sz[MAX_PATH];
    GetTempPathA(MAX_PATH, sz);
    static int s_nRun = 0;
    // A library loaded by a test keeps its folder: every run has folders of its own.
    m_strRoot = std::string(sz) + "q7inst" + std::to_string(GetTickCount()) + "_" + std::to_string(++s_nRun);
    m_strApp = m_strRoot + "\\app";
    CreateDirectoryA(m_strRoot.c_str(), 0);
    CreateDirectoryA(m_strApp.c_str(), 0);
    CopyFileA((ProgramFolder() + "q7stubapp.exe").c_str(), (m_strApp + "\\q7stubapp.exe").c_str(), FALSE);
    lstrcpyA(m_Settings.s_szAppPath, m_strApp.c_str());
    lstrcpyA(m_Settings.s_szAppExecutable, (m_strApp + "\\q7stubapp.exe").c_str());
    lstrcpyA(m_Settings.s_szCommandParam, "APPID[011] -fast");
    m_Settings.s_strAppName = L"Q7TestApp";
    m_Installer.Init(&m_Settings, &m_Files, &m_vList, &m_nAbort, &m_Host);
    PortalSys::SetMessageBoxHook(&RecordBox, &m_vBoxes);
    SetSignatureCheck(true);
  }
  void TearDown() override {
    PortalSys::SetMessageBoxHook(0, 0);
    SetSignatureCheck(true);
    RunProgram("cmd.exe /c rmdir /s /q \"" + m_strRoot + "\"");
  }
  static void SetSignatureCheck(bool bOn) {
    if (bOn) {
      HKEY h = 0;
      if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUpdateObjectKey, 0, KEY_WRITE, &h) == ERROR_SUCCESS) {
        RegDeleteValueA(h, kVerifySignaturesValue);
        RegCloseKey(h);
      }
    } else {
      SetRegDword(kUpdateObjectKey, kVerifySignaturesValue, 0);
    }
  }
  void AddRecord(int16_t nId, const char* pName, const char* pTarget) {
    SVersionRecord r = SVersionRecord();
    r.s_nFileId = nId;
    lstrcpyA(r.s_szName, pName);
    lstrcpyA(r.s_szTarget, pTarget);
    m_vList.push_back(r);
  }
  // A received, verified zip of these entries.
  std::string AddZip(int32_t nId, int32_t nAction, const std::vector<SZipEntry>& v, bool bVerified = true) {
    const std::string strZip = m_strRoot + "\\~tmp" + std::to_string(nId) + "_" + std::to_string(m_Files.Size()) + ".zip";
    WriteBytes(strZip, MakeZip(v));
    SReceivedFile* f = m_Files.Add();
    f->s_nFileId = nId;
    f->s_nAction = nAction;
    f->s_bVerified = bVerified ? 1 : 0;
    lstrcpyA(f->s_szZipPath, strZip.c_str());
    return strZip;
  }
  // The stub signed at build time by a test chain, its root added to the test prefix's
  // root store; empty when the build had no osslsigncode.
  static std::string TrustedSignedStub() {
    const std::string strDir = ProgramFolder() + "fixtures\\signed\\";
    const std::string strSigned = ReadBytes(strDir + "q7stubapp_signed.exe");
    const std::string strRoot = ReadBytes(strDir + "q7testroot.cer");
    if (strSigned.empty() || strRoot.empty()) return std::string();
    HCERTSTORE hStore = CertOpenSystemStoreA(0, "ROOT");
    if (!hStore) return std::string();
    const BOOL b = CertAddEncodedCertificateToStore(hStore, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(strRoot.data()),
                                                    DWORD(strRoot.size()), CERT_STORE_ADD_REPLACE_EXISTING, 0);
    CertCloseStore(hStore, 0);
    return b ? strSigned : std::string();
  }
  std::string StubLog() { return ReadBytes(m_strApp + "\\q7stubapp.exe.txt"); }
  // The stub application writes its log a moment after it starts.
  std::string WaitLog(const std::string& strPath) {
    // The stub writes its line and then its line end: wait for the whole line.
    std::string strLog;
    WaitFor([&] {
      strLog = ReadBytes(strPath);
      return !strLog.empty() && strLog.back() == '\n';
    });
    return strLog;
  }

  std::string m_strRoot, m_strApp;
  SUpdateSettings m_Settings;
  CReceivedFiles m_Files;
  std::vector<SVersionRecord> m_vList;
  volatile LONG m_nAbort = 0;
  CRecordingHost m_Host;
  CInstaller m_Installer;
  std::vector<SBox> m_vBoxes;
};


#endif
