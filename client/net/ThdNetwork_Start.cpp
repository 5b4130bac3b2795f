// CThdNetwork's life: the start-up steps, one resource each, and Release, which frees
// what the steps made in the reverse order.
#include <cstring>
#include <new>
#include <string>

#include "AdrRecord.h"
#include "KestalSys.h"
#include "RegSettingSource.h"
#include "ThdNetwork.h"

namespace {

const WORD kFrameMajor = 9, kFrameMinor = 8;
// Index value for "no buffer": all bits set, the -1 that the header names for m_nStreamIdx.
// Release puts it back there.
const uint32_t kNoBuffer = 0xFFFFFFFFu;
const char* const kWhere = "CThdNetwork::StartWith";

// A uniform pick for the server choice (not the simulation's generator).
uint32_t Pick(uint32_t& nState, uint32_t nCount) {
  // The product wraps modulo 2^32, which unsigned arithmetic defines. The low eight bits are
  // shifted away because the low bits of such a generator repeat after very short cycles. The
  // result runs from 0 to nCount - 1, so nCount must not be 0; ReadServers rejects empty lists
  // before it calls this.
  nState = nState * 1664525u + 1013904223u;
  return (nState >> 8) % nCount;
}

// The mask of a step in m_nHeld: eStartBuffers is 4, so its bit is 0x10.
uint32_t Bit(uint32_t nStep) { return 1u << nStep; }

}  // namespace

// The order must match EStartStep exactly, because StartWith uses one index both to call the step
// and to mark its bit. A swapped pair would make Release free the wrong resource.
const CThdNetwork::StartStepFn CThdNetwork::s_apStartSteps[eStartStepCount] = {
    &CThdNetwork::OpenWinsock,    &CThdNetwork::ReadOwnAdr,      &CThdNetwork::ReadServers,
    &CThdNetwork::OpenIdxQueue,   &CThdNetwork::MakeBuffers,     &CThdNetwork::OpenCmdQueue,
    &CThdNetwork::OpenIocp,       &CThdNetwork::MakeCloseEvent,  &CThdNetwork::OpenDgramSocket,
    &CThdNetwork::BindDgramSocket, &CThdNetwork::OpenCipher,     &CThdNetwork::StartThread,
};

// A registry failure returns before StartWith, so whatever an earlier start made stays held and
// running.
DWORD CThdNetwork::Start() {
  CNetSettings settings;
  const uint32_t nErr = ReadNetRegistry(settings);
  if (nErr != 0) {
    ErrNo() = nErr;
    return eNetStartSettings;
  }
  return StartWith(settings);
}

// Release leaves m_szStartFail alone, so the line that a failing step wrote is still readable
// after the clean-up here. It is emptied only when the next start begins.
DWORD CThdNetwork::StartWith(const CNetSettings& settings) {
  Release();
  m_szStartFail[0] = 0;
  m_Settings = settings;
  for (uint32_t i = 0; i < eStartStepCount; ++i) {
    const DWORD nResult = (this->*s_apStartSteps[i])();
    if (nResult != 0) {
      Release();
      return nResult;
    }
    // Reached only when the step returned 0. A step that fails must therefore undo its own work,
    // or set its bit itself before it returns, as OpenWinsock, ReadServers and MakeBuffers do.
    m_nHeld |= Bit(i);
  }
  return eNetOk;
}

void CThdNetwork::StartFail(Kestal::EFailKind eKind, const char* pCall, uint32_t nErr, const char* pName) {
  Kestal::FormatFailNamed(m_szStartFail, sizeof(m_szStartFail), eKind, kWhere, pCall, pName, nErr);
  // The line break is only for the debug log; the stored line stays without it.
  std::string strLine = std::string(m_szStartFail) + "\n";
  OutputDebugStringA(strLine.c_str());
}

void CThdNetwork::StartFailNet(Kestal::EFailKind eKind, const char* pCall, ENetErrGroup eGroup, uint32_t nErr) {
  StartFail(eKind, pCall, nErr, NetErrors::Name(eGroup, nErr));
}

DWORD CThdNetwork::OpenWinsock() {
  DWORD nErr = Injected(eStartWinsock);
  // A granted version other than the one asked for still started Winsock; it is marked
  // held either way so that Release stops it (CWinSock::Close knows whether it started).
  if (nErr == 0) nErr = m_WinSock.Open(m_nWsMajor, m_nWsMinor);
  m_nHeld |= Bit(eStartWinsock);
  if (nErr == 0) return eNetOk;
  // The cause goes in first and the step's number is added after it; the later steps keep this
  // order.
  ErrNo() = nErr;
  ErrNo() += eNetStepWinsock;
  StartFail(Kestal::eFailEnv, "WSAStartup", nErr);
  return eNetStartStep;
}

DWORD CThdNetwork::ReadOwnAdr() {
  SetCurrentDirectoryA(m_Settings.m_szPath);
  Kestal::CAdrList list;
  DWORD nErr = Injected(eStartOwnAdr);
  if (nErr == 0) nErr = list.GetList(1, 2);
  // An empty list is a failure even without an error code, because the first entry is dereferenced
  // below. The two cases get different step numbers.
  if (nErr != 0 || list.Begin() == list.End()) {
    ErrNo() = nErr;
    ErrNo() += nErr != 0 ? eNetStepAdrList : eNetStepAdrEmpty;
    if (nErr != 0)
      StartFail(Kestal::eFailEnv, "CAdrList::GetList", nErr);
    else
      StartFailNet(Kestal::eFailEnv, "CAdrList::GetList", eNetGrpStartStep, eNetStepAdrEmpty);
    return eNetStartStep;
  }
  m_OwnAdr = *list.Begin();
  m_OwnAdr.SetEx(2, 2, 17);
  // Socket addresses hold the port in network byte order: 5000 is 0x1388 and is stored as the
  // bytes 13 88.
  m_OwnAdr.SetPortA(htons(m_Settings.m_nPort));
  m_Dispatch.SetOwnAdr(AdrRecord::ToRecord(m_OwnAdr));
  m_Dispatch.SetReplyTimeout(m_Settings.m_nReplyTimeout);
  return eNetOk;
}

DWORD CThdNetwork::ReadServers() {
  m_nHeld |= Bit(eStartServers);  // the list holds what it read even when a line failed
  const std::string strList = std::string(m_Settings.m_szPath) + "\\svr.info";
  DWORD nErr = Injected(eStartServers);
  if (nErr == 0) nErr = m_Servers.ReadServerList(strList.c_str(), m_Settings.m_nPort);
  if (nErr != 0) {
    ErrNo() = nErr;
    StartFailNet(Kestal::eFailInput, "CServerList::ReadServerList", eNetGrpStart, eNetStartServerList);
    return eNetStartServerList;
  }
  const uint32_t nLoginType = (m_Settings.m_nOption & CNetSettings::kOptNameExecute) ? SERVER_LOGIN2 : SERVER_LOGIN1;
  // These point at records inside m_Servers, so the list must not change until both picks are
  // done.
  std::vector<const CServerInfo*> vList, vLogin;
  uint32_t nGame = 0;
  for (const CServerInfo& info : m_Servers.GetList()) {
    if (info.m_nType == SERVER_LIST) vList.push_back(&info);
    if (info.m_nType == nLoginType) vLogin.push_back(&info);
    if (info.m_nType == SERVER_GAME) ++nGame;
  }
  // At least one server of each kind is needed. The two empty checks also keep Pick from dividing
  // by zero.
  if (vList.empty() || vLogin.empty() || nGame == 0) {
    StartFailNet(Kestal::eFailInput, "server types", eNetGrpStart, eNetStartServerTypes);
    return eNetStartServerTypes;
  }
  // One state serves both picks. Pick advances it by reference, so the login pick continues from
  // where the list pick left it.
  uint32_t nSeed = Kestal::Sys::TickCount();
  SNetAdr listAdr = vList[Pick(nSeed, static_cast<uint32_t>(vList.size()))]->m_Adr;
  // The picked record is a copy, so the list keeps its own values. For Winsock, type 2 is
  // SOCK_DGRAM and protocol 17 is UDP.
  listAdr.s_nType = 2;
  listAdr.s_nProtocol = 17;
  m_ListAdr = AdrRecord::ToAdr(listAdr);
  m_nLoginServerId = vLogin[Pick(nSeed, static_cast<uint32_t>(vLogin.size()))]->m_nId;
  return eNetOk;
}

DWORD CThdNetwork::OpenIdxQueue() {
  DWORD nErr = Injected(eStartIdxQueue);
  if (nErr == 0) nErr = m_IdxQue.Open();
  if (nErr == 0) return eNetOk;
  // Closed here because the step's bit is not set on failure, so Release would pass it by. The
  // command queue, completion queue, datagram socket and cipher steps do the same.
  m_IdxQue.Close();
  ErrNo() = nErr;
  ErrNo() += eNetStepIdxQueue;
  StartFail(Kestal::eFailEnv, "CreateSemaphoreA", nErr);
  return eNetStartStep;
}

DWORD CThdNetwork::MakeBuffers() {
  // Marked held from the first buffer on: a failure part-way leaves buffers to free.
  m_nHeld |= Bit(eStartBuffers);
  const uint32_t nCount = m_Settings.m_nBufferCount;
  for (uint32_t i = 0; i < nCount; ++i) {
    Kestal::CWsaBufPacket* pBuf = new (std::nothrow) Kestal::CWsaBufPacket(kFrameMajor, kFrameMinor);
    if (pBuf == 0) {
      ErrNo() += eNetStepBufCreate;
      StartFailNet(Kestal::eFailEnv, "new CWsaBufPacket", eNetGrpStartStep, eNetStepBufCreate);
      return eNetStartStep;
    }
    // The injected error waits for the last buffer: with four buffers it strikes at i = 3, when
    // three complete sets already exist for Release to free.
    DWORD nErr = i + 1 == nCount ? Injected(eStartBuffers) : 0;
    if (nErr == 0) nErr = pBuf->Open(kMaxPayload, 1);
    if (nErr != 0) {
      // Not yet in m_vBuf, so FreeBuffers would not find it. Once pushed, the vector owns it and
      // later failures just return.
      delete pBuf;
      ErrNo() = nErr;
      ErrNo() += eNetStepBufOpen;
      StartFail(Kestal::eFailEnv, "CWsaBufPacket::Open", nErr);
      return eNetStartStep;
    }
    m_vBuf.push_back(pBuf);
    Kestal::CWsaOverlapped* pRcd = new (std::nothrow) Kestal::CWsaOverlapped(i, Kestal::CWsaOverlapped::eTypeRcv);
    if (pRcd == 0) {
      ErrNo() += eNetStepRcdCreate;
      StartFailNet(Kestal::eFailEnv, "new CWsaOverlapped", eNetGrpStartStep, eNetStepRcdCreate);
      return eNetStartStep;
    }
    m_vRcd.push_back(pRcd);
    m_vRefs.push_back(0);
    // The index is queued last, when the buffer, record and reference count at position i all
    // exist.
    nErr = m_IdxQue.Push(i);
    if (nErr != 0) {
      ErrNo() = nErr;
      ErrNo() += eNetStepIdxQueue;
      StartFailNet(Kestal::eFailEnv, "CIdxQue::Push", eNetGrpStartStep, eNetStepIdxQueue);
      return eNetStartStep;
    }
  }
  ENetErr eMismatch = eNetOk;
  if (m_vBuf.size() != nCount) eMismatch = eNetStepBufCount;
  else if (m_vRcd.size() != nCount) eMismatch = eNetStepRcdCount;
  else if (m_IdxQue.Count() != nCount) eMismatch = eNetStepFreeCount;
  if (eMismatch == eNetOk) return eNetOk;
  ErrNo() += eMismatch;
  StartFailNet(Kestal::eFailEnv, "buffer count", eNetGrpStartStep, eMismatch);
  return eNetStartStep;
}

DWORD CThdNetwork::OpenCmdQueue() {
  DWORD nErr = Injected(eStartCmdQueue);
  if (nErr == 0) nErr = m_CmdQue.Open();
  if (nErr == 0) return eNetOk;
  m_CmdQue.Close();
  ErrNo() = nErr;
  ErrNo() += eNetStepCmdQueue;
  StartFail(Kestal::eFailEnv, "CCmdQue::Open", nErr);
  return eNetStartStep;
}

DWORD CThdNetwork::OpenIocp() {
  DWORD nErr = Injected(eStartIocp);
  // Takes the command queue's event, so that queue has to be open already.
  if (nErr == 0) nErr = m_Iocp.Open(m_CmdQue.Event());
  if (nErr == 0) return eNetOk;
  m_Iocp.Close();
  ErrNo() = nErr;
  ErrNo() += eNetStepIocp;
  StartFail(Kestal::eFailEnv, "CIocpEx::Open", nErr);
  return eNetStartStep;
}

DWORD CThdNetwork::MakeCloseEvent() {
  DWORD nErr = Injected(eStartCloseEvent);
  if (nErr == 0) {
    // Manual reset and initially unset: once set it stays set until reset, so a wait that begins
    // after the close still returns at once.
    m_hClosed = CreateEventA(0, TRUE, FALSE, 0);
    if (m_hClosed == 0) nErr = GetLastError();
  }
  if (nErr == 0) return eNetOk;
  ErrNo() = nErr;
  ErrNo() += eNetStepCloseEvent;
  StartFail(Kestal::eFailEnv, "CreateEventA", nErr);
  return eNetStartStep;
}

DWORD CThdNetwork::OpenDgramSocket() {
  DWORD nErr = Injected(eStartDgramSocket);
  if (nErr == 0) nErr = m_aSocket[kSockDgram].Open(m_OwnAdr, 1, Kestal::CIocpEx::CmpRtn, Kestal::CIocpEx::CmpRtn);
  if (nErr == 0) return eNetOk;
  m_aSocket[kSockDgram].Close(0, 0, 0);
  ErrNo() = nErr;
  ErrNo() += eNetStepDgramSocket;
  StartFail(Kestal::eFailEnv, "WSASocket", nErr);
  return eNetStartStep;
}

DWORD CThdNetwork::BindDgramSocket() {
  // Bound to every local address on the port: a socket bound to one interface's address
  // is tied to that device by Wine and cannot reach servers on the loopback. Messages
  // still carry the own address above.
  Kestal::CAdr bindAdr(m_OwnAdr);
  sockaddr_in anyAdr;
  // Copying the whole address keeps the family and port; only the IP is replaced, and m_OwnAdr
  // stays as it was.
  std::memcpy(&anyAdr, static_cast<const sockaddr*>(m_OwnAdr), sizeof(anyAdr));
  anyAdr.sin_addr.s_addr = htonl(INADDR_ANY);
  bindAdr = reinterpret_cast<const sockaddr*>(&anyAdr);
  DWORD nErr = Injected(eStartBind);
  if (nErr == 0) nErr = m_aSocket[kSockDgram].ListenShared(bindAdr, 0x7FFFFFFF);
  if (nErr != 0) {
    ErrNo() = nErr;
    StartFail(Kestal::eFailEnv, "bind", nErr);
    return eNetStartBind;
  }
  m_aSocket[kSockDgram].DisableConnReset();
  return eNetOk;
}

DWORD CThdNetwork::OpenCipher() {
  DWORD nErr = Injected(eStartCipher);
  if (nErr == 0) nErr = m_Cipher.Open(m_Settings.m_aPacketKey, sizeof(m_Settings.m_aPacketKey));
  if (nErr == 0) return eNetOk;
  m_Cipher.Close();
  ErrNo() = nErr;
  ErrNo() += eNetStepCipherMark;
  ErrNo() += eNetStepCipher;
  StartFail(Kestal::eFailEnv, "CEncryption::Open", nErr);
  return eNetStartStep;
}

DWORD CThdNetwork::StartThread() {
  // Both flags are set before the thread exists. Set afterwards, they could overwrite what a
  // thread that ended quickly had already written.
  m_bQuit = false;
  m_bRunning = true;
  DWORD nErr = Injected(eStartThread);
  if (nErr == 0) nErr = Kestal::CThread::Start();
  if (nErr == 0) return eNetOk;
  m_bRunning = false;
  ErrNo() = nErr;
  ErrNo() += eNetStepThread;
  StartFail(Kestal::eFailEnv, "CThread::Start", nErr);
  return eNetStartStep;
}

void CThdNetwork::StopThread() {
  // Set before the push, so the thread finds it whichever way it is woken.
  m_bQuit = true;
  SCmd cmd = {eCmdEnd, 0, 0};
  // A full command queue still wakes the thread, which then sees the quit flag.
  if (m_CmdQue.Push(cmd) != 0 && m_CmdQue.Event() != 0) SetEvent(m_CmdQue.Event());
  // WAIT_IO_COMPLETION means that a completion routine ran on this thread during the wait, not
  // that the network thread ended, so the wait is repeated. Called from the network thread itself,
  // this would never return.
  while (Wait(INFINITE) == WAIT_IO_COMPLETION) {
  }
}

void CThdNetwork::FreeBuffers() {
  for (size_t i = 0; i < m_vBuf.size(); ++i) delete m_vBuf[i];
  for (size_t i = 0; i < m_vRcd.size(); ++i) delete m_vRcd[i];
  // m_vPeerIdle is only cleared below, since it does not own the records it lists.
  for (size_t i = 0; i < m_vPeerRcd.size(); ++i) delete m_vPeerRcd[i];
  m_vBuf.clear();
  m_vRcd.clear();
  m_vRefs.clear();
  m_vPeerRcd.clear();
  m_vPeerIdle.clear();
}

// Works from any partly finished start, since the bits tell what exists. The thread must end
// first, because it uses everything freed after it.
void CThdNetwork::Release() {
  if (m_nHeld & Bit(eStartThread)) StopThread();
  m_bRunning = false;
  // Main drains at its end; this takes what a Main that never got there (its first
  // receive failed, a fault the thread guard caught) left before the records go.
  if (m_nHeld & Bit(eStartIocp)) DrainCompletions();
  // No start-up step opens the stream socket, so no bit guards this call.
  CloseStream();
  if (m_nHeld & Bit(eStartCipher)) m_Cipher.Close();
  if (m_nHeld & Bit(eStartDgramSocket)) m_aSocket[kSockDgram].Close(0, 0, 0);
  // The handle itself tells whether the event exists, so no bit is tested.
  if (m_hClosed != 0) {
    CloseHandle(m_hClosed);
    m_hClosed = 0;
  }
  if (m_nHeld & Bit(eStartIocp)) m_Iocp.Close();
  if (m_nHeld & Bit(eStartCmdQueue)) m_CmdQue.Close();
  if (m_nHeld & Bit(eStartBuffers)) FreeBuffers();
  if (m_nHeld & Bit(eStartIdxQueue)) m_IdxQue.Close();
  if (m_nHeld & Bit(eStartServers)) m_Servers.Clear();
  // Comes last because both sockets need Winsock until they are closed.
  if (m_nHeld & Bit(eStartWinsock)) m_WinSock.Close();
  // With no bit left, a second Release skips the guarded steps.
  m_nHeld = 0;
  m_OwnAdr = Kestal::CAdr(2, 2);
  m_ListAdr = Kestal::CAdr(1, 2);
  m_nLoginServerId = 0;
  m_nGameServerId = 0;
  m_nStreamIdx = kNoBuffer;
  m_bQuit = false;
  m_nBadFrames = 0;
  m_nBadDatagrams = 0;
  m_nForeignDatagrams = 0;
  // The thread has ended, so nothing else writes this state. ReadOwnAdr sets the own address and
  // reply timeout again at the next start.
  m_Dispatch.Reset();
}
