// The IME chat input's own text: editing at the caret, double-byte characters kept whole,
// the composing character and its result, the limit and the candidate page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ImeInputCore.h"

namespace {

const char kHan[] = "\xC7\xD1";  // CP949 "한"
const char kGul[] = "\xB1\xDB";  // "글"

std::string Text(const CImeInputCore& in) {
  char out[CImeInputCore::kTextBytes];
  in.GetText(out, sizeof(out));
  return out;
}

void Type(CImeInputCore& in, const std::string& s) {
  for (char c : s) in.Char(static_cast<uint8_t>(c));
}

TEST(ImeInputCoreTest, TypingAndBackspaceKeepCharactersWhole) {
  CImeInputCore in;
  in.SetLimit(20);
  Type(in, std::string("a") + kHan + "b");
  EXPECT_EQ(std::string("a") + kHan + "b", Text(in));
  EXPECT_EQ(4, in.GetCaret());
  in.Char(13);  // Enter is no character
  EXPECT_EQ(4, in.GetLength());
  in.Char(8);
  in.Char(8);  // both bytes of the Korean character
  EXPECT_EQ("a", Text(in));
  EXPECT_EQ(0, in.IsBackAtStart());
  in.Char(8);
  EXPECT_EQ(1, in.IsBackAtStart());  // the caret reached the start
  in.Char(8);
  EXPECT_EQ(0, in.IsBackAtStart());  // nothing before the caret
  EXPECT_EQ(0, in.GetLength());
}

TEST(ImeInputCoreTest, CaretMovesOverWholeCharacters) {
  CImeInputCore in;
  in.SetLimit(20);
  in.SetText((std::string(kHan) + "x" + kGul).c_str());
  in.End();
  EXPECT_EQ(5, in.GetCaret());
  in.Left();
  EXPECT_EQ(3, in.GetCaret());
  in.Left();
  EXPECT_EQ(2, in.GetCaret());
  in.Left();
  EXPECT_EQ(0, in.GetCaret());
  in.Left();
  EXPECT_EQ(0, in.GetCaret());
  in.Right();
  EXPECT_EQ(2, in.GetCaret());
  in.Delete();  // "x"
  EXPECT_EQ(std::string(kHan) + kGul, Text(in));
  in.Delete();  // "글", both bytes
  EXPECT_EQ(kHan, Text(in));
  in.Home();
  in.Right();
  in.Right();
  EXPECT_EQ(2, in.GetCaret());  // never past the end
}

TEST(ImeInputCoreTest, LimitHoldsForBytesAndPairs) {
  CImeInputCore in;
  in.SetLimit(3);
  Type(in, std::string("ab") + kHan);  // the pair does not fit in the one byte left
  EXPECT_EQ("ab", Text(in));
  Type(in, "cd");
  EXPECT_EQ("abc", Text(in));
  EXPECT_EQ(1, in.IsFull());
  in.SetText((std::string("a") + kHan + kGul).c_str());  // cut before half a character
  EXPECT_EQ(std::string("a") + kHan, Text(in));
  EXPECT_EQ(3, in.GetLength());
  in.SetLimit(1000);
  EXPECT_EQ(CImeInputCore::kTextBytes - 1, in.GetLimit());
}

TEST(ImeInputCoreTest, ComposingCharacterThenResult) {
  CImeInputCore in;
  in.SetLimit(10);
  in.SetText("ab");
  in.Home();
  in.Right();
  ASSERT_TRUE(in.CanCompose());
  in.CompositionUpdate("\xB0\xA1", 2);  // "가" composing
  EXPECT_EQ(1, in.IsComposing());
  EXPECT_EQ("a\xB0\xA1" "b", Text(in));
  in.CompositionUpdate(kHan, 2);  // replaces it, no second room
  EXPECT_EQ(std::string("a") + kHan + "b", Text(in));
  EXPECT_EQ(1, in.GetCaret());
  in.CompositionResult(kGul, 2);
  EXPECT_EQ(std::string("a") + kGul + "b", Text(in));
  EXPECT_EQ(3, in.GetCaret());
  EXPECT_EQ(0, in.IsComposing());
  // A result without text keeps the composing character as typed.
  in.CompositionUpdate(kHan, 2);
  in.CompositionResult(nullptr, 0);
  EXPECT_EQ(std::string("a") + kGul + kHan + "b", Text(in));
  EXPECT_EQ(5, in.GetCaret());
  // Without a composing character such a result adds nothing.
  in.CompositionResult(nullptr, 0);
  EXPECT_EQ(6, in.GetLength());
  // The IME took the composing character back.
  in.CompositionUpdate(kHan, 2);
  in.CompositionUpdate("", 0);
  EXPECT_EQ(6, in.GetLength());
  EXPECT_EQ(0, in.IsComposing());
}

TEST(ImeInputCoreTest, LongResultIsCutToTheLimit) {
  CImeInputCore in;
  in.SetLimit(6);
  in.SetText("abc");
  in.End();
  const std::string strResult = std::string(kHan) + kGul + kHan;
  in.CompositionResult(strResult.data(), 6);
  EXPECT_EQ(std::string("abc") + kHan, Text(in));
  EXPECT_EQ(5, in.GetCaret());
  EXPECT_FALSE(in.CanCompose());
}

TEST(ImeInputCoreTest, BlankBlinkAndClear) {
  CImeInputCore in;
  in.SetLimit(3);
  in.AppendBlank();
  in.AppendBlank();
  in.AppendBlank();  // length + 1 must stay below the limit
  EXPECT_EQ("  ", Text(in));
  EXPECT_EQ(2, in.GetCaret());
  std::string s;
  for (int i = 0; i < 22; ++i) s += in.IsCaretOn() ? '1' : '0';
  EXPECT_EQ("0000011111000000111110", s);
  in.Clear();
  EXPECT_EQ(0, in.GetLength());
  EXPECT_EQ(0, in.GetCaret());
}

// A CANDIDATELIST block with the given entries.
std::vector<uint8_t> List(const std::vector<std::string>& entries) {
  std::vector<uint8_t> b(24 + 4 * entries.size());
  auto put = [&b](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(8, static_cast<uint32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    put(24 + 4 * i, static_cast<uint32_t>(b.size()));
    b.insert(b.end(), entries[i].begin(), entries[i].end());
    b.push_back(0);
  }
  put(0, static_cast<uint32_t>(b.size()));
  return b;
}

TEST(ImeInputCoreTest, CandidatePages) {
  CImeInputCore in;
  std::vector<std::string> entries;
  for (int i = 0; i < 12; ++i) entries.push_back(std::string(1, static_cast<char>('a' + i)));
  const std::vector<uint8_t> b = List(entries);
  ASSERT_EQ(1, in.SetCandidates(b.data(), static_cast<uint32_t>(b.size())));
  EXPECT_EQ(12, in.GetCandidateCount());
  EXPECT_STREQ("1.a 2.b 3.c 4.d 5.e 6.f 7.g 8.h 9.i", in.GetCandidateText());
  in.PageCandidates(9);
  EXPECT_STREQ("1.j 2.k 3.l", in.GetCandidateText());
  in.PageCandidates(9);  // not past the count
  EXPECT_EQ(9, in.GetFirstCandidate());
  in.PageCandidates(-9);
  in.PageCandidates(-9);  // not below 0
  EXPECT_EQ(0, in.GetFirstCandidate());
  in.CloseCandidates();
  EXPECT_STREQ("", in.GetCandidateText());
}

TEST(ImeInputCoreTest, DamagedCandidateListsGiveNone) {
  CImeInputCore in;
  std::vector<uint8_t> b = List({"one", "two"});
  std::vector<uint8_t> cut(b.begin(), b.end() - 1);  // the last string loses its zero
  EXPECT_EQ(0, in.SetCandidates(cut.data(), static_cast<uint32_t>(cut.size())));
  EXPECT_EQ(0, in.GetCandidateCount());
  std::vector<uint8_t> wild = b;
  wild[24] = 0xF0;  // first offset far outside the block
  EXPECT_EQ(0, in.SetCandidates(wild.data(), static_cast<uint32_t>(wild.size())));
  std::vector<uint8_t> many = b;
  many[8] = 0xFF;  // more offsets than the block holds
  EXPECT_EQ(0, in.SetCandidates(many.data(), static_cast<uint32_t>(many.size())));
  EXPECT_EQ(0, in.SetCandidates(b.data(), 10));
  EXPECT_EQ(0, in.SetCandidates(nullptr, 0));
  EXPECT_STREQ("", in.GetCandidateText());
  // Long entries: the text keeps whole characters within its 100 bytes.
  std::string strLong;
  for (int i = 0; i < 60; ++i) strLong += kHan;
  const std::vector<uint8_t> big = List({strLong});
  ASSERT_EQ(1, in.SetCandidates(big.data(), static_cast<uint32_t>(big.size())));
  EXPECT_EQ(98u, strlen(in.GetCandidateText()));  // "1." + 48 characters
}

}  // namespace
