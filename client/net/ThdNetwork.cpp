#include "ThdNetwork.h"

#include <cstring>
#include <string>

#include "AdrRecord.h"
#include "Directory.h"
#include "KestalSys.h"
#include "PacketFrame.h"
#include "SecureWipe.h"
#include "UpdatePath.h"

namespace {

const uint32_t kNoBuffer = 0xFFFFFFFFu;
// A key no record of this thread carries: Pop leaves it for a record it cannot place.
const DWORD kKeyNone = 0xFFFFFFFEu;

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
      m_bQuit(false),
      m_nBadFrames(0),
      m_nBadDatagrams(0),
      m_nForeignDatagrams(0),
      m_nHeld(0),
      m_nFaultStep(eStartStepCount),
      m_nFaultErr(0) {
  m_szStartFail[0] = 0;
  m_Dispatch.SetDelivery(this);
}

CThdNetwork::~CThdNetwork() { Release(); }

void CThdNetwork::LogFail(Kestal::EFailKind eKind, const char* pWhere, const char* pCall, uint32_t nErr,
                          const char* pName) {
  char szLine[192];
  Kestal::FormatFailNamed(szLine, sizeof(szLine) - 1, eKind, pWhere, pCall, pName, nErr);
  std::strcat(szLine, "\n");
  OutputDebugStringA(szLine);
}

DWORD CThdNetwork::Stop() {
  SCmd cmd = {eCmdEnd, 0, 0};
  return m_CmdQue.Push(cmd);
}

uint32_t CThdNetwork::Connect(uint32_t nServerId) {
  if (!m_bRunning.load()) return eNetConnectNoThread;
  if (m_Dispatch.m_bConnected.load()) return eNetConnectAlready;
  const CServerInfo* pInfo = m_Servers.FindServer(nServerId);
  if (pInfo == 0 || pInfo->m_nType != SERVER_GAME) return eNetConnectNotGame;
  m_nGameServerId = nServerId;
  SCmd cmd = {eCmdConnect, nServerId, 0};
  if (m_CmdQue.Push(cmd) != 0) return eNetConnectRefused;
  m_Dispatch.m_bCallbackActive = true;
  return eNetOk;
}

uint32_t CThdNetwork::Disconnect() {
  if (!m_Dispatch.m_bConnected.load()) return eNetDisconnectIdle;
  ResetEvent(m_hClosed);
  SCmd cmd = {eCmdClose, 0, 0};
  if (m_CmdQue.Push(cmd) != 0) return eNetDisconnectRefused;
  m_Dispatch.m_bCallbackActive = false;
  // Waits for the thread to report the close, not longer than a blind pause would.
  WaitForSingleObject(m_hClosed, kCloseWaitMs);
  return eNetOk;
}

uint32_t CThdNetwork::Send(const uint8_t* pPayload, uint32_t nLen) {
  if (!m_bRunning.load()) return eNetSendNoThread;
  const uint32_t nResult = PostSend(pPayload, nLen);
  // A refused send is reported to the caller only: no buffer free for a moment does not
  // mean the connection is lost.
  if (nResult == eNetOk) m_Dispatch.m_bCallbackActive = true;
  return nResult;
}

uint32_t CThdNetwork::PostSend(const uint8_t* pPayload, uint32_t nLen) {
  if (pPayload == 0 || nLen == 0 || nLen > kMaxPayload) return eNetSendRefused;
  uint32_t nIdx = 0;
  if (m_IdxQue.Pop(nIdx, 0) != 0) return eNetSendNoBuffer;
  Kestal::CWsaBufPacket& buf = *m_vBuf[nIdx];
  buf.Reset(0);
  m_vRcd[nIdx]->SetType(Kestal::CWsaOverlapped::eTypeSnd);
  std::memcpy(buf.GetData(), pPayload, nLen);
  SCmd cmd = {eCmdSend, nIdx, nLen};
  if (m_CmdQue.Push(cmd) != 0) {
    m_IdxQue.Push(nIdx);
    return eNetSendRefused;
  }
  return eNetOk;
}

uint32_t CThdNetwork::MoveUpdateFiles() {
  if (!UpdatePath::IsBelow(m_Settings.m_szPath, m_Settings.m_szDownloadUp) ||
      !UpdatePath::IsBelow(m_Settings.m_szPath, m_Settings.m_szUpdater))
    return ERROR_INVALID_PARAMETER;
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
    ErrNo() += eNetRunFirstRecv;
    LogFail(Kestal::eFailEnv, "CThdNetwork::Main", "PostRecv", eNetRunFirstRecv,
            NetErrors::Name(eNetGrpRunStep, eNetRunFirstRecv));
    m_Dispatch.Notify(MSG_CLOSE_EVT, 0, CLOSE_FIRST_RECV);
    m_bRunning = false;
    return 1;
  }
  DWORD nExit = 0;
  for (bool bEnd = false; !bEnd && !m_bQuit.load();) {
    DWORD nWait = m_Dispatch.WaitMs(Kestal::Sys::TickCount());
    if (nWait != CReplyWait::kInfinite && nWait > kDeadlinePollMs) nWait = kDeadlinePollMs;
    DWORD nBytes = 0, nKey = kKeyNone;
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
        }
      } else if (nResult != 0 && nResult != WAIT_TIMEOUT && nResult != 3) {
        Sleep(100);
      }
      continue;
    }
    // A record that was never attached is none of this thread's: leave it be.
    if (nKey == kKeyNone) continue;
    if (nKey == kKeyPeerSend) {
      OnPeerSendDone(pRcd);
    } else if (pRcd->GetType() == Kestal::CWsaOverlapped::eTypeSnd) {
      DropRef(pRcd->GetIdx());
    } else if (nKey == kSockDgram) {
      if (nResult == 0 && nBytes > 0) OnDatagram(pRcd->GetIdx(), nBytes);
      if (nResult == WSAEMSGSIZE) OnCutDatagram();
      m_vBuf[pRcd->GetIdx()]->Reset(1);
      const DWORD nErr = PostRecv(pRcd->GetIdx(), kSockDgram);
      if (nErr != 0) LogFail(Kestal::eFailEnv, "CThdNetwork::Main", "WSARecvFrom", nErr);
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
  // next network thread (or the next start) as records that no longer exist. Their
  // buffers come back. Each record has at most one operation pending, so the bound only
  // guards against a queue that never empties.
  const size_t nMax = 2 * (m_vRcd.size() + m_vPeerRcd.size()) + 16;
  for (size_t n = 0; n < nMax; ++n) {
    DWORD nBytes = 0, nKey = kKeyNone;
    Kestal::CWsaOverlapped* pRcd = 0;
    m_Iocp.Pop(nBytes, pRcd, nKey, 0);
    if (pRcd == 0) return;
    // A record that was never attached is none of this thread's: not even read.
    if (nKey == kKeyNone) continue;
    if (nKey == kKeyPeerSend) {
      OnPeerSendDone(pRcd);
    } else if (pRcd->GetType() == Kestal::CWsaOverlapped::eTypeSnd) {
      DropRef(pRcd->GetIdx());
    } else {
      if (pRcd->GetIdx() == m_nStreamIdx) m_nStreamIdx = kNoBuffer;
      ReleaseBuf(pRcd->GetIdx());
    }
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
      ErrNo() += eNetRunClosed;
      m_Dispatch.Notify(MSG_CLOSE_EVT, 0, CLOSE_CLOSED);
      m_Dispatch.m_bConnected = false;
    }
    CloseStream();
    SetEvent(m_hClosed);
    if (bByServer) bEnd = true;
    return;
  }
  uint32_t nRefused = 0;
  const DWORD nResult = OnRecvDone(nIdx, nBytes, RECV_FROM_STREAM, 0, nRefused);
  // Counted before the close event, so whoever sees the event sees the count.
  m_nBadFrames += nRefused + (nResult != 0 ? 1 : 0);
  if (nResult == 0) nErr = PostRecv(nIdx, kSockStream);
  if (nResult != 0 || nErr != 0) {
    m_nStreamIdx = kNoBuffer;
    ReleaseBuf(nIdx);
    if (nResult != 0)
      LogFail(Kestal::eFailInput, "CThdNetwork::OnStreamRecv", "OnRecvDone", nResult,
              NetErrors::Name(eNetGrpRecv, nResult));
    else
      LogFail(Kestal::eFailEnv, "CThdNetwork::OnStreamRecv", "WSARecv", nErr);
    BreakStream(nResult != 0 ? nResult : nErr);
  }
}

void CThdNetwork::BreakStream(DWORD nResult) {
  ErrNo() = nResult;
  ErrNo() += eNetRunBroken;
  // Cleared before the event, so whoever handles 110 finds the link down, and before the
  // close, so a receive that the close aborts reports nothing more.
  m_Dispatch.m_bConnected = false;
  m_Dispatch.Notify(MSG_CLOSE_EVT, 0, CLOSE_ERROR);
  CloseStream();
  SetEvent(m_hClosed);
}

void CThdNetwork::CloseStream() {
  if (m_aSocket[kSockStream].GetSocket() != INVALID_SOCKET) m_aSocket[kSockStream].Close(-1, 0, 0);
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
      if (m_aSocket[kSockStream].GetSocket() != INVALID_SOCKET) return eNetOk;
      const DWORD nErr = ConnectServer(cmd.s_nValue);
      if (nErr == eNetOk) {
        m_Dispatch.m_bConnected = true;
        m_Dispatch.Notify(MSG_CONNECT_EVT, 0, 0);
        return eNetOk;
      }
      ErrNo() += nErr;
      LogFail(Kestal::eFailEnv, "CThdNetwork::RunCmd", "ConnectServer", nErr, NetErrors::Name(eNetGrpLink, nErr));
      m_Dispatch.m_bConnected = false;
      m_Dispatch.Notify(MSG_CLOSE_EVT, 0, CLOSE_ERROR);
      return nErr;
    }
    case eCmdClose:
      // The aborted receive of the closed socket reports the close (event 110, reason 3).
      if (m_aSocket[kSockStream].IsEstablish()) m_aSocket[kSockStream].Close(-1, 0, 0);
      return eNetOk;
    case eCmdSend: {
      const DWORD nErr = SendCmd(cmd.s_nValue, cmd.s_nSize);
      if (nErr != eNetOk) {
        // A payload the table refuses is a bad argument; a cipher or socket failure the
        // environment's.
        const bool bInput = nErr == eNetCmdBadSize || nErr == eNetCmdUnknownId || nErr == eNetCmdBadRoute;
        LogFail(bInput ? Kestal::eFailInput : Kestal::eFailEnv, "CThdNetwork::RunCmd", "SendCmd", nErr,
                NetErrors::Name(eNetGrpCmd, nErr));
        // A message refused or not enciphered breaks the link, so 110 reaches whoever waits
        // for the reply, once: without a link the loss was reported already (or there is
        // none). A failed socket send broke the stream itself, or was the list server's
        // datagram, which the game link does not carry.
        if (nErr != eNetCmdSocket && m_Dispatch.m_bConnected.load()) {
          BreakStream(nErr);
          return eNetOk;
        }
      }
      return nErr;
    }
    default:
      LogFail(Kestal::eFailInput, "CThdNetwork::RunCmd", "command kind", eNetCmdUnknown,
              NetErrors::Name(eNetGrpCmd, eNetCmdUnknown));
      return eNetCmdUnknown;
  }
}

DWORD CThdNetwork::ConnectServer(uint32_t nServerId) {
  const CServerInfo* pInfo = m_Servers.FindServer(nServerId);
  if (pInfo == 0) return eNetLinkOpen;
  const Kestal::CAdr adr = AdrRecord::ToAdr(pInfo->m_Adr);
  CNetSocket& sock = m_aSocket[kSockStream];
  DWORD nErr = sock.Open(adr, 1, Kestal::CIocpEx::CmpRtn, Kestal::CIocpEx::CmpRtn);
  if (nErr != 0) {
    ErrNo() = nErr;
    return eNetLinkOpen;
  }
  nErr = sock.Connect(adr);
  if (nErr != 0) {
    ErrNo() = nErr;
    sock.Close(-1, 0, 0);
    return eNetLinkConnect;
  }
  uint32_t nIdx = 0;
  if (m_IdxQue.Pop(nIdx, 0) != 0) {
    sock.Close(-1, 0, 0);
    return eNetLinkNoBuffer;
  }
  m_vBuf[nIdx]->Reset(1);
  if (PostRecv(nIdx, kSockStream) != 0) {
    ReleaseBuf(nIdx);
    sock.Close(-1, 0, 0);
    return eNetLinkFirstRecv;
  }
  return eNetOk;
}

DWORD CThdNetwork::SendCmd(uint32_t nIdx, uint32_t nSize) {
  if (nIdx >= m_vBuf.size()) return eNetCmdUnknown;
  Kestal::CWsaBufPacket& buf = *m_vBuf[nIdx];
  uint8_t* p = buf.GetData();
  uint32_t nRoute = 0;
  char szTarget[kIdWidth];
  DWORD nErr = m_Dispatch.StampSend(p, nSize, Kestal::Sys::TickCount(), nRoute, szTarget);
  if (nErr == eNetOk && m_Cipher.Encrypt(p, nSize) != 0) nErr = eNetCmdEncipher;
  if (nErr == eNetOk && buf.SetHeader(nSize, INVALID_HANDLE_VALUE) != 0) nErr = eNetCmdBadSize;
  if (nErr != eNetOk) {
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
      return eNetCmdSocket;
    }
    rcd.SetType(Kestal::CWsaOverlapped::eTypeSnd);
    rcd.SetCntRef(1);
    m_vRefs[nIdx] = 1;
    if (m_Iocp.Attach(rcd, nSock) != 0 ||
        m_aSocket[nSock].Snd(buf, &rcd, nSock == kSockDgram ? &m_ListAdr : 0) != 0) {
      ReleaseBuf(nIdx);
      if (nSock == kSockStream) BreakStream(eNetCmdSocket);
      return eNetCmdSocket;
    }
    return eNetOk;
  }
  std::vector<SNetAdr> vTargets;
  m_Dispatch.CollectTargets(nRoute, pTarget, vTargets);
  if (vTargets.empty()) {
    ReleaseBuf(nIdx);
    return eNetOk;
  }
  // One record per datagram: a record follows exactly one pending operation.
  m_vRefs[nIdx] = static_cast<uint32_t>(vTargets.size());
  for (const SNetAdr& target : vTargets) {
    Kestal::CWsaOverlapped* pPeerRcd = TakePeerRcd(nIdx);
    Kestal::CAdr to = AdrRecord::ToAdr(target);
    if (pPeerRcd == 0 || m_aSocket[kSockDgram].Snd(buf, pPeerRcd, &to) != 0) {
      if (pPeerRcd != 0) m_vPeerIdle.push_back(pPeerRcd);
      DropRef(nIdx);
    }
  }
  return eNetOk;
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
  // A sent login (its password) or a received reply leaves no copy in the idle pool.
  Kestal::CWsaBufPacket& buf = *m_vBuf[nIdx];
  if (buf.GetRawData()) SecureWipe(buf.GetRawData(), buf.GetMaxPayload() + Kestal::Frame::kOverhead);
  buf.Reset(0);
  const DWORD nErr = m_IdxQue.Push(nIdx);
  if (nErr != 0) LogFail(Kestal::eFailEnv, "CThdNetwork::ReleaseBuf", "CIdxQue::Push", nErr);
}
