/*
 * Adds echoes to a DirectMusic graph by sending later, channel-shifted copies of the messages that
 * pass through it. ProcessPMsg stamps the original for the next tool, then CopyMessage builds each
 * echo and Send queues it. Stamping has to come first: the copies inherit the next tool and so do
 * not come back here to be echoed again. The original goes back to the performance, which passes
 * it on.
 */
#include "EchoTool.h"

#include <cstring>

namespace {

// Allocates a copy of the message (nSize bytes) with its own references, channel nShift
// above and nLater ticks after the original; null when the performance has no memory.
DMUS_PMSG* CopyMessage(IDirectMusicPerformance* pPerformance, const DMUS_PMSG* pMsg, ULONG nSize,
                       DWORD nShift, MUSIC_TIME nLater) {
  DMUS_PMSG* pCopy = nullptr;
  if (FAILED(pPerformance->AllocPMsg(nSize, &pCopy)) || pCopy == nullptr) return nullptr;
  std::memcpy(pCopy, pMsg, nSize);
  // The byte copy took these pointers without counting them; freeing a message releases its tool
  // and graph, so the copy needs its own references.
  if (pCopy->pTool != nullptr) pCopy->pTool->AddRef();
  if (pCopy->pGraph != nullptr) pCopy->pGraph->AddRef();
  // No reference is taken on the user object, so the copy must not keep the pointer.
  pCopy->punkUser = nullptr;
  pCopy->dwPChannel = pMsg->dwPChannel + nShift;
  pCopy->mtTime = pMsg->mtTime + nLater;
  // Only the music time was shifted; the copied reference time is still the original's, so it must
  // not be flagged as valid.
  pCopy->dwFlags = DMUS_PMSGF_MUSICTIME;
  return pCopy;
}

void Send(IDirectMusicPerformance* pPerformance, DMUS_PMSG* pCopy) {
  // A copy the performance refuses is ours to free.
  if (FAILED(pPerformance->SendPMsg(pCopy))) pPerformance->FreePMsg(pCopy);
}

}  // namespace

CEchoTool::CEchoTool() : m_nRefs(1), m_nEchoCount(3), m_nEchoDelay(384) { InitializeCriticalSection(&m_lock); }

CEchoTool::~CEchoTool() { DeleteCriticalSection(&m_lock); }

HRESULT CEchoTool::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDirectMusicTool)) {
    *ppv = static_cast<IDirectMusicTool*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG CEchoTool::AddRef() { return ULONG(InterlockedIncrement(&m_nRefs)); }

ULONG CEchoTool::Release() {
  // The result is kept in a local because the object may be gone by the return.
  LONG nLeft = InterlockedDecrement(&m_nRefs);
  if (nLeft == 0) delete this;
  return ULONG(nLeft);
}

HRESULT CEchoTool::Init(IDirectMusicGraph*) { return E_NOTIMPL; }

HRESULT CEchoTool::GetMsgDeliveryType(DWORD* pnType) {
  if (pnType == nullptr) return E_POINTER;
  *pnType = DMUS_PMSGF_TOOL_IMMEDIATE;
  return S_OK;
}

HRESULT CEchoTool::GetMediaTypeArraySize(DWORD* pnCount) {
  if (pnCount == nullptr) return E_POINTER;
  *pnCount = 3;
  return S_OK;
}

HRESULT CEchoTool::GetMediaTypes(DWORD** ppTypes, DWORD nCount) {
  if (nCount != 3 || ppTypes == nullptr || *ppTypes == nullptr) return E_FAIL;
  (*ppTypes)[0] = DMUS_PMSGT_NOTE;
  (*ppTypes)[1] = DMUS_PMSGT_MIDI;
  (*ppTypes)[2] = DMUS_PMSGT_PATCH;
  return S_OK;
}

HRESULT CEchoTool::ProcessPMsg(IDirectMusicPerformance* pPerformance, DMUS_PMSG* pMsg) {
  // Local values give all echoes of one message the same settings and keep the lock out of the
  // sends.
  EnterCriticalSection(&m_lock);
  DWORD nCount = m_nEchoCount;
  MUSIC_TIME nDelay = m_nEchoDelay;
  LeaveCriticalSection(&m_lock);

  if (pMsg == nullptr || pMsg->pGraph == nullptr || FAILED(pMsg->pGraph->StampPMsg(pMsg))) return DMUS_S_FREE;
  if (pPerformance == nullptr) return DMUS_S_REQUEUE;

  if (pMsg->dwType == DMUS_PMSGT_MIDI || pMsg->dwType == DMUS_PMSGT_PATCH) {
    bool bPatch = pMsg->dwType == DMUS_PMSGT_PATCH;
    ULONG nSize = bPatch ? sizeof(DMUS_PATCH_PMSG) : sizeof(DMUS_MIDI_PMSG);
    // Patches go to every channel an echo may use, whatever the count.
    DWORD nCopies = bPatch ? 4 : nCount;
    for (DWORD i = 1; i <= nCopies; ++i) {
      DMUS_PMSG* pCopy = CopyMessage(pPerformance, pMsg, nSize, 16 * i, MUSIC_TIME(i) * nDelay);
      if (pCopy != nullptr) Send(pPerformance, pCopy);
    }
  } else if (pMsg->dwType == DMUS_PMSGT_NOTE) {
    unsigned nVelocity = reinterpret_cast<DMUS_NOTE_PMSG*>(pMsg)->bVelocity;
    for (DWORD i = 1; i <= nCount; ++i) {
      // The cut grows with i and applies to the already reduced value: velocity 100 gives 85, 60,
      // 33 and 14. It precedes the allocation, so a failed copy does not make later ones louder.
      nVelocity -= nVelocity * 15 * i / 100;
      DMUS_PMSG* pCopy = CopyMessage(pPerformance, pMsg, sizeof(DMUS_NOTE_PMSG), 16 * i, MUSIC_TIME(i) * nDelay);
      if (pCopy == nullptr) continue;
      reinterpret_cast<DMUS_NOTE_PMSG*>(pCopy)->bVelocity = BYTE(nVelocity);
      Send(pPerformance, pCopy);
    }
  }
  return DMUS_S_REQUEUE;
}

HRESULT CEchoTool::Flush(IDirectMusicPerformance*, DMUS_PMSG*, REFERENCE_TIME) { return E_NOTIMPL; }

void CEchoTool::SetEchoCount(DWORD nCount) {
  // The type is unsigned, so a negative argument arrives as a huge value and is ignored too.
  if (nCount >= 5) return;
  EnterCriticalSection(&m_lock);
  m_nEchoCount = nCount;
  LeaveCriticalSection(&m_lock);
}

void CEchoTool::SetEchoDelay(MUSIC_TIME nDelay) {
  EnterCriticalSection(&m_lock);
  m_nEchoDelay = nDelay;
  LeaveCriticalSection(&m_lock);
}
