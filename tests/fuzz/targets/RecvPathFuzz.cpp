// Fuzz target of the receive path from the socket's bytes to the screens: received bytes
// (FuzzInput.h: piece size, source, reader pace, then the bytes) are framed as the network
// thread's packet buffer does it with Kestal::Frame::ReadFront, each whole payload checked
// (check value, RecvCheck::CheckArriving) and dispatched, and every delivery handed to a
// CRecvRing that the reader drains at its own pace. A datagram holds whole frames only;
// the stream keeps what is left for the next piece. The cipher is left out (a bijection
// that would only hide the checks from the fuzzer). Asserts: no sanitizer report; a frame
// read has a payload within the limit and a header that the writer's rotation gives back;
// the ring hands out exactly what was stored, in order, and drops only when full.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "FuzzInput.h"
#include "NetBytes.h"
#include "NetDispatch.h"
#include "PacketFrame.h"
#include "RecvCheck.h"
#include "RecvRing.h"

namespace {

namespace Frame = Kestal::Frame;

const uint32_t kSignature = 0x00090008u;
const uint32_t kCapacity = kMaxPayload + Frame::kOverhead;

// The screens' side: the ring and what it should hold (id and length of each message).
class CRingDelivery : public INetDelivery {
 public:
  struct SHeld {
    uint32_t s_nId;
    uint32_t s_nLen;
    uint8_t s_nFirst;
  };
  void Deliver(uint32_t nId, uint8_t* pData, uint32_t nLen) override {
    const SHeld held = {nId, nLen, pData != 0 && nLen > 0 ? pData[0] : uint8_t(0)};
    if (m_Ring.Push(nId, pData, nLen) == CRecvRing::ePushDropped) {
      if (m_vHeld.size() != CRecvRing::kSlots) std::abort();
      return;
    }
    m_vHeld.push_back(held);
  }
  void Take(uint32_t nCount) {
    for (uint32_t i = 0; i < nCount && m_Ring.IsMsg(); ++i) {
      if (m_vHeld.empty()) std::abort();
      const SHeld& want = m_vHeld.front();
      const uint8_t* p = m_Ring.GetData();
      if (m_Ring.GetId() != want.s_nId || m_Ring.GetLen() != want.s_nLen) std::abort();
      if (p != 0 && want.s_nLen > 0 && p[0] != want.s_nFirst) std::abort();
      m_Ring.Pop();
      m_vHeld.pop_front();
    }
    if (m_Ring.IsMsg() != !m_vHeld.empty()) std::abort();
  }
  void CheckCount() const {
    if (m_Ring.Count() != m_vHeld.size()) std::abort();
  }

 private:
  CRecvRing m_Ring;
  std::deque<SHeld> m_vHeld;
};

// The packet buffer of one socket: bytes held, frames taken off the front.
class CFrameBuffer {
 public:
  CFrameBuffer(CNetDispatch& dispatch, const CPacketTable& table)
      : m_Dispatch(dispatch), m_Table(table), m_bBroken(false) {}

  // How many of nLen offered bytes fit (a socket leaves the rest for the next receive).
  size_t Room(size_t nLen) const { return nLen < kCapacity - m_vHeld.size() ? nLen : kCapacity - m_vHeld.size(); }
  bool IsBroken() const { return m_bBroken; }

  // One completed receive; false when the stream is broken and must be closed.
  bool Received(const uint8_t* p, size_t nLen, ERecvFrom eFrom) {
    m_vHeld.insert(m_vHeld.end(), p, p + nLen);
    const bool bStream = eFrom == RECV_FROM_STREAM;
    if (bStream && m_Dispatch.IsRaw()) {
      m_Dispatch.DispatchRaw(m_vHeld.data(), static_cast<uint32_t>(m_vHeld.size()));
      m_vHeld.clear();
      return true;
    }
    const bool bOk = TakeFrames(eFrom);
    // A datagram's leftovers are never joined to the next one; a damaged one is dropped.
    if (!bStream) {
      m_vHeld.clear();
      return true;
    }
    if (!bOk) m_bBroken = true;
    return bOk;
  }

 private:
  bool TakeFrames(ERecvFrom eFrom) {
    while (!m_vHeld.empty()) {
      uint32_t nPayload = 0;
      const Frame::EFront eFront =
          Frame::ReadFront(m_vHeld.data(), static_cast<uint32_t>(m_vHeld.size()), kSignature, kMaxPayload, &nPayload);
      if (eFront == Frame::eFrontWait) return true;
      if (eFront != Frame::eFrontOk) return false;
      if (nPayload > kMaxPayload) std::abort();
      CheckHeader(nPayload);
      if (m_vHeld.size() - Frame::kOverhead < nPayload) return true;
      uint8_t* p = m_vHeld.data() + Frame::kPayloadOffset;
      if (nPayload < kPayloadHead) return false;
      if (NetBytes::GetU32(p, 4) != kPayloadCheck) return false;
      const bool bWasRaw = m_Dispatch.IsRaw();
      if (RecvCheck::CheckArriving(m_Table, p, nPayload, eFrom) == RECV_OK) m_Dispatch.Dispatch(p, nPayload, eFrom);
      m_vHeld.erase(m_vHeld.begin(), m_vHeld.begin() + Frame::kOverhead + nPayload);
      if (eFrom == RECV_FROM_STREAM && !bWasRaw && m_Dispatch.IsRaw()) {
        if (!m_vHeld.empty()) m_Dispatch.DispatchRaw(m_vHeld.data(), static_cast<uint32_t>(m_vHeld.size()));
        m_vHeld.clear();
        return true;
      }
    }
    return true;
  }

  // The header read must be the one the sender's rotation makes of the length read.
  void CheckHeader(uint32_t nPayload) const {
    uint8_t aHeader[Frame::kHeaderSize];
    uint8_t aSent[Frame::kHeaderSize];
    Frame::BuildHeader(nPayload, kSignature, aHeader);
    Frame::RotateRight(aHeader, Frame::kHeaderSize, aSent, m_vHeld[Frame::kShiftOffset]);
    // The reserved bytes of the header are not read: compare the length and signature.
    uint8_t aBack[Frame::kHeaderSize];
    Frame::RotateLeft(m_vHeld.data(), Frame::kHeaderSize, aBack, m_vHeld[Frame::kShiftOffset]);
    if (std::memcmp(aBack, aHeader, 2) != 0 || std::memcmp(aBack + 4, aHeader + 4, 4) != 0) std::abort();
    uint8_t aAgain[Frame::kHeaderSize];
    Frame::RotateLeft(aSent, Frame::kHeaderSize, aAgain, m_vHeld[Frame::kShiftOffset]);
    if (std::memcmp(aAgain, aHeader, Frame::kHeaderSize) != 0) std::abort();
  }

  CNetDispatch& m_Dispatch;
  const CPacketTable& m_Table;
  std::vector<uint8_t> m_vHeld;
  bool m_bBroken;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static const CPacketTable table;
  CFuzzBytes in(pData, nSize);
  const size_t nPiece = FuzzRecv::PieceSize(in.Byte());
  const uint8_t nControl = in.Byte();
  const ERecvFrom eFrom = static_cast<ERecvFrom>((nControl & FuzzMsg::kFromMask) % 3);
  const uint32_t nPops = FuzzRecv::PopsPerPiece(nControl);

  CRingDelivery delivery;
  CNetDispatch dispatch(table);
  dispatch.SetDelivery(&delivery);
  dispatch.m_bConnected = true;
  dispatch.m_bCallbackActive = true;
  CFrameBuffer buffer(dispatch, table);
  std::vector<uint8_t> vPiece;
  while (!in.AtEnd() && !buffer.IsBroken()) {
    vPiece.resize(buffer.Room(nPiece < in.Left() ? nPiece : in.Left()));
    if (vPiece.empty()) break;  // a full buffer that holds no frame: the peer is stuck
    in.Take(vPiece.data(), vPiece.size());
    buffer.Received(vPiece.data(), vPiece.size(), eFrom);
    delivery.Take(nPops);
  }
  delivery.CheckCount();
  delivery.Take(CRecvRing::kSlots);
  return 0;
}
