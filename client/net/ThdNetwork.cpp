#include "ThdNetwork.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Directory.h"
#include "KestalSys.h"
#include "NetBytes.h"
#include "RecvCheck.h"
#include "RegSettingSource.h"
#include "UpdatePath.h"

namespace {

const WORD kFrameMajor = 9, kFrameMinor = 8;
const uint32_t kNoBuffer = 0xFFFFFFFFu;

Kestal::CAdr ToAdr(const SNetAdr& rec) {
  Kestal::CAdr adr(rec.s_nType == 1 ? 1 : 2, 2);
  adr.SetEx(2, rec.s_nType == 1 ? 1 : 2, rec.s_nType == 1 ? 6 : 17);
  adr = reinterpret_cast<const sockaddr*>(rec.s_aSockAddr);
  return adr;
}

SNetAdr ToRecord(const Kestal::CAdr& adr) {
  SNetAdr rec;
  std::memset(&rec, 0, sizeof(rec));
  rec.s_nFamily = adr.GetFamily();
  rec.s_nType = adr.GetType();
  rec.s_nProtocol = adr.GetProtocol();
  std::memcpy(rec.s_aSockAddr, static_cast<const sockaddr*>(adr), sizeof(rec.s_aSockAddr));
  return rec;
}

// A uniform pick for the server choice (not the simulation's generator).
uint32_t Pick(uint32_t& nState, uint32_t nCount) {
  nState = nState * 1664525u + 1013904223u;
  return (nState >> 8) % nCount;
}

}  // namespace

CThdNetwork::CThdNetwork(int nMajor, int nMinor)
    : Kestal::CThread("Network"),
      m_Settings(),
      m_Servers(),
      m_OwnAdr(2, 2),
      m_ListAdr(1, 2),
      m_nLoginServerId(0),
      m_nGameServerId(0),
      m_CmdQue(true),
      m_nWsMajor(nMajor),
      m_nWsMinor(nMinor),
      m_IdxQue(false),
      m_Table(),
      m_Dispatch(m_Table),
      m_pCallback(0),
      m_RecvFrom(2, 2),
      m_nStreamIdx(kNoBuffer),
      m_hClosed(0),
      m_bRunning(false),
      m_bStarted(false),
      m_nBadFrames(0),
      m_nBadDatagrams(0),
      m_nForeignDatagrams(0) {
  m_Dispatch.SetDelivery(this);
}

CThdNetwork::~CThdNetwork() {
  if (m_bStarted.load()) {
    if (m_bRunning.load()) {
      SCmd cmd = {eCmdEnd, 0, 0};
      m_CmdQue.Push(cmd);
    }
    Wait(INFINITE);
  }
  for (size_t i = 0; i < m_vBuf.size(); ++i) delete m_vBuf[i];
  for (size_t i = 0; i < m_vRcd.size(); ++i) delete m_vRcd[i];
  for (size_t i = 0; i < m_vPeerRcd.size(); ++i) delete m_vPeerRcd[i];
  m_aSocket[kSockStream].Close(0, 0, 0);
  m_aSocket[kSockDgram].Close(0, 0, 0);
  m_Iocp.Close();
  m_Cipher.Close();
  if (m_hClosed != 0) CloseHandle(m_hClosed);
  m_WinSock.Close();
}

void CThdNetwork::Log(const char* pFormat, ...) {
  char szLine[256];
  va_list args;
  va_start(args, pFormat);
  std::vsnprintf(szLine, sizeof(szLine) - 2, pFormat, args);
  va_end(args);
  std::strcat(szLine, "\n");
  OutputDebugStringA(szLine);
}

DWORD CThdNetwork::Start() {
  CNetSettings settings;
  const uint32_t nErr = ReadNetRegistry(settings);
  if (nErr != 0) {
    ErrNo() = nErr;
    return 4001;
  }
  return StartWith(settings);
}

DWORD CThdNetwork::StartWith(const CNetSettings& settings) {
  if (m_bStarted.load()) return 4007;
  DWORD nErr = m_WinSock.Open(m_nWsMajor, m_nWsMinor);
  if (nErr != 0) {
    ErrNo() = nErr;
    ErrNo() += 1;
    return 4007;
  }
  m_Settings = settings;
  SetCurrentDirectoryA(m_Settings.m_szPath);

  Kestal::CAdrList list;
  nErr = list.GetList(1, 2);
  if (nErr != 0 || list.Begin() == list.End()) {
    ErrNo() = nErr;
    ErrNo() += nErr != 0 ? 99 : 98;
    return 4007;
  }
  m_OwnAdr = *list.Begin();
  m_OwnAdr.SetEx(2, 2, 17);
  m_OwnAdr.SetPortA(htons(m_Settings.m_nPort));
  m_Dispatch.SetOwnAdr(ToRecord(m_OwnAdr));
  m_Dispatch.SetReplyTimeout(m_Settings.m_nReplyTimeout);

  std::string strList = std::string(m_Settings.m_szPath) + "\\svr.info";
  nErr = m_Servers.ReadServerList(strList.c_str(), m_Settings.m_nPort);
  if (nErr != 0) {
    ErrNo() = nErr;
    return 4003;
  }
  const uint32_t nLoginType = (m_Settings.m_nOption & CNetSettings::kOptNameExecute) ? SERVER_LOGIN2 : SERVER_LOGIN1;
  std::vector<const CServerInfo*> vList, vLogin;
  uint32_t nGame = 0;
  for (const CServerInfo& info : m_Servers.GetList()) {
    if (info.m_nType == SERVER_LIST) vList.push_back(&info);
    if (info.m_nType == nLoginType) vLogin.push_back(&info);
    if (info.m_nType == SERVER_GAME) ++nGame;
  }
  if (vList.empty() || vLogin.empty() || nGame == 0) return 4005;
  uint32_t nSeed = Kestal::Sys::TickCount();
  SNetAdr listAdr = vList[Pick(nSeed, static_cast<uint32_t>(vList.size()))]->m_Adr;
  listAdr.s_nType = 2;
  listAdr.s_nProtocol = 17;
  m_ListAdr = ToAdr(listAdr);
  m_nLoginServerId = vLogin[Pick(nSeed, static_cast<uint32_t>(vLogin.size()))]->m_nId;

  nErr = m_IdxQue.Open();
  if (nErr != 0) {
    ErrNo() = nErr;
    ErrNo() += 6;
    return 4007;
  }
  for (uint32_t i = 0; i < m_Settings.m_nBufferCount; ++i) {
    Kestal::CWsaBufPacket* pBuf = new Kestal::CWsaBufPacket(kFrameMajor, kFrameMinor);
    nErr = pBuf->Open(kMaxPayload, 1);
    if (nErr != 0) {
      delete pBuf;
      ErrNo() = nErr;
      ErrNo() += 4;
      return 4007;
    }
    m_vBuf.push_back(pBuf);
    m_vRcd.push_back(new Kestal::CWsaOverlapped(i, Kestal::CWsaOverlapped::eTypeRcv));
    m_vRefs.push_back(0);
    nErr = m_IdxQue.Push(i);
    if (nErr != 0) {
      ErrNo() = nErr;
      ErrNo() += 6;
      return 4007;
    }
  }
  if (m_IdxQue.Count() != m_Settings.m_nBufferCount) {
    ErrNo() += 9;
    return 4007;
  }
  nErr = m_CmdQue.Open();
  if (nErr != 0) {
    ErrNo() = nErr;
    ErrNo() += 10;
    return 4007;
  }
  nErr = m_Iocp.Open(m_CmdQue.Event());
  if (nErr != 0) {
    ErrNo() = nErr;
    ErrNo() += 11;
    return 4007;
  }
  m_hClosed = CreateEventA(0, TRUE, FALSE, 0);
  nErr = m_aSocket[kSockDgram].Open(m_OwnAdr, 1, Kestal::CIocpEx::CmpRtn, Kestal::CIocpEx::CmpRtn);
  if (nErr != 0) {
    ErrNo() = nErr;
    ErrNo() += 13;
    return 4007;
  }
  // Bound to every local address on the port: a socket bound to one interface's address
  // is tied to that device by Wine and cannot reach servers on the loopback. Messages
  // still carry the own address above.
  Kestal::CAdr bindAdr(m_OwnAdr);
  sockaddr_in anyAdr;
  std::memcpy(&anyAdr, static_cast<const sockaddr*>(m_OwnAdr), sizeof(anyAdr));
  anyAdr.sin_addr.s_addr = htonl(INADDR_ANY);
  bindAdr = reinterpret_cast<const sockaddr*>(&anyAdr);
  nErr = m_aSocket[kSockDgram].ListenShared(bindAdr, 0x7FFFFFFF);
  if (nErr != 0) {
    ErrNo() = nErr;
    return 4012;
  }
  m_aSocket[kSockDgram].DisableConnReset();
  nErr = m_Cipher.Open(m_Settings.m_aPacketKey, sizeof(m_Settings.m_aPacketKey));
  if (nErr != 0) {
    ErrNo() = nErr;
    ErrNo() += 2;
    ErrNo() += 14;
    return 4007;
  }
  m_bRunning = true;
  m_bStarted = true;
  nErr = Kestal::CThread::Start();
  if (nErr != 0) {
    m_bRunning = false;
    m_bStarted = false;
    ErrNo() = nErr;
    ErrNo() += 16;
    return 4007;
  }
  return 0;
}

DWORD CThdNetwork::Stop() {
  SCmd cmd = {eCmdEnd, 0, 0};
  return m_CmdQue.Push(cmd);
}

uint32_t CThdNetwork::Connect(uint32_t nServerId) {
  if (!m_bRunning.load()) return 4;
  if (m_Dispatch.m_bConnected.load()) return 3;
  const CServerInfo* pInfo = m_Servers.FindServer(nServerId);
  if (pInfo == 0 || pInfo->m_nType != SERVER_GAME) return 2;
  m_nGameServerId = nServerId;
  SCmd cmd = {eCmdConnect, nServerId, 0};
  if (m_CmdQue.Push(cmd) != 0) return 1;
  m_Dispatch.m_bCallbackActive = true;
  return 0;
}

uint32_t CThdNetwork::Disconnect() {
  if (!m_Dispatch.m_bConnected.load()) return 3;
  ResetEvent(m_hClosed);
  SCmd cmd = {eCmdClose, 0, 0};
  if (m_CmdQue.Push(cmd) != 0) return 1;
  m_Dispatch.m_bCallbackActive = false;
  // Waits for the thread to report the close, not longer than a blind pause would.
  WaitForSingleObject(m_hClosed, kCloseWaitMs);
  return 0;
}

uint32_t CThdNetwork::Send(const uint8_t* pPayload, uint32_t nLen) {
  if (!m_bRunning.load()) return 3;
  const uint32_t nResult = PostSend(pPayload, nLen);
  // A refused send is reported to the caller only: no buffer free for a moment does not
  // mean the connection is lost.
  if (nResult == 0) m_Dispatch.m_bCallbackActive = true;
  return nResult;
}

uint32_t CThdNetwork::PostSend(const uint8_t* pPayload, uint32_t nLen) {
  if (pPayload == 0 || nLen == 0 || nLen > kMaxPayload) return 2;
  uint32_t nIdx = 0;
  if (m_IdxQue.Pop(nIdx, 0) != 0) return 1;
  Kestal::CWsaBufPacket& buf = *m_vBuf[nIdx];
  buf.Reset(0);
  m_vRcd[nIdx]->SetType(Kestal::CWsaOverlapped::eTypeSnd);
  std::memcpy(buf.GetData(), pPayload, nLen);
  SCmd cmd = {eCmdSend, nIdx, nLen};
  if (m_CmdQue.Push(cmd) != 0) {
    m_IdxQue.Push(nIdx);
    return 2;
  }
  return 0;
}

uint32_t CThdNetwork::MoveUpdateFiles() {
  if (!UpdatePath::IsBelow(m_Settings.m_szPath, m_Settings.m_szDownloadUp) ||
      !UpdatePath::IsBelow(m_Settings.m_szPath, m_Settings.m_szUpdater))
    return 87;
  Kestal::CDirectory dir;
  return dir.Move(m_Settings.m_szDownloadUp, m_Settings.m_szUpdater, 0);
}

void CThdNetwork::Deliver(uint32_t nId, uint8_t* pData, uint32_t nLen) {
  if (m_pCallback == 0) {
    delete[] pData;
    return;
  }
  m_pCallback(nId, pData, nLen);
}

DWORD CThdNetwork::Main() {
  uint32_t nIdx = 0;
  bool bPosted = m_IdxQue.Pop(nIdx, 0) == 0;
  if (bPosted) {
    m_vBuf[nIdx]->Reset(1);
    bPosted = PostRecv(nIdx, kSockDgram) == 0;
    if (!bPosted) ReleaseBuf(nIdx);
  }
  if (!bPosted) {
    ErrNo() += 2;
    m_Dispatch.Notify(MSG_CLOSE_EVT, 0, CLOSE_FIRST_RECV);
    m_bRunning = false;
    return 1;
  }
  DWORD nExit = 0;
  for (bool bEnd = false; !bEnd;) {
    DWORD nWait = m_Dispatch.WaitMs(Kestal::Sys::TickCount());
    if (nWait != CReplyWait::kInfinite && nWait > kDeadlinePollMs) nWait = kDeadlinePollMs;
    DWORD nBytes = 0, nKey = 0;
    Kestal::CWsaOverlapped* pRcd = 0;
    const DWORD nResult = m_Iocp.Pop(nBytes, pRcd, nKey, nWait == CReplyWait::kInfinite ? INFINITE : nWait);
    // Every wake-up reads the clock: traffic cannot hold the deadline off.
    m_Dispatch.CheckDeadline(Kestal::Sys::TickCount());
    if (pRcd == 0) {
      if (nResult == 0 && nKey == Kestal::CIocpEx::_cKeyEvent) {
        const DWORD nCmd = RunCmd();
        if (nCmd == kResultEnd) {
          nExit = kResultEnd;
          bEnd = true;
        } else if (nCmd != 0) {
          ErrNo() = nCmd;
          Log("network: command failed with %lu", static_cast<unsigned long>(nCmd));
        }
      } else if (nResult != 0 && nResult != WAIT_TIMEOUT && nResult != 3) {
        Sleep(100);
      }
      continue;
    }
    if (nKey == kKeyPeerSend) {
      OnPeerSendDone(pRcd);
    } else if (pRcd->GetType() == Kestal::CWsaOverlapped::eTypeSnd) {
      DropRef(pRcd->GetIdx());
    } else if (nKey == kSockDgram) {
      if (nResult == 0 && nBytes > 0) OnDatagram(pRcd->GetIdx(), nBytes);
      if (nResult == WSAEMSGSIZE) OnCutDatagram();
      m_vBuf[pRcd->GetIdx()]->Reset(1);
      if (PostRecv(pRcd->GetIdx(), kSockDgram) != 0) Log("network: datagram receive not posted");
    } else {
      OnStreamRecv(pRcd->GetIdx(), nResult, nBytes, bEnd);
    }
  }
  CloseStream();
  m_aSocket[kSockDgram].Close(-1, 0, 0);
  DrainCompletions();
  m_bRunning = false;
  return nExit;
}

void CThdNetwork::DrainCompletions() {
  // The completion queue is process-wide: what this thread leaves in it would reach the
  // next network thread as records that no longer exist. Their buffers come back.
  for (;;) {
    DWORD nBytes = 0, nKey = 0;
    Kestal::CWsaOverlapped* pRcd = 0;
    m_Iocp.Pop(nBytes, pRcd, nKey, 0);
    if (pRcd == 0) return;
    if (nKey == kKeyPeerSend) OnPeerSendDone(pRcd);
    else if (pRcd->GetType() == Kestal::CWsaOverlapped::eTypeSnd) DropRef(pRcd->GetIdx());
    else ReleaseBuf(pRcd->GetIdx());
  }
}

void CThdNetwork::OnStreamRecv(uint32_t nIdx, DWORD nErr, DWORD nBytes, bool& bEnd) {
  // Bytes that arrive after a close command closed the socket end the connection too.
  if (nErr != 0 || nBytes == 0 || m_aSocket[kSockStream].GetSocket() == INVALID_SOCKET) {
    // The connection closed: by the server (still established here) or by our close.
    m_nStreamIdx = kNoBuffer;
    ReleaseBuf(nIdx);
    const bool bByServer = m_aSocket[kSockStream].IsEstablish() != 0;
    if (m_Dispatch.m_bConnected.load()) {
      ErrNo() = nErr;
      ErrNo() += 3;
      m_Dispatch.Notify(MSG_CLOSE_EVT, 0, CLOSE_CLOSED);
      m_Dispatch.m_bConnected = false;
    }
    CloseStream();
    SetEvent(m_hClosed);
    if (bByServer) bEnd = true;
    return;
  }
  uint32_t nRefused = 0;
  const DWORD nResult = OnRecvDone(nIdx, nBytes, RECV_FROM_STREAM, nRefused);
  // Counted before the close event, so whoever sees the event sees the count.
  m_nBadFrames += nRefused + (nResult != 0 ? 1 : 0);
  if (nResult == 0) nErr = PostRecv(nIdx, kSockStream);
  if (nResult != 0 || nErr != 0) {
    m_nStreamIdx = kNoBuffer;
    ReleaseBuf(nIdx);
    BreakStream(nResult != 0 ? nResult : nErr);
  }
}

void CThdNetwork::BreakStream(DWORD nResult) {
  ErrNo() = nResult;
  ErrNo() += 4;
  Log("network: stream broken (%lu)", static_cast<unsigned long>(nResult));
  m_Dispatch.Notify(MSG_CLOSE_EVT, 0, CLOSE_ERROR);
  // Cleared before the close, so a receive that the close aborts reports nothing more.
  m_Dispatch.m_bConnected = false;
  CloseStream();
  SetEvent(m_hClosed);
}

void CThdNetwork::CloseStream() {
  if (m_aSocket[kSockStream].GetSocket() != INVALID_SOCKET) m_aSocket[kSockStream].Close(-1, 0, 0);
}

DWORD CThdNetwork::OnRecvDone(uint32_t nIdx, DWORD nBytes, ERecvFrom eFrom, uint32_t& nRefused) {
  Kestal::CWsaBufPacket& buf = *m_vBuf[nIdx];
  buf.PlusLng(nBytes);
  const bool bStream = eFrom == RECV_FROM_STREAM;
  if (bStream && m_Dispatch.IsRaw()) {
    m_Dispatch.DispatchRaw(buf.GetRawData(), buf.CWsaBuf::GetDataLng());
    buf.Reset(1);
    return 0;
  }
  for (;;) {
    const int nFront = buf.IsInvalid();
    if (nFront == 0) return 0;
    if (nFront != -1) return 1;
    if (!buf.IsComplete()) return 0;
    const DWORD nLen = buf.GetDataLng();
    uint8_t* p = buf.GetData();
    if (nLen < kPayloadHead) return 1;
    if (m_Cipher.Decrypt(p, nLen) != 0) return 9;
    if (NetBytes::GetU32(p, 4) != kPayloadCheck) return 10;
    const uint32_t nVerdict = RecvCheck::CheckArriving(m_Table, p, nLen, eFrom);
    const bool bWasRaw = m_Dispatch.IsRaw();
    if (nVerdict == RECV_OK) {
      m_Dispatch.Dispatch(p, nLen, eFrom);
    } else {
      ++nRefused;
      Log("network: message %u of %lu bytes dropped (%u)", p[0], static_cast<unsigned long>(nLen), nVerdict);
    }
    const DWORD nLeft = buf.Remove(1, nLen);
    if (bStream && !bWasRaw && m_Dispatch.IsRaw()) {
      if (nLeft > 0) m_Dispatch.DispatchRaw(buf.GetRawData(), nLeft);
      buf.Reset(1);
      return 0;
    }
    if (nLeft == 0) return 0;
  }
}

bool CThdNetwork::IsListServer(const Kestal::CAdr& from) const {
  const sockaddr_in* a = reinterpret_cast<const sockaddr_in*>(static_cast<const sockaddr*>(from));
  const sockaddr_in* b = reinterpret_cast<const sockaddr_in*>(static_cast<const sockaddr*>(m_ListAdr));
  return a->sin_family == b->sin_family && a->sin_port == b->sin_port && a->sin_addr.s_addr == b->sin_addr.s_addr;
}

void CThdNetwork::OnDatagram(uint32_t nIdx, DWORD nBytes) {
  // One datagram carries whole frames; whatever is left over is not joined to the next.
  const bool bList = IsListServer(m_RecvFrom);
  uint32_t nRefused = 0;
  const DWORD nResult = OnRecvDone(nIdx, nBytes, bList ? RECV_FROM_LIST : RECV_FROM_PEER, nRefused);
  const bool bDamaged = nResult != 0 || m_vBuf[nIdx]->CWsaBuf::GetDataLng() != 0;
  // A datagram counts once, however many of its frames were dropped.
  if (bDamaged || nRefused != 0) ++(bList ? m_nBadDatagrams : m_nForeignDatagrams);
  if (bDamaged) {
    char szFrom[32] = "?";
    m_RecvFrom.GetDotIp(szFrom, sizeof(szFrom));
    Log("network: damaged datagram from %s dropped (%lu)", szFrom, static_cast<unsigned long>(nResult));
  }
}

void CThdNetwork::OnCutDatagram() {
  // Longer than the buffer, so longer than any frame: the receive kept only its head.
  ++(IsListServer(m_RecvFrom) ? m_nBadDatagrams : m_nForeignDatagrams);
  Log("network: datagram longer than a buffer dropped");
}

DWORD CThdNetwork::PostRecv(uint32_t nIdx, DWORD nSock) {
  Kestal::CWsaOverlapped& rcd = *m_vRcd[nIdx];
  rcd.SetType(Kestal::CWsaOverlapped::eTypeRcv);
  rcd.SetCntRef(1);
  DWORD nErr = m_Iocp.Attach(rcd, nSock);
  if (nErr != 0) return nErr;
  for (;;) {
    nErr = m_aSocket[nSock].Rcv(*m_vBuf[nIdx], &rcd, nSock == kSockDgram ? &m_RecvFrom : 0);
    if (nSock != kSockDgram || nErr != WSAECONNRESET) break;
  }
  if (nErr != 0) ErrNo() = nErr;
  if (nSock == kSockStream && nErr == 0) m_nStreamIdx = nIdx;
  return nErr;
}

DWORD CThdNetwork::RunCmd() {
  SCmd cmd = {4, 0, 0};
  m_CmdQue.Pop(cmd, 0);
  switch (cmd.s_nKind) {
    case eCmdEnd: return kResultEnd;
    case eCmdConnect: {
      // A second connect queued before the first ran must not touch the live connection.
      if (m_aSocket[kSockStream].GetSocket() != INVALID_SOCKET) return 0;
      const DWORD nErr = ConnectServer(cmd.s_nValue);
      if (nErr == 0) {
        m_Dispatch.m_bConnected = true;
        m_Dispatch.Notify(MSG_CONNECT_EVT, 0, 0);
        return 0;
      }
      ErrNo() += nErr;
      m_Dispatch.m_bConnected = false;
      m_Dispatch.Notify(MSG_CLOSE_EVT, 0, CLOSE_ERROR);
      return nErr;
    }
    case eCmdClose:
      // The aborted receive of the closed socket reports the close (event 110, reason 3).
      if (m_aSocket[kSockStream].IsEstablish()) m_aSocket[kSockStream].Close(-1, 0, 0);
      return 0;
    case eCmdSend: return SendCmd(cmd.s_nValue, cmd.s_nSize);
    default: return 9;
  }
}

DWORD CThdNetwork::ConnectServer(uint32_t nServerId) {
  const CServerInfo* pInfo = m_Servers.FindServer(nServerId);
  if (pInfo == 0) return 1;
  const Kestal::CAdr adr = ToAdr(pInfo->m_Adr);
  CNetSocket& sock = m_aSocket[kSockStream];
  DWORD nErr = sock.Open(adr, 1, Kestal::CIocpEx::CmpRtn, Kestal::CIocpEx::CmpRtn);
  if (nErr != 0) {
    ErrNo() = nErr;
    return 1;
  }
  nErr = sock.Connect(adr);
  if (nErr != 0) {
    ErrNo() = nErr;
    sock.Close(-1, 0, 0);
    return 2;
  }
  uint32_t nIdx = 0;
  if (m_IdxQue.Pop(nIdx, 0) != 0) {
    sock.Close(-1, 0, 0);
    return 4;
  }
  m_vBuf[nIdx]->Reset(1);
  if (PostRecv(nIdx, kSockStream) != 0) {
    ReleaseBuf(nIdx);
    sock.Close(-1, 0, 0);
    return 5;
  }
  return 0;
}

DWORD CThdNetwork::SendCmd(uint32_t nIdx, uint32_t nSize) {
  if (nIdx >= m_vBuf.size()) return 9;
  Kestal::CWsaBufPacket& buf = *m_vBuf[nIdx];
  uint8_t* p = buf.GetData();
  uint32_t nRoute = 0;
  char szTarget[13];
  DWORD nErr = m_Dispatch.StampSend(p, nSize, Kestal::Sys::TickCount(), nRoute, szTarget);
  if (nErr == 0 && m_Cipher.Encrypt(p, nSize) != 0) nErr = 4;
  if (nErr == 0 && buf.SetHeader(nSize, INVALID_HANDLE_VALUE) != 0) nErr = 2;
  if (nErr != 0) {
    ReleaseBuf(nIdx);
    return nErr;
  }
  return SendBuf(nIdx, nRoute, szTarget);
}

DWORD CThdNetwork::SendBuf(uint32_t nIdx, uint32_t nRoute, const char* pTarget) {
  Kestal::CWsaBufPacket& buf = *m_vBuf[nIdx];
  Kestal::CWsaOverlapped& rcd = *m_vRcd[nIdx];
  if (nRoute == ROUTE_STREAM || nRoute == ROUTE_LIST) {
    const DWORD nSock = nRoute == ROUTE_STREAM ? kSockStream : kSockDgram;
    if (nSock == kSockStream && !m_aSocket[kSockStream].IsEstablish()) {
      ReleaseBuf(nIdx);
      return 4010;
    }
    rcd.SetType(Kestal::CWsaOverlapped::eTypeSnd);
    rcd.SetCntRef(1);
    m_vRefs[nIdx] = 1;
    if (m_Iocp.Attach(rcd, nSock) != 0 ||
        m_aSocket[nSock].Snd(buf, &rcd, nSock == kSockDgram ? &m_ListAdr : 0) != 0) {
      ReleaseBuf(nIdx);
      if (nSock == kSockStream) BreakStream(4010);
      return 4010;
    }
    return 0;
  }
  std::vector<SNetAdr> vTargets;
  m_Dispatch.CollectTargets(nRoute, pTarget, vTargets);
  if (vTargets.empty()) {
    ReleaseBuf(nIdx);
    return 0;
  }
  // One record per datagram: a record follows exactly one pending operation.
  m_vRefs[nIdx] = static_cast<uint32_t>(vTargets.size());
  for (const SNetAdr& target : vTargets) {
    Kestal::CWsaOverlapped* pPeerRcd = TakePeerRcd(nIdx);
    Kestal::CAdr to = ToAdr(target);
    if (pPeerRcd == 0 || m_aSocket[kSockDgram].Snd(buf, pPeerRcd, &to) != 0) {
      if (pPeerRcd != 0) m_vPeerIdle.push_back(pPeerRcd);
      DropRef(nIdx);
    }
  }
  return 0;
}

Kestal::CWsaOverlapped* CThdNetwork::TakePeerRcd(uint32_t nIdx) {
  Kestal::CWsaOverlapped* pRcd = 0;
  if (!m_vPeerIdle.empty()) {
    pRcd = m_vPeerIdle.back();
    m_vPeerIdle.pop_back();
  } else {
    pRcd = new Kestal::CWsaOverlapped(nIdx, Kestal::CWsaOverlapped::eTypeSnd);
    m_vPeerRcd.push_back(pRcd);
    if (m_Iocp.Attach(*pRcd, kKeyPeerSend) != 0) return 0;
  }
  pRcd->SetIdx(nIdx);
  pRcd->SetType(Kestal::CWsaOverlapped::eTypeSnd);
  pRcd->SetCntRef(1);
  return pRcd;
}

void CThdNetwork::OnPeerSendDone(Kestal::CWsaOverlapped* pRcd) {
  m_vPeerIdle.push_back(pRcd);
  DropRef(pRcd->GetIdx());
}

void CThdNetwork::DropRef(uint32_t nIdx) {
  if (nIdx >= m_vRefs.size() || m_vRefs[nIdx] == 0) return;
  if (--m_vRefs[nIdx] == 0) ReleaseBuf(nIdx);
}

void CThdNetwork::ReleaseBuf(uint32_t nIdx) {
  m_vRefs[nIdx] = 0;
  m_vBuf[nIdx]->Reset(0);
  if (m_IdxQue.Push(nIdx) != 0) Log("network: buffer %u could not be returned", nIdx);
}
