// Fuzz target of the hit reactions: the input gives the records of two kinds (92 values
// each, as a damaged cdata.dat may hold them, kept as the table's reader keeps them), then
// a program of one-byte operations with
// their arguments (every reaction, heal, crash, impact, strike, starter and turn start on
// either of two listed characters, with hostile damages, moves, strengths and fields).
// Asserts: no sanitizer report (no signed overflow in the damage products); no operation
// but SetHP takes HP below 0; a heal never lowers HP; the hash is a function of the state.
#include <cstdint>
#include <cstdlib>

#include "CharacterDoubles.h"
#include "FuzzInput.h"

namespace {

int32_t I32(CFuzzBytes& in) { return static_cast<int32_t>(in.U32()); }
int32_t Small(CFuzzBytes& in) { return static_cast<int8_t>(in.Byte()); }

// The fields a reaction reads that other parts set.
const char* const kFields[] = {"m_bShield",         "m_bShieldUsed",     "m_bAttackBoost",  "m_bDAttackBoost",
                               "m_bSpeedBoost",     "m_bGeneralBoost",   "m_bDefenceBoost", "m_nDefence",
                               "m_nDAttackDamage",  "m_nDAttackPower",   "m_nDAttackHits",  "m_bDAttackArmed",
                               "m_bCursed",         "m_nCurseTurns",     "m_bWeakened",     "m_nWeakTurns",
                               "m_bAirForm",        "m_bFrozen",         "m_nJumpPower",    "m_nJumpGravity",
                               "m_nIAttackDamage",  "m_nWalkSpeed",      "m_bAlive",        "m_bKillCounted"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  CFuzzBytes in(pData, nSize);
  CFakeCharScene scene;
  CCharacter head;
  scene.m_pHead = &head;
  for (int32_t nKind = 0; nKind < 2; ++nKind)
    for (uint32_t i = 0; i < CharacterRecord::kValueCount; ++i)
      CharacterRecord::SetValue(&scene.m_Table.s_aRecord[nKind], i, CharacterRecord::ClampValue(i, I32(in)));
  CTestLine a, b;
  if (a.Init(&scene, "a", 1, 0, 0, 0, 0, 400, 300, 0) != 1 || b.Init(&scene, "b", 2, 1, 0, 1, 1, 390, 300, 1) != 1)
    std::abort();
  head.SetLinks(nullptr, &a);
  a.SetLinks(&head, &b);
  b.SetLinks(&a, nullptr);
  a.Reset();
  b.Reset();
  CFakeConsole console;
  CTestLine* aChars[] = {&a, &b};
  while (!in.AtEnd()) {
    const uint8_t op = in.Byte();
    CTestLine& c = *aChars[in.Byte() % 2];
    CTestLine& o = &c == &a ? b : a;
    const int32_t aHp[] = {a.GetHP(), b.GetHP()};
    switch (op % 24) {
      case 0: { const int32_t d = I32(in), s = in.Byte() % 2; c.HitNormal(d, s, Small(in)); break; }
      case 1: { const int32_t d = I32(in); c.HitCurse(d, in.Byte() % 2); break; }
      case 2: { const int32_t d = I32(in), s = in.Byte() % 2; c.HitFreezeHold(d, s, Small(in)); break; }
      case 3: { const int32_t d = I32(in), s = in.Byte() % 2; c.HitKnockSide(d, s, 0, I32(in)); break; }
      case 4: { const int32_t d = I32(in), s = in.Byte() % 2; c.HitKnock(d, s, Small(in)); break; }
      case 5: { const int32_t d = I32(in); c.HitPlain(d, in.Byte() % 2, 0); break; }
      case 6: c.HitThunder(I32(in)); break;
      case 7: c.HitWeaken(I32(in)); break;
      case 8: c.HitCounted(); break;
      case 9: {
        const int32_t nBefore = c.GetHP();
        c.HealOnce(I32(in));
        if (c.GetHP() < nBefore) std::abort();
        break;
      }
      case 10: { const int32_t dx = I32(in); c.CollideWithCharacter(&o, dx, I32(in)); break; }
      case 11: { const int32_t dx = I32(in), dy = I32(in); c.ApplyImpactDamage(dx, dy, I32(in)); break; }
      case 12: if (in.Byte() % 2) c.Die(); else c.DieDown(); break;
      case 13: if (in.Byte() % 2) c.StartWin(); else c.StartUseItem(I32(in)); break;
      case 14: if (in.Byte() % 2) c.StrikeTest(Small(in)); else c.StrikeTestLast(); break;
      case 15: c.StartDAttack(I32(in)); break;
      case 16: c.OnTurnStart(Small(in)); break;
      case 17: c.SetAction(static_cast<int32_t>(in.U16() % 1400)); break;
      case 18: {
        const char* pField = kFields[in.Byte() % (sizeof kFields / sizeof kFields[0])];
        CCharacterTestAccess::Named(c, pField) = I32(in);
        break;
      }
      case 19: { const int32_t x = I32(in); c.SetPosition(x, I32(in)); break; }
      case 20: c.SetConsole(in.Byte() % 2 ? &console : nullptr); c.SetTurn(in.Byte() % 2); break;
      case 21: c.SetHP(I32(in) & 0x7FFFFFFF); break;
      case 22: scene.m_bStats = in.Byte() % 2; break;
      default: c.Update(); break;
    }
    // A record may start a character below 0 HP; no operation but SetHP takes it there.
    for (int i = 0; i < 2; ++i)
      if (op % 24 != 21 && aHp[i] >= 0 && aChars[i]->GetHP() < 0) std::abort();
    if (c.HashState() != c.HashState()) std::abort();
  }
  return 0;
}
