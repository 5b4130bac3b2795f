/*
 * Keeps load jobs in a singly linked list behind a dummy head, pushed and taken at the front, and
 * runs them against a time slice. Push copies the names into the record, Pump removes a record
 * only after its load succeeded, and Cancel unlinks records by object. The records hold bare
 * pointers, so an object must be cancelled before it is freed.
 */
#include "LoadQueue.h"

#include <cstring>
#include <new>

#include "DmsFile.h"
#include "SpriteAni.h"
#include "KestalSys.h"

namespace {

// Copies a name that fits the field with its NUL; false (nothing copied) otherwise.
bool CopyBounded(char* pDst, size_t nSize, const char* pSrc) {
  if (!pSrc) pSrc = "";
  const size_t n = std::strlen(pSrc);
  if (n >= nSize) return false;
  std::memcpy(pDst, pSrc, n + 1);
  return true;
}

}  // namespace

CLoadQueue::CLoadQueue() : m_pEngine(nullptr), m_pSound(nullptr), m_Head(), m_nPushed(0), m_nDone(0), m_Slice(), m_nPushLimit(-1) {}

CLoadQueue::~CLoadQueue() {
  while (SEntry* p = m_Head.s_pNext) {
    m_Head.s_pNext = p->s_pNext;
    delete p;
  }
}

int CLoadQueue::SetTarget(CSpeedEngineManager* pEngine, CDxSound* pSound) {
  m_pEngine = pEngine;
  m_pSound = pSound;
  return 1;
}

int CLoadQueue::Push(CDmsFile* pFile, CSpriteAni* pAni, const char* pName, const char* pFolder) {
  if (!pFile && !pAni) return 0;
  // 0 means the test limit is spent; -1, the start value, never counts down.
  if (m_nPushLimit == 0) return 0;
  SEntry* p = new (std::nothrow) SEntry();
  if (!p) return 0;
  if (!CopyBounded(p->s_szName, sizeof(p->s_szName), pName) ||
      !CopyBounded(p->s_szFolder, sizeof(p->s_szFolder), pFolder)) {
    delete p;
    return 0;
  }
  p->s_pFile = pFile;
  p->s_pAni = pAni;
  p->s_pNext = m_Head.s_pNext;
  m_Head.s_pNext = p;
  ++m_nPushed;
  if (m_nPushLimit > 0) --m_nPushLimit;
  return 1;
}

int CLoadQueue::PushDms(CDmsFile* pFile, const char* pName, const char* pFolder) {
  return Push(pFile, nullptr, pName, pFolder);
}

int CLoadQueue::PushAni(CSpriteAni* pAni, const char* pName, const char* pFolder) {
  return Push(nullptr, pAni, pName, pFolder);
}

int CLoadQueue::Cancel(const void* pObject) {
  int n = 0;
  // Each record has one null pointer, so a null pObject would match every job.
  if (!pObject) return 0;
  for (SEntry* pPrev = &m_Head; SEntry* p = pPrev->s_pNext;) {
    if (static_cast<const void*>(p->s_pFile) == pObject || static_cast<const void*>(p->s_pAni) == pObject) {
      // pPrev stays put after a removal, so two neighbouring jobs for one object both go.
      pPrev->s_pNext = p->s_pNext;
      delete p;
      ++m_nDone;
      ++n;
    } else {
      pPrev = p;
    }
  }
  return n;
}

int CLoadQueue::Pump() {
  if (!m_Head.s_pNext) return ePumpIdle;
  m_Slice.Begin(Kestal::Sys::TickCount());
  for (;;) {
    SEntry* p = m_Head.s_pNext;
    // PushDms and PushAni each fill one of the two pointers, so a null animation means a plain
    // set.
    const int bOk = p->s_pAni ? p->s_pAni->Load(p->s_szName, p->s_szFolder, m_pEngine, m_pSound)
                              : p->s_pFile->Load(p->s_szName, p->s_szFolder);
    if (!bOk) return ePumpFailed;
    m_Head.s_pNext = p->s_pNext;
    delete p;
    ++m_nDone;
    if (!m_Head.s_pNext || m_Slice.IsUsedUp(Kestal::Sys::TickCount())) return ePumpSliceDone;
  }
}
