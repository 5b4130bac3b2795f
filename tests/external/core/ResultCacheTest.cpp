// MD5 against RFC 1321's test suite, the cache's key, and the cache's rules on a clock
// the test moves: freshness by whole hours, stale entries dropped, a clock set back,
// the first reply kept, no sharing between requests that share a key.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Md5.h"
#include "ResultCache.h"

namespace {

// Checks the MD5 digest, the 32-bit key folded from it, and a reply cache that finds its entries
// by that key. The cache reads time through the clock object it is given, so the tests move hours
// by changing a number instead of waiting. The fixture wraps Store and Lookup to take and return
// strings, and a test has to call Activate before the cache keeps anything. Several tests look at
// both the lookup result and the entry count, since a miss may either drop an entry or leave it in
// place.
std::string Hex(const uint8_t* p, size_t n) {
  static const char kHex[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) s += kHex[p[i] >> 4], s += kHex[p[i] & 15];
  return s;
}

TEST(Md5, MatchesTheRfcTestSuiteWholeAndInPieces) {
  const char* const kCases[][2] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  // Each text is hashed in one call and again byte by byte, which must not change the digest. The
  // 80-digit text crosses MD5's 64-byte block, and the 62-character one leaves too little room for
  // the padding and length, so a second block is needed. For the empty text the second pass makes
  // no Update call at all.
  for (auto& c : kCases) {
    uint8_t d[16];
    CMd5 whole;
    whole.Update(c[0], std::strlen(c[0]));
    whole.Final(d);
    EXPECT_EQ(Hex(d, 16), c[1]) << c[0];
    CMd5 pieces;
    for (const char* p = c[0]; *p; ++p) pieces.Update(p, 1);
    pieces.Final(d);
    EXPECT_EQ(Hex(d, 16), c[1]) << c[0];
  }
}

TEST(ResultCache, KeyIsTheXorOfTheDigestOfTheClearedBuffer) {
  // The whole 256-byte buffer is hashed, including the zeros after the 22 characters of text.
  // Hashing the text alone would give another key.
  uint8_t aText[256] = {0};
  std::memcpy(aText, "q7rsp_weeklytop10~0~10", 22);
  CMd5 md5;
  md5.Update(aText, sizeof(aText));
  uint8_t d[16];
  md5.Final(d);
  uint32_t nKey = 0;
  // The 16 digest bytes are taken as four words, lowest byte first, and XORed together. Byte 5,
  // for example, is shifted by 8 * (5 % 4) = 8 bits.
  for (int i = 0; i < 16; ++i) nKey ^= static_cast<uint32_t>(d[i]) << (8 * (i % 4));
  EXPECT_EQ(CResultCache::Key("q7rsp_weeklytop10", 0, 10), nKey);
  EXPECT_NE(CResultCache::Key("q7rsp_weeklytop10", 0, 10), CResultCache::Key("q7rsp_weeklytop10", 10, 10));
  // Past 256 bytes only the first 256 count.
  std::string strLong(300, 'n');
  // With a 300-character name the two numbers fall beyond the hashed part, so different requests
  // get the same key. The sharing test below relies on this.
  EXPECT_EQ(CResultCache::Key(strLong.c_str(), 1, 2), CResultCache::Key(strLong.c_str(), 3, 4));
}

class CTestClock : public IResultClock {
 public:
  // The time is written even when the clock is set to fail, so a caller must go by the returned
  // value and not by *p.
  bool Now(int64_t* p) override {
    *p = m_nNow;
    return m_bWorks;
  }
  int64_t m_nNow = 130000000000000000LL;
  bool m_bWorks = true;
};

class ResultCacheFixture : public ::testing::Test {
 protected:
  ResultCacheFixture() : m_cache(&m_clock) {}
  // The result is 0 when nothing was kept. The count 10 is fixed here and in Lookup, so the tests
  // vary a request by name and nSkip.
  size_t Store(const char* pName, int32_t nSkip, const std::string& strReply) {
    return m_cache.Store(pName, nSkip, 10, reinterpret_cast<const uint8_t*>(strReply.data()), strReply.size());
  }
  std::string Lookup(const char* pName, int32_t nSkip, int32_t nPeriod) {
    std::vector<uint8_t> v;
    // A marker text keeps a miss apart from a stored reply that is empty, which would come back as
    // "".
    if (!m_cache.Lookup(pName, nSkip, 10, nPeriod, &v)) return "(miss)";
    return std::string(v.begin(), v.end());
  }
  // The clock is declared before the cache that holds its address, so it is constructed first and
  // destroyed last.
  CTestClock m_clock;
  CResultCache m_cache;
};

TEST_F(ResultCacheFixture, KeepsNothingUntilActivated) {
  EXPECT_FALSE(m_cache.IsActive());
  EXPECT_EQ(Store("p", 0, "reply"), 0u);
  EXPECT_EQ(Lookup("p", 0, 5), "(miss)");
  m_cache.Activate();
  EXPECT_EQ(Store("p", 0, "reply"), 1u);
  EXPECT_EQ(Lookup("p", 0, 5), "reply");
}

TEST_F(ResultCacheFixture, FreshForTheWholeHoursOfThePeriodThenDropped) {
  m_cache.Activate();
  ASSERT_EQ(Store("q7rsp_weeklytop10", 0, "first"), 1u);
  m_clock.m_nNow += 2 * CResultCache::kHour + CResultCache::kHour / 2;  // 2 h 30 min: whole hours 2
  EXPECT_EQ(Lookup("q7rsp_weeklytop10", 0, 2), "first");
  EXPECT_EQ(m_cache.GetEntryCount(), 1u);
  m_clock.m_nNow += CResultCache::kHour / 2;  // 3 h
  // Age is cut down to whole hours before it is compared with the period: 2 h 30 min counts as 2
  // and is still fresh for a period of 2, while 3 h is not.
  EXPECT_EQ(Lookup("q7rsp_weeklytop10", 0, 2), "(miss)");
  EXPECT_EQ(m_cache.GetEntryCount(), 0u) << "a stale entry leaves the index";
  // This succeeds because the lookup above removed the stale entry; an entry still held for the
  // request would make Store return 0.
  EXPECT_EQ(Store("q7rsp_weeklytop10", 0, "second"), 1u);
  EXPECT_EQ(Lookup("q7rsp_weeklytop10", 0, 2), "second");
}

TEST_F(ResultCacheFixture, NothingIsFreshPastADayWhateverThePeriod) {
  m_cache.Activate();
  Store("p", 0, "r");
  // One unit short of 24 hours counts as 23 whole hours and is still served. The next unit makes
  // it 24, which is refused even with a period of 1000.
  m_clock.m_nNow += 24 * CResultCache::kHour - 1;
  EXPECT_EQ(Lookup("p", 0, 1000), "r");
  m_clock.m_nNow += 1;
  EXPECT_EQ(Lookup("p", 0, 1000), "(miss)");
}

TEST_F(ResultCacheFixture, AClockSetBackMissesAndKeepsTheEntry) {
  m_cache.Activate();
  Store("p", 0, "r");
  // The time now lies before the entry's stamp, so its age would be negative. That is a miss but
  // not staleness, and the entry is served again once the clock catches up.
  m_clock.m_nNow -= 1;
  EXPECT_EQ(Lookup("p", 0, 5), "(miss)");
  EXPECT_EQ(m_cache.GetEntryCount(), 1u);
  m_clock.m_nNow += 1;
  EXPECT_EQ(Lookup("p", 0, 5), "r");
  m_clock.m_bWorks = false;
  EXPECT_EQ(Lookup("p", 0, 5), "(miss)");
  EXPECT_EQ(Store("other", 0, "r"), 0u) << "no stamp, nothing kept";
}

TEST_F(ResultCacheFixture, KeepsTheFirstReplyOfARequest) {
  m_cache.Activate();
  EXPECT_EQ(Store("p", 0, "first"), 1u);
  EXPECT_EQ(Store("p", 0, "second"), 0u);
  EXPECT_EQ(Lookup("p", 0, 5), "first");
}

TEST_F(ResultCacheFixture, RequestsSharingAKeyNeverShareAnAnswer) {
  m_cache.Activate();
  std::string strLong(300, 'n');  // the key sees only the first 256 bytes
  // This confirms that the two requests really collide; without it the misses below could come
  // from different keys and would prove nothing about comparing the requests themselves.
  ASSERT_EQ(CResultCache::Key(strLong.c_str(), 0, 10), CResultCache::Key(strLong.c_str(), 1, 10));
  EXPECT_EQ(Lookup(strLong.c_str(), 1, 5), "(miss)");
  EXPECT_EQ(Store(strLong.c_str(), 0, "zero"), 1u);
  EXPECT_EQ(Lookup(strLong.c_str(), 1, 5), "(miss)");
  // The second request is stored beside the first under the same key and not turned away as a
  // repeat of it.
  EXPECT_EQ(Store(strLong.c_str(), 1, "one"), 2u);
  EXPECT_EQ(Lookup(strLong.c_str(), 0, 5), "zero");
  EXPECT_EQ(Lookup(strLong.c_str(), 1, 5), "one");
}

TEST_F(ResultCacheFixture, DeactivationDropsEveryEntry) {
  m_cache.Activate();
  Store("a", 0, "1");
  Store("b", 0, "2");
  m_cache.Deactivate();
  EXPECT_FALSE(m_cache.IsActive());
  EXPECT_EQ(Lookup("a", 0, 5), "(miss)");
  m_cache.Activate();
  // The count is read after activating again, to show that the old entries were dropped and not
  // merely hidden while the cache was off.
  EXPECT_EQ(m_cache.GetEntryCount(), 0u);
  EXPECT_EQ(Lookup("b", 0, 5), "(miss)");
}

}  // namespace
