// The patch library's bounds: the body meter against its announced length and cap, the
// deadline across the clock's wrap, and which redirects stay on the host asked.
#include <gtest/gtest.h>

#include <string>

#include "TransferRules.h"

namespace {

TEST(TransferRules, MeterTellsShortLongAndOverTheCap) {
  struct SRow {
    const char* s_pName;
    int64_t s_nAnnounced;
    uint64_t s_nCap;
    uint64_t s_nBlocks[3];
    CBodyMeter::EState s_eStart, s_eLastAdd, s_eEnd;
  };
  const SRow aRows[] = {
      {"whole", 100, 1000, {40, 60, 0}, CBodyMeter::eGood, CBodyMeter::eGood, CBodyMeter::eGood},
      {"closed early", 100000, 1000000, {10, 0, 0}, CBodyMeter::eGood, CBodyMeter::eGood, CBodyMeter::eShort},
      {"more than announced", 100, 1000, {60, 41, 0}, CBodyMeter::eGood, CBodyMeter::eLong, CBodyMeter::eGood},
      {"announced over the cap", 2000, 1000, {0, 0, 0}, CBodyMeter::eTooLarge, CBodyMeter::eGood, CBodyMeter::eShort},
      {"nothing announced, past the cap", -1, 1000, {600, 401, 0}, CBodyMeter::eGood, CBodyMeter::eTooLarge,
       CBodyMeter::eGood},
      {"nothing announced, at the cap", -1, 1000, {600, 400, 0}, CBodyMeter::eGood, CBodyMeter::eGood,
       CBodyMeter::eGood},
      {"empty", 0, 1000, {0, 0, 0}, CBodyMeter::eGood, CBodyMeter::eGood, CBodyMeter::eGood},
  };
  for (const SRow& r : aRows) {
    CBodyMeter m(r.s_nAnnounced, r.s_nCap);
    EXPECT_EQ(r.s_eStart, m.Start()) << r.s_pName;
    CBodyMeter::EState eLast = CBodyMeter::eGood;
    for (uint64_t n : r.s_nBlocks)
      if (n != 0) eLast = m.Add(n);
    EXPECT_EQ(r.s_eLastAdd, eLast) << r.s_pName;
    EXPECT_EQ(r.s_eEnd, m.End()) << r.s_pName;
  }
  EXPECT_EQ(PATCH_E_SHORT_BODY, CBodyMeter::ErrorOf(CBodyMeter::eShort));
  EXPECT_EQ(PATCH_E_TOO_LARGE, CBodyMeter::ErrorOf(CBodyMeter::eTooLarge));
}

TEST(TransferRules, DeadlineCountsAcrossTheClocksWrap) {
  const CDeadline d(0xFFFFFF00u, 1000);
  EXPECT_EQ(1000u, d.Remaining(0xFFFFFF00u));
  EXPECT_EQ(1000u - 0x100u - 10u, d.Remaining(10));
  EXPECT_FALSE(d.Passed(0x2E7));
  EXPECT_TRUE(d.Passed(0x2E8));
  EXPECT_TRUE(d.Passed(0x7FFFFFFF));
}

TEST(TransferRules, RedirectsStayOnTheHostAndPortAsked) {
  struct SRow {
    const char* s_pLocation;
    int s_nOk;
    const char* s_pPath;
  };
  const SRow aRows[] = {
      {"/b.dll", 1, "/b.dll"},
      {"http://Patch.Example:8080/dir/b.dll", 1, "/dir/b.dll"},
      {"HTTP://patch.example:8080/b.dll?x=1", 1, "/b.dll?x=1"},
      {"http://patch.example/b.dll", 0, nullptr},  // port 80 is another port
      {"http://other.example:8080/b.dll", 0, nullptr},
      {"http://patch.example.evil:8080/b.dll", 0, nullptr},
      {"http://patch.example:8080@evil.example/b.dll", 0, nullptr},
      {"http://user@patch.example:8080/b.dll", 0, nullptr},
      {"https://patch.example:8080/b.dll", 0, nullptr},
      {"ftp://patch.example:8080/b.dll", 0, nullptr},
      {"//evil.example/b.dll", 0, nullptr},
      {"http://patch.example:8080//evil.example/b.dll", 0, nullptr},
      {"b.dll", 0, nullptr},
      {"http://patch.example:8080", 0, nullptr},
      {"http://patch.example:80800/b.dll", 0, nullptr},
      {"http://patch.example:/b.dll", 0, nullptr},
      {"/b.dll\r\nX: y", 0, nullptr},
      {"/b dll", 0, nullptr},
      {"", 0, nullptr},
  };
  for (const SRow& r : aRows) {
    std::string strPath = "unchanged";
    EXPECT_EQ(r.s_nOk, SameHostRedirect(r.s_pLocation, "patch.example", 8080, &strPath)) << r.s_pLocation;
    EXPECT_EQ(r.s_pPath != nullptr ? r.s_pPath : "unchanged", strPath) << r.s_pLocation;
  }
  std::string strPath;
  EXPECT_EQ(1, SameHostRedirect("http://patch.example/b.dll", "patch.example", 80, &strPath));
}

TEST(TransferRules, SettingsOfZeroKeepTheDefault) {
  const SPatchLimits l = DefaultPatchLimits();
  EXPECT_EQ(256ull * 1024 * 1024, l.s_nMaxFileBytes);
  EXPECT_EQ(1024u * 1024, l.s_nMaxConfigBytes);
  EXPECT_EQ(l.s_nMaxFileBytes, ChooseLimit(0, l.s_nMaxFileBytes));
  EXPECT_EQ(16u, ChooseLimit(16, l.s_nMaxFileBytes));
}

}  // namespace
