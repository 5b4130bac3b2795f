#include "NetworkMgr.h"

#include "AppSys.h"

CNetworkMgr::CNetworkMgr() : m_hWnd(0) {}

CNetworkMgr::~CNetworkMgr() { CNetRequests::SetSender(0); }

void CNetworkMgr::SetSender(INetSender* pSender, HWND hOwner) {
  m_hWnd = hOwner;
  CNetRequests::SetSender(pSender);
}

void CNetworkMgr::ShowRequestError() { AppMessageBox(m_hWnd, "RequestError", "Error", MB_OK); }
