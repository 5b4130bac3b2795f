// Fuzz target of the battle character: the input gives Init's room-slot values (slot,
// kind, user, team, rank, position, facing, 16 name bytes), then the 92 values of the
// kind's record, then a program of one-byte operations with their arguments (control
// codes, setters, icon frames, actions, turns, ticks and every draw). Asserts: no
// sanitizer report; Init refuses exactly the slots and kinds outside 0..7; HP never goes
// below 0 through the base operations (but SetHP); the name stays terminated; the hash is a function
// of the state (asked twice, the same).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "CharacterDoubles.h"

namespace {

class CReader {
 public:
  CReader(const uint8_t* p, size_t n) : m_p(p), m_n(n), m_i(0) {}
  bool AtEnd() const { return m_i >= m_n; }
  uint8_t Byte() { return m_i < m_n ? m_p[m_i++] : 0; }
  int32_t I32() {
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(Byte()) << (8 * k);
    return static_cast<int32_t>(u);
  }
  int32_t Small() { return static_cast<int8_t>(Byte()); }

 private:
  const uint8_t* m_p;
  size_t m_n;
  size_t m_i;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  CReader in(pData, nSize);
  CFakeCharScene scene;
  CCharacter head;
  scene.m_pHead = &head;
  const int32_t nSlot = in.Small(), nKind = in.Small(), nUser = in.I32(), nTeam = in.Small(), nRank = in.Small();
  const int32_t x = in.I32(), y = in.I32();
  const uint8_t bFacing = in.Byte();
  char szName[16];
  for (char& c : szName) c = static_cast<char>(in.Byte());
  szName[15] = in.Byte() % 2 ? szName[15] : 0;  // sometimes unterminated within 16 bytes
  if (nKind >= 0 && nKind < 8)
    for (uint32_t i = 0; i < CharacterRecord::kValueCount; ++i)
      CharacterRecord::SetValue(&scene.m_Table.s_aRecord[nKind], i, in.I32());

  CTestLine ch;
  head.SetLinks(nullptr, &ch);
  ch.SetLinks(&head, nullptr);
  const int nOk = ch.Init(&scene, szName, nUser, nTeam, nRank, nSlot, nKind, x, y, bFacing);
  const bool bValid = nSlot >= 0 && nSlot < 8 && nKind >= 0 && nKind < 8;
  if ((nOk == 1) != bValid) std::abort();
  if (std::strlen(ch.GetName()) > 15) std::abort();
  CFakeConsole console;
  ch.Reset();
  while (!in.AtEnd()) {
    const uint8_t op = in.Byte();
    const int32_t nHpBefore = ch.GetHP();
    switch (op % 32) {
      case 0: ch.SetControl(in.Small()); break;
      case 1: ch.Update(); break;
      case 2: ch.Draw(); break;
      case 3: ch.DrawOverlay(); break;
      case 4: ch.DrawAimGauge(); break;
      case 5: ch.SetIconFrame(in.I32()); break;
      case 6: ch.SetAction(in.I32() % 1400); break;
      case 7: ch.SetTurn(in.Byte() % 2); break;
      case 8: ch.OnTurnStart(in.Small()); break;
      case 9: {
        double d;
        const int32_t a = in.I32(), b = in.I32();
        uint64_t u = static_cast<uint32_t>(a) | static_cast<uint64_t>(static_cast<uint32_t>(b)) << 32;
        std::memcpy(&d, &u, sizeof(d));
        ch.SetAngle(d);
        break;
      }
      case 10: ch.SetAngleInt(in.I32()); break;
      case 11: ch.SetPower(in.I32()); break;
      case 12: ch.SetPosition(in.I32(), in.I32()); break;
      case 13: ch.SetHP(in.I32() & 0x7FFFFFFF); break;
      case 14: ch.Freeze(); break;
      case 15: ch.Thaw(); break;
      case 16: ch.SetDrawState(in.Small()); break;
      case 17: ch.SetOnFire(); break;
      case 18: ch.SetBurnDamage(in.I32()); ch.ApplyBurnDamage(); break;
      case 19: ch.StartDAttack(in.I32()); break;
      case 20: ch.StartIAttack(); break;
      case 21: ch.CheckFellOut(); break;
      case 22: ch.SetConsole(in.Byte() % 2 ? &console : nullptr); ch.FollowCamera(); break;
      case 23: ch.StepAim(); break;
      case 24: ch.SetDrawLoading(); break;
      case 25: ch.SetDrawNormal(); break;
      case 26: ch.SetRaceFlag(); break;
      case 27: ch.ClearRaceFlag(); break;
      case 28: ch.StartBounceCrash(); ch.StartBounceSoft(); break;
      case 29: ch.ReduceHp(in.I32()); break;
      case 30: scene.m_anView[0] = in.I32(); scene.m_anView[1] = in.I32(); break;
      default: ch.SetStand(); ch.SetReady(); ch.StartFall(); break;
    }
    // A record may start a character below 0 HP; no operation but SetHP takes it there.
    if (nHpBefore >= 0 && op % 32 != 13 && ch.GetHP() < 0) std::abort();
    if (ch.HashState() != ch.HashState()) std::abort();
    (void)ch.GetMuzzlePoint(in.Small());
    (void)ch.GetWorldRect();
  }
  head.Update();
  head.Draw();
  return 0;
}
