// Names stored in a cabinet that must not leave the destination folder.
#include <gtest/gtest.h>

#include "CabName.h"

namespace {

struct SNameCase {
  const char* pName;
  bool bContained;
};

class CabNameTable : public ::testing::TestWithParam<SNameCase> {};

TEST_P(CabNameTable, IsContained) {
  EXPECT_EQ(Kestal::CabName::IsContained(GetParam().pName), GetParam().bContained) << GetParam().pName;
}

INSTANTIATE_TEST_SUITE_P(
    Names, CabNameTable,
    ::testing::Values(SNameCase{"a.txt", true}, SNameCase{"sub\\dir\\a.txt", true},
                      SNameCase{"..data\\x", true}, SNameCase{"a..b", true},
                      SNameCase{"\xC7\xD1\\\xB1\xDB.txt", true}, SNameCase{"console.txt", true},
                      SNameCase{"com10", true},
                      SNameCase{"", false}, SNameCase{"..\\..\\x", false}, SNameCase{"sub\\..\\..\\x", false},
                      SNameCase{"../x", false}, SNameCase{"C:\\x", false}, SNameCase{"C:x", false},
                      SNameCase{"\\x", false}, SNameCase{"/x", false}, SNameCase{"\\\\host\\share\\x", false},
                      SNameCase{"a\\\\b", false}, SNameCase{"sub\\", false}, SNameCase{".", false},
                      SNameCase{"...\\x", false}, SNameCase{".. \\x", false}, SNameCase{"a.txt:stream", false},
                      SNameCase{"NUL", false}, SNameCase{"sub\\con.txt", false}, SNameCase{"LPT1", false},
                      SNameCase{"com3.log", false}));

TEST(CabName, NullIsRefused) { EXPECT_FALSE(Kestal::CabName::IsContained(nullptr)); }

}  // namespace
