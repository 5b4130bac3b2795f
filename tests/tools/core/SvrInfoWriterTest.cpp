// The svr.info writer refuses every line the reader would not give back as written, and
// what it takes reads back field for field.
#include <gtest/gtest.h>

#include <string>

#include "ServerList.h"
#include "SvrInfoWriter.h"

namespace {

// Checks the writer by sending its output back through the reader. Server lines and comments each
// have a table whose rows carry the expected result code, and a parameterised test runs once per
// row. A refused row must leave the writer's text as it was. An accepted one is parsed again with
// CServerList and must give the same host and name or, for a comment, no server at all.
struct SServerCase {
  const char* s_pName;
  std::string s_strHost;
  std::string s_strServer;
  ESvrInfoField s_eResult;
};

// The longest server line the reader keeps whole: "1 3 0 " + host + " " + name.
const size_t kLongestName = CSvrInfoWriter::kMaxLine - std::string("1 3 0 127.0.0.1 ").size();

const SServerCase kServerCases[] = {
    {"PlainName", "127.0.0.1", "Free Battle", eSvrInfoOk},
    {"NameWithTrailingBlank", "127.0.0.1", "Free ", eSvrInfoOk},
    {"Cp949Name", "127.0.0.1", "\xBC\xAD\xB9\xF6 1", eSvrInfoOk},
    {"NamedHost", "game1", "named", eSvrInfoOk},
    {"HostOf63Bytes", std::string(63, 'h'), "long host", eSvrInfoOk},
    {"LongestLine", "127.0.0.1", std::string(kLongestName, 'n'), eSvrInfoOk},
    {"NameWithCrLf", "127.0.0.1", "first\r\n12 3 0 127.0.0.1 second", eSvrInfoBadName},
    {"NameWithLf", "127.0.0.1", "first\nsecond", eSvrInfoBadName},
    {"NameWithCr", "127.0.0.1", "first\rsecond", eSvrInfoBadName},
    {"NameWithZeroByte", "127.0.0.1", std::string("cut\0off", 7), eSvrInfoBadName},
    {"EmptyName", "127.0.0.1", "", eSvrInfoBadName},
    {"NameStartingWithBlank", "127.0.0.1", " name", eSvrInfoBadName},
    {"NameStartingWithTab", "127.0.0.1", "\tname", eSvrInfoBadName},
    {"EmptyHost", "", "name", eSvrInfoBadHost},
    {"HostWithBlank", "127.0.0.1 x", "name", eSvrInfoBadHost},
    {"HostWithTab", "127.0.0.1\tx", "name", eSvrInfoBadHost},
    {"HostWithLineBreak", "127.0.0.1\n", "name", eSvrInfoBadHost},
    {"HostOf64Bytes", std::string(64, 'h'), "name", eSvrInfoBadHost},
    {"LineOfOneMore", "127.0.0.1", std::string(kLongestName + 1, 'n'), eSvrInfoLineTooLong},
};

class SvrInfoServerLine : public ::testing::TestWithParam<SServerCase> {};

TEST_P(SvrInfoServerLine, TakesOnlyWhatReadsBack) {
  const SServerCase& c = GetParam();
  CSvrInfoWriter writer;
  // A first server gives the text some content, so a refusal that cleared or cut it would show. It
  // also becomes entry 0 of the list read below, which puts the row's own server at index 1.
  writer.AddServer(1, 3, 0, "127.0.0.1", "before");
  const std::string strBefore = writer.GetText();
  EXPECT_EQ(c.s_eResult, writer.AddServer(1, 3, 0, c.s_strHost, c.s_strServer));
  if (c.s_eResult != eSvrInfoOk) {
    EXPECT_EQ(strBefore, writer.GetText());
    return;
  }
  // One more line, whose fields split back as they were given.
  const std::string strAdded = writer.GetText().substr(strBefore.size());
  // The first line break found must be the last two bytes, so exactly one line was added. For "1 3
  // 0 game1 named" the text is 17 bytes plus the break, 19 in all, and the find has to give 17.
  ASSERT_EQ(strAdded.size() - 2, strAdded.find("\r\n"));
  SServerLine line;
  ASSERT_TRUE(CServerList::ParseServerLine(strAdded.c_str(), line));
  EXPECT_EQ(c.s_strHost, line.s_szHost);
  EXPECT_EQ(c.s_strServer, line.s_strName);
  // Through the whole reader, a numeric host's entry keeps its name uncut.
  if (c.s_strHost != "127.0.0.1") return;
  const std::string& s = writer.GetText();
  CServerList list;
  // The returned number is not a count of entries: a text with two good servers gives 0 as well.
  EXPECT_EQ(0u, list.ReadServerText(s.data(), s.size(), 9874));
  ASSERT_EQ(2u, list.GetList().size());
  EXPECT_EQ(c.s_strServer, list.GetList()[1].m_strName);
}

// GoogleTest builds the test names from s_pName, so a new row needs a unique name made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Fields, SvrInfoServerLine, ::testing::ValuesIn(kServerCases),
                         [](const ::testing::TestParamInfo<SServerCase>& i) { return std::string(i.param.s_pName); });

struct SCommentCase {
  const char* s_pName;
  std::string s_strText;
  ESvrInfoField s_eResult;
};

// The "# " in front counts towards kMaxLine but the line break behind does not. Text of kMaxLine -
// 2 bytes therefore fills the line exactly, and kMaxLine - 1 is one too many.
const SCommentCase kCommentCases[] = {
    {"Plain", "id type value host name", eSvrInfoOk},
    {"Longest", std::string(CSvrInfoWriter::kMaxLine - 2, 'c'), eSvrInfoOk},
    {"WithCrLf", "note\r\n5 3 0 127.0.0.1 smuggled", eSvrInfoBadComment},
    {"WithZeroByte", std::string("a\0b", 3), eSvrInfoBadComment},
    {"OneTooLong", std::string(CSvrInfoWriter::kMaxLine - 1, 'c'), eSvrInfoLineTooLong},
};

class SvrInfoComment : public ::testing::TestWithParam<SCommentCase> {};

// A comment never becomes a server, and a refused one writes nothing.
TEST_P(SvrInfoComment, StaysOneSkippedLine) {
  const SCommentCase& c = GetParam();
  CSvrInfoWriter writer;
  EXPECT_EQ(c.s_eResult, writer.AddComment(c.s_strText));
  if (c.s_eResult != eSvrInfoOk) {
    EXPECT_TRUE(writer.GetText().empty());
    return;
  }
  EXPECT_EQ("# " + c.s_strText + "\r\n", writer.GetText());
  CServerList list;
  EXPECT_EQ(0u, list.ReadServerText(writer.GetText().data(), writer.GetText().size(), 9874));
  EXPECT_TRUE(list.GetList().empty());
}

INSTANTIATE_TEST_SUITE_P(Fields, SvrInfoComment, ::testing::ValuesIn(kCommentCases),
                         [](const ::testing::TestParamInfo<SCommentCase>& i) { return std::string(i.param.s_pName); });

}  // namespace
