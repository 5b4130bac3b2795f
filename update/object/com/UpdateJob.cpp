/*
 * Runs one update by setting up a session, stepping it and passing its outcome to the installer.
 * Failures during set-up and stepping are stored in the session as an error code and followed by
 * Stop; OnExit reads that code back before it deletes the session. Abort shares the session
 * pointer, so the pointer is set, taken away and used for an abort under m_csSession. The
 * remaining methods are services the session calls back for: events, clock, link and zip file.
 */
#include "UpdateJob.h"

#include <winsock2.h>

#include <cstring>
#include <new>

#include "PortalSys.h"
#include "Q7Exception.h"
#include "UpdateLimits.h"
#include "UpdateModule.h"
#include "UpdateTexts.h"
#include "VersionFiles.h"

namespace {
const char kTextFindingServer[] = "\xBC\xAD\xB9\xF6\xB8\xA6 \xC3\xA3\xB4\xC2\xC1\xDF..";  // 서버를 찾는중..
}

CUpdateJob::CUpdateJob(CUpdateModule* pModule) : m_pSession(0), m_pModule(pModule), m_Addr(), m_Zip() {
  m_szTempDir[0] = 0;
  InitializeCriticalSection(&m_csSession);
}

CUpdateJob::~CUpdateJob() {
  delete m_pSession;
  DeleteCriticalSection(&m_csSession);
}

void CUpdateJob::OnInit() {
  CQ7Translator translator;
  SUpdateSettings& s = m_pModule->m_Settings;
  try {
    CUpdateSession* pSession = new (std::nothrow) CUpdateSession(this, &m_pModule->m_Files);
    EnterCriticalSection(&m_csSession);
    m_pSession = pSession;
    LeaveCriticalSection(&m_csSession);
    // With no session there is nowhere to store an error; OnExit then reports its starting value,
    // which is the same eUpdateNoMemory.
    if (!pSession || !m_pModule->m_hHeap) {
      if (pSession) pSession->SetError(eUpdateNoMemory);
      Stop();
      return;
    }
    const unsigned char c = static_cast<unsigned char>(s.s_szUpgradeServerAddr[0]);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      Message(kTextFindingServer);
      const hostent* pHost = gethostbyname(s.s_szUpgradeServerAddr);
      if (pHost && pHost->h_addrtype == AF_INET && pHost->h_addr_list && pHost->h_addr_list[0]) {
        in_addr a;
        memcpy(&a, pHost->h_addr_list[0], sizeof(a));
        // The dotted address replaces the name in the module's settings. If the lookup fails, the
        // name stays and is passed on as it is.
        lstrcpynA(s.s_szUpgradeServerAddr, inet_ntoa(a), kSettingChars);
      }
    }
    m_Addr.Set(s.s_szUpgradeServerAddr, s.s_nUpgradeServerPort);
    pSession->SetState(CUpdateSession::StateConnect());
    pSession->SetWaits(PortalSys::Timeout(PortalSys::eTimeoutUpdateHeader),
                       PortalSys::Timeout(PortalSys::eTimeoutUpdateData));
    pSession->SetLimits(ReadJobLimits());
    m_pModule->m_Files.Clear();
    std::vector<uint8_t> vRequest;
    // Fills two results: the request sent below and the module's version list, which the installer
    // was given a pointer to.
    BuildVersionRequestFor(s.s_szAppPath, s.s_nAppID, &vRequest, &m_pModule->m_vVersionList);
    pSession->SetRequest(vRequest);
    // A result of MAX_PATH or more is the size needed, not a path written, so it counts as a
    // failure like 0.
    const DWORD n = GetTempPathA(MAX_PATH, m_szTempDir);
    if (n == 0 || n >= MAX_PATH) lstrcpyA(m_szTempDir, "c:\\");
    // The session joins its zip names with a backslash of its own.
    std::string strTemp = m_szTempDir;
    while (strTemp.size() > 3 && (strTemp.back() == '\\' || strTemp.back() == '/')) strTemp.pop_back();
    // The loop above turns "C:\Temp\" into "C:\Temp" but leaves the three characters of "c:\"
    // alone.
    pSession->SetTempDir(strTemp);
  } catch (const CQ7Exception& e) {
    e.Log("error.log");
    if (m_pSession) m_pSession->SetError(eUpdateSetUp);
    Stop();
  } catch (...) {
    if (m_pSession) m_pSession->SetError(eUpdateSetUp);
    Stop();
  }
}

void CUpdateJob::Step() {
  CQ7Translator translator;
  try {
    if (!m_pSession) {
      Stop();
      return;
    }
    m_pSession->Step();
    // The abort flag is looked at after a step, so a step under way finishes first.
    if (m_pModule->m_nAbort >= 1 || m_pSession->IsDone()) Stop();
  } catch (const CQ7Exception& e) {
    e.Log("error.log");
    if (m_pSession) m_pSession->SetError(int32_t(e.GetCode()));
    Stop();
  } catch (...) {
    if (m_pSession) m_pSession->SetError(eUpdateRecvFault);
    Stop();
  }
}

void CUpdateJob::OnExit() {
  CQ7Translator translator;
  int32_t nError = eUpdateNoMemory;
  int bInstall = 0;
  try {
    // Once the pointer is taken out under the lock, Abort finds no session and returns false, so
    // the deletion needs no lock.
    EnterCriticalSection(&m_csSession);
    CUpdateSession* pSession = m_pSession;
    m_pSession = 0;
    LeaveCriticalSection(&m_csSession);
    if (pSession) {
      nError = pSession->GetError();
      bInstall = pSession->IsInstall();
      delete pSession;
    }
  } catch (const CQ7Exception& e) {
    e.Log("error.log");
  } catch (...) {
  }
  try {
    // This has its own try block so that an exception while closing the session does not prevent
    // the report. An aborted job reports nothing.
    if (m_pModule->m_nAbort < 1) m_pModule->m_Installer.ReportResult(nError, bInstall);
  } catch (const CQ7Exception& e) {
    e.Log("error.log");
  } catch (...) {
  }
}

bool CUpdateJob::Abort() {
  // Held across the test and SetError; otherwise OnExit could delete the session between them.
  EnterCriticalSection(&m_csSession);
  const bool bSession = m_pSession != 0;
  if (bSession) {
    m_pSession->SetError(eUpdateAborted);
    Stop();
  }
  LeaveCriticalSection(&m_csSession);
  return bSession;
}

void CUpdateJob::Message(const char* pText) { m_pModule->Message(pText); }
void CUpdateJob::Progress(int32_t nDone, int32_t nTotal) { m_pModule->Progress(nDone, nTotal); }
void CUpdateJob::Pause(uint32_t nMs) { Sleep(nMs); }
uint32_t CUpdateJob::GetTickCount() { return PortalSys::NowMs(); }
IUpdateLink* CUpdateJob::NewLink() { return new (std::nothrow) CUpdateSocket(m_Addr); }

// Rethrows the exception being handled to learn its type, so it may be called only from within a
// catch block; elsewhere the bare throw ends the process.
int32_t CUpdateJob::CurrentExceptionCode(int32_t nDefault) {
  try {
    throw;
  } catch (const CQ7Exception& e) {
    e.Log("error.log");
    return int32_t(e.GetCode());
  } catch (...) {
    return nDefault;
  }
}

int CUpdateJob::OpenZip(const char* pPath, std::string* pText) { return m_Zip.Open(pPath, pText); }
int CUpdateJob::AppendZip(const uint8_t* p, int32_t n, std::string* pText) { return m_Zip.Append(p, n, pText); }
void CUpdateJob::CloseZip(bool bKeep) { m_Zip.Close(bKeep); }
void CUpdateJob::DeleteZip(const char* pPath) { DeleteFileA(pPath); }
