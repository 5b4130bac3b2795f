// The window's arithmetic: Progress percents, the bar's slices, the status text's cut, the
// centred place, and the texts of a failed creation of the update object.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "UpgraderFace.h"
#include "UpgraderTexts.h"

namespace {

// Pins down the numbers and texts behind the upgrader's window with tables of inputs and expected
// results. The functions under test work on plain values and buffers, so no window is created.
TEST(UpgraderFace, ProgressPercents) {
  // Division truncates toward zero (2/3 is 66, -1/3 is -33) and a total of zero or less gives 0.
  // Results above 100 are passed on, and those too large for int32 stop at its limits.
  struct { int32_t s_nOp, s_nTotal, s_nWant; } aCases[] = {
      {5, 0, 0}, {1, 3, 33}, {3, 2, 150}, {2, 3, 66}, {10, -1, 0}, {-1, 3, -33}, {0, 0, 0},
      {INT32_MAX, 1, INT32_MAX}, {INT32_MIN, 1, INT32_MIN}, {999, 1000, 99}, {1000, 1000, 100},
  };
  for (const auto& c : aCases) EXPECT_EQ(ProgressPercent(c.s_nOp, c.s_nTotal), c.s_nWant) << c.s_nOp << "/" << c.s_nTotal;
}

TEST(UpgraderFace, BarSlicesFollowTheLastPercent) {
  // p is the new percent and q the last one kept. Edges are truncated: 10 percent of 228 is 22.8,
  // so 22. A smaller percent draws an empty slice (182 to 182) but is kept, so the next one starts
  // from 136, the edge of 60. Above 100 counts as 100; zero or less clears the bar.
  struct { int32_t p, q; bool bClear; int32_t nFrom, nTo, nKept; } aCases[] = {
      {10, 0, false, 0, 22, 10},    {40, 10, false, 22, 91, 40}, {100, 40, false, 91, 228, 100},
      {0, 100, true, 0, 0, 0},      {60, 80, false, 182, 182, 60}, {90, 60, false, 136, 205, 90},
      {150, 90, false, 205, 228, 100}, {-5, 50, true, 0, 0, 0},
  };
  for (const auto& c : aCases) {
    const SBarSlice s = BarSlice(c.p, c.q, kBarWidth);
    EXPECT_EQ(s.s_bClear, c.bClear) << c.p << " after " << c.q;
    EXPECT_EQ(s.s_nKept, c.nKept);
    // When the bar is cleared the slice edges are not compared, so the zeros in those rows are
    // only fillers.
    if (!c.bClear) {
      EXPECT_EQ(s.s_nFrom, c.nFrom) << c.p << " after " << c.q;
      EXPECT_EQ(s.s_nTo, c.nTo) << c.p << " after " << c.q;
    }
  }
}

TEST(UpgraderFace, StatusTextKeeps39BytesAndWholeCharacters) {
  char sz[kStatusChars];
  const std::string s39(39, 'a'), s40(40, 'b');
  CutStatusText(s39.c_str(), sz);
  EXPECT_EQ(std::string(sz), s39);
  CutStatusText(s40.c_str(), sz);
  EXPECT_EQ(std::string(sz), s40.substr(0, 39));
  // 19 Hangul characters are 38 bytes; the twentieth would be split, so it goes whole.
  std::string strHangul;
  for (int i = 0; i < 20; ++i) strHangul += "\xC7\xD1";
  CutStatusText(strHangul.c_str(), sz);
  EXPECT_EQ(std::string(sz), strHangul.substr(0, 38));
  // One single-byte letter in front shifts the pairs: 1 + 19 * 2 = 39, so the limit now falls
  // between characters and all 39 bytes are kept.
  CutStatusText(("a" + strHangul).c_str(), sz);
  EXPECT_EQ(std::string(sz), ("a" + strHangul).substr(0, 39));
  CutStatusText("short", sz);
  EXPECT_STREQ(sz, "short");
  // The buffer still held 39 bytes from the call before, so the rest must be zeroed and not just
  // terminated after "short".
  for (size_t i = 5; i < sizeof sz; ++i) EXPECT_EQ(sz[i], 0);  // the old text is fully replaced
}

TEST(UpgraderFace, WindowIsCentred) {
  EXPECT_EQ(CentredEdge(800, kFaceWidth), 273);
  EXPECT_EQ(CentredEdge(600, kFaceHeight), 237);
  // An odd difference is rounded down to a whole pixel.
  EXPECT_EQ(CentredEdge(1025, kFaceWidth), 385);
  // A screen narrower than the window gives a negative edge; it is not raised to 0.
  EXPECT_EQ(CentredEdge(100, kFaceWidth), -77);
}

TEST(UpgraderFace, CreationFailureTexts) {
  // Only the first code brings in the repair result: 0 selects the re-registered text, and a
  // failure is appended as a second number. The separator is " , " for 0x80040200 but ", " for the
  // other repair codes. A code without a text of its own gets the general prefix.
  struct { uint32_t s_nHr, s_nRepair; std::string s_strWant; } aCases[] = {
      {0x80040154u, 0, kTextReRegistered},
      {0x80040154u, 0x80040200u, "class is not registered in the registration database : 0x80040154 , 0x80040200"},
      {0x80040154u, 0xFFFFFFFCu, "class is not registered in the registration database : 0x80040154, 0xFFFFFFFC"},
      {0x80040154u, 0x8000FFFFu, "class is not registered in the registration database : 0x80040154, 0x8000FFFF"},
      {0x80040154u, 0x80040201u, "class is not registered in the registration database : 0x80040154, 0x80040201"},
      {0x80040110u, 0, "This class cannot be created as part of an aggregate : 0x80040110"},
      {0x80004002u, 0, "class does not implement the requested interface : 0x80004002"},
      {0xFFFFFFFFu, 0, std::string("\xC4\xC1\xC6\xAE\xB7\xD1 : 0xFFFFFFFF")},
      {0x800706BAu, 0, std::string("\xC4\xC1\xC6\xAE\xB7\xD1 : 0x800706BA")},
  };
  for (const auto& c : aCases) {
    char sz[256];
    // The table holds the codes unsigned, as they are printed; the casts turn them into the signed
    // form the function takes.
    FormatCreateFailure(int32_t(c.s_nHr), int32_t(c.s_nRepair), sz, sizeof sz);
    EXPECT_EQ(std::string(sz), c.s_strWant);
  }
}

}  // namespace
