/*
 * Checks the reader that turns a stored script into words, numbers and single characters, and the
 * moves it offers within the text. Tests write the text plainly, and LoadText complements it to
 * the stored form before it is loaded. The calls share one position: reads advance it, and seeks
 * and skips move it, so many tests read on after a call to see where it stopped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "ScriptTextFixture.h"
#include "ScriptReader.h"
#include "ScriptText.h"

namespace {

// nSize may be smaller than the local buffer but not larger, since sz holds kScriptWordSize bytes.
// The loop stops on the return value and not on an empty word, because a pair of quotes gives an
// empty word that counts.
std::vector<std::string> Words(const std::string& strText, int nSize = kScriptWordSize) {
  CScriptReader rd;
  LoadText(rd, strText);
  std::vector<std::string> v;
  char sz[kScriptWordSize];
  while (rd.ReadToken(sz, nSize)) v.push_back(sz);
  return v;
}

struct STokenRow {
  const char* s_pText;
  std::vector<std::string> s_vWords;
};

class TokenTable : public ::testing::TestWithParam<STokenRow> {};

TEST_P(TokenTable, Words) { EXPECT_EQ(GetParam().s_vWords, Words(GetParam().s_pText)); }

// A quote mark opens a quoted word only at the word's start; further in it is an ordinary
// character. Inside quotes a slash is kept, and an unclosed quote or comment runs to the end of
// the text.
INSTANTIATE_TEST_SUITE_P(
    Reader, TokenTable,
    ::testing::Values(STokenRow{"a//b", {"a//b"}},                       // comments only between words
                      STokenRow{"x /y z", {"x", "y", "z"}},              // a lone slash is a blank
                      STokenRow{"/*/ w", {"w"}},                         // the opening star counts
                      STokenRow{"/* c *//x\ny", {"y"}},                  // the closing slash starts a line comment
                      STokenRow{"\"two words\" next", {"two words", "next"}},
                      STokenRow{"\"\"", {""}},
                      STokenRow{"\"open at the end", {"open at the end"}},
                      STokenRow{"a \"b/c\"", {"a", "b/c"}},
                      STokenRow{"x // to the end", {"x"}},
                      STokenRow{"x /* never closed", {"x"}},
                      STokenRow{"q\"uote\" r", {"q\"uote\"", "r"}}));

TEST(Reader, LongWordIsCutAndTheNextIsWhole) {
  const std::string strLong(300, 'k');
  // The 45 characters that do not fit are skipped; otherwise they would come back as a word of
  // their own.
  const std::vector<std::string> v = Words(strLong + " next");
  ASSERT_EQ(2u, v.size());
  EXPECT_EQ(std::string(255, 'k'), v[0]);
  EXPECT_EQ("next", v[1]);
}

TEST(Reader, KoreanValueIsCutAtACharacterBoundary) {
  // 40 two-byte characters (80 bytes) into an 80-byte name buffer: 39 fit (78 bytes).
  std::string strKorean;
  for (int i = 0; i < 40; ++i) strKorean += "\xB0\xA1";
  std::vector<std::string> v = Words(strKorean + " x", kScriptNameSize);
  ASSERT_EQ(2u, v.size());
  // One byte is kept for the terminator, so 79 could be filled, but the last would be half of a
  // character.
  EXPECT_EQ(78u, v[0].size());
  EXPECT_EQ("x", v[1]);
  // A single byte first shifts the pairs: 1 + 39 * 2 = 79 bytes fit.
  v = Words("a" + strKorean, kScriptNameSize);
  EXPECT_EQ(79u, v[0].size());
}

TEST(Reader, EndReportsAndStays) {
  CScriptReader rd;
  LoadText(rd, "\"tail");
  char sz[kScriptWordSize];
  EXPECT_TRUE(rd.ReadToken(sz));
  EXPECT_STREQ("tail", sz);
  EXPECT_FALSE(rd.ReadToken(sz));
  EXPECT_EQ(0, rd.ReadChar());
  int32_t n = 42;
  EXPECT_FALSE(rd.ReadInt(&n));
  // A failed read leaves the caller's number alone.
  EXPECT_EQ(42, n);
  EXPECT_EQ(rd.GetLength(), rd.Seek(0, 1));
}

struct SIntRow {
  const char* s_pText;
  int32_t s_nValue;
};

class IntTable : public ::testing::TestWithParam<SIntRow> {};

TEST_P(IntTable, ReadInt) {
  CScriptReader rd;
  LoadText(rd, GetParam().s_pText);
  int32_t n = -99;
  ASSERT_TRUE(rd.ReadInt(&n));
  EXPECT_EQ(GetParam().s_nValue, n);
}

// Digits are read up to the first other character, so 12abc gives 12, and abc gives 0 while still
// counting as a successful read. Numbers out of range stop at the nearest 32-bit limit instead of
// wrapping.
INSTANTIATE_TEST_SUITE_P(Reader, IntTable,
                         ::testing::Values(SIntRow{"12abc", 12}, SIntRow{"-7", -7}, SIntRow{"abc", 0},
                                           SIntRow{"99999999999", 2147483647}, SIntRow{"-99999999999", -2147483647 - 1},
                                           SIntRow{"+5", 5}, SIntRow{"  \r\n 8", 8}));

TEST(Reader, SeekClampsAndOrigins) {
  CScriptReader rd;
  LoadText(rd, "abcdef");
  // Origin 2 counts from the last character, not from behind it: with length 6, offset 0 is 5.
  // Position 6 can still be reached from the start, and nothing is left to read there.
  EXPECT_EQ(5, rd.Seek(0, 2));
  EXPECT_EQ('f', rd.ReadChar());
  EXPECT_EQ(0, rd.Seek(-100, 1));
  EXPECT_EQ(6, rd.Seek(1000, 0));
  EXPECT_EQ(6, rd.Seek(3, 7));
  EXPECT_EQ(0, rd.Rewind());
}

TEST(Reader, AStoredNulEndsReadsButNotTheLength) {
  CScriptReader rd;
  std::vector<uint8_t> v = StoreScript("ab cd");
  v[2] = 0xFF;  // a stored 0xFF is a NUL once complemented
  rd.LoadBytes(v.data(), static_cast<int32_t>(v.size()));
  EXPECT_EQ(5, rd.GetLength());  // the file's size
  char sz[kScriptWordSize];
  EXPECT_TRUE(rd.ReadToken(sz));
  EXPECT_STREQ("ab", sz);
  EXPECT_FALSE(rd.ReadToken(sz));
  EXPECT_EQ(2, rd.Seek(0, 1));  // left on the NUL
  EXPECT_EQ(0, rd.ReadChar());
  // A seek from the end counts from the file's size, and reads there go on.
  EXPECT_EQ(3, rd.Seek(-1, 2));
  EXPECT_TRUE(rd.ReadToken(sz));
  EXPECT_STREQ("cd", sz);
  // A procedure's reader sees the same length.
  CScriptReader view(rd.GetText(), rd.GetLength(), 0);
  EXPECT_EQ(5, view.GetLength());
}

TEST(Reader, SkipIfBranchAtDepthOne) {
  CScriptReader rd;
  LoadText(rd, "IF a ELSE b ENDIF ELSE c");
  int32_t nDepth = 1;
  // The inner IF raises the depth to 2, so its ELSE is passed over and its ENDIF lowers the depth
  // to 1 again; the next ELSE is at the starting depth and ends the skip.
  rd.SkipIfBranch(nDepth);
  EXPECT_EQ(1, nDepth);
  char sz[kScriptWordSize];
  ASSERT_TRUE(rd.ReadToken(sz));
  EXPECT_STREQ("c", sz);
}

TEST(Reader, SkipIfBranchEndsTheBlock) {
  CScriptReader rd;
  LoadText(rd, "x ENDIF y");
  int32_t nDepth = 2;
  // Without an ELSE the skip ends behind the ENDIF that closes the block, and the caller's depth
  // drops from 2 to 1.
  rd.SkipIfBranch(nDepth);
  EXPECT_EQ(1, nDepth);
  char sz[kScriptWordSize];
  ASSERT_TRUE(rd.ReadToken(sz));
  EXPECT_STREQ("y", sz);
}

TEST(Reader, SkipLoopPassesNestedLoops) {
  CScriptReader rd;
  LoadText(rd, "LOOP x ENDLOOP ENDLOOP y");
  // The skip starts as if inside an open loop, so the nested LOOP takes the first ENDLOOP and the
  // second ends the skip.
  rd.SkipLoop();
  char sz[kScriptWordSize];
  ASSERT_TRUE(rd.ReadToken(sz));
  EXPECT_STREQ("y", sz);
}

TEST(Reader, SkipLineLeavesTheLineFeed) {
  CScriptReader rd;
  LoadText(rd, "ab\r\ncd");
  rd.SkipLine();
  EXPECT_EQ('\n', rd.ReadChar());
  EXPECT_EQ('c', rd.ReadChar());
}

TEST(Reader, BorrowedViewNeverFrees) {
  CScriptReader owner;
  LoadText(owner, "one two three");
  {
    // Offset 4 is the t of two. The view shares the owner's text, so neither its Release nor its
    // destructor may free it.
    CScriptReader view(owner.GetText(), owner.GetLength(), 4);
    char sz[kScriptWordSize];
    ASSERT_TRUE(view.ReadToken(sz));
    EXPECT_STREQ("two", sz);
    view.Release();
  }
  EXPECT_STREQ("one two three", owner.GetText());
}

TEST(Reader, OpenMissingFileShowsTheBox) {
  CBoxRecorder boxes;
  CScriptReader rd;
  rd.Open("no_such_dir/no_such_script");
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ("\xB9\xCC\xBC\xC7 \xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xB7\xCE\xB5\xF9 \xBD\xC7\xC6\xD0",
            boxes.m_vBoxes[0].s_strText);
  EXPECT_EQ("Error", boxes.m_vBoxes[0].s_strCaption);
  char sz[kScriptWordSize];
  EXPECT_FALSE(rd.ReadToken(sz));
}

TEST(Reader, OpenReadsTheStoredFile) {
  const std::vector<uint8_t> v = StoreScript("#END x");
  {
    std::ofstream f("mission_reader_open.dat", std::ios::binary);
    f.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size()));
  }
  CBoxRecorder boxes;
  CScriptReader rd;
  // Open adds the .dat extension itself. The stream above is closed by its block, so the bytes are
  // written out before they are read.
  rd.Open("mission_reader_open");
  std::remove("mission_reader_open.dat");
  EXPECT_TRUE(boxes.m_vBoxes.empty());
  EXPECT_STREQ("#END x", rd.GetText());
  EXPECT_EQ(0, rd.GetStart());
}

}  // namespace
