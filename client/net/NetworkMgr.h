// The game's side of the network: one request function per client message (inherited
// from CNetRequests), the record tables with the notice ring, and the "RequestError"
// box for a request that could not be queued. Created by the application (main thread);
// SetSender connects it to the network thread before the first request.
#ifndef Q7_NET_NETWORKMGR_H
#define Q7_NET_NETWORKMGR_H

#include <windows.h>

#include "LobbyTables.h"
#include "NetRequests.h"

class CNetworkMgr : public CNetRequests {
 public:
  CNetworkMgr();
  virtual ~CNetworkMgr();

  // Connects the request functions to the sender; hOwner owns the error boxes.
  void SetSender(INetSender* pSender, HWND hOwner);

  bool IsNotice() const { return m_Tables.IsNotice(); }
  // The next notice entry, 0 when none.
  uint32_t PopNotice() { return m_Tables.PopNotice(); }
  void ResetNotice() { m_Tables.Reset(); }
  CLobbyTables& GetTables() { return m_Tables; }

 protected:
  // Box "RequestError" with caption "Error" on the main window.
  void ShowRequestError() override;

 private:
  HWND m_hWnd;
  CLobbyTables m_Tables;
};

#endif
