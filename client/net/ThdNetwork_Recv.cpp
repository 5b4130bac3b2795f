// CThdNetwork's receive path: frames out of a packet buffer, deciphered, checked and
// handed to the dispatch, for the stream and for datagrams (with their source).
#include "AdrRecord.h"
#include "NetBytes.h"
#include "RecvCheck.h"
#include "ThdNetwork.h"

DWORD CThdNetwork::OnRecvDone(uint32_t nIdx, DWORD nBytes, ERecvFrom eFrom, const SNetAdr* pFrom,
                              uint32_t& nRefused) {
  Kestal::CWsaBufPacket& buf = *m_vBuf[nIdx];
  buf.PlusLng(nBytes);
  const bool bStream = eFrom == RECV_FROM_STREAM;
  if (bStream && m_Dispatch.IsRaw()) {
    m_Dispatch.DispatchRaw(buf.GetRawData(), buf.CWsaBuf::GetDataLng());
    buf.Reset(1);
    return eNetOk;
  }
  for (;;) {
    const int nFront = buf.IsInvalid();
    if (nFront == 0) return eNetOk;
    if (nFront != -1) return eNetRecvBadFrame;
    if (!buf.IsComplete()) return eNetOk;
    const DWORD nLen = buf.GetDataLng();
    uint8_t* p = buf.GetData();
    if (nLen < kPayloadHead) return eNetRecvBadFrame;
    if (m_Cipher.Decrypt(p, nLen) != 0) return eNetRecvDecipher;
    if (NetBytes::GetU32(p, 4) != kPayloadCheck) return eNetRecvBadCheck;
    const uint32_t nVerdict = RecvCheck::CheckArriving(m_Table, p, nLen, eFrom);
    const bool bWasRaw = m_Dispatch.IsRaw();
    if (nVerdict == RECV_OK) {
      m_Dispatch.Dispatch(p, nLen, eFrom, pFrom);
    } else {
      ++nRefused;
      LogFail(Kestal::eFailInput, "CThdNetwork::OnRecvDone", "RecvCheck::CheckArriving", nVerdict,
              RecvCheck::VerdictName(nVerdict));
    }
    const DWORD nLeft = buf.Remove(1, nLen);
    if (bStream && !bWasRaw && m_Dispatch.IsRaw()) {
      if (nLeft > 0) m_Dispatch.DispatchRaw(buf.GetRawData(), nLeft);
      buf.Reset(1);
      return eNetOk;
    }
    if (nLeft == 0) return eNetOk;
  }
}

bool CThdNetwork::IsListServer(const Kestal::CAdr& from) const {
  const sockaddr_in* a = reinterpret_cast<const sockaddr_in*>(static_cast<const sockaddr*>(from));
  const sockaddr_in* b = reinterpret_cast<const sockaddr_in*>(static_cast<const sockaddr*>(m_ListAdr));
  return a->sin_family == b->sin_family && a->sin_port == b->sin_port && a->sin_addr.s_addr == b->sin_addr.s_addr;
}

void CThdNetwork::OnDatagram(uint32_t nIdx, DWORD nBytes) {
  // One datagram carries whole frames; whatever is left over is not joined to the next.
  const SNetAdr from = AdrRecord::ToRecord(m_RecvFrom);
  const bool bList = IsListServer(m_RecvFrom);
  uint32_t nRefused = 0;
  const DWORD nResult = OnRecvDone(nIdx, nBytes, bList ? RECV_FROM_LIST : RECV_FROM_PEER, &from, nRefused);
  const bool bDamaged = nResult != 0 || m_vBuf[nIdx]->CWsaBuf::GetDataLng() != 0;
  // A datagram counts once, however many of its frames were dropped.
  if (bDamaged || nRefused != 0) ++(bList ? m_nBadDatagrams : m_nForeignDatagrams);
  if (bDamaged) {
    const uint32_t nErr = nResult != 0 ? nResult : static_cast<uint32_t>(eNetRecvBadFrame);
    LogFail(Kestal::eFailInput, "CThdNetwork::OnDatagram", "OnRecvDone", nErr, NetErrors::Name(eNetGrpRecv, nErr));
  }
}

void CThdNetwork::OnCutDatagram() {
  // Longer than the buffer, so longer than any frame: the receive kept only its head.
  ++(IsListServer(m_RecvFrom) ? m_nBadDatagrams : m_nForeignDatagrams);
  LogFail(Kestal::eFailInput, "CThdNetwork::OnCutDatagram", "WSARecvFrom", WSAEMSGSIZE);
}
