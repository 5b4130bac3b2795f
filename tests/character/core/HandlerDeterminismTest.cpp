// Eight characters on a terrain of steps, walls, soft ground, floors of every strength, a
// ceiling and a pit, for 1,000 scripted ticks of walks, jumps, aims, hits, attacks, shots
// and turn starts: every tick's state hashes equal the golden list in every build and run,
// also with the runtime's rand drawn between ticks. Q7_UPDATE_GOLDEN writes the list.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "HandlerWorld.h"

namespace {

const int kTicks = 1000;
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

std::vector<uint64_t> RunBattle(bool bDrawRand) {
  CHandlerWorld w(BattleMap());
  EXPECT_TRUE(w.IsLoaded());
  for (int i = 0; i < kChars; ++i) w.Add(40 + 95 * i, 180, uint8_t(i % 2));
  CScript script;
  std::vector<uint64_t> vHashes;
  int nOwner = 0;
  int32_t nCode = 0;
  for (int t = 0; t < kTicks; ++t) {
    if (t % 125 == 0) {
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
    if (bDrawRand)
      for (uint32_t k = 0; k < r % 5; ++k) std::rand();
    w.Tick();
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < w.Count(); ++i) h = Fold(h, w[i].HashState());
    vHashes.push_back(h);
  }
  return vHashes;
}

TEST(HandlerDeterminism, EveryTickHashesAsTheGoldenList) {
  const std::vector<uint64_t> vFirst = RunBattle(false);
  const std::vector<uint64_t> vSecond = RunBattle(true);
  ASSERT_EQ(vFirst, vSecond);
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
