// The update-server pick: the R250 generator against a plain recipe of its own, the table's
// rows and pools, and the pick under a fixed seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AppTable.h"
#include "R250Random.h"
#include "UpgradeTarget.h"

namespace {

// The seeding register as 32 separate bits, the generator as the sequence
// x[n] = x[n-250] XOR x[n-147] over the 250 seeded words.
std::vector<uint32_t> ReferenceSequence(uint32_t nSeed, int nCount) {
  int aBits[32];
  for (int i = 0; i < 32; ++i) aBits[i] = (nSeed >> i) & 1;
  std::vector<uint32_t> vSeeded(250);
  // Words are filled from index 249 down to 0, with 32 register steps between one word and the
  // next.
  for (int w = 249; w >= 0; --w) {
    for (int step = 0; step < 32; ++step) {
      // Both bits must be read before the shift overwrites them.
      const int nNew = aBits[0] ^ aBits[1] ^ aBits[2] ^ aBits[3] ^ aBits[5] ^ aBits[7];
      const int nLow = aBits[0];
      for (int i = 0; i < 31; ++i) aBits[i] = aBits[i + 1];
      // The old bit 0 goes to the top and the new bit replaces bit 0. From seed 1, both are 1 and
      // the first step gives 0x80000001. Seed 0 never leaves zero, so its words get their only
      // bits from the fix-up below.
      aBits[31] = nLow;
      aBits[0] = nNew;
    }
    uint32_t n = 0;
    for (int i = 0; i < 32; ++i) n |= uint32_t(aBits[i]) << i;
    vSeeded[w] = n;
  }
  // Makes 32 of the words linearly independent, so that no bit position can stay stuck. For k = 0,
  // word 3 gets bit 31 set; for k = 1, word 10 loses bit 31 and gets bit 30; for k = 31, word 220
  // is left as exactly 1.
  for (int k = 0; k < 32; ++k) {
    for (int b = 31 - k + 1; b < 32; ++b) vSeeded[3 + 7 * k] &= ~(1u << b);
    vSeeded[3 + 7 * k] |= 1u << (31 - k);
  }
  std::vector<uint32_t> x = vSeeded;
  // The first output is x[250] = x[0] ^ x[103].
  for (int n = 250; n < 250 + nCount; ++n) x.push_back(x[n - 250] ^ x[n - 147]);
  return std::vector<uint32_t>(x.begin() + 250, x.end());
}

TEST(R250Random, FollowsTheRecipeAcrossSeveralWraps) {
  for (uint32_t nSeed : {0u, 1u, 0x12345678u, 0xFFFFFFFFu}) {
    // 800 values run past the 250-word state three times, which exercises the generator's index
    // wrapping as well as its first pass.
    const std::vector<uint32_t> v = ReferenceSequence(nSeed, 800);
    CR250Random r;
    r.Seed(nSeed);
    for (size_t i = 0; i < v.size(); ++i) ASSERT_EQ(r.Next(), v[i]) << "seed " << nSeed << " value " << i;
  }
}

TEST(R250Random, SeedingAgainStartsTheSameSequence) {
  CR250Random r;
  r.Seed(99);
  const uint32_t nFirst = r.Next();
  // Moves the state on, so that the second Seed has something to undo.
  r.Next();
  r.Seed(99);
  EXPECT_EQ(r.Next(), nFirst);
}

// Settings that give address i of every pool as "10.<pool size>.0.<i + 1>".
int Addresses(void* pCtx, const char* pPool, int32_t nIndex, char* pOut, size_t nOut) {
  const std::map<std::string, std::string>* pOverride = static_cast<const std::map<std::string, std::string>*>(pCtx);
  // A null context generates an address for any pool; a map answers only for the pools it holds,
  // ignores the index and returns 0 for the rest.
  if (pOverride) {
    auto it = pOverride->find(pPool);
    if (it == pOverride->end()) return 0;
    std::snprintf(pOut, nOut, "%s", it->second.c_str());
    return 1;
  }
  // The second number is the length of the pool's name and the last is the index plus one: index 0
  // of "iko" gives 10.3.0.1. The address thus shows which entry was drawn.
  std::snprintf(pOut, nOut, "10.%d.0.%d", int(std::strlen(pPool)), int(nIndex + 1));
  return 1;
}

SUpgradeTarget Target(const char* pName, int32_t nId, const char* pAddr = "") {
  SUpgradeTarget t = {};
  std::snprintf(t.s_szAppName, sizeof t.s_szAppName, "%s", pName);
  std::snprintf(t.s_szServerAddr, sizeof t.s_szServerAddr, "%s", pAddr);
  t.s_nAppId = nId;
  return t;
}

struct SPickCase {
  const char* s_pName;
  int32_t s_nId;
  const char* s_pPool;  // null: no pool for this id
  int32_t s_nSize;
};

class ServerPick : public ::testing::TestWithParam<SPickCase> {};

TEST_P(ServerPick, DrawsOneNumberForThePoolOfTheRowAndId) {
  const SPickCase& c = GetParam();
  const uint32_t nSeed = 0xC0FFEE;
  SUpgradeTarget t = Target(c.s_pName, c.s_nId, "1.1.1.1");
  // The result is 1 even for an id without a pool: it says that the name is known, not that an
  // address was set.
  ASSERT_EQ(PickUpgradeServer(c.s_pName, nSeed, &Addresses, nullptr, &t), 1);
  EXPECT_EQ(t.s_nPort, 5432);
  if (!c.s_pPool) {
    EXPECT_STREQ(t.s_szServerAddr, "1.1.1.1");  // the id has no pool: the address stays
    return;
  }
  const SAppEntry* pEntry = FindAppEntry(c.s_pName);
  ASSERT_NE(pEntry, nullptr);
  const SServerPool* pPool = PoolFor(*pEntry, c.s_nId);
  ASSERT_NE(pPool, nullptr);
  EXPECT_STREQ(pPool->s_pName, c.s_pPool);
  EXPECT_EQ(pPool->s_nSize, c.s_nSize);
  // Worked out by the independent recipe above, from the first number after seeding, so the pick
  // must draw exactly once from a freshly seeded generator.
  const uint32_t r = ReferenceSequence(nSeed, 1)[0];
  char szWant[32];
  std::snprintf(szWant, sizeof szWant, "10.%d.0.%d", int(std::strlen(c.s_pPool)),
                int((r & 0x7FFFFFFFu) % uint32_t(c.s_nSize)) + 1);
  EXPECT_STREQ(t.s_szServerAddr, szWant);
}

// Names match without regard to case, two names can share a pool (iko and WEXHOP), and for the
// Palisor rows the id chooses the pool.
INSTANTIATE_TEST_SUITE_P(
    Rows, ServerPick,
    ::testing::Values(SPickCase{"q7launcher", 2, "launcher", 8}, SPickCase{"iko", 11, "iko", 3},
                      SPickCase{"WEXHOP", 12, "iko", 3}, SPickCase{"q7plorer", 0, "q7plorer", 3},
                      SPickCase{"PalisorV.600", 20, "palisor600_20", 8}, SPickCase{"palisorv.600", 21, "palisor600_21", 1},
                      SPickCase{"PalisorV.600", 22, "palisor600_22", 5}, SPickCase{"PalisorV.600", 23, "palisor600_23", 1},
                      SPickCase{"PalisorV.600", 24, nullptr, 0}, SPickCase{"PalisorV.700", 25, "palisor700_25", 2},
                      SPickCase{"PalisorV.700", 26, "palisor700_26", 8}, SPickCase{"PalisorV.700", 20, nullptr, 0},
                      SPickCase{"Quorvel", 5, "quorvel", 2}, SPickCase{"Q7Mobile_Client", 0, "q7mobile", 1},
                      SPickCase{"Tolvane", 0, "tolvane", 1}, SPickCase{"TolvaneSvr", 0, "tolvanesvr", 1}));

TEST(ServerPickSeeds, DifferentSeedsReachEveryAddressOfAPool) {
  std::map<std::string, int> seen;
  for (uint32_t nSeed = 0; nSeed < 200; ++nSeed) {
    // Spreads the 200 seeds apart; since the seeds are fixed, the outcome is the same on each run.
    SUpgradeTarget t = Target("q7launcher", 2);
    PickUpgradeServer("q7launcher", nSeed * 7919u, &Addresses, nullptr, &t);
    ++seen[t.s_szServerAddr];
  }
  EXPECT_EQ(seen.size(), 8u);
}

TEST(ServerPickRows, UnknownNamesAreRefusedAndKeepTheAddress) {
  // A prefix, an extra letter, a trailing blank and an added extension: the whole name has to
  // match.
  for (const char* pName : {"", "Wexho", "Wexhopp", "q7launcher ", "Tolvane.exe"}) {
    SUpgradeTarget t = Target(pName, 2, "1.2.3.4");
    EXPECT_EQ(PickUpgradeServer(pName, 1, &Addresses, nullptr, &t), 0) << pName;
    EXPECT_STREQ(t.s_szServerAddr, "1.2.3.4");
    // The port is set even when the name is refused.
    EXPECT_EQ(t.s_nPort, 5432);
  }
}

TEST(ServerPickSettings, MissingOrMalformedAddressesLeaveItEmpty) {
  struct { const char* s_pValue; const char* s_pWant; } aCases[] = {
      {"127.0.0.1", "127.0.0.1"}, {"255.255.255.255", "255.255.255.255"}, {"256.0.0.1", ""},
      {"1.2.3", ""}, {"1.2.3.4.5", ""}, {"host.example", ""}, {"1.2.3.4 ", ""}, {"", ""}, {"1..2.3", ""},
  };
  for (const auto& c : aCases) {
    const std::map<std::string, std::string> settings = {{"tolvane", c.s_pValue}};
    // Starts with a valid address, so that an empty result proves it was cleared and not merely
    // never set.
    SUpgradeTarget t = Target("Tolvane", 0, "9.9.9.9");
    // The callback's context is a plain void*, hence the const_cast; Addresses casts it back to
    // const and only reads it. Bad settings still return 1, as the name is known.
    ASSERT_EQ(PickUpgradeServer("Tolvane", 3, &Addresses, const_cast<std::map<std::string, std::string>*>(&settings), &t), 1);
    EXPECT_STREQ(t.s_szServerAddr, c.s_pWant) << c.s_pValue;
  }
  // An empty map is not a null context: Addresses finds no pool in it and returns 0.
  const std::map<std::string, std::string> none;
  SUpgradeTarget t = Target("Tolvane", 0, "9.9.9.9");
  PickUpgradeServer("Tolvane", 3, &Addresses, const_cast<std::map<std::string, std::string>*>(&none), &t);
  EXPECT_STREQ(t.s_szServerAddr, "");
}

TEST(AppTable, NamesAreUniqueAndPoolsNonEmpty) {
  size_t n = 0;
  const SAppEntry* p = AppTableRows(&n);
  ASSERT_EQ(n, 10u);
  for (size_t i = 0; i < n; ++i) {
    // Compares addresses, not names: with a duplicate name the search could return only one of the
    // two rows, and the other would fail here.
    EXPECT_EQ(FindAppEntry(p[i].s_pName), &p[i]);
    for (int32_t k = 0; k < p[i].s_nPools; ++k) EXPECT_GT(p[i].s_aPools[k].s_nSize, 0);
  }
}

}  // namespace
