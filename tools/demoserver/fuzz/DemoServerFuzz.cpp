// Fuzz target of the demo server's readers of outside bytes: the first byte picks a world
// file's text (even) or one received payload for a server of the built-in world (odd,
// the byte's upper bits choosing the server), whose reply address is read as well. Every
// answer must stay within a message.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DemoRules.h"
#include "DemoWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize == 0) return 0;
  const uint8_t nMode = pData[0];
  ++pData;
  --nSize;
  if ((nMode & 1) == 0) {
    SDemoWorld w;
    uint32_t nLine = 0;
    if (DemoWorld::Read(std::string(reinterpret_cast<const char*>(pData), nSize), &w, &nLine) == eWorldOk &&
        (w.ListServer() == 0 || w.s_vFriends.size() > DemoWorld::kMaxFriends))
      std::abort();
    return 0;
  }
  static SDemoWorld s_World;
  static CDemoRules s_Rules;
  static bool s_bReady = DemoWorld::LoadBuiltIn(&s_World) && s_Rules.Init(s_World, 9874);
  if (!s_bReady) std::abort();
  const std::vector<SDemoServer>& v = s_Rules.GetWorld().s_vServers;
  const SDemoServer& s = v[(nMode >> 1) % v.size()];
  const PeerCodec::Bytes payload(pData, pData + nSize);
  // A list request's reply address is outside bytes too; it may only name the loopback net.
  uint32_t nAddress = 0;
  uint16_t nPort = 0;
  if (CDemoRules::ReplyAddress(payload, &nAddress, &nPort) && ((nAddress >> 24) != 127 || nPort == 0)) std::abort();
  CDemoRules::SAnswer a;
  s_Rules.Answer(s, payload, &a);
  for (const PeerCodec::Bytes& r : a.s_vReplies)
    if (r.size() < 8 || r.size() > PeerCodec::kGameMaxPayload) std::abort();
  return 0;
}
