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
                      SNameCase{"com3.log", false},
                      // Port 0, and the superscript ports 1 to 3 in each reading the system
                      // may give the stored bytes: CP949, UTF-8 and a Latin code page.
                      SNameCase{"COM0", false}, SNameCase{"lpt0.txt", false}, SNameCase{"sub\\Com9 .x", false},
                      SNameCase{"COM\xA9\xF6", false}, SNameCase{"lpt\xA9\xF8.txt", false},
                      SNameCase{"sub\\COM\xA9\xF7 ", false}, SNameCase{"COM\xC2\xB9", false},
                      SNameCase{"LPT\xC2\xB2.log", false}, SNameCase{"lpt\xC2\xB3", false},
                      SNameCase{"COM\xB9", false}, SNameCase{"LPT\xB2.dat", false}, SNameCase{"com\xB3", false},
                      SNameCase{"CONIN$", false}, SNameCase{"conout$.txt", false},
                      // Near misses: other characters after COM and LPT stay names.
                      SNameCase{"COM\xA9\xF9", true},      // superscript 4 is no port
                      SNameCase{"COM\xB2\xB3.txt", true},  // a Hangul syllable, not a superscript
                      SNameCase{"COM\xC2\xB4", true}, SNameCase{"LPT\xA9\xF6x", true},
                      SNameCase{"COM1a", true}, SNameCase{"CONIN", true}, SNameCase{"conout$$", true},
                      SNameCase{"co", true}));

TEST(CabName, NullIsRefused) { EXPECT_FALSE(Kestal::CabName::IsContained(nullptr)); }

}  // namespace
