// CThdNetwork: the client's network thread ("Network"). It owns Winsock's start, the
// stream socket to the game server, the datagram socket to the list server and other
// clients, the packet buffers, both queues, the cipher and the protocol state, and
// answers through one receive callback. The main thread constructs it, Starts it (one
// step per resource), then calls Connect/Disconnect/Send (which only queue commands);
// Release (also the destructor's) ends the thread, waits for it and frees what Start made.
#ifndef Q7_NET_THDNETWORK_H
#define Q7_NET_THDNETWORK_H

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <vector>

#include "Adr.h"
#include "Encryption.h"
#include "Iocp.h"
#include "NetDispatch.h"
#include "NetErrorList.h"
#include "NetFixedQue.h"
#include "NetRequests.h"
#include "NetSettings.h"
#include "NetSocket.h"
#include "PacketTable.h"
#include "ServerList.h"
#include "Thread.h"
#include "WsaBuf.h"
#include "WsaOverlapped.h"

class CThdNetwork : public Kestal::CThread, public INetSender, private INetDelivery {
 public:
  // The receive callback: (id, data owned by the callee or null, length or close reason).
  typedef int (*RecvCallback)(uint32_t nId, uint8_t* pData, uint32_t nLen);

  struct SCmd {
    uint32_t s_nKind;   // ECmd
    uint32_t s_nValue;  // server id (connect), buffer index (send)
    uint32_t s_nSize;   // payload length (send)
  };
  enum ECmd { eCmdEnd = 0, eCmdConnect = 1, eCmdClose = 2, eCmdSend = 3 };
  typedef CNetFixedQue<SCmd> CCmdQue;
  typedef CNetFixedQue<uint32_t> CIdxQue;

  // Socket indices, also the completion keys of their operations.
  static const DWORD kSockStream = 0;
  static const DWORD kSockDgram = 1;
  // Completion key of the extra records of datagrams to peers.
  static const DWORD kKeyPeerSend = 2;
  // Result of the end command.
  static const DWORD kResultEnd = 9999;
  // The longest Disconnect waits for the close.
  static const DWORD kCloseWaitMs = 2000;
  // The longest one completion wait lasts while a reply is awaited, so the deadline is
  // read often enough from an injected clock.
  static const DWORD kDeadlinePollMs = 50;

  // The start-up steps in their order; each makes one resource, which Release frees (in
  // the reverse order) when the step has run.
  enum EStartStep {
    eStartWinsock,      // Winsock started
    eStartOwnAdr,       // the own datagram address (nothing held)
    eStartServers,      // svr.info read, list and login server picked
    eStartIdxQueue,     // the free-index queue's semaphore
    eStartBuffers,      // packet buffers and operation records, their indices queued
    eStartCmdQueue,     // the command queue's semaphore and event
    eStartIocp,         // the completion queue
    eStartCloseEvent,   // the event a reported close sets
    eStartDgramSocket,  // the datagram socket
    eStartBind,         // its bind (nothing more held)
    eStartCipher,       // the packet cipher
    eStartThread,       // the running thread
    eStartStepCount
  };

  // nMajor.nMinor: the Winsock version asked for (the manager passes 2, 2).
  CThdNetwork(int nMajor, int nMinor);
  ~CThdNetwork() override;

  // Reads the settings from the registry, then as StartWith. 0, 4001 settings (nothing
  // else is done), or the results of StartWith.
  DWORD Start() override;
  // Releases what an earlier start made, then runs the start-up steps with the given
  // settings (svr.info is read from their PATH) and starts the thread. 0; 4003 server
  // list, 4005 a server type missing, 4007 a step failed (see ErrNo), 4012 the datagram
  // socket could not be bound. On failure everything made so far is released.
  DWORD StartWith(const CNetSettings& settings);
  // Ends the thread (end command, then waits for it), then frees everything the start-up
  // steps made, in reverse order, and clears the protocol state. Idempotent; the
  // destructor calls it; a later Start works again. Owner's thread only.
  void Release();
  // Queues the end command; 0 or the queue's result.
  DWORD Stop() override;

  // 0 queued; 1 refused by the queue; 2 not a game server; 3 connected already;
  // 4 the thread does not run (ENetErr, group Connect).
  uint32_t Connect(uint32_t nServerId);
  // 0 closed (or the close still runs after the bounded wait); 3 not connected; 1 refused
  // (group Disconnect).
  uint32_t Disconnect();
  // Queues a payload: 0; 1 no free buffer; 2 queue refused or too long; 3 no thread
  // (group Send).
  uint32_t Send(const uint8_t* pPayload, uint32_t nLen);
  // Moves the staged update files into the updater folder; CDirectory::Move's result,
  // or 87 when either folder is not inside PATH.
  uint32_t MoveUpdateFiles();
  // The server record of an id, or null.
  const CServerInfo* FindServer(uint32_t nServerId) const { return m_Servers.FindServer(nServerId); }
  const CServerList& GetServers() const { return m_Servers; }

  void SetRecvCallback(RecvCallback pCallback) { m_pCallback = pCallback; }
  void SetCallbackActive(bool bActive) { m_Dispatch.m_bCallbackActive = bActive; }
  bool IsConnected() const { return m_Dispatch.m_bConnected.load(); }
  // False before Start and after the thread ended.
  bool IsRunning() const { return m_bRunning.load(); }
  // Idle packet buffers.
  DWORD GetFreeCount() { return m_IdxQue.Count(); }
  // Drops of arriving input, each counted once where it is logged; any thread reads;
  // zero again after Release.
  // Stream frames refused by the arrival checks or breaking the stream:
  uint32_t GetBadFrames() const { return m_nBadFrames.load(); }
  // Datagrams from the list server's address that were damaged or refused:
  uint32_t GetBadDatagrams() const { return m_nBadDatagrams.load(); }
  // Datagrams from any other address that were damaged or refused:
  uint32_t GetForeignDatagrams() const { return m_nForeignDatagrams.load(); }
  // Datagrams dropped as damaged or unwanted, from anywhere.
  uint32_t GetDroppedDatagrams() const { return m_nBadDatagrams.load() + m_nForeignDatagrams.load(); }
  const CNetSettings& GetSettings() const { return m_Settings; }
  const Kestal::CAdr& GetOwnAdr() const { return m_OwnAdr; }
  uint32_t GetLoginServerId() const { return m_nLoginServerId; }
  // The protocol state (peers, identity, counters); the network thread writes it, so
  // read it only while the thread does not run or from its own callbacks.
  const CNetDispatch& GetDispatch() const { return m_Dispatch; }
  // The user's name in the identity the thread sends (after a nickname change); any thread.
  void SetOwnName(const char* pName) { m_Dispatch.SetOwnName(pName); }

  // What start-up has made and Release has not yet freed: bit n for step n.
  uint32_t GetHeld() const { return m_nHeld; }
  // The failure line of the last start that failed (empty after a start that worked).
  const char* GetStartFailLine() const { return m_szStartFail; }
  // Test seam: step eStep fails as if its system call had returned nErr (the buffer
  // step at its last buffer); eStartStepCount (or nErr 0) injects nothing.
  void SetStartFault(uint32_t nStep, DWORD nErr) {
    m_nFaultStep = nStep;
    m_nFaultErr = nErr;
  }

  // INetSender.
  uint32_t SendPayload(const uint8_t* pPayload, uint32_t nLen) override { return Send(pPayload, nLen); }
  SPeerInfo GetIdentity() override { return m_Dispatch.GetIdentity(); }

 protected:
  DWORD Main() override;

 private:
  // The steps in EStartStep order.
  typedef DWORD (CThdNetwork::*StartStepFn)();
  static const StartStepFn s_apStartSteps[eStartStepCount];

  // The steps of StartWith, one resource each: 0 or the start result (ErrNo holds the trail).
  DWORD OpenWinsock();
  DWORD ReadOwnAdr();
  DWORD ReadServers();
  DWORD OpenIdxQueue();
  DWORD MakeBuffers();
  DWORD OpenCmdQueue();
  DWORD OpenIocp();
  DWORD MakeCloseEvent();
  DWORD OpenDgramSocket();
  DWORD BindDgramSocket();
  DWORD OpenCipher();
  DWORD StartThread();
  // The injected failure of a step's system call, or 0.
  DWORD Injected(EStartStep eStep) const { return eStep == m_nFaultStep ? m_nFaultErr : 0; }
  // Records the failure line of a start (and sends it to the debug log); pName names a
  // number of the client's own list, null a system code.
  void StartFail(Kestal::EFailKind eKind, const char* pCall, uint32_t nErr, const char* pName = 0);
  // The same for a number of the client's own list, named within its group.
  void StartFailNet(Kestal::EFailKind eKind, const char* pCall, ENetErrGroup eGroup, uint32_t nErr);
  void StopThread();
  void FreeBuffers();
  // Takes what is left in the process-wide completion queue and gives its buffers back;
  // a record of no attach is left alone. Main's end and Release, never both at once.
  void DrainCompletions();

  void Deliver(uint32_t nId, uint8_t* pData, uint32_t nLen) override;
  uint32_t PostSend(const uint8_t* pPayload, uint32_t nLen);
  DWORD RunCmd();
  DWORD ConnectServer(uint32_t nServerId);
  DWORD SendCmd(uint32_t nIdx, uint32_t nSize);
  DWORD SendBuf(uint32_t nIdx, uint32_t nRoute, const char* pTarget);
  DWORD PostRecv(uint32_t nIdx, DWORD nSock);
  // nRefused counts the whole frames that the arrival checks refused.
  DWORD OnRecvDone(uint32_t nIdx, DWORD nBytes, ERecvFrom eFrom, const SNetAdr* pFrom, uint32_t& nRefused);
  void OnDatagram(uint32_t nIdx, DWORD nBytes);
  void OnCutDatagram();
  void OnStreamRecv(uint32_t nIdx, DWORD nErr, DWORD nBytes, bool& bEnd);
  void BreakStream(DWORD nResult);
  void OnPeerSendDone(Kestal::CWsaOverlapped* pRcd);
  void DropRef(uint32_t nIdx);
  void ReleaseBuf(uint32_t nIdx);
  Kestal::CWsaOverlapped* TakePeerRcd(uint32_t nIdx);
  bool IsListServer(const Kestal::CAdr& from) const;
  void CloseStream();
  // One failure line in the library's form to the debug log; pName names a number of the
  // client's own lists, null a system code.
  static void LogFail(Kestal::EFailKind eKind, const char* pWhere, const char* pCall, uint32_t nErr,
                      const char* pName = 0);

  CNetSettings m_Settings;
  CServerList m_Servers;
  Kestal::CAdr m_OwnAdr;
  Kestal::CAdr m_ListAdr;
  uint32_t m_nLoginServerId;
  std::atomic<uint32_t> m_nGameServerId;
  CCmdQue m_CmdQue;
  Kestal::CEncryption m_Cipher;
  int m_nWsMajor;
  int m_nWsMinor;
  Kestal::CWinSock m_WinSock;
  Kestal::CIocpEx m_Iocp;
  CNetSocket m_aSocket[2];
  std::vector<Kestal::CWsaBufPacket*> m_vBuf;
  std::vector<Kestal::CWsaOverlapped*> m_vRcd;
  std::vector<uint32_t> m_vRefs;              // network thread
  std::vector<Kestal::CWsaOverlapped*> m_vPeerRcd;
  std::vector<Kestal::CWsaOverlapped*> m_vPeerIdle;
  CIdxQue m_IdxQue;
  CPacketTable m_Table;
  CNetDispatch m_Dispatch;
  RecvCallback m_pCallback;
  Kestal::CAdr m_RecvFrom;
  uint32_t m_nStreamIdx;                      // buffer of the stream receive, or -1
  HANDLE m_hClosed;                           // set when a close has been reported
  std::atomic<bool> m_bRunning;
  std::atomic<bool> m_bQuit;                  // Release asks Main to end
  std::atomic<uint32_t> m_nBadFrames;         // written by the network thread only
  std::atomic<uint32_t> m_nBadDatagrams;
  std::atomic<uint32_t> m_nForeignDatagrams;
  uint32_t m_nHeld;                           // bit per EStartStep; owner's thread
  uint32_t m_nFaultStep;
  DWORD m_nFaultErr;
  char m_szStartFail[192];
};

#endif
