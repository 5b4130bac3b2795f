/*
 * Starts and stops the network thread and carries its messages to the main thread. The thread
 * calls the static OnRecv, which finds the manager through s_pMgr and hands the message to
 * Receive; there it passes the filter and enters the ring, which the main thread reads through
 * IsMsg and PeekMsg. Values that both threads touch directly, such as the close reason and the
 * ring-full flag, are atomic.
 */
#include "NetworkMgr.h"

#include <cstdio>

#include "AppSys.h"
#include "ThdNetwork.h"

std::atomic<CNetworkMgr*> CNetworkMgr::s_pMgr(0);
std::atomic<CNetworkMgr::FilterHook> CNetworkMgr::s_pFilter(&CNetworkMgr::NoFilter);

namespace {

const char* const kInitFailed =
    "\xB3\xD7\xC6\xAE\xBF\xF6\xC5\xA9\xB8\xA6 \xC3\xCA\xB1\xE2\xC8\xAD\xC7\xCF\xC1\xF6 "
    "\xB8\xF8\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9. \xBF\xA1\xB7\xAF\xB9\xF8\xC8\xA3 : %d";

}  // namespace

CNetworkMgr::CNetworkMgr()
    : m_hWnd(0), m_Tables(), m_Ring(), m_pNwThd(0), m_nCloseReason(0), m_bRingFull(false),
      m_nRingDropped(0), m_nMainThreadId(GetCurrentThreadId()) {
  s_pFilter = &CNetworkMgr::NoFilter;
}

CNetworkMgr::~CNetworkMgr() {
  if (m_pNwThd != 0) {
    Disconnect();
    delete m_pNwThd;
    m_pNwThd = 0;
  }
  CNetworkMgr* pSelf = this;
  // The pointer is cleared only if it still names this object, so a manager that started later
  // stays registered.
  s_pMgr.compare_exchange_strong(pSelf, 0);
  CNetRequests::SetSender(0);
  m_Ring.Clear();
}

void CNetworkMgr::SetSender(INetSender* pSender, HWND hOwner) {
  m_hWnd = hOwner;
  CNetRequests::SetSender(pSender);
}

int CNetworkMgr::Init(HWND hWnd) { return Start(hWnd, 0); }

int CNetworkMgr::InitWith(HWND hWnd, const CNetSettings& settings) { return Start(hWnd, &settings); }

int CNetworkMgr::Start(HWND hWnd, const CNetSettings* pSettings) {
  m_hWnd = hWnd;
  m_nMainThreadId = GetCurrentThreadId();
  if (m_pNwThd != 0) return 0;
  m_pNwThd = new CThdNetwork(2, 2);
  // Set before the thread starts, because OnRecv frees and discards a message that arrives while
  // s_pMgr is null.
  s_pMgr = this;
  m_pNwThd->SetRecvCallback(&CNetworkMgr::OnRecv);
  const DWORD nErr = pSettings != 0 ? m_pNwThd->StartWith(*pSettings) : m_pNwThd->Start();
  if (nErr != 0) {
    char szText[128];
    std::snprintf(szText, sizeof(szText), kInitFailed, static_cast<int>(nErr));
    AppMessageBox(hWnd, szText, "Error", MB_OK);
    delete m_pNwThd;
    m_pNwThd = 0;
    return 0;
  }
  CNetRequests::SetSender(m_pNwThd);
  m_pNwThd->MoveUpdateFiles();
  m_pNwThd->SetCallbackActive(true);
  return 1;
}

uint32_t CNetworkMgr::Connect(uint32_t nServerId) {
  return m_pNwThd != 0 ? m_pNwThd->Connect(nServerId) : static_cast<uint32_t>(eNetConnectNoThread);
}

uint32_t CNetworkMgr::Disconnect() {
  return m_pNwThd != 0 ? m_pNwThd->Disconnect() : static_cast<uint32_t>(eNetDisconnectIdle);
}

void CNetworkMgr::SetFilter(FilterHook pHook) { s_pFilter = pHook != 0 ? pHook : &CNetworkMgr::NoFilter; }

int CNetworkMgr::NoFilter(uint32_t, const uint8_t*, uint32_t) { return 0; }

int CNetworkMgr::OnRecv(uint32_t nId, uint8_t* pData, uint32_t nLen) {
  CNetworkMgr* pMgr = s_pMgr.load();
  if (pMgr == 0) {
    delete[] pData;
    return 0;
  }
  pMgr->Receive(nId, pData, nLen);
  return 0;
}

void CNetworkMgr::Receive(uint32_t nId, uint8_t* pData, uint32_t nLen) {
  if (nId == MSG_CLOSE_EVT) {
    // For a close event nLen carries the reason, not a length. It is stored before the post, so
    // the window's handler finds it; the event then still goes through the filter and the ring.
    m_nCloseReason = nLen;
    PostMessageA(m_hWnd, kCloseMsg, 0, 0);
  }
  if (s_pFilter.load()(nId, pData, nLen) != 0) {
    delete[] pData;
    return;
  }
  // Receive frees pData only when the filter takes the message; once pushed, the data is no longer
  // touched here.
  const CRecvRing::EPush ePush = m_Ring.Push(nId, pData, nLen);
  if (ePush == CRecvRing::ePushDropped) ++m_nRingDropped;
  if (ePush != CRecvRing::ePushFilled) return;
  // A box on the network thread would stop all networking: the main thread shows it.
  if (GetCurrentThreadId() == m_nMainThreadId) {
    AppMessageBox(m_hWnd, "Message Queue Full", "NetWork Class", MB_OK);
  } else {
    OutputDebugStringA("network: message queue full\n");
    m_bRingFull = true;
  }
}

bool CNetworkMgr::IsMsg() {
  // The exchange clears the flag as it reads it, so one report from the network thread shows one
  // box.
  if (m_bRingFull.exchange(false)) AppMessageBox(m_hWnd, "Message Queue Full", "NetWork Class", MB_OK);
  return m_Ring.IsMsg();
}

bool CNetworkMgr::PeekMsg(uint32_t& nId, const uint8_t*& pData, uint32_t& nLen) const {
  if (!m_Ring.IsMsg()) return false;
  nId = m_Ring.GetId();
  pData = m_Ring.GetData();
  nLen = m_Ring.GetLen();
  return true;
}

void CNetworkMgr::ShowRequestError() { AppMessageBox(m_hWnd, "RequestError", "Error", MB_OK); }
