/*
 * Checks how CNetSettings::Read turns named text and number values into paths, a port, update
 * times and a packet key. An in-memory source takes the place of the real one: what a test puts in
 * its maps exists, and other names are reported as missing. Read is expected to return 0 on
 * success, 2 when PATH is missing and 17 when a composed path is too long. The PathLengths table
 * probes that limit from both sides.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "NetRecords.h"
#include "NetSettings.h"

namespace {

// Text and numbers live in separate maps, so a name set in one is not found through the other. A
// failed lookup returns false and leaves the output untouched.
class CFakeSource : public ISettingSource {
 public:
  bool ReadText(const char* pName, std::string& strValue) override {
    std::map<std::string, std::string>::const_iterator it = m_mText.find(pName);
    if (it == m_mText.end()) return false;
    strValue = it->second;
    return true;
  }
  bool ReadDword(const char* pName, uint32_t& nValue) override {
    std::map<std::string, uint32_t>::const_iterator it = m_mDword.find(pName);
    if (it == m_mDword.end()) return false;
    nValue = it->second;
    return true;
  }
  std::map<std::string, std::string> m_mText;
  std::map<std::string, uint32_t> m_mDword;
};

TEST(NetSettings, ConstructorClearsAndSetsFixedValues) {
  CNetSettings s;
  EXPECT_EQ(0, s.m_nOption);
  EXPECT_EQ(0, s.m_szPath[0]);
  EXPECT_EQ(0, s.m_nPort);
  EXPECT_EQ(50u, s.m_nBufferCount);
  EXPECT_EQ(8000u, s.m_nReplyTimeout);
  EXPECT_EQ(0, std::memcmp(kDefaultPacketKey, s.m_aPacketKey, 4));
}

TEST(NetSettings, MissingPathFails) {
  CFakeSource src;
  CNetSettings s;
  EXPECT_EQ(2u, s.Read(src));
}

TEST(NetSettings, DefaultsBesidePath) {
  CFakeSource src;
  src.m_mText["PATH"] = "C:\\Game";
  CNetSettings s;
  ASSERT_EQ(0u, s.Read(src));
  EXPECT_STREQ("C:\\Game", s.m_szPath);
  EXPECT_STREQ("C:\\Game\\Binup", s.m_szUpdater);
  EXPECT_STREQ("C:\\Game\\Tmp", s.m_szDownload);
  EXPECT_STREQ("C:\\Game\\Tmpup", s.m_szDownloadUp);
  EXPECT_STREQ("C:\\Game\\Quorvel.dll", s.m_szExecute);
  EXPECT_EQ(9874, s.m_nPort);
  EXPECT_EQ(0, s.m_nOption);
  EXPECT_EQ(0u, s.m_nHighTimeUpdate);
  EXPECT_EQ(0, std::memcmp(kDefaultPacketKey, s.m_aPacketKey, 4));
}

TEST(NetSettings, ValuesPresent) {
  CFakeSource src;
  src.m_mText["PATH"] = "D:\\Q7";
  src.m_mText["Location Updater"] = "Up";
  src.m_mText["Name Execute"] = "Game.exe";
  src.m_mDword["Port Normal"] = 7000;
  src.m_mDword["High Time Update"] = 5;
  src.m_mDword["Low Time Update"] = 6;
  // The lowest byte comes first in the key, so 0x04030201 gives 1, 2, 3, 4.
  src.m_mDword["Packet Key"] = 0x04030201;
  CNetSettings s;
  ASSERT_EQ(0u, s.Read(src));
  EXPECT_STREQ("D:\\Q7\\Up", s.m_szUpdater);
  EXPECT_STREQ("D:\\Q7\\Game.exe", s.m_szExecute);
  EXPECT_EQ(CNetSettings::kOptNameExecute, s.m_nOption);
  EXPECT_EQ(7000, s.m_nPort);
  EXPECT_EQ(5u, s.m_nHighTimeUpdate);
  EXPECT_EQ(6u, s.m_nLowTimeUpdate);
  const uint8_t aKey[4] = {1, 2, 3, 4};
  EXPECT_EQ(0, std::memcmp(aKey, s.m_aPacketKey, 4));
}

// The two times count only as a pair: the 5 that was found must be dropped as well.
TEST(NetSettings, OneUpdateTimeMissingClearsBoth) {
  CFakeSource src;
  src.m_mText["PATH"] = "C:\\G";
  src.m_mDword["High Time Update"] = 5;
  CNetSettings s;
  ASSERT_EQ(0u, s.Read(src));
  EXPECT_EQ(0u, s.m_nHighTimeUpdate);
  EXPECT_EQ(0u, s.m_nLowTimeUpdate);
}

struct SLenRow {
  size_t s_nPath;
  const char* s_pValueName;
  size_t s_nValue;
  uint32_t s_nResult;
  // Tells whether the updater path is filled in, which can be so even when Read fails on a later
  // path.
  bool s_bUpdaterComposed;
};

class PathLengths : public ::testing::TestWithParam<SLenRow> {};

TEST_P(PathLengths, CompositionLimit) {
  const SLenRow& r = GetParam();
  CFakeSource src;
  src.m_mText["PATH"] = std::string(r.s_nPath, 'p');
  if (r.s_pValueName != nullptr) src.m_mText[r.s_pValueName] = std::string(r.s_nValue, 'v');
  CNetSettings s;
  EXPECT_EQ(r.s_nResult, s.Read(src));
  if (r.s_bUpdaterComposed) {
    EXPECT_EQ(r.s_nPath + 1 + 5, std::strlen(s.m_szUpdater));
  } else {
    EXPECT_EQ(0, s.m_szUpdater[0]);
  }
}

// The limit is 255 characters for PATH plus the part, without the backslash between them. A PATH
// of 244 passes with the 11 characters of "Quorvel.dll" and one of 245 fails. Rows that set "Name
// Execute" to 5 characters keep that longer default out of the way, so "Binup" decides alone.
INSTANTIATE_TEST_SUITE_P(
    Table, PathLengths,
    ::testing::Values(SLenRow{250, "Name Execute", 5, 0, true},  // + "Binup" = 255 characters
                      SLenRow{250, nullptr, 0, 17, true},         // "Binup" passes, "Quorvel.dll" does not
                      SLenRow{251, "Name Execute", 5, 17, false},  // + "Binup" = 256 characters
                      SLenRow{255, nullptr, 0, 17, false}, SLenRow{256, nullptr, 0, 17, false},
                      SLenRow{300, nullptr, 0, 17, false}, SLenRow{244, nullptr, 0, 0, true},
                      SLenRow{200, "Directory Download Tmp", 55, 0, true},
                      SLenRow{200, "Directory Download Tmp", 56, 17, true}, SLenRow{245, nullptr, 0, 17, true}));

// The download path is refused at 200 + 60 characters. "Name Execute" is present, but the option
// and the execute path must stay empty, which shows that it comes later in the reading order.
TEST(NetSettings, RefusedCompositionStopsReading) {
  CFakeSource src;
  src.m_mText["PATH"] = std::string(200, 'p');
  src.m_mText["Directory Download Tmp"] = std::string(60, 'v');
  src.m_mText["Name Execute"] = "x";
  CNetSettings s;
  EXPECT_EQ(17u, s.Read(src));
  EXPECT_EQ(0, s.m_nOption);
  EXPECT_EQ(0, s.m_szExecute[0]);
}

}  // namespace
