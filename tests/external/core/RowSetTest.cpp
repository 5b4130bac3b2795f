// The row-set parser against replies of the fakes' writer and one laid out by hand from
// the reply format, and every refusal of a reply that breaks a count, size or length.
#include <gtest/gtest.h>

#include <string>

#include "ProcReplyWriter.h"
#include "ProcRequest.h"
#include "RowSet.h"

namespace {

using ProcReply::SCell;
using ProcReply::TRow;

std::unique_ptr<CRowSet> Parse(const std::string& str, ERowSetError* pError = nullptr) {
  return CRowSet::Parse(reinterpret_cast<const uint8_t*>(str.data()), str.size(), pError);
}

TEST(RowSet, ReadsAReplyLaidOutByHand) {
  // One column "ab", width 4, cell offset 0: stride 4 + 0 + 8 = 12; one row "hi".
  std::string s;
  ProcReply::PutWord(&s, 8 + 76 + 12);
  ProcReply::PutWord(&s, 76);
  std::string name("a\0b\0", 4);
  name.resize(64, '\0');
  s += name;
  ProcReply::PutWord(&s, 4);   // width
  ProcReply::PutWord(&s, 77);  // reserved, not read
  ProcReply::PutWord(&s, 0);   // cell offset
  ProcReply::PutWord(&s, 0);   // kind
  ProcReply::PutWord(&s, 4);   // data length
  s += std::string("h\0i\0", 4);
  ASSERT_EQ(s.size(), 96u);
  std::unique_ptr<CRowSet> p = Parse(s);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetColumnCount(), 1);
  EXPECT_EQ(p->GetRowCount(), 1);
  EXPECT_EQ(p->GetStride(), 12u);
  std::u16string strName;
  ASSERT_TRUE(p->GetColumnName(0, &strName));
  EXPECT_EQ(strName, u"ab");
  EXPECT_EQ(p->GetCellText(0, 0), u"hi");
}

TEST(RowSet, AnswersCellsNamesAndEmptyTextOutsideTheSet) {
  std::string s = ProcReply::Table({u"title", u"volume"},
                                   {TRow{SCell(u"바람의 검"), SCell(u"12")}, TRow{SCell(3, u"hidden"), SCell(u"")}});
  std::unique_ptr<CRowSet> p = Parse(s);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetColumnCount(), 2);
  EXPECT_EQ(p->GetRowCount(), 2);
  EXPECT_EQ(p->GetCellText(0, 0), u"바람의 검");
  EXPECT_EQ(p->GetCellText(0, 1), u"12");
  EXPECT_EQ(p->GetCellText(1, 0), u"") << "a cell of kind 3 reads empty, whatever it carries";
  EXPECT_EQ(p->GetCellText(1, 1), u"");
  EXPECT_EQ(p->GetCellText(2, 0), u"");
  EXPECT_EQ(p->GetCellText(-1, 0), u"");
  EXPECT_EQ(p->GetCellText(0, 2), u"");
  std::u16string strName;
  EXPECT_TRUE(p->GetColumnName(1, &strName));
  EXPECT_EQ(strName, u"volume");
  EXPECT_FALSE(p->GetColumnName(2, &strName));
  EXPECT_FALSE(p->GetColumnName(-1, &strName));
}

TEST(RowSet, TakesColumnsWithoutRowsAndANameFillingAllSixtyFourBytes) {
  std::unique_ptr<CRowSet> p = Parse(ProcReply::Table({u"only"}, {}, 40));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetRowCount(), 0);
  EXPECT_EQ(p->GetCellText(0, 0), u"");
  std::string s = ProcReply::Table({u"x"}, {TRow{SCell(u"v")}});
  for (int i = 0; i < 64; i += 2) s[8 + i] = 'N', s[8 + i + 1] = 0;  // 32 units, no terminator
  p = Parse(s);
  ASSERT_TRUE(p);
  std::u16string strName;
  p->GetColumnName(0, &strName);
  EXPECT_EQ(strName, std::u16string(32, u'N'));
}

TEST(RowSet, AcceptsAReplyOfExactlyTheBufferAndNoMore) {
  // One column of width w: stride w + 8; 8 + 76 + rows x stride = 204 800 with w = 236, 839 rows.
  std::vector<TRow> vRows(839, TRow{SCell(std::u16string(118, u'a'))});
  std::string s = ProcReply::Table({u"c"}, vRows);
  ASSERT_EQ(s.size(), ProcRequest::kBufferSize);
  std::unique_ptr<CRowSet> p = Parse(s);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetRowCount(), 839);
  vRows.push_back(vRows[0]);
  ERowSetError e = eRowSetOk;
  EXPECT_FALSE(Parse(ProcReply::Table({u"c"}, vRows), &e));
  EXPECT_EQ(e, eRowSetLength);
}

struct SRefusal {
  const char* s_pWhat;
  size_t s_nAt;  // where the word is changed (npos: the reply is cut instead)
  uint32_t s_nWord;
  size_t s_nCut;
  ERowSetError s_eError;
};

TEST(RowSet, RefusesEveryBrokenCountSizeAndLength) {
  // Two columns, one row: descriptors at 8 and 84; the row at 160, stride 4 + 12 + 16 = 32.
  const std::string base = ProcReply::Table({u"a", u"b"}, {TRow{SCell(u"xy"), SCell(u"z")}}, 4);
  ASSERT_EQ(base.size(), 8u + 152 + 32);
  ASSERT_TRUE(Parse(base));
  const size_t npos = std::string::npos;
  const SRefusal kCases[] = {
      {"total not the length received", 0, 191, npos, eRowSetLength},
      {"total below 8", 0, 7, npos, eRowSetLength},
      {"cut to 7 bytes", npos, 0, 7, eRowSetLength},
      {"column block past the reply", 4, 76 * 3, npos, eRowSetColumns},
      {"column block of 75", 4, 75, npos, eRowSetColumns},
      {"column block of 0", 4, 0, npos, eRowSetColumns},
      {"column block not a multiple of 76", 4, 77, npos, eRowSetColumns},
      {"rows not a multiple of the stride", 84 + 64, 5, npos, eRowSetStride},
      {"stride wrapping to 0 in 32 bits", 84 + 64, 0xFFFFFFF0u, npos, eRowSetStride},
      {"cell kind 14", 160, 14, npos, eRowSetCell},
      {"cell data past the row", 160 + 4, 25, npos, eRowSetCell},
      {"cell data length near 2^32", 160 + 4, 0xFFFFFFFCu, npos, eRowSetCell},
      {"cell offset past the row", 8 + 72, 30, npos, eRowSetCell},
      {"cell offset near 2^32", 8 + 72, 0xFFFFFFFCu, npos, eRowSetCell},
  };
  for (const SRefusal& c : kCases) {
    std::string s = base;
    if (c.s_nAt != npos) {
      ProcReply::SetWord(&s, c.s_nAt, c.s_nWord);
    } else {
      s.resize(c.s_nCut);
      ProcReply::SetWord(&s, 0, static_cast<uint32_t>(s.size()));
    }
    ERowSetError e = eRowSetOk;
    EXPECT_FALSE(Parse(s, &e)) << c.s_pWhat;
    EXPECT_EQ(e, c.s_eError) << c.s_pWhat;
  }
  // The data ending exactly at the row's end is inside it.
  std::string s = base;
  ProcReply::SetWord(&s, 160 + 4, 32 - 8);
  EXPECT_TRUE(Parse(s));
}

}  // namespace
