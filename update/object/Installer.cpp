#include "Installer.h"

#include <cstdio>
#include <cstring>

#include "UpdateTexts.h"

CInstaller::CInstaller()
    : m_pSettings(0), m_pFiles(0), m_pVersionList(0), m_pAbort(0), m_pHost(0), m_bLock(0) {
  m_szTargetBase[0] = 0;
  m_szInstalled[0] = 0;
}

CInstaller::~CInstaller() { Release(); }

int CInstaller::Init(SUpdateSettings* pSettings, CReceivedFiles* pFiles, std::vector<SVersionRecord>* pVersionList,
                     volatile LONG* pAbort, IInstallHost* pHost) {
  Release();
  m_pSettings = pSettings;
  m_pFiles = pFiles;
  m_pVersionList = pVersionList;
  m_pAbort = pAbort;
  m_pHost = pHost;
  InitializeCriticalSection(&m_csFile);
  m_bLock = 1;
  return 1;
}

void CInstaller::Release() {
  if (m_bLock) DeleteCriticalSection(&m_csFile);
  m_bLock = 0;
  m_pSettings = 0;
  m_pFiles = 0;
  m_pVersionList = 0;
  m_pAbort = 0;
  m_pHost = 0;
}

void CInstaller::WaitForFile() {
  if (!m_bLock) return;
  EnterCriticalSection(&m_csFile);
  LeaveCriticalSection(&m_csFile);
}

void CInstaller::ReportResult(int32_t nError, int bInstall) {
  (void)bInstall;
  if (nError != 0) m_pHost->Progress(0, 0);
  if (LaunchApp() == 0) m_pHost->End();
}

int32_t CInstaller::LaunchApp() {
  if (GetFileAttributesA(m_pSettings->s_szAppExecutable) == INVALID_FILE_ATTRIBUTES) return eLaunchMissing;
  DWORD nError = 0;
  for (int i = 0; i < 4; ++i) {
    STARTUPINFOA si = STARTUPINFOA();
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION pi = PROCESS_INFORMATION();
    char szLine[kSettingChars];
    lstrcpynA(szLine, m_pSettings->s_szCommandParam, kSettingChars);
    if (CreateProcessA(m_pSettings->s_szAppExecutable, szLine, 0, 0, FALSE, DETACHED_PROCESS, 0, 0, &si, &pi)) {
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
      return eLaunchOk;
    }
    nError = GetLastError();
    if (nError == eLaunchNoLibrary) return eLaunchNoLibrary;
  }
  return int32_t(nError);
}
