// The one rule for relative names from outside: the shared table of names, then the forms
// the table leaves out (empty names, NUL bytes, folder names with their separator).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RelativeName.h"
#include "RelativeNameTable.h"

namespace {

using namespace Kestal::RelativeName;

class RelativeNameRows : public ::testing::TestWithParam<SRelativeNameRow> {};

TEST_P(RelativeNameRows, VerdictOfTheRule) {
  const SRelativeNameRow& row = GetParam();
  EXPECT_STREQ(VerdictText(row.s_eVerdict), VerdictText(Check(row.s_pName))) << row.s_pName;
  // A folder's name ending in its one separator passes or fails alike (the reason may
  // differ: a last lead byte now stands before a separator).
  const std::string strFolder = std::string(row.s_pName) + "\\";
  EXPECT_EQ(row.s_eVerdict == eSafe, IsSafe(strFolder.c_str(), eFolder)) << strFolder;
}

INSTANTIATE_TEST_SUITE_P(Table, RelativeNameRows, ::testing::ValuesIn(RelativeNameTable::kRows));

TEST(RelativeName, EmptyNamesAndNulBytesAreRefused) {
  EXPECT_EQ(eEmpty, Check(nullptr));
  EXPECT_EQ(eEmpty, Check(""));
  EXPECT_EQ(eEmpty, Check("abc", 0));
  EXPECT_EQ(eBadByte, Check("a\0b", 3));
  EXPECT_EQ(eSafe, Check("a\0b", 1));
  EXPECT_FALSE(IsSafe(nullptr));
}

TEST(RelativeName, OneSeparatorEndsOnlyAFolderName) {
  EXPECT_EQ(eEmptyPart, Check("sub\\"));
  EXPECT_EQ(eSafe, Check("sub\\", eFolder));
  EXPECT_EQ(eSafe, Check("sub/dir/", eFolder));
  EXPECT_EQ(eEmptyPart, Check("sub\\\\", eFolder));
  EXPECT_EQ(eRooted, Check("\\", eFolder));
  EXPECT_EQ(eTrimmedPart, Check("sub.\\", eFolder));
  EXPECT_EQ(eLeadBeforeSeparator, Check("a\xB0\\", eFolder));  // the separator counts though dropped
  EXPECT_EQ(eSafe, Check("a\xB0", eFolder));                    // a last lead byte splits nothing
}

TEST(RelativeName, EveryVerdictHasItsOwnText) {
  std::set<std::string> seen;
  for (int i = 0; i < eVerdicts; ++i) EXPECT_TRUE(seen.insert(VerdictText(EVerdict(i))).second) << i;
  EXPECT_STREQ("?", VerdictText(eVerdicts));
}

}  // namespace
