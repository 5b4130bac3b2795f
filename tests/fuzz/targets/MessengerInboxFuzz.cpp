// Fuzz target of the messenger's receive filter and what the main thread makes of the
// messages it takes. Input: byte 0 picks the id (8, 34, 45, 47 or the byte itself),
// byte 1 bit 0 the friend-list flag, bits 1..3 how many peers follow (28-byte identity
// blocks, friend flag from bit 4), then the payload (its id byte is set from byte 0).
// Every message is offered four times. Asserts: no sanitizer report; the store never
// exceeds 50 memos, its texts 179 bytes and its senders 12, none ending in half a
// character; the friend list never exceeds 20 records, each name terminated in 13 bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "DbcsText.h"
#include "MessengerCore.h"
#include "NetRequests.h"

namespace {

class CNullEdit : public IMemoEditBox {
 public:
  void Activate() override {}
  void Deactivate() override {}
  void GetText(char* p, int32_t n) override {
    if (n > 0) p[0] = 0;
  }
  void SetText(const char*) override {}
  void Clear() override {}
  void SetLimit(int32_t) override {}
  void SetCaretEnd() override {}
  void SetCaret(int32_t) override {}
  int32_t GetCaret() override { return 0; }
  int32_t GetTextLength() override { return 0; }
  int32_t IsComposing() override { return 0; }
  int32_t IsDeleteAtEnd() override { return 0; }
  int32_t IsBackAtStart() override { return 0; }
};

class CNullView : public IMessengerView {
 public:
  void SetControls(int32_t) override {}
  void EnableSceneButton() override {}
  void Hide() override {}
  void SetEditFocus(int32_t) override {}
  int32_t RenderMarquee(const char* p) override {
    if (std::strlen(p) >= 256) std::abort();
    return 10;
  }
  const MessengerTexts::SGameServer* GetServers(uint32_t& n) override {
    static const MessengerTexts::SGameServer servers[1] = {{1, 0, "one"}};
    n = 1;
    return servers;
  }
  void Log(const char*) override {}
};

class CNullSender : public INetSender {
 public:
  uint32_t SendPayload(const uint8_t*, uint32_t) override { return 0; }
  SPeerInfo GetIdentity() override {
    SPeerInfo i;
    std::memset(&i, 0, sizeof(i));
    return i;
  }
};

bool WholeText(const char* p, int32_t nMax) {
  const int32_t n = DbcsText::Length(p, nMax + 1);
  return n <= nMax && DbcsText::Whole(p, n, 949) == n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 2) return 0;
  static const uint8_t kIds[4] = {8, 34, 45, 47};
  const uint8_t nId = pData[0] < 4 ? kIds[pData[0]] : pData[0];
  const bool bListReceived = (pData[1] & 1) != 0;
  uint32_t nPeers = (pData[1] >> 1) & 7;
  size_t nAt = 2;
  std::vector<SPeer> vPeers;
  for (uint32_t i = 0; i < nPeers && nAt + sizeof(SPeerInfo) <= nSize; ++i, nAt += sizeof(SPeerInfo)) {
    SPeer peer;
    std::memset(&peer, 0, sizeof(peer));
    std::memcpy(&peer.s_Info, pData + nAt, sizeof(SPeerInfo));
    peer.s_nFriend = (pData[1] >> (4 + i % 4)) & 1;
    vPeers.push_back(peer);
  }
  std::vector<uint8_t> vMsg(pData + nAt, pData + nSize);
  if (!vMsg.empty()) vMsg[0] = nId;

  CSessionData session;
  session.Reset(nullptr);
  session.SetUserId("me");
  session.Record().s_bFriendListReceived = bListReceived ? 1 : 0;
  CNullSender sender;
  CNetRequests net;
  net.SetSender(&sender);
  CNullView view;
  CNullEdit edit;
  CMessengerCore core;
  core.Init(&view, &edit, &net, &session);
  core.SetMode(CMessengerCore::eCompose);
  core.Drain();
  for (int k = 0; k < 4; ++k) {
    core.GetInbox().Take(nId, vMsg.data(), static_cast<uint32_t>(vMsg.size()), vPeers.data(),
                         static_cast<uint32_t>(vPeers.size()));
    core.Drain();
  }
  const CMemoStore& store = core.GetStore();
  if (store.GetCount() > CMemoStore::kSlots || store.GetUnread() > CMemoStore::kSlots) std::abort();
  for (int32_t i = 0; i < store.GetCount(); ++i)
    if (!WholeText(store.GetText(i), 179) || !WholeText(store.GetSender(i), 12)) std::abort();
  if (session.GetFriendCount() > CSessionData::kFriendMax || core.GetFriendCount() > 20) std::abort();
  for (int32_t i = 0; i < core.GetFriendCount(); ++i)
    if (std::memchr(core.GetFriend(i).s_szId, 0, sizeof(core.GetFriend(i).s_szId)) == nullptr) std::abort();
  return 0;
}
