/*
 * Keeps the shared state of the update objects and passes the job's events to the current object.
 * InitModule builds the heaps, buffer and job for the first object and counts each one that
 * succeeds; TermModule counts down and tears everything down after the last. m_csCurrent is held
 * while an event is raised, so the current object cannot be withdrawn in the middle of a call.
 */
#include "UpdateModule.h"

#include <new>

#include "ComHolders.h"
#include "Q7Exception.h"
#include "Q7OUpdater.h"
#include "UpdateJob.h"

namespace {
const SIZE_T kHeapSize = 0x100000;
const SIZE_T kMessageChars = 4096 / sizeof(wchar_t);
}  // namespace

CUpdateModule& CUpdateModule::Get() {
  static CUpdateModule s_Module;
  return s_Module;
}

CUpdateModule::CUpdateModule()
    : m_Settings(), m_nAbort(0), m_Files(), m_vVersionList(), m_Installer(), m_hHeap(0), m_hDataHeap(0),
      m_pMessageBuffer(0), m_pCurrent(0), m_pJob(0), m_nObjects(0) {
  InitializeCriticalSection(&m_csCurrent);
}

int CUpdateModule::InitModule(CQ7OUpdater* pObject) {
  CQ7Translator translator;
  try {
    if (m_nObjects == 0) {
      m_hHeap = HeapCreate(0, kHeapSize, 0);
      m_hDataHeap = HeapCreate(0, kHeapSize, 0);
      m_pJob = new (std::nothrow) CUpdateJob(this);
      if (m_hHeap)
        m_pMessageBuffer = static_cast<wchar_t*>(HeapAlloc(m_hHeap, HEAP_ZERO_MEMORY, kMessageChars * sizeof(wchar_t)));
      if (!m_hHeap || !m_hDataHeap || !m_pJob || !m_pMessageBuffer) {
        Free();
        return 0;
      }
      m_Installer.Init(&m_Settings, &m_Files, &m_vVersionList, &m_nAbort, this);
    }
    // Counted only after the set-up succeeded, so a failed first object leaves the count at 0 and
    // the next one tries again.
    ++m_nObjects;
    EnterCriticalSection(&m_csCurrent);
    m_pCurrent = pObject;
    LeaveCriticalSection(&m_csCurrent);
    return 1;
  } catch (const CQ7Exception& e) {
    e.Log("error.log");
  } catch (...) {
  }
  return 0;
}

void CUpdateModule::TermModule(CQ7OUpdater* pObject) {
  CQ7Translator translator;
  try {
    EnterCriticalSection(&m_csCurrent);
    // An older object that goes must not cut off the events of a newer one.
    if (m_pCurrent == pObject) m_pCurrent = 0;
    // The lock is left before the wait below, because the job needs it to raise events and could
    // not finish otherwise.
    LeaveCriticalSection(&m_csCurrent);
    if (m_nObjects <= 0 || --m_nObjects > 0) return;
    // The job's thread still uses the heaps and the lists: end it and wait for it first.
    if (m_pJob && m_pJob->m_nFinished < 1) {
      // Set before Abort, so that a job whose session does not exist yet still stops after its
      // first step.
      InterlockedExchange(&m_nAbort, 1);
      m_pJob->Abort();
      while (m_pJob->m_nFinished < 1) Sleep(10);
    }
    Free();
  } catch (const CQ7Exception& e) {
    e.Log("error.log");
  } catch (...) {
  }
}

void CUpdateModule::Free() {
  if (m_pJob && m_pJob->m_nFinished >= 1) {
    delete m_pJob;
    m_pJob = 0;
  }
  // The buffer was allocated from m_hHeap and goes with it, so it gets no HeapFree.
  m_pMessageBuffer = 0;
  if (m_hHeap) HeapDestroy(m_hHeap);
  if (m_hDataHeap) HeapDestroy(m_hDataHeap);
  m_hHeap = m_hDataHeap = 0;
  m_Files.Clear();
  m_vVersionList.clear();
}

bool CUpdateModule::IsJobRunning() const { return m_pJob && m_pJob->m_nFinished < 1; }

void CUpdateModule::Message(const char* pText) {
  // Into the module's buffer when it is there (it is while an object lives).
  EnterCriticalSection(&m_csCurrent);
  if (m_pCurrent) {
    wchar_t aLocal[kMessageChars];
    wchar_t* p = m_pMessageBuffer ? m_pMessageBuffer : aLocal;
    int n = MultiByteToWideChar(CP_ACP, 0, pText, -1, p, int(kMessageChars));
    // The conversion returns 0 when the text does not fit in the 2048 characters; the event then
    // carries an empty text.
    if (n <= 0) p[0] = 0;
    p[kMessageChars - 1] = 0;
    CVariant arg(p);
    m_pCurrent->Fire(1, &arg, 1);
  }
  LeaveCriticalSection(&m_csCurrent);
}

void CUpdateModule::Progress(int32_t nDone, int32_t nTotal) {
  EnterCriticalSection(&m_csCurrent);
  if (m_pCurrent) {
    CVariant aArgs[2];  // last argument first
    // Progress(30, 100) puts 100 in aArgs[0] and 30 in aArgs[1].
    aArgs[0].vt = VT_I4;
    aArgs[0].lVal = nTotal;
    aArgs[1].vt = VT_I4;
    aArgs[1].lVal = nDone;
    m_pCurrent->Fire(2, aArgs, 2);
  }
  LeaveCriticalSection(&m_csCurrent);
}

void CUpdateModule::End() {
  EnterCriticalSection(&m_csCurrent);
  if (m_pCurrent) m_pCurrent->Fire(3, 0, 0);
  LeaveCriticalSection(&m_csCurrent);
}
