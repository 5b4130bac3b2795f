// The game's side of the network: the request functions (inherited from CNetRequests),
// the receive ring that every screen reads once a frame, the filter hook, connect and
// disconnect, the last close reason and the record tables. Created by the application
// (main thread); Init starts the network thread, whose receive callback fills the ring.
#ifndef Q7_NET_NETWORKMGR_H
#define Q7_NET_NETWORKMGR_H

#include <windows.h>

#include <atomic>

#include "LobbyTables.h"
#include "NetRequests.h"
#include "NetSettings.h"
#include "RecvRing.h"

class CThdNetwork;

class CNetworkMgr : public CNetRequests {
 public:
  // Takes a message before the ring (non-zero: taken; its data is freed afterwards).
  // Runs on the network thread.
  typedef int (*FilterHook)(uint32_t nId, const uint8_t* pData, uint32_t nLen);
  // Posted to the main window with every close event.
  static const UINT kCloseMsg = WM_USER + 1;

  CNetworkMgr();
  virtual ~CNetworkMgr();

  // Starts the network thread with the registry's settings; 1, or 0 after an error box.
  int Init(HWND hWnd);
  // The same with settings given by the caller.
  int InitWith(HWND hWnd, const CNetSettings& settings);
  // Connects the request functions to another sender (tests); hOwner owns the boxes.
  void SetSender(INetSender* pSender, HWND hOwner);

  // CThdNetwork::Connect and Disconnect, with their results (4 / 3 without a thread).
  uint32_t Connect(uint32_t nServerId);
  uint32_t Disconnect();

  // The filter hook (null restores NoFilter); set from the main thread.
  static void SetFilter(FilterHook pHook);
  static int NoFilter(uint32_t nId, const uint8_t* pData, uint32_t nLen);
  // The receive callback of the network thread (and of tests).
  static int OnRecv(uint32_t nId, uint8_t* pData, uint32_t nLen);

  // Reader side, main thread. IsMsg also shows the "Message Queue Full" box once after
  // the network thread filled the ring.
  bool IsMsg();
  uint32_t GetMsgId() const { return m_Ring.GetId(); }
  // The payload (null for events 109 and 110); valid until PopMsg.
  uint8_t* GetMsgData() const { return m_Ring.GetData(); }
  // The payload's length; 0 for 109, the reason for 110.
  uint32_t GetMsgLen() const { return m_Ring.GetLen(); }
  void PopMsg() { m_Ring.Pop(); }

  // Messages dropped because every ring slot was taken; any thread reads.
  uint32_t GetRingDropped() const { return m_nRingDropped.load(); }
  uint32_t GetCloseReason() const { return m_nCloseReason.load(); }
  void SetCloseReason(uint32_t nReason) { m_nCloseReason = nReason; }
  CThdNetwork* GetThread() { return m_pNwThd; }

  bool IsNotice() const { return m_Tables.IsNotice(); }
  // The next notice entry, 0 when none.
  uint32_t PopNotice() { return m_Tables.PopNotice(); }
  void ResetNotice() { m_Tables.Reset(); }
  CLobbyTables& GetTables() { return m_Tables; }

 protected:
  // Box "RequestError" with caption "Error" on the main window.
  void ShowRequestError() override;
  bool PeekMsg(uint32_t& nId, const uint8_t*& pData, uint32_t& nLen) const override;

 private:
  int Start(HWND hWnd, const CNetSettings* pSettings);
  void Receive(uint32_t nId, uint8_t* pData, uint32_t nLen);

  HWND m_hWnd;
  CLobbyTables m_Tables;
  CRecvRing m_Ring;
  CThdNetwork* m_pNwThd;
  std::atomic<uint32_t> m_nCloseReason;
  std::atomic<bool> m_bRingFull;
  std::atomic<uint32_t> m_nRingDropped;
  DWORD m_nMainThreadId;

  static std::atomic<CNetworkMgr*> s_pMgr;
  static std::atomic<FilterHook> s_pFilter;
};

#endif
