// Fuzz target of the demo server's readers of outside bytes. The first byte picks a
// world file's text (even) or a run of the rules (odd): a sequence of steps, each an op
// byte and for messages a 16-bit length (its top four bits choose the game server) and
// the payload, whose check value the target fills in so that the handlers are reached.
// Op % 4: 0 and 1 a message on stream link (op >> 2) + 1, 2 that link closes (its next
// message comes on a new link), 3 with bit 2 clear a datagram to the list server, else
// (op >> 3) + 1 ticks of the clock. Sessions, rooms and routing are kept across the
// steps; after each the lobby's bounds and cross references must hold, every answer
// must stay within a message and every destination must resolve without a crash.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DemoRules.h"
#include "DemoWorld.h"

namespace {

void CheckAnswer(const CDemoRules& rules, const CDemoRules::SAnswer& a, uint32_t nLink) {
  std::vector<uint32_t> vLinks;
  for (const SDemoRouted& r : a.s_vOut) {
    if (r.s_vPayload.size() < 8 || r.s_vPayload.size() > PeerCodec::kGameMaxPayload) std::abort();
    rules.Resolve(r.s_Dest, nLink, &vLinks);
    if (vLinks.size() > CDemoLobby::kMaxSessions) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize == 0) return 0;
  const uint8_t nMode = pData[0];
  ++pData;
  --nSize;
  if ((nMode & 1) == 0) {
    SDemoWorld w;
    uint32_t nLine = 0;
    if (DemoWorld::Read(std::string(reinterpret_cast<const char*>(pData), nSize), &w, &nLine) == eWorldOk &&
        (w.ListServer() == 0 || w.s_vFriends.size() > DemoWorld::kMaxFriends || w.s_vBots.size() > DemoWorld::kMaxBots ||
         w.s_vRooms.size() > DemoWorld::kMaxRooms || w.s_vUsers.size() > DemoWorld::kMaxUsers))
      std::abort();
    return 0;
  }
  static SDemoWorld s_World;
  static bool s_bReady = DemoWorld::LoadBuiltIn(&s_World);
  if (!s_bReady) std::abort();
  CDemoRules rules;
  if (!rules.Init(s_World, 9874)) std::abort();
  std::vector<const SDemoServer*> vGames;
  for (const SDemoServer& s : rules.GetWorld().s_vServers)
    if (s.s_nType == eDemoGame) vGames.push_back(&s);
  uint32_t anLink[64];
  for (uint32_t i = 0; i < 64; ++i) anLink[i] = i + 1;
  uint32_t nNextLink = 65, nTick = 0;
  size_t nAt = 0;
  CDemoRules::SAnswer a;
  std::vector<CDemoRules::SAnswer> vTicks;
  while (nAt < nSize) {
    const uint8_t nOp = pData[nAt++];
    const uint32_t nSlot = nOp >> 2;
    if ((nOp & 3) == 2) {
      rules.Closed(anLink[nSlot], &a);
      CheckAnswer(rules, a, 0);
      anLink[nSlot] = nNextLink++;
    } else if ((nOp & 7) == 7) {
      for (uint32_t n = (nOp >> 3) + 1; n > 0; --n) {
        rules.Tick(++nTick, &vTicks);
        for (const CDemoRules::SAnswer& t : vTicks) CheckAnswer(rules, t, 0);
      }
    } else {
      if (nAt + 2 > nSize) break;
      const uint16_t nWord = static_cast<uint16_t>(pData[nAt] | (pData[nAt + 1] << 8));
      nAt += 2;
      const size_t nLen = std::min<size_t>(nWord & 0x0FFF, nSize - nAt);
      PeerCodec::Bytes payload(pData + nAt, pData + nAt + nLen);
      nAt += nLen;
      if (payload.size() >= 8) PeerCodec::PutU32(&payload[4], PeerCodec::kCheck);
      if ((nOp & 3) == 3) {
        uint32_t nAddress = 0;
        uint16_t nPort = 0;
        if (CDemoRules::ReplyAddress(payload, &nAddress, &nPort) && ((nAddress >> 24) != 127 || nPort == 0)) std::abort();
        rules.Answer(0, *rules.GetWorld().ListServer(), payload, &a);
        CheckAnswer(rules, a, 0);
      } else {
        rules.Answer(anLink[nSlot], *vGames[(nWord >> 12) % vGames.size()], payload, &a);
        CheckAnswer(rules, a, anLink[nSlot]);
      }
    }
    if (!rules.GetLobby().Check()) std::abort();
  }
  return 0;
}
