// Fuzz target of the battle characters' frame handlers: eight characters on a terrain of
// steps, walls, soft ground, floors, a ceiling and a pit, driven by a program of one-byte
// operations (control codes and bytes, power, angle, starters, reactions, turns, ticks).
// Asserts: no sanitizer report; every HP within 0 and the maximum; the same program run
// twice ends with the same hashes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "HandlerWorld.h"

namespace {

class CProgram {
 public:
  CProgram(const uint8_t* p, size_t n) : m_p(p), m_n(n), m_i(0) {}
  bool AtEnd() const { return m_i >= m_n; }
  uint8_t Byte() { return m_i < m_n ? m_p[m_i++] : 0; }
  int32_t Small() { return static_cast<int8_t>(Byte()); }
  int32_t I16() { return static_cast<int16_t>(Byte() | (Byte() << 8)); }

 private:
  const uint8_t* m_p;
  size_t m_n;
  size_t m_i;
};

std::vector<std::string> FuzzMap() {
  std::vector<std::string> v(30, std::string(64, '.'));
  for (int r = 22; r < 30; ++r) v[size_t(r)].assign(64, '#');
  v[21][12] = '#';
  v[20][24] = v[21][24] = '#';
  for (int c = 30; c < 34; ++c) v[22][size_t(c)] = 's';
  for (int c = 36; c < 41; ++c) v[22][size_t(c)] = char('0' + c - 36);
  for (int c = 44; c < 50; ++c) v[15][size_t(c)] = 'w';
  for (int r = 22; r < 30; ++r) v[size_t(r)][56] = v[size_t(r)][57] = '.';
  return v;
}

const int kTickLimit = 4000;

uint64_t Run(const uint8_t* pData, size_t nSize) {
  CHandlerWorld w(FuzzMap());
  if (!w.IsLoaded()) std::abort();
  for (int i = 0; i < 8; ++i) w.Add(20 + 60 * i, 100 + 7 * i, uint8_t(i % 2));
  CFakeConsole console;
  w[0].SetConsole(&console);
  CProgram in(pData, nSize);
  int nTicks = 0;
  while (!in.AtEnd() && nTicks < kTickLimit) {
    const uint8_t op = in.Byte();
    CTestLine& c = w[op >> 5];
    switch (op & 31) {
      case 0: c.SetControl(in.Small()); break;
      case 1: c.SetControlJump(in.Byte()); break;
      case 2: c.SetControlMove(in.Byte()); break;
      case 3: c.SetControlAim(in.Byte()); break;
      case 4: c.SetPower(in.I16()); break;
      case 5: c.SetAngleInt(in.I16()); break;
      case 6: c.StartDAttack(in.I16()); break;
      case 7: c.StartIAttack(); break;
      case 8: c.SetTurn(in.Byte() % 2); break;
      case 9: {
        const int32_t nOwner = in.Byte() % 8;
        for (size_t i = 0; i < w.Count(); ++i) w[i].OnTurnStart(nOwner);
        break;
      }
      case 10: c.HitNormal(in.I16(), in.Byte() % 2, in.Byte() % 16); break;
      case 11: c.HitKnockSide(in.I16(), in.Byte() % 2, 0, in.I16()); break;
      case 12: c.HitFreezeHold(in.I16(), in.Byte() % 2, in.Byte() % 4); break;
      case 13: c.HitThunder(in.I16()); break;
      case 14: c.HitWeaken(in.I16()); break;
      case 15: c.StartThrown1(); break;
      case 16: c.StartDamageFall1(); break;
      case 17: c.StartBounceCrash(); break;
      case 18: c.StartHitDrop(); break;
      case 19: c.StartUseItem(in.Byte()); break;
      case 20: c.StartWin(); break;
      case 21: c.SetStand(); break;
      case 22: c.SetReady(); break;
      case 23: c.SetAction(in.I16() % 700); break;
      case 24: c.HealOnce(in.I16()); break;
      case 25: c.SetFacing(in.Byte()); break;
      default: {
        // Most bytes are ticks: a few of them at once.
        const int n = 1 + (op & 7);
        for (int k = 0; k < n; ++k, ++nTicks) w.Tick();
        break;
      }
    }
    for (size_t i = 0; i < w.Count(); ++i) {
      const int32_t nHp = w[i].GetHP();
      if (nHp < 0 || nHp > w.Record().s_MaxHp) std::abort();
    }
  }
  uint64_t h = 0;
  for (size_t i = 0; i < w.Count(); ++i) h = h * 1099511628211ull ^ w[i].HashState();
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (Run(pData, nSize) != Run(pData, nSize)) std::abort();
  return 0;
}
