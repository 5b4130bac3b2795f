// Eight characters on a terrain of steps, walls, soft ground, floors of every strength, a
// ceiling and a pit, for 2,000 scripted ticks of walks, jumps, aims, hits, attacks, shots
// and turn starts, in the second round an item and an evolution of each character's own
// line in its turn (the effect's phases scripted): every tick's state hashes equal the golden list in every build and run,
// also with the runtime's rand drawn between ticks. Q7_UPDATE_GOLDEN writes the list.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "HandlerWorld.h"

namespace {

const int kTicks = 2000;
const int kEvolveFrom = 1000;  // the second round of turns: an item and an evolution each
const int kChars = 8;
const char kGolden[] = Q7_TESTS_DIR "/character/golden/handler_hashes.txt";

std::vector<std::string> BattleMap() {
  std::vector<std::string> v(40, std::string(100, '.'));
  for (int r = 30; r < 40; ++r) v[size_t(r)].assign(100, '#');
  v[29][30] = '#';                                   // a one-cell step
  v[28][60] = v[29][60] = '#';                       // a two-cell wall
  for (int c = 40; c < 46; ++c) v[30][size_t(c)] = 's';  // soft ground
  for (int c = 10; c < 15; ++c) v[30][size_t(c)] = char('0' + c - 10);
  for (int c = 50; c < 56; ++c) v[22][size_t(c)] = '#';  // a ceiling
  for (int r = 30; r < 40; ++r)
    for (int c = 80; c < 85; ++c) v[size_t(r)][size_t(c)] = '.';  // a pit to the bottom
  return v;
}

// The script's own draws, apart from every generator under test.
class CScript {
 public:
  uint32_t Next() {
    m_n = m_n * 1103515245u + 12345u;
    return (m_n >> 8) & 0xFFFFFF;
  }

 private:
  uint32_t m_n = 7;
};

uint64_t Fold(uint64_t h, uint64_t v) {
  for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xFF)) * 1099511628211ull;
  return h;
}

// The hashes of every tick; the actions the characters passed through into pSeen.
std::vector<uint64_t> RunBattle(bool bDrawRand, std::set<int32_t>* pSeen = nullptr) {
  CHandlerWorld w(BattleMap());
  EXPECT_TRUE(w.IsLoaded());
  for (int i = 0; i < kChars; ++i) CHandlerWorld::F(w.Add(40 + 95 * i, 180, uint8_t(i % 2)), "m_nEvoIdBase") = i;
  CScript script;
  std::vector<uint64_t> vHashes;
  int nOwner = 0;
  int32_t nCode = 0;
  for (int t = 0; t < kTicks; ++t) {
    if (t % 125 == 0) {
      // The console stops an evolved action at the turn's end.
      if (w[size_t(nOwner)].GetHitState() == 2) w[size_t(nOwner)].CancelEvolution();
      w[size_t(nOwner)].SetTurn(0);
      nOwner = (t / 125) % kChars;
      w[size_t(nOwner)].SetTurn(1);
      for (size_t i = 0; i < w.Count(); ++i) w[i].OnTurnStart(nOwner);
    }
    CTestLine& owner = w[size_t(nOwner)];
    if (t % 9 == 0) {
      static const int32_t kCodes[] = {0, 3, 3, 4, 4, 1, 6, 7, 8};
      nCode = kCodes[script.Next() % 9];
    }
    owner.SetControl(nCode);
    const uint32_t r = script.Next();
    if (t % 17 == 5) w[r % kChars].HitNormal(int32_t(20 + r % 60), int32_t((r >> 4) % 2), int32_t((r >> 5) % 4));
    if (t % 97 == 40 && owner.GetAction() == eActReady) owner.StartDAttack(int32_t((r >> 3) % 130) - 10);
    if (t % 151 == 70 && owner.GetAction() == eActReady) owner.StartIAttack();
    if (t % 151 == 90) owner.SetPower(int32_t((r >> 2) % 1000));
    static const int32_t kItems[kChars] = {1, 5, 13, 3, 9, 16, 4, 24};
    static const int32_t kMorph[4] = {0, 4, 7, 11};
    const int nTurnTick = t >= kEvolveFrom ? t % 125 : -1;
    if (nTurnTick == 3 && owner.IsAlive()) owner.StartUseItem(kItems[nOwner]);
    if (nTurnTick == 12 && owner.IsAlive()) owner.Evolve(nOwner == 3 ? 2 : 1 + nOwner % 3, 1 + nOwner % 3, nOwner % 2);
    w.m_Scene.m_Effects.m_nPhase = nTurnTick < 30 ? 0 : (nTurnTick < 40 ? kMorph[owner.GetEvolutionStage()] : 12);
    if (nTurnTick == 50 && owner.GetAction() >= 1000 && owner.GetAction() % 100 == 0) owner.StartIAttack();
    if (nTurnTick == 56) owner.SetPower(int32_t((r >> 2) % 1000));
    if (bDrawRand)
      for (uint32_t k = 0; k < r % 5; ++k) std::rand();
    w.Tick();
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < w.Count(); ++i) {
      h = Fold(h, w[i].HashState());
      if (pSeen != nullptr) pSeen->insert(w[i].GetAction());
    }
    vHashes.push_back(h);
  }
  return vHashes;
}

TEST(HandlerDeterminism, EveryTickHashesAsTheGoldenList) {
  std::set<int32_t> seen;
  const std::vector<uint64_t> vFirst = RunBattle(false, &seen);
  const std::vector<uint64_t> vSecond = RunBattle(true);
  ASSERT_EQ(vFirst, vSecond);
  // The script reaches the motions it is meant to cover.
  for (int32_t nAction : std::initializer_list<int32_t>{eActStand, eActWalk, eActJumpTakeoff, eActJumpRise, eActJumpDescend, eActFall, eActLand,
                          eActHitSlide, eActReady, eActDAttack1, eActIAttackStart, eActItem, 600, 601, 602, 603,
                          604, 1000, 1100, 1200, 698, 699})
    EXPECT_EQ(1u, seen.count(nAction)) << nAction;
  if (std::getenv("Q7_UPDATE_GOLDEN")) {
    FILE* f = std::fopen(kGolden, "w");
    ASSERT_NE(nullptr, f);
    for (uint64_t h : vFirst) std::fprintf(f, "%016" PRIx64 "\n", h);
    std::fclose(f);
    return;
  }
  std::ifstream in(kGolden);
  ASSERT_TRUE(in.good()) << kGolden;
  std::vector<uint64_t> vGolden;
  std::string strLine;
  while (std::getline(in, strLine)) vGolden.push_back(std::strtoull(strLine.c_str(), nullptr, 16));
  ASSERT_EQ(vFirst.size(), vGolden.size());
  for (size_t t = 0; t < vFirst.size(); ++t) ASSERT_EQ(vGolden[t], vFirst[t]) << "first difference at tick " << t;
}

}  // namespace

namespace {

// Two worlds side by side, fed the same codes: every character's hash alike on every tick.
TEST(HandlerDeterminism, TwoWorldsFedTheSameCodesHashAlike) {
  CHandlerWorld a(BattleMap()), b(BattleMap());
  for (CHandlerWorld* p : {&a, &b}) {
    for (int i = 0; i < 4; ++i) p->Add(100 + 150 * i, 200, uint8_t(i % 2));
    (*p)[1].SetTurn(1);
  }
  CScript script;
  for (int t = 0; t < 400; ++t) {
    const int32_t nCode = int32_t(script.Next() % 10);
    for (CHandlerWorld* p : {&a, &b}) {
      (*p)[1].SetControl(nCode);
      if (t == 200) (*p)[2].HitNormal(40, 1, 2);
      p->Tick();
    }
    for (size_t i = 0; i < a.Count(); ++i) ASSERT_EQ(a[i].HashState(), b[i].HashState()) << "tick " << t << " character " << i;
  }
}

}  // namespace
