// The profanity filter over a counting double of the library, and the library's own
// dictionary: its bytes worked out by hand, its damage checks and the character-start
// matching.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AbuseDic.h"
#include "AbuseDicTool.h"
#include "AbuseFilter.h"
#include "DataRoot.h"

namespace {

// The double: counts the calls and answers as told.
struct SApiLog {
  int nLoad = 0, nDecode = 0, nInit = 0, nCheck = 0;
  int nDecodeResult = 1, nCheckResult = 0;
  std::string strPath;
  std::vector<std::string> vOrder;
};
SApiLog g_Log;

int FakeLoad(const char* p) {
  ++g_Log.nLoad;
  g_Log.strPath = p;
  g_Log.vOrder.push_back("load");
  return 1;
}
int FakeDecode() {
  ++g_Log.nDecode;
  g_Log.vOrder.push_back("decode");
  return g_Log.nDecodeResult;
}
int FakeInit() {
  ++g_Log.nInit;
  g_Log.vOrder.push_back("init");
  return 1;
}
int FakeCheck(const char*) {
  ++g_Log.nCheck;
  return g_Log.nCheckResult;
}
const SAbuseApi kFake = {FakeLoad, FakeDecode, FakeInit, FakeCheck};

class AbuseFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Log = SApiLog();
    DataRoot::Choose("", "");
    m_Filter.SetApi(&kFake);
  }
  void TearDown() override { DataRoot::Choose("", ""); }
  CAbuseFilter m_Filter;
};

TEST_F(AbuseFilterTest, LoadRunsTheThreeCallsInOrderFromTheDataRoot) {
  DataRoot::Choose("C:\\game\\", "C:\\other");
  EXPECT_EQ(1, m_Filter.Load());
  EXPECT_EQ((std::vector<std::string>{"load", "decode", "init"}), g_Log.vOrder);
  EXPECT_EQ("C:\\game\\kor\\public\\cryp.dat", g_Log.strPath);
  DataRoot::Choose("", "C:\\exe");
  m_Filter.Load();
  EXPECT_EQ("C:\\exe\\kor\\public\\cryp.dat", g_Log.strPath);
}

TEST_F(AbuseFilterTest, FailedDecodeFailsTheLoadWithoutInit) {
  g_Log.nDecodeResult = 0;
  EXPECT_EQ(0, m_Filter.Load());
  EXPECT_EQ(0, g_Log.nInit);
  CAbuseFilter unbound;
  EXPECT_EQ(0, unbound.Load());
}

TEST_F(AbuseFilterTest, EmptyLinesNeverReachTheLibrary) {
  char sz[CAbuseFilter::kLineMin] = {};
  EXPECT_EQ(0, m_Filter.Check(""));
  EXPECT_EQ(0, m_Filter.Check(nullptr));
  EXPECT_EQ(0, m_Filter.Filter(sz));
  EXPECT_EQ(0, g_Log.nCheck);
}

TEST_F(AbuseFilterTest, FilterReplacesOnlyAFlaggedLine) {
  char sz[CAbuseFilter::kLineMin] = "hello";
  EXPECT_EQ(1, m_Filter.Filter(sz));
  EXPECT_STREQ("hello", sz);
  g_Log.nCheckResult = 1;
  EXPECT_NE(0, m_Filter.Check("x"));
  std::strcpy(sz, "bad words");
  EXPECT_EQ(1, m_Filter.Filter(sz));  // replaced, and still 1
  EXPECT_STRNE("bad words", sz);
  bool bPhrase = false;
  for (int32_t i = 0; i < CAbuseFilter::kPhrases; ++i) {
    EXPECT_LT(std::strlen(CAbuseFilter::Phrase(i)), CAbuseFilter::kLineMin);
    bPhrase = bPhrase || std::strcmp(sz, CAbuseFilter::Phrase(i)) == 0;
  }
  EXPECT_TRUE(bPhrase) << sz;
  EXPECT_EQ(nullptr, CAbuseFilter::Phrase(7));
}

TEST(AbuseDic, BytesOfAOneWordFileByHand) {
  // Key 0: the stream starts from 0x9E3779B9, x = x * 1103515245 + 12345, byte = x >> 16.
  uint32_t x = 0x9E3779B9u;
  uint8_t aKey[2];
  for (uint8_t& b : aKey) {
    x = x * 1103515245u + 12345u;
    b = uint8_t(x >> 16);
  }
  const std::vector<uint8_t> v = AbuseDic::Write({"ab"}, 0);
  const std::vector<uint8_t> head = {'Q', '7', 'A', 'B', 1, 0, 0, 0, 1, 0, 0, 0, 2};
  ASSERT_EQ(head.size() + 2 + 4, v.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), v.begin()));
  EXPECT_EQ(uint8_t('a' ^ aKey[0]), v[13]);
  EXPECT_EQ(uint8_t('b' ^ aKey[1]), v[14]);
  uint32_t h = 2166136261u;  // FNV-1a over the first 15 bytes
  for (size_t i = 0; i < 15; ++i) h = (h ^ v[i]) * 16777619u;
  EXPECT_EQ(h, uint32_t(v[15] | (v[16] << 8) | (v[17] << 16) | (uint32_t(v[18]) << 24)));
}

TEST(AbuseDic, RoundTripAndEveryDamage) {
  const std::vector<std::string> vWords = AbuseDicTool::DemoWords();
  const std::vector<uint8_t> v = AbuseDic::Write(vWords, 0x1234);
  std::vector<std::string> vRead;
  ASSERT_EQ(eAbuseDicOk, AbuseDic::Read(v.data(), v.size(), vRead));
  EXPECT_EQ(vWords, vRead);

  struct SDamage {
    const char* s_pName;
    size_t s_nOffset;  // byte changed (XOR 0x5A), or SIZE_MAX to cut or extend
    long s_nResize;
    EAbuseDicError s_eError;
  };
  const SDamage kDamage[] = {
      {"magic", 0, 0, eAbuseDicMagic},         {"version", 4, 0, eAbuseDicVersion},
      {"word byte", 14, 0, eAbuseDicChecksum}, {"checksum", v.size() - 1, 0, eAbuseDicChecksum},
      {"cut", SIZE_MAX, -1, eAbuseDicShort},   {"header only", SIZE_MAX, -long(v.size() - 12), eAbuseDicShort},
      {"trailing", SIZE_MAX, 1, eAbuseDicTrailing},
  };
  for (const SDamage& d : kDamage) {
    std::vector<uint8_t> w = v;
    if (d.s_nOffset != SIZE_MAX) w[d.s_nOffset] ^= 0x5A;
    else w.resize(size_t(long(w.size()) + d.s_nResize), 0);
    vRead = {"left over"};
    EXPECT_EQ(d.s_eError, AbuseDic::Read(w.data(), w.size(), vRead)) << d.s_pName;
    EXPECT_TRUE(vRead.empty()) << d.s_pName;
  }
  // A count of 0 or above the limit, and a zero-length word.
  std::vector<uint8_t> w = v;
  w[8] = w[9] = w[10] = w[11] = 0;
  EXPECT_EQ(eAbuseDicCount, AbuseDic::Read(w.data(), w.size(), vRead));
  w = v;
  w[12] = 0;
  EXPECT_EQ(eAbuseDicWord, AbuseDic::Read(w.data(), w.size(), vRead));
  EXPECT_EQ(eAbuseDicShort, AbuseDic::Read(nullptr, 0, vRead));
}

TEST(AbuseDic, WriterRefusesWordsTheReaderWouldRefuse) {
  EXPECT_TRUE(AbuseDic::Write({}, 0).empty());
  EXPECT_TRUE(AbuseDic::Write({""}, 0).empty());
  EXPECT_TRUE(AbuseDic::Write({std::string(65, 'a')}, 0).empty());
  EXPECT_TRUE(AbuseDic::Write({"\xB9"}, 0).empty());  // a lead byte without its trail
  EXPECT_FALSE(AbuseDic::Write({std::string(64, 'a')}, 0).empty());
}

TEST(AbuseMatcher, WordsAtCharacterStartsOnly) {
  CAbuseMatcher m;
  m.Init({"\xB9\xD9", "bad"});  // 바, bad
  EXPECT_EQ(2u, m.WordCount());
  EXPECT_TRUE(m.Check("\xB3\xCA \xB9\xD9\xBA\xB8\xBE\xDF"));  // 너 바보야
  EXPECT_TRUE(m.Check("so bad"));
  EXPECT_TRUE(m.Check("\xB9\xD9"));
  // B9 D9 across the pair B0 B9 | D9 A1 is no word.
  EXPECT_FALSE(m.Check("\xB0\xB9\xD9\xA1"));
  EXPECT_FALSE(m.Check("\xB0\xB9\xD9"));
  // "bad" as the trail of a pair is not at a character start either: 0xC7 'b' 'a' 'd'.
  EXPECT_FALSE(m.Check("\xC7" "bad"));
  EXPECT_TRUE(m.Check("\xC7" "abad"));
  EXPECT_FALSE(m.Check(""));
  EXPECT_FALSE(m.Check(nullptr));
  EXPECT_FALSE(m.Check("ba"));
  m.Clear();
  EXPECT_FALSE(m.Check("bad"));
}

}  // namespace
