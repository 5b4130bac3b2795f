// The upgrader's command line: the three "=" signs, the defaults, the id's conversion and
// fields that do not fit.
#include <gtest/gtest.h>

#include <string>

#include "UpgradeTarget.h"
#include "UpgraderCommandLine.h"

namespace {

// Checks how ParseCommandLine splits a line into name, id and parameter. Each SLineCase row runs
// through the parameterised test, which compares the result code first and the three outputs only
// when the line was parsed. A separate test covers the length limit of the two text fields.
struct SLineCase {
  const char* s_pLine;
  int s_nResult;
  const char* s_pName;
  int32_t s_nId;
  const char* s_pParam;
};

class CommandLine : public ::testing::TestWithParam<SLineCase> {};

TEST_P(CommandLine, SplitsAtTheFirstThreeSigns) {
  const SLineCase& c = GetParam();
  // The parser takes a writable buffer, so the literal is copied first.
  std::string strLine = c.s_pLine;
  char szName[kUpgradeFieldChars] = "unset", szParam[kUpgradeFieldChars] = "unset";
  // No row expects -77 or "unset", so an output the parser forgot to write fails the comparisons
  // below.
  int32_t nId = -77;
  ASSERT_EQ(ParseCommandLine(&strLine[0], szName, &nId, szParam), c.s_nResult);
  if (c.s_nResult != eCommandLineParsed) {
    EXPECT_STREQ(szName, "unset");  // nothing is filled: the caller takes the defaults
    return;
  }
  EXPECT_STREQ(szName, c.s_pName);
  EXPECT_EQ(nId, c.s_nId);
  EXPECT_STREQ(szParam, c.s_pParam);
}

// Two signs are not enough ("=a=7" gives 0), and a fourth belongs to the parameter ("x=y z"). The
// id skips leading blanks, accepts a sign and stops at the first non-digit, so " -3x" is -3 and
// "x1" is 0; values out of range stop at the int32 limits. Blanks in the name are kept.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLine,
    ::testing::Values(
        SLineCase{"=Wexhop=12=", 1, "Wexhop", 12, ""},
        SLineCase{"=q7launcher=2=APPID[011]", 1, "q7launcher", 2, "APPID[011]"},
        SLineCase{"C:\\Portal\\Q7Upgrader.exe =a=7=x=y z", 1, "a", 7, "x=y z"},
        SLineCase{"=a=7", 0, "", 0, ""},
        SLineCase{"Q7Upgrader.exe", 0, "", 0, ""},
        SLineCase{"", 0, "", 0, ""},
        SLineCase{"=a=x1=", 1, "a", 0, ""},
        SLineCase{"==5=", 1, "", 5, ""},
        SLineCase{"= b = -3x=p", 1, " b ", -3, "p"},
        SLineCase{"=b=  +42=", 1, "b", 42, ""},
        SLineCase{"=b=99999999999=", 1, "b", INT32_MAX, ""},
        SLineCase{"=b=-99999999999=", 1, "b", INT32_MIN, ""},
        // An "=" inside the program's path is the first separator.
        SLineCase{"C:\\a=b\\Q7Upgrader.exe =Iko=11=", 1, "b\\Q7Upgrader.exe ", 0, "11="}));

TEST(CommandLineFields, ThoseThatDoNotFitAreRefusedNotCut) {
  // A field needs one char for its terminator, so kUpgradeFieldChars letters are one too many and
  // one fewer just fits.
  const std::string strLong(kUpgradeFieldChars, 'n'), strFits(kUpgradeFieldChars - 1, 'n');
  char szName[kUpgradeFieldChars], szParam[kUpgradeFieldChars];
  int32_t nId = 0;
  // The line is built anew before each call because the parser may write into it.
  std::string s = "=" + strLong + "=1=";
  EXPECT_EQ(ParseCommandLine(&s[0], szName, &nId, szParam), eCommandLineTooLong);
  s = "=a=1=" + strLong;
  EXPECT_EQ(ParseCommandLine(&s[0], szName, &nId, szParam), eCommandLineTooLong);
  s = "=" + strFits + "=1=" + strFits;
  ASSERT_EQ(ParseCommandLine(&s[0], szName, &nId, szParam), eCommandLineParsed);
  EXPECT_EQ(std::string(szName), strFits);
  EXPECT_EQ(std::string(szParam), strFits);
}

}  // namespace
