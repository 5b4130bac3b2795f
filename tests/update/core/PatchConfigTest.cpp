// The patch library's rules: configuration lines and values, version packing and reading,
// the status table, the error location text and its copy, the file-name check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PatchConfig.h"
#include "RelativeNameTable.h"

namespace {

std::vector<std::string> Lines(const std::vector<std::string>& vRaw) {
  std::vector<std::string> v;
  ParseConfigLines(vRaw, &v);
  return v;
}

TEST(PatchConfig, LinesAreTrimmedAndCommentsDropped) {
  EXPECT_EQ(Lines({"  ; note", "# other", "", " \t\r", "  FILE = a.dll \r", "plain"}),
            (std::vector<std::string>{"FILE = a.dll", "plain"}));
}

TEST(PatchConfig, ValuesOfACaseBlindKeyInOrder) {
  const std::vector<std::string> v = Lines({"file = a.dll", "FILE=", "File =b.dat ", "A.DLL_version = 1.0.0.2",
                                            "noequals", "FILE = c = d"});
  std::vector<std::string> vOut;
  EXPECT_EQ(GetConfigValues(v, " FILE ", &vOut), 3u);
  EXPECT_EQ(vOut, (std::vector<std::string>{"a.dll", "b.dat", "c = d"}));
  vOut.clear();
  EXPECT_EQ(GetConfigValues(v, "a.dll_VERSION", &vOut), 1u);
  EXPECT_EQ(vOut[0], "1.0.0.2");
}

TEST(PatchConfig, SplitterKeepsTheLastLineWithoutLineFeed) {
  std::vector<std::string> v;
  CLineSplitter s(&v);
  s.Feed("a\r\n\nb", 5);
  s.Feed("c", 1);
  s.Finish();
  EXPECT_EQ(v, (std::vector<std::string>{"a", "", "bc"}));
}

struct SVersionRow {
  const char* s_pText;
  int s_nOk;
  uint32_t s_nValue;
};

TEST(PatchConfig, ServerVersionsReadAndPack) {
  const SVersionRow aRows[] = {
      {"1.0.0.2", 1, 1000002},      {"2", 1, 2},
      {"1.2.3", 0, 0},              {"abc", 0, 0},
      {"1.0.0.100", 1, 1000100},    {"1.0.1.0", 1, 1000100},  // parts above 99 overlap the next
      {"65537.0.0.0", 1, 1000000},  // the low 16 bits of a part
      {"4294.9672.95.0", 1, uint32_t(4294u * 1000000u + 9672u * 10000u + 9500u)},
  };
  for (const SVersionRow& r : aRows) {
    uint32_t n = 0;
    EXPECT_EQ(r.s_nOk, ParseServerVersion(r.s_pText, &n)) << r.s_pText;
    if (r.s_nOk) {
      EXPECT_EQ(r.s_nValue, n) << r.s_pText;
    }
  }
  EXPECT_EQ(PackFileVersion(0x00010000, 0x00000002), 1000002u);
  EXPECT_EQ(PackFileVersion(0x00010000, 0x00000000), 1000000u);  // 1.0.0.0 is above server version 2
}

TEST(PatchConfig, StatusTable) {
  struct SRow {
    int32_t s_nStatus;
    uint32_t s_nCode;
    int32_t s_nLine;
  };
  const SRow aRows[] = {{400, PATCH_E_HTTP_400, 0}, {404, PATCH_E_HTTP_404, 0},  {405, PATCH_E_HTTP_405, 0},
                        {500, PATCH_E_HTTP_500, 0}, {503, PATCH_E_HTTP_503, 0},  {418, PATCH_E_HTTP_4XX, 166},
                        {599, PATCH_E_HTTP_5XX, 172}, {301, PATCH_E_NOT_FOUND, 178}, {304, PATCH_E_NOT_FOUND, 178},
                        {600, PATCH_E_NOT_FOUND, 178}, {100, PATCH_E_NOT_FOUND, 178}};
  for (const SRow& r : aRows) {
    int32_t nLine = -1;
    EXPECT_EQ(r.s_nCode, HttpStatusError(r.s_nStatus, &nLine)) << r.s_nStatus;
    EXPECT_EQ(r.s_nLine, nLine) << r.s_nStatus;
  }
}

TEST(PatchConfig, ErrorLocationTextAndCopy) {
  EXPECT_EQ(SourceBaseName("C:\\src\\Common\\Download.cpp"), "Download");
  const std::string s = ErrorLocText("Download", 166);
  EXPECT_EQ(s, "Download(166)");
  char a[16];
  EXPECT_EQ(CopyErrorLoc(s, a, 16), 13);
  EXPECT_STREQ(a, "Download(166)");
  char b[8];
  EXPECT_EQ(CopyErrorLoc(s, b, 8), -1);
  EXPECT_STREQ(b, "Downloa");
  EXPECT_EQ(CopyErrorLoc(s, b, 0), -1);
  EXPECT_EQ(CopyErrorLoc("", a, 16), 0);
}

TEST(PatchConfig, FileNamesStayBelowTheFolder) {
  for (const char* p : {"a.dll", "data\\b.dat", "data/c.dat"}) EXPECT_TRUE(IsSafeRelativeName(p)) << p;
  for (const char* p : {"", "..\\x", "a\\..\\..\\x", "\\abs", "/abs", "C:x", "c:\\w\\x", "a\\\\b", "dir\\"})
    EXPECT_FALSE(IsSafeRelativeName(p)) << p;
}

class PatchFileNames : public ::testing::TestWithParam<SRelativeNameRow> {};

TEST_P(PatchFileNames, JudgedByTheOneRule) {
  EXPECT_EQ(GetParam().s_eVerdict == Kestal::RelativeName::eSafe, IsSafeRelativeName(GetParam().s_pName))
      << GetParam().s_pName;
}

INSTANTIATE_TEST_SUITE_P(Table, PatchFileNames, ::testing::ValuesIn(RelativeNameTable::kRows));

}  // namespace
