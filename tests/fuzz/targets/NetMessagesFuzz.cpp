// Fuzz target of the arriving-message checks and the dispatcher: the input is a series of
// messages (FuzzInput.h: the first byte of each picks one of the table's rows, so every row
// is reached) checked by RecvCheck::CheckArriving and, when accepted, dispatched by one
// CNetDispatch whose peer list and awaited reply carry over from message to message.
// Asserts: no sanitizer report; a verdict is one of the four; an accepted payload has the
// size its row needs; what is delivered is the checked payload; peer names stay terminated.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "NetBytes.h"
#include "NetDispatch.h"
#include "PacketTable.h"
#include "RecvCheck.h"

namespace {

// Checks each delivery against the payload being dispatched, then frees it.
class CCheckingDelivery : public INetDelivery {
 public:
  CCheckingDelivery() : m_pExpect(0), m_nExpectLen(0), m_nExpectId(0) {}
  void Expect(const uint8_t* p, uint32_t nLen, uint32_t nId) {
    m_pExpect = p;
    m_nExpectLen = nLen;
    m_nExpectId = nId;
  }
  void Deliver(uint32_t nId, uint8_t* pData, uint32_t nLen) override {
    if (nId == MSG_TIMEOUT_EVT) {
      if (pData == 0 || nLen != 16 || pData[0] != MSG_TIMEOUT_EVT) std::abort();
    } else if (nId == MSG_RAW_EVT || nId == m_nExpectId) {
      // A copy of what was checked (raw mode passes the payload's bytes unchecked).
      if (m_pExpect == 0 || nLen != m_nExpectLen || pData == 0) std::abort();
      if (nLen > 0 && std::memcmp(pData, m_pExpect, nLen) != 0) std::abort();
    } else {
      std::abort();
    }
    delete[] pData;
  }

 private:
  const uint8_t* m_pExpect;
  uint32_t m_nExpectLen;
  uint32_t m_nExpectId;
};

// A sequenced request of the given kind, stamped as the sender would (arms the wait).
void StampRequest(CNetDispatch& dispatch, const CPacketTable& table, uint32_t nKind, uint32_t nNow) {
  static const uint8_t aIds[4] = {MSG_SERVER_LIST_REQ, MSG_FIND_USER_REQ, MSG_FRIEND_LIST_REQ, 48};
  const uint8_t nId = aIds[nKind & 3];
  const uint32_t nLen = table.FindPacketDef(nId)->s_nSize;
  std::vector<uint8_t> v(nLen, 0);
  v[0] = nId;
  NetBytes::PutU32(v.data(), 4, kPayloadCheck);
  uint32_t nRoute = 0;
  char szTarget[13];
  if (dispatch.StampSend(v.data(), nLen, nNow, nRoute, szTarget) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static const CPacketTable table;
  static const std::vector<uint8_t> vRows = FuzzMsg::Rows(table);
  CCheckingDelivery delivery;
  CNetDispatch dispatch(table);
  dispatch.SetDelivery(&delivery);
  CFuzzBytes in(pData, nSize);
  std::vector<uint8_t> vPayload;
  uint32_t nNow = 0;
  while (!in.AtEnd()) {
    const uint8_t nId = vRows[in.Byte() % vRows.size()];
    const uint8_t nControl = in.Byte();
    const uint32_t nAsked = in.U16();
    const SPacketDef& def = *table.FindPacketDef(nId);
    const uint32_t nLen =
        (nControl & FuzzMsg::kOwnLength) || def.s_nSize == 0 ? nAsked % (kMaxPayload + 65) : def.s_nSize;
    vPayload.assign(nLen > 0 ? nLen : 1, 0);
    vPayload[0] = nId;
    if (nLen > 1) in.Take(vPayload.data() + 1, nLen - 1);
    if (!(nControl & FuzzMsg::kRawCheck) && nLen >= kPayloadHead) NetBytes::PutU32(vPayload.data(), 4, kPayloadCheck);
    const ERecvFrom eFrom = static_cast<ERecvFrom>((nControl & FuzzMsg::kFromMask) % 3);

    const bool bListening = (nControl & FuzzMsg::kNotListening) == 0;
    dispatch.m_bConnected = bListening;
    dispatch.m_bCallbackActive = bListening;
    nNow += 1000;
    if (nControl & FuzzMsg::kStampFirst) StampRequest(dispatch, table, nControl >> FuzzMsg::kStampKindShift, nNow);

    const uint32_t nVerdict = RecvCheck::CheckArriving(table, vPayload.data(), nLen, eFrom);
    if (nVerdict > RECV_BAD_SENDER) std::abort();
    if (nVerdict == RECV_OK) {
      if (nLen < kPayloadHead || nLen > kMaxPayload) std::abort();
      if (def.s_nSize != 0 && nLen != def.s_nSize) std::abort();
      delivery.Expect(vPayload.data(), nLen, nId);
      dispatch.Dispatch(vPayload.data(), nLen, eFrom);
    }
    delivery.Expect(0, 0, 0);
    dispatch.CheckDeadline(nNow);

    for (const SPeer& peer : dispatch.GetPeers())
      if (std::memchr(peer.s_Info.s_szName, 0, sizeof(peer.s_Info.s_szName)) == 0) std::abort();
    const SPeerInfo self = dispatch.GetIdentity();
    if (std::memchr(self.s_szName, 0, sizeof(self.s_szName)) == 0) std::abort();
    std::vector<SNetAdr> vTargets;
    dispatch.CollectTargets(ROUTE_GROUP, "", vTargets);
    dispatch.CollectTargets(ROUTE_FRIENDS, self.s_szName, vTargets);
  }
  return 0;
}
